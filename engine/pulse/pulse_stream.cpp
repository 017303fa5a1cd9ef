// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/pulse/pulse_stream.h"

#include "engine/audio_format.h"
#include "engine/pulse/loop_lock.h"
#include "engine/stream_renderer.h"

#include <algorithm>
#include <pulse/pulseaudio.h>

namespace orvalin {
namespace {

constexpr std::size_t kBytesPerFrame = 2 * kChannels;

std::uint32_t bytesFor(double seconds) {
    return static_cast<std::uint32_t>(static_cast<std::size_t>(seconds * kSampleRate) *
                                      kBytesPerFrame);
}

void signalLoop(void* loop) {
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}

// Runs on libpulse's main loop thread, under the loop's lock, whenever the server wants more
// samples. Real-time safe as far as this program's part goes:
// pa_stream_begin_write caps the size at one slot of libpulse's memory pool, allocated with the
// connection, and hands out such a slot; the renderer fills it in place without locking or
// allocating; pa_stream_write queues the block on the connection, whose socket is
// non-blocking, recycling its packet records from free lists. Nothing here logs.
void onWritable(pa_stream* stream, std::size_t bytes, void* userData) noexcept {
    auto& context = *static_cast<PulseStream::CallbackContext*>(userData);
    while (bytes >= kBytesPerFrame && context.renderer != nullptr) {
        void* block = nullptr;
        std::size_t blockBytes = bytes;
        if (pa_stream_begin_write(stream, &block, &blockBytes) < 0 || block == nullptr)
            return;
        const std::size_t frames = blockBytes / kBytesPerFrame;
        if (frames == 0) {
            pa_stream_cancel_write(stream);
            return;
        }
        // The stream plays its samples back to back from its start, so a sample reaches the
        // DAC when the stream clock reaches its position.
        const double dacTime =
            context.clockBase + static_cast<double>(context.writtenFrames) / kSampleRate;
        context.renderer->render(static_cast<std::int16_t*>(block), frames, dacTime);
        context.writtenFrames += frames;
        if (pa_stream_write(stream, block, frames * kBytesPerFrame, nullptr, 0, PA_SEEK_RELATIVE) <
            0)
            return;
        bytes -= std::min(bytes, frames * kBytesPerFrame);
    }
}

struct Timeout {
    pa_threaded_mainloop* loop;
    bool passed = false;
};

void onTimeout(pa_mainloop_api* /*api*/, pa_time_event* /*event*/, const timeval* /*when*/,
               void* timeout) {
    auto& self = *static_cast<Timeout*>(timeout);
    self.passed = true;
    signalLoop(self.loop);
}

} // namespace

PulseStream::PulseStream(Options options) : options_(options) {}

void PulseStream::wake() const {
    if (wake_)
        wake_();
}

// Both state callbacks run on libpulse's thread under the loop's lock. They wake a waiting
// UI thread (a bounded connect or stream start) and the owner, which looks at link().
void PulseStream::onContextState(pa_context* context, void* self) {
    auto& stream = *static_cast<PulseStream*>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        stream.contextWasReady_ = true;
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        if (stream.contextWasReady_)
            stream.lost_ = true;
        break;
    default:
        break;
    }
    signalLoop(stream.loop_);
    stream.wake();
}

void PulseStream::onStreamState(pa_stream* playback, void* self) {
    auto& stream = *static_cast<PulseStream*>(self);
    const pa_stream_state_t state = pa_stream_get_state(playback);
    // A stream that fails (the server refusing to open it, its sink unloaded with nowhere to
    // move it, the server killing it) is over; this program's own deletion of a stream unsets
    // the callback first.
    if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) {
        stream.lost_ = true;
        stream.wake();
    }
}

PulseStream::~PulseStream() {
    stop();
}

bool PulseStream::fail(std::string what) {
    lastError_ = std::move(what);
    return false;
}

template <typename Ready> bool PulseStream::waitUntil(double seconds, Ready ready) {
    // A server that accepts the connection and then says nothing must not hang the program:
    // a timer on the loop wakes the wait when the time is up.
    Timeout timeout{loop_};
    pa_time_event* timer = pa_context_rttime_new(
        context_, pa_rtclock_now() + static_cast<pa_usec_t>(seconds * 1e6), onTimeout, &timeout);
    int answer = ready();
    while (answer < 0 && !timeout.passed) {
        pa_threaded_mainloop_wait(loop_);
        answer = ready();
    }
    if (timer != nullptr)
        pa_threaded_mainloop_get_api(loop_)->time_free(timer);
    timedOut_ = answer < 0;
    return answer > 0;
}

bool PulseStream::beginConnect() {
    if (context_ != nullptr) {
        // Connected or on the way: nothing to begin. Failed or lost: start afresh.
        const Link now = link();
        if (now == Link::Up || now == Link::Connecting)
            return true;
        disconnect();
    }
    lost_ = false;
    contextWasReady_ = false;
    loop_ = pa_threaded_mainloop_new();
    if (loop_ == nullptr)
        return fail("cannot create the sound server's event loop");
    pa_threaded_mainloop_set_name(loop_, "orvalin-pulse");
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Orvalin");
    if (context_ == nullptr) {
        disconnect();
        return fail("cannot create a sound server connection");
    }
    pa_context_set_state_callback(context_, onContextState, this);
    if (pa_threaded_mainloop_start(loop_) < 0) {
        disconnect();
        return fail("cannot start the sound server's event loop");
    }
    const LoopLock lock(loop_);
    // No autospawn: where no server runs, the program uses the sound card directly.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return fail(std::string("no sound server: ") + pa_strerror(pa_context_errno(context_)));
    return true;
}

