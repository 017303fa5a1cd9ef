// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <span>

namespace orvalin {

/// Where a quiet stretch of signal turns into a louder one: the index of the first sample of
/// the second part, chosen so that splitting the window there into two parts of constant
/// variance explains the samples best (the Akaike information criterion picker). Sample
/// precise even where noise hides the first few samples of an attack. Each part keeps at
/// least `minPart` samples; a window too short for two parts gives 0. A part's variance counts
/// as at least `varianceFloor`: below it, quieter is not different (the default only keeps the
/// logarithm finite over digital silence).
std::size_t varianceChangePoint(std::span<const float> window, std::size_t minPart = 8,
                                double varianceFloor = 1e-14);

} // namespace orvalin
