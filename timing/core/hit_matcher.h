// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace orvalin {

/// One click of the pattern that plays, sounding or muted: every beat and every subdivision
/// click. Times are seconds from the run's first click.
struct GridClick {
    double time = 0.0;
    std::int64_t beat = 0; ///< the beat it belongs to, 0 = the run's first beat
    int barPosition = 1;   ///< the beat's position in its bar, 1 = the accent
    bool muted = false;    ///< the beat was silent (silent bars, random mute)
};

/// A hit timed against the click it belongs to.
struct TimedHit {
    double time = 0.0;     ///< seconds from the run's first click
    std::int64_t beat = 0; ///< of the nearest click
    int barPosition = 1;
    bool muted = false;
    double offsetMs = 0.0; ///< hit minus click, + = late
};

/// Times a hit at `time` against the nearest click of `grid` (sorted by time). A hit further
/// before the first click than half the first click's distance to the second, or as far
/// after the last, belongs to no click; so does every hit when the grid is empty. With a
/// single click, the hit belongs to it within half a second.
std::optional<TimedHit> matchHit(std::span<const GridClick> grid, double time);

} // namespace orvalin
