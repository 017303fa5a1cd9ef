// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace orvalin {

/// Receives the onsets a detector finds, in the order they occur.
class OnsetSink {
  public:
    virtual ~OnsetSink() = default;
    /// A hit whose sound starts at `position`, counted in samples from the first sample the
    /// detector was given.
    virtual void onOnset(double position) = 0;
};

/// Finds where each hit's sound starts in a mono recording given block by block, blocks of any
/// size. A hit is a frame (about 1.5 ms) whose energy, or the energy of its slope (which a
/// bright attack has over the ring of notes before it), jumps well above the frames just
/// before it, above the recording's noise floor and above what is left of the click where the
/// click was subtracted. Its start is then placed to the sample within the preceding 12 ms by
/// splitting that stretch where the variance changes (varianceChangePoint), each sample
/// measured against the noise and what the click may have left there. An onset is reported
/// about 3 ms of input after the frame that revealed it. Allocates only when constructed.
class OnsetDetector {
  public:
    explicit OnsetDetector(int sampleRate);

    /// Analyses the next samples. `bleed` is what was subtracted from each sample as the
    /// click's bleed (same length as `samples`, or empty for none): energy that is only what
    /// is left of a click is not a hit.
    void push(std::span<const float> samples, std::span<const float> bleed, OnsetSink& sink);

    /// Samples analysed so far.
    std::int64_t position() const { return position_; }

  private:
    static constexpr std::size_t kHistoryFrames = 8;

    void endFrame(OnsetSink& sink);
    void refine(OnsetSink& sink);

    // Fixed by the sample rate.
    std::size_t hop_;
    std::size_t lookBack_;
    std::size_t lookAhead_;
    int refractoryFrames_;
    std::vector<float> ring_;      // the last samples, DC removed; size a power of two
    std::vector<float> bleedRing_; // the square of the subtracted click at each of them
    std::size_t ringMask_;
    std::vector<float> window_;    // the stretch handed to the start picker
    std::vector<double> envelope_; // the click's envelope ahead of each sample of it

    // One way of measuring frames: energy per sample, that of the recent frames, the floor.
    struct Measure {
        double energy = 0.0; // of the frame so far
        double bleed = 0.0;  // of the subtracted click in the frame so far
        std::array<double, kHistoryFrames> recent{};
        std::size_t next = 0;
        double previousBleed = 0.0;
        double noiseFloor = -1.0; // negative until the first frame

        void add(double sample, double bleedSample) {
            energy += sample * sample;
            bleed += bleedSample * bleedSample;
        }
        /// Whether the frame just ended stands out; starts the next frame.
        bool endFrame(std::size_t hop, double aboveBleed);
    };

    // Running state.
    std::int64_t position_ = 0;
    float dcInput_ = 0.0f;
    float dcOutput_ = 0.0f;
    float previousSample_ = 0.0f;
    float previousBleed_ = 0.0f;
    std::size_t frameFill_ = 0;
    Measure whole_;
    Measure bright_;
    int quietFrames_ = 0;            // frames left before another onset may start
    std::int64_t pendingFrame_ = -1; // first sample of the frame awaiting refinement
};

} // namespace orvalin
