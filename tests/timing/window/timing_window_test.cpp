// SPDX-License-Identifier: GPL-3.0-or-later
// The timing window on its own: its controls report what the user does and nothing else, and
// what it is shown ends up in its words and plots, whatever the values.

#include "timing/core/timing_figures.h"
#include "timing/window/live_needle.h"
#include "timing/window/plot_paint.h"
#include "timing/window/timing_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <limits>

namespace orvalin::testing {
namespace {

// Drives a real TimingWindow through its setters and through simulated keys and clicks, then reads
// the result back from child widgets found by object name. Signal spies separate the two
// directions: a setter must change what is shown without a signal, while a user's action must send
// one. The needle is tested by itself, by looking for its colour in a grabbed picture. Steps
// within a test usually build on one window, so their order matters.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class TimingWindowTest : public ::testing::Test {
  protected:
    // Looks a child up by object name, so renaming a widget breaks the tests that use it. The
    // check is an EXPECT because gtest's ASSERT macros work only in functions that return void;
    // the pointer is returned either way.
    template <typename T> T* control(const char* name) {
        T* w = window_.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString text(const char* label) { return control<QLabel>(label)->text(); }

    // Focus and the Alt mnemonic need an active window, and activation is up to the window system,
    // so this waits for it before any key is sent.
    void showActive() {
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    TimingWindow window_;
};

// Beat stays 0 because these tests place a hit by its bar position and time alone.
TimedHit hit(double time, int position, double offsetMs, bool muted = false) {
    return {.time = time, .beat = 0, .barPosition = position, .muted = muted, .offsetMs = offsetMs};
}

TEST_F(TimingWindowTest, AltLTogglesListenAndReportsItButSetListenDoesNot) {
    showActive();
    QSignalSpy toggled(&window_, &TimingWindow::listenToggled);
    // The box starts the key presses checked, which is why the first Alt+L below reports false and
    // the second true.
    window_.setListen(true);
    EXPECT_TRUE(control<QCheckBox>("listen")->isChecked());
    EXPECT_EQ(toggled.count(), 0) << "showing the state is not a change";

    // The mnemonic presses the box as a click does, which takes a moment.
    QTest::keyClick(&window_, Qt::Key_L, Qt::AltModifier);
    QTRY_COMPARE(toggled.count(), 1);
    EXPECT_FALSE(toggled.at(0).at(0).toBool());
    QTest::keyClick(&window_, Qt::Key_L, Qt::AltModifier);
    QTRY_COMPARE(toggled.count(), 2);
    EXPECT_TRUE(toggled.at(1).at(0).toBool());
}

TEST_F(TimingWindowTest, TheInputChooserOffersTheSourcesAndReportsTheUsersChoice) {
    QSignalSpy chosen(&window_, &TimingWindow::inputChosen);
    auto* input = control<QComboBox>("input");
    window_.setInputs({{QStringLiteral("default.mic"), QStringLiteral("Built-in Microphone")},
                       {QStringLiteral("usb.mic"), QString()}},
                      QStringLiteral("usb.mic"));
    ASSERT_EQ(input->count(), 2);
    EXPECT_EQ(input->itemText(0), "Built-in Microphone");
    EXPECT_EQ(input->itemText(1), "usb.mic") << "no description: the name";
    EXPECT_EQ(input->currentIndex(), 1);
    EXPECT_EQ(chosen.count(), 0);

    showActive();
    input->setFocus();
    // The second entry is current, so Up moves to the first one, and that counts as the user's
    // choice. The spy then stays at one signal through the later setInputs() calls, even when the
    // list is emptied.
    QTest::keyClick(input, Qt::Key_Up);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), "default.mic");

