// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvalin {

/// Reads a whole number as settings files and font descriptions write it: optional leading
/// blanks, an optional sign, then decimal digits, or "$" and hexadecimal digits. Nothing may
/// follow. Absent when the text is not such a number or does not fit 64 bits.
std::optional<std::int64_t> parseWholeNumber(std::string_view text);

} // namespace orvalin
