// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/big_display/big_display.h"
#include "panel/big_display/big_display_snap.h"
#include "widgets/seven_segment_digit.h"

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace orvalin {
namespace {

// Exercises the large beat display window: its first look, the segment patterns it shows beat by
// beat, dragging it by the background or the digit, and snapping to the edges of the work area.
// SchedulerRun drives a form as playback does, with start() first and then one call per finished
// buffer. BigDisplayDragTest shows the form beside a panel that is to get the keyboard back, and
// its drag helper sends press, move and release in that order. The snap function is also tested by
// itself, on plain rectangles without a window.
TEST(BigDisplayTest, WindowAndDigitAsDesigned) {
    TForm3 form;
    EXPECT_EQ(form.size(), QSize(860, 604));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(form.pos(), QPoint(0, 0));
    EXPECT_FALSE(form.isVisible()); // created hidden
    SevenSegmentDigit* digit = form.VrDigit1();
    EXPECT_EQ(digit->geometry(), QRect(234, 15, 448, 578));
    EXPECT_EQ(digit->lowColor(), QColor(0x0A, 0x0A, 0x0A));
    EXPECT_EQ(digit->highColor(), QColor(0xDF, 0xDF, 0xDF));
    EXPECT_FALSE(digit->activeOnly());
    EXPECT_FALSE(digit->showDecimal());
    EXPECT_EQ(form.segments(), noSegments);
    // The point (10, 10) lies left of the digit, which begins at x = 234, so this reads the form's
    // own background.
    EXPECT_EQ(form.grab().toImage().pixelColor(10, 10), QColor(Qt::black));
}

// What the scheduler does to the digit over a run: the start, then one step per finished
// buffer (the beat number counted from the indicator's own frame, or the alternating bar).
struct SchedulerRun {
    TForm3& form;
    int beatsPerMeasure;
    int frame = 0;
    bool blinkPhase = true;

    void start() {
        frame = 0;
        if (beatsPerMeasure >= 2) {
            form.showNumber(1);
        } else {
            // The start shows the left bar itself, so the phase is set for the other one: the
            // first finished buffer shows seg5, the second seg4.
            blinkPhase = false;
            form.showSegments(seg4);
        }
    }
    void bufferFinished() {
        // Wraps at the end of the bar: with 4 beats the frame runs 0, 1, 2, 3, 0 and the number
        // shown is one more. With 1 beat it stays at 0.
        frame = frame + 1 == beatsPerMeasure ? 0 : frame + 1;
        if (beatsPerMeasure >= 2) {
            form.showNumber(frame + 1);
        } else {
            form.showSegments(blinkPhase ? seg4 : seg5);
            blinkPhase = !blinkPhase;
        }
    }
};

TEST(BigDisplayTest, RunsOfOneAndFourBeatsPerMeasure) {
    // Patterns: 1 = 80, 2 = 55, 3 = 87, 4 = 90; upper left bar 8, upper right bar 16.
    struct Case {
        int beatsPerMeasure;
        std::vector<int> shown; // at the start, then after each finished buffer
    };
    // Every row runs past the end of its bar, so the return to the first pattern is covered; the
    // 7-beat row needs eight entries for that.
    const Case cases[] = {
        {4, {80, 55, 87, 90, 80, 55, 87}},
        {1, {8, 16, 8, 16, 8}},
        {2, {80, 55, 80, 55}},
        {7, {80, 55, 87, 90, 79, 111, 81, 80}},
    };
    for (const Case& c : cases) {
        TForm3 form; // hidden: the digit counts all the same
        // Attached before start(), so the first pattern counts as a change too.
        QSignalSpy changes(form.VrDigit1(), &SevenSegmentDigit::segmentsChanged);
        SchedulerRun run{form, c.beatsPerMeasure};
        run.start();
        // Braces make a vector with one element, the starting pattern; parentheses would take the
        // number as a length.
        std::vector<int> shown{form.segments()};
        for (std::size_t i = 1; i < c.shown.size(); ++i) {
            run.bufferFinished();
            shown.push_back(form.segments());
        }
        EXPECT_EQ(shown, c.shown) << c.beatsPerMeasure << " beats per measure";
        // Counted before blank(), so that clearing the digit cannot add to the total. A pattern
        // set twice for one beat, or passed through on the way to another, would show up here.
        EXPECT_EQ(changes.count(), static_cast<int>(c.shown.size())) << "one change per beat";
        form.blank();
        EXPECT_EQ(form.segments(), noSegments);
    }
}

TEST(BigDisplayTest, NumbersWithoutAFigureAreIgnored) {
    TForm3 form;
    form.showNumber(3);
    // 10 does not fit on one digit, so the 3 shown before has to stay.
    form.showNumber(10);
    EXPECT_EQ(form.segments(), 87);
}

class BigDisplayDragTest : public testing::Test {
  protected:
    void SetUp() override {
        panel.resize(360, 237);
        panel.setFocusPolicy(Qt::StrongFocus);
        form.setFocusReturn(&panel);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Must be the same point as start, from which drag() and the tests measure.
        form.move(100, 80);
    }

    // Presses `button` on `target` at `from`, moves the pointer by `by`, and releases.
    void drag(QWidget* target, Qt::MouseButton button, QPoint from, QPoint by) {
        // The form has to stand at start when this is called, because the release below works out
        // the window's shift from there.
        QTest::mousePress(target, button, {}, from);
        // The pointer moves on the screen; the widget has not moved yet when the event comes.
        QTest::mouseMove(target, from + by);
        // Positions are relative to the widget, so the distance the window has moved is taken off.
        // After a plain drag by (40, 25) the pointer is back at `from` inside the widget; after a
        // snap the two distances differ, and the release still lands where the pointer is.
        QTest::mouseRelease(target, button, {}, from + by - (form.pos() - start));
    }

    // Declared before form, so it is destroyed after the form that was given its address.
    QWidget panel;
    TForm3 form;
    QPoint start{100, 80};
};

TEST_F(BigDisplayDragTest, AnyButtonDragsFromTheBackgroundOrTheDigit) {
    struct Case {
        bool onDigit;
        Qt::MouseButton button;
        QPoint by;
    };
    const Case cases[] = {
        {false, Qt::LeftButton, {40, 25}},
        {false, Qt::RightButton, {-30, 15}},
        {true, Qt::MiddleButton, {35, -20}},
        {true, Qt::LeftButton, {25, 30}},
    };
    panel.show();
    int drags = 0;
    for (const Case& c : cases) {
        form.move(start);
        form.activateWindow();
        // The form must be active before each drag; otherwise finding the panel active afterwards
        // would prove nothing about the release.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QWidget* target = c.onDigit ? static_cast<QWidget*>(form.VrDigit1()) : &form;
        drag(target, c.button, QPoint(20, 10), c.by);
        EXPECT_EQ(form.pos(), start + c.by) << "drag " << drags;
        EXPECT_FALSE(form.isDragging());
        EXPECT_TRUE(QTest::qWaitForWindowActive(&panel) && panel.hasFocus())
            << "drag " << drags++ << ": the release hands the keys back";
    }
}

TEST_F(BigDisplayDragTest, ADragGoesToTheWindowSystemWhereItTakesIt) {
    for (const bool onDigit : {false, true}) {
        for (const bool windowSystemMoves : {true, false}) {
            int asked = 0;
            // The answer decides who moves the window: on true the form leaves its position alone
            // and ends its own drag, on false it goes on placing itself.
            form.setSystemMove([&](QWidget& window) {
                EXPECT_EQ(&window, &form);
                ++asked;
                return windowSystemMoves;
            });
            form.move(start);
            QWidget* target = onDigit ? static_cast<QWidget*>(form.VrDigit1()) : &form;
            QTest::mousePress(target, Qt::MiddleButton, {}, QPoint(20, 10));
            EXPECT_EQ(asked, 0) << "a press alone is not a drag yet";
            QTest::mouseMove(target, QPoint(50, 30));
            EXPECT_EQ(asked, 1);
            EXPECT_EQ(form.isDragging(), !windowSystemMoves);
            EXPECT_EQ(form.pos(), windowSystemMoves ? start : start + QPoint(30, 20));
            QTest::mouseRelease(target, Qt::MiddleButton, {}, QPoint(20, 10));
            EXPECT_FALSE(form.isDragging());
        }
    }
}

TEST_F(BigDisplayDragTest, AWobbleWithinTheDragDistanceIsNotOfferedToTheWindowSystem) {
    const int slack = QApplication::startDragDistance();
    for (const bool windowSystemMoves : {true, false}) {
        int asked = 0;
        // The comma counts the call first and then returns windowSystemMoves as the answer.
        form.setSystemMove([&](QWidget&) { return ++asked, windowSystemMoves; });
        form.move(start);
        QTest::mousePress(&form, Qt::RightButton, {}, QPoint(20, 10));
        // With a distance of 10 the pointer goes 8 right and 2 down, which is 10 in all and so not
        // past the limit even when both axes are added.
        QTest::mouseMove(&form, QPoint(20 + slack - 2, 12)); // the window has not moved yet
        EXPECT_EQ(asked, 0);
        EXPECT_TRUE(form.isDragging());
        EXPECT_EQ(form.pos(), start + QPoint(slack - 2, 2)) << "it places itself here";
        // The next move takes the pointer past the distance from the press.
        QTest::mouseMove(&form, QPoint(20, 10) + QPoint(3, 0));
        // The form has already moved by (8, 2), so (23, 10) inside it is (11, 2) from the press on
        // the screen: 13 pixels in all, past a distance of 10.
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(form.isDragging(), !windowSystemMoves);
        QTest::mouseRelease(&form, Qt::RightButton, {}, QPoint(20, 10));
    }
}

TEST_F(BigDisplayDragTest, ReleaseGivesTheKeyboardBackToTheMainPanel) {
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    form.activateWindow();
    drag(&form, Qt::LeftButton, QPoint(5, 5), QPoint(10, 10));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&panel));
    EXPECT_TRUE(panel.hasFocus());
}

