// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct pa_context;
struct pa_mainloop_api;
struct pa_stream;
struct pa_time_event;
struct timeval;

namespace orvalin {

/// Asks the server for a playing stream's timing now and then, so that the stream clock
/// (pa_stream_get_time, interpolated between reports) follows the server's: soon after the
/// start, then at doubling intervals up to 1.5 s. libpulse's own automatic updates would also
/// run while a stream waits corked, waking the program every 1.5 s for nothing; these run only
/// between start() and stop(). Every call under the main loop's lock.
class PulseTimingUpdates {
  public:
    PulseTimingUpdates() = default;
    ~PulseTimingUpdates() { stop(); }
    PulseTimingUpdates(const PulseTimingUpdates&) = delete;
    PulseTimingUpdates& operator=(const PulseTimingUpdates&) = delete;

    void start(pa_mainloop_api* api, pa_context* context, pa_stream* stream);
    void stop();

  private:
    static void onDue(pa_mainloop_api* api, pa_time_event* event, const timeval* when, void* self);
    void schedule();

    pa_mainloop_api* api_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_time_event* timer_ = nullptr;
    unsigned long long intervalUsec_ = 0;
};

} // namespace orvalin
