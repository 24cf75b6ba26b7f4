#pragma once

#include <cstdint>
#include <vector>

#include "bytes.h"

namespace AssetGen {

struct StereoPcm {
    uint32_t sampleRate = 44100;
    std::vector<int16_t> left;
    std::vector<int16_t> right;
};

// A RIFF WAVE file of 16-bit stereo PCM.
Bytes EncodeWave(const StereoPcm& pcm);

}  // namespace AssetGen
