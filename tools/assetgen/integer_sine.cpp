/*
 * Looks the sine up by the top ten bits of a phase, in a 1024-entry table filled once at start-up.
 */
#include "integer_sine.h"

namespace AssetGen {

namespace {

constexpr int tableBits = 10;
constexpr int tableSize = 1 << tableBits;

// One period from Bhaskara's rational approximation of the sine.
struct SineTable {
    int values[tableSize];

    SineTable() {
        constexpr int64_t half = tableSize / 2;
        for (int i = 0; i < tableSize; ++i) {
            const int64_t x = i % half;
            const int64_t p = x * (half - x);
            // At the quarter turn x is 256 and p is 65536, which gives exactly 32767.
            const int64_t magnitude = 32767 * 16 * p / (5 * half * half - 4 * p);
            values[i] = static_cast<int>(i < half ? magnitude : -magnitude);
        }
    }
};

const SineTable table;

}  // namespace

int IntegerSine(uint32_t phase) {
    return table.values[phase >> (32 - tableBits)];
}

uint32_t PhaseOf(int position, int period, int offset) {
    // The mask also wraps negative values: -256 becomes 768, three quarters of a turn.
    const int64_t turns1024 = (int64_t(position) * 1024 / period + offset) & (tableSize - 1);
    return static_cast<uint32_t>(turns1024) << (32 - tableBits);
}

}  // namespace AssetGen
