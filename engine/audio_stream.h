// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace orvalin {

class StreamRenderer;

/// A physical output stream (44.1 kHz mono 16 bit) that calls StreamRenderer::render from its
/// own real-time thread while running. UI thread only.
class AudioStream {
  public:
    /// Where the stream's connection to what plays it (a sound server) stands.
    enum class Link {
        Down,       ///< not connected, or stopped
        Connecting, ///< asked to connect, no answer yet
        Up,         ///< connected: start() can play
        Lost,       ///< was up, then the server or the stream failed; stop() clears it
    };

    virtual ~AudioStream() = default;
    /// Does the slow part of a first start (such as finding the devices or connecting to the
    /// sound server) ahead of time. Optional; returns false when the stream cannot play here
    /// now, and leaves the reason in lastError().
    virtual bool prepare() { return true; }
    /// Opens (unless halted) and starts the stream; on failure returns false and sets
    /// lastError(). The stream asks the renderer for its first samples before it plays
    /// anything, so what is queued at the start is heard at once, not after a buffer of
    /// silence.
    virtual bool start(StreamRenderer& renderer) = 0;
    /// Stops at once, dropping what the device has buffered, but keeps the device for a quick
    /// start. Once it returns, render is no longer running or called.
    virtual void halt() = 0;
    /// Stops (as halt) and releases the device.
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
    /// The stream clock in seconds, the base of the DAC times passed to render.
    virtual double now() const = 0;
    virtual const std::string& lastError() const = 0;

    /// A stream whose connection can change by itself reports it here. Streams without one
    /// (a sound card opened directly) are always Up.
    virtual Link link() const { return Link::Up; }
    /// Starts connecting without waiting for the answer; link() tells how it went. Streams
    /// that connect at once just prepare().
    virtual void connectAsync() { prepare(); }
    /// `wake` is called, on any thread, when link() may have changed; it must only wake the
    /// UI thread (never block, lock or call back into the stream).
    // By value: a stream with a connection keeps the handler (moves it in).
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    virtual void setWakeHandler(std::function<void()> /*wake*/) {}
};

} // namespace orvalin
