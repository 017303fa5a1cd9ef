// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/spsc_ring.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace orvalin {

/// A click buffer owned by the UI thread from allocation to reclamation; the audio thread only
/// reads its samples and fills in when it finished.
struct ClickBuffer {
    /// Who has it while it is queued: nobody yet, the audio thread (it began to render it), or
    /// the UI thread (it took it back before then). Exactly one of the two moves it on.
    enum class State : std::uint8_t { Queued, Claimed, Withdrawn };

    std::vector<std::int16_t> samples;
    std::uint64_t generation = 0;
    std::atomic<State> state{State::Queued};
    double endDacTime = 0; ///< when its last sample reaches the DAC (stream clock, seconds)
    bool dropped = false;  ///< dropped by a close or withdrawn instead of played to its end

    /// Taken back by withdrawUnstarted (UI thread).
    bool withdrawn() const noexcept {
        return state.load(std::memory_order_relaxed) == State::Withdrawn;
    }
};

/// Samples of a looped tone, immutable once published to the audio thread.
struct ToneSource {
    std::vector<std::int16_t> samples;
};

/// The real-time half of the output device. The UI thread submits copied buffers and bumps the
/// generation to drop them; render(), called on the audio thread, plays the current
/// generation's buffers back to back, adds the looped tone, applies the gain and hands finished
/// buffers back. The UI thread may also take back the newest buffers the audio thread has not
/// begun, to queue others in their place. render() never locks, allocates, frees or throws.
class StreamRenderer {
  public:
    /// `capacity`: how many buffers may be outstanding (queued or waiting for reclamation).
    explicit StreamRenderer(std::size_t capacity = 256);
    ~StreamRenderer();
    StreamRenderer(const StreamRenderer&) = delete;
    StreamRenderer& operator=(const StreamRenderer&) = delete;

    // ---- UI thread ----
    /// Copies `count` little-endian 16-bit samples from `bytes` (any alignment) into a new
    /// buffer of the current generation and queues it. Ignores an empty buffer. Returns false
    /// when `capacity` buffers are outstanding.
    bool submit(const std::uint8_t* bytes, std::size_t count);
    /// Drops every queued buffer at the next render (mid-buffer) by starting a new generation.
    void dropAll() noexcept;
    /// Takes back, newest first, the buffers of the current generation the audio thread has
    /// not begun to render, stopping at the first one it has; returns how many. They are
    /// handed back as dropped and never play. Buffers submitted next take their place in time:
    /// if the audio thread reaches that place before the first of them is queued, it skips as
    /// much of it as it waited, so that the grid holds (up to that whole buffer; waiting
    /// longer moves the grid by the rest, as whenever the queue runs dry).
    std::size_t withdrawUnstarted() noexcept;
    std::uint64_t generation() const noexcept {
        return generation_.load(std::memory_order_relaxed);
    }
    void setLevel(int level) noexcept; ///< 0..65535, gain level / 65535
    int level() const noexcept { return level_.load(std::memory_order_relaxed); }
    /// Starts `tone` (must stay alive while playing) from its first sample, or stops with null.
    void playTone(const ToneSource* tone) noexcept;
    /// Takes back the oldest handed-back buffer whose last sample has reached the DAC by `now`
    /// (dropped ones at once); returns null when there is none. The caller then owns it.
    std::unique_ptr<ClickBuffer> reclaimDue(double now) noexcept;
    /// When reclaimDue will return the oldest handed-back buffer (minus infinity for a dropped
    /// one), or nothing while the audio thread has handed none back.
    std::optional<double> nextReclaimTime() noexcept;
    /// Buffers submitted and not reclaimed yet.
    std::size_t outstanding() const noexcept { return outstanding_; }
    /// With the audio thread stopped: hands back everything still queued, as dropped.
    void drainStopped() noexcept;
    /// With the audio thread stopped: the next `frames` frames rendered are silence, before
    /// any click or tone.
    void leadInStopped(std::size_t frames) noexcept;

    // ---- audio thread ----
    /// Fills `frames` mono samples. `firstFrameDacTime` is when out[0] reaches the DAC.
    void render(std::int16_t* out, std::size_t frames, double firstFrameDacTime) noexcept;

  private:
    /// Audio thread: begins `buffer` unless it was withdrawn (then false).
    bool claim(ClickBuffer& buffer) noexcept;

    const std::size_t capacity_;
    std::size_t outstanding_ = 0; // UI thread only
    // UI thread only: this generation's buffers, in submit order, that the audio thread may
    // not have begun yet. It begins them in order: once one has begun, so have all before it.
    std::deque<ClickBuffer*> unstarted_;
    SpscRing<ClickBuffer*> queued_;   // UI -> audio
    SpscRing<ClickBuffer*> finished_; // audio -> UI
    std::atomic<std::uint64_t> generation_{1};
    std::atomic<int> level_{0};
    std::atomic<const ToneSource*> tone_{nullptr};
    std::atomic<std::uint32_t> toneStarts_{0};
    std::atomic<std::size_t> leadIn_{0}; // set while stopped, then counted down by render()
    // Audio thread only.
    std::size_t playPosition_ = 0;
    std::uint32_t toneStartsSeen_ = 0;
    std::size_t tonePosition_ = 0;
    // A withdrawn buffer was met and the next buffer takes its place in time; owed_ frames of
    // that place went by while nothing followed yet, in generation owedGeneration_.
    bool owing_ = false;
    std::size_t owed_ = 0;
    std::uint64_t owedGeneration_ = 0;
};

} // namespace orvalin
