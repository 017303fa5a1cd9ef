// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/audio_stream.h"

#include <functional>
#include <memory>
#include <string>

namespace orvalin {

/// Plays through a preferred stream (the sound server's) whenever it answers, and through a
/// fallback (a sound card) only for the starts it cannot take: every start tries the preferred
/// stream first, so a server that returns is used again. The fallback is made the first time it
/// is needed, so its set-up cost (a sound card probe, its libraries' memory) is paid only on
/// machines that need it, and kept from then on.
///
/// A server that accepted the connection but has not answered is not fallen back from: the
/// sound card's default output on such a machine leads to that same server (ALSA's PulseAudio
/// plug-in), which would hold the caller for as long as it hangs. The link is the preferred
/// stream's: it tells whether the server answers. UI thread only.
class FallbackAudioStream final : public AudioStream {
  public:
    using Factory = std::function<std::unique_ptr<AudioStream>()>;

    FallbackAudioStream(std::unique_ptr<AudioStream> preferred, Factory makeFallback);

    bool prepare() override;
    bool start(StreamRenderer& renderer) override;
    void halt() override { current_->halt(); }
    void stop() override;
    bool isRunning() const override { return current_->isRunning(); }
    double now() const override { return current_->now(); }
    const std::string& lastError() const override { return lastError_; }
    Link link() const override { return preferred_->link(); }
    void connectAsync() override { preferred_->connectAsync(); }
    void setWakeHandler(std::function<void()> wake) override { preferred_->setWakeHandler(wake); }
    /// Whether the last start went to the fallback.
    bool fellBack() const { return current_ != preferred_.get(); }

  private:
    /// The fallback, made on first use.
    AudioStream& fallback();
    /// Whether the preferred stream's failure leaves the sound card to try.
    bool mayFallBack() const { return preferred_->link() != Link::Connecting; }

    std::unique_ptr<AudioStream> preferred_;
    Factory makeFallback_;
    std::unique_ptr<AudioStream> fallback_;
    AudioStream* current_;
    std::string lastError_;
};

} // namespace orvalin
