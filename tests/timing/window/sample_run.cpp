// SPDX-License-Identifier: GPL-3.0-or-later
#include "sample_run.h"

#include <random>

namespace orvalin::testing {

// Builds repeatable made-up data: a run of hits and a history of run summaries. Each function
// seeds its own generator, so every call starts the same random sequence and neither function
// disturbs the other. A hit's offset is the sum of drift, lean, rush and wobble, and its time is
// the beat's time moved by that offset.
std::vector<TimedHit> sampleRun() {
    constexpr double kBeatSeconds = 0.6; // 100 BPM
    constexpr int kBeats = 212;
    std::mt19937 random(7);
    std::normal_distribution<double> wobble(0.0, 7.0);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    std::vector<TimedHit> hits;
    for (int beat = 0; beat < kBeats; ++beat) {
        const int bar = beat / 4;
        const int position = beat % 4 + 1;
        const bool muted = bar % 10 >= 8; // two muted bars in every ten
        // A missed beat skips the wobble draws too, so changing this chance shifts the random
        // values of later hits.
        if (chance(random) < 0.04)
            continue; // a missed hit
        const double time = beat * kBeatSeconds;
        // From -6 ms this climbs 10 ms a minute, reaching 15.1 ms at the last beat (126.6 s).
        const double drift = -6.0 + 10.0 * time / 60.0;
        const double lean = position == 4 ? 6.0 : position == 1 ? -2.0 : 0.0;
        const double rush = muted ? -9.0 + 1.5 * wobble(random) : 0.0;
        const double offset = drift + lean + rush + wobble(random);
        hits.push_back({.time = time + offset / 1000.0,
                        .beat = beat,
                        .barPosition = position,
                        .muted = muted,
                        .offsetMs = offset});
    }
    return hits;
}

std::vector<RunSummary> sampleHistory() {
    std::mt19937 random(11);
    std::normal_distribution<double> wobble(0.0, 1.0);
    std::vector<RunSummary> runs;
    for (int day = 0; day < 20; ++day) {
        RunSummary run;
        run.start = {.year = 2026, .month = 11, .day = 10 + day, .hour = 18};
        run.hits = 180 + static_cast<std::size_t>(day * 3);
        // Without the wobble this falls from 22 ms on the first day to 10.6 ms on the last.
        run.spreadMs = 22.0 - 0.6 * day + 1.5 * wobble(random);
        run.meanMs = -12.0 + 0.7 * day + 2.0 * wobble(random);
        run.driftMsPerMinute = 4.0 * wobble(random);
        run.mutedHits = 30;
        run.mutedMeanMs = run.meanMs - 6.0;
        run.mutedSpreadMs = run.spreadMs * 1.4;
        runs.push_back(run);
    }
    return runs;
}

} // namespace orvalin::testing
