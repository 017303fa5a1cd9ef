// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/timing/room/room_scenarios.h"

#include <cstdlib>

namespace orvalin::room {

// Defines the fixed set of bench runs: each room is combined with three tempos and two click
// densities, then visited once more with a steady player. That makes 28 scenarios, with seeds
// running from 1 to 28 in list order, so inserting one changes the material of those after it.
std::vector<Room> rooms() {
    return {
        {"dry", false, 0.004, 0.0, 0.0, 0.0},
        {"speaker", true, 0.004, 0.0, 0.0, 0.0},
        {"room 0.3 s", true, 0.004, 0.3, 1.0, 0.3},
        {"room 0.8 s", true, 0.004, 0.8, 1.0, 0.3},
    };
}

std::vector<Scenario> benchScenarios() {
    std::vector<Scenario> scenarios;
    std::uint32_t seed = 1;
    for (const Room& room : rooms())
        for (const int tempo : {60, 100, 160})
            for (const int clicks : {1, 2}) {
                Scenario s;
                s.room = room;
                s.tempo = tempo;
                s.clicksPerBeat = clicks;
                // Fewer bars at 60 BPM keep the runs of similar length: 16 s against 14.4 s at 100
                // BPM.
                s.bars = tempo == 60 ? 4 : 6;
                s.emptyBar = 2;
                s.seed = seed++;
                scenarios.push_back(s);
            }
    for (const Room& room : rooms()) {
        Scenario s;
        s.room = room;
        s.tempo = 120;
        s.clicksPerBeat = 1;
        s.bars = 8;
        s.emptyBar = 5;
        s.offsetLowMs = -3.0;
        s.offsetHighMs = 3.0;
        s.seed = seed++;
        scenarios.push_back(s);
    }
    return scenarios;
}

std::string materialFolder() {
    // The environment variable, when set, takes precedence over the folder compiled in.
    const char* folder = std::getenv("ORVALIN_ROOM_MATERIAL");
    return folder ? folder : ORVALIN_ROOM_MATERIAL;
}

} // namespace orvalin::room
