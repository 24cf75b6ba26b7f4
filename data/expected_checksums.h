#pragma once

namespace Velmo {

struct PictureChecksumEntry {
    const char* fileName;
    const char* checksum;
};

constexpr int expectedChecksumCount = 18;
// The checksums of the shipped pictures, generated from images_games/.
extern const PictureChecksumEntry expectedChecksums[expectedChecksumCount];

}  // namespace Velmo
