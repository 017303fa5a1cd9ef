// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/practice/practice_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace orvalin {

namespace {

// Builds the practice window and keeps its controls, its reported settings and its clock line in
// step. The controls themselves hold the settings, except for the beat patterns, which live in
// patterns_ with one pattern for each meter. A user's change runs through reportChange, which
// reads everything back and emits the full settings; setSettings raises showing_ to keep that path
// quiet while it fills the controls. The times are asked for through timesWanted and come back
// through showTimes, with a timer that repeats the request while the click plays and the window is
// visible.
QSpinBox* makeSpin(QWidget* parent, const char* name, int low, int high, const QString& suffix) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(low, high);
    spin->setSuffix(suffix);
    spin->setAlignment(Qt::AlignRight);
    return spin;
}

// A number of bars, "1 bar" or "2 bars".
QSpinBox* makeBarsSpin(QWidget* parent, const char* name, int low, int high) {
    QSpinBox* spin = makeSpin(parent, name, low, high, QStringLiteral(" bars"));
    const auto fitSuffix = [spin](int value) {
        spin->setSuffix(value == 1 ? QStringLiteral(" bar") : QStringLiteral(" bars"));
    };
    QObject::connect(spin, &QSpinBox::valueChanged, spin, fitSuffix);
    // valueChanged fires only when the value moves, so the first suffix is set by hand. A box
    // whose range starts at 1 opens at 1 and has to read "1 bar" before anyone touches it.
    fitSuffix(spin->value());
    return spin;
}

// A pattern cell's letter and look: the accent lit in the display's green, an ordinary beat
// green on black like the other values, a muted beat dark.
void showMark(QPushButton& cell, BeatMark mark) {
    switch (mark) {
    case BeatMark::Accent:
        cell.setText(QStringLiteral("A"));
        cell.setToolTip(QStringLiteral("Accent"));
        // The cell shows a single letter, so the tooltip's words also serve as the description for
        // assistive tools. The colours alone would not tell them which mark is set.
        cell.setAccessibleDescription(cell.toolTip());
        cell.setStyleSheet(QStringLiteral("QPushButton { color: #000000; background: #9dff3c;"
                                          " font-weight: bold; }"));
        break;
    case BeatMark::Normal:
        cell.setText(QStringLiteral("N"));
        cell.setToolTip(QStringLiteral("Normal beat"));
        cell.setAccessibleDescription(cell.toolTip());
        cell.setStyleSheet(QStringLiteral("QPushButton { color: #9dff3c; background: #000000; }"));
        break;
    case BeatMark::Mute:
        cell.setText(QStringLiteral("M"));
        cell.setToolTip(QStringLiteral("Muted beat"));
        cell.setAccessibleDescription(cell.toolTip());
        cell.setStyleSheet(QStringLiteral("QPushButton { color: #6a6a6a; background: #000000; }"));
        break;
    }
}

} // namespace

