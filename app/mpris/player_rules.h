// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/mpris/player_control.h"

#include <optional>
#include <string>

namespace orvalin {

// How the panel looks to a media player client: whether it counts as playing, what the
// "track" is called, how the volume maps, and what the play, pause and stop requests do.

/// True while something sounds: the click, a trainer run or the tone.
bool isSounding(const PanelSnapshot& panel);

/// "Playing" while something sounds, "Paused" while it would but the sound server is away (it
/// resumes by itself), else "Stopped".
std::string playbackStatus(const PanelSnapshot& panel);

/// What plays or would play: "A 440 Hz" in the Tone mode, else the pattern, such as
/// "100 BPM, 4/4, 2 clicks per beat" ("Trainer, " in front in the Trainer mode), after the
/// current setlist entry's name when there is one: "Waltz, 100 BPM, 3/4".
std::string trackTitle(const PanelSnapshot& panel);

/// Volume step 0..40 as 0.0..1.0.
double volumeOfStep(int step);

/// The nearest volume step for a client's volume, 0 below 0.0 and 40 above 1.0; nothing for a
/// value that is not a number.
std::optional<int> stepOfVolume(double volume);

/// Play: starts the click as Space does, unless something sounds already (the click, a trainer
/// run or the tone): a client's Play never changes what plays.
void requestPlay(PlayerControl& panel);

/// Pause and Stop: the mode goes to Off when something sounds, else nothing happens.
void requestStop(PlayerControl& panel);

} // namespace orvalin
