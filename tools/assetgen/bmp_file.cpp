/*
 * Turns a canvas into the bytes of a Windows bitmap, with either 24-bit pixels or 8-bit palette
 * indices. Both encoders pad their rows to a multiple of four bytes, let PutHeaders write the two
 * headers from that row length, and then append the pixels from the bottom row up. The 8-bit one
 * returns an empty result when the canvas has more than 256 colours.
 */
#include "bmp_file.h"

#include <algorithm>
#include <map>

namespace AssetGen {

namespace {

constexpr uint32_t fileHeaderSize = 14;
constexpr uint32_t infoHeaderSize = 40;
constexpr uint32_t pixelsPerMetre = 2835;  // 72 dots per inch

void PutHeaders(Bytes& out, const Canvas& canvas, uint32_t bitsPerPixel, uint32_t paletteEntries,
                uint32_t stride) {
    // The pixels follow the headers and palette: at byte 54 without a palette, at 1078 with 256
    // entries.
    const uint32_t pixelOffset = fileHeaderSize + infoHeaderSize + paletteEntries * 4;
    const uint32_t imageSize = stride * static_cast<uint32_t>(canvas.Height());
    PutText(out, "BM");
    Put32(out, pixelOffset + imageSize);
    Put32(out, 0);
    Put32(out, pixelOffset);
    Put32(out, infoHeaderSize);
    Put32(out, static_cast<uint32_t>(canvas.Width()));
    Put32(out, static_cast<uint32_t>(canvas.Height()));  // positive: bottom-up rows
    Put16(out, 1);
    Put16(out, bitsPerPixel);
    Put32(out, 0);  // no compression
    Put32(out, imageSize);
    Put32(out, pixelsPerMetre);
    Put32(out, pixelsPerMetre);
    Put32(out, paletteEntries);
    Put32(out, paletteEntries);
}

}  // namespace

Bytes EncodeBmp24(const Canvas& canvas) {
    // Rounds up to a multiple of four: 150 pixels take 450 bytes and a stride of 452.
    const uint32_t stride = (static_cast<uint32_t>(canvas.Width()) * 3 + 3) & ~3u;
    Bytes out;
    PutHeaders(out, canvas, 24, 0, stride);
    for (int y = canvas.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const Rgb colour = canvas.Get(x, y);
            out.push_back(colour.b);
            out.push_back(colour.g);
            out.push_back(colour.r);
        }
        for (uint32_t pad = static_cast<uint32_t>(canvas.Width()) * 3; pad < stride; ++pad)
            out.push_back(0);
    }
    return out;
}

Bytes EncodeBmp8(const Canvas& canvas) {
    std::map<uint32_t, uint8_t> indexOf;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) indexOf.emplace(canvas.Get(x, y).Packed(), 0);
    if (indexOf.size() > 256) return {};
    uint8_t next = 0;
    // Numbered only once all colours are known, in the map's order; the palette is written in that
    // same order, so each index matches its entry.
    for (auto& entry : indexOf) entry.second = next++;

    const uint32_t stride = (static_cast<uint32_t>(canvas.Width()) + 3) & ~3u;
    Bytes out;
    PutHeaders(out, canvas, 8, 256, stride);
    for (const auto& entry : indexOf) Put32(out, entry.first);  // blue, green, red, 0
    for (std::size_t unused = indexOf.size(); unused < 256; ++unused) Put32(out, 0);
    for (int y = canvas.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < canvas.Width(); ++x) out.push_back(indexOf[canvas.Get(x, y).Packed()]);
        for (uint32_t pad = static_cast<uint32_t>(canvas.Width()); pad < stride; ++pad)
            out.push_back(0);
    }
    return out;
}

}  // namespace AssetGen
