// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/fallback_audio_stream.h"

namespace orvalin {

FallbackAudioStream::FallbackAudioStream(std::unique_ptr<AudioStream> preferred,
                                         Factory makeFallback)
    : preferred_(std::move(preferred)), makeFallback_(std::move(makeFallback)),
      current_(preferred_.get()) {}

AudioStream& FallbackAudioStream::fallback() {
    if (fallback_ == nullptr)
        fallback_ = makeFallback_();
    return *fallback_;
}

bool FallbackAudioStream::prepare() {
    if (preferred_->prepare())
        return true;
    lastError_ = preferred_->lastError();
    if (!mayFallBack())
        return false;
    // The fallback gets ready in the same idle time, for a start that needs it.
    if (fallback().prepare())
        return true;
    lastError_ = fallback_->lastError();
    return false;
}

bool FallbackAudioStream::start(StreamRenderer& renderer) {
    if (current_->isRunning())
        return true;
    if (preferred_->start(renderer)) {
        // The sound card is let go as soon as the server plays again.
        if (fallback_ != nullptr)
            fallback_->stop();
        current_ = preferred_.get();
        return true;
    }
    lastError_ = preferred_->lastError();
    current_ = preferred_.get();
    if (!mayFallBack())
        return false;
    current_ = &fallback();
    if (current_->start(renderer))
        return true;
    lastError_ = current_->lastError();
    return false;
}

void FallbackAudioStream::stop() {
    preferred_->stop();
    if (fallback_ != nullptr)
        fallback_->stop();
}

} // namespace orvalin
