#pragma once

#include "wave_file.h"

namespace AssetGen {

// The coin chime: two quick rising notes, 0.1 s at 44.1 kHz.
StereoPcm CoinSound();

// The lost-life phrase: falling notes ending in a slide, 0.77 s at 48 kHz.
StereoPcm LifeLostSound();

}  // namespace AssetGen
