#pragma once
#include <string>

namespace Kestrix {

// 64-bit signed integers as plain decimal digits with an optional minus
// sign: no padding, no grouping.
std::string DecimalText(long long value);
std::wstring DecimalTextWide(long long value);

}  // namespace Kestrix
