// SPDX-License-Identifier: GPL-3.0-or-later
#include "shaping.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orvalin::soundbank {
namespace {

// One-pole high-pass at about 10 Hz: takes out any DC the noise and partials leave.
void removeDc(Signal& s) {
    double previousIn = 0, previousOut = 0;
    for (double& x : s) {
        const double y = x - previousIn + 0.9985 * previousOut;
        previousIn = x;
        previousOut = y;
        x = y;
    }
}

std::vector<std::int16_t> render(const Signal& dry, double scale, std::size_t fadeStart,
                                 const ShapeRequest& r) {
    std::vector<std::int16_t> out(r.totalSamples, 0);
    const std::size_t end = std::min({dry.size(), fadeStart + r.fadeSamples, r.silenceFrom});
    for (std::size_t k = 0; k < end; ++k) {
        double gain = 1.0;
        if (k >= fadeStart) {
            const double phase =
                static_cast<double>(k - fadeStart) / static_cast<double>(r.fadeSamples);
            gain = 0.5 * (1.0 + std::cos(kTwoPi / 2.0 * phase));
        }
        out[k] = static_cast<std::int16_t>(std::lround(dry[k] * scale * gain));
    }
    return out;
}

} // namespace

std::size_t lastAudibleSample(const std::vector<std::int16_t>& samples) {
    for (std::size_t k = samples.size(); k-- > 0;)
        if (std::abs(samples[k]) >= 64)
            return k;
    return 0;
}

std::optional<std::vector<std::int16_t>> shape(Signal dry, const ShapeRequest& r) {
    removeDc(dry);
    double loudest = 0;
    for (double x : dry)
        loudest = std::max(loudest, std::abs(x));
    if (loudest == 0)
        return std::nullopt;
    const double scale = r.peak / loudest;

    // Moving the fade later makes every sample louder or equal, so the audible end only grows:
    // bisect for the first fade start that reaches the target, then keep whichever of it and
    // its predecessor lands closer (low sounds move the end in half-period steps).
    const std::size_t latestStart = r.silenceFrom - r.fadeSamples;
    std::size_t lo = 0, hi = latestStart;
    if (lastAudibleSample(render(dry, scale, hi, r)) < r.audibleEnd)
        return std::nullopt;
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (lastAudibleSample(render(dry, scale, mid, r)) >= r.audibleEnd)
            hi = mid;
        else
            lo = mid + 1;
    }
    auto best = render(dry, scale, lo, r);
    if (lo > 0) {
        auto earlier = render(dry, scale, lo - 1, r);
        const auto distance = [&](const std::vector<std::int16_t>& s) {
            const auto end = static_cast<long>(lastAudibleSample(s));
            return std::labs(end - static_cast<long>(r.audibleEnd));
        };
        if (distance(earlier) < distance(best))
            best = std::move(earlier);
    }
    return best;
}

} // namespace orvalin::soundbank
