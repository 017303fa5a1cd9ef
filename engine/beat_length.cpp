// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/beat_length.h"

#include "engine/audio_format.h"
#include "engine/metronome_state.h"

namespace orvalin {

// Works in integers, so ties are exact. Tempo 320 gives 16537.5: the quotient 16537 is odd and
// goes up to 16538.
int beatBytesForTempo(int tempo) {
    // 120 / tempo * 44100 = 5292000 / tempo, rounded to nearest with ties to even.
    constexpr int numerator = 120 * kSampleRate;
    int quotient = numerator / tempo;
    const int twiceRemainder = 2 * (numerator % tempo);
    if (twiceRemainder > tempo || (twiceRemainder == tempo && quotient % 2 != 0))
        ++quotient;
    // Tempo 110 rounds to 48109, which becomes 48108.
    if (quotient % 2 != 0)
        --quotient;
    return quotient;
}

int applyTempo(MetronomeState& state, std::int64_t counterValue) {
    // Clamping first also keeps the divisor from being zero.
    const int tempo = static_cast<int>(clampTempo(counterValue));
    state.tempo = tempo;
    state.beatBytes = beatBytesForTempo(tempo);
    return tempo;
}

} // namespace orvalin
