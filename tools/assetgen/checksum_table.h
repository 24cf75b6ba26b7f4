#pragma once

#include <string>
#include <utility>
#include <vector>

#include "bytes.h"

namespace AssetGen {

// The game's damage check: every byte XORed into one of 16 accumulator bytes by
// its offset, shown as 32 upper-case hex digits.
std::string PictureChecksum(const Bytes& file);

// The source of data/expected_checksums.cpp for the pictures, in the given order.
std::string ChecksumTableSource(const std::vector<std::pair<std::string, std::string>>& namesAndChecksums);

}  // namespace AssetGen
