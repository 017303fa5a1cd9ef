// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/capture_source.h"
#include "timing/core/listening_run.h"
#include "timing/core/origin_estimate.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvalin {

/// The input of one listening run: starts and stops the recording, moves what it recorded into
/// the run, and tells the run where the recording lies on the click's clock, from the sound
/// server's reports once a few of them agree. UI thread only.
class RunInput {
  public:
    explicit RunInput(CaptureSource& capture);

    CaptureSource& capture() { return capture_; }

    /// Starts recording `source` (empty: the default) for a new run; false when it cannot even
    /// be asked for.
    bool start(const std::string& source);
    void stop() { capture_.stop(); }

    /// Moves what waits in the input into `run`.
    void read(ListeningRun& run);
    /// Measures the origin again and gives `run` the one to use; true when the sound server
    /// reported one (its input latency is then known too).
    bool updateOrigin(ListeningRun& run);

  private:
    CaptureSource& capture_;
    OriginEstimate origins_;
    std::vector<std::int16_t> buffer_;
};

} // namespace orvalin
