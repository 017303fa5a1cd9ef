// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard map, auto-repeat, Alt+F4 and the close request.

#include "panel_fixture.h"

namespace orvalin::testing {
namespace {

// The expected tempo is counted from 100, the value a new panel starts with.
struct TempoKeyCase {
    int key;
    int expected;
};

class TempoKeyTest : public PanelTest, public ::testing::WithParamInterface<TempoKeyCase> {};

// One tap is one step, taken on the press: Up leads from 100 to 101, Page Down to 95 and Left to
// 50.
TEST_P(TempoKeyTest, StepsTheTempoLikeItsButton) {
    const TempoKeyCase c = GetParam();
    tapKey(c.key);
    EXPECT_EQ(tempo(), c.expected);
    EXPECT_FALSE(timer("Timer1")->isActive()); // the release ended the repeat
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TempoKeyTest,
    ::testing::Values(TempoKeyCase{Qt::Key_Up, 101}, TempoKeyCase{Qt::Key_Down, 99},
                      TempoKeyCase{Qt::Key_PageUp, 105}, TempoKeyCase{Qt::Key_PageDown, 95},
                      TempoKeyCase{Qt::Key_Left, 50}, TempoKeyCase{Qt::Key_Right, 200}));

using KeyboardTest = PanelTest;

TEST_F(KeyboardTest, FunctionKeysSetTheBeatsPerMeasureAndRestart) {
    // The click has to run, because only then does a new meter write fresh buffers for sequence()
    // to read.
    tapKey(Qt::Key_Space);
    for (int n = 1; n <= 7; ++n) {
        audio_.clearWrites();
        tapKey(Qt::Key_F1 + n - 1);
        EXPECT_EQ(panel_.state().beatsPerMeasure, n);
        EXPECT_EQ(image("VrBitmapImage3")->frame(), n - 1);
        // The buffers were cleared before the key, so the first one left is the first beat after
        // the restart. It is accented from two beats a measure upward; a measure of one beat has
        // only ordinary ones.
        EXPECT_EQ(sequence().front(), n == 1 ? 'B' : 'A') << n;
    }
}

TEST_F(KeyboardTest, DigitKeysSetTheSubdivisionWithZeroForTen) {
    const char digits[] = "1234567890";
    for (int i = 0; i < 10; ++i) {
        // The last digit is 0: at i = 9 the key is Key_0, the subdivision becomes 10 and the
        // picture shows frame 9, as frames count from zero.
        tapKey(Qt::Key_0 + (digits[i] - '0'), QString(QChar(digits[i])));
        EXPECT_EQ(panel_.state().subdivision, i + 1) << digits[i];
        EXPECT_EQ(image("VrBitmapImage4")->frame(), i);
    }
}

struct SpaceCase {
    Mode from;
    int to;
};

class SpaceTest : public PanelTest, public ::testing::WithParamInterface<SpaceCase> {};

// Space stops the click only in Play; from Off, the trainer and the tone alike it goes to Play.
TEST_P(SpaceTest, TogglesPlayAndOff) {
    setMode(GetParam().from);
    tapKey(Qt::Key_Space);
    EXPECT_EQ(mode(), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(Modes, SpaceTest,
                         ::testing::Values(SpaceCase{Mode::Off, 1}, SpaceCase{Mode::Play, 0},
                                           SpaceCase{Mode::Trainer, 1}, SpaceCase{Mode::Tone, 1}));

TEST_F(KeyboardTest, AltF4NeitherClosesThePanelNorChangesAnything) {
    keyDown(Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(panel_.isVisible());
    // A function key sets the meter on its release, so the press alone leaves one beat in any
    // case; the four beats come with the release below.
    EXPECT_EQ(panel_.state().beatsPerMeasure, 1);
    // Releasing F4 is the F4 key as ever.
    keyUp(Qt::Key_F4, Qt::AltModifier);
    EXPECT_EQ(panel_.state().beatsPerMeasure, 4);
}

TEST_F(KeyboardTest, CloseRequestsFromOutsideAreRefused) {
    // close() returns false when the widget refuses the close event. The way out is the Off
    // control, which asks for the shutdown through its own callback.
    EXPECT_FALSE(panel_.close());
    EXPECT_TRUE(panel_.isVisible());
}

TEST_F(KeyboardTest, EveryAutoRepeatedPressStepsAndRestartsTheFirstDelay) {
    keyDown(Qt::Key_Up);
    // The tick steps from 101 to 102 and shortens the interval from the first delay of 500 to 70.
    // The repeated press below steps to 103 and sets the 500 again.
    tick("Timer1");
    EXPECT_EQ(timer("Timer1")->interval(), 70);
    keyUp(Qt::Key_Up, {}, {}, true); // auto-repeat release: not a release
    EXPECT_TRUE(timer("Timer1")->isActive());
    keyDown(Qt::Key_Up, {}, {}, true);
    EXPECT_EQ(tempo(), 103);
    EXPECT_EQ(timer("Timer1")->interval(), 500);
    EXPECT_TRUE(timer("Timer1")->isActive());
    keyUp(Qt::Key_Up);
    EXPECT_FALSE(timer("Timer1")->isActive());
}

TEST_F(KeyboardTest, AHeldTempoKeyEndsItsRepeatWhenReleasedWhateverHappenedMeanwhile) {
    // The release must reach the tempo button even though the mode went to Trainer, the
    // entry box opened, or the panel lost the keyboard while the key was held.
    keyDown(Qt::Key_Up);
    // The slider is clicked while Up is still down, so the release arrives in a mode that
    // otherwise ignores the tempo keys.
    setMode(Mode::Trainer);
    keyUp(Qt::Key_Up);
    EXPECT_FALSE(timer("Timer1")->isActive());
    EXPECT_FALSE(panel_.buttonHeld());

    setMode(Mode::Off);
    keyDown(Qt::Key_PageDown);
    click(kTempoCounter);
    ASSERT_TRUE(find<NumEdit>("VrNumEdit1")->isVisible());
    // The box has the focus by now, so focused() delivers this release to it and not to the panel.
    keyUp(Qt::Key_PageDown);
    EXPECT_FALSE(timer("Timer1")->isActive());
    // Closes the box without a commit, which keeps the tempo at 96 and gives the next key back to
    // the panel.
    tapKey(Qt::Key_Escape);

    keyDown(Qt::Key_Down);
    // Down is not released here at all: losing the active window must end the repeat by itself.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(timer("Timer1")->isActive());
    EXPECT_EQ(tempo(), 95); // +1, -5, -1, each once
}

TEST_F(KeyboardTest, AutoRepeatedHalvingHalvesAgain) {
    setTempo(320);
    keyDown(Qt::Key_Left);
    keyDown(Qt::Key_Left, {}, {}, true);
    keyDown(Qt::Key_Left, {}, {}, true);
    // Three presses, two of them repeats, halve three times: 320, 160, 80, 40.
    EXPECT_EQ(tempo(), 40);
    keyUp(Qt::Key_Left);
}

TEST_F(KeyboardTest, TheTrainerModeIgnoresEveryPatternAndTempoKey) {
    setMode(Mode::Trainer);
    // Both snapshots are copies taken before the keys, so they keep the old values to compare
    // with.
    const MetronomeState before = panel_.state();
    const TrainerValues trainerBefore = panel_.trainer().values();
    for (int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Left,
                    Qt::Key_Right, Qt::Key_Return, Qt::Key_F3})
        tapKey(key);
    tapKey(Qt::Key_5, QStringLiteral("5"));
    const MetronomeState& after = panel_.state();
    EXPECT_EQ(after.tempo, before.tempo);
    EXPECT_EQ(after.beatsPerMeasure, 1);
    EXPECT_EQ(after.subdivision, 1);
    EXPECT_EQ(panel_.trainer().values().trainerStart, trainerBefore.trainerStart);
    EXPECT_EQ(panel_.trainer().values().trainerMinutes, trainerBefore.trainerMinutes);
    EXPECT_EQ(mode(), 2);
}

TEST_F(KeyboardTest, WhileTheEntryBoxIsOpenThePanelKeysDoNothing) {
    click(kTempoCounter);
    ASSERT_TRUE(find<NumEdit>("VrNumEdit1")->isVisible());
    // These keys go to the box through focused(). Had the panel acted on them, Right would have
    // doubled the tempo, F5 set five beats and Space started the click.
    for (int key : {Qt::Key_Up, Qt::Key_PageDown, Qt::Key_Right, Qt::Key_F5, Qt::Key_Space})
        tapKey(key);
    keyDown(Qt::Key_F4, Qt::AltModifier);
    EXPECT_EQ(tempo(), 100);
    EXPECT_EQ(panel_.state().beatsPerMeasure, 1);
    EXPECT_EQ(mode(), 0);
    EXPECT_TRUE(panel_.isVisible());
}

} // namespace
} // namespace orvalin::testing
