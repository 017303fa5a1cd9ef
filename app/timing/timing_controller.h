// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/timing/input_list.h"
#include "app/timing/run_input.h"
#include "app/timing/timing_settings_store.h"
#include "app/timing/wake_notifier.h"
#include "engine/beat_report_out.h"
#include "engine/capture_source.h"
#include "timing/core/history_file.h"
#include "timing/core/listening_run.h"
#include "timing/core/run_interruption.h"
#include "timing/core/run_start.h"
#include "timing/core/timing_figures.h"
#include "timing/core/timing_settings_file.h"
#include "timing/window/timing_input.h"

#include <QList>
#include <QObject>
#include <QString>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvalin {

/// Listening while the click plays: records the chosen input while Listen is on and the click
/// plays (Play, the trainer, silent bars; not the tone), times every hit against the clicks of
/// the pattern, and keeps each run (timing/<start>.csv and the history) when the click stops.
/// The run's life is kept here; the recording and its origin are RunInput's, the settings
/// (timing.ini in the data folder) TimingSettingsStore's, the list of inputs InputList's. The
/// input is read when it says a fragment of recording waits, never by polling. The window
/// connects to the slots and signals; without one, listen=1 in the file is enough.
///
/// Only the chosen input is listened to. One the server does not list is not listened to and
/// said to be missing; one that goes away during a run (or that the server moves the recording
/// off) ends the run, which is kept marked as such, and is taken up again, as a new run, when
/// the server lists it again. A recording the program fell behind with ends its run the same
/// way and starts a new one, placed afresh. UI thread only.
class TimingController final : public QObject, private BeatListener, private TimedHitSink {
    Q_OBJECT
  public:
    struct Deps {
        BeatReportOut& beats;   ///< the click's beats as they sound
        CaptureSource* capture; ///< the input; null without a sound server
        std::string dataFolder; ///< ends with "/"
        /// Starts (true) or stops the click, for calibrating while it is not playing.
        std::function<void(bool play)> playClick = {};
        /// The local time a run starts, for its file name.
        std::function<std::time_t()> now = [] { return std::time(nullptr); };
    };

    explicit TimingController(Deps deps, QObject* parent = nullptr);
    ~TimingController() override;

    const TimingSettings& settings() const { return settings_.settings(); }
    /// Recording now.
    bool recording() const { return run_ != nullptr; }
    /// The hits of the run that plays, or of the last one.
    const std::vector<TimedHit>& runHits() const { return hits_; }

    /// Says again what a window opened now must show: the inputs, the latency in use, whether
    /// it is recording, the history.
    void announceState();

    /// Takes samples waiting in the input and times the hits in them; runs by itself whenever
    /// the input says a fragment of recording waits.
    void pollInput();

  public slots:
    void setListen(bool on);
    void chooseInput(const QString& sourceName);
    void calibrate();
    void setManualOffset(double ms);
    /// Where the user left the Timing window, kept for the next run.
    void setWindowPlace(const TimingWindowPlace& place);

  signals:
    void listeningChanged(bool recording);
    void inputsChanged(const QList<orvalin::TimingInput>& inputs, const QString& current);
    void hit(const orvalin::TimedHit& hit);
    void runEnded(const std::vector<orvalin::TimedHit>& hits, const orvalin::RunFigures& figures);
    void historyChanged(const std::vector<orvalin::RunSummary>& history);
    void status(const QString& line);
    void latency(const QString& line);
    void calibrating(bool on);

  private:
    // BeatListener
    int beatQueued(std::span<const std::int16_t> samples) override;
    bool wantsSamples() const override;
    void beatStarted(const BeatReport& beat) override;
    void clickStopped(std::optional<double> stopDacTime) override;
    // TimedHitSink
    void hitTimed(const TimedHit& timed) override;

    bool wantsRecording() const { return settings().listen || calibrating_; }
    void beginRun();
    void startCapture();
    int runTag() const;
    void endRun(std::optional<double> stopDacTime = std::nullopt,
                RunInterruption interruption = RunInterruption::None);
    void finishCalibration(std::optional<double> roundTrip);
    void updateOrigin();
    void applyLatency();
    void announceInputs();
    void announceLatency();
    void keepRun(const RunFigures& figures, RunInterruption interruption);
    void inputsListed();
    /// The input a run records: the chosen one, else the server's default (once listed).
    std::string runInputName() const;
    /// What the user reads for that input.
    QString runInputLabel() const;
    bool runInputMissing() const;
    void readInput();
    void loseInput(CaptureSource::State state);
    void fallBehind();

    Deps deps_;
    TimingSettingsStore settings_;
    InputList* inputs_;
    WakeNotifier* wake_;
    std::optional<RunInput> input_; // with a capture only
    std::unique_ptr<ListeningRun> run_;
    std::optional<std::int64_t> firstBeat_; // the click's index of the run's first beat
    RunStart runStart_;
    std::vector<TimedHit> hits_;
    bool clickRunning_ = false; // the click plays beat buffers
    bool calibrating_ = false;
    bool startedClickToCalibrate_ = false;
    std::int64_t calibrationBeats_ = 0;
    bool refused_ = false; // the input could not be started for this click run
    bool captureStarted_ = false;
    bool clickHeard_ = false; // the run finds the click in the input
    int captureAttempts_ = 0;
    bool saidProblem_ = false; // a run says its one problem once
    // Listening waits for the chosen input to be listed again: it was lost, or missing at the
    // run's start. Ends with the click run or a new choice.
    bool waitingForInput_ = false;
    int runSerial_ = 0;
    std::optional<double> inputLatency_;
};

} // namespace orvalin
