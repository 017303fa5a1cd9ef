// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/core/prediction_filter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace orvalin {
namespace {

// Fits a linear predictor to a stretch of samples and returns its error filter. The samples are
// windowed and correlated with themselves at each lag up to the order, then the coefficients are
// solved for one order at a time. The identity filter is written first, so input that is too
// short, silent or not finite simply leaves it in place.
constexpr std::size_t kMaxOrder = 32;
// A little white noise added to the autocorrelation keeps the filter stable and modest where
// the past is a pure tone (-40 dB).
constexpr double kWhiteNoise = 1e-4;

} // namespace

void predictionErrorFilter(std::span<const float> past, std::span<double> filter) {
    if (filter.empty())
        return;
    std::fill(filter.begin(), filter.end(), 0.0);
    filter[0] = 1.0;
    // The fixed arrays cap the order at 32: a longer filter keeps zeros after its 33rd entry.
    const std::size_t order = std::min(filter.size() - 1, kMaxOrder);
    const std::size_t n = past.size();
    if (order == 0 || n <= order)
        return;

    // Autocorrelation of the past under a Hann window.
    std::array<double, kMaxOrder + 1> r{};
    const auto windowed = [&](std::size_t i) {
        const double w =
            0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * (static_cast<double>(i) + 0.5) /
                                 static_cast<double>(n));
        return w * past[i];
    };
    for (std::size_t i = 0; i < n; ++i) {
        const double xi = windowed(i);
        for (std::size_t lag = 0; lag <= order && lag <= i; ++lag)
            r[lag] += xi * windowed(i - lag);
    }
    // Silence gives r[0] = 0, which would become the divisor below.
    if (!(r[0] > 0.0) || !std::isfinite(r[0]))
        return;
    r[0] *= 1.0 + kWhiteNoise;

    // Levinson-Durbin.
    std::array<double, kMaxOrder + 1> a{};
    std::array<double, kMaxOrder + 1> previous{};
    a[0] = 1.0;
    double error = r[0];
    for (std::size_t m = 1; m <= order; ++m) {
        double acc = r[m];
        for (std::size_t k = 1; k < m; ++k)
            acc += a[k] * r[m - k];
        // With r = {1, 0.5}, order 1 gives a reflection of -0.5, so a[1] = -0.5 and the error
        // falls to 0.75.
        const double reflection = -acc / error;
        // The update reads a[k] and a[m - k] of the order before, so writing in place would spoil
        // entries still to be read.
        previous = a;
        for (std::size_t k = 1; k < m; ++k)
            a[k] = previous[k] + reflection * previous[m - k];
        a[m] = reflection;
        error *= 1.0 - reflection * reflection;
        // The error divides the next step, so it must stay positive; stopping keeps the
        // coefficients found so far and zeros above them.
        if (!(error > 0.0))
            break;
    }
    std::copy_n(a.begin(), order + 1, filter.begin());
}

} // namespace orvalin
