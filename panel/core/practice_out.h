// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/audio_out.h"
#include "panel/core/practice_plan.h"

#include <vector>

namespace orvalin {

/// The click's output device as the beat queue sees it while practising with silent bars:
/// every beat buffer written through it reaches the real device either as it is or, for a
/// beat the plan mutes, as silence of exactly the same length. The grid therefore never moves,
/// and every buffer still finishes and moves the beat indicators. Everything else passes
/// straight through. UI thread only, like the device itself.
class PracticeOut : public AudioOut {
  public:
    PracticeOut(AudioOut& device, PracticePlan& plan) : device_(device), plan_(plan) {}

    bool open() override { return device_.open(); }
    void close() override { device_.close(); }
    bool isOpen() const override { return device_.isOpen(); }
    /// Writes one beat buffer, or as many zero bytes when the plan mutes this beat. The plan
    /// moves on to the next beat only when the write succeeded.
    bool write(const std::uint8_t* data, std::size_t bytes) override;
    void setVolume(int level) override { device_.setVolume(level); }
    int volume() const override { return device_.volume(); }
    void setBufferDoneHandler(BufferDoneHandler handler) override {
        device_.setBufferDoneHandler(std::move(handler));
    }
    /// The plan is not rewound here: whoever withdraws knows which beat to plan again from.
    std::size_t withdrawUnstarted() override { return device_.withdrawUnstarted(); }

  private:
    AudioOut& device_;
    PracticePlan& plan_;
    std::vector<std::uint8_t> silence_; // grows to the longest muted beat, then is reused
};

} // namespace orvalin
