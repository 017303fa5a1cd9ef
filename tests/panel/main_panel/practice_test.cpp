// SPDX-License-Identifier: GPL-3.0-or-later
// The panel picture's context menu, and practice (silent bars, count-in, the bar trainer) in
// the running click.

#include "panel_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <algorithm>

namespace orvalin::testing {
namespace {

class PracticeTest : public PanelTest {
  protected:
    ~PracticeTest() override { panel_.contextMenu()->hide(); }

    // A right press on the panel picture, moves by `path` (each relative to the press), and
    // the release at the last point.
    void rightDrag(std::initializer_list<QPoint> path) {
        QWidget* body = controlAt(kBackground);
        QTest::mousePress(body, Qt::RightButton, {}, kBackground);
        QPoint at = kBackground;
        for (QPoint step : path) {
            at = kBackground + step;
            QTest::mouseMove(body, at);
        }
        QTest::mouseRelease(body, Qt::RightButton, {}, at);
    }

    // A press of `button` on the panel picture, the pointer moved by each step of `path` on
    // the screen (the picture's own coordinates follow the panel as it moves), and the release.
    void dragOnScreen(Qt::MouseButton button, std::initializer_list<QPoint> path) {
        QWidget* body = controlAt(kBackground);
        const QPoint pressed = body->mapToGlobal(kBackground);
        QTest::mousePress(body, button, {}, kBackground);
        QPoint at = pressed;
        for (QPoint step : path) {
            at = pressed + step;
            QTest::mouseMove(body, body->mapFromGlobal(at));
        }
        QTest::mouseRelease(body, button, {}, body->mapFromGlobal(at));
    }

    bool menuShown() { return panel_.contextMenu()->isVisible(); }

    void choose(const char* text) {
        for (QAction* action : panel_.contextMenu()->actions())
            if (action->text() == QString::fromLatin1(text))
                action->trigger();
    }

