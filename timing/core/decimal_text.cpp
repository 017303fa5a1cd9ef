// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/core/decimal_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace orvalin {

// Rounds before formatting, so that -0.004 at two decimals is already a negative zero when the
// sign is dropped.
std::string decimalText(double value, int decimals) {
    if (!std::isfinite(value))
        value = 0.0;
    const double scale = std::pow(10.0, decimals);
    value = std::round(value * scale) / scale;
    if (value == 0.0)
        value = 0.0; // no "-0.00"
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    // Reached when the digits do not fit the buffer, as with 1e70 at two decimals.
    if (result.ec != std::errc())
        return "0";
    return {buffer.data(), result.ptr};
}

} // namespace orvalin
