#pragma once
#include <string>

namespace Kestrix {

// Narrow text is widened byte by byte (0-255 become the same code unit);
// wide text is narrowed by keeping the low byte of each code unit.
std::wstring Widen(const std::string& text);
std::string Narrow(const std::wstring& text);

}  // namespace Kestrix
