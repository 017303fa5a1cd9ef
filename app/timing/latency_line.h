// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

namespace orvalin {

/// Which latency the timing of hits rests on, most trusted first.
struct LatencyInUse {
    /// The click is heard in the input: the round trip beyond the server's reports, measured.
    std::optional<double> heardRoundTripMs;
    /// A calibration's round trip beyond the server's reports.
    std::optional<double> calibrationMs;
    /// The input latency the server reports, once known; negative where the input hears the
    /// output before it plays (a sink's monitor).
    std::optional<double> inputLatencyMs;
    double manualOffsetMs = 0.0;
};

/// The window's one line saying which latency is in use.
QString latencyLine(const LatencyInUse& latency);

} // namespace orvalin
