// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/word_mix.h"

#include <algorithm>

namespace orvalin {

// Adds a spoken word to a beat's samples in place, after deciding how much of the word fits. That
// decision comes before the first write, so a word that is left out leaves the beat untouched.
std::size_t mixWord(std::span<std::uint8_t> beat, std::span<const std::int16_t> word) {
    const std::size_t beatSamples = beat.size() / 2;
    std::size_t kept = word.size();
    std::size_t fade = 0;
    if (kept > beatSamples) {
        kept = beatSamples;
        // A 20000-sample word in a 9000-sample beat is left out, since 900000 is below 1000000.
        if (kept < kShortestCutWord || kept * 100 < word.size() * kShortestCutWordPercent)
            return 0;
        fade = std::min(kWordFadeSamples, kept);
    }
    for (std::size_t i = 0; i < kept; ++i) {
        std::int32_t said = word[i];
        const std::size_t left = kept - i; // samples up to the cut, this one included
        // The factor falls from 440/441 to 0 at the last kept sample. An uncut word has fade 0,
        // which left never reaches, so nothing is divided by 0.
        if (left <= fade)
            said = said * static_cast<std::int32_t>(left - 1) / static_cast<std::int32_t>(fade);
        std::uint8_t* at = beat.data() + 2 * i;
        const auto click =
            static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | at[1] << 8));
        const auto sum = std::clamp<std::int32_t>(click + said, -32768, 32767);
        const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(sum));
        at[0] = static_cast<std::uint8_t>(bits & 0xFF);
        at[1] = static_cast<std::uint8_t>(bits >> 8);
    }
    return kept;
}

} // namespace orvalin
