// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/timing/timing_controller.h"

#include "base/file_io.h"
#include "engine/audio_format.h"
#include "engine/capture_source.h"
#include "timing/core/decimal_text.h"
#include "timing/core/run_file.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace orvalin {
namespace {

// The input is looked at this often while recording: a hit shows soon after it is heard.
constexpr int kPollMs = 100;
// The sound server may not be connected yet at start-up: its inputs are asked for again.
constexpr int kListRetryMs = 1000;
// Sounding beats a calibration listens to, and how many of their clicks it must find.
constexpr std::int64_t kCalibrationBeats = 12;
constexpr std::size_t kCalibrationClicks = 6;
// An input whose loudest sample stays below this (about -60 dBFS) for that long hears nothing.
constexpr int kSilentPeak = 33;
constexpr double kSilentSeconds = 4.0;
// The input's origin is taken from the sound server's timing reports of this many seconds
// of recording, once the recording has run for kSettlingSeconds.
constexpr double kOriginWindowSeconds = 20.0;
constexpr double kSettlingSeconds = 0.5;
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
    : QObject(parent), deps_(std::move(deps)), buffer_(8192), poll_(new QTimer(this)),
      listRetry_(new QTimer(this)) {
    settings_ = TimingSettingsFile::load(deps_.dataFolder);
    poll_->setObjectName(QStringLiteral("timingPoll"));
    poll_->setInterval(kPollMs);
    connect(poll_, &QTimer::timeout, this, &TimingController::pollInput);
    listRetry_->setSingleShot(true);
    listRetry_->setInterval(kListRetryMs);
    connect(listRetry_, &QTimer::timeout, this, &TimingController::listInputs);
    deps_.beats.setListener(this);
    // Whoever connects to the signals does so after construction: the first announcements
    // wait for the event loop.
    QTimer::singleShot(0, this, [this] {
        listInputs();
        announceLatency();
        emit historyChanged(HistoryFile::load(deps_.dataFolder));
    });
}

TimingController::~TimingController() {
    deps_.beats.setListener(nullptr);
    if (run_ && deps_.capture != nullptr)
        deps_.capture->stop();
}

void TimingController::announceState() {
    emit inputsChanged(inputs_, text(settings_.input.empty() ? defaultInput_ : settings_.input));
    announceLatency();
    emit listeningChanged(captureStarted_);
    emit historyChanged(HistoryFile::load(deps_.dataFolder));
}

void TimingController::setListen(bool on) {
    if (settings_.listen != on) {
        settings_.listen = on;
        saveSettings();
    }
    if (on && clickRunning_ && !run_)
        beginRun();
    else if (!on && run_ && !calibrating_)
        endRun();
}

void TimingController::chooseInput(const QString& sourceName) {
    const std::string name = sourceName.toStdString();
    if (name == settings_.input)
        return;
    settings_.input = name;
    saveSettings();
    emit inputsChanged(inputs_, sourceName);
    // A recording goes on from the new input as a new run.
    if (run_ && !calibrating_) {
        endRun();
        if (clickRunning_ && wantsRecording())
            beginRun();
    }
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
    ms = std::isfinite(ms)
             ? std::clamp(ms, -TimingSettings::kLatencyLimitMs, TimingSettings::kLatencyLimitMs)
             : 0.0;
    if (ms == settings_.manualOffsetMs)
        return;
    settings_.manualOffsetMs = ms;
    saveSettings();
    applyLatency();
    announceLatency();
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
    if (!run_ && wantsRecording() && !refused_)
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
    if (calibrating_ && !beat.muted && ++calibrationBeats_ == kCalibrationBeats) {
        // Not from inside the click's own notification: ending may stop the click.
        QTimer::singleShot(0, this, [this] {
            if (!calibrating_ || !run_)
                return;
            // A click started only to calibrate stops; one the player started plays on, and
            // is listened to again if Listen is on.
            const bool playerStarted = !startedClickToCalibrate_;
            endRun();
            if (playerStarted && clickRunning_ && settings_.listen)
                beginRun();
        });
    }
}

int TimingController::runTag() const {
    return runSerial_ % kRunTags;
}

void TimingController::clickStopped(std::optional<double> stopDacTime) {
    clickRunning_ = false;
    if (run_)
        endRun(stopDacTime);
}

void TimingController::hitTimed(const TimedHit& timed) {
    hits_.push_back(timed);
    emit hit(timed);
}

void TimingController::beginRun() {
    if (deps_.capture == nullptr) {
        refused_ = true;
        emit status(QStringLiteral("Cannot listen: no sound server answers."));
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
    origins_.clear();
    saidProblem_ = false;
    captureStarted_ = false;
    captureAttempts_ = 0;
    runStart_ = RunStart::local(deps_.now());
    startCapture();
}

void TimingController::startCapture() {
    // The click's first beat is queued before its connection to the sound server may be up:
    // the recording is tried again as the beats start to sound.
    if (deps_.capture->start(settings_.input)) {
        captureStarted_ = true;
        poll_->start();
        emit listeningChanged(true);
        emit status(calibrating_ ? QStringLiteral("Calibrating: listening for the click...")
                                 : QStringLiteral("Listening."));
        return;
    }
    if (++captureAttempts_ < kCaptureAttempts)
        return;
    refused_ = true;
    run_.reset();
    emit status(QStringLiteral("Cannot listen: %1.").arg(text(deps_.capture->lastError())));
    if (calibrating_)
        finishCalibration(std::nullopt);
}

void TimingController::endRun(std::optional<double> stopDacTime) {
    pollInput();
    poll_->stop();
    deps_.capture->stop();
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
    if (hits_.empty()) {
        if (!saidProblem_)
            emit status(QStringLiteral("No hit was heard."));
        return;
    }
    keepRun(figures);
    emit status(QStringLiteral("%1 hits, mean %2 ms, spread %3 ms.")
                    .arg(figures.all.hits)
                    .arg(text(decimalText(figures.all.meanMs, 1)),
                         text(decimalText(figures.all.spreadMs, 1))));
}

void TimingController::keepRun(const RunFigures& figures) {
    std::string path;
    std::error_code error;
    if (!saveRunFile(deps_.dataFolder, runStart_, hits_, path, error))
        reportFailedSave(path, error);
    error.clear();
    if (!HistoryFile::append(deps_.dataFolder, RunSummary::of(runStart_, figures), error) && error)
        reportFailedSave(deps_.dataFolder + std::string(HistoryFile::kFileName), error);
    emit historyChanged(HistoryFile::load(deps_.dataFolder));
}

void TimingController::finishCalibration(std::optional<double> roundTrip) {
    calibrating_ = false;
    emit calibrating(false);
    if (roundTrip) {
        settings_.calibrationMs = std::clamp(*roundTrip * 1000.0, -TimingSettings::kLatencyLimitMs,
                                             TimingSettings::kLatencyLimitMs);
        saveSettings();
        emit status(QStringLiteral("Calibrated: the click comes back %1 ms late.")
                        .arg(text(decimalText(*settings_.calibrationMs, 2))));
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
    CaptureSource& capture = *deps_.capture;
    if (capture.state() == CaptureSource::State::Failed) {
        if (!saidProblem_)
            emit status(QStringLiteral("Listening stopped: %1.").arg(text(capture.lastError())));
        saidProblem_ = true;
        return;
    }
    updateOrigin();
    while (const std::size_t count = capture.read(buffer_))
        run_->record(std::span<const std::int16_t>(buffer_.data(), count));
    if (capture.overflowed() && !saidProblem_) {
        saidProblem_ = true;
        emit status(QStringLiteral("Listening fell behind: hits after this are not timed."));
    }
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
    if (!run_ || !captureStarted_)
        return;
    // The server's first reports of a new recording are not settled yet.
    if (static_cast<double>(run_->recorded()) < kSettlingSeconds * kSampleRate)
        return;
    const std::optional<double> measured = deps_.capture->origin();
    if (!measured)
        return;
    if (!inputLatency_) {
        inputLatency_ = deps_.capture->inputLatency();
        announceLatency();
    }
    const std::int64_t now = run_->recorded();
    if (origins_.empty() || origins_.back().value != *measured)
        origins_.push_back({now, *measured});
    while (static_cast<double>(now - origins_.front().recorded) >
           kOriginWindowSeconds * kSampleRate)
        origins_.pop_front();
    // A report of the recording that is stale by the time it is made puts the origin later,
    // never earlier (a busy server, a sink rendering in blocks): the earliest of the recent
    // ones is the one to trust. The window still follows an input whose clock drifts from
    // the output's (a microphone on another sound card).
    std::vector<double> values(origins_.size());
    std::transform(origins_.begin(), origins_.end(), values.begin(),
                   [](const Origin& o) { return o.value; });
    const auto low = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 10);
    std::nth_element(values.begin(), low, values.end());
    run_->setRecordingOrigin(*low);
}

void TimingController::applyLatency() {
    if (!run_)
        return;
    // A calibration measures the round trip afresh: nothing stored may stand in for it.
    const double roundTrip = calibrating_ ? 0.0 : settings_.calibrationMs.value_or(0.0) / 1000.0;
    run_->setLatency(roundTrip, settings_.manualOffsetMs / 1000.0);
}

void TimingController::setWindowPlace(const TimingWindowPlace& place) {
    if (settings_.windowPlace == place)
        return;
    settings_.windowPlace = place;
    saveSettings();
}

void TimingController::saveSettings() {
    std::error_code error;
    if (!TimingSettingsFile::save(deps_.dataFolder, settings_, error))
        reportFailedSave(deps_.dataFolder + std::string(TimingSettingsFile::kFileName), error);
}

void TimingController::listInputs() {
    if (deps_.capture == nullptr)
        return;
    const QPointer<TimingController> self(this);
    const bool asked =
        deps_.capture->listSources([self](std::vector<CaptureSource::Source> sources,
                                          std::string defaultName, std::string error) {
            // Handed over to the UI thread, where the controller may be gone by then.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, sources = std::move(sources), defaultName = std::move(defaultName),
                 error = std::move(error)] {
                    if (self)
                        self->inputsListed(sources, defaultName, error);
                },
                Qt::QueuedConnection);
        });
    if (!asked && ++listAttempts_ < kListAttempts)
        listRetry_->start();
}

