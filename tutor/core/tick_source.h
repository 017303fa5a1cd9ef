#pragma once

#include <chrono>
#include <functional>

namespace orvalin {

/// A repeating tick of the user-interface thread's event loop (a QTimer in the program, a fake
/// in tests).
class TickSource {
  public:
    virtual ~TickSource() = default;

    /// The function called on every tick; set once by the owner.
    virtual void setHandler(std::function<void()> handler) = 0;
    /// (Re)starts the countdown: the first tick comes one full `interval` from now.
    virtual void start(std::chrono::milliseconds interval) = 0;
    /// No tick reaches the handler after this, not even one already due.
    virtual void stop() = 0;
};

} // namespace orvalin
