#include "engine/stream_audio_out.h"

#include "engine/audio_stream.h"
#include "engine/wav_header.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>

namespace orvalin {

StreamAudioOut::StreamAudioOut(AudioStream& stream, Options options, std::function<double()> clock)
    : stream_(stream), options_(options), clock_(std::move(clock)), renderer_(options.maxBuffers) {
    if (!clock_)
        clock_ = [] {
            return std::chrono::duration<double>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
}

StreamAudioOut::~StreamAudioOut() {
    // The renderer must not be called after it is gone.
    stream_.stop();
}

bool StreamAudioOut::ensureStream() {
    if (stream_.isRunning())
        return true;
    renderer_.drainStopped();
    if (stream_.start(renderer_))
        return true;
    std::fprintf(stderr, "orvalin: audio output unavailable: %s\n", stream_.lastError().c_str());
    return false;
}

bool StreamAudioOut::open() {
    if (open_)
        return true;
    if (!ensureStream())
        return false;
    open_ = true;
    lastActivity_ = monotonicNow();
    requestService();
    return true;
}

void StreamAudioOut::close() {
    if (!open_)
        return;
    open_ = false;
    renderer_.dropAll();
    lastActivity_ = monotonicNow();
}

bool StreamAudioOut::write(const std::uint8_t* data, std::size_t bytes) {
    if (!open_)
        return false;
    const std::size_t count = bytes / 2;
    if (count == 0)
        return true;
    // An idle stream may have been stopped while the device stayed open.
    if (!ensureStream() || !renderer_.submit(data, count))
        return false;
    requestService();
    return true;
}

void StreamAudioOut::setVolume(int level) {
    renderer_.setLevel(level);
}

int StreamAudioOut::volume() const {
    return renderer_.level();
}

void StreamAudioOut::setWave(std::span<const std::uint8_t> riffImage) {
    auto tone = std::make_unique<ToneSource>();
    const auto layout = parseWavHeader(riffImage);
    if (layout && isProgramFormat(*layout)) {
        tone->samples.resize(layout->dataBytes / 2);
        std::memcpy(tone->samples.data(), riffImage.data() + layout->dataOffset,
                    tone->samples.size() * 2);
    }
    currentTone_ = tone.get();
    tones_.push_back(std::move(tone));
    if (tonePlaying_)
        renderer_.playTone(currentTone_);
}

void StreamAudioOut::start() {
    tonePlaying_ = true;
    lastActivity_ = monotonicNow();
    if (!ensureStream())
        return;
    renderer_.playTone(currentTone_);
    requestService();
}

void StreamAudioOut::stop() {
    if (!tonePlaying_)
        return;
    tonePlaying_ = false;
    renderer_.playTone(nullptr);
    lastActivity_ = monotonicNow();
}

StreamAudioOut::ServiceNeed StreamAudioOut::service() {
    // Each buffer is taken off the ring before its handler runs, so a nested service() from
    // inside the handler carries on with the next one.
    const double now = stream_.isRunning() ? stream_.now() : 0.0;
    while (ClickBuffer* buffer = renderer_.reclaimDue(now)) {
        const bool deliver =
            !buffer->dropped && open_ && buffer->generation == renderer_.generation();
        delete buffer;
        if (deliver) {
            lastActivity_ = monotonicNow();
            if (handler_)
                handler_();
        }
    }
    if (!stream_.isRunning())
        return ServiceNeed::None;
    if (renderer_.outstanding() > 0)
        return ServiceNeed::Fast;
    if (!tonePlaying_ && monotonicNow() - lastActivity_ >= options_.idleStopSeconds) {
        stream_.stop();
        renderer_.drainStopped();
        while (ClickBuffer* buffer = renderer_.reclaimDue(std::numeric_limits<double>::infinity()))
            delete buffer;
        return ServiceNeed::None;
    }
    return ServiceNeed::Slow;
}

void StreamAudioOut::requestService() {
    if (serviceRequest_)
        serviceRequest_();
}

double StreamAudioOut::monotonicNow() const {
    return clock_();
}

} // namespace orvalin
