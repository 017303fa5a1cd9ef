// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/pulse/pulse_capture.h"

#include "engine/audio_format.h"
#include "engine/capture_origin.h"
#include "engine/pulse/loop_lock.h"
#include "engine/pulse/pulse_stream.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <pulse/pulseaudio.h>

namespace orvalin {
namespace {

// The latency asked of the source, and how much recording wakes the reader: short enough for
// the live needle to follow the player within a beat or so, long enough for a microphone of
// its own to wake libpulse's thread only a few times a second. A source that records in
// smaller blocks (a sink's monitor, a source another program wants quick) hands each block
// over as it comes: the reader is still woken once a fragment.
constexpr double kFragmentSeconds = 0.250;
constexpr std::size_t kFragmentSamples = static_cast<std::size_t>(kFragmentSeconds * kSampleRate);
// How often a timing report of the recording is asked for: the reader takes the earliest of
// many, so a few a second are plenty.
constexpr pa_usec_t kReportInterval = 500000;

// A listing under way: lives from the request to its last answer, on libpulse's thread.
struct SourceQuery {
    CaptureSource::SourcesHandler done;
    std::vector<CaptureSource::Source> sources;
    std::string defaultName;
};

void onSourceInfo(pa_context* /*context*/, const pa_source_info* info, int last, void* query) {
    auto* self = static_cast<SourceQuery*>(query);
    if (last == 0 && info != nullptr) {
        self->sources.push_back({info->name != nullptr ? info->name : "",
                                 info->description != nullptr ? info->description : ""});
        return;
    }
    const std::unique_ptr<SourceQuery> owned(self);
    std::stable_partition(
        self->sources.begin(), self->sources.end(),
        [&](const CaptureSource::Source& s) { return s.name == self->defaultName; });
    self->done(std::move(self->sources), std::move(self->defaultName),
               last < 0 ? std::string("the sound server did not list its inputs") : std::string());
}

void onServerInfo(pa_context* context, const pa_server_info* info, void* query) {
    auto* self = static_cast<SourceQuery*>(query);
    if (info != nullptr && info->default_source_name != nullptr)
        self->defaultName = info->default_source_name;
    pa_operation* listing = pa_context_get_source_info_list(context, onSourceInfo, self);
    if (listing == nullptr) {
        onSourceInfo(context, nullptr, -1, self);
        return;
    }
    pa_operation_unref(listing);
}

} // namespace

struct SourceEvents {
    static void onEvent(pa_context* /*context*/, pa_subscription_event_type_t event,
                        std::uint32_t index, void* self) noexcept {
        const auto kind = event & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
        if (kind == PA_SUBSCRIPTION_EVENT_NEW || kind == PA_SUBSCRIPTION_EVENT_REMOVE)
            static_cast<PulseCapture*>(self)->sourceAddedOrRemoved(
                kind == PA_SUBSCRIPTION_EVENT_REMOVE, index);
    }
};

PulseCapture::PulseCapture(PulseStream& connection, std::size_t ringSamples)
    : connection_(connection), ring_(std::make_unique<SampleRing>(ringSamples)),
      ringSamples_(ringSamples), device_(PA_INVALID_INDEX) {}

PulseCapture::~PulseCapture() {
    stop();
    pa_threaded_mainloop* loop = connection_.mainLoop();
    pa_context* context = connection_.context();
    if (loop != nullptr && context != nullptr) {
        const LoopLock lock(loop);
        pa_context_set_subscribe_callback(context, nullptr, nullptr);
    }
}

void PulseCapture::setSourcesChangedHandler(std::function<void()> changed) {
    pa_threaded_mainloop* loop = connection_.mainLoop();
    if (loop == nullptr) {
        sourcesChanged_ = std::move(changed);
        return;
    }
    const LoopLock lock(loop);
    sourcesChanged_ = std::move(changed);
}

// Under the loop's lock. Asked again on every listing and recording: a connection made anew
// after the server came back knows nothing of the last one's wishes.
void PulseCapture::watchSources(pa_context* context) {
    pa_context_set_subscribe_callback(context, SourceEvents::onEvent, this);
    if (pa_operation* asking =
            pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SOURCE, nullptr, nullptr))
        pa_operation_unref(asking);
}

// On libpulse's thread: only flags and signals.
void PulseCapture::sourceAddedOrRemoved(bool removed, std::uint32_t index) noexcept {
    if (removed && index == device_.load())
        markLost();
    if (sourcesChanged_)
        sourcesChanged_();
}

void PulseCapture::markLost() noexcept {
    State recording = State::Recording;
    if (state_.compare_exchange_strong(recording, State::Lost) && wake_)
        wake_();
}

