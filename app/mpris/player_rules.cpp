// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mpris/player_rules.h"

#include "panel/core/volume.h"

#include <algorithm>
#include <cmath>

namespace orvalin {

// Holds the rules between a panel snapshot and what a media player client sees or asks for.
// isSounding() is the base: the status text, requestPlay() and requestStop() all depend on it, so
// changing it for one mode changes all three.
bool isSounding(const PanelSnapshot& panel) {
    switch (panel.mode) {
    case ClickMode::Play:
    case ClickMode::Tone:
        return true;
    case ClickMode::Trainer:
        return panel.trainerRunning;
    case ClickMode::Off:
        break;
    }
    return false;
}

std::string playbackStatus(const PanelSnapshot& panel) {
    if (!isSounding(panel))
        return "Stopped";
    // Waiting for the sound server, which resumes the click by itself once it is back.
    return panel.outputAvailable ? "Playing" : "Paused";
}

std::string trackTitle(const PanelSnapshot& panel) {
    if (panel.mode == ClickMode::Tone)
        return "A 440 Hz";
    std::string title = panel.setlistEntry.empty() ? "" : panel.setlistEntry + ", ";
    title += panel.mode == ClickMode::Trainer ? "Trainer, " : "";
    // The lower figure is fixed at 4: tempo 100, 3 beats and subdivision 2 give "100 BPM, 3/4, 2
    // clicks per beat".
    title += std::to_string(panel.tempo) + " BPM, " + std::to_string(panel.beatsPerMeasure) + "/4";
    if (panel.subdivision > 1)
        title += ", " + std::to_string(panel.subdivision) + " clicks per beat";
    return title;
}

double volumeOfStep(int step) {
    return static_cast<double>(std::clamp(step, 0, kMaxVolumeStep)) / kMaxVolumeStep;
}

std::optional<int> stepOfVolume(double volume) {
    if (std::isnan(volume))
        return std::nullopt;
    const double clamped = std::clamp(volume, 0.0, 1.0);
    // Rounds to the nearest step: 0.51 gives 20.4 and so step 20.
    return static_cast<int>(std::lround(clamped * kMaxVolumeStep));
}

void requestPlay(PlayerControl& panel) {
    // toggleClick() works both ways, so without this check a Play request could stop what already
    // sounds.
    if (!isSounding(panel.snapshot()))
        panel.toggleClick();
}

void requestStop(PlayerControl& panel) {
    if (isSounding(panel.snapshot()))
        panel.setMode(ClickMode::Off);
}

} // namespace orvalin
