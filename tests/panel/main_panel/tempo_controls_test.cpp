// SPDX-License-Identifier: GPL-3.0-or-later
// The tempo step buttons, halve/double and the cycle buttons, pressed at their pixels.

#include "engine/beat_length.h"
#include "panel_fixture.h"

#include <QSignalSpy>

namespace orvalin::testing {
namespace {

// One press on a step button: the tempo before it, the pixel pressed, and the tempo expected after
// one step and the clamp to 40 to 320.
struct StepCase {
    std::uint32_t from;
    QPoint point;
    int expected;
};

class TempoStepTest : public PanelTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(TempoStepTest, APressStepsOnceAndClampsToTheTempoRange) {
    const StepCase c = GetParam();
    setTempo(c.from);
    click(c.point);
    EXPECT_EQ(tempo(), c.expected);
    EXPECT_EQ(counter(1)->value(), static_cast<std::uint32_t>(c.expected));
    // The counter, the state's tempo and the beat length in bytes must agree, since the stream
    // takes its buffer size from the tempo.
    EXPECT_EQ(panel_.state().beatBytes, beatBytesForTempo(c.expected));
}

// A step that would pass a limit lands on it: 318 + 5 gives 320, not 323, and 42 - 10 gives 40,
// not 32. At 40 and 320 a further step changes nothing. The last two cases press either side of
// the line where one button splits into its raising and lowering halves.
INSTANTIATE_TEST_SUITE_P(Buttons, TempoStepTest,
                         ::testing::Values(StepCase{100, kUpper1, 101}, StepCase{100, kLower1, 99},
                                           StepCase{100, kUpper5, 105}, StepCase{100, kLower5, 95},
                                           StepCase{100, kUpper10, 110},
                                           StepCase{100, kLower10, 90}, StepCase{318, kUpper5, 320},
                                           StepCase{42, kLower10, 40}, StepCase{40, kLower1, 40},
                                           StepCase{320, kUpper1, 320},
                                           // 42 pixels high: y 20 is the upper half, 21 the lower
                                           StepCase{100, {32, 152 + 20}, 101},
                                           StepCase{100, {32, 152 + 21}, 99}));

using TempoControlsTest = PanelTest;

// The press itself makes the first step, before the timer has fired, and the timer adds the rest:
// 101 at the press, then 102, 103 and 104 over three ticks. The first tick also shortens the
// interval from 500 to 70 ms. The release stops the timer and adds no step.
TEST_F(TempoControlsTest, HoldingRepeatsAfter500MsThenEvery70MsUntilTheRelease) {
    press(kUpper1);
    QTimer* timer1 = timer("Timer1");
    EXPECT_TRUE(timer1->isActive());
    EXPECT_EQ(timer1->interval(), 500);
    EXPECT_EQ(tempo(), 101);

    tick("Timer1");
    EXPECT_EQ(timer1->interval(), 70);
    EXPECT_EQ(tempo(), 102);
    tick("Timer1");
    tick("Timer1");
    EXPECT_EQ(tempo(), 104);
    EXPECT_TRUE(panel_.buttonHeld());

    release(kUpper1);
    EXPECT_FALSE(timer1->isActive());
    EXPECT_FALSE(panel_.buttonHeld());
    EXPECT_EQ(tempo(), 104);
}

// The press already reaches the limit, 318 + 5 being cut to 320, and each repeat after it must
// stay there.
TEST_F(TempoControlsTest, RepeatsStopAtTheTopOfTheRange) {
    setTempo(318);
    press(kUpper5);
    for (int i = 0; i < 3; ++i)
        tick("Timer1");
    EXPECT_EQ(tempo(), 320);
    release(kUpper5);
}

TEST_F(TempoControlsTest, ThePressSilencesTheClickAndTheReleaseRestartsIt) {
    tapKey(Qt::Key_Space);
    press(kLower5);
    EXPECT_FALSE(audio_.isOpen());
    // Cleared between press and release, so the sequence holds only what the release queued: a new
    // start at 100 - 5 = 95.
    audio_.clearWrites();
    release(kLower5);
    EXPECT_EQ(sequence(), "BB");
    EXPECT_EQ(audio_.writes().front().bytes.size(),
              static_cast<std::size_t>(beatBytesForTempo(95)));
}

// One click on the halve/double button: the tempo before it, the pixel pressed and the tempo
// expected after the clamp.
struct HalveCase {
    std::uint32_t from;
    QPoint point;
    int expected;
};

class HalveDoubleTest : public PanelTest, public ::testing::WithParamInterface<HalveCase> {};

TEST_P(HalveDoubleTest, HalvesOnTheLeftAndDoublesOnTheRight) {
    const HalveCase c = GetParam();
    setTempo(c.from);
    click(c.point);
    EXPECT_EQ(tempo(), c.expected);
}

// Results outside the range are clamped: 41 halved would be about 20 and becomes 40, and 161
// doubled would be 322 and becomes 320. Doubling 160 reaches 320 exactly, without the clamp.
INSTANTIATE_TEST_SUITE_P(Button, HalveDoubleTest,
                         ::testing::Values(HalveCase{41, kHalve, 40}, HalveCase{100, kHalve, 50},
                                           HalveCase{161, kDouble, 320},
                                           HalveCase{160, kDouble, 320},
                                           HalveCase{100, kDouble, 200}, HalveCase{40, kHalve, 40},
                                           // 43 pixels wide: x 21 still halves, 22 doubles
                                           HalveCase{100, {30 + 21, 132}, 50},
                                           HalveCase{100, {30 + 22, 132}, 200}));

// Half of 40 clamps back to 40, so the value does not change and no change signal may go out.
TEST_F(TempoControlsTest, HalvingAtTheBottomLeavesTheCounterAlone) {
    setTempo(40);
    // Created after the tempo is set, so that a signal from the set-up is not counted.
    QSignalSpy changes(counter(1), &Counter::valueChanged);
    click(kHalve);
    EXPECT_EQ(changes.count(), 0);
}

// Unlike the step and cycle buttons, which close the device at the press, this one lets the click
// sound on while it is held. The break comes only with the restart at the release.
TEST_F(TempoControlsTest, HalveKeepsTheDeviceOpenUntilTheReleaseRestarts) {
    tapKey(Qt::Key_Space);
    const int opens = audio_.openCount();
    press(kHalve);
    EXPECT_TRUE(audio_.isOpen());
    EXPECT_EQ(audio_.openCount(), opens);
    release(kHalve);
    // A start closes the device before it opens it, so even the first start counts as one close.
    EXPECT_EQ(audio_.closeCount(), 2); // the Space start and the restart
}

// A number of clicks on one cycle button, starting from value 1, and the value its indicator must
// then show.
struct CycleCase {
    QPoint button;
    const char* indicator;
    int clicks;
    int expectedValue;
};

class CycleTest : public PanelTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(CycleTest, EachClickAdvancesTheValueAndWrapsToOne) {
    const CycleCase c = GetParam();
    for (int i = 0; i < c.clicks; ++i)
        click(c.button);
    // Indicator frames count from 0 and values from 1, so value 5 is frame 4.
    EXPECT_EQ(image(c.indicator)->frame(), c.expectedValue - 1);
}

// Each button appears twice, one click short of the wrap and then at it. The cycles are 5 sound
// sets, 7 meters and 10 tuplets long, so 4 clicks on the sound button give 5 and the fifth gives 1
// again.
INSTANTIATE_TEST_SUITE_P(Buttons, CycleTest,
                         ::testing::Values(CycleCase{kSound, "VrBitmapImage6", 4, 5},
                                           CycleCase{kSound, "VrBitmapImage6", 5, 1},
                                           CycleCase{kMeter, "VrBitmapImage3", 6, 7},
                                           CycleCase{kMeter, "VrBitmapImage3", 7, 1},
                                           CycleCase{kTuplet, "VrBitmapImage4", 9, 10},
                                           CycleCase{kTuplet, "VrBitmapImage4", 10, 1}));

// The second beat per measure is needed to hear an accent at all: at one beat per measure a start
// queues "BB", whatever the sound set.
TEST_F(TempoControlsTest, CycleValuesReachTheStream) {
    for (int i = 0; i < 4; ++i)
        click(kSound); // sound set 5
    click(kMeter);     // 2 beats per measure
    audio_.clearWrites();
    tapKey(Qt::Key_Space);
    EXPECT_EQ(panel_.state().soundSet, 5);
    EXPECT_EQ(sequence(), "AB"); // the accent from the Kick of set 5
}

// The press has already closed the device, so the release must restart the click even when it
// lands elsewhere and the value stays at 1. Otherwise a cancelled press would leave Play silent.
TEST_F(TempoControlsTest, ACycleButtonReleasedOutsideChangesNothingButStillRestarts) {
    tapKey(Qt::Key_Space);
    press(kMeter);
    EXPECT_FALSE(audio_.isOpen());
    release(kBackground);
    EXPECT_EQ(panel_.state().beatsPerMeasure, 1);
    EXPECT_TRUE(audio_.isOpen());
    EXPECT_EQ(audio_.queuedCount(), 2U);
}

// The parameter is the point to press, one for each control that must ignore the right button.
class RightButtonTest : public PanelTest, public ::testing::WithParamInterface<QPoint> {};

TEST_P(RightButtonTest, DoesNothing) {
    // The click has to be running, because a press that silenced and restarted it would then show
    // as another open.
    tapKey(Qt::Key_Space);
    const int opens = audio_.openCount();
    // A copy, not a reference, so it keeps the values from before the click for the comparison
    // below.
    const MetronomeState before = panel_.state();
    click(GetParam(), Qt::RightButton);
    EXPECT_EQ(audio_.openCount(), opens);
    EXPECT_TRUE(audio_.isOpen());
    EXPECT_EQ(mode(), 1);
    EXPECT_EQ(panel_.state().tempo, before.tempo);
    EXPECT_EQ(panel_.state().soundSet, before.soundSet);
    EXPECT_EQ(panel_.state().beatsPerMeasure, before.beatsPerMeasure);
    EXPECT_EQ(panel_.state().subdivision, before.subdivision);
    // Timer1 drives the repeat of a held step button, so it would still be running if the right
    // press had begun one and the release had not ended it.
    EXPECT_FALSE(timer("Timer1")->isActive());
    EXPECT_FALSE(timer("Timer4")->isActive());
}

INSTANTIATE_TEST_SUITE_P(Buttons, RightButtonTest,
                         ::testing::Values(kUpper1, kLower5, kUpper10, kTap, kHalve, kDouble,
                                           kSound, kMeter, kTuplet, kVolumeUp));

} // namespace
} // namespace orvalin::testing
