#pragma once
#include <cstddef>
#include <string>

namespace Velmo {

// Whether a bitmap file's headers agree with its length: the file and info
// header sizes, the pixel data's offset and size, width, height, planes, bit
// depth and palette. The system's loader trusts them, and a header that lies
// can make it read far past the file.
bool PictureHeaderHolds(const std::string& path);

// The same for the first bytes of a file of the given length (as many as
// there are, up to the largest header and its colour masks).
bool PictureHeaderFits(const unsigned char* head, std::size_t headBytes,
                       unsigned long long fileLength);

// So many bytes of a file's beginning hold every header a bitmap may have.
constexpr std::size_t pictureHeadBytes = 14 + 124 + 12;

}  // namespace Velmo
