#pragma once

#include <string>
#include <vector>

#include "bytes.h"

namespace AssetGen {

// What the game knows of a shipped picture before it reads it: its length
// and its SHA-256.
struct PictureDigest {
    std::string fileName;
    std::size_t size;
    std::string sha256;
};

PictureDigest DigestOf(const std::string& fileName, const Bytes& file);

// The source of data/picture_digests.cpp for the pictures, in the given order.
std::string DigestTableSource(const std::vector<PictureDigest>& digests);

}  // namespace AssetGen
