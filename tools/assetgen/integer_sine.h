#pragma once

#include <cstdint>

namespace AssetGen {

// Sine of a phase given as a fraction of a full turn in 32 bits, scaled to
// ±32767; integers only, so sounds and hills never depend on a maths library.
int IntegerSine(uint32_t phase);

// The phase of `position` along a wave of the given period, shifted by
// `offset` / 1024 of a turn.
uint32_t PhaseOf(int position, int period, int offset = 0);

}  // namespace AssetGen
