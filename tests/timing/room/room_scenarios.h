// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/timing/room/room_bench.h"

#include <vector>

namespace orvalin::room {

/// The rooms of the bench: dry (no speaker, no reverberation), a small speaker on its own, a
/// small speaker in a room of 0.3 s and in one of 0.8 s.
std::vector<Room> rooms();

/// Every room at 60, 100 and 160 BPM with one and two clicks a beat, the player anywhere
/// from 50 ms early to 50 ms late and 10 dB below to 10 dB above the click's bleed, and the
/// same with a steady player (within 3 ms of every click), whose hits a canceller must not
/// learn as part of the click.
std::vector<Scenario> benchScenarios();

/// The folder make_room_material.sh rendered the notes into.
std::string materialFolder();

} // namespace orvalin::room
