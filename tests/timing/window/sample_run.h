// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "timing/core/history_file.h"
#include "timing/core/hit_matcher.h"

#include <vector>

namespace orvalin::testing {

/// A made-up but plausible run: about 200 hits at 100 BPM in 4/4, a player who starts a little
/// early and drifts late, leans on beat 4, rushes in the muted bars and misses a few hits.
std::vector<TimedHit> sampleRun();

/// Twenty made-up runs over twenty days, the spread shrinking as the player practises.
std::vector<RunSummary> sampleHistory();

} // namespace orvalin::testing
