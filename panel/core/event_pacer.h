// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace orvalin {

/// Paces a stream of notices to at most one every `interval`: a change after a quiet spell is
/// told at once, changes that follow sooner are gathered and told together once the interval
/// since the last telling has passed. A screen reader is told of the trainer's ramp or a held
/// tempo button a few times a second instead of at every step. Times are in milliseconds on
/// any steady clock.
class EventPacer {
  public:
    explicit EventPacer(std::int64_t interval) : interval_(interval) {}

    /// Something changed at `now`. Returns when to tell it: `now` or later. While a telling is
    /// already due, the time of that one.
    std::int64_t changed(std::int64_t now);
    /// The gathered changes were told at `now`.
    void told(std::int64_t now);
    /// Whether changes wait to be told.
    bool pending() const { return pending_; }

  private:
    std::int64_t interval_;
    bool pending_ = false;
    bool toldBefore_ = false;
    std::int64_t lastTold_ = 0;
    std::int64_t due_ = 0;
};

} // namespace orvalin