PracticeWindow::PracticeWindow() : PanelLookWindow(QStringLiteral("Orvalin Practice")) {
    setObjectName(QStringLiteral("practiceWindow"));

    gapEnabled_ = new QCheckBox(QStringLiteral("On"), this);
    gapEnabled_->setObjectName(QStringLiteral("gapEnabled"));
    playBars_ =
        makeBarsSpin(this, "playBars", PracticeSettings::kMinBars, PracticeSettings::kMaxBars);
    muteBars_ =
        makeBarsSpin(this, "muteBars", PracticeSettings::kMinBars, PracticeSettings::kMaxBars);
    randomPercent_ = makeSpin(this, "randomPercent", 0, PracticeSettings::kMaxRandomPercent,
                              QStringLiteral(" %"));
    randomPercent_->setSingleStep(5);
    countInBars_ = makeBarsSpin(this, "countInBars", 0, PracticeSettings::kMaxCountInBars);
    // The special text replaces number and suffix at the box's minimum. The minimum here is 0, so
    // no count-in reads "Off" and not "0 bars".
    countInBars_->setSpecialValueText(QStringLiteral("Off"));
    auto* cells = new QHBoxLayout;
    cells->setSpacing(4);
    // One cell is made for each beat of the longest meter, and showPattern later hides those
    // beyond the current one. A meter change therefore creates no widgets.
    for (int beat = 0; beat < kMaxBeatsPerMeasure; ++beat) {
        auto* cell = new QPushButton(this);
        cell->setObjectName(QStringLiteral("patternBeat%1").arg(beat + 1));
        cell->setFixedSize(26, 24);
        cell->setAccessibleName(QStringLiteral("Beat %1").arg(beat + 1));
        // beat is captured by value, so each cell keeps its own index after the loop has moved on.
        // Names count from 1 and indices from 0: patternBeat3 calls cyclePatternCell(2).
        connect(cell, &QPushButton::clicked, this, [this, beat] { cyclePatternCell(beat); });
        patternCells_[static_cast<std::size_t>(beat)] = cell;
        cells->addWidget(cell);
    }
    cells->addStretch();
    stepsEnabled_ = new QCheckBox(QStringLiteral("On"), this);
    stepsEnabled_->setObjectName(QStringLiteral("stepsEnabled"));
    stepRepeat_ = new QCheckBox(QStringLiteral("R&epeat"), this);
    stepRepeat_->setObjectName(QStringLiteral("stepRepeat"));
    auto* stepsSwitches = new QHBoxLayout;
    stepsSwitches->setSpacing(14);
    stepsSwitches->addWidget(stepsEnabled_);
    stepsSwitches->addWidget(stepRepeat_);
    stepsSwitches->addStretch();
    stepAdd_ = makeSpin(this, "stepAdd", 1, PracticeSettings::kMaxStepAdd, QStringLiteral(" BPM"));
    stepAdd_->setPrefix(QStringLiteral("+"));
    stepBars_ =
        makeBarsSpin(this, "stepBars", PracticeSettings::kMinBars, PracticeSettings::kMaxBars);
    auto* stepEvery = new QHBoxLayout;
    stepEvery->setSpacing(6);
    stepEvery->addWidget(stepAdd_);
    auto* every = new QLabel(QStringLiteral("every"), this);
    every->setBuddy(stepBars_);
    stepEvery->addWidget(every);
    stepEvery->addWidget(stepBars_);
    stepEvery->addStretch();
    stepTarget_ = makeSpin(this, "stepTarget", kMinTempo, kMaxTempo, QStringLiteral(" BPM"));
    countVoice_ = new QCheckBox(QStringLiteral("Bars"), this);
    countVoice_->setObjectName(QStringLiteral("countVoice"));
    countInVoice_ = new QCheckBox(QStringLiteral("Cou&nt-in"), this);
    countInVoice_->setObjectName(QStringLiteral("countInVoice"));
    auto* voiceSwitches = new QHBoxLayout;
    voiceSwitches->setSpacing(14);
    voiceSwitches->addWidget(countVoice_);
    voiceSwitches->addWidget(countInVoice_);
    voiceSwitches->addStretch();
    timerMinutes_ = makeSpin(this, "timerMinutes", 0, PracticeSettings::kMaxTimerMinutes,
                             QStringLiteral(" min"));
    timerMinutes_->setSpecialValueText(QStringLiteral("Off"));
    times_ = new QLabel(this);
    times_->setObjectName(QStringLiteral("practiceTimes"));
    // Two of the boxes show just "On", and the voice boxes show "Bars" and "Count-in". The
    // accessible names say what each one switches without relying on the row label beside it.
    gapEnabled_->setAccessibleName(QStringLiteral("Silent bars on"));
    stepsEnabled_->setAccessibleName(QStringLiteral("Steps on"));
    countVoice_->setAccessibleName(QStringLiteral("Count the bars aloud"));
    countInVoice_->setAccessibleName(QStringLiteral("Count the count-in aloud"));
    close_ = new QPushButton(QStringLiteral("Close"), this);
    close_->setObjectName(QStringLiteral("close"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(6);
    // The ampersand in a label marks its shortcut letter, and the buddy is the control that
    // receives the focus. "&Silent bars" thus sends Alt+S to gapEnabled_. A new row needs a letter
    // that no other label or box here uses.
    const auto addRow = [&](int row, const QString& label, QWidget* control) {
        auto* text = new QLabel(label, this);
        text->setBuddy(control);
        grid->addWidget(text, row, 0);
        grid->addWidget(control, row, 1);
    };
    addRow(0, QStringLiteral("&Silent bars"), gapEnabled_);
    addRow(1, QStringLiteral("&Play"), playBars_);
    addRow(2, QStringLiteral("&Mute"), muteBars_);
    addRow(3, QStringLiteral("&Random mute"), randomPercent_);
    addRow(4, QStringLiteral("&Count-in"), countInBars_);
    auto* patternLabel = new QLabel(QStringLiteral("&Beats"), this);
    patternLabel->setBuddy(patternCells_[0]);
    grid->addWidget(patternLabel, 5, 0);
    grid->addLayout(cells, 5, 1);
    // Does the same for a row that holds several controls. A layout cannot take the focus, so the
    // buddy is passed separately.
    const auto addLayoutRow = [&](int row, const QString& label, QWidget* buddy, QLayout* row_) {
        auto* text = new QLabel(label, this);
        text->setBuddy(buddy);
        grid->addWidget(text, row, 0);
        grid->addLayout(row_, row, 1);
    };
    addLayoutRow(6, QStringLiteral("S&teps"), stepsEnabled_, stepsSwitches);
    addLayoutRow(7, QStringLiteral("A&dd"), stepAdd_, stepEvery);
    addRow(8, QStringLiteral("Tar&get"), stepTarget_);
    addLayoutRow(9, QStringLiteral("Co&unt aloud"), countVoice_, voiceSwitches);
    addRow(10, QStringLiteral("T&imer"), timerMinutes_);
    grid->addWidget(new QLabel(QStringLiteral("Today"), this), 11, 0);
    grid->addWidget(times_, 11, 1);
    // Row 12 follows "Today" in row 11. The row numbers are written out, so a row inserted above
    // has to move this one too.
    ownSounds_.place(*this, *grid, 12);

    auto* layout = new QVBoxLayout(this);
    // The top margin includes kTitleHeight, which keeps the first row below the title area.
    layout->setContentsMargins(14, kTitleHeight + 10, 14, 12);
    layout->setSpacing(12);
    layout->addLayout(grid);
    layout->addWidget(close_, 0, Qt::AlignRight);
    saveProblem_ = new QLabel(this);
    saveProblem_->setObjectName(QStringLiteral("saveProblem"));
    setProblemLook(*saveProblem_, true);
    saveProblem_->setWordWrap(true);
    saveProblem_->hide();
    layout->addWidget(saveProblem_);
    // These values give "9:59:59    59:59 left". The text must be in the label before sizeHint()
    // is read, since the size is fixed from it and the real times come later.
    showTimes(std::int64_t{3599}, 35999); // the widest the times get, for the size
    // Has to come before setMeter(1), which hides the cells after the first and would make the
    // hint too narrow for longer meters.
    setFixedSize(sizeHint());             // with all seven cells, the most a bar has
    showTimes(std::nullopt, 0);

    // The controls get their starting values before the change signals are connected, so building
    // the window reports nothing.
    setSettings({});
    setMeter(1);
    for (QCheckBox* box : {gapEnabled_, stepsEnabled_, stepRepeat_, countVoice_, countInVoice_})
        connect(box, &QCheckBox::toggled, this, [this] { reportChange(); });
    for (QSpinBox* spin : {playBars_, muteBars_, randomPercent_, countInBars_, stepAdd_, stepBars_,
                           stepTarget_, timerMinutes_})
        connect(spin, &QSpinBox::valueChanged, this, [this] { reportChange(); });
    // A new limit changes the time left at once.
    connect(timerMinutes_, &QSpinBox::valueChanged, this, &PracticeWindow::timesWanted);
    // Closing only hides the window. Its controls keep their values, and hideEvent stops the
    // timer.
    connect(close_, &QPushButton::clicked, this, &QWidget::hide);
    timesTick_ = new QTimer(this);
    timesTick_->setObjectName(QStringLiteral("timesTick"));
    timesTick_->setInterval(1000);
    connect(timesTick_, &QTimer::timeout, this, &PracticeWindow::timesWanted);
    setFirstControl(gapEnabled_);
}

// Works on a clamped copy, so values outside the limits are corrected before they reach the
// controls. Each setter can fire its own signal, and without showing_ the first one would report a
// mixture of new and old values. The flag does not cover timesWanted: a new timer limit still asks
// for fresh times.
void PracticeWindow::setSettings(const PracticeSettings& settings) {
    const PracticeSettings s = settings.clamped();
    showing_ = true;
    gapEnabled_->setChecked(s.gapEnabled);
    playBars_->setValue(s.playBars);
    muteBars_->setValue(s.muteBars);
    randomPercent_->setValue(s.randomPercent);
    countInBars_->setValue(s.countInBars);
    patterns_ = s.patterns;
    // patterns_ must be replaced first, because the cells are drawn from it. The meter stays as it
    // was, so the cells show the new pattern for the same number of beats.
    showPattern();
    stepsEnabled_->setChecked(s.stepsEnabled);
    stepAdd_->setValue(s.stepAdd);
    stepBars_->setValue(s.stepBars);
    stepTarget_->setValue(s.stepTarget);
    stepRepeat_->setChecked(s.stepRepeat);
    countVoice_->setChecked(s.countVoice);
    countInVoice_->setChecked(s.countInVoice);
    timerMinutes_->setValue(s.timerMinutes);
    showing_ = false;
}

void PracticeWindow::setMeter(int beatsPerMeasure) {
    // Limits the meter to the patterns there are: 0 becomes 1, and 9 becomes 7. This keeps meter_
    // - 1 a valid index wherever patterns_ is read.
    meter_ = std::clamp(beatsPerMeasure, 1, kMaxBeatsPerMeasure);
    showPattern();
}

void PracticeWindow::showPattern() {
    // The pattern for a meter of n beats is at index n - 1, so 4 beats use patterns_[3]. Going to
    // another meter and back finds the earlier marks again.
    const BeatPattern& pattern = patterns_[static_cast<std::size_t>(meter_ - 1)];
    for (int beat = 0; beat < kMaxBeatsPerMeasure; ++beat) {
        QPushButton& cell = *patternCells_[static_cast<std::size_t>(beat)];
        // Cells past the bar's end are hidden but still get their mark. With a meter of 3, beats 0
        // to 2 are visible.
        cell.setVisible(beat < meter_);
        showMark(cell, pattern[static_cast<std::size_t>(beat)]);
    }
}

// Changes the stored mark of the current meter only, then redraws and reports. The order matters
// because both later calls read patterns_. A hidden cell cannot be clicked, so beat stays below
// meter_.
void PracticeWindow::cyclePatternCell(int beat) {
    BeatMark& mark =
        patterns_[static_cast<std::size_t>(meter_ - 1)][static_cast<std::size_t>(beat)];
    mark = nextBeatMark(mark);
    showPattern();
    reportChange();
}

PracticeSettings PracticeWindow::settings() const {
    return {.gapEnabled = gapEnabled_->isChecked(),
            .playBars = playBars_->value(),
            .muteBars = muteBars_->value(),
            .randomPercent = randomPercent_->value(),
            .countInBars = countInBars_->value(),
            .patterns = patterns_,
            .stepsEnabled = stepsEnabled_->isChecked(),
            .stepAdd = stepAdd_->value(),
            .stepBars = stepBars_->value(),
            .stepTarget = stepTarget_->value(),
            .stepRepeat = stepRepeat_->isChecked(),
            .countVoice = countVoice_->isChecked(),
            .countInVoice = countInVoice_->isChecked(),
            .timerMinutes = timerMinutes_->value()};
}

void PracticeWindow::reportChange() {
    if (!showing_)
        emit settingsChanged(settings());
}

void PracticeWindow::showTimes(std::optional<std::int64_t> secondsLeft, std::int64_t todaySeconds) {
    // "m:ss", or "h:mm:ss" from an hour on.
    const auto clock = [](std::int64_t seconds) {
        // Pads to two digits with zeros, so 5 becomes "05". The leading unit is left unpadded.
        const auto pad = [](std::int64_t n) {
            return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        };
        // 65 seconds give "1:05" and 3725 give "1:02:05". In the longer form the minutes are taken
        // modulo 60, since 3725 / 60 is 62 and the hour is already shown.
        if (seconds < 3600)
            return QString::number(seconds / 60) + ':' + pad(seconds % 60);
        return QString::number(seconds / 3600) + ':' + pad(seconds / 60 % 60) + ':' +
               pad(seconds % 60);
    };
    QString text = clock(std::max<std::int64_t>(todaySeconds, 0));
    // No value and zero differ: without a value the "left" part is missing, while 0 shows "0:00
    // left". Negative times are shown as zero.
    if (secondsLeft)
        text += QStringLiteral("    %1 left").arg(clock(std::max<std::int64_t>(*secondsLeft, 0)));
    times_->setText(text);
}

void PracticeWindow::setPlaying(bool playing) {
    playing_ = playing;
    updateTimesTick();
    // Asks at once and does not wait for the first tick a second later. On stopping, this also
    // brings the line up to date after the timer has ended.
    emit timesWanted();
}

void PracticeWindow::showEvent(QShowEvent* event) {
    PanelLookWindow::showEvent(event);
    // The window already counts as visible when this event arrives, so updateTimesTick can start
    // the timer if the click was playing before the window opened.
    updateTimesTick();
    emit timesWanted();
}

void PracticeWindow::hideEvent(QHideEvent* event) {
    PanelLookWindow::hideEvent(event);
    // Stops the timer directly and does not go through updateTimesTick. A minimised window can
    // receive a hide event while isVisible() is still true, and the timer would then run on.
    timesTick_->stop();
}

void PracticeWindow::updateTimesTick() {
    if (playing_ && isVisible())
        timesTick_->start();
    else
        timesTick_->stop();
}

void PracticeWindow::showSaveProblem(const QString& text) {
    saveProblem_->setText(text);
    // The label must be shown before fitLine, which gives a hidden label no height.
    saveProblem_->show();
    fitLine(*saveProblem_);
}

void PracticeWindow::showOwnSounds(const OwnSoundChoice& choice, const QString& notice) {
    ownSounds_.show(choice, notice);
    // Runs after show() because the label's text and its hidden state decide the height. A notice
    // that has gone lets the window shrink again.
    fitLine(*ownSounds_.notice());
}

void PracticeWindow::fitLine(QLabel& label) {
    // As wide as the window already is; the window grows or shrinks downwards to hold the lines.
    const QMargins margins = layout()->contentsMargins();
    // The label gets the width between the layout's margins. With 14 on each side, a window 300
    // wide leaves 272.
    const int width = this->width() - margins.left() - margins.right();
    label.setFixedWidth(width);
    // A wrapped text's height depends on its width, so the height is computed for exactly the
    // width just set.
    label.setFixedHeight(label.isHidden() ? 0 : label.heightForWidth(width));
    // Makes the layout take in the new label height now. Otherwise sizeHint() below could still
    // answer for the old one. The window's width is kept and only its height follows.
    layout()->activate();
    setFixedSize(this->width(), sizeHint().height());
}

} // namespace orvalin
