/*
 * Converts between bytes and wide code units one for one, so a widened text narrows back
 * unchanged.
 */
#include "kestrix/gui/text_conversion.h"

namespace Kestrix {

std::wstring Widen(const std::string& text) {
    std::wstring wide;
    wide.reserve(text.size());
    for (char byte : text) {
        // Going through unsigned char prevents sign extension: byte 0xE9 becomes 0x00E9, not
        // 0xFFE9.
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(byte)));
    }
    return wide;
}

std::string Narrow(const std::wstring& text) {
    std::string narrow;
    narrow.reserve(text.size());
    for (wchar_t unit : text) {
        narrow.push_back(static_cast<char>(static_cast<unsigned int>(unit) & 0xFF));
    }
    return narrow;
}

}  // namespace Kestrix
