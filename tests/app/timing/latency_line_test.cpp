// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/timing/latency_line.h"

#include <gtest/gtest.h>

namespace orvalin {
namespace {

// Checks the wording of the latency line for each source of the value, and that a negative input
// latency is worded as sound heard early.
TEST(LatencyLine, SaysWhichLatencyIsInUseAndNeverANegativeOne) {
    // The first value present decides: 12.345 wins over 3.0 and 20.0, and without it 3.0 wins.
    // Rounding differs too: 20.04 is shown as 20.0, offsets with two decimals.
    const std::pair<LatencyInUse, QString> cases[] = {
        {{12.345, 3.0, 20.0, 1.5},
         "Latency: measured from the click heard in the input (12.35 ms beyond the sound "
         "server's reports), offset 1.50 ms."},
        {{std::nullopt, 3.0, 20.0, 0.0},
         "Latency: calibrated, 3.00 ms beyond the sound server's reports, offset 0.00 ms."},
        {{std::nullopt, std::nullopt, 20.04, 0.0},
         "Latency: the sound server's reports (input 20.0 ms), offset 0.00 ms; not calibrated."},
        // A sink's monitor gives the sound before the sink plays it.
        {{std::nullopt, std::nullopt, -146.3, 0.0},
         "Latency: the sound server's reports (the input hears the output 146.3 ms early), "
         "offset 0.00 ms; not calibrated."},
        {{}, "Latency: the sound server's reports, offset 0.00 ms; not calibrated."},
    };
    for (const auto& [inUse, line] : cases)
        EXPECT_EQ(latencyLine(inUse), line);
}

} // namespace
} // namespace orvalin
