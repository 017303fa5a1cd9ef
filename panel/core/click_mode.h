// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvalin {

/// The positions of the mode switch; the slider picture shows the same number as its frame.
enum class ClickMode { Off = 0, Play = 1, Trainer = 2, Tone = 3 };

/// How many positions the mode switch has.
inline constexpr int kClickModeCount = 4;

} // namespace orvalin
