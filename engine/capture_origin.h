// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <optional>

namespace orvalin {

/// A position the sound server reported for a stream, in seconds of the stream's own count,
/// and the moment it made the report (seconds, the clock the server stamps reports with).
struct StreamReport {
    double position;
    double reportedAt;
};

/// Reports of the playback and of the recording further apart than this are not paired: each
/// position is carried to the other's moment as if its stream had run on steadily, which a
/// stream that stalled meanwhile (a busy server) did not. The playback's own reports come about
/// once a second.
inline constexpr double kMostApartReports = 2.0;

/// The playback's clock at which the sound of the recording's first sample was at the input:
/// both positions brought to one moment, their difference. Nothing when the reports are too
/// far apart to be carried to one moment safely.
inline std::optional<double> recordingOrigin(const StreamReport& playback,
                                             const StreamReport& recording) {
    if (!(std::fabs(playback.reportedAt - recording.reportedAt) <= kMostApartReports))
        return std::nullopt;
    return (playback.position - playback.reportedAt) - (recording.position - recording.reportedAt);
}

} // namespace orvalin
