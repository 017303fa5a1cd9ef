// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/clock.h"

#include <cstdint>
#include <optional>

namespace orvalin {

/// Beats per minute of a tap interval: 60000 / intervalMs rounded half to even; 0 for intervals
/// of 120000 ms or more (and for intervals that are not positive).
std::int32_t IntervalToTempo(std::int64_t intervalMs);

/// The rounded (half to even) mean of the tap list's entries 1..n, given their sum and n >= 1.
/// The list is summed as it grows, so the mean costs the same after a million taps as after two.
std::int32_t AverageTapIntervals(std::int64_t sum_of_entries_1_to_n, std::int64_t n);

/// The TAP button's tempo finder.
///
/// Each tap measures the time since the previous tap, turns it into a tempo entry and returns
/// the mean of the entries after the first one. A tap whose entry departs by more than a factor
/// 1.5 from the one before (or where either of the two is 0: a pause of 120 s or more) empties
/// the list and leaves the tempo alone. Memory stays constant however long the user taps.
class TapTempo {
  public:
    explicit TapTempo(const Clock& clock) : clock_(clock) {}

    /// One tap. Returns the value the window sets on the tempo counter (whose own rule clamps
    /// it to 40..320), or nothing when the tempo does not change on this tap.
    std::optional<std::uint32_t> tap();

  private:
    const Clock& clock_;
    std::chrono::nanoseconds lastTapCount_{0};
    std::int64_t count_ = 0;
    std::int64_t sumAfterFirst_ = 0; // entries 1..n
    std::int32_t newest_ = 0;
    std::int32_t beforeNewest_ = 0;
};

} // namespace orvalin
