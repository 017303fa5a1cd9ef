// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/click_scheduler.h"

#include "engine/audio_format.h"
#include "engine/audio_out.h"
#include "engine/beat_length.h"
#include "engine/beat_queue.h"
#include "engine/metronome_state.h"
#include "engine/tone_player.h"
#include "engine/working_waves.h"
#include "panel/core/practice_plan.h"

#include <algorithm>

namespace orvalin {

ClickScheduler::ClickScheduler(const MetronomeState& state, WorkingWaves& waves, AudioOut& out,
                               TonePlayer& tone, ClickHost& host)
    : state_(state), waves_(waves), out_(out), tone_(tone), host_(host) {}

void ClickScheduler::setMode(ClickMode mode) {
    ++modeGeneration_;
    // Stopping Play takes the tempo back to where the bar trainer started from; a restart of
    // Play goes on from the tempo the host holds now.
    const bool playStops = mode_ == ClickMode::Play && mode != ClickMode::Play;
    mode_ = mode;

    // Tear every mode down.
    indicators_.soundSetShown = true;
    indicators_.bigDigit = {};
    indicators_.trainerCountersShown = false;
    blinkPhase_ = true;
    indicators_.beatNumberShown = false;
    out_.close();
    queued_.clear();
    indicators_.lampShown = false;
    tone_.stop();

    if (playStops && shownTempo_ != startTempo_)
        host_.showTempo(startTempo_);

    indicators_.sliderFrame = static_cast<int>(mode);
    switch (mode) {
    case ClickMode::Off:
        break;
    case ClickMode::Play:
        startPlay();
        return;
    case ClickMode::Trainer:
        indicators_.soundSetShown = false;
        indicators_.trainerCountersShown = true;
        break;
    case ClickMode::Tone:
        indicators_.lampFrame = ClickIndicators::kToneLabelFrame;
        indicators_.lampShown = true;
        host_.showIndicators(indicators_);
        tone_.start();
        return;
    }
    host_.showIndicators(indicators_);
}

void ClickScheduler::startPlay() {
    makewfirst(waves_, state_, state_.subdivision);
    startTempo_ = wavesTempo_ = shownTempo_ = state_.tempo;
    resetBeatIndicators();
    host_.showIndicators(indicators_);

    // Notifications of every stream closed before this point are dropped here, while the
    // device is closed, so none reaches the new stream.
    const std::uint64_t generation = modeGeneration_;
    host_.processPendingMessages();
    if (generation != modeGeneration_)
        return; // the mode changed meanwhile; that change has set up its own mode

    if (!out_.open())
        return;
    nextBeat_ = state_.beatsPerMeasure >= 2 ? 1 : 0;
    restartPractice();
    fillQueue();
}

void ClickScheduler::fillQueue() {
    const auto seconds = [](std::int64_t bytes) {
        return static_cast<double>(bytes) / (kBytesPerSample * kSampleRate);
    };
    std::int64_t aheadBytes = 0; // queued beyond the buffer that sounds
    for (std::size_t i = 1; i < queued_.size(); ++i)
        aheadBytes += queued_[i].bytes;
    while (queued_.size() < 2 || seconds(aheadBytes) < kQueueAheadSeconds) {
        if (practice_ != nullptr && practice_->sessionOver()) {
            // The last bar is queued; once it has been heard to its end, the click stops.
            if (queued_.empty())
                host_.sessionTimeUp();
            return;
        }
        const PracticePlan::Position plan =
            practice_ != nullptr ? practice_->position() : PracticePlan::Position{};
        const bool countIn =
            practice_ != nullptr && practice_->currentBeat() == PracticePlan::Sound::CountIn;
        const int beatBefore = nextBeat_;
        const MetronomeState beat = beatState();
        if (!queueNextBeat(nextBeat_, beat, waves_, out_))
            return;
        if (!queued_.empty())
            aheadBytes += beat.beatBytes;
        const PracticePlan::TimerCount timerAfter =
            practice_ != nullptr ? practice_->position().timer : PracticePlan::TimerCount{};
        queued_.push_back({beat.beatBytes, beatBefore, plan, beat.tempo, countIn, timerAfter});
    }
}

MetronomeState ClickScheduler::beatState() {
    MetronomeState beat = state_;
    if (mode_ != ClickMode::Play || practice_ == nullptr)
        return beat;
    applyTempo(beat, practice_->currentTempo());
    if (beat.tempo != wavesTempo_) {
        // The subdivision clicks are spaced by the beat length: cut them for the new one.
        makewfirst(waves_, beat, beat.subdivision);
        wavesTempo_ = beat.tempo;
    }
    return beat;
}

void ClickScheduler::replanQueued() {
    if (queued_.empty())
        return; // nothing plays
    const std::size_t withdrawn = std::min(out_.withdrawUnstarted(), queued_.size());
    if (withdrawn == 0)
        return;
    const QueuedBeat& first = queued_[queued_.size() - withdrawn];
    nextBeat_ = first.beat;
    if (practice_ != nullptr)
        practice_->rewind(first.plan);
    queued_.resize(queued_.size() - withdrawn);
    fillQueue();
}

void ClickScheduler::resetBeatIndicators() {
    lampPhase_ = 0;
    indicators_.lampFrame = lampPhase_;
    indicators_.lampShown = true;
    indicators_.beatNumberFrame = 0;
    if (state_.beatsPerMeasure >= 2) {
        indicators_.beatNumberShown = true;
        indicators_.bigDigit = {BigDigit::Kind::Number, 1};
    } else {
        blinkPhase_ = false;
        indicators_.bigDigit = {BigDigit::Kind::LeftBlink, 0};
    }
}

void ClickScheduler::showFirstBeat() {
    resetBeatIndicators();
    host_.showIndicators(indicators_);
}

void ClickScheduler::outputLost() {
    if (mode_ == ClickMode::Off)
        return;
    indicators_.lampShown = false;
    indicators_.beatNumberShown = false;
    indicators_.bigDigit = {};
    host_.showIndicators(indicators_);
}

void ClickScheduler::restartPractice() {
    if (practice_ != nullptr)
        practice_->restart(state_.beatsPerMeasure, state_.tempo);
}

void ClickScheduler::primeTrainerQueue() {
    // The trainer closed and opened the device itself: whatever was queued is gone.
    queued_.clear();
    nextBeat_ = state_.beatsPerMeasure >= 2 ? 1 : 0;
    restartPractice();
    makewfirst(waves_, state_, state_.subdivision);
    fillQueue();
}

void ClickScheduler::bufferPlayed() {
    if (!queued_.empty()) {
        const QueuedBeat& heard = queued_.front();
        if (!heard.countIn)
            playedSamples_ += heard.bytes / kBytesPerSample;
        if (practice_ != nullptr)
            practice_->timerHeard(heard.timerAfter);
        queued_.pop_front();
    }
    if (mode_ == ClickMode::Play && !queued_.empty() && queued_.front().tempo != shownTempo_) {
        shownTempo_ = queued_.front().tempo;
        host_.showTempo(shownTempo_);
    }
    int beat = indicators_.beatNumberFrame + 1;
    if (beat >= state_.beatsPerMeasure)
        beat = 0;
    indicators_.beatNumberFrame = beat;

    if (state_.beatsPerMeasure >= 2) {
        indicators_.bigDigit = {BigDigit::Kind::Number, beat + 1};
    } else {
        indicators_.bigDigit = {
            blinkPhase_ ? BigDigit::Kind::LeftBlink : BigDigit::Kind::RightBlink, 0};
        blinkPhase_ = !blinkPhase_;
    }

    lampPhase_ = 1 - lampPhase_;
    indicators_.lampFrame = lampPhase_;
    host_.showIndicators(indicators_);

    // The trainer changes the tempo as it runs: cut every beat from waves for the current one.
    if (mode_ == ClickMode::Trainer)
        makewfirst(waves_, state_, state_.subdivision);
    fillQueue();
}

} // namespace orvalin
