// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvalin {

/// What the player chose for practice with silent bars. Out-of-range values are never kept:
/// clamped() brings every field into its range.
struct PracticeSettings {
    static constexpr int kMinBars = 1;
    static constexpr int kMaxBars = 16;
    static constexpr int kMaxRandomPercent = 90;

    bool gapEnabled = false; ///< play `playBars`, then mute `muteBars`, over and over
    int playBars = 2;
    int muteBars = 2;
    int randomPercent = 0; ///< chance in percent that a beat other than an accent is muted

    /// The same settings with every number clamped into its range.
    PracticeSettings clamped() const;

    bool operator==(const PracticeSettings&) const = default;
};

} // namespace orvalin
