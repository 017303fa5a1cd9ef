// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

namespace orvalin {

/// The half-height in ms of a symmetric offset scale (early below or left, late above or right)
/// that holds at least 95 % of the finite `offsets`: the smallest of 10, 25, 50, 100, 250, 500
/// and 1000 ms that does. The few beyond it are drawn at its edge, so one stray hit does not
/// flatten the rest.
double offsetScale(std::span<const double> offsets);

/// A tick step of 1, 2 or 5 times a power of ten that cuts `span` into about `count` parts;
/// 1 for a span that is not a positive finite number.
double niceStep(double span, int count);

/// `value` held within [low, high]: an infinity goes to the edge it points at; NaN to `low`.
double clampToRange(double value, double low, double high);

} // namespace orvalin
