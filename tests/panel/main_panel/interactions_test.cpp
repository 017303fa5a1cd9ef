// SPDX-License-Identifier: GPL-3.0-or-later
// The mode slider, the volume ramp, dragging the window, help, the big display and Off.

#include "panel_fixture.h"

#include <QScreen>
#include <utility>

namespace orvalin::testing {
namespace {

struct SliderCase {
    int y;
    int expected;
};

class SliderTest : public PanelTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderTest, APressSelectsTheQuarterUnderThePointer) {
    setMode(Mode::Trainer); // a known start that no case below selects by accident
    if (GetParam().expected == 2)
        setMode(Mode::Off);
    const int before = mode();
    slide(GetParam().y);
    EXPECT_EQ(mode(), GetParam().expected < 0 ? before : GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Points, SliderTest,
                         ::testing::Values(SliderCase{1, 3}, SliderCase{13, 3}, SliderCase{14, 2},
                                           SliderCase{26, 2}, SliderCase{27, 1}, SliderCase{40, 1},
                                           SliderCase{41, 0}, SliderCase{53, 0},
                                           SliderCase{0, -1}));

using InteractionsTest = PanelTest;

TEST_F(InteractionsTest, DraggingTheSliderMovesThroughThePositionsAndKeepsTheLastOutside) {
    BitmapImage* slider = image("VrBitmapImage1");
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(10, 47));
    QTest::mouseMove(slider, QPoint(10, 30));
    EXPECT_EQ(mode(), 1);
    QTest::mouseMove(slider, QPoint(10, 3));
    EXPECT_EQ(mode(), 3);
    QTest::mouseMove(slider, QPoint(10, -20));
    EXPECT_EQ(mode(), 3);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(10, -20));
    QTest::mouseMove(slider, QPoint(10, 47)); // no longer dragging
    EXPECT_EQ(mode(), 3);
}

TEST_F(InteractionsTest, VolumeRampsOneStepPerTickWithinItsLimits) {
    // The bar's columns stand on every other pixel; the last one shown tells how far it goes.
    const auto lit = [this](int column) {
        return panel_.grab().toImage().pixelColor(50 + column, 72) == QColor(0x9d, 0xff, 0x3c);
    };
    QTimer* timer4 = timer("Timer4");
    EXPECT_EQ(audio_.volume(), 16250);
    EXPECT_EQ(image("Image4")->width(), 10);
    EXPECT_TRUE(lit(0));
    EXPECT_TRUE(lit(8));
    EXPECT_FALSE(lit(10));

    press(kVolumeUp);
    EXPECT_TRUE(timer4->isActive());
    EXPECT_EQ(timer4->interval(), 20);
    EXPECT_EQ(audio_.volume(), 16250); // the first step comes one tick later
    for (int i = 0; i < 35; ++i)
        tick("Timer4");
    release(kVolumeUp);
    EXPECT_FALSE(timer4->isActive());
    EXPECT_EQ(image("Image4")->width(), 40);
    EXPECT_TRUE(lit(38));
    EXPECT_EQ(audio_.volume(), 65000);

    press(kVolumeDown);
    for (int i = 0; i < 45; ++i)
        tick("Timer4");
    release(kVolumeDown);
    EXPECT_EQ(image("Image4")->width(), 0);
    EXPECT_FALSE(lit(0));
    EXPECT_EQ(audio_.volume(), 0);
    EXPECT_EQ(panel_.volumeStep(), 0);
}

TEST_F(InteractionsTest, TheVolumeControlsRightHalfBeginsPastItsMiddle) {
    // 43 pixels wide: x 21 is still the left half (down), x 22 the right half (up).
    for (const auto& [x, step] : {std::pair{21, 9}, std::pair{22, 10}}) {
        const QPoint point(122 + x, 132);
        press(point);
        tick("Timer4");
        release(point);
        EXPECT_EQ(panel_.volumeStep(), step) << x;
    }
}

TEST_F(InteractionsTest, TheBackgroundDragsTheWindowWithAnyButtonButAControlDoesNot) {
    panel_.move(100, 100);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        const QPoint start = panel_.pos();
        QWidget* body = controlAt(kBackground);
        QTest::mousePress(body, button, {}, kBackground);
        QTest::mouseMove(body, kBackground + QPoint(15, 7));
        QTest::mouseRelease(body, button, {}, kBackground + QPoint(15, 7));
        EXPECT_EQ(panel_.pos(), start + QPoint(15, 7));
    }
    const QPoint start = panel_.pos();
    QWidget* control = controlAt(kSound);
    QTest::mousePress(control, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseMove(control, QPoint(25, 25));
    QTest::mouseRelease(control, Qt::RightButton, {}, QPoint(25, 25));
    EXPECT_EQ(panel_.pos(), start);
}

