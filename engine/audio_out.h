// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace orvalin {

/// The streaming output device of the click. All calls on the UI thread.
///
/// Written buffers are copied at once and played in write order, back to back, each once.
/// For every buffer that finishes, the buffer-done handler runs on the UI thread, in write
/// order, and only while the device is open. Close stops at once and drops every queued
/// buffer; their notifications are never delivered, not even after a later open.
class AudioOut {
  public:
    using BufferDoneHandler = std::function<void()>;

    virtual ~AudioOut() = default;

    /// Opens the device; does nothing and returns true if already open. On failure returns
    /// false, writes one line on stderr, and the next call tries again.
    virtual bool open() = 0;
    /// Stops at once and drops every queued buffer; does nothing if closed.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    /// Copies `bytes` bytes (whole 16-bit samples) and queues them. A length of 0 is ignored
    /// (returns true). Returns false when closed or the buffer cannot be queued.
    virtual bool write(const std::uint8_t* data, std::size_t bytes) = 0;

    /// Output volume level 0..65535 (clamped); gain level / 65535 for the click and the tone.
    /// Settable whether or not the device is open.
    virtual void setVolume(int level) = 0;
    virtual int volume() const = 0;

    virtual void setBufferDoneHandler(BufferDoneHandler handler) = 0;

    /// Takes back the newest written buffers that have not begun to play, stopping at the
    /// first that has, and returns how many: they never play and never finish. Whatever is
    /// written next plays in their place, on the same grid. A device that cannot take buffers
    /// back returns 0.
    virtual std::size_t withdrawUnstarted() { return 0; }

    /// Called with false when the output went away by itself (the sound server stopped
    /// answering): nothing written plays and no buffer finishes until it is back. Called with
    /// true once it is back, open and empty: whoever was playing starts again. A device that
    /// cannot go away never calls it.
    using OutputStateHandler = std::function<void(bool available)>;
    // By value: a device that can go away keeps the handler (moves it in).
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    virtual void setOutputStateHandler(OutputStateHandler /*handler*/) {}
    /// False while the output waits for its server: what is written is not heard.
    virtual bool available() const { return true; }
};

} // namespace orvalin
