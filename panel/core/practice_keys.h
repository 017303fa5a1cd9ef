// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/core/practice_settings.h"
#include "settings/core/ini_document.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvalin {

/// The practice settings as keys and values, the way every file that keeps them writes them:
/// practice.ini's [practice] section, and any other file that stores a set of practice
/// settings with them.
namespace practice_keys {

/// The value of a key, if the section holds it.
using Lookup = std::function<std::optional<std::string>(std::string_view key)>;

/// Reads the practice settings: a missing key, or a value that is not a number, gives the
/// default; a number out of range (however long) is clamped. A beat pattern (pattern.1 ..
/// pattern.7) that is not one letter A, N or M for each beat of its meter gives that meter's
/// default. steps.enabled and steps.repeat other than 0 or 1 give their defaults.
PracticeSettings read(const Lookup& value);

/// The keys and values of `settings` (clamped), in the order files keep them: gap.enabled,
/// gap.play, gap.mute, random.percent, then countin.bars, pattern.1 .. pattern.7, steps.enabled,
/// steps.add, steps.bars, steps.target, steps.repeat and timer.minutes only where they differ
/// from their defaults.
std::vector<IniEntry> write(const PracticeSettings& settings);

/// A whole number from a hand-edited file, or absent when `text` is none; numbers beyond the
/// int range, however long, are squeezed to it so that clamping still sees which side they
/// were on.
std::optional<int> readNumber(const std::optional<std::string>& text);

} // namespace practice_keys
} // namespace orvalin