    // A chosen source that is gone stays the choice, said to be missing.
    window_.setInputs({{QStringLiteral("default.mic"), {}}}, QStringLiteral("usb.mic"));
    ASSERT_EQ(input->count(), 2);
    EXPECT_EQ(input->currentText(), "usb.mic (missing)");
    EXPECT_EQ(input->itemText(1), "default.mic");
    // With no sources and no choice, the box still holds a text to explain itself but cannot be
    // opened.
    window_.setInputs({}, {});
    EXPECT_FALSE(input->isEnabled());
    EXPECT_EQ(input->currentText(), "No input device");
    EXPECT_EQ(chosen.count(), 1);
}

TEST_F(TimingWindowTest, TheManualOffsetIsHeldInRangeAndReportedOnlyWhenTheUserSetsIt) {
    QSignalSpy changed(&window_, &TimingWindow::manualOffsetChanged);
    auto* offset = control<QDoubleSpinBox>("manualOffset");
    // Values are rounded to one decimal and held within -200 to 200, and NaN becomes 0. The last
    // row leaves 0.1 in the box, which the key press further down starts from.
    const std::pair<double, double> cases[] = {
        {-12.34, -12.3}, {kNaN, 0.0}, {1e9, 200.0}, {-kInf, -200.0}, {0.05, 0.1}};
    for (const auto& [given, shown] : cases) {
        window_.setManualOffset(given);
        EXPECT_DOUBLE_EQ(offset->value(), shown) << given;
    }
    EXPECT_EQ(changed.count(), 0);

    showActive();
    offset->setFocus();
    QTest::keyClick(offset, Qt::Key_Up);
    ASSERT_EQ(changed.count(), 1);
    // One step is 0.5, so Up takes the 0.1 left by the last case to 0.6.
    EXPECT_DOUBLE_EQ(changed.at(0).at(0).toDouble(), 0.6);
}

TEST_F(TimingWindowTest, CalibrateIsAskedForAndHeldWhileCalibrating) {
    QSignalSpy asked(&window_, &TimingWindow::calibrateRequested);
    auto* calibrate = control<QPushButton>("calibrate");
    QTest::mouseClick(calibrate, Qt::LeftButton);
    EXPECT_EQ(asked.count(), 1);
    window_.setCalibrating(true);
    EXPECT_FALSE(calibrate->isEnabled());
    // A disabled button ignores the click, so the count stays at the one request made before
    // calibration began.
    QTest::mouseClick(calibrate, Qt::LeftButton);
    EXPECT_EQ(asked.count(), 1);
    window_.setCalibrating(false);
    EXPECT_TRUE(calibrate->isEnabled());
}

TEST_F(TimingWindowTest, TheStatusLineSaysListeningAndProblems) {
    // An empty optional means the setter is not called in that step, whereas an empty QString is
    // passed on and clears the problem. The two have to stay distinct for the table to work.
    struct Step {
        std::optional<bool> recording;
        std::optional<QString> problem;
        QString shown;
        bool problemLook;
    };
    const QString listening = QStringLiteral("\u25cf Listening\u2026");
    const Step steps[] = {
        {std::nullopt, QStringLiteral("No input device"), "No input device", true},
        {std::nullopt, QString(), "", false},
        {true, std::nullopt, listening, false},
        {std::nullopt, QStringLiteral("Nothing heard yet"), listening + "  Nothing heard yet",
         true},
        {std::nullopt, QString(), listening, false},
        {false, std::nullopt, "", false},
    };
    auto* status = control<QLabel>("status");
    // The steps share one window and each starts from the state the last one left. Listening and
    // the problem are kept apart: clearing "Nothing heard yet" brings back the plain listening
    // text, and the problem look goes with it.
    for (const Step& step : steps) {
        if (step.recording)
            window_.showListening(*step.recording);
        if (step.problem)
            window_.showStatus(*step.problem);
        EXPECT_EQ(status->text(), step.shown);
        EXPECT_EQ(status->property("problem").toBool(), step.problemLook)
            << step.shown.toStdString();
    }
    window_.showLatency(QStringLiteral("Latency: measured 23.4 ms"));
    EXPECT_EQ(text("latency"), "Latency: measured 23.4 ms");
}

TEST_F(TimingWindowTest, ARunsFiguresAreWrittenForAllBeatsAndForMutedBeats) {
    struct Case {
        const char* what;
        std::vector<TimedHit> hits;
        // allHits, allMean, allSpread, allDrift, then the same for muted beats.
        std::array<const char*, 8> shown;
        // Each position's mean for all hits and for muted ones, as "position all muted".
        const char* byBeat;
    };
    const char* none = "\u2013";
    // The spread divides by one less than the number of hits, and the drift is a fitted slope per
    // minute. For 10, 12 and 14 ms at 0, 2 and 4 s the mean is 12, the spread is the root of 8 /
    // 2, so 2.0, and 1 ms per second makes 60 ms/min. For -8 and -4 ms half a second apart, the
    // spread is the root of 8, so 2.8, and the drift 480 ms/min. One hit has a mean but neither
    // spread nor drift.
    const Case cases[] = {
        {"no hits", {}, {"0", none, none, none, "0", none, none, none}, ""},
        {"one hit",
         {hit(1.0, 1, 4.0)},
         {"1", "+4.0 ms", none, none, "0", none, none, none},
         "1 +4.0 \u2013"},
        {"one position, late and steady",
         {hit(0.0, 1, 10.0), hit(2.0, 1, 12.0), hit(4.0, 1, 14.0)},
         {"3", "+12.0 ms", "2.0 ms", "+60.0 ms/min", "0", none, none, none},
         "1 +12.0 \u2013"},
        {"muted only",
         {hit(0.0, 2, -8.0, true), hit(0.5, 3, -4.0, true)},
         {"2", "\u22126.0 ms", "2.8 ms", "+480.0 ms/min", "2", "\u22126.0 ms", "2.8 ms",
          "+480.0 ms/min"},
         "2 \u22128.0 \u22128.0, 3 \u22124.0 \u22124.0"},
        {"seven positions, one muted",
         {hit(0.0, 1, 1.0), hit(0.5, 2, 2.0), hit(1.0, 3, 3.0), hit(1.5, 4, 4.0),
          hit(2.0, 5, 5.0, true), hit(2.5, 6, 6.0), hit(3.0, 7, 7.0)},
         {"7", "+4.0 ms", "2.2 ms", "+120.0 ms/min", "1", "+5.0 ms", none, none},
         "1 +1.0 \u2013, 2 +2.0 \u2013, 3 +3.0 \u2013, 4 +4.0 \u2013, 5 +5.0 +5.0, "
         "6 +6.0 \u2013, 7 +7.0 \u2013"},
    };
    // The order must match that of the figures in Case::shown, since the two are paired by index.
    const char* names[] = {"allHits",   "allMean",   "allSpread",   "allDrift",
                           "mutedHits", "mutedMean", "mutedSpread", "mutedDrift"};
    for (const Case& c : cases) {
        window_.showRun(c.hits, runFigures(c.hits));
        for (std::size_t i = 0; i < 8; ++i)
            EXPECT_EQ(text(names[i]), QString::fromUtf8(c.shown[i])) << c.what << ": " << names[i];
        QStringList byBeat;
        // Looks past the highest position used, 7, so a label left over from an earlier case would
        // show up in the joined text. The lookup goes round control() because a missing label is
        // normal here and must not count as a failure.
        for (int position = 1; position <= 16; ++position) {
            const QString n = QString::number(position);
            auto* head = window_.findChild<QLabel*>(QStringLiteral("bias") + n);
            if (head == nullptr)
                continue;
            byBeat << head->text() + ' ' +
                          window_.findChild<QLabel*>(QStringLiteral("allBias") + n)->text() + ' ' +
                          window_.findChild<QLabel*>(QStringLiteral("mutedBias") + n)->text();
        }
        EXPECT_EQ(byBeat.join(QStringLiteral(", ")), QString::fromUtf8(c.byBeat)) << c.what;
    }
}

TEST_F(TimingWindowTest, EveryPositionOfALongBarIsInsideTheWindow) {
    window_.show();
    window_.showRun({}, {});
    // Measured with an empty run on show, as the size the window has to return to at the end.
    const QSize usual = window_.size();
    std::vector<TimedHit> hits;
    for (int position = 1; position <= 15; ++position)
        hits.push_back(hit(0.25 * position, position, -10.0 - position, position % 2 == 0));
    window_.showRun(hits, runFigures(hits));
    for (int position = 1; position <= 15; ++position) {
        // Odd positions have no muted hits, yet their muted label must exist too, holding its
        // place in the table.
        auto* label = window_.findChild<QLabel*>(QStringLiteral("mutedBias%1").arg(position));
        ASSERT_NE(label, nullptr) << position;
        // Uses the size the label asks for, not the one it was given, so a label squeezed too
        // small for its text fails as well as one placed outside.
        const QRect place(label->mapTo(&window_, QPoint(0, 0)), label->sizeHint());
        EXPECT_TRUE(window_.rect().contains(place)) << position;
    }
    window_.showRun({}, {});
    EXPECT_EQ(window_.size(), usual) << "back to its size with a short bar";
}

TEST_F(TimingWindowTest, TheHistoryLineFollowsThePlayedRuns) {
    const auto run = [](int day, std::size_t hits, double mean, double spread) {
        RunSummary summary;
        summary.start = {.year = 2026, .month = 12, .day = day};
        summary.hits = hits;
        summary.meanMs = mean;
        summary.spreadMs = spread;
        return summary;
    };
    window_.showHistory({});
    EXPECT_EQ(text("historyLine"), "No runs yet");
    // The run without hits is not counted, which leaves one. A single run is described by its
    // spread and mean; several are described by the first and last spread.
    window_.showHistory({run(1, 0, 0.0, 0.0), run(2, 40, -3.0, 12.0)});
    EXPECT_EQ(text("historyLine"), "1 run: spread 12.0 ms, mean \u22123.0 ms") << "no hits, no run";
    // The middle run has a good spread but a NaN mean, and that alone leaves it out of the count.
    window_.showHistory({run(1, 50, 2.0, 20.0), run(2, 40, kNaN, 11.0), run(3, 60, 1.0, 9.5)});
    EXPECT_EQ(text("historyLine"), "2 runs: spread 20.0 ms \u2192 9.5 ms")
        << "damaged runs left out";
}

// Counts the pixels of `colour` in each column of `picture`.
std::vector<int> columnsOf(const QImage& picture, const QColor& colour) {
    std::vector<int> columns(static_cast<std::size_t>(picture.width()), 0);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) == colour)
                ++columns[static_cast<std::size_t>(x)];
    return columns;
}

