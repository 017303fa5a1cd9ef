// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/core/origin_estimate.h"

#include <algorithm>

namespace orvalin {
namespace {

// The measurements of this many seconds of recording are kept.
constexpr double kWindowSeconds = 20.0;
// Reports of a steady stream wander by a few ms: this many within this much of each other
// agree.
constexpr std::size_t kAgreeing = 3;
constexpr double kAgreement = 0.005;

} // namespace

void OriginEstimate::add(std::int64_t recorded, double origin) {
    // The same report read again is no new measurement.
    if (!measured_.empty() && measured_.back().origin == origin)
        return;
    measured_.push_back({recorded, origin});
    while (static_cast<double>(recorded - measured_.front().recorded) >
           kWindowSeconds * sampleRate_)
        measured_.pop_front();
}

std::optional<double> OriginEstimate::value() const {
    std::vector<double> values(measured_.size());
    std::transform(measured_.begin(), measured_.end(), values.begin(),
                   [](const Measured& m) { return m.origin; });
    std::sort(values.begin(), values.end());
    // The lowest measurement that enough others agree with, then the low quantile of those
    // from there on.
    for (std::size_t i = 0; i + kAgreeing <= values.size(); ++i) {
        if (values[i + kAgreeing - 1] - values[i] <= kAgreement)
            return values[i + (values.size() - i) / 10];
    }
    return std::nullopt;
}

} // namespace orvalin
