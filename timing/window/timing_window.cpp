// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/window/timing_window.h"

#include "timing/window/bias_table.h"
#include "timing/window/figures_table.h"
#include "timing/window/history_plot.h"
#include "timing/window/live_needle.h"
#include "timing/window/offset_histogram.h"
#include "timing/window/offset_scatter.h"
#include "timing/window/timing_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace orvalin {

namespace {

// Builds the timing window from its controls, labels, tables and plots, and passes what it is
// given on to them. Data comes in through the set and show methods, while the user's actions leave
// as signals. Setters that change an input control hold back that control's signals, so a value
// set by the program does not return as a request. The only state kept beside the widgets is the
// recording flag and the current problem line, which showStatusLine joins into one label.
constexpr int kLeftColumnWidth = 290;

QLabel* heading(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The history in words: how many runs, and how the spread went from the first to the last.
QString historyText(const std::vector<RunSummary>& played) {
    // The cases below read front() and back(), which need at least one run.
    if (played.empty())
        return QStringLiteral("No runs yet");
    // With one run, first and last are the same element, so the mean is given instead of a change
    // in spread.
    if (played.size() == 1)
        return QStringLiteral("1 run: spread %1, mean %2")
            .arg(plainMs(played.front().spreadMs), signedMs(played.front().meanMs));
    // The count fills %1 first, then the two spreads fill %2 and %3 together: three runs going
    // from 8.1 to 5.4 read "3 runs: spread 8.1 ms → 5.4 ms".
    return QStringLiteral("%1 runs: spread %2 \u2192 %3")
        .arg(played.size())
        .arg(plainMs(played.front().spreadMs), plainMs(played.back().spreadMs));
}

// Shared by the constructor and setCalibrating, so the idle text, with its Alt+C shortcut, returns
// unchanged when calibration ends.
QString calibrateText(bool calibrating) {
    return calibrating ? QStringLiteral("Calibrating\u2026") : QStringLiteral("&Calibrate");
}

} // namespace

// The widgets are created first, then laid out, then put in their empty state, and connected last.
// Each has the window as its parent, which deletes it.
TimingWindow::TimingWindow() : PanelLookWindow(QStringLiteral("Orvalin Timing")) {
    setObjectName(QStringLiteral("timingWindow"));

    listen_ = new QCheckBox(QStringLiteral("&Listen"), this);
    listen_->setObjectName(QStringLiteral("listen"));
    input_ = new QComboBox(this);
    input_->setObjectName(QStringLiteral("input"));
    // The width follows the 18 characters set next rather than the longest entry, so a long source
    // description cannot push against the fixed column.
    input_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    input_->setMinimumContentsLength(18);
    calibrate_ = new QPushButton(calibrateText(false), this);
    calibrate_->setObjectName(QStringLiteral("calibrate"));
    manualOffset_ = new QDoubleSpinBox(this);
    manualOffset_->setObjectName(QStringLiteral("manualOffset"));
    // The spin box's default range starts at 0 and would refuse negative offsets. setManualOffset
    // clamps to the same limit.
    manualOffset_->setRange(-kManualOffsetLimitMs, kManualOffsetLimitMs);
    manualOffset_->setDecimals(1);
    manualOffset_->setSingleStep(0.5);
    manualOffset_->setSuffix(QStringLiteral(" ms"));
    manualOffset_->setAlignment(Qt::AlignRight);
    // Reported when the typing is done, not at every digit.
    manualOffset_->setKeyboardTracking(false);
    latency_ = new QLabel(this);
    latency_->setObjectName(QStringLiteral("latency"));
    latency_->setWordWrap(true);
    // Room for two lines and for the status line, so a longer one does not move the rest.
    latency_->setMinimumHeight(2 * latency_->fontMetrics().lineSpacing());
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    // The second rule applies while the label's dynamic property "problem" is true, and turns the
    // text from green to orange.
    status_->setStyleSheet(QStringLiteral("QLabel { color: #9dff3c; }"
                                          "QLabel[problem=\"true\"] { color: #ffb040; }"));
    // Room for two lines: a lost input's line names it.
    status_->setWordWrap(true);
    status_->setMinimumHeight(2 * status_->fontMetrics().lineSpacing());
    needle_ = new LiveNeedle(this);
    figures_ = new FiguresTable(this);
    bias_ = new BiasTable(this);
    scatter_ = new OffsetScatter(this);
    histogram_ = new OffsetHistogram(this);
    history_ = new HistoryPlot(this);
    historyLine_ = new QLabel(this);
    historyLine_->setObjectName(QStringLiteral("historyLine"));
    historyLine_->setStyleSheet(QStringLiteral("color: #8c8c8c;"));
    close_ = new QPushButton(QStringLiteral("Close"), this);
    close_->setObjectName(QStringLiteral("close"));

    // Left: the controls, the live needle and the figures. Right: the plots.
    auto* controls = new QGridLayout;
    controls->setHorizontalSpacing(10);
    controls->setVerticalSpacing(6);
    controls->addWidget(listen_, 0, 0, 1, 2);
    auto* inputLabel = new QLabel(QStringLiteral("&Input"), this);
    inputLabel->setBuddy(input_);
    controls->addWidget(inputLabel, 1, 0);
    controls->addWidget(input_, 1, 1);
    auto* offsetLabel = new QLabel(QStringLiteral("&Offset"), this);
    offsetLabel->setBuddy(manualOffset_);
    controls->addWidget(offsetLabel, 2, 0);
    auto* offsetRow = new QHBoxLayout;
    offsetRow->addWidget(manualOffset_, 1);
    offsetRow->addWidget(calibrate_);
    controls->addLayout(offsetRow, 2, 1);
    controls->setColumnStretch(1, 1);

    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    left->addLayout(controls);
    left->addWidget(latency_);
    left->addWidget(status_);
    left->addSpacing(4);
    left->addWidget(needle_);
    left->addSpacing(6);
    left->addWidget(heading(this, QStringLiteral("Last run (+ = late)")));
    left->addWidget(figures_);
    left->addSpacing(4);
    auto* biasHeading = new QLabel(QStringLiteral("Mean offset by beat of the bar, ms"), this);
    biasHeading->setStyleSheet(QStringLiteral("color: #8c8c8c;"));
    left->addWidget(biasHeading);
    left->addWidget(bias_);
    left->addStretch(1);

    auto* lower = new QGridLayout;
    lower->setHorizontalSpacing(12);
    lower->setVerticalSpacing(4);
    lower->addWidget(heading(this, QStringLiteral("Offsets")), 0, 0);
    lower->addWidget(heading(this, QStringLiteral("History")), 0, 1);
    lower->addWidget(histogram_, 1, 0);
    lower->addWidget(history_, 1, 1);
    lower->addWidget(historyLine_, 2, 0, 1, 2, Qt::AlignRight);
    lower->setColumnStretch(0, 1);
    lower->setColumnStretch(1, 1);

    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(heading(this, QStringLiteral("Hits over the run")));
    right->addWidget(scatter_, 1);
    right->addSpacing(6);
    right->addLayout(lower);
    right->addSpacing(6);
    right->addWidget(close_, 0, Qt::AlignRight);

    auto* columns = new QHBoxLayout(this);
    // The top margin includes kTitleHeight, so the content starts below that strip.
    columns->setContentsMargins(14, kTitleHeight + 10, 14, 12);
    columns->setSpacing(18);
    // A layout cannot be given a fixed width itself, so the left column sits in a widget that can.
    auto* leftHolder = new QWidget(this);
    leftHolder->setFixedWidth(kLeftColumnWidth);
    leftHolder->setLayout(left);
    // Otherwise the style's default margins would be taken out of the 290 pixels.
    left->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(leftHolder);
    columns->addLayout(right, 1);
    // Measured before the first texts are set. The latency and status labels already claim their
    // two lines through their minimum heights.
    setFixedSize(sizeHint());

    setInputs({}, {});
    showLatency({});
    showHistory({});
    connect(listen_, &QCheckBox::toggled, this, &TimingWindow::listenToggled);
    // The activated signal comes only from the user's own choice, not from setCurrentIndex. It
    // also comes when the current entry is picked again, so inputChosen can repeat a name.
    connect(input_, &QComboBox::activated, this, [this](int index) {
        // The item's data holds the source's name; the visible text may be its description or
        // carry "(missing)".
        const QString name = input_->itemData(index).toString();
        if (!name.isEmpty())
            emit inputChosen(name);
    });
    connect(calibrate_, &QPushButton::clicked, this, &TimingWindow::calibrateRequested);
    connect(manualOffset_, &QDoubleSpinBox::valueChanged, this, &TimingWindow::manualOffsetChanged);
    // Hiding keeps the window and its contents, so the last run is still there when it is shown
    // again.
    connect(close_, &QPushButton::clicked, this, &QWidget::hide);
    setFirstControl(listen_);
}

void TimingWindow::setListen(bool on) {
    // Without this, setChecked would emit toggled, and through it listenToggled, whenever the
    // state changes.
    const QSignalBlocker quiet(listen_);
    listen_->setChecked(on);
}

void TimingWindow::setInputs(const QList<TimingInput>& inputs, const QString& current) {
    const QSignalBlocker quiet(input_);
    input_->clear();
    for (const TimingInput& input : inputs)
        input_->addItem(input.description.isEmpty() ? input.name : input.description, input.name);
    // With no sources the placeholder is shown even when `current` is set. Its empty data keeps
    // the activated handler from reporting it as a choice.
    if (inputs.isEmpty()) {
        input_->addItem(QStringLiteral("No input device"), QString());
        input_->setEnabled(false);
        return;
    }
    // An earlier call with an empty list may have disabled the box.
    input_->setEnabled(true);
    // A chosen input the server no longer has stays the choice, shown as missing: showing
    // another would suggest it is the one listened to.
    if (!current.isEmpty() && input_->findData(current) < 0)
        input_->insertItem(0, QStringLiteral("%1 (missing)").arg(current), current);
    // findData gives -1 when `current` is empty, and max turns that into the first source. With
    // sources A and B and a `current` of C, the list is "C (missing)", A, B, and index 0 is C.
    input_->setCurrentIndex(std::max(0, input_->findData(current)));
}

void TimingWindow::showListening(bool recording) {
    // Only the change from not recording to recording clears the needle. A repeated true keeps the
    // hits shown so far, and so does stopping.
    if (recording && !recording_)
        needle_->clear();
    recording_ = recording;
    showStatusLine();
}

void TimingWindow::showHit(const TimedHit& hit) {
    needle_->addHit(hit.offsetMs, hit.muted);
}

// The plots take the hits with the overall mean, the tables take the whole set of figures. The
// tables must be filled before the size is fixed again, because sizeHint has to see their new
// rows.
void TimingWindow::showRun(const std::vector<TimedHit>& hits, const RunFigures& figures) {
    scatter_->setRun(hits, figures.all.meanMs, figures.all.driftMsPerMinute);
    histogram_->setRun(hits, figures.all.meanMs);
    figures_->setFigures(figures);
    bias_->setFigures(figures);
    // A long bar (more positions than fit in a row) needs more rows: the window grows down.
    setFixedSize(sizeHint());
}

void TimingWindow::showHistory(const std::vector<RunSummary>& runs) {
    // The plot gets the full list, but the words below describe what playedRuns returns, so their
    // count need not be runs.size().
    history_->setRuns(runs);
    historyLine_->setText(historyText(playedRuns(runs)));
}

void TimingWindow::showStatus(const QString& line) {
    // Kept rather than written straight to the label, because showListening rebuilds the same text
    // later and must still find the problem.
    problem_ = line;
    showStatusLine();
}

void TimingWindow::showLatency(const QString& line) {
    latency_->setText(line.isEmpty() ? QStringLiteral("Latency: not known yet") : line);
}

void TimingWindow::setManualOffset(double ms) {
    const QSignalBlocker quiet(manualOffset_);
    // NaN is caught first because clamp would hand it back unchanged. Infinities do clamp, and 250
    // becomes 200. The box then rounds to one decimal, so 3.26 shows as 3.3, and the caller is not
    // told of either change.
    manualOffset_->setValue(
        std::isnan(ms) ? 0.0 : std::clamp(ms, -kManualOffsetLimitMs, kManualOffsetLimitMs));
}

void TimingWindow::setCalibrating(bool calibrating) {
    // Disabled while calibrating, so a second request cannot be clicked in the meantime.
    calibrate_->setEnabled(!calibrating);
    calibrate_->setText(calibrateText(calibrating));
}

void TimingWindow::showStatusLine() {
    // A problem outranks the listening line, but while recording the window still says so.
    const QString listening = QStringLiteral("\u25cf Listening\u2026");
    // When not recording, the label shows the problem alone, or nothing if there is none. When
    // recording with a problem it reads like "● Listening…  No input device".
    QString text = problem_;
    if (recording_)
        text = problem_.isEmpty() ? listening : listening + QStringLiteral("  ") + problem_;
    status_->setText(text);
    // The look depends on the problem alone, so with one present the listening part of the line
    // takes it too.
    setProblemLook(*status_, !problem_.isEmpty());
}

} // namespace orvalin
