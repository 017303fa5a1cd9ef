// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/audio_out.h"
#include "panel/core/practice_plan.h"

#include <span>
#include <vector>

namespace orvalin {

struct CountWords;
struct MetronomeState;
struct WorkingWaves;

/// The click's output device as the beat queue sees it while practising: every beat buffer
/// written through it reaches the real device as the plan says the beat sounds, always with
/// exactly the length the queue wrote: the accent or the ordinary beat of the working waves,
/// the sound set's own beat click for the count-in, or silence. The grid therefore never moves,
/// and every buffer still finishes and moves the beat indicators. A beat the plan counts aloud
/// has its word said over it (word_mix.h). Everything else passes straight through. UI thread
/// only, like the device itself.
class PracticeOut : public AudioOut {
  public:
    /// `waves` and `state` are the ones the beat queue writes from.
    PracticeOut(AudioOut& device, PracticePlan& plan, const WorkingWaves& waves,
                const MetronomeState& state)
        : device_(device), plan_(plan), waves_(waves), state_(state) {}

    bool open() override { return device_.open(); }
    void close() override { device_.close(); }
    bool isOpen() const override { return device_.isOpen(); }
    /// Writes one beat buffer as the plan says it sounds, `bytes` bytes long. The plan moves on
    /// to the next beat only when the write succeeded.
    bool write(const std::uint8_t* data, std::size_t bytes) override;
    void setVolume(int level) override { device_.setVolume(level); }
    int volume() const override { return device_.volume(); }
    void setBufferDoneHandler(BufferDoneHandler handler) override {
        device_.setBufferDoneHandler(std::move(handler));
    }
    /// The words counted aloud from the next write on; null (or empty words) for none, and
    /// the click plays alone. They must outlive their use here.
    void setWords(const CountWords* words) { words_ = words; }
    /// The plan is not rewound here: whoever withdraws knows which beat to plan again from.
    std::size_t withdrawUnstarted() override { return device_.withdrawUnstarted(); }

  private:
    // `source`'s first `bytes` bytes, followed by silence where it is shorter.
    const std::uint8_t* padded(std::span<const std::uint8_t> source, std::size_t bytes);

    AudioOut& device_;
    PracticePlan& plan_;
    const WorkingWaves& waves_;
    const MetronomeState& state_;
    std::vector<std::uint8_t> silence_; // grows to the longest muted beat, then is reused
    std::vector<std::uint8_t> padded_;  // a beat whose wave is shorter than the beat
    std::vector<std::uint8_t> said_;    // a beat with its word, reused like the others
    const CountWords* words_ = nullptr;
};

} // namespace orvalin
