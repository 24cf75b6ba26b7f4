/*
 * Decides from a bitmap's first bytes and its file length whether the headers describe data that
 * really lies in the file. PictureHeaderHolds reads both from disk and passes them to
 * PictureHeaderFits, which first makes sure the info header was read whole, then decodes its
 * fields, and last works out where headers and pixels end. Any doubtful value refuses the picture.
 */
#include "data/picture_header.h"

#include <windows.h>

#include "kestrix/gui/text_conversion.h"

namespace Velmo {

namespace {

const std::size_t fileHeaderBytes = 14;
const unsigned long coreHeaderBytes = 12;
const unsigned long infoHeaderBytes = 40;

unsigned long Word(const unsigned char* at) {
    return static_cast<unsigned long>(at[0]) | static_cast<unsigned long>(at[1]) << 8;
}

// Put together from single bytes, low byte first, so the address needs no alignment.
unsigned long Long(const unsigned char* at) {
    return Word(at) | Word(at + 2) << 16;
}

long SignedLong(const unsigned char* at) {
    const unsigned long value = Long(at);
    // Avoids converting a value too large for long: 0xFFFFFFFF gives -0 - 1 = -1, and 0x80000000
    // gives the smallest long without overflow.
    return value <= 0x7FFFFFFFul ? static_cast<long>(value)
                                 : -static_cast<long>(0xFFFFFFFFul - value) - 1;
}

bool KnownInfoHeaderSize(unsigned long size) {
    return size == coreHeaderBytes || size == infoHeaderBytes || size == 52 || size == 56 ||
           size == 108 || size == 124;
}

bool KnownBitDepth(unsigned long bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Pictures the system stores in some other format (JPEG, PNG) are no bitmaps
// of ours.
bool DepthSuitsCompression(unsigned long bits, unsigned long compression) {
    switch (compression) {
    case BI_RGB:
        return true;
    case BI_RLE8:
        return bits == 8;
    case BI_RLE4:
        return bits == 4;
    case BI_BITFIELDS:
        return bits == 16 || bits == 32;
    default:
        return false;
    }
}

}  // namespace

bool PictureHeaderFits(const unsigned char* head, std::size_t headBytes,
                       unsigned long long fileLength) {
    // The 4 extra bytes are the info header's size field, read below at offset 14.
    if (headBytes < fileHeaderBytes + 4 || head[0] != 'B' || head[1] != 'M') {
        return false;
    }
    const unsigned long declaredLength = Long(head + 2);
    const unsigned long pixelOffset = Long(head + 10);
    const unsigned long infoBytes = Long(head + 14);
    // Some writers leave the file's length out; none may claim more than there is.
    if (declaredLength > fileLength || !KnownInfoHeaderSize(infoBytes) ||
        fileHeaderBytes + infoBytes > headBytes || fileHeaderBytes + infoBytes > fileLength) {
        return false;
    }
    // The known sizes keep the reads below in bounds: a core header ends after its bit depth at 12
    // bytes, the others have at least 40.
    const unsigned char* info = head + fileHeaderBytes;
    const bool core = infoBytes == coreHeaderBytes;
    const long long width = core ? static_cast<long long>(Word(info + 4)) : SignedLong(info + 4);
    const long long height = core ? static_cast<long long>(Word(info + 6)) : SignedLong(info + 8);
    const unsigned long planes = Word(info + (core ? 8 : 12));
    const unsigned long bits = Word(info + (core ? 10 : 14));
    const unsigned long compression = core ? BI_RGB : Long(info + 16);
    const unsigned long imageBytes = core ? 0 : Long(info + 20);
    const unsigned long coloursUsed = core ? 0 : Long(info + 32);
    if (width <= 0 || height == 0 || planes != 1 || !KnownBitDepth(bits)) {
        return false;
    }
    const bool runLength = compression == BI_RLE8 || compression == BI_RLE4;
    if (!DepthSuitsCompression(bits, compression)) {
        return false;
    }
    // A run-length picture is stored bottom-up only.
    if (runLength && height < 0) {
        return false;
    }
    // A negative height means rows stored top-down; in 64 bits even the smallest 32-bit value can
    // be negated.
    const unsigned long long rows = static_cast<unsigned long long>(height < 0 ? -height : height);
    const unsigned long long paletteLimit = bits <= 8 ? 1ull << bits : 1ull << 16;
    if (coloursUsed > paletteLimit) {
        return false;
    }
    // Zero stands for a full palette up to 8 bits, such as 256 colours at 8 bits, and for none at
    // greater depths.
    const unsigned long long colours = coloursUsed != 0 ? coloursUsed
                                       : bits <= 8      ? 1ull << bits
                                                        : 0;
    // With the 40-byte header three 4-byte colour masks follow it; the longer headers contain
    // them.
    const unsigned long long masks =
        compression == BI_BITFIELDS && infoBytes == infoHeaderBytes ? 12 : 0;
    const unsigned long long headersEnd =
        fileHeaderBytes + infoBytes + masks + colours * (core ? 3 : 4);
    // Rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, which take 32 bytes. Even the
    // largest width and height keep the product below within 64 bits.
    const unsigned long long rowBytes =
        (static_cast<unsigned long long>(width) * bits + 31) / 32 * 4;
    // Run-length data has no size that follows from width and height, so the header must state it;
    // zero is refused below.
    const unsigned long long pixelBytes = runLength ? imageBytes : rowBytes * rows;
    // The offset is compared with the length before the subtraction, which could otherwise wrap.
    return headersEnd <= pixelOffset && pixelBytes > 0 && pixelOffset <= fileLength &&
           pixelBytes <= fileLength - pixelOffset;
}

bool PictureHeaderHolds(const std::string& path) {
    HANDLE file = CreateFileW(Kestrix::Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    unsigned char head[pictureHeadBytes] = {};
    DWORD read = 0;
    LARGE_INTEGER length = {};
    // The order matters: ReadFile sets the count that is passed on, which is smaller than the
    // buffer for a short file.
    const bool fits =
        GetFileSizeEx(file, &length) && ReadFile(file, head, sizeof head, &read, nullptr) &&
        PictureHeaderFits(head, read, static_cast<unsigned long long>(length.QuadPart));
    CloseHandle(file);
    return fits;
}

}  // namespace Velmo
