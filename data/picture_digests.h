#pragma once

namespace Velmo {

// What the game knows of a shipped picture before it reads a byte of it: its
// length, and then its SHA-256 as 64 lower-case hex digits.
struct PictureDigestEntry {
    const char* fileName;
    unsigned long size;
    const char* sha256;
};

constexpr int pictureDigestCount = 18;
// Generated from images_games/ by scripts/assets.
extern const PictureDigestEntry pictureDigests[pictureDigestCount];

}  // namespace Velmo
