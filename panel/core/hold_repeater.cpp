// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/hold_repeater.h"

#include <utility>

namespace orvalin {

// Repeats a held step through the timer's handler, rearming after each step that can go on.
HoldRepeater::HoldRepeater(Timer& timer, std::chrono::milliseconds firstDelay,
                           std::chrono::milliseconds repeatDelay)
    : timer_(timer), firstDelay_(firstDelay), repeatDelay_(repeatDelay) {
    timer_.setHandler([this] { tick(); });
}

void HoldRepeater::begin(Step step) {
    end();
    // The first step runs before it is stored, so one already at its limit arms no timer and
    // holding() stays false.
    if (!step()) {
        return;
    }
    step_ = std::move(step);
    timer_.start(firstDelay_);
}

void HoldRepeater::end() {
    timer_.stop();
    step_ = nullptr;
}

void HoldRepeater::tick() {
    if (!step_) {
        return;
    }
    if (!step_()) {
        end();
        return;
    }
    timer_.start(repeatDelay_);
}

} // namespace orvalin
