// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <pulse/thread-mainloop.h>

namespace orvalin {

/// libpulse's threaded main loop's lock, held for one scope. The lock is recursive: a scope
/// may nest inside another on the same thread.
class LoopLock {
  public:
    explicit LoopLock(pa_threaded_mainloop* loop) : loop_(loop) {
        pa_threaded_mainloop_lock(loop_);
    }
    ~LoopLock() { pa_threaded_mainloop_unlock(loop_); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

  private:
    pa_threaded_mainloop* loop_;
};

} // namespace orvalin