    // Written buffers as A (accent), B (ordinary beat) or - (silence).
    std::string soundOrSilence() const {
        std::string s;
        for (const auto& w : audio_.writes()) {
            const bool silent =
                std::all_of(w.bytes.begin(), w.bytes.end(), [](std::uint8_t b) { return b == 0; });
            s += silent ? '-' : isAccent(w.bytes) ? 'A' : 'B';
        }
        return s;
    }
};

TEST_F(PracticeTest, ARightClickWithoutDragOpensTheMenuAtThePointer) {
    const QPoint before = panel_.pos();
    const int slack = QApplication::startDragDistance();
    for (const auto& path :
         {std::initializer_list<QPoint>{}, {QPoint(1, 0), QPoint(0, 0)}, {QPoint(slack, 0)}}) {
        panel_.move(before);
        rightDrag(path);
        EXPECT_TRUE(menuShown());
        QStringList texts;
        for (QAction* action : panel_.contextMenu()->actions())
            texts << action->text();
        EXPECT_EQ(texts, (QStringList{"Practice...", "Timing...", "Setlist...", "Help", "About"}));
        panel_.contextMenu()->hide();
    }
}

TEST_F(PracticeTest, ARightDragMovesThePanelAndOpensNothing) {
    const QPoint before = panel_.pos();
    const int slack = QApplication::startDragDistance();
    rightDrag({QPoint(15, 7)});
    EXPECT_EQ(panel_.pos(), before + QPoint(15, 7));
    EXPECT_FALSE(menuShown());
    // Back to where it started still counts as a drag.
    rightDrag({QPoint(slack + 1, 0), QPoint(0, 0)});
    EXPECT_FALSE(menuShown());
    // Neither the left button nor a control opens the menu.
    click(kBackground);
    click(kSound, Qt::RightButton);
    EXPECT_FALSE(menuShown());
}

TEST_F(PracticeTest, TheWindowSystemIsOfferedTheDragOnlyPastTheDragDistance) {
    const int slack = QApplication::startDragDistance();
    for (const bool windowSystemMoves : {true, false}) {
        for (const Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
            int asked = 0;
            systemMove_ = [&](QWidget&) { return ++asked, windowSystemMoves; };
            const QPoint start(100, 100);
            panel_.move(start);
            // A wobble within the distance is still a click: the right one opens the menu.
            dragOnScreen(button, {QPoint(2, 1), QPoint(slack - 3, 3), QPoint(1, 0)});
            EXPECT_EQ(asked, 0) << windowSystemMoves;
            EXPECT_EQ(menuShown(), button == Qt::RightButton) << windowSystemMoves;
            panel_.contextMenu()->hide();
            // Past it the window system is offered the drag, once, and nothing opens.
            panel_.move(start);
            dragOnScreen(button, {QPoint(slack, 1), QPoint(slack + 20, 9)});
            EXPECT_EQ(asked, 1) << windowSystemMoves;
            EXPECT_FALSE(menuShown()) << windowSystemMoves;
            EXPECT_EQ(panel_.pos(), windowSystemMoves ? start : start + QPoint(slack + 20, 9));
        }
    }
}

TEST_F(PracticeTest, TheMenuOpensPracticeTimingHelpAndAbout) {
    rightDrag({});
    choose("Practice...");
    choose("Timing...");
    choose("Help");
    choose("About");
    EXPECT_EQ(practiceShown_, 1);
    EXPECT_EQ(timingShown_, 1);
    EXPECT_EQ(helpRequests_, 1);
    EXPECT_EQ(aboutShown_, 1);
}

TEST_F(PracticeTest, SilentBeatsAreQueuedAndTheIndicatorsKeepCounting) {
    panel_.setPracticeSettings({.gapEnabled = true, .playBars = 1, .muteBars = 1});
    tapKey(Qt::Key_F4);
    tapKey(Qt::Key_Space, QStringLiteral(" "));
    ASSERT_EQ(mode(), static_cast<int>(Mode::Play));
    EXPECT_EQ(soundOrSilence(), "AB");
    std::string numbers;
    for (int beat = 0; beat < 9; ++beat) {
        audio_.finishNext();
        numbers += static_cast<char>('1' + image("VrBitmapImage5")->frame());
    }
    EXPECT_EQ(numbers, "234123412");
    EXPECT_EQ(soundOrSilence(), "ABBB----ABB");
    for (const auto& w : audio_.writes())
        EXPECT_EQ(w.bytes.size(), static_cast<std::size_t>(panel_.state().beatBytes));

    // A restart (here a tempo change) begins with a played bar again.
    audio_.clearWrites();
    tapKey(Qt::Key_Up);
    keyUp(Qt::Key_Up);
    audio_.finish(3);
    const std::string restarted = soundOrSilence();
    ASSERT_GE(restarted.size(), 5U);
    EXPECT_EQ(restarted.substr(restarted.size() - 5), "ABBB-");
}

TEST_F(PracticeTest, StartsFromSilenceCountInAndRestartsWhilePlayingDoNot) {
    panel_.setPracticeSettings({.countInBars = 1});
    tapKey(Qt::Key_F4);
    tapKey(Qt::Key_Space, QStringLiteral(" "));
    ASSERT_EQ(mode(), static_cast<int>(Mode::Play));
    // The lamp and the beat number count the count-in like any bar.
    std::string numbers = "1";
    std::string lamp = std::to_string(image("VrBitmapImage2")->frame());
    for (int beat = 0; beat < 7; ++beat) {
        audio_.finishNext();
        numbers += static_cast<char>('1' + image("VrBitmapImage5")->frame());
        lamp += std::to_string(image("VrBitmapImage2")->frame());
    }
    EXPECT_EQ(numbers, "12341234");
    EXPECT_EQ(lamp, "01010101");
    EXPECT_EQ(sequence().substr(0, 9), "BBBBABBBA");

    // A tempo or meter change while playing goes straight on with an accent.
    for (int key : {Qt::Key_Up, Qt::Key_F3}) {
        audio_.clearWrites();
        tapKey(key);
        audio_.finish(2);
        EXPECT_EQ(sequence().substr(0, 4), key == Qt::Key_F3 ? "ABBA" : "ABBB") << key;
    }

    // The media keys' way and the trainer's start begin from silence.
    panel_.setMode(ClickMode::Off);
    audio_.clearWrites();
    panel_.setMode(ClickMode::Play);
    audio_.finish(2);
    EXPECT_EQ(sequence().substr(0, 4), "BBBA");
    panel_.setMode(ClickMode::Trainer);
    audio_.clearWrites();
    panel_.Button1Click();
    audio_.finish(2);
    EXPECT_EQ(sequence().substr(0, 4), "BBBA");
}

TEST_F(PracticeTest, TheTempoCounterFollowsTheBarTrainerAndStopTakesItBack) {
    panel_.setPracticeSettings(
        {.stepsEnabled = true, .stepAdd = 10, .stepBars = 1, .stepTarget = 130});
    QSignalSpy changes(&panel_, &TForm1::playerStateChanged);
    tapKey(Qt::Key_Space, QStringLiteral(" "));
    ASSERT_EQ(mode(), static_cast<int>(Mode::Play));
    std::vector<std::uint32_t> shown{counter(1)->value()};
    for (int beat = 0; beat < 2; ++beat) {
        audio_.finishNext();
        shown.push_back(counter(1)->value());
    }
    EXPECT_EQ(shown, (std::vector<std::uint32_t>{100, 110, 120}));
    EXPECT_EQ(panel_.state().tempo, 120) << "the media controls' title reads the state";
    EXPECT_GE(changes.count(), 2);

    // A tempo set by hand during the run is the new start: Stop goes back to it.
    tapKey(Qt::Key_Up);
    keyUp(Qt::Key_Up);
    EXPECT_EQ(counter(1)->value(), 121U);
    audio_.finishNext();
    EXPECT_EQ(counter(1)->value(), 130U) << "never past the target";
    tapKey(Qt::Key_Space, QStringLiteral(" "));
    ASSERT_EQ(mode(), static_cast<int>(Mode::Off));
    EXPECT_EQ(counter(1)->value(), 121U);
    EXPECT_EQ(panel_.state().tempo, 121);
}

} // namespace
} // namespace orvalin::testing
