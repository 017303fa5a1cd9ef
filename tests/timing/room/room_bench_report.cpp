// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the room bench's figures, one line a scenario; with -v every hit too.
#include "tests/timing/room/room_scenarios.h"

#include <cstdio>
#include <cstring>

// Loads the notes, runs each bench scenario on them and prints a row for it, then a row of totals.
// The counts are summed across scenarios before the percentages are taken, so a scenario with more
// hits weighs more in the last row.
int main(int argc, char** argv) {
    using namespace orvalin::room;
    const bool verbose = argc > 1 && std::strcmp(argv[1], "-v") == 0;
    const std::vector<Note> notes = loadNotes(materialFolder());
    // Stops here because runScenario picks notes modulo their count and cannot work with none.
    if (notes.empty()) {
        std::fprintf(stderr, "no notes in %s\n", materialFolder().c_str());
        return 1;
    }
    std::printf("%-44s %5s %5s %8s %6s %6s %8s\n", "scenario", "hits", "found", "invented", "<=1ms",
                "<=3ms", "worst");
    int hits = 0, found = 0, invented = 0, within1 = 0, within3 = 0;
    for (const Scenario& s : benchScenarios()) {
        const Figures f = runScenario(s, notes);
        // Keeps the sign of the largest error, so the column shows whether it was early or late.
        double worst = 0.0;
        for (const HitResult& h : f.hits)
            if (h.found && std::abs(h.errorMs) > std::abs(worst))
                worst = h.errorMs;
        const auto n = static_cast<int>(f.hits.size());
        // The shares are of all hits played, so a missed hit lowers them just as a badly timed one
        // does.
        std::printf("%-44s %5d %5d %4zu (%d) %5.1f%% %5.1f%% %+7.2f\n", s.describe().c_str(), n,
                    f.found(), f.invented.size(), f.inventedInEmptyBar, 100.0 * f.within(1.0) / n,
                    100.0 * f.within(3.0) / n, worst);
        if (verbose) {
            for (const HitResult& h : f.hits)
                std::printf("    %-12s offset %+7.2f ms bleed %+5.1f dB: %s %+7.2f\n",
                            h.instrument.c_str(), h.trueOffsetMs, h.bleedDb,
                            h.found ? "error" : "MISSED", h.errorMs);
            for (const double t : f.invented)
                std::printf("    invented at %.4f s\n", t);
        }
        hits += n;
        found += f.found();
        invented += static_cast<int>(f.invented.size());
        within1 += f.within(1.0);
        within3 += f.within(3.0);
    }
    std::printf("%-44s %5d %5d %8d %5.1f%% %5.1f%%\n", "all", hits, found, invented,
                100.0 * within1 / hits, 100.0 * within3 / hits);
    return 0;
}
