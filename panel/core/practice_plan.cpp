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
    beatsPerBar_ = std::max(beatsPerMeasure, 1);
    beat_ = 0;
    barInCycle_ = 0;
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
    ++beat_;
    decided_ = false;
}

void PracticePlan::decide() {
    const auto beatInBar = static_cast<int>(beat_ % static_cast<std::uint64_t>(beatsPerBar_));
    const bool firstBar = beat_ < static_cast<std::uint64_t>(beatsPerBar_);
    if (beatInBar == 0) {
        // Gap practice switched on while playing starts with its played bars, like a restart.
        const bool switchedOn = pending_.gapEnabled && !active_.gapEnabled;
        active_ = pending_;
        const int cycle = active_.playBars + active_.muteBars;
        barInCycle_ = firstBar || switchedOn ? 0 : (barInCycle_ + 1) % cycle;
    }
    decided_ = true;
    sounds_ = true;
    if (firstBar)
        return;
    if (active_.gapEnabled && barInCycle_ >= active_.playBars) {
        sounds_ = false;
        return;
    }
    // With one beat a bar there is no accent to keep, so every beat may drop out.
    const bool accent = beatsPerBar_ >= 2 && beatInBar == 0;
    if (accent || active_.randomPercent == 0)
        return;
    std::uniform_int_distribution<int> percent(0, 99);
    sounds_ = percent(random_) >= active_.randomPercent;
}

} // namespace orvalin
