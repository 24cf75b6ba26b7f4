#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace AssetGen {

using Bytes = std::vector<uint8_t>;

// Little-endian appends, the byte order of every format written here.
inline void Put16(Bytes& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

inline void Put32(Bytes& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

inline void PutText(Bytes& out, const char* text) {
    for (; *text != '\0'; ++text) out.push_back(static_cast<uint8_t>(*text));
}

// Writes the bytes to the path, creating its folder; false when that fails.
bool WriteFile(const std::string& path, const Bytes& bytes);

}  // namespace AssetGen