bool PulseCapture::listSources(SourcesHandler done) {
    pa_threaded_mainloop* loop = connection_.mainLoop();
    pa_context* context = connection_.context();
    if (loop == nullptr || context == nullptr)
        return false;
    const LoopLock lock(loop);
    if (pa_context_get_state(context) != PA_CONTEXT_READY)
        return false;
    auto query = std::make_unique<SourceQuery>();
    query->done = std::move(done);
    watchSources(context);
    pa_operation* asking = pa_context_get_server_info(context, onServerInfo, query.get());
    if (asking == nullptr)
        return false;
    pa_operation_unref(asking);
    query.release(); // the last answer frees it
    return true;
}

bool PulseCapture::start(const std::string& source) {
    stop();
    startError_.clear();
    error_ = 0;
    pa_threaded_mainloop* loop = connection_.mainLoop();
    pa_context* context = connection_.context();
    if (loop == nullptr || context == nullptr) {
        startError_ = "no sound server";
        state_ = State::Failed;
        return false;
    }
    const LoopLock lock(loop);
    if (pa_context_get_state(context) != PA_CONTEXT_READY) {
        startError_ = "the sound server is not connected";
        state_ = State::Failed;
        return false;
    }
    // A fresh ring: its positions count from the recording's first sample.
    ring_ = std::make_unique<SampleRing>(ringSamples_);
    source_ = source;
    device_ = PA_INVALID_INDEX;
    watchSources(context);
    unannounced_ = 0;
    reportedOrigin_.reset();
    nextReportRequest_ = 0;
    const pa_sample_spec spec{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(kSampleRate), 1};
    stream_ = pa_stream_new(context, "Listening", &spec, nullptr);
    if (stream_ == nullptr) {
        startError_ =
            std::string("cannot create the recording: ") + pa_strerror(pa_context_errno(context));
        state_ = State::Failed;
        return false;
    }
    loop_ = loop;
    state_ = State::Starting;
    pa_stream_set_state_callback(stream_, onState, this);
    pa_stream_set_read_callback(stream_, onReadable, this);
    pa_stream_set_moved_callback(stream_, onMoved, this);
    pa_buffer_attr attributes{};
    attributes.maxlength = static_cast<std::uint32_t>(-1);
    attributes.fragsize = static_cast<std::uint32_t>(kFragmentSamples * kBytesPerSample);
    // The source's latency is set to the fragment, so a microphone of its own records in
    // fragments, not in the small blocks of its default. No automatic timing reports: libpulse
    // would ask anew after every read, keeping its thread busy; origin() asks now and then.
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY);
    if (pa_stream_connect_record(stream_, source.empty() ? nullptr : source.c_str(), &attributes,
                                 flags) < 0) {
        startError_ = std::string("cannot record: ") + pa_strerror(pa_context_errno(context));
        release();
        state_ = State::Failed;
        return false;
    }
    return true;
}

void PulseCapture::release() {
    if (reportRequest_ != nullptr) {
        pa_operation_cancel(reportRequest_);
        pa_operation_unref(reportRequest_);
        reportRequest_ = nullptr;
    }
    pa_stream_set_read_callback(stream_, nullptr, nullptr);
    pa_stream_set_moved_callback(stream_, nullptr, nullptr);
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    const pa_stream_state_t state = pa_stream_get_state(stream_);
    if (state == PA_STREAM_READY || state == PA_STREAM_CREATING)
        pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
    loop_ = nullptr;
}

void PulseCapture::stop() {
    if (stream_ == nullptr)
        return;
    const pa_stream_state_t state = pa_stream_get_state(stream_);
    if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) {
        // The connection ended it (the server went away, or the click's connection closed):
        // libpulse's thread no longer knows the stream, and its loop may be gone. Its
        // operations were cancelled with it.
        if (reportRequest_ != nullptr)
            pa_operation_unref(reportRequest_);
        reportRequest_ = nullptr;
        pa_stream_unref(stream_);
        stream_ = nullptr;
        loop_ = nullptr;
    } else {
        const LoopLock lock(loop_);
        release();
    }
    device_ = PA_INVALID_INDEX;
    if (state_ != State::Failed && state_ != State::Lost)
        state_ = State::Off;
}

CaptureSource::State PulseCapture::state() const {
    return state_;
}

std::string PulseCapture::lastError() const {
    if (!startError_.empty())
        return startError_;
    if (const int error = error_; error != 0)
        return pa_strerror(error);
    return {};
}

