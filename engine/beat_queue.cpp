// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/beat_queue.h"

#include "engine/audio_out.h"
#include "engine/metronome_state.h"
#include "engine/working_waves.h"

namespace orvalin {
namespace {

// Turns a position in the measure into one device write, and moves the position only after the
// device has taken the buffer, so a failed beat can be tried again unchanged.
bool writeBeat(bool accent, int& nextBeat, const MetronomeState& state, const WorkingWaves& waves,
               AudioOut& out) {
    const auto buffer = waves.beatBuffer(accent, state.beatBytes);
    if (!out.write(buffer.data(), buffer.size()))
        return false;
    ++nextBeat;
    return true;
}

void wrapNextBeat(int& nextBeat, const MetronomeState& state) {
    if (nextBeat == state.beatsPerMeasure + 1)
        nextBeat = 1;
    // Must follow the wrap: with one beat per measure, 2 wraps to 1 and then becomes 0, so later
    // beats are never accented.
    if (state.beatsPerMeasure == 1)
        nextBeat = 0;
}

} // namespace

bool queueNextBeat(int& nextBeat, const MetronomeState& state, const WorkingWaves& waves,
                   AudioOut& out) {
    if (!writeBeat(nextBeat == 1, nextBeat, state, waves, out))
        return false;
    wrapNextBeat(nextBeat, state);
    return true;
}

} // namespace orvalin
