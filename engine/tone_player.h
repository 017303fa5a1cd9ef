// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

namespace orvalin {

/// Plays one in-memory wave in an endless seamless loop (the reference tone). UI thread only.
/// The output volume of the audio device applies to it.
class TonePlayer {
  public:
    virtual ~TonePlayer() = default;

    /// Points the player at a RIFF WAVE image in the program's format; the samples are taken
    /// from the image's own header. The image need not outlive the call.
    virtual void setWave(std::span<const std::uint8_t> riffImage) = 0;
    /// Starts (or restarts) the loop from the first sample at once. Failure is silent.
    virtual void start() = 0;
    /// Stops at once; does nothing when not playing.
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
};

} // namespace orvalin