TEST(LiveNeedle, AHitBeyondTheScaleStaysAtItsEdge) {
    // Left of the middle for early, right for late, and no further than the scale's ends.
    const std::pair<double, int> cases[] = {{-10.0, -1}, {1e9, 2}, {-kInf, -2}, {kInf, 2}};
    for (const auto& [offset, side] : cases) {
        LiveNeedle needle;
        // No layout sizes this needle, so it is given its preferred size before it is drawn.
        needle.resize(needle.sizeHint());
        needle.addHit(offset, false);
        // The rows of the needle's shaft, below its head and the number above it.
        const QImage shaft = needle.grab()
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32)
                                 .copy(0, 26, needle.width(), 14);
        // The picture was converted to RGB32, which has no transparency, so a pixel of the shaft
        // can equal the plain colour exactly.
        const std::vector<int> columns = columnsOf(shaft, plot::kSounding);
        int first = -1;
        // The strip is 14 rows high. A column needs at least 8 rows of the colour to be taken for
        // the shaft, so small specks of it do not count.
        for (std::size_t x = 0; x < columns.size(); ++x)
            if (columns[x] >= 8) {
                first = static_cast<int>(x);
                break;
            }
        ASSERT_GE(first, 0) << offset;
        const int middle = needle.width() / 2;
        // Side -1 means between the left edge zone and the middle, while -2 and 2 mean the edge
        // zones themselves, which lie 10 to 20 pixels in from either end.
        const bool placed = side == -1 ? first > 20 && first < middle
                            : side == -2
                                ? first >= 10 && first <= 20
                                : first >= needle.width() - 20 && first <= needle.width() - 10;
        EXPECT_TRUE(placed) << offset << " at " << first;
    }
}

