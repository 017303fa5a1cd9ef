// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/audio_stream.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

namespace orvalin {

class StreamRenderer;

/// AudioStream on the desktop's sound server (PulseAudio, or PipeWire through its PulseAudio
/// service), 44.1 kHz mono 16 bit, through libpulse's asynchronous API. One hop less than
/// PortAudio over ALSA's PulseAudio plug-in, and no probe of every ALSA device.
///
/// The connection to the server is made by connectAsync(), prepare() or the first start() and
/// kept until stop(). Every start() creates a fresh playback stream, without waiting for the
/// server to open it, and the stream fills its buffer from the renderer before the server plays
/// anything; halt() deletes that stream, so the server drops what it
/// had buffered at once. The stream clock counts on across streams: the DAC time of a written
/// sample is the clock's base at the stream's start plus the sample's position in the stream,
/// and now() is the server's report of the position now playing, on the same base.
///
/// libpulse runs the stream's callbacks on its own thread (a threaded main loop) and wants
/// every call from other threads made under that loop's lock. The UI thread takes it only
/// for calls that return at once; waiting for the server to answer a connection is done with
/// pa_threaded_mainloop_wait, which lets go of the lock, and is bounded in time: briefly at a
/// start, which gives up but leaves the connection trying (link() says Connecting), longer in
/// prepare(). connectAsync() does not wait at all: the owner is woken when the answer comes.
///
/// A server that goes away (killed, restarted) or a stream it fails (its sink gone with no
/// other to move to) is noticed at once by libpulse's state callbacks: link() says Lost and
/// the wake handler runs. The owner then stops the stream and connects afresh.
class PulseStream final : public AudioStream {
  public:
    /// Chosen by measuring playing cost against first-click and restart latency (see
    /// bench/measure_playback.sh): a shallower buffer wakes the client more often, a deeper one
    /// saves little more and delays volume changes further. A request of half the buffer or
    /// more leaves the server no room of its own and makes it spin.
    struct Options {
        double targetLatency = 0.300;  ///< the server-side buffer the stream keeps filled
        double minimumRequest = 0.075; ///< the server asks for at least this much at a time
        double connectTimeout = 1.0;   ///< longest wait for the server to answer in prepare()
        double startWait = 0.04;       ///< longest wait for it in start(), on the UI thread
    };

    /// What the write callback works with; the callback runs under the main loop's lock, and
    /// the UI thread changes it only under that lock.
    struct CallbackContext {
        StreamRenderer* renderer = nullptr;
        double clockBase = 0;            ///< the stream clock at this stream's first sample
        std::uint64_t writtenFrames = 0; ///< frames written to this stream so far
    };

    PulseStream() : PulseStream(Options{}) {}
    explicit PulseStream(Options options);
    ~PulseStream() override;
    PulseStream(const PulseStream&) = delete;
    PulseStream& operator=(const PulseStream&) = delete;

    /// Connects to the server; false when none answers within the timeout.
    bool prepare() override;
    bool start(StreamRenderer& renderer) override;
    void halt() override;
    void stop() override;
    bool isRunning() const override { return stream_ != nullptr; }
    double now() const override;
    const std::string& lastError() const override { return lastError_; }
    Link link() const override;
    void connectAsync() override;
    void setWakeHandler(std::function<void()> wake) override { wake_ = std::move(wake); }

    /// The connection, for other streams on it (the recording): null while not connected.
    /// Calls on them are made under the loop's lock, which is recursive.
    pa_threaded_mainloop* mainLoop() const { return loop_; }
    pa_context* context() const { return context_; }
    /// The server's latest timing report of the playing stream: the stream-clock time of the
    /// sample at the DAC, and the moment of the report (seconds, the system clock). Under the
    /// loop's lock; false without a stream or a report.
    bool lastTimingReport(double& clock, double& reportedAt) const;

  private:
    static void onContextState(pa_context* context, void* self);
    static void onStreamState(pa_stream* stream, void* self);
    void wake() const;
    bool beginConnect();
    bool connect(double wait);
    bool createStream();
    void deleteStream();
    void disconnect();
    /// Waits under the lock until `ready` says yes (true), no (false), or the timeout passes.
    template <typename Ready> bool waitUntil(double seconds, Ready ready);
    bool fail(std::string what);

    Options options_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    CallbackContext callback_;
    double lastNow_ = 0; // the clock when the last stream was deleted
    bool timedOut_ = false;
    std::string lastError_;
    std::function<void()> wake_;
    // Set on libpulse's thread: the context reached READY since the last connect, and the
    // server or the stream failed after that.
    std::atomic<bool> contextWasReady_{false};
    std::atomic<bool> lost_{false};
};

} // namespace orvalin
