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
    out.stepAdd = std::clamp(stepAdd, 1, kMaxStepAdd);
    out.stepBars = std::clamp(stepBars, kMinBars, kMaxBars);
    out.stepTarget = std::clamp(stepTarget, kMinTempo, kMaxTempo);
    out.timerMinutes = std::clamp(timerMinutes, 0, kMaxTimerMinutes);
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

void PracticePlan::restart(int beatsPerMeasure, int startTempo) {
    at_.beatsPerBar = std::max(beatsPerMeasure, 1);
    at_.startTempo = startTempo;
    at_.steps = {startTempo, 0};
    at_.beat = 0;
    at_.barInCycle = 0;
    at_.countInLeft = countInAtRestart_ ? pending_.countInBars * at_.beatsPerBar : 0;
    countInAtRestart_ = false;
    // Go on with the time heard so far, unless it ran out or the limit changed meanwhile.
    const std::int64_t limit = pending_.timerMinutes * minuteSamples_;
    const bool goOn = heard_.minutes == pending_.timerMinutes && heard_.samples < limit;
    at_.timer = goOn ? heard_ : TimerCount{pending_.timerMinutes, 0};
    heard_ = at_.timer;
    decided_ = false;
}

void PracticePlan::rewind(const Position& position) {
    at_ = position;
    decided_ = false;
}

bool PracticePlan::currentBeatSounds() {
    return currentBeat() != Sound::Silent;
}

PracticePlan::Sound PracticePlan::currentBeat() {
    if (!decided_)
        decide();
    return sound_;
}

int PracticePlan::currentTempo() {
    if (!decided_)
        decide();
    return next_.steps.tempo;
}

int PracticePlan::currentWord() {
    if (!decided_)
        decide();
    return word_;
}

bool PracticePlan::sessionOver() {
    if (!decided_)
        decide();
    return over_;
}

std::int64_t PracticePlan::timerSamplesLeft() const {
    const std::int64_t limit = pending_.timerMinutes * minuteSamples_;
    if (heard_.minutes != pending_.timerMinutes)
        return limit;
    return std::max<std::int64_t>(limit - heard_.samples, 0);
}

void PracticePlan::advance(std::int64_t samples) {
    if (!decided_)
        decide();
    at_ = next_;
    if (at_.countInLeft > 0) {
        --at_.countInLeft; // the bars after the count-in are counted from its end
    } else {
        ++at_.beat;
        if (at_.timer.minutes > 0)
            at_.timer.samples += samples; // the count-in is a lead-in, not playing time
    }
    decided_ = false;
}

void PracticePlan::decide() {
    next_ = at_;
    decided_ = true;
    word_ = 0;
    over_ = false;
    decideSound();
    // A muted beat is silence: nothing is said on it either.
    if (sound_ == Sound::Silent)
        word_ = 0;
}

void PracticePlan::decideSound() {
    if (next_.countInLeft > 0) {
        sound_ = Sound::CountIn;
        // The count-in is not part of a bar the settings were latched for: it follows the
        // newest choice, even one made while it plays.
        if (pending_.countInVoice)
            word_ = next_.beatsPerBar - (next_.countInLeft - 1) % next_.beatsPerBar;
        return;
    }
    const auto beatsPerBar = static_cast<std::uint64_t>(next_.beatsPerBar);
    const auto beatInBar = static_cast<int>(next_.beat % beatsPerBar);
    const bool firstBar = next_.beat < beatsPerBar;
    if (beatInBar == 0) {
        // A new limit counts from the bar it takes effect in; the time runs out at a bar line.
        if (pending_.timerMinutes != next_.timer.minutes)
            next_.timer = {pending_.timerMinutes, 0};
        over_ =
            next_.timer.minutes > 0 && next_.timer.samples >= next_.timer.minutes * minuteSamples_;
        if (over_)
            return;
        // Gap practice switched on while playing starts with its played bars, like a restart.
        const bool switchedOn = pending_.gapEnabled && !next_.active.gapEnabled;
        next_.active = pending_;
        const int cycle = next_.active.playBars + next_.active.muteBars;
        next_.barInCycle = firstBar || switchedOn ? 0 : (next_.barInCycle + 1) % cycle;
        if (!firstBar)
            next_.steps = nextBarSteps(next_.steps, next_.active, next_.startTempo);
    }
    const PracticeSettings& active = next_.active;
    // With one beat a bar there is no accent: its beat sounds as an ordinary one and may drop
    // out at random like any other.
    const BeatMark mark = active.pattern(next_.beatsPerBar)[static_cast<std::size_t>(beatInBar)];
    const bool accent = next_.beatsPerBar >= 2 && mark == BeatMark::Accent;
    sound_ = accent ? Sound::Accent : Sound::Normal;
    word_ = active.countVoice ? beatInBar + 1 : 0;
    if (mark == BeatMark::Mute) {
        sound_ = Sound::Silent;
        return;
    }
    if (firstBar)
        return;
    if (active.gapEnabled && next_.barInCycle >= active.playBars) {
        sound_ = Sound::Silent;
        return;
    }
    if (accent || active.randomPercent == 0)
        return;
    std::uniform_int_distribution<int> percent(0, 99);
    if (percent(random_) < active.randomPercent)
        sound_ = Sound::Silent;
}

} // namespace orvalin