TEST_F(TimingWindowTest, ValuesNoRunShouldHaveAreDrawnWithoutHarm) {
    const double wild[] = {kNaN, kInf, -kInf, 1e300, -1e300, 0.0};
    std::vector<TimedHit> hits;
    // Pairs every wild time with every wild offset, 36 hits in all. NaN < 0 is false, so hits with
    // a NaN offset count as sounding.
    for (double a : wild)
        for (double b : wild)
            hits.push_back(hit(a, 1, b, b < 0));
    hits.push_back(hit(1.0, -5, 3.0));
    hits.push_back(hit(2.0, 1000000, 3.0));
    // Filled in by hand instead of by runFigures(), so that these exact values reach the window.
    RunFigures figures;
    figures.all = {.hits = hits.size(),
                   .meanMs = kNaN,
                   .spreadMs = kInf,
                   .driftMsPerMinute = -kInf,
                   .bias = {{.barPosition = 1, .hits = 3, .meanMs = kNaN}}};
    figures.muted = {
        .hits = 2, .meanMs = 1e300, .spreadMs = -5.0, .driftMsPerMinute = 1e300, .bias = {}};
    std::vector<RunSummary> runs;
    for (double a : wild) {
        RunSummary run;
        run.start = {.year = 2026, .month = 13, .day = 40}; // no such day
        run.hits = 5;
        run.meanMs = a;
        run.spreadMs = -a;
        runs.push_back(run);
    }
    window_.showRun(hits, figures);
    window_.showHistory(runs);
    for (const TimedHit& h : hits)
        window_.showHit(h);
    window_.setManualOffset(kNaN);
    // grab() paints the window without showing it, which runs the plots' drawing code on the
    // values above. The size is read first so that a change while painting is noticed.
    const QSize size = window_.size();
    EXPECT_FALSE(window_.grab().isNull());
    EXPECT_EQ(window_.size(), size) << "no figure widens the window";
    EXPECT_EQ(text("allMean"), "\u2013");
    EXPECT_EQ(text("mutedMean"), ">+9999.9 ms");
    EXPECT_EQ(text("mutedSpread"), "\u2013");
    EXPECT_EQ(text("allBias1"), "\u2013");
    window_.showRun({}, {});
    EXPECT_FALSE(window_.grab().isNull());
}

} // namespace
} // namespace orvalin::testing
