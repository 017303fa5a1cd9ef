// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/core/whole_number.h"

#include <limits>

namespace orvalin {
namespace {

// Starting at base makes every character that is no digit fail the last test. The same test
// refuses "a" in decimal, where its value 10 is not below the base.
int digitValue(char c, int base) {
    int value = base;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    return value < base ? value : -1;
}

} // namespace

std::optional<std::int64_t> parseWholeNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // Accumulated as a negative number so that the lowest 64-bit value fits too.
    std::int64_t value = 0;
    constexpr auto kLowest = std::numeric_limits<std::int64_t>::min();
    for (const char c : text) {
        const int digit = digitValue(c, base);
        // The bound is checked before multiplying, so nothing overflows. With value
        // -922337203685477580, digit 8 gives exactly that bound and is accepted, reaching the
        // lowest number; digit 9 raises the bound to -922337203685477579 and is refused.
        if (digit < 0 || value < (kLowest + digit) / base) {
            return std::nullopt;
        }
        value = value * base - digit;
    }
    if (!negative) {
        // The lowest number has no positive counterpart, so 9223372036854775808 is accepted only
        // with a minus sign.
        if (value == kLowest) {
            return std::nullopt;
        }
        value = -value;
    }
    return value;
}

} // namespace orvalin
