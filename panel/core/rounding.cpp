// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/rounding.h"

namespace orvalin {

std::int64_t divideRoundHalfEven(std::int64_t numerator, std::int64_t denominator) {
    std::int64_t quotient = numerator / denominator;
    std::int64_t remainder = numerator % denominator; // same sign as the numerator
    // Compare |remainder| with denominator / 2 without doubling, which could overflow.
    std::int64_t magnitude = remainder < 0 ? -remainder : remainder;
    std::int64_t rest = denominator - magnitude;
    int away = numerator < 0 ? -1 : 1;
    if (magnitude > rest || (magnitude == rest && quotient % 2 != 0)) {
        quotient += away;
    }
    return quotient;
}

} // namespace orvalin
