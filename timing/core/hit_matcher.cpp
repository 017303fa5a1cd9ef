// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/core/hit_matcher.h"

#include <algorithm>
#include <cmath>

namespace orvalin {
namespace {

// How far from a lone click a hit may be: a beat at the slowest tempo is 1.5 s.
constexpr double kLoneClickReach = 0.5;

} // namespace

std::optional<TimedHit> matchHit(std::span<const GridClick> grid, double time) {
    // A NaN would fail each comparison below and come out matched to the first click, with a NaN
    // offset.
    if (grid.empty() || !std::isfinite(time))
        return std::nullopt;
    // The first click at or after the hit, found by bisection, which needs the grid sorted by
    // time.
    const auto after = std::lower_bound(grid.begin(), grid.end(), time,
                                        [](const GridClick& c, double t) { return c.time < t; });
    const GridClick* nearest = nullptr;
    if (after == grid.begin()) {
        // With clicks at 0 and 0.5 s the reach is 0.25 s: a hit at -0.25 still counts, one at -0.3
        // does not.
        const double reach =
            grid.size() > 1 ? (grid[1].time - grid[0].time) / 2.0 : kLoneClickReach;
        if (grid[0].time - time > reach)
            return std::nullopt;
        nearest = &grid[0];
    } else if (after == grid.end()) {
        const std::size_t last = grid.size() - 1;
        const double reach =
            grid.size() > 1 ? (grid[last].time - grid[last - 1].time) / 2.0 : kLoneClickReach;
        if (time - grid[last].time > reach)
            return std::nullopt;
        nearest = &grid[last];
    } else {
        const GridClick& before = *(after - 1);
        // Between two clicks no reach applies, and a tie goes to the earlier: 1.25 between 1.0 and
        // 1.5 is 250 ms late.
        nearest = time - before.time <= after->time - time ? &before : &*after;
    }
    return TimedHit{time, nearest->beat, nearest->barPosition, nearest->muted,
                    (time - nearest->time) * 1000.0};
}

} // namespace orvalin
