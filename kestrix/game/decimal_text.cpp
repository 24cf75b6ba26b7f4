#include "kestrix/game/decimal_text.h"

namespace Kestrix {

std::string DecimalText(long long value) {
    // Work on the magnitude as unsigned so that the most negative value,
    // which has no positive counterpart, needs no special case.
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    char digits[21];
    int start = sizeof digits;
    do {
        digits[--start] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        digits[--start] = '-';
    }
    return std::string(digits + start, digits + sizeof digits);
}

std::wstring DecimalTextWide(long long value) {
    const std::string narrow = DecimalText(value);
    return std::wstring(narrow.begin(), narrow.end());
}

}  // namespace Kestrix
