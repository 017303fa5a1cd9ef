// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/core/timing_figures.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace orvalin {

// Summarises hits in two passes: the first finds the means and the sums per bar position, the
// second adds up deviations from those means for the spread and the drift. runFigures applies the
// same computation to all hits and to a copy of the muted ones. An empty set keeps the default
// zeros.
TimingFigures timingFigures(std::span<const TimedHit> hits) {
    TimingFigures f;
    f.hits = hits.size();
    if (hits.empty())
        return f;
    const auto n = static_cast<double>(hits.size());
    double sumOffset = 0.0;
    double sumTime = 0.0;
    // The ordered map is what puts the bias entries in order of position.
    std::map<int, std::pair<std::size_t, double>> perPosition;
    for (const TimedHit& h : hits) {
        sumOffset += h.offsetMs;
        sumTime += h.time;
        auto& [count, sum] = perPosition[h.barPosition];
        ++count;
        sum += h.offsetMs;
    }
    f.meanMs = sumOffset / n;
    const double meanTime = sumTime / n;
    // Deviations from the means, so that long runs lose no precision.
    double offsetSquares = 0.0;
    double timeSquares = 0.0;
    double product = 0.0;
    for (const TimedHit& h : hits) {
        const double dOffset = h.offsetMs - f.meanMs;
        const double dTime = h.time - meanTime;
        offsetSquares += dOffset * dOffset;
        timeSquares += dTime * dTime;
        product += dOffset * dTime;
    }
    // Dividing by n - 1 needs two hits: offsets 1 and 3 give squares summing to 2, so a spread of
    // about 1.41.
    if (hits.size() > 1)
        f.spreadMs = std::sqrt(offsetSquares / (n - 1.0));
    // Hits at one single time have no slope. Times are in seconds, hence the 60: an offset growing
    // by 1 ms over 30 s is a drift of 2 ms per minute.
    if (timeSquares > 0.0)
        f.driftMsPerMinute = product / timeSquares * 60.0;
    for (const auto& [position, entry] : perPosition)
        f.bias.push_back({position, entry.first, entry.second / static_cast<double>(entry.first)});
    return f;
}

RunFigures runFigures(std::span<const TimedHit> hits) {
    std::vector<TimedHit> muted;
    std::copy_if(hits.begin(), hits.end(), std::back_inserter(muted),
                 [](const TimedHit& h) { return h.muted; });
    return {timingFigures(hits), timingFigures(muted)};
}

} // namespace orvalin
