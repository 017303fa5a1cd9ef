// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/practice_plan.h"

#include <algorithm>

namespace orvalin {

PracticeSettings PracticeSettings::clamped() const {
    PracticeSettings out = *this;
    out.playBars = std::clamp(playBars, kMinBars, kMaxBars);
    out.muteBars = std::clamp(muteBars, kMinBars, kMaxBars);
    out.randomPercent = std::clamp(randomPercent, 0, kMaxRandomPercent);
    out.countInBars = std::clamp(countInBars, 0, kMaxCountInBars);
    // Marks beyond a pattern's meter are never heard: keep them at one value so that equal
    // sounding settings compare equal.
    for (std::size_t meter = 1; meter <= out.patterns.size(); ++meter)
        std::fill(out.patterns[meter - 1].begin() + static_cast<std::ptrdiff_t>(meter),
                  out.patterns[meter - 1].end(), BeatMark::Normal);
    return out;
}

const BeatPattern& PracticeSettings::pattern(int meter) const {
    return patterns[static_cast<std::size_t>(std::clamp(meter, 1, kMaxBeatsPerMeasure) - 1)];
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
    countInLeft_ = countInAtRestart_ ? pending_.countInBars * beatsPerBar_ : 0;
    countInAtRestart_ = false;
}

bool PracticePlan::currentBeatSounds() {
    return currentBeat() != Sound::Silent;
}

PracticePlan::Sound PracticePlan::currentBeat() {
    if (!decided_)
        decide();
    return sound_;
}

void PracticePlan::advance() {
    if (!decided_)
        decide();
    if (countInLeft_ > 0)
        --countInLeft_; // the bars after the count-in are counted from its end
    else
        ++beat_;
    decided_ = false;
}

void PracticePlan::decide() {
    if (countInLeft_ > 0) {
        decided_ = true;
        sound_ = Sound::CountIn;
        return;
    }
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
    // With one beat a bar there is no accent: its beat sounds as an ordinary one and may drop
    // out at random like any other.
    const BeatMark mark = active_.pattern(beatsPerBar_)[static_cast<std::size_t>(beatInBar)];
    const bool accent = beatsPerBar_ >= 2 && mark == BeatMark::Accent;
    sound_ = accent ? Sound::Accent : Sound::Normal;
    if (mark == BeatMark::Mute) {
        sound_ = Sound::Silent;
        return;
    }
    if (firstBar)
        return;
    if (active_.gapEnabled && barInCycle_ >= active_.playBars) {
        sound_ = Sound::Silent;
        return;
    }
    if (accent || active_.randomPercent == 0)
        return;
    std::uniform_int_distribution<int> percent(0, 99);
    if (percent(random_) < active_.randomPercent)
        sound_ = Sound::Silent;
}

} // namespace orvalin