void TimingController::inputsListed(const std::vector<CaptureSource::Source>& sources,
                                    const std::string& defaultName, const std::string& error) {
    if (!error.empty())
        emit status(text(error));
    inputs_.clear();
    for (const auto& source : sources)
        inputs_.append(TimingInput{text(source.name), text(source.description)});
    if (inputs_.isEmpty())
        emit status(QStringLiteral("No input: the sound server has no source to record."));
    defaultInput_ = defaultName;
    emit inputsChanged(inputs_, text(settings_.input.empty() ? defaultName : settings_.input));
}

void TimingController::announceLatency() {
    const QString offset = text(decimalText(settings_.manualOffsetMs, 2));
    if (clickHeard_ && run_) {
        const double roundTrip = run_->measuredRoundTrip().value_or(0.0) * 1000.0;
        emit latency(QStringLiteral("Latency: measured from the click heard in the input (%1 ms "
                                    "beyond the sound server's reports), offset %2 ms.")
                         .arg(text(decimalText(roundTrip, 2)), offset));
    } else if (settings_.calibrationMs) {
        emit latency(QStringLiteral("Latency: calibrated, %1 ms beyond the sound server's "
                                    "reports, offset %2 ms.")
                         .arg(text(decimalText(*settings_.calibrationMs, 2)), offset));
    } else if (inputLatency_) {
        emit latency(QStringLiteral("Latency: the sound server's reports (input %1 ms), offset "
                                    "%2 ms; not calibrated.")
                         .arg(text(decimalText(*inputLatency_ * 1000.0, 1)), offset));
    } else {
        emit latency(
            QStringLiteral("Latency: the sound server's reports, offset %1 ms; not calibrated.")
                .arg(offset));
    }
}

} // namespace orvalin
