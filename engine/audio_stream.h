#pragma once

#include <string>

namespace orvalin {

class StreamRenderer;

/// A physical output stream (44.1 kHz mono 16 bit) that calls StreamRenderer::render from its
/// own real-time thread while running. UI thread only.
class AudioStream {
  public:
    virtual ~AudioStream() = default;
    /// Opens and starts the stream; on failure returns false and sets lastError().
    virtual bool start(StreamRenderer& renderer) = 0;
    /// Stops and closes the stream; once it returns, render is no longer running or called.
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
    /// The stream clock in seconds, the base of the DAC times passed to render.
    virtual double now() const = 0;
    virtual const std::string& lastError() const = 0;
};

} // namespace orvalin
