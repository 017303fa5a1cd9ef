// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace orvalin {

/// numerator / denominator rounded to the nearest integer, exact halves to the even neighbour.
/// Exact for every 64-bit input; the denominator must be positive.
std::int64_t divideRoundHalfEven(std::int64_t numerator, std::int64_t denominator);

} // namespace orvalin