void PulseCapture::onState(pa_stream* stream, void* self) noexcept {
    auto& capture = *static_cast<PulseCapture*>(self);
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY: {
        capture.device_ = pa_stream_get_device_index(stream);
        capture.state_ = State::Recording;
        // A server may put a recording of a source it does not have on another (PipeWire
        // does): that is not the input the player chose.
        const char* device = pa_stream_get_device_name(stream);
        if (!capture.source_.empty() &&
            (device == nullptr || std::strcmp(device, capture.source_.c_str()) != 0))
            capture.markLost();
        break;
    }
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        capture.error_ = pa_context_errno(pa_stream_get_context(stream));
        capture.state_ = State::Failed;
        if (capture.wake_)
            capture.wake_();
        break;
    default:
        break;
    }
}

// On libpulse's thread: the server moved the recording to another source, its own was
// unplugged or unloaded (or the user moved it, which the player would hardly mean either).
void PulseCapture::onMoved(pa_stream* stream, void* self) noexcept {
    auto& capture = *static_cast<PulseCapture*>(self);
    if (pa_stream_get_device_index(stream) != capture.device_.load())
        capture.markLost();
}

// On libpulse's thread, under its loop's lock: moves what the server recorded into the ring.
// pa_stream_peek hands out the server's own memory block, so nothing is allocated here.
void PulseCapture::onReadable(pa_stream* stream, std::size_t /*bytes*/, void* self) noexcept {
    auto& capture = *static_cast<PulseCapture*>(self);
    for (;;) {
        const void* data = nullptr;
        std::size_t bytes = 0;
        if (pa_stream_peek(stream, &data, &bytes) < 0 || bytes == 0)
            break;
        // A hole (no data, some bytes) is a stretch the server lost: silence keeps the
        // positions of what follows.
        const std::size_t samples = bytes / kBytesPerSample;
        capture.ring_->write(static_cast<const std::int16_t*>(data), samples);
        pa_stream_drop(stream);
        capture.unannounced_ += samples;
    }
    if (capture.unannounced_ >= kFragmentSamples) {
        capture.unannounced_ = 0;
        if (capture.wake_)
            capture.wake_();
    }
}

std::optional<double> PulseCapture::origin() const {
    if (stream_ == nullptr || state_ != State::Recording || !connection_.isRunning())
        return std::nullopt;
    const LoopLock lock(loop_);
    // The server reports on its own only every second or so: reports are asked for now and
    // then (each is a round trip to the server, not to be made on every call), one at a time.
    // Only the recording's: asking for the playback's as well disturbed the click's own clock
    // (the end-to-end test then counted a click as a hit now and then).
    const pa_usec_t now = pa_rtclock_now();
    if (now >= nextReportRequest_ && reportRequest_ == nullptr) {
        nextReportRequest_ = now + kReportInterval;
        reportRequest_ =
            pa_stream_update_timing_info(stream_, onTimingReport, const_cast<PulseCapture*>(this));
    }
    return reportedOrigin_;
}

// On libpulse's thread, under its loop's lock, as the report asked for arrives: the origin is
// taken from that report alone (the recording's count and the moment of one snapshot) and the
// playback's latest report, when the two are close enough in time to be compared.
void PulseCapture::onTimingReport(pa_stream* stream, int success, void* self) noexcept {
    auto& capture = *static_cast<PulseCapture*>(self);
    if (capture.reportRequest_ != nullptr) {
        pa_operation_unref(capture.reportRequest_);
        capture.reportRequest_ = nullptr;
    }
    const pa_timing_info* info = success != 0 ? pa_stream_get_timing_info(stream) : nullptr;
    StreamReport playback{};
    if (info == nullptr || info->write_index_corrupt != 0 ||
        !capture.connection_.lastTimingReport(playback.position, playback.reportedAt))
        return;
    // The recording's position of the sound at the input when the report was made: what the
    // server has written to the stream, plus what the source still holds, less what a sink
    // still holds before playing what its monitor already gave.
    const StreamReport recording{
        static_cast<double>(info->write_index / kBytesPerSample) / kSampleRate +
            (static_cast<double>(info->source_usec) - static_cast<double>(info->sink_usec)) / 1e6,
        static_cast<double>(pa_timeval_load(&info->timestamp)) / 1e6};
    if (const std::optional<double> origin = recordingOrigin(playback, recording))
        capture.reportedOrigin_ = origin;
}

std::optional<double> PulseCapture::inputLatency() const {
    if (stream_ == nullptr || state_ != State::Recording)
        return std::nullopt;
    const LoopLock lock(loop_);
    pa_usec_t latency = 0;
    int negative = 0;
    if (pa_stream_get_latency(stream_, &latency, &negative) != 0)
        return std::nullopt;
    return (negative != 0 ? -1.0 : 1.0) * static_cast<double>(latency) / 1e6;
}

} // namespace orvalin
