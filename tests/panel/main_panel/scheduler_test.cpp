// SPDX-License-Identifier: GPL-3.0-or-later
// The mode switch, the beat stream and the beat indicators.

#include "engine/beat_length.h"
#include "panel_fixture.h"

#include <QCoreApplication>

namespace orvalin::testing {
namespace {

using SchedulerTest = PanelTest;

// The size is the tempo worked out in bytes: 100 beats a minute is 60 / 100 = 0.6 s a beat, and
// 52920 bytes for 0.6 s makes 88200 bytes a second. With one beat per measure there is no accent,
// so both buffers are ordinary clicks and the beat number stays hidden.
TEST_F(SchedulerTest, SpaceStartsPlayWithTwoBeatsAtTheDefaultTempo) {
    tapKey(Qt::Key_Space);

    EXPECT_EQ(mode(), 1);
    EXPECT_TRUE(audio_.isOpen());
    EXPECT_EQ(sequence(), "BB"); // 0.6 s a beat: the one that sounds and the next
    for (const auto& write : audio_.writes())
        EXPECT_EQ(write.bytes.size(), 52920U);
    // Subdivision 1: the beat is the start of the bank's ordinary click, byte for byte.
    const auto bank = soundBank()[0].image.subspan(44, 52920);
    EXPECT_TRUE(std::equal(bank.begin(), bank.end(), audio_.writes().front().bytes.begin()));
    EXPECT_EQ(image("VrBitmapImage1")->frame(), 1);
    EXPECT_TRUE(image("VrBitmapImage2")->isVisible());
    EXPECT_FALSE(image("VrBitmapImage5")->isVisible());
    EXPECT_EQ(display_.segments(), seg4);
}

// One start of Play at a given meter: the two buffers the start writes, and the beat the scheduler
// will queue after them. Beats count from 1 and wrap, so after beats 1 and 2 the next is 3, or 1
// again at two beats per measure. One beat per measure has no place to count and reports 0.
struct PrimeCase {
    int beatsPerMeasure;
    const char* sequence;
    int nextBeat;
};

class PlayPrimingTest : public PanelTest, public ::testing::WithParamInterface<PrimeCase> {};

TEST_P(PlayPrimingTest, QueuesTheMeasureFromItsFirstBeat) {
    const PrimeCase c = GetParam();
    // Relies on Qt numbering the function keys consecutively: 4 beats gives Key_F1 + 3, which is
    // Key_F4.
    tapKey(Qt::Key_F1 + c.beatsPerMeasure - 1);
    // Only what the start itself writes may reach the sequence compared below.
    audio_.clearWrites();
    tapKey(Qt::Key_Space);
    EXPECT_EQ(sequence(), c.sequence);
    EXPECT_EQ(panel_.scheduler().nextBeat(), c.nextBeat);
}

INSTANTIATE_TEST_SUITE_P(BeatsPerMeasure, PlayPrimingTest,
                         ::testing::Values(PrimeCase{1, "BB", 0}, PrimeCase{2, "AB", 1},
                                           PrimeCase{3, "AB", 3}, PrimeCase{4, "AB", 3},
                                           PrimeCase{5, "AB", 3}, PrimeCase{6, "AB", 3},
                                           PrimeCase{7, "AB", 3}));

// The start shows seg4 for beat 1, so the first finished buffer brings beat 2 with seg5 and lamp
// frame 1, the next beat 3 with seg4 and frame 0, and so on. The indicators move when a buffer
// finishes, not when one is written.
TEST_F(SchedulerTest, OneBeatPerMeasureSwapsTheLampAndTheTwoBarsOnEveryBeat) {
    tapKey(Qt::Key_Space);
    const std::vector<SegmentPattern> bars = {seg5, seg4, seg5, seg4};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        audio_.finishNext();
        EXPECT_EQ(display_.segments(), bars[i]) << "beat " << i + 2;
        EXPECT_EQ(image("VrBitmapImage2")->frame(), static_cast<int>((i + 1) % 2));
        EXPECT_FALSE(image("VrBitmapImage5")->isVisible());
    }
    EXPECT_EQ(audio_.queuedCount(), 2U); // one new buffer for every finished one
    EXPECT_EQ(sequence(), "BBBBBB");
}

// The written stream runs one beat ahead of the shown one. After six finished buffers the panel
// shows the seventh beat, number 3 of the second measure, while the eighth is already queued.
TEST_F(SchedulerTest, FourBeatsPerMeasureCountTheBeatsAndKeepTheAccentInPlace) {
    tapKey(Qt::Key_F4);
    audio_.clearWrites();
    tapKey(Qt::Key_Space);
    EXPECT_EQ(image("VrBitmapImage5")->frame(), 0);
    EXPECT_TRUE(image("VrBitmapImage5")->isVisible());
    EXPECT_EQ(display_.segments(), *figurePattern(1));

    // The start already shows beat 1, so the first finished buffer moves on to 2. Six steps pass
    // the wrap from 4 to 1 and go on into the second measure.
    const int beats[] = {2, 3, 4, 1, 2, 3};
    for (int beat : beats) {
        audio_.finishNext();
        EXPECT_EQ(image("VrBitmapImage5")->frame(), beat - 1);
        EXPECT_EQ(display_.segments(), *figurePattern(beat));
    }
    // The first literal is the pair queued by the start, the second has one letter for each
    // finished buffer. Together they are beats 1 2 3 4 1 2 3 4, with the accent at the first and
    // fifth places.
    EXPECT_EQ(sequence(), "AB"
                          "BBABBB");
}

TEST_F(SchedulerTest, AHeldControlSilencesTheStreamAndNothingMovesUntilItsRelease) {
    tapKey(Qt::Key_Space);
    // One step past the start puts the display on seg5, so the seg4 expected after the release can
    // only come from counting anew.
    audio_.finishNext();
    const int lamp = image("VrBitmapImage2")->frame();
    const auto digit = display_.segments();

    press(kUpper1); // closes the device; queued buffers are dropped unreported
    EXPECT_FALSE(audio_.isOpen());
    // Returns false because nothing is queued any more; a leftover buffer would advance the lamp
    // and the digit checked next.
    EXPECT_FALSE(audio_.finishNext());
    EXPECT_EQ(image("VrBitmapImage2")->frame(), lamp);
    EXPECT_EQ(display_.segments(), digit);

    release(kUpper1);
    EXPECT_TRUE(audio_.isOpen());
    EXPECT_EQ(audio_.queuedCount(), 2U);
    EXPECT_EQ(display_.segments(), seg4); // a fresh start from the first beat
}

// Losing the server keeps the switch at Play and only darkens the indicators, so its return can
// start the click again without a key press.
TEST_F(SchedulerTest, PlayWaitsDarkWhileTheServerIsAwayAndStartsAFreshBarWhenItIsBack) {
    tapKey(Qt::Key_F4); // four beats per measure: the fresh bar shows in the accent
    audio_.clearWrites();
    tapKey(Qt::Key_Space);
    const std::string freshStart = sequence();
    // Three finished buffers bring the panel to beat 4 with beat 1 of the next bar queued. A
    // stream that merely went on would then write "BB", not the "AB" of a fresh start.
    audio_.finish(3);
    audio_.setAvailable(false);
    EXPECT_EQ(mode(), 1);
    EXPECT_FALSE(image("VrBitmapImage2")->isVisible());
    EXPECT_FALSE(image("VrBitmapImage5")->isVisible());
    EXPECT_FALSE(panel_.outputAvailable());

    audio_.clearWrites();
    audio_.setAvailable(true);
    EXPECT_EQ(mode(), 1);
    EXPECT_TRUE(panel_.outputAvailable());
    EXPECT_EQ(sequence(), freshStart) << "the beats of a start, from the first beat of a bar";
    EXPECT_TRUE(image("VrBitmapImage2")->isVisible());
    EXPECT_EQ(image("VrBitmapImage5")->frame(), 0);
    EXPECT_EQ(display_.segments(), *figurePattern(1));

    // Off while the server is away stays off when it is back.
    audio_.setAvailable(false);
    // Space still works the switch while the server is away, here from Play to Off, and that
    // choice must outlast the server's return.
    tapKey(Qt::Key_Space);
    audio_.clearWrites();
    audio_.setAvailable(true);
    EXPECT_EQ(mode(), 0);
    EXPECT_TRUE(audio_.writes().empty());
}

// A restart would close and reopen the device and queue new beats, so unchanged write and open
// counts show that the running click was left alone.
TEST_F(SchedulerTest, SettingTheCurrentPositionDoesNothing) {
    tapKey(Qt::Key_Space);
    const auto writes = audio_.writes().size();
    const int opens = audio_.openCount();
    setMode(Mode::Play);
    EXPECT_EQ(audio_.writes().size(), writes);
    EXPECT_EQ(audio_.openCount(), opens);
}

TEST_F(SchedulerTest, OffStopsTheClickAndHidesTheBeatIndicators) {
    // Three beats per measure make the beat number visible during Play. At one beat it is hidden
    // anyway, and the check after the stop would prove nothing.
    tapKey(Qt::Key_F3);
    tapKey(Qt::Key_Space);
    tapKey(Qt::Key_Space);
    EXPECT_EQ(mode(), 0);
    EXPECT_FALSE(audio_.isOpen());
    EXPECT_FALSE(image("VrBitmapImage2")->isVisible());
    EXPECT_FALSE(image("VrBitmapImage5")->isVisible());
    EXPECT_EQ(display_.segments(), noSegments);
    EXPECT_EQ(image("VrBitmapImage1")->frame(), 0);
}

// The tone has its own player, so the click's device stays closed. The lamp image serves both
// modes: frames 0 and 1 alternate with the beat, and frame 2 is shown for the tone.
TEST_F(SchedulerTest, ToneModePlaysTheToneWithItsLabelAndLeavesTheDeviceClosed) {
    setMode(Mode::Tone);
    EXPECT_TRUE(tone_.isPlaying());
    EXPECT_FALSE(audio_.isOpen());
    EXPECT_TRUE(image("VrBitmapImage2")->isVisible());
    EXPECT_EQ(image("VrBitmapImage2")->frame(), 2);
    EXPECT_EQ(image("VrBitmapImage1")->frame(), 3);
    EXPECT_EQ(tone_.wave().size(), 44146U);

    // A pattern change restarts the tone from its start; the tone itself does not change.
    click(kTuplet);
    EXPECT_TRUE(tone_.isPlaying());
    EXPECT_EQ(tone_.startCount(), 2);

    // From Tone, Space goes to Play and not to Off, so it must end the tone and start the click in
    // one step.
    tapKey(Qt::Key_Space);
    EXPECT_FALSE(tone_.isPlaying());
    EXPECT_EQ(mode(), 1);
    EXPECT_FALSE(audio_.writes().empty());
}

TEST_F(SchedulerTest, TrainerSetUpQueuesNothingAndShowsTheTrainerCounters) {
    // Four beats in Play light the beat number and the lamp first, so that the change to Trainer
    // has something to hide.
    tapKey(Qt::Key_F4);
    tapKey(Qt::Key_Space);
    setMode(Mode::Trainer);
    EXPECT_FALSE(audio_.isOpen());
    EXPECT_FALSE(image("VrBitmapImage2")->isVisible());
    EXPECT_FALSE(image("VrBitmapImage5")->isVisible());
    EXPECT_EQ(display_.segments(), noSegments);
    EXPECT_FALSE(image("VrBitmapImage6")->isVisible());
    EXPECT_EQ(image("VrBitmapImage1")->frame(), 2);
    for (int n = 2; n <= 5; ++n)
        EXPECT_TRUE(counter(n)->isVisible()) << n;

    setMode(Mode::Off);
    for (int n = 2; n <= 5; ++n)
        EXPECT_FALSE(counter(n)->isVisible()) << n;
    EXPECT_TRUE(image("VrBitmapImage6")->isVisible());
}

TEST_F(SchedulerTest, AFailedOpenLeavesPlayShownAndSilentAndTheNextStartTriesAgain) {
    audio_.setOpenFails(true);
    tapKey(Qt::Key_Space);
    EXPECT_EQ(mode(), 1);
    EXPECT_TRUE(image("VrBitmapImage2")->isVisible());
    EXPECT_TRUE(audio_.writes().empty());

    audio_.setOpenFails(false);
    // The mode stayed at Play after the failed open, so the first Space only switches to Off and
    // the second makes the new attempt.
    tapKey(Qt::Key_Space);
    tapKey(Qt::Key_Space);
    EXPECT_EQ(sequence(), "BB");
}

TEST_F(SchedulerTest, AStartThatSeesTheSwitchMoveWhileEventsRunDoesNotPlay) {
    // The second Space is waiting when the first one's start lets pending events run.
    QCoreApplication::postEvent(&panel_, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, {}));
    tapKey(Qt::Key_Space);
    // The first Space moved the switch to Play and the waiting one moved it back to Off. The start
    // has to look at the switch again after running events, or it would open the device with the
    // switch at Off.
    EXPECT_EQ(mode(), 0);
    EXPECT_FALSE(audio_.isOpen());
    EXPECT_TRUE(audio_.writes().empty());
}

TEST_F(SchedulerTest, ATempoChangeRestartsAtTheNewBeatLength) {
    tapKey(Qt::Key_Space);
    audio_.clearWrites();
    click(kUpper10);
    // Fatal on purpose: front() on an empty list is undefined, so the test must end here if the
    // restart wrote nothing.
    ASSERT_FALSE(audio_.writes().empty());
    EXPECT_EQ(audio_.writes().front().bytes.size(),
              static_cast<std::size_t>(beatBytesForTempo(110)));
}

} // namespace
} // namespace orvalin::testing
