// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

namespace orvalin {

/// The prediction-error filter of a stretch of signal: `filter[0]` is 1 and the rest are the
/// coefficients a_k for which x[n] + sum a_k x[n-k] is as small as possible over `past`
/// (autocorrelation method, Levinson-Durbin). Passing a signal through it leaves what could
/// not be foreseen from its recent past: a held note nearly vanishes, a click stays. The order
/// is filter.size() - 1. Silence gives the identity filter.
void predictionErrorFilter(std::span<const float> past, std::span<double> filter);

} // namespace orvalin
