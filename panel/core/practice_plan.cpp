// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/practice_plan.h"

#include <algorithm>

namespace orvalin {

PracticeSettings PracticeSettings::clamped() const {
    PracticeSettings out = *this;
    out.playBars = std::clamp(playBars, kMinBars, kMaxBars);
    out.muteBars = std::clamp(muteBars, kMinBars, kMaxBars);
    out.randomPercent = std::clamp(randomPercent, 0, kMaxRandomPercent);
    return out;
}

PracticePlan::PracticePlan(std::uint32_t seed) : random_(seed) {}

void PracticePlan::setSettings(const PracticeSettings& settings) {
    pending_ = settings.clamped();
}

void PracticePlan::restart(int beatsPerMeasure) {
    at_.beatsPerBar = std::max(beatsPerMeasure, 1);
    at_.beat = 0;
    at_.barInCycle = 0;
    decided_ = false;
}

void PracticePlan::rewind(const Position& position) {
    at_ = position;
    decided_ = false;
}

bool PracticePlan::currentBeatSounds() {
    if (!decided_)
        decide();
    return sounds_;
}

void PracticePlan::advance() {
    if (!decided_)
        decide();
    at_ = next_;
    ++at_.beat;
    decided_ = false;
}

void PracticePlan::decide() {
    next_ = at_;
    const auto beatsPerBar = static_cast<std::uint64_t>(next_.beatsPerBar);
    const auto beatInBar = static_cast<int>(next_.beat % beatsPerBar);
    const bool firstBar = next_.beat < beatsPerBar;
    if (beatInBar == 0) {
        // Gap practice switched on while playing starts with its played bars, like a restart.
        const bool switchedOn = pending_.gapEnabled && !next_.active.gapEnabled;
        next_.active = pending_;
        const int cycle = next_.active.playBars + next_.active.muteBars;
        next_.barInCycle = firstBar || switchedOn ? 0 : (next_.barInCycle + 1) % cycle;
    }
    decided_ = true;
    sounds_ = true;
    if (firstBar)
        return;
    const PracticeSettings& active = next_.active;
    if (active.gapEnabled && next_.barInCycle >= active.playBars) {
        sounds_ = false;
        return;
    }
    // With one beat a bar there is no accent to keep, so every beat may drop out.
    const bool accent = next_.beatsPerBar >= 2 && beatInBar == 0;
    if (accent || active.randomPercent == 0)
        return;
    std::uniform_int_distribution<int> percent(0, 99);
    sounds_ = percent(random_) >= active.randomPercent;
}

} // namespace orvalin
