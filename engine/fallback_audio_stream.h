#pragma once

#include "engine/audio_stream.h"

#include <functional>
#include <memory>
#include <string>

namespace orvalin {

/// Plays through a preferred stream and, from the first time it cannot prepare or start,
/// through a fallback made only then. The fallback's set-up cost (a sound card probe, its
/// libraries' memory) is paid only on machines that need it. UI thread only.
class FallbackAudioStream final : public AudioStream {
  public:
    using Factory = std::function<std::unique_ptr<AudioStream>()>;

    FallbackAudioStream(std::unique_ptr<AudioStream> preferred, Factory makeFallback);

    bool prepare() override;
    bool start(StreamRenderer& renderer) override;
    void halt() override { current_->halt(); }
    void stop() override { current_->stop(); }
    bool isRunning() const override { return current_->isRunning(); }
    double now() const override { return current_->now(); }
    const std::string& lastError() const override { return lastError_; }
    /// Whether the fallback has taken over.
    bool fellBack() const { return preferred_ == nullptr; }

  private:
    void fallBack();

    std::unique_ptr<AudioStream> preferred_;
    Factory makeFallback_;
    std::unique_ptr<AudioStream> fallback_;
    AudioStream* current_;
    std::string lastError_;
};

} // namespace orvalin
