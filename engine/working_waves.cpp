#include "engine/working_waves.h"

#include "engine/metronome_state.h"
#include "engine/sound_bank.h"

#include <algorithm>

namespace orvalin {
namespace {

void mixInto(std::int16_t* wave, const std::int16_t* pattern, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        wave[i] = mixSamples(wave[i], pattern[i]);
}

// Mixing with the pattern's silent tail.
void halve(std::int16_t* wave, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        wave[i] = mixSamples(wave[i], 0);
}

// Mixes the subdivision pattern into one wave. The pattern is ten back-to-back copies of the
// click's first n bytes followed by silence up to patternBytes; mixing copy by copy gives the
// same samples as building the pattern first, without a temporary block.
void mixPattern(Wave& wave, std::span<const std::int16_t> click, std::size_t n,
                std::size_t patternBytes) {
    std::int16_t* samples = wave.samples().data();
    const std::size_t waveSamples = wave.sampleCount();
    const std::size_t copySamples = n / 2;
    const std::size_t patternSamples = std::min(patternBytes / 2, waveSamples);
    std::size_t pos = 0;
    for (int copy = 0; copy < 10 && pos < patternSamples; ++copy) {
        const std::size_t count = std::min(copySamples, patternSamples - pos);
        mixInto(samples + pos, click.data(), count);
        pos += count;
    }
    if (pos < patternSamples)
        halve(samples + pos, patternSamples - pos);
}

} // namespace

std::span<const std::uint8_t> WorkingWaves::beatBuffer(bool accent, std::int32_t beatBytes) const {
    const Wave& wave = accent ? accentWave : beatWave;
    const std::size_t bytes = std::min<std::size_t>(
        static_cast<std::size_t>(std::max<std::int32_t>(beatBytes, 0)), wave.dataBytes());
    return {wave.data(), bytes};
}

void makewfirst(WorkingWaves& waves, const MetronomeState& state, int a) {
    const auto& bank = soundBank();
    const int first = (std::clamp(state.soundSet, 1, 5) - 1) * 3;
    waves.beatWave.load(bank[static_cast<std::size_t>(first)].image);
    waves.accentWave.load(bank[static_cast<std::size_t>(first + 1)].image);
    waves.subWave.load(bank[static_cast<std::size_t>(first + 2)].image);

    a = std::clamp(a, 1, 10);
    if (a == 1)
        return;
    const std::size_t beatBytes = static_cast<std::size_t>(std::max(state.beatBytes, 0));
    std::size_t n = beatBytes / static_cast<std::size_t>(a);
    n &= ~std::size_t{1};
    // A click shorter than n bytes (never in the bank) is cut where its samples end.
    const auto click = waves.subWave.samples();
    n = std::min(n, click.size() * 2);
    const std::size_t patternBytes = std::max(beatBytes, 10 * n);
    mixPattern(waves.beatWave, click, n, patternBytes);
    mixPattern(waves.accentWave, click, n, patternBytes);
}

} // namespace orvalin
