// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/capture_source.h"
#include "engine/sample_ring.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct pa_context;
struct pa_operation;
struct pa_stream;
struct pa_threaded_mainloop;

namespace orvalin {

class PulseStream;

/// A recording from one of the sound server's sources, on the click's own connection, 44.1 kHz
/// mono 16 bit. Its samples go from libpulse's thread through a lock-free ring to whoever
/// reads them; the read callback never allocates, locks or logs. Each sample's time is put on
/// the click's clock from the server's timing reports of both streams (origin()), never from
/// when a callback ran. The reader is woken once a fragment (a quarter second) has come
/// (setWakeHandler), however small the blocks the source records in. The recording stays on
/// the source it began on: when the server moves it elsewhere (the source was unplugged or
/// unloaded) or removes that source, it is Lost and the reader is woken. UI thread only, except
/// where said.
class PulseCapture final : public CaptureSource {
  public:
    /// `ringSamples`: how much recording may wait for the reader.
    explicit PulseCapture(PulseStream& connection, std::size_t ringSamples = std::size_t{1} << 18);
    ~PulseCapture() override;
    PulseCapture(const PulseCapture&) = delete;
    PulseCapture& operator=(const PulseCapture&) = delete;

    /// Asks the server for its sources without waiting; `done` runs later on libpulse's
    /// thread and must only hand them over. False when the server is not connected.
    bool listSources(SourcesHandler done) override;

    /// Starts recording `source` (empty: the server's default) without waiting for the server.
    /// False when it cannot even be asked (no connection); lastError() says why.
    bool start(const std::string& source) override;
    /// Ends the recording; what was not read yet is dropped.
    void stop() override;
    State state() const override;
    std::string lastError() const override;

    /// Moves the recorded samples that wait into `out`; returns how many.
    std::size_t read(std::span<std::int16_t> out) override { return ring_->read(out); }
    /// Samples were lost because nobody read them in time.
    bool overflowed() const override { return ring_->overflowed(); }

    /// The click's stream-clock time at which the sound in the recording's first sample was at
    /// the input: the playback position minus the recording position, both as the server
    /// reports them (its output and input latencies included), brought to one moment. Taken
    /// when a fresh report of the recording comes, from it and the playback's report nearest
    /// to it; nothing until there is such a pair (a new report is asked for now and then).
    std::optional<double> origin() const override;
    /// The input latency the server reports for the recording, in seconds.
    std::optional<double> inputLatency() const override;
    void setWakeHandler(std::function<void()> wake) override { wake_ = std::move(wake); }
    /// Taken under the loop's lock: libpulse's thread may be calling the one it replaces.
    void setSourcesChangedHandler(std::function<void()> changed) override;

  private:
    static void onReadable(pa_stream* stream, std::size_t bytes, void* self) noexcept;
    static void onState(pa_stream* stream, void* self) noexcept;
    static void onMoved(pa_stream* stream, void* self) noexcept;
    // The server's source events come through here (their type is libpulse's own).
    friend struct SourceEvents;
    void sourceAddedOrRemoved(bool removed, std::uint32_t index) noexcept;
    void watchSources(pa_context* context);
    void markLost() noexcept;
    static void onTimingReport(pa_stream* stream, int success, void* self) noexcept;
    void release();

    PulseStream& connection_;
    std::unique_ptr<SampleRing> ring_;
    std::size_t ringSamples_;
    pa_threaded_mainloop* loop_ = nullptr; // the connection's loop while recording
    pa_stream* stream_ = nullptr;
    std::atomic<State> state_{State::Off};
    std::atomic<int> error_{0}; // the server's error code when the recording failed
    std::string startError_;
    std::function<void()> wake_;
    std::function<void()> sourcesChanged_;
    std::string source_; // the source asked for; empty: the default. Set before connecting
    // The server's index of the source the recording began on, once it began.
    std::atomic<std::uint32_t> device_;
    std::size_t unannounced_ = 0; // samples written since the reader was last woken
    // Under the loop's lock: the origin from the latest fresh report, and when to ask again.
    mutable std::optional<double> reportedOrigin_;
    mutable pa_operation* reportRequest_ = nullptr; // a report asked for, not answered yet
    mutable std::uint64_t nextReportRequest_ = 0;   // pa_rtclock time
};

} // namespace orvalin
