#pragma once

#include "tutor/core/tick_source.h"

#include <QTimer>

namespace orvalin {

/// A tick source on a QTimer of the user-interface thread.
class QtTickSource final : public TickSource {
  public:
    QtTickSource();

    void setHandler(std::function<void()> handler) override { handler_ = std::move(handler); }
    void start(std::chrono::milliseconds interval) override;
    void stop() override { timer_.stop(); }

  private:
    QTimer timer_;
    std::function<void()> handler_;
};

} // namespace orvalin