TEST_F(BigDisplayDragTest, MovesWithoutAPressDoNothing) {
    QTest::mouseMove(&form, QPoint(300, 300));
    EXPECT_EQ(form.pos(), start);
}

TEST_F(BigDisplayDragTest, DraggedCloseToAScreenEdgeTheWindowTouchesIt) {
    const QRect work = form.screen()->availableGeometry();
    // 7 pixels from the left edge and 9 from the top: both snap.
    drag(&form, Qt::LeftButton, QPoint(50, 50), QPoint(-93, -71));
    EXPECT_EQ(form.pos(), QPoint(0, 0));
    // 10 pixels away: no snap.
    form.move(start);
    drag(&form, Qt::LeftButton, QPoint(50, 50), QPoint(-90, -70));
    EXPECT_EQ(form.pos(), QPoint(10, 10));
    // Right edge 4 pixels short of the work area's right edge.
    form.move(start);
    // QRect::right() gives one less than x + width, so the edge is added up by hand.
    const int right = work.x() + work.width();
    // The shift that leaves the right side 4 pixels short. On a work area from 0 to 1920 the left
    // side goes to 1056, a shift of 956, and then snaps to 1060.
    drag(&form, Qt::LeftButton, QPoint(50, 50), QPoint(right - 4 - 860 - start.x(), 200));
    EXPECT_EQ(form.pos().x(), right - 860);
}

