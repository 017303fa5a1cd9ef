#include "engine/fallback_audio_stream.h"

namespace orvalin {

FallbackAudioStream::FallbackAudioStream(std::unique_ptr<AudioStream> preferred,
                                         Factory makeFallback)
    : preferred_(std::move(preferred)), makeFallback_(std::move(makeFallback)),
      current_(preferred_.get()) {}

void FallbackAudioStream::fallBack() {
    const std::string why = preferred_->lastError();
    preferred_->stop();
    preferred_.reset();
    fallback_ = makeFallback_();
    current_ = fallback_.get();
    lastError_ = why;
}

bool FallbackAudioStream::prepare() {
    if (preferred_ != nullptr && preferred_->prepare())
        return true;
    if (preferred_ != nullptr)
        fallBack();
    if (current_->prepare())
        return true;
    lastError_ = current_->lastError();
    return false;
}

bool FallbackAudioStream::start(StreamRenderer& renderer) {
    if (current_->start(renderer))
        return true;
    if (preferred_ != nullptr) {
        fallBack();
        if (current_->start(renderer))
            return true;
    }
    lastError_ = current_->lastError();
    return false;
}

} // namespace orvalin
