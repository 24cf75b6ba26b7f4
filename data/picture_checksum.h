#pragma once
// Header-only and free of Windows: the asset generator compiles it too, so the
// table the game checks its pictures against is made by this very code.
#include <cstddef>
#include <string>

namespace Velmo {

// The damage check of a picture file: every byte XORed into one of 16
// accumulator bytes by its offset in the file, shown as 32 upper-case hex
// digits.
class PictureChecksumAccumulator {
public:
    static constexpr std::size_t width = 16;

    // Adds a run of the file's bytes that begins at the given file offset.
    void Add(const unsigned char* bytes, std::size_t count, std::size_t offset) {
        for (std::size_t i = 0; i < count; ++i) {
            accumulator[(offset + i) % width] ^= bytes[i];
        }
    }

    std::string Text() const {
        static const char hexDigits[] = "0123456789ABCDEF";
        std::string text;
        for (unsigned char byte : accumulator) {
            text.push_back(hexDigits[byte >> 4]);
            text.push_back(hexDigits[byte & 0x0F]);
        }
        return text;
    }

private:
    unsigned char accumulator[width] = {};
};

}  // namespace Velmo
