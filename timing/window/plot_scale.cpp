// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/window/plot_scale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace orvalin {

// Works out the numbers behind the plots' axes: a symmetric range for offsets, a round tick step,
// and a value held within a range. The functions share no state and accept figures that are not
// finite.
double offsetScale(std::span<const double> offsets) {
    constexpr std::array kScales{10.0, 25.0, 50.0, 100.0, 250.0, 500.0, 1000.0};
    std::vector<double> sizes;
    sizes.reserve(offsets.size());
    for (double offset : offsets)
        if (std::isfinite(offset))
            sizes.push_back(std::abs(offset));
    if (sizes.empty())
        return kScales[2];
    // With 21 sizes the index is 19, the 20th smallest, so one stray hit is ignored.
    const auto at = sizes.begin() + static_cast<std::ptrdiff_t>(
                                        std::floor(0.95 * static_cast<double>(sizes.size() - 1)));
    std::nth_element(sizes.begin(), at, sizes.end());
    // A little room above the largest one shown, so its dot is not cut by the edge.
    const double needed = *at * 1.08;
    for (double scale : kScales)
        if (needed <= scale)
            return scale;
    return kScales.back();
}

double niceStep(double span, int count) {
    if (!std::isfinite(span) || span <= 0.0 || count < 1)
        return 1.0;
    const double rough = span / count;
    // The power of ten at or below the rough step: 90 in 3 parts is 30, the power is 10, and 50 is
    // the first step not below 30.
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0})
        if (rough <= factor * power)
            return factor * power;
    return 10.0 * power;
}

double clampToRange(double value, double low, double high) {
    // `std::clamp` would hand not-a-number straight back.
    if (std::isnan(value))
        return low;
    return std::clamp(value, low, high);
}

} // namespace orvalin
