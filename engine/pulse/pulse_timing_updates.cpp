// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/pulse/pulse_timing_updates.h"

#include <algorithm>
#include <pulse/pulseaudio.h>

namespace orvalin {
namespace {
constexpr pa_usec_t kFirstIntervalUsec = 10 * PA_USEC_PER_MSEC;
constexpr pa_usec_t kLongestIntervalUsec = 1500 * PA_USEC_PER_MSEC;
} // namespace

void PulseTimingUpdates::start(pa_mainloop_api* api, pa_context* context, pa_stream* stream) {
    stop();
    api_ = api;
    context_ = context;
    stream_ = stream;
    intervalUsec_ = kFirstIntervalUsec;
    schedule();
}

void PulseTimingUpdates::stop() {
    if (timer_ != nullptr)
        api_->time_free(timer_);
    timer_ = nullptr;
    stream_ = nullptr;
}

void PulseTimingUpdates::schedule() {
    const pa_usec_t due = pa_rtclock_now() + intervalUsec_;
    if (timer_ == nullptr)
        timer_ = pa_context_rttime_new(context_, due, onDue, this);
    else
        pa_context_rttime_restart(context_, timer_, due);
    intervalUsec_ = std::min<pa_usec_t>(intervalUsec_ * 2, kLongestIntervalUsec);
}

// Runs on libpulse's thread under the loop's lock. A stream not open yet refuses the request;
// the next one asks again.
void PulseTimingUpdates::onDue(pa_mainloop_api* /*api*/, pa_time_event* /*event*/,
                               const timeval* /*when*/, void* self) {
    auto& updates = *static_cast<PulseTimingUpdates*>(self);
    if (pa_stream_get_state(updates.stream_) == PA_STREAM_READY)
        if (pa_operation* update = pa_stream_update_timing_info(updates.stream_, nullptr, nullptr))
            pa_operation_unref(update);
    updates.schedule();
}

} // namespace orvalin
