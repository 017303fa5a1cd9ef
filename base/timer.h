// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>

namespace orvalin {

/// A periodic timer of the user-interface thread (a QTimer in the windows, a fake in tests):
/// the panel's repeat and trainer timers and the tutor's reminder ticks.
///
/// Ticks arrive as events of the event loop, never inside another handler. After stop() no
/// further tick may reach the handler, not even one that was already due.
class Timer {
  public:
    virtual ~Timer() = default;

    /// The function called on every tick; set once by the timer's user.
    virtual void setHandler(std::function<void()> handler) = 0;

    /// Starts ticking every `interval`, the first tick `interval` from now. On a running timer
    /// it restarts the countdown with the new interval.
    virtual void start(std::chrono::milliseconds interval) = 0;

    virtual void stop() = 0;
    virtual bool active() const = 0;
};

} // namespace orvalin
