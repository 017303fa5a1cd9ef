// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvalin {

/// A recording input, 44.1 kHz mono 16 bit, whose samples are timed on the click's clock.
/// The sound server's (PulseCapture) in the program, a fake in tests. UI thread only.
class CaptureSource {
  public:
    struct Source {
        std::string name;
        std::string description;
    };
    /// Gets the inputs, the default first, and the default's name; `error` is empty unless
    /// they could not be listed. May run on another thread: it must only hand them over.
    using SourcesHandler = std::function<void(std::vector<Source> sources, std::string defaultName,
                                              std::string error)>;

    enum class State {
        Off,
        Starting,  ///< asked for, no answer yet
        Recording, ///< samples come
        Failed,    ///< refused or ended; lastError() says why
        Lost,      ///< the chosen input went away, or the server moved the recording off it
    };

    virtual ~CaptureSource() = default;

    /// Asks for the inputs without waiting; false when they cannot be asked for now.
    virtual bool listSources(SourcesHandler done) = 0;
    /// Starts recording `source` (empty: the default) without waiting; false when it cannot
    /// even be asked for, with lastError() saying why. A recording that the server puts on
    /// another input than `source` (it is gone, or it moved the recording) becomes Lost, and
    /// the wake handler runs.
    virtual bool start(const std::string& source) = 0;
    /// Ends the recording; what was not read is dropped.
    virtual void stop() = 0;
    virtual State state() const = 0;
    virtual std::string lastError() const = 0;
    /// Moves the recorded samples that wait into `out`; returns how many.
    virtual std::size_t read(std::span<std::int16_t> out) = 0;
    /// Samples were lost because nobody read them in time.
    virtual bool overflowed() const = 0;
    /// The click's stream-clock time at which the sound of the recording's first sample was
    /// at the input, as the sound server's timing reports give it; nothing until they do.
    virtual std::optional<double> origin() const = 0;
    /// The input latency the sound server reports, in seconds.
    virtual std::optional<double> inputLatency() const = 0;
    /// `wake` runs, on the recording's own thread, each time about a fragment of recording
    /// waits to be read: it must only signal (never block, lock or allocate). Set it while
    /// not recording.
    virtual void setWakeHandler(std::function<void()> /*wake*/) {}
    /// `changed` runs, on another thread, each time an input is added or removed (from the
    /// first listSources() on): it must only signal. Set it while not listing.
    virtual void setSourcesChangedHandler(std::function<void()> /*changed*/) {}
};

} // namespace orvalin
