// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/timing/latency_line.h"

#include "timing/core/decimal_text.h"

namespace orvalin {
namespace {

QString text(double value, int decimals) {
    return QString::fromStdString(decimalText(value, decimals));
}

} // namespace

QString latencyLine(const LatencyInUse& latency) {
    const QString offset = text(latency.manualOffsetMs, 2);
    if (latency.heardRoundTripMs)
        return QStringLiteral("Latency: measured from the click heard in the input (%1 ms "
                              "beyond the sound server's reports), offset %2 ms.")
            .arg(text(*latency.heardRoundTripMs, 2), offset);
    if (latency.calibrationMs)
        return QStringLiteral("Latency: calibrated, %1 ms beyond the sound server's reports, "
                              "offset %2 ms.")
            .arg(text(*latency.calibrationMs, 2), offset);
    // A sink's monitor gives its sound before the sink plays it: the server then reports
    // the recording's latency as negative, which is no latency of the input.
    if (latency.inputLatencyMs && *latency.inputLatencyMs < 0.0)
        return QStringLiteral("Latency: the sound server's reports (the input hears the output "
                              "%1 ms early), offset %2 ms; not calibrated.")
            .arg(text(-*latency.inputLatencyMs, 1), offset);
    if (latency.inputLatencyMs)
        return QStringLiteral("Latency: the sound server's reports (input %1 ms), offset %2 ms; "
                              "not calibrated.")
            .arg(text(*latency.inputLatencyMs, 1), offset);
    return QStringLiteral("Latency: the sound server's reports, offset %1 ms; not calibrated.")
        .arg(offset);
}

} // namespace orvalin
