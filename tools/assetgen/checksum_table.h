#pragma once

#include <string>
#include <utility>
#include <vector>

#include "bytes.h"

namespace AssetGen {

// The game's damage check of a picture file's bytes.
std::string PictureChecksum(const Bytes& file);

// The source of data/expected_checksums.cpp for the pictures, in the given order.
std::string ChecksumTableSource(
    const std::vector<std::pair<std::string, std::string>>& namesAndChecksums);

}  // namespace AssetGen