AudioStream::Link PulseStream::link() const {
    if (lost_)
        return Link::Lost;
    if (context_ == nullptr)
        return Link::Down;
    const LoopLock lock(loop_);
    switch (pa_context_get_state(context_)) {
    case PA_CONTEXT_READY:
        return Link::Up;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        return Link::Down;
    default:
        return Link::Connecting;
    }
}

void PulseStream::connectAsync() {
    if (!beginConnect())
        disconnect();
}

bool PulseStream::connect(double wait) {
    if (!beginConnect()) {
        disconnect();
        return false;
    }
    bool connected = false;
    timedOut_ = false;
    {
        const LoopLock lock(loop_);
        connected = waitUntil(wait, [this] {
            switch (pa_context_get_state(context_)) {
            case PA_CONTEXT_READY:
                return 1;
            case PA_CONTEXT_FAILED:
            case PA_CONTEXT_TERMINATED:
                return 0;
            default:
                return -1;
            }
        });
        if (!connected)
            lastError_ = timedOut_ ? std::string("the sound server does not answer")
                                   : std::string("no sound server: ") +
                                         pa_strerror(pa_context_errno(context_));
    }
    // A server that has not answered yet may still: the connection goes on trying, and its
    // answer wakes the owner. One that refused is let go.
    if (!connected && !timedOut_)
        disconnect();
    return connected;
}

bool PulseStream::prepare() {
    if (connect(options_.connectTimeout))
        return true;
    disconnect();
    return false;
}

bool PulseStream::createStream() {
    const pa_sample_spec spec{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(kSampleRate),
                              static_cast<std::uint8_t>(kChannels)};
    stream_ = pa_stream_new(context_, "Click", &spec, nullptr);
    if (stream_ == nullptr)
        return fail(std::string("cannot create the output stream: ") +
                    pa_strerror(pa_context_errno(context_)));
    pa_stream_set_state_callback(stream_, onStreamState, this);
    pa_stream_set_write_callback(stream_, onWritable, &callback_);
    pa_buffer_attr attributes{};
    attributes.maxlength = static_cast<std::uint32_t>(-1);
    attributes.tlength = bytesFor(options_.targetLatency);
    // The server starts playing only once the whole first request is written: what is queued
    // when the stream starts is the first thing heard.
    attributes.prebuf = static_cast<std::uint32_t>(-1);
    attributes.minreq = bytesFor(options_.minimumRequest);
    attributes.fragsize = static_cast<std::uint32_t>(-1);
    const auto flags = static_cast<pa_stream_flags_t>(
        PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_ADJUST_LATENCY);
    // The server opens the stream while the UI thread goes on; a refusal ends it as a lost
    // stream, through the state callback.
    if (pa_stream_connect_playback(stream_, nullptr, &attributes, flags, nullptr, nullptr) >= 0)
        return true;
    lastError_ =
        std::string("cannot open the output stream: ") + pa_strerror(pa_context_errno(context_));
    deleteStream();
    return false;
}

bool PulseStream::start(StreamRenderer& renderer) {
    if (stream_ != nullptr)
        return true;
    if (!connect(options_.startWait))
        return false;
    const LoopLock lock(loop_);
    callback_.renderer = &renderer;
    callback_.clockBase = lastNow_;
    callback_.writtenFrames = 0;
    return createStream();
}

void PulseStream::deleteStream() {
    if (stream_ == nullptr)
        return;
    // Under the lock the callbacks are not running; once they are unset they never run again.
    pa_stream_set_write_callback(stream_, nullptr, nullptr);
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_usec_t played = 0;
    if (pa_stream_get_time(stream_, &played) == 0)
        lastNow_ = callback_.clockBase + static_cast<double>(played) / 1e6;
    // Deleting the stream makes the server drop what it has buffered for it at once.
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
    callback_.renderer = nullptr;
}

void PulseStream::halt() {
    if (stream_ == nullptr)
        return;
    const LoopLock lock(loop_);
    deleteStream();
}

void PulseStream::disconnect() {
    if (loop_ == nullptr)
        return;
    if (context_ != nullptr) {
        const LoopLock lock(loop_);
        deleteStream();
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
    }
    // Stopping the loop joins its thread; only then are the connection and the loop unused.
    pa_threaded_mainloop_stop(loop_);
    lost_ = false;
    if (context_ != nullptr) {
        pa_context_unref(context_);
        context_ = nullptr;
    }
    pa_threaded_mainloop_free(loop_);
    loop_ = nullptr;
}

void PulseStream::stop() {
    halt();
    disconnect();
}

double PulseStream::now() const {
    if (stream_ == nullptr)
        return lastNow_;
    const LoopLock lock(loop_);
    pa_usec_t played = 0;
    // Before the server's first timing report the stream has played nothing yet.
    if (pa_stream_get_time(stream_, &played) != 0)
        played = 0;
    return callback_.clockBase + static_cast<double>(played) / 1e6;
}

bool PulseStream::lastTimingReport(double& clock, double& reportedAt) const {
    if (stream_ == nullptr)
        return false;
    const pa_timing_info* info = pa_stream_get_timing_info(stream_);
    if (info == nullptr || info->read_index_corrupt != 0)
        return false;
    // The sample the server is reading now reaches the DAC after the sink's latency.
    clock = callback_.clockBase +
            static_cast<double>(info->read_index / static_cast<std::int64_t>(kBytesPerFrame)) /
                kSampleRate +
            -static_cast<double>(info->sink_usec) / 1e6;
    reportedAt = static_cast<double>(pa_timeval_load(&info->timestamp)) / 1e6;
    return true;
}

} // namespace orvalin