TEST(ScreenSnapTest, EdgesWithinTenPixelsSnap) {
    const QRect work(0, 0, 1920, 1050);
    const QSize size(860, 604);
    struct Case {
        QPoint proposed;
        QPoint expected;
    };
    // The far edges put the window at 1920 - 860 = 1060 and 1050 - 604 = 446. A gap of 9 snaps
    // from either side of an edge and a gap of 10 does not: 1051 and 1069 go to 1060, while 1050
    // stays. The last row snaps both axes at once.
    const Case cases[] = {
        {{0, 0}, {0, 0}},           {{9, 200}, {0, 200}},       {{-9, 200}, {0, 200}},
        {{10, 200}, {10, 200}},     {{-10, 200}, {-10, 200}},   {{300, 9}, {300, 0}},
        {{300, -9}, {300, 0}},      {{300, 10}, {300, 10}},     {{1051, 300}, {1060, 300}},
        {{1069, 300}, {1060, 300}}, {{1050, 300}, {1050, 300}}, {{300, 437}, {300, 446}},
        {{300, 455}, {300, 446}},   {{300, 436}, {300, 436}},   {{5, 440}, {0, 446}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(snapToScreenEdges(c.proposed, size, work), c.expected)
            << c.proposed.x() << "," << c.proposed.y();
    }
}

// A work area that does not start at the screen's corner (a panel at the top or on a second
// monitor) still snaps its right and bottom edges.
TEST(ScreenSnapTest, RightAndBottomFollowTheWorkArea) {
    const QRect work(1920, 30, 1280, 990);
    // The edges give 1920 + 1280 - 860 = 2340 and 30 + 990 - 604 = 416, so the proposal is 5
    // pixels too far right and 4 too low. Leaving out the area's own origin would miss both.
    EXPECT_EQ(snapToScreenEdges({2345, 420}, {860, 604}, work), QPoint(2340, 416));
}

// Pictures to look at, written only when ORVALIN_SCREENSHOT_DIR names a folder.
TEST(BigDisplayTest, Screenshots) {
    const QString folder = qEnvironmentVariable("ORVALIN_SCREENSHOT_DIR");
    if (folder.isEmpty()) {
        GTEST_SKIP() << "set ORVALIN_SCREENSHOT_DIR to write the pictures";
    }
    TForm3 form;
    for (int n = 1; n <= 7; ++n) {
        form.showNumber(n);
        // save() does not create folders, so a folder that does not exist fails the test here.
        EXPECT_TRUE(form.grab().save(folder + QStringLiteral("/big_display_%1.png").arg(n)));
    }
    for (const auto& [pattern, name] :
         {std::pair{seg4, "left_bar"}, std::pair{seg5, "right_bar"}}) {
        form.showSegments(pattern);
        EXPECT_TRUE(form.grab().save(folder + QStringLiteral("/big_display_%1.png").arg(name)));
    }
}

} // namespace
} // namespace orvalin
