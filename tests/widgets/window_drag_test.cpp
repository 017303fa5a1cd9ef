// SPDX-License-Identifier: GPL-3.0-or-later
// Dragging a borderless window: it follows the pointer, and the window system is offered the
// drag only once the press has become a real drag.

#include "widgets/window_drag.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace orvalin::testing {
namespace {

class WindowDragTest : public ::testing::Test {
  protected:
    WindowDragTest() {
        window.resize(120, 80);
        window.show();
        window.move(start);
        drag.setSystemMove([this](QWidget& w) {
            EXPECT_EQ(&w, &window);
            ++asked;
            return windowSystemMoves;
        });
    }

    // Presses at `press` (screen coordinates) and moves the pointer to press + each step.
    void dragBy(std::initializer_list<QPoint> steps) {
        drag.press(press);
        for (QPoint step : steps)
            drag.move(press + step);
    }

    const int slack = QGuiApplication::styleHints()->startDragDistance();
    const QPoint start{200, 150};
    const QPoint press = start + QPoint(30, 20);
    QWidget window{nullptr, Qt::FramelessWindowHint};
    WindowDrag drag{window};
    bool windowSystemMoves = false;
    int asked = 0;
};

TEST_F(WindowDragTest, AWobbleWithinTheDragDistanceNeverReachesTheWindowSystem) {
    for (const bool answer : {true, false}) {
        windowSystemMoves = answer;
        window.move(start);
        dragBy({QPoint(2, 1), QPoint(-1, 3), QPoint(slack, 0), QPoint(0, -slack)});
        EXPECT_EQ(asked, 0) << answer;
        EXPECT_TRUE(drag.active());
        // This platform lets windows place themselves: the window follows from the first pixel.
        EXPECT_EQ(window.pos(), start + QPoint(0, -slack));
        drag.release();
        EXPECT_FALSE(drag.active());
    }
}

TEST_F(WindowDragTest, PastTheDragDistanceTheWindowSystemIsOfferedTheDragOnce) {
    for (const bool answer : {true, false}) {
        windowSystemMoves = answer;
        asked = 0;
        window.move(start);
        dragBy({QPoint(3, 0), QPoint(slack + 1, 0), QPoint(40, 25)});
        EXPECT_EQ(asked, 1) << answer;
        // Taken over: the window stays where the last move before the hand-over put it, and
        // holds no drag of its own; declined: it follows the pointer for the rest of the drag.
        EXPECT_EQ(drag.active(), !answer);
        EXPECT_EQ(window.pos(), start + (answer ? QPoint(3, 0) : QPoint(40, 25)));
        drag.move(press + QPoint(60, 60));
        EXPECT_EQ(window.pos(), start + (answer ? QPoint(3, 0) : QPoint(60, 60)));
        drag.release();
    }
}

TEST_F(WindowDragTest, EveryPressStartsAFreshDragAndMovesWithoutOneDoNothing) {
    windowSystemMoves = true;
    drag.move(press + QPoint(50, 50));
    EXPECT_EQ(window.pos(), start);
    // A drag the window system took over, whose release never came, does not hold the next.
    dragBy({QPoint(slack + 5, 0)});
    dragBy({QPoint(slack + 5, 0)});
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(window.pos(), start);
}

// The gate of the tutor and practice windows, whose labels hand their clicks on to the window:
// no move within the drag distance, then the window jumps so the grabbed point is under the
// pointer again; the main panel and the big display follow the pointer at once.
TEST(WindowDragStart, AGatedDragWaitsForTheDragDistanceAndAnUngatedOneDoesNot) {
    using Start = WindowDrag::Start;
    const int slack = QGuiApplication::styleHints()->startDragDistance();
    struct Case {
        const char* what;
        Start start;
        std::vector<QPoint> steps; // pointer positions relative to the press
        QPoint travel;             // where the window ends, relative to where it was
        bool lastMoveDragged;
        int asked; // offers of the drag to the window system
    };
    const std::vector<Case> cases{
        {"gated: a wobble within the distance",
         Start::PastDragDistance,
         {{2, 1}, {-1, 3}, {slack, 0}, {0, -slack}},
         {0, 0},
         false,
         0},
        {"gated: past the distance, the grabbed point is under the pointer",
         Start::PastDragDistance,
         {{2, 1}, {slack, 1}},
         {slack, 1},
         true,
         1},
        {"gated: once open, it stays open back near the press",
         Start::PastDragDistance,
         {{slack + 1, 0}, {1, 1}},
         {1, 1},
         true,
         1},
        {"no gate: the first pixel moves the window", Start::AtOnce, {{1, 0}}, {1, 0}, true, 0},
        {"no gate: within the distance and past it",
         Start::AtOnce,
         {{2, 1}, {-slack, 0}, {slack + 4, 2}},
         {slack + 4, 2},
         true,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window{nullptr, Qt::FramelessWindowHint};
        window.resize(120, 80);
        window.show();
        const QPoint start(200, 150);
        window.move(start);
        int asked = 0;
        WindowDrag drag(window, c.start, [&](QWidget&) {
            ++asked;
            return false; // declined: the window follows the pointer itself
        });
        const QPoint press = start + QPoint(30, 20);
        drag.press(press);
        bool dragged = false;
        for (QPoint step : c.steps)
            dragged = drag.move(press + step);
        EXPECT_EQ(window.pos(), start + c.travel);
        EXPECT_EQ(dragged, c.lastMoveDragged);
        EXPECT_EQ(asked, c.asked);
        EXPECT_TRUE(drag.active());
        // A new press closes the gate again.
        drag.release();
        drag.press(press);
        EXPECT_EQ(drag.move(press + QPoint(1, 1)), c.start == Start::AtOnce);
    }
}

// The big display's snap: every new position goes through the placement it is given; a move
// back to the press point puts the window back exactly where the press found it.
TEST(WindowDragPlacement, NewPositionsArePlacedAndTheReturnToThePressIsNot) {
    QWidget window{nullptr, Qt::FramelessWindowHint};
    window.resize(120, 80);
    window.show();
    window.move(203, 150); // off the placement's 10-pixel grid
    std::vector<QPoint> proposed;
    WindowDrag drag(
        window, WindowDrag::Start::AtOnce, [](QWidget&) { return false; },
        [&](QPoint p) {
            proposed.push_back(p);
            return QPoint(p.x() / 10 * 10, p.y() / 10 * 10);
        });
    const QPoint press(250, 170);
    drag.press(press);
    drag.move(press); // no travel yet
    EXPECT_EQ(window.pos(), QPoint(203, 150));
    drag.move(press + QPoint(40, 25));
    EXPECT_EQ(window.pos(), QPoint(240, 170));
    drag.move(press);
    EXPECT_EQ(window.pos(), QPoint(203, 150));
    EXPECT_EQ(proposed, std::vector<QPoint>{QPoint(243, 175)});
}

} // namespace
} // namespace orvalin::testing
