// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/timer.h"

#include <QTimer>

namespace orvalin {

/// A Timer on a QTimer of the user-interface thread. The QTimer carries the object name given
/// here, so a test can find it, read its interval and make it tick.
class QtTimer final : public Timer {
  public:
    explicit QtTimer(const char* objectName);

    void setHandler(std::function<void()> handler) override;
    void start(std::chrono::milliseconds interval) override;
    void stop() override;
    bool active() const override { return timer_.isActive(); }

    QTimer& qtimer() { return timer_; }

  private:
    QTimer timer_;
    std::function<void()> handler_;
};

} // namespace orvalin
