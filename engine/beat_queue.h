// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvalin {

struct MetronomeState;
struct WorkingWaves;
class AudioOut;

/// Writes the beat buffer at `nextBeat`, the 1-based position in the measure of the next queued
/// buffer (0 when beatsPerMeasure is 1): the accent when it is 1, else an ordinary beat,
/// `beatBytes` bytes each. Then advances nextBeat: past beatsPerMeasure it wraps to 1, and it
/// is 0 whenever beatsPerMeasure is 1. If the write fails nextBeat is left as it was and
/// false is returned.
bool queueNextBeat(int& nextBeat, const MetronomeState& state, const WorkingWaves& waves,
                   AudioOut& out);

} // namespace orvalin
