// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvalin {

/// When to try the sound server again after it went away: soon at first (a restarting server
/// is back within moments), then less and less often down to a floor, so that a server that
/// stays away costs about one cheap attempt a second and a returning one is found quickly.
/// An attempt that gets no answer is given up after a bound, and the next one follows.
/// Times are monotonic seconds from the caller's clock.
class ReconnectBackoff {
  public:
    struct Options {
        double firstDelay = 0.1;     ///< from the loss to the first attempt
        double longestDelay = 0.8;   ///< the most between two attempts' starts
        double attemptTimeout = 1.0; ///< an attempt without an answer is given up after this
    };

    ReconnectBackoff() : ReconnectBackoff(Options{}) {}
    explicit ReconnectBackoff(Options options) : options_(options) {}

    /// The server went away at `now`: the first attempt is due after the first delay. Lost
    /// again soon after it was back (a server that answers but cannot play), the delays go on
    /// growing from where they were instead.
    void lost(double now);
    /// The server answered at `now`.
    void back(double now) { backAt_ = now; }
    /// An attempt starts at `now`: the next one is due a longer delay after it.
    void attempting(double now);
    /// When the next attempt is due.
    double nextAttempt() const { return next_; }
    /// When the attempt started at the last attempting() is given up.
    double attemptDeadline() const { return attemptStart_ + options_.attemptTimeout; }

  private:
    Options options_;
    double delay_ = 0;
    double next_ = 0;
    double attemptStart_ = 0;
    double backAt_ = -1e9;
};

} // namespace orvalin
