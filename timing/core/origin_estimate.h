// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace orvalin {

/// Where the recording lies on the click's clock, from the sound server's timing reports as a
/// run goes. A report that is stale by the time it is made puts the origin later, never
/// earlier (a busy server, a sink rendering in blocks): the earliest of the recent ones is the
/// one to trust, as a low quantile over the last seconds of recording, which still follows an
/// input whose clock drifts from the output's (a microphone on another sound card). A single
/// report far from all others (a busy moment of the server) is never trusted alone: only
/// measurements that a few others agree with count, and there is no origin before they do.
class OriginEstimate {
  public:
    explicit OriginEstimate(int sampleRate) : sampleRate_(sampleRate) {}

    /// A measurement, taken when `recorded` samples of the recording had come.
    void add(std::int64_t recorded, double origin);
    /// The origin to use; nothing until enough measurements agree.
    std::optional<double> value() const;
    void clear() { measured_.clear(); }

  private:
    struct Measured {
        std::int64_t recorded;
        double origin;
    };
    int sampleRate_;
    std::deque<Measured> measured_; // the recent measurements, oldest first
};

} // namespace orvalin
