// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/timing/timing_controller.h"

#include "app/timing/latency_line.h"
#include "base/file_io.h"
#include "engine/audio_format.h"
#include "timing/core/decimal_text.h"
#include "timing/core/run_file.h"

#include <QTimer>
#include <cstdio>

namespace orvalin {
namespace {

// Sounding beats a calibration listens to, and how many of their clicks it must find.
constexpr std::int64_t kCalibrationBeats = 12;
constexpr std::size_t kCalibrationClicks = 6;
// An input whose loudest sample stays below this (about -60 dBFS) for that long hears nothing.
constexpr int kSilentPeak = 33;
constexpr double kSilentSeconds = 4.0;
// Tags of queued beats carry the run they were queued for (counted modulo kRunTags): a sound's
// number means nothing to another run.
constexpr int kSoundsPerRun = 1 << 16;
constexpr int kRunTags = 1 << 14;
// Beats through which a recording that cannot start is tried again.
constexpr int kCaptureAttempts = 8;

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

TimingController::TimingController(Deps deps, QObject* parent)
    : QObject(parent), deps_(std::move(deps)), settings_(deps_.dataFolder),
      inputs_(new InputList(deps_.capture, this)), wake_(new WakeNotifier(this)) {
    if (deps_.capture != nullptr) {
        input_.emplace(*deps_.capture);
        deps_.capture->setWakeHandler(wake_->signaller());
    }
    connect(wake_, &WakeNotifier::woken, this, &TimingController::pollInput);
    connect(inputs_, &InputList::listed, this, &TimingController::inputsListed);
    connect(inputs_, &InputList::problem, this, &TimingController::status);
    deps_.beats.setListener(this);
    // Whoever connects to the signals does so after construction: the first announcements
    // wait for the event loop.
    QTimer::singleShot(0, this, [this] {
        inputs_->ask();
        announceLatency();
        emit historyChanged(HistoryFile::load(deps_.dataFolder));
    });
}

TimingController::~TimingController() {
    deps_.beats.setListener(nullptr);
    if (input_) {
        if (run_)
            input_->stop();
        // The recording has stopped: nothing signals the notifier any more.
        deps_.capture->setWakeHandler({});
    }
}

void TimingController::announceState() {
    announceInputs();
    announceLatency();
    emit listeningChanged(captureStarted_);
    emit historyChanged(HistoryFile::load(deps_.dataFolder));
}

void TimingController::announceInputs() {
    emit inputsChanged(inputs_->inputs(), text(runInputName()));
}

void TimingController::inputsListed() {
    announceInputs();
    if (runInputMissing()) {
        if (settings().listen && !run_)
            emit status(
                QStringLiteral("Not listening: the input \"%1\" is missing.").arg(runInputLabel()));
        return;
    }
    // The input is back (or was never gone): listening goes on from here as a new run.
    if (waitingForInput_) {
        waitingForInput_ = false;
        if (clickRunning_ && wantsRecording() && !run_ && !refused_)
            beginRun();
    }
}

std::string TimingController::runInputName() const {
    return settings().input.empty() ? inputs_->defaultName() : settings().input;
}

QString TimingController::runInputLabel() const {
    const std::string name = runInputName();
    const TimingInput* listed = inputs_->find(name);
    return listed != nullptr && !listed->description.isEmpty() ? listed->description : text(name);
}

bool TimingController::runInputMissing() const {
    return inputs_->known() && !runInputName().empty() && inputs_->find(runInputName()) == nullptr;
}

void TimingController::setListen(bool on) {
    settings_.setListen(on);
    if (on && clickRunning_ && !run_)
        beginRun();
    else if (!on && run_ && !calibrating_)
        endRun();
}

void TimingController::chooseInput(const QString& sourceName) {
    if (!settings_.setInput(sourceName.toStdString()))
        return;
    emit inputsChanged(inputs_->inputs(), sourceName);
    waitingForInput_ = false;
    // A recording goes on from the new input as a new run.
    if (run_ && !calibrating_)
        endRun();
    if (!run_ && clickRunning_ && wantsRecording())
        beginRun();
}

void TimingController::calibrate() {
    if (calibrating_)
        return;
    if (!clickRunning_ && !deps_.playClick) {
        emit status(QStringLiteral("Start the click to calibrate."));
        return;
    }
    calibrating_ = true;
    calibrationBeats_ = 0;
    emit calibrating(true);
    if (run_)
        endRun(); // the listening run so far is kept
    if (clickRunning_) {
        beginRun();
    } else {
        startedClickToCalibrate_ = true;
        deps_.playClick(true);
    }
}

void TimingController::setManualOffset(double ms) {
    if (!settings_.setManualOffset(ms))
        return;
    applyLatency();
    announceLatency();
}

void TimingController::setWindowPlace(const TimingWindowPlace& place) {
    settings_.setWindowPlace(place);
}

// A run in progress, or one the next beat begins.
bool TimingController::wantsSamples() const {
    return run_ != nullptr || (wantsRecording() && !refused_);
}

int TimingController::beatQueued(std::span<const std::int16_t> samples) {
    if (!clickRunning_) {
        clickRunning_ = true;
        refused_ = false;
    }
    if (!run_ && wantsRecording() && !refused_ && !waitingForInput_)
        beginRun();
    if (!run_ || samples.empty())
        return -1;
    return runTag() * kSoundsPerRun + run_->clickSound(samples);
}

void TimingController::beatStarted(const BeatReport& beat) {
    if (run_ && !captureStarted_)
        startCapture();
    if (!run_)
        return;
    if (!firstBeat_)
        firstBeat_ = beat.index;
    PlayedBeat played;
    played.index = beat.index - *firstBeat_;
    played.barPosition = beat.barPosition;
    played.muted = beat.muted;
    played.dacStart = beat.dacStart;
    played.frames = beat.frames;
    played.subdivision = beat.subdivision;
    const int sound =
        beat.tag >= 0 && beat.tag / kSoundsPerRun == runTag() ? beat.tag % kSoundsPerRun : -1;
    updateOrigin();
    run_->beatStarted(played, sound);
    // Without a wake from the input, it is read as the beats sound.
    if (!wake_->valid())
        pollInput();
    if (calibrating_ && !beat.muted && ++calibrationBeats_ == kCalibrationBeats) {
        // Not from inside the click's own notification: ending may stop the click.
        QTimer::singleShot(0, this, [this] {
            if (!calibrating_ || !run_)
                return;
            // A click started only to calibrate stops; one the player started plays on, and
            // is listened to again if Listen is on.
            const bool playerStarted = !startedClickToCalibrate_;
            endRun();
            if (playerStarted && clickRunning_ && settings().listen)
                beginRun();
        });
    }
}

int TimingController::runTag() const {
    return runSerial_ % kRunTags;
}

void TimingController::clickStopped(std::optional<double> stopDacTime) {
    clickRunning_ = false;
    waitingForInput_ = false;
    if (run_)
        endRun(stopDacTime);
}

void TimingController::hitTimed(const TimedHit& timed) {
    hits_.push_back(timed);
    emit hit(timed);
}

void TimingController::beginRun() {
    if (!input_) {
        refused_ = true;
        emit status(QStringLiteral("Cannot listen: no sound server answers."));
        if (calibrating_)
            finishCalibration(std::nullopt);
        return;
    }
    if (runInputMissing()) {
        waitingForInput_ = true;
        emit status(
            QStringLiteral("Not listening: the input \"%1\" is missing.").arg(runInputLabel()));
        if (calibrating_)
            finishCalibration(std::nullopt);
        return;
    }
    ++runSerial_;
    TimedHitSink& sink = *this;
    run_ = std::make_unique<ListeningRun>(kSampleRate, sink);
    applyLatency();
    firstBeat_.reset();
    hits_.clear();
    saidProblem_ = false;
    captureStarted_ = false;
    captureAttempts_ = 0;
    runStart_ = RunStart::local(deps_.now());
    startCapture();
}

void TimingController::startCapture() {
    // The click's first beat is queued before its connection to the sound server may be up:
    // the recording is tried again as the beats start to sound.
    if (input_->start(runInputName())) {
        captureStarted_ = true;
        emit listeningChanged(true);
        // The window says "Listening" itself; an earlier problem no longer holds.
        emit status(calibrating_ ? QStringLiteral("Calibrating: listening for the click...")
                                 : QString());
        return;
    }
    if (++captureAttempts_ < kCaptureAttempts)
        return;
    refused_ = true;
    run_.reset();
    emit status(QStringLiteral("Cannot listen: %1.").arg(text(input_->capture().lastError())));
    if (calibrating_)
        finishCalibration(std::nullopt);
}

void TimingController::endRun(std::optional<double> stopDacTime, RunInterruption interruption) {
    const CaptureSource& capture = input_->capture();
    // What waits in an input that was lost or overflowed has no sure place on the click's clock.
    if (captureStarted_ && interruption == RunInterruption::None &&
        capture.state() == CaptureSource::State::Recording && !capture.overflowed())
        readInput();
    input_->stop();
    run_->finish(stopDacTime);
    const std::unique_ptr<ListeningRun> run = std::move(run_);
    if (clickHeard_) {
        clickHeard_ = false;
        announceLatency();
    }
    if (!captureStarted_) {
        if (calibrating_)
            finishCalibration(std::nullopt);
        return;
    }
    captureStarted_ = false;
    emit listeningChanged(false);
    if (calibrating_) {
        finishCalibration(run->measuredRoundTrip(kCalibrationClicks));
        return;
    }
    const RunFigures figures = runFigures(hits_);
    emit runEnded(hits_, figures);
    if (!hits_.empty())
        keepRun(figures, interruption);
    if (interruption != RunInterruption::None)
        return; // the caller says why
    if (hits_.empty()) {
        if (!saidProblem_)
            emit status(QStringLiteral("No hit was heard."));
        return;
    }
    emit status(QStringLiteral("%1 hits, mean %2 ms, spread %3 ms.")
                    .arg(figures.all.hits)
                    .arg(text(decimalText(figures.all.meanMs, 1)),
                         text(decimalText(figures.all.spreadMs, 1))));
}

void TimingController::keepRun(const RunFigures& figures, RunInterruption interruption) {
    std::string path;
    std::error_code error;
    if (!saveRunFile(deps_.dataFolder, runStart_, hits_, path, error, interruption))
        reportFailedSave(path, error);
    error.clear();
    if (!HistoryFile::append(deps_.dataFolder, RunSummary::of(runStart_, figures, interruption),
                             error) &&
        error)
        reportFailedSave(deps_.dataFolder + std::string(HistoryFile::kFileName), error);
    emit historyChanged(HistoryFile::load(deps_.dataFolder));
}

void TimingController::finishCalibration(std::optional<double> roundTrip) {
    calibrating_ = false;
    emit calibrating(false);
    if (roundTrip) {
        settings_.setCalibration(*roundTrip * 1000.0);
        emit status(QStringLiteral("Calibrated: the click comes back %1 ms late.")
                        .arg(text(decimalText(*settings().calibrationMs, 2))));
    } else {
        emit status(QStringLiteral("Calibration did not hear the click (headphones?): the sound "
                                   "server's latencies and the offset are used."));
    }
    announceLatency();
    if (startedClickToCalibrate_) {
        startedClickToCalibrate_ = false;
        QTimer::singleShot(0, this, [this] { deps_.playClick(false); });
    }
}

void TimingController::pollInput() {
    if (!run_ || !captureStarted_)
        return;
    const CaptureSource& capture = input_->capture();
    if (const auto state = capture.state();
        state == CaptureSource::State::Lost || state == CaptureSource::State::Failed) {
        loseInput(state);
        return;
    }
    if (capture.overflowed()) {
        fallBehind();
        return;
    }
    readInput();
}

void TimingController::loseInput(CaptureSource::State state) {
    const bool gone = state == CaptureSource::State::Lost;
    const QString why = gone ? QStringLiteral("the input \"%1\" is gone").arg(runInputLabel())
                             : text(input_->capture().lastError());
    std::fprintf(stderr, "orvalin: listening stopped: %s\n", why.toUtf8().constData());
    const std::size_t kept = hits_.size();
    endRun(std::nullopt, RunInterruption::InputLost);
    if (gone) {
        // Taken up again when the server lists the input again (InputList asks on its own
        // when inputs come and go; asking now covers a move with the input still there).
        waitingForInput_ = true;
        emit status(QStringLiteral("Listening stopped: \"%1\" is gone (%2 hits kept).")
                        .arg(runInputLabel())
                        .arg(kept));
        inputs_->ask();
    } else {
        refused_ = true;
        emit status(QStringLiteral("Listening stopped: %1.").arg(why));
    }
}

// The ring overflowed: samples were dropped at a place nobody knows, so nothing after it can be
// timed. The run ends there, and a new recording, placed afresh, begins a new one.
void TimingController::fallBehind() {
    endRun(std::nullopt, RunInterruption::FellBehind);
    if (clickRunning_ && wantsRecording() && !refused_)
        beginRun();
    emit status(QStringLiteral("Listening fell behind the recording: the run so far is kept, "
                               "and a new one begins."));
}

void TimingController::readInput() {
    updateOrigin();
    input_->read(*run_);
    // Whether the click is heard in the input decides which latency is in use.
    const bool heard = run_->measuredRoundTrip().has_value();
    if (heard != clickHeard_) {
        clickHeard_ = heard;
        announceLatency();
    }
    if (!saidProblem_ && run_->peak() < kSilentPeak &&
        static_cast<double>(run_->recorded()) > kSilentSeconds * kSampleRate) {
        saidProblem_ = true;
        emit status(QStringLiteral("The input hears nothing: is the microphone on?"));
    }
}

void TimingController::updateOrigin() {
    if (!run_ || !captureStarted_ || !input_->updateOrigin(*run_) || inputLatency_)
        return;
    inputLatency_ = input_->capture().inputLatency();
    announceLatency();
}

void TimingController::applyLatency() {
    if (!run_)
        return;
    // A calibration measures the round trip afresh: nothing stored may stand in for it.
    const double roundTrip = calibrating_ ? 0.0 : settings().calibrationMs.value_or(0.0) / 1000.0;
    run_->setLatency(roundTrip, settings().manualOffsetMs / 1000.0);
}

void TimingController::announceLatency() {
    LatencyInUse inUse;
    if (clickHeard_ && run_)
        inUse.heardRoundTripMs = run_->measuredRoundTrip().value_or(0.0) * 1000.0;
    inUse.calibrationMs = settings().calibrationMs;
    if (inputLatency_)
        inUse.inputLatencyMs = *inputLatency_ * 1000.0;
    inUse.manualOffsetMs = settings().manualOffsetMs;
    emit latency(latencyLine(inUse));
}

} // namespace orvalin
