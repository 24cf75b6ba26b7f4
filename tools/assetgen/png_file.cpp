/*
 * Turns a canvas into the bytes of a whole PNG, held in memory. Each row is filtered into one raw
 * buffer, which is deflated, set between a zlib header and a checksum, and framed as a chunk.
 * Literals, matches and the end marker all go through one BitWriter, so codes run on across byte
 * boundaries and only the end of the block is padded. Both checksums cover exact byte ranges, so
 * they have to be taken at the right step.
 */
#include "png_file.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace AssetGen {

namespace {

// PNG and zlib write their numbers most significant byte first.
void PutBig32(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// The complement on entry undoes the one on exit, so an earlier result passed as crc carries the
// sum on over the next piece of data. Zero starts a new sum.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

uint32_t Adler32(const Bytes& data) {
    uint32_t a = 1;
    uint32_t b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// Bits into bytes, least significant first, as deflate packs them.
class BitWriter {
public:
    explicit BitWriter(Bytes& out) : out(out) {}
    void Put(uint32_t value, int count) {
        for (int i = 0; i < count; ++i) PutBit((value >> i) & 1u);
    }
    // Huffman codes go most significant bit first.
    void PutCode(uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) PutBit((code >> i) & 1u);
    }
    // Pads an unfinished byte with zero bits. Called by hand it belongs only after the last code,
    // since padding in mid-block would be read as code bits.
    void Flush() {
        if (used > 0) out.push_back(current);
        current = 0;
        used = 0;
    }

private:
    void PutBit(uint32_t bit) {
        current = static_cast<uint8_t>(current | (bit << used));
        if (++used == 8) Flush();
    }
    Bytes& out;
    uint8_t current = 0;
    int used = 0;
};

// The fixed Huffman code of a literal or length symbol (RFC 1951, 3.2.6).
void PutSymbol(BitWriter& bits, int symbol) {
    if (symbol < 144)
        bits.PutCode(0x30 + symbol, 8);
    else if (symbol < 256)
        bits.PutCode(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        bits.PutCode(symbol - 256, 7);
    else
        bits.PutCode(0xC0 + symbol - 280, 8);
}

// clang-format off
constexpr std::array<int, 29> lengthBase = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31,
                                            35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> lengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2,
                                             3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> distanceBase = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129,
                                              193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097,
                                              6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> distanceExtra = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7,
                                               8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// clang-format on

void PutMatch(BitWriter& bits, int length, int distance) {
    // The search runs down to the largest base that fits: length 20 stops at base 19, index 12,
    // and goes out as symbol 269 with 1 in two extra bits. A length under 3 would run off the
    // front of the table.
    int code = static_cast<int>(lengthBase.size()) - 1;
    while (lengthBase[code] > length) --code;
    PutSymbol(bits, 257 + code);
    bits.Put(static_cast<uint32_t>(length - lengthBase[code]), lengthExtra[code]);
    // In an image 800 pixels wide, the byte one row up is 3201 back: base 3073, code 23, then 128
    // in ten extra bits.
    code = static_cast<int>(distanceBase.size()) - 1;
    while (distanceBase[code] > distance) --code;
    bits.PutCode(static_cast<uint32_t>(code), 5);
    bits.Put(static_cast<uint32_t>(distance - distanceBase[code]), distanceExtra[code]);
}

// One deflate block with the fixed codes, matches found greedily through
// chains of earlier places with the same three bytes.
Bytes Deflate(const Bytes& data) {
    constexpr int window = 32768;
    constexpr int maxLength = 258;
    // Caps the work on long runs, where one hash collects very many places. Another value can
    // change the bytes produced.
    constexpr int maxChain = 64;
    constexpr size_t hashSize = 1 << 15;
    Bytes out;
    BitWriter bits(out);
    bits.Put(1, 1);  // the last block
    bits.Put(1, 2);  // fixed codes
    // head holds the newest place for each hash, and previous links each place to the one before
    // it with that hash; -1 ends a chain.
    std::vector<int> head(hashSize, -1);
    std::vector<int> previous(data.size(), -1);
    const auto hashAt = [&data](size_t i) {
        return ((data[i] << 10) ^ (data[i + 1] << 5) ^ data[i + 2]) & (hashSize - 1);
    };
    const auto remember = [&](size_t i) {
        if (i + 2 >= data.size()) return;
        const size_t hash = hashAt(i);
        previous[i] = head[hash];
        head[hash] = static_cast<int>(i);
    };
    size_t i = 0;
    while (i < data.size()) {
        int bestLength = 0;
        int bestDistance = 0;
        if (i + 2 < data.size()) {
            // Looked up before this place is remembered, so a candidate lies at least one byte
            // back.
            int candidate = head[hashAt(i)];
            const int limit = static_cast<int>(std::min<size_t>(maxLength, data.size() - i));
            for (int chain = 0; candidate >= 0 && chain < maxChain; ++chain) {
                const int distance = static_cast<int>(i) - candidate;
                if (distance > window) break;
                // A match may run on into the bytes it is producing: in a run of zeros, distance 1
                // can serve a length of 258. Places with the same hash may still differ, hence the
                // comparison from the first byte.
                int length = 0;
                while (length < limit && data[candidate + length] == data[i + length]) ++length;
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = distance;
                    if (length == limit) break;
                }
                candidate = previous[candidate];
            }
        }
        if (bestLength >= 3) {
            PutMatch(bits, bestLength, bestDistance);
            for (int k = 0; k < bestLength; ++k) remember(i + k);
            i += static_cast<size_t>(bestLength);
        } else {
            PutSymbol(bits, data[i]);
            remember(i);
            ++i;
        }
    }
    PutSymbol(bits, 256);  // end of block
    bits.Flush();
    return out;
}

void PutChunk(Bytes& out, const char* type, const Bytes& data) {
    PutBig32(out, static_cast<uint32_t>(data.size()));
    // Taken after the length field, because the CRC covers the type and the data but not the
    // length.
    const size_t start = out.size();
    PutText(out, type);
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

Bytes EncodePng(const Canvas& image) {
    const int width = image.Width();
    const int height = image.Height();
    // Each row filtered: "up" when it repeats the row above (all zeros),
    // else "sub", which leaves zeros along runs of one colour.
    Bytes raw;
    Bytes row(static_cast<size_t>(width) * 4);
    // Empty until the first row is done, so the first row of a canvas with any width takes the sub
    // filter.
    Bytes above;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb colour = image.Get(x, y);
            const bool clear = colour == kClear;
            uint8_t* pixel = &row[static_cast<size_t>(x) * 4];
            pixel[0] = clear ? 0 : colour.r;
            pixel[1] = clear ? 0 : colour.g;
            pixel[2] = clear ? 0 : colour.b;
            pixel[3] = clear ? 0 : 255;
        }
        if (row == above) {
            raw.push_back(2);
            raw.insert(raw.end(), row.size(), 0);
        } else {
            raw.push_back(1);
            // Four bytes back is the same channel of the pixel to the left, and the first pixel
            // subtracts zero. The difference wraps: 4 after 250 is stored as 10.
            for (size_t i = 0; i < row.size(); ++i)
                raw.push_back(static_cast<uint8_t>(row[i] - (i >= 4 ? row[i - 4] : 0)));
        }
        above = row;
    }

    Bytes compressed = {0x78, 0x01};  // deflate, 32 KB window, no preset dictionary
    const Bytes deflated = Deflate(raw);
    compressed.insert(compressed.end(), deflated.begin(), deflated.end());
    // Taken over the filtered rows, not over their compressed form.
    PutBig32(compressed, Adler32(raw));

    Bytes header;
    PutBig32(header, static_cast<uint32_t>(width));
    PutBig32(header, static_cast<uint32_t>(height));
    header.push_back(8);  // bits per channel
    header.push_back(6);  // RGBA
    header.push_back(0);  // deflate
    header.push_back(0);  // adaptive filters
    header.push_back(0);  // not interlaced

    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", compressed);
    PutChunk(out, "IEND", {});
    return out;
}

}  // namespace AssetGen
