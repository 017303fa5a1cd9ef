#include "engine/beat_queue.h"

#include "engine/audio_out.h"
#include "engine/metronome_state.h"
#include "engine/working_waves.h"

namespace orvalin {
namespace {

bool writeBeat(bool accent, MetronomeState& state, const WorkingWaves& waves, AudioOut& out) {
    const auto buffer = waves.beatBuffer(accent, state.beatBytes);
    if (!out.write(buffer.data(), buffer.size()))
        return false;
    ++state.nextBeat;
    return true;
}

void wrapNextBeat(MetronomeState& state) {
    if (state.nextBeat == state.beatsPerMeasure + 1)
        state.nextBeat = 1;
    if (state.beatsPerMeasure == 1)
        state.nextBeat = 0;
}

} // namespace

bool QueueNextBeat(MetronomeState& state, const WorkingWaves& waves, AudioOut& out) {
    if (!writeBeat(state.nextBeat == 1, state, waves, out))
        return false;
    wrapNextBeat(state);
    return true;
}

bool PrimeBeatQueue(int passes, MetronomeState& state, const WorkingWaves& waves, AudioOut& out) {
    for (int pass = 0; pass < passes; ++pass) {
        if (state.nextBeat == 1 && !writeBeat(true, state, waves, out))
            return false;
        if (!writeBeat(false, state, waves, out))
            return false;
        wrapNextBeat(state);
    }
    return true;
}

} // namespace orvalin
