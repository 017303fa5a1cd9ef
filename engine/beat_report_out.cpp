// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/beat_report_out.h"

#include "engine/audio_format.h"
#include "engine/metronome_state.h"

#include <algorithm>
#include <cstring>

namespace orvalin {

// Keeps a queue of reports parallel to the buffers the device holds: write appends,
// withdrawUnstarted trims the back, bufferDone takes from the front and close empties it. Start
// times are derived from the end time of the buffer that just finished.
BeatReportOut::BeatReportOut(AudioOut& device, std::function<double()> deliveredEndDacTime,
                             std::function<double()> streamClock)
    : device_(device), deliveredEndDacTime_(std::move(deliveredEndDacTime)),
      streamClock_(std::move(streamClock)) {}

BeatReportOut::~BeatReportOut() {
    // The installed handler captures this object, so it must not outlive it.
    device_.setBufferDoneHandler({});
}

void BeatReportOut::setBufferDoneHandler(BufferDoneHandler handler) {
    handler_ = std::move(handler);
    if (handler_)
        device_.setBufferDoneHandler([this] { bufferDone(); });
    else
        device_.setBufferDoneHandler({});
}

void BeatReportOut::close() {
    device_.close();
    queued_.clear();
    nextIndex_ = 0;
    // Set by a successful write, so closing with nothing written tells the listener nothing.
    if (running_) {
        running_ = false;
        if (listener_ != nullptr)
            listener_->clickStopped(streamClock_ ? std::optional<double>(streamClock_())
                                                 : std::nullopt);
    }
}

bool BeatReportOut::write(const std::uint8_t* data, std::size_t bytes) {
    // The device goes first; a refused buffer uses up no index and leaves no report.
    if (!device_.write(data, bytes))
        return false;
    const std::size_t frames = bytes / 2;
    if (frames == 0)
        return true;
    const bool muted = std::all_of(data, data + frames * 2, [](std::uint8_t b) { return b == 0; });
    Queued beat;
    beat.report.index = nextIndex_++;
    const int beats = state_ != nullptr ? std::max(1, state_->beatsPerMeasure) : 1;
    // With four beats per measure, index 5 gives position 2. The measure is read at the time of
    // writing.
    beat.report.barPosition = static_cast<int>(beat.report.index % beats) + 1;
    beat.report.muted = muted;
    beat.report.frames = static_cast<std::int64_t>(frames);
    beat.report.subdivision = state_ != nullptr ? state_->subdivision : 1;
    if (listener_ != nullptr) {
        // The device's bytes are little-endian 16-bit samples at any alignment.
        samples_.resize(muted || !listener_->wantsSamples() ? 0 : frames);
        std::memcpy(samples_.data(), data, samples_.size() * 2);
        beat.report.tag = listener_->beatQueued(samples_);
    }
    queued_.push_back(beat);
    running_ = true;
    return true;
}

std::size_t BeatReportOut::withdrawUnstarted() {
    // A beat reported as started is playing, so it is never among the withdrawn newest ones.
    const std::size_t count = std::min(device_.withdrawUnstarted(), queued_.size());
    queued_.resize(queued_.size() - count);
    // Keeps indexes gapless: after beats 0 to 4, withdrawing two takes the next index from 5 back
    // to 3.
    nextIndex_ -= static_cast<std::int64_t>(count);
    return count;
}

void BeatReportOut::report(Queued& beat, double dacStart) {
    beat.reported = true;
    beat.report.dacStart = dacStart;
    if (listener_ != nullptr)
        listener_->beatStarted(beat.report);
}

void BeatReportOut::bufferDone() {
    if (!queued_.empty()) {
        const double end = deliveredEndDacTime_ ? deliveredEndDacTime_() : 0.0;
        // Copied because the pop destroys the queue's element, while the report may still have to
        // go out.
        Queued done = queued_.front();
        queued_.pop_front();
        // Only a run's first buffer, or one that followed a gap, is reported when it ends.
        if (!done.reported)
            report(done, end - static_cast<double>(done.report.frames - 1) / kSampleRate);
        // The next buffer starts one sample after this one's last, so it can be reported now; its
        // flag stops a second report when it finishes.
        if (!queued_.empty() && !queued_.front().reported)
            report(queued_.front(), end + 1.0 / kSampleRate);
    }
    // Runs last, so beats the handler writes join a queue from which the finished one is already
    // gone.
    if (handler_)
        handler_();
}

} // namespace orvalin