TEST_F(InteractionsTest, ADragOfThePictureGoesToTheWindowSystemWhereItTakesIt) {
    for (const bool windowSystemMoves : {true, false}) {
        std::vector<QWidget*> asked;
        systemMove_ = [&](QWidget& window) {
            asked.push_back(&window);
            return windowSystemMoves;
        };
        panel_.move(100, 100);
        QWidget* body = controlAt(kBackground);
        QTest::mousePress(body, Qt::RightButton, {}, kBackground);
        EXPECT_TRUE(asked.empty()) << "a press alone is not a drag yet";
        QTest::mouseMove(body, kBackground + QPoint(15, 7));
        EXPECT_EQ(asked, std::vector<QWidget*>{&panel_}) << windowSystemMoves;
        // The panel moves itself only where the window system declined.
        const QPoint afterFirstMove = windowSystemMoves ? QPoint(100, 100) : QPoint(115, 107);
        EXPECT_EQ(panel_.pos(), afterFirstMove);
        // Later moves of the same drag do not ask again; a drag the window system took over
        // leaves nothing held here, even should the picture still see the pointer.
        QTest::mouseMove(body, kBackground + QPoint(5, 5));
        EXPECT_EQ(asked.size(), 1U);
        EXPECT_EQ(panel_.pos(), afterFirstMove + (windowSystemMoves ? QPoint() : QPoint(5, 5)));
        QTest::mouseRelease(body, Qt::RightButton, {}, kBackground + QPoint(5, 5));
    }
}

TEST_F(InteractionsTest, AClickOnThePictureIsNotHandedToTheWindowSystem) {
    int asked = 0;
    systemMove_ = [&](QWidget&) { return ++asked, true; };
    click(kTempoCounter); // opens the entry box
    type(QStringLiteral("250"));
    click(kBackground);
    EXPECT_EQ(tempo(), 250);
    EXPECT_EQ(asked, 0);
    // A drag the window system took over, whose release never came, does not hold the next one.
    QWidget* body = controlAt(kBackground);
    QTest::mousePress(body, Qt::LeftButton, {}, kBackground);
    QTest::mouseMove(body, kBackground + QPoint(9, 9));
    QTest::mousePress(body, Qt::LeftButton, {}, kBackground);
    QTest::mouseMove(body, kBackground + QPoint(9, 9));
    EXPECT_EQ(asked, 2);
}

TEST_F(InteractionsTest, HelpAsksForHelpAndTheTrainerModeShowsTheAboutCard) {
    for (Mode m : {Mode::Off, Mode::Play, Mode::Tone}) {
        setMode(m);
        click(kHelp);
    }
    EXPECT_EQ(helpRequests_, 3);
    EXPECT_EQ(aboutShown_, 0);
    setMode(Mode::Trainer);
    click(kHelp);
    EXPECT_EQ(aboutShown_, 1);
    EXPECT_EQ(helpRequests_, 3);
}

TEST_F(InteractionsTest, VisualShowsTheBigDisplayAndMovesThePanelToTheTopRight) {
    panel_.move(50, 60);
    click(kVisual);
    EXPECT_TRUE(display_.isVisible());
    const QRect screenArea = panel_.screen()->geometry();
    EXPECT_EQ(panel_.pos(), QPoint(screenArea.right() + 1 - 360 - 2, screenArea.top() + 1));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&panel_)); // the keys still reach the panel
    tapKey(Qt::Key_Up);
    EXPECT_EQ(tempo(), 101);

    panel_.move(70, 80);
    click(kVisual);
    EXPECT_FALSE(display_.isVisible());
    EXPECT_EQ(panel_.pos(), QPoint(70, 80));
}

TEST_F(InteractionsTest, OffStopsTheClickAndThenAsksForTheShutdown) {
    tapKey(Qt::Key_Space);
    click(kOff);
    EXPECT_EQ(mode(), 0);
    EXPECT_FALSE(audio_.isOpen());
    EXPECT_EQ(shutdowns_, 1);
}

TEST_F(InteractionsTest, TheTutorSwitchReportsItsReleasePoint) {
    std::vector<QPoint> releases;
    QObject::connect(&panel_, &TForm1::tutorSwitchReleased,
                     [&](QPoint p) { releases.push_back(p); });
    click({288 + 20, 145 + 10});
    EXPECT_EQ(releases, std::vector<QPoint>{QPoint(20, 10)});
    EXPECT_EQ(panel_.tutorSwitch()->size(), QSize(28, 20));
    EXPECT_EQ(panel_.tutorSwitch()->frame(), 4); // off, until the tutor side says otherwise
    EXPECT_EQ(panel_.tutorSwitch()->list().frame(6).size(), QSize(28, 20));
}

} // namespace
} // namespace orvalin::testing
