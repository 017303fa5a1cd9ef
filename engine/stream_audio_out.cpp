// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/stream_audio_out.h"

#include "engine/audio_format.h"
#include "engine/audio_stream.h"
#include "engine/wav_header.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>

namespace orvalin {
namespace {
// A buffer due by its length that the audio thread has not handed back yet: the stream
// started it late (its first write, or after running dry). Look again this soon.
constexpr double kLateBufferRecheckSeconds = 0.002;
// Buffers of a closed generation wait for the next render to be dropped; nothing is
// announced for them, so picking them up is not urgent.
constexpr double kDroppedBufferRecheckSeconds = 0.05;
} // namespace

StreamAudioOut::StreamAudioOut(AudioStream& stream, Options options, std::function<double()> clock)
    : stream_(stream), options_(options), clock_(std::move(clock)), renderer_(options.maxBuffers),
      backoff_(options.reconnect) {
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
    if (outage_)
        return false; // it starts again once the server is back
    held_ = false;
    renderer_.leadInStopped(options_.leadInFrames);
    if (stream_.start(renderer_))
        return true;
    renderer_.drainStopped();
    std::fprintf(stderr, "orvalin: audio output unavailable: %s\n", stream_.lastError().c_str());
    return false;
}

void StreamAudioOut::haltStream() {
    startPending_ = false;
    if (stream_.isRunning()) {
        stream_.halt();
        held_ = true;
    }
    renderer_.drainStopped();
    reclaimAll();
}

void StreamAudioOut::reclaimAll() {
    // With the audio thread stopped and nothing of this generation in flight, every buffer left
    // belongs to a closed generation: none is announced, and their DAC times may be on another
    // stream's clock (the next start may play through another stream), so none may wait for it.
    while (renderer_.reclaimDue(std::numeric_limits<double>::infinity()) != nullptr) {
    }
}

bool StreamAudioOut::open() {
    // The physical stream waits for the first write: the program opens the device at start-up
    // and may not play for a long time, if ever.
    if (!open_) {
        open_ = true;
        streamFailed_ = false;
        lastActivity_ = monotonicNow();
    }
    return true;
}

void StreamAudioOut::close() {
    if (!open_)
        return;
    open_ = false;
    renderer_.dropAll();
    inFlight_.clear();
    // Halting also drops what the device has buffered ahead, so the click stops at once
    // however deep that buffer is, and the next write starts a fresh stream with it.
    if (!tonePlaying_)
        haltStream();
    endIdleOutage();
    lastActivity_ = monotonicNow();
    requestService();
}

bool StreamAudioOut::write(const std::uint8_t* data, std::size_t bytes) {
    if (!open_ || streamFailed_ || outage_)
        return false;
    const std::size_t count = bytes / 2;
    if (count == 0)
        return true;
    if (!renderer_.submit(data, count))
        return false;
    if (inFlight_.empty() && stream_.isRunning())
        frontStartBound_ = stream_.now();
    inFlight_.push_back(count);
    // A stopped stream starts at the next service(), once the handler that writes has written
    // all it means to: starting fills the device's whole buffer from what is queued, and a
    // buffer written after that would follow a stretch of silence.
    if (!stream_.isRunning())
        startPending_ = true;
    requestService();
    return true;
}

std::size_t StreamAudioOut::withdrawUnstarted() {
    if (!open_)
        return 0;
    // The newest buffers written are the last ones in flight.
    const std::size_t count = std::min(renderer_.withdrawUnstarted(), inFlight_.size());
    inFlight_.resize(inFlight_.size() - count);
    return count;
}

void StreamAudioOut::startPending() {
    startPending_ = false;
    if (!ensureStream()) {
        // Without a server that answers, wait for one as after losing it; a stream that
        // cannot start for another reason fails every write until the next open tries again.
        if (stream_.link() != AudioStream::Link::Up)
            beginOutage(monotonicNow());
        else
            streamFailed_ = true;
        inFlight_.clear();
        return;
    }
    frontStartBound_ = stream_.now();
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
    renderer_.playTone(currentTone_);
    if (outage_)
        return; // the tone is heard once the server is back
    if (startPending_)
        startPending();
    else if (ensureStream())
        requestService();
}

void StreamAudioOut::stop() {
    if (!tonePlaying_)
        return;
    tonePlaying_ = false;
    renderer_.playTone(nullptr);
    if (inFlight_.empty())
        haltStream();
    endIdleOutage();
    lastActivity_ = monotonicNow();
    requestService();
}

StreamAudioOut::ServiceDelay StreamAudioOut::service() {
    if (outage_ || stream_.link() == AudioStream::Link::Lost) {
        // A server lost while nothing plays is simply let go: the next start connects afresh.
        if (!outage_ && !stream_.isRunning() && !startPending_ && !tonePlaying_)
            releaseStream();
        else if (const std::optional<double> wait = followOutage())
            return *wait;
    }
    if (startPending_)
        startPending();
    // Each buffer is taken off the ring before its handler runs, so a nested service() from
    // inside the handler carries on with the next one.
    const double now = stream_.isRunning() ? stream_.now() : 0.0;
    while (std::unique_ptr<ClickBuffer> buffer = renderer_.reclaimDue(now)) {
        // A withdrawn buffer left inFlight_ when it was withdrawn.
        const bool current = buffer->generation == renderer_.generation() && !buffer->withdrawn();
        if (current && !inFlight_.empty()) {
            inFlight_.pop_front();
            frontStartBound_ = buffer->endDacTime + 1.0 / kSampleRate;
        }
        const bool deliver = current && !buffer->dropped && open_;
        deliveredEndDacTime_ = buffer->endDacTime;
        buffer.reset();
        if (deliver) {
            lastActivity_ = monotonicNow();
            if (handler_)
                handler_();
        }
    }
    if (stream_.isRunning()) {
        if (const std::optional<double> due = nextDelivery(stream_.now()))
            return *due;
        if (tonePlaying_)
            return std::nullopt;
    } else if (!held_) {
        return std::nullopt;
    }
    // Nothing plays: keep the device a little while for a quick restart, then let it go.
    const double idleLeft = lastActivity_ + options_.idleStopSeconds - monotonicNow();
    if (idleLeft > 0)
        return idleLeft;
    releaseStream();
    return std::nullopt;
}

void StreamAudioOut::releaseStream() {
    stream_.stop();
    held_ = false;
    renderer_.drainStopped();
    reclaimAll();
}

void StreamAudioOut::beginOutage(double now) {
    outage_ = true;
    startPending_ = false;
    renderer_.dropAll();
    inFlight_.clear();
    releaseStream();
    backoff_.lost(now);
    if (outputStateHandler_)
        outputStateHandler_(false);
    // The first attempt is due soon: have service() run for it.
    requestService();
}

void StreamAudioOut::endIdleOutage() {
    if (!outage_ || open_ || tonePlaying_)
        return;
    outage_ = false;
    stream_.stop();
}

std::optional<double> StreamAudioOut::followOutage() {
    const double now = monotonicNow();
    if (!outage_) {
        std::fprintf(stderr, "orvalin: the sound server went away; reconnecting\n");
        beginOutage(now);
    }
    switch (stream_.link()) {
    case AudioStream::Link::Up:
        outage_ = false;
        backoff_.back(now);
        lastActivity_ = now;
        std::fprintf(stderr, "orvalin: the sound server is back\n");
        if (outputStateHandler_)
            outputStateHandler_(true);
        return std::nullopt;
    case AudioStream::Link::Connecting:
        if (now < backoff_.attemptDeadline())
            return backoff_.attemptDeadline() - now;
        stream_.stop(); // no answer in time: give this attempt up
        break;
    case AudioStream::Link::Down:
    case AudioStream::Link::Lost:
        break;
    }
    if (now < backoff_.nextAttempt())
        return backoff_.nextAttempt() - now;
    // The attempt does not wait for the server: its answer, or its failure, wakes service().
    backoff_.attempting(now);
    stream_.connectAsync();
    switch (stream_.link()) {
    case AudioStream::Link::Up:
        return 0.0;
    case AudioStream::Link::Connecting:
        return backoff_.attemptDeadline() - now;
    default:
        return backoff_.nextAttempt() - now;
    }
}

std::optional<double> StreamAudioOut::nextDelivery(double now) {
    // The exact time once the audio thread has handed the next buffer back; before that the
    // earliest it can end, which in steady play is exact too (the previous end plus its length).
    std::optional<double> due = renderer_.nextReclaimTime();
    if (!due && !inFlight_.empty())
        due = std::max(frontStartBound_ + static_cast<double>(inFlight_.front() - 1) / kSampleRate,
                       now + kLateBufferRecheckSeconds);
    if (!due && renderer_.outstanding() > 0)
        due = now + kDroppedBufferRecheckSeconds;
    if (!due)
        return std::nullopt;
    return std::max(*due - now, 0.0);
}

void StreamAudioOut::requestService() {
    if (serviceRequest_)
        serviceRequest_();
}

double StreamAudioOut::monotonicNow() const {
    return clock_();
}

} // namespace orvalin
