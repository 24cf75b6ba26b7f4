#include "sounds.h"

#include <algorithm>

#include "integer_sine.h"

namespace AssetGen {

namespace {

constexpr int fullScale = 32767;

// Phase advance per sample for a frequency given in hundredths of a hertz.
uint32_t PhaseStep(int64_t centiHertz, uint32_t sampleRate) {
    return static_cast<uint32_t>((centiHertz << 32) / (int64_t(sampleRate) * 100));
}

int16_t Clip(int64_t value) {
    return static_cast<int16_t>(std::min<int64_t>(std::max<int64_t>(value, -32767), 32767));
}

// A voice with a few harmonics; weights are per mille of the fundamental.
struct Voice {
    int harmonics[4];
    uint32_t phase[4] = {0, 0, 0, 0};

    int Sample(uint32_t step) {
        int64_t sum = 0;
        for (int h = 0; h < 4; ++h) {
            phase[h] += step * static_cast<uint32_t>(h + 1);
            sum += int64_t(IntegerSine(phase[h])) * harmonics[h];
        }
        return static_cast<int>(sum / 1000);
    }
};

// Envelope in 1/65536 of full level: a short linear attack, then a decay
// that multiplies the level by decayFactor/65536 every sample.
struct Envelope {
    int attack;
    uint32_t decayFactor;
    int64_t level = 65536;

    int64_t At(int sample) {
        if (sample < attack) return int64_t(65536) * sample / attack;
        level = level * decayFactor >> 16;
        return level;
    }
};

struct Note {
    int startSample;
    int lengthSamples;
    int64_t fromCentiHertz;
    int64_t toCentiHertz;  // a slide when it differs from the start pitch
    uint32_t decayFactor;
};

// Renders the notes one after another into both channels, with a short fade at
// the very end so the sound stops without a click.
StereoPcm Render(uint32_t sampleRate, int totalSamples, const Note* notes, int noteCount,
                 const int harmonics[4], int volumePercent, int vibratoCentiHertz) {
    StereoPcm pcm;
    pcm.sampleRate = sampleRate;
    std::vector<int64_t> mix(static_cast<std::size_t>(totalSamples), 0);
    uint32_t vibratoPhase = 0;
    const uint32_t vibratoStep = PhaseStep(600, sampleRate);  // 6 Hz wobble
    for (int n = 0; n < noteCount; ++n) {
        const Note& note = notes[n];
        Voice voice{{harmonics[0], harmonics[1], harmonics[2], harmonics[3]}};
        Envelope envelope{static_cast<int>(sampleRate / 1000), note.decayFactor};
        for (int i = 0; i < note.lengthSamples && note.startSample + i < totalSamples; ++i) {
            vibratoPhase += vibratoStep;
            const int64_t pitch = note.fromCentiHertz + (note.toCentiHertz - note.fromCentiHertz) *
                                                            i / note.lengthSamples;
            const int64_t wobble =
                int64_t(IntegerSine(vibratoPhase)) * vibratoCentiHertz / fullScale;
            const int raw = voice.Sample(PhaseStep(pitch + wobble, sampleRate));
            mix[note.startSample + i] += int64_t(raw) * envelope.At(i) >> 16;
        }
    }
    const int fade = static_cast<int>(sampleRate / 200);
    // The right channel lags a few samples behind for a little width.
    constexpr int lag = 24;
    for (int i = 0; i < totalSamples; ++i) {
        const int64_t gain = std::min(totalSamples - 1 - i, fade);
        const int64_t left = mix[i];
        const int64_t right = i >= lag ? mix[i - lag] : 0;
        pcm.left.push_back(Clip(left * volumePercent / 100 * gain / fade));
        pcm.right.push_back(Clip(right * volumePercent / 100 * gain / fade));
    }
    return pcm;
}

}  // namespace

StereoPcm CoinSound() {
    constexpr uint32_t rate = 44100;
    constexpr int total = 4410;
    const Note notes[] = {
        {0, 1100, 98777, 98777, 65480},               // B5
        {1050, total - 1050, 131851, 131851, 65460},  // E6, ringing out
    };
    const int bright[4] = {1000, 350, 180, 60};
    return Render(rate, total, notes, 2, bright, 50, 0);
}

StereoPcm LifeLostSound() {
    constexpr uint32_t rate = 48000;
    constexpr int total = 36960;
    const Note notes[] = {
        {0, 6000, 78399, 78399, 65500},               // G5
        {5760, 6000, 65926, 65926, 65500},            // E5
        {11520, 6000, 52325, 52325, 65500},           // C5
        {17280, total - 17280, 49388, 29135, 65526},  // B4 sliding down to D4
    };
    const int hollow[4] = {1000, 0, 300, 0};
    return Render(rate, total, notes, 4, hollow, 46, 900);
}

}  // namespace AssetGen
