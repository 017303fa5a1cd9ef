// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvalin {

/// The panel's volume control moves in steps; the bar is one pixel wide per step.
inline constexpr int kMaxVolumeStep = 40;
inline constexpr int kStartVolumeStep = 10;

/// The output device's level for a volume step: 1625 per step, so 40 steps reach 65000 of
/// the device's 65535.
constexpr int volumeLevel(int step) {
    return step * 1625;
}

} // namespace orvalin
