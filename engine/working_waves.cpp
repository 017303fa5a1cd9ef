// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/working_waves.h"

#include "engine/metronome_state.h"
#include "engine/own_click_sounds.h"
#include "engine/sound_bank.h"

#include <algorithm>
#include <cstring>

namespace orvalin {
namespace {

// (w + p) / 2 truncated toward zero, in 16-bit arithmetic so that eight samples fit one SSE2
// register: the floor of the mean without overflow, plus one where a negative mean was odd.
// Equal to mixSamples for every pair of samples.
inline std::int16_t mixFast(std::int16_t w, std::int16_t p) {
    const auto odd = static_cast<std::int16_t>(w ^ p);
    const auto floorMean = static_cast<std::int16_t>((w & p) + (odd >> 1));
    return static_cast<std::int16_t>(floorMean + ((floorMean < 0) & odd & 1));
}

// The bank's samples may sit at any byte address.
inline std::int16_t sampleAt(const std::uint8_t* bytes, std::size_t index) {
    std::int16_t value;
    std::memcpy(&value, bytes + 2 * index, sizeof value);
    return value;
}

void mixInto(std::int16_t* __restrict out, const std::uint8_t* __restrict source,
             const std::int16_t* __restrict pattern, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        out[i] = mixFast(sampleAt(source, i), pattern[i]);
}

// Mixing with the pattern's silent tail.
void halve(std::int16_t* __restrict out, const std::uint8_t* __restrict source, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        out[i] = mixFast(sampleAt(source, i), 0);
}

// Rebuilds one wave from its bank image with the subdivision pattern mixed in, reading the
// image once. The pattern is ten back-to-back copies of the click's first n bytes followed by
// silence up to patternBytes; mixing copy by copy gives the same samples as building the
// pattern first, without a temporary block. Samples beyond the pattern stay as in the bank.
void loadMixed(Wave& wave, std::span<const std::uint8_t> image, std::span<const std::int16_t> click,
               std::size_t n, std::size_t patternBytes) {
    if (!wave.loadAllButSamples(image))
        return;
    std::int16_t* samples = wave.samples().data();
    const std::uint8_t* source = image.data() + wave.dataOffset();
    const std::size_t waveSamples = wave.sampleCount();
    const std::size_t copySamples = n / 2;
    const std::size_t patternSamples = std::min(patternBytes / 2, waveSamples);
    std::size_t pos = 0;
    for (int copy = 0; copy < 10 && pos < patternSamples; ++copy) {
        const std::size_t count = std::min(copySamples, patternSamples - pos);
        mixInto(samples + pos, source + 2 * pos, click.data(), count);
        pos += count;
    }
    if (pos < patternSamples)
        halve(samples + pos, source + 2 * pos, patternSamples - pos);
    std::memcpy(samples + patternSamples, source + 2 * patternSamples,
                2 * (waveSamples - patternSamples));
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
    // Each sound set is three bank entries in a row: beat, accent, subdivision.
    const auto first =
        static_cast<std::size_t>(std::clamp(state.soundSet, 1, kSoundSetCount) - 1) * 3;
    const OwnClickSounds* own = waves.ownSounds;
    const auto beatImage = own && !own->beatImage.empty()
                               ? std::span<const std::uint8_t>(own->beatImage)
                               : bank[first].image;
    const auto accentImage = own && !own->accentImage.empty()
                                 ? std::span<const std::uint8_t>(own->accentImage)
                                 : bank[first + 1].image;
    waves.subWave.load(bank[first + 2].image);

    a = std::clamp(a, 1, kMaxSubdivision);
    if (a == 1) {
        waves.beatWave.load(beatImage);
        waves.accentWave.load(accentImage);
        return;
    }
    const std::size_t beatBytes = static_cast<std::size_t>(std::max(state.beatBytes, 0));
    std::size_t n = beatBytes / static_cast<std::size_t>(a);
    n &= ~std::size_t{1};
    // A click shorter than n bytes (never in the bank) is cut where its samples end.
    const auto click = waves.subWave.samples();
    n = std::min(n, click.size() * 2);
    const std::size_t patternBytes = std::max(beatBytes, 10 * n);
    loadMixed(waves.beatWave, beatImage, click, n, patternBytes);
    loadMixed(waves.accentWave, accentImage, click, n, patternBytes);
}

} // namespace orvalin
