// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/tone_player.h"

#include <cstdint>
#include <vector>

namespace orvalin {

/// A TonePlayer for tests: remembers the wave and counts starts and stops.
class FakeTonePlayer final : public TonePlayer {
  public:
    void setWave(std::span<const std::uint8_t> riffImage) override {
        wave_.assign(riffImage.begin(), riffImage.end());
    }
    void start() override {
        playing_ = true;
        ++startCount_;
    }
    void stop() override {
        if (playing_)
            ++stopCount_;
        playing_ = false;
    }
    bool isPlaying() const override { return playing_; }

    const std::vector<std::uint8_t>& wave() const { return wave_; }
    int startCount() const { return startCount_; }
    /// Stops of a playing tone (stops while silent are not counted).
    int stopCount() const { return stopCount_; }

  private:
    std::vector<std::uint8_t> wave_;
    bool playing_ = false;
    int startCount_ = 0;
    int stopCount_ = 0;
};

} // namespace orvalin
