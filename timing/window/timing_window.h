// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "timing/core/history_file.h"
#include "timing/core/hit_matcher.h"
#include "timing/core/timing_figures.h"
#include "timing/window/timing_input.h"
#include "widgets/panel_look_window.h"

#include <QList>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace orvalin {

class BiasTable;
class FiguresTable;
class HistoryPlot;
class LiveNeedle;
class OffsetHistogram;
class OffsetScatter;

/// "Orvalin Timing": where the player turns listening on, chooses the input, sets the latency,
/// and sees how the hits sat against the click: live while playing, the whole run when the
/// click stops, and the runs before it. The window only shows and asks; what it is asked is
/// reported through its signals, and the set…/show… calls never report anything back.
class TimingWindow : public PanelLookWindow {
    Q_OBJECT

  public:
    static constexpr double kManualOffsetLimitMs = 200.0;

    TimingWindow();

  signals:
    void listenToggled(bool on);
    void inputChosen(const QString& sourceName);
    void calibrateRequested();
    void manualOffsetChanged(double ms);

  public slots:
    void setListen(bool on);
    /// The sources to choose from, in the order given (the default first), `current` chosen;
    /// a `current` not among them is shown first, as missing.
    void setInputs(const QList<TimingInput>& inputs, const QString& current);
    /// Says that the input is being recorded; the live needle starts afresh with it.
    void showListening(bool recording);
    void showHit(const orvalin::TimedHit& hit);
    void showRun(const std::vector<orvalin::TimedHit>& hits, const orvalin::RunFigures& figures);
    void showHistory(const std::vector<orvalin::RunSummary>& runs);
    /// A problem in one line ("No input device"); an empty line clears it.
    void showStatus(const QString& line);
    /// Which latency is in use, in one line.
    void showLatency(const QString& line);
    /// Held within ±kManualOffsetLimitMs; not a number shows 0.
    void setManualOffset(double ms);
    void setCalibrating(bool calibrating);

  private:
    void showStatusLine();

    QCheckBox* listen_ = nullptr;
    QComboBox* input_ = nullptr;
    QPushButton* calibrate_ = nullptr;
    QDoubleSpinBox* manualOffset_ = nullptr;
    QLabel* latency_ = nullptr;
    QLabel* status_ = nullptr;
    LiveNeedle* needle_ = nullptr;
    OffsetScatter* scatter_ = nullptr;
    OffsetHistogram* histogram_ = nullptr;
    FiguresTable* figures_ = nullptr;
    BiasTable* bias_ = nullptr;
    HistoryPlot* history_ = nullptr;
    QLabel* historyLine_ = nullptr;
    QPushButton* close_ = nullptr;
    QString problem_;
    bool recording_ = false;
};

} // namespace orvalin
