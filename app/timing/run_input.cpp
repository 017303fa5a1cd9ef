// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/timing/run_input.h"

#include "engine/audio_format.h"

namespace orvalin {
namespace {

// The server's first reports of a new recording are not settled yet.
constexpr double kSettlingSeconds = 0.5;

} // namespace

RunInput::RunInput(CaptureSource& capture)
    : capture_(capture), origins_(kSampleRate), buffer_(8192) {}

bool RunInput::start(const std::string& source) {
    // Origins measured in an earlier recording say nothing about this one.
    origins_.clear();
    return capture_.start(source);
}

void RunInput::read(ListeningRun& run) {
    // Takes up to 8192 samples at a time until a read returns 0.
    while (const std::size_t count = capture_.read(buffer_))
        run.record(std::span<const std::int16_t>(buffer_.data(), count));
}

bool RunInput::updateOrigin(ListeningRun& run) {
    if (static_cast<double>(run.recorded()) < kSettlingSeconds * kSampleRate)
        return false;
    const std::optional<double> measured = capture_.origin();
    if (!measured)
        return false;
    origins_.add(run.recorded(), *measured);
    if (const std::optional<double> origin = origins_.value())
        run.setRecordingOrigin(*origin);
    // True as soon as the server gave a measurement, even while origins_ has no value to offer and
    // the run's origin was left as it was.
    return true;
}

} // namespace orvalin
