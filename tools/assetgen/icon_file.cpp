/*
 * Packs square canvases into one icon file: a six-byte head, a directory entry for each image,
 * then the images' own bytes. The directory comes before the data yet holds each image's length
 * and offset, so all images are encoded first and the offsets are summed from those lengths. Bytes
 * are appended in file order, so moving a Put call changes the format.
 */
#include "icon_file.h"

#include "png_file.h"

namespace AssetGen {

namespace {

constexpr uint32_t directoryEntrySize = 16;
constexpr uint32_t infoHeaderSize = 40;

// Rows of the one-bit mask are padded to whole 32-bit words: 20 pixels take 4 bytes, 40 take 8.
uint32_t MaskStride(int width) {
    return ((static_cast<uint32_t>(width) + 31) / 32) * 4;
}

// From 256 pixels on an image is kept as a PNG, as Windows reads them since
// Vista; the smaller ones stay bitmaps, which every reader of icons knows.
constexpr int pngFromSize = 256;

// One image as the file holds it.
Bytes ImageBytes(const Canvas& image) {
    if (image.Width() >= pngFromSize) return EncodePng(image);
    Bytes out;
    const int size = image.Width();
    Put32(out, infoHeaderSize);
    Put32(out, static_cast<uint32_t>(size));
    Put32(out, static_cast<uint32_t>(size * 2));  // colour and mask halves
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);
    Put32(out, static_cast<uint32_t>(size) * static_cast<uint32_t>(size) * 4 +
                   MaskStride(size) * static_cast<uint32_t>(size));
    for (int i = 0; i < 4; ++i) Put32(out, 0);
    // Bitmap rows run from the bottom up, in the mask below as well.
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const Rgb colour = image.Get(x, y);
            const bool clear = colour == kClear;
            out.push_back(colour.b);
            out.push_back(colour.g);
            out.push_back(colour.r);
            out.push_back(clear ? 0 : 255);
        }
    }
    const uint32_t stride = MaskStride(size);
    for (int y = size - 1; y >= 0; --y) {
        // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
        Bytes row(stride, 0);
        for (int x = 0; x < size; ++x)
            if (image.Get(x, y) == kClear) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace

Bytes EncodeIcon(const std::vector<Canvas>& images) {
    Bytes out;
    Put16(out, 0);
    Put16(out, 1);  // icon, not cursor
    Put16(out, static_cast<uint32_t>(images.size()));
    std::vector<Bytes> encoded;
    for (const Canvas& image : images) encoded.push_back(ImageBytes(image));
    // With eight images the first one starts at 6 + 8 * 16 = 134.
    uint32_t offset = 6 + directoryEntrySize * static_cast<uint32_t>(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const Canvas& image = images[i];
        const uint32_t imageSize = static_cast<uint32_t>(encoded[i].size());
        // A byte can't hold 256, so the format writes 0 for it.
        out.push_back(static_cast<uint8_t>(image.Width() >= 256 ? 0 : image.Width()));
        out.push_back(static_cast<uint8_t>(image.Height() >= 256 ? 0 : image.Height()));
        out.push_back(0);  // no palette
        out.push_back(0);
        Put16(out, 1);
        Put16(out, 32);
        Put32(out, imageSize);
        Put32(out, offset);
        offset += imageSize;
    }
    for (const Bytes& bytes : encoded) out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

}  // namespace AssetGen
