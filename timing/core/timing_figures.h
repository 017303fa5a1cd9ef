// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "timing/core/hit_matcher.h"

#include <cstddef>
#include <span>
#include <vector>

namespace orvalin {

/// The mean offset of the hits at one position in the bar.
struct PositionBias {
    int barPosition = 1;
    std::size_t hits = 0;
    double meanMs = 0.0;

    bool operator==(const PositionBias&) const = default;
};

/// How a set of hits sat against the click.
struct TimingFigures {
    std::size_t hits = 0;
    double meanMs = 0.0;            ///< + = late on average
    double spreadMs = 0.0;          ///< standard deviation of the offsets (0 below two hits)
    double driftMsPerMinute = 0.0;  ///< least-squares slope of offset over time (0 if undefined)
    std::vector<PositionBias> bias; ///< per position in the bar, in the order of positions
};

/// The figures of a run: all hits, and the hits in muted beats alone.
struct RunFigures {
    TimingFigures all;
    TimingFigures muted;
};

TimingFigures timingFigures(std::span<const TimedHit> hits);
RunFigures runFigures(std::span<const TimedHit> hits);

} // namespace orvalin
