// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/audio_stream.h"
#include "engine/stream_renderer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvalin {

// A stream that the test drives: it renders when told and its clock is set by hand.
class FakeStream final : public AudioStream {
  public:
    bool prepare() override {
        ++prepares;
        return !fails;
    }
    bool start(StreamRenderer& renderer) override {
        ++starts;
        if (fails)
            return false;
        renderer_ = &renderer;
        held = true;
        return true;
    }
    void halt() override { renderer_ = nullptr; }
    void stop() override {
        renderer_ = nullptr;
        held = false;
        if (connection != Link::Up)
            connection = Link::Down;
    }
    bool isRunning() const override { return renderer_ != nullptr; }
    double now() const override { return clock; }
    const std::string& lastError() const override { return error; }
    Link link() const override { return connection; }
    void connectAsync() override {
        ++connects;
        connection = answer;
    }

    // Renders `frames` samples whose first reaches the DAC at the current clock.
    std::vector<std::int16_t> render(std::size_t frames) {
        std::vector<std::int16_t> out(frames, -1);
        if (renderer_ != nullptr)
            renderer_->render(out.data(), frames, clock);
        return out;
    }

    bool fails = false; // neither prepares nor starts
    int prepares = 0;
    int starts = 0;
    bool held = false; // started and not stopped since: the device is taken
    double clock = 100.0;
    std::string error = "no sound card";
    Link connection = Link::Up; // set to Lost by a test to make the server go away
    Link answer = Link::Up;     // what the next connectAsync() finds
    int connects = 0;

  private:
    StreamRenderer* renderer_ = nullptr;
};

} // namespace orvalin
