// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/core/practice_settings.h"

namespace orvalin {

/// Where the bar trainer stands: the tempo of the current bar and how many bars have been
/// played at it before this one.
struct BarSteps {
    int tempo = 100;
    int barsAtTempo = 0;

    bool operator==(const BarSteps&) const = default;
};

/// The bar trainer's rule, applied at the start of every bar after the first one: once a tempo
/// has had `stepBars` bars, the next bar moves `stepAdd` BPM toward `stepTarget` (up or down),
/// never past it; a tempo at the target stays there, or with `stepRepeat` goes back to
/// `startTempo`. Switched off, the tempo is `startTempo`.
BarSteps nextBarSteps(BarSteps steps, const PracticeSettings& settings, int startTempo);

} // namespace orvalin
