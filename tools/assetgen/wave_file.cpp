/*
 * Writes a 44-byte header and then the samples, left before right in each frame. The frame count
 * comes from left alone, so right must hold at least as many samples.
 */
#include "wave_file.h"

namespace AssetGen {

Bytes EncodeWave(const StereoPcm& pcm) {
    constexpr uint32_t channels = 2;
    constexpr uint32_t bitsPerSample = 16;
    constexpr uint32_t blockAlign = channels * bitsPerSample / 8;
    const uint32_t frames = static_cast<uint32_t>(pcm.left.size());
    const uint32_t dataSize = frames * blockAlign;
    Bytes out;
    PutText(out, "RIFF");
    // Counts what follows this field: 4 bytes of WAVE, 24 of format chunk, 8 of data header, then
    // the samples.
    Put32(out, 36 + dataSize);
    PutText(out, "WAVE");
    PutText(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, pcm.sampleRate);
    Put32(out, pcm.sampleRate * blockAlign);
    Put16(out, blockAlign);
    Put16(out, bitsPerSample);
    PutText(out, "data");
    Put32(out, dataSize);
    for (uint32_t i = 0; i < frames; ++i) {
        Put16(out, static_cast<uint16_t>(pcm.left[i]));
        Put16(out, static_cast<uint16_t>(pcm.right[i]));
    }
    return out;
}

}  // namespace AssetGen
