#pragma once

#include "tutor/core/tick_source.h"

#include <vector>

namespace orvalin::testing {

/// A tick source that ticks only when the test says so and records every (re)start.
class FakeTickSource final : public TickSource {
  public:
    void setHandler(std::function<void()> handler) override { handler_ = std::move(handler); }
    void start(std::chrono::milliseconds interval) override {
        running = true;
        starts.push_back(interval);
    }
    void stop() override { running = false; }

    /// One tick, delivered only while running, as a real timer would.
    void tick() {
        if (running && handler_)
            handler_();
    }

    bool running = false;
    std::vector<std::chrono::milliseconds> starts; ///< interval of every countdown (re)start

  private:
    std::function<void()> handler_;
};

} // namespace orvalin::testing
