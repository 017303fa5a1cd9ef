#pragma once

#include "engine/audio_stream.h"

#include <cstdint>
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
/// The connection to the server is made by prepare() or the first start() and kept until
/// stop(). Every start() creates a fresh playback stream and fills its buffer from the renderer
/// before the server plays anything; halt() deletes that stream, so the server drops what it
/// had buffered at once. The stream clock counts on across streams: the DAC time of a written
/// sample is the clock's base at the stream's start plus the sample's position in the stream,
/// and now() is the server's report of the position now playing, on the same base.
///
/// libpulse runs the stream's callbacks on its own thread (a threaded main loop) and wants
/// every call from other threads made under that loop's lock. The UI thread takes it only
/// for calls that return at once; waiting for the server (connecting, creating a stream) is
/// done with pa_threaded_mainloop_wait, which lets go of the lock, and is bounded in time.
class PulseStream final : public AudioStream {
  public:
    /// Chosen by measuring playing cost against first-click and restart latency (see
    /// bench/measure_playback.sh): a shallower buffer wakes the client more often, a deeper one
    /// saves little more and delays volume changes further. A request of half the buffer or
    /// more leaves the server no room of its own and makes it spin.
    struct Options {
        double targetLatency = 0.300;  ///< the server-side buffer the stream keeps filled
        double minimumRequest = 0.075; ///< the server asks for at least this much at a time
        double connectTimeout = 1.0;   ///< longest wait for the server to answer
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

  private:
    bool connect();
    bool createStream();
    void deleteStream();
    void disconnect();
    /// Waits under the lock until `ready` says yes (true), no (false), or the timeout passes.
    template <typename Ready> bool waitUntil(Ready ready);
    bool fail(std::string what);

    Options options_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    CallbackContext callback_;
    double lastNow_ = 0; // the clock when the last stream was deleted
    bool timedOut_ = false;
    std::string lastError_;
};

} // namespace orvalin
