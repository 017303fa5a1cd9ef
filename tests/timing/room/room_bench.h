// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/timing/room/room_material.h"
#include "tests/timing/room/room_model.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvalin::room {

/// One practice run in a room: the click at a tempo, a player hitting near every click
/// (never in the empty bar), the click's bleed louder or quieter than the hits.
struct Scenario {
    Room room;
    int tempo = 100;
    int clicksPerBeat = 1;
    int bars = 6;
    int beatsPerBar = 4;
    int emptyBar = 3; ///< no hits in this bar (0 = the first); -1 for none
    double bleedLowDb = -10.0;
    double bleedHighDb = 10.0;
    double offsetLowMs = -50.0;
    double offsetHighMs = 50.0;
    double noiseDbfs = -50.0;
    /// How much later than the sound server's reports say the recording hears the click's
    /// DAC time, beyond the air (an input latency the reports leave out).
    double unreportedLatency = 0.003;
    std::uint32_t seed = 1;

    std::string describe() const;
};

/// How one hit was placed and how the program timed it.
struct HitResult {
    std::string instrument;
    double trueOffsetMs = 0.0;
    double bleedDb = 0.0;
    bool found = false;
    double errorMs = 0.0; ///< program's offset minus the true one
};

struct Figures {
    std::vector<HitResult> hits;
    std::vector<double> invented; ///< run times (s) of hits the program timed that nobody played
    int inventedInEmptyBar = 0;

    int found() const;
    int within(double ms) const;
};

/// Builds the run's recording and times it with the program's listening run.
Figures runScenario(const Scenario& scenario, const std::vector<Note>& notes);

} // namespace orvalin::room
