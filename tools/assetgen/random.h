#pragma once

#include <cstdint>

namespace AssetGen {

// A fixed-seed xorshift generator: the same seed draws the same stars, pebbles
// and flickers on every machine, so the shipped files never change by chance.
class Random {
public:
    explicit Random(uint32_t seed) : state(seed != 0 ? seed : 0x9E3779B9u) {}

    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }

    // A value in [0, count).
    int Below(int count) { return static_cast<int>(Next() % static_cast<uint32_t>(count)); }

    // A value in [low, high], both ends included.
    int Between(int low, int high) { return low + Below(high - low + 1); }

private:
    uint32_t state;
};

}  // namespace AssetGen
