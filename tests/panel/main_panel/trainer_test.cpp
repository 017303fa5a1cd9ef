// SPDX-License-Identifier: GPL-3.0-or-later
// The Trainer mode: the trainer counters, their hold-to-repeat buttons and a run started with
// the Start button, with the timers driven by hand.

#include "engine/beat_length.h"
#include "panel/core/tempo_trainer.h"
#include "panel_fixture.h"
#include "widgets/qt_timer.h"

namespace orvalin::testing {
namespace {

// Selecting the Trainer mode in the constructor gives each test built on this fixture a panel with
// the trainer counters shown and no run started. A run begins only when the test calls start(),
// and it moves on only when the test ticks a timer.
class TrainerTest : public PanelTest {
  protected:
    TrainerTest() { setMode(Mode::Trainer); }
    void start() { click(kSound); }
    /// The step timer's tick at the moment it is due.
    void step() {
        // The clock must move before the tick, so that the trainer finds the step due when the
        // timer fires. The interval is read afresh each time because a step can change it.
        clock_.advance(std::chrono::milliseconds(timer("Timer3")->interval()));
        tick("Timer3");
    }
};

TEST_F(TrainerTest, StartPlaysFromTheStartTempoAndRunsTheStepTimer) {
    start();
    EXPECT_EQ(tempo(), 60);
    EXPECT_EQ(counter(1)->value(), 60U);
    EXPECT_TRUE(audio_.isOpen());
    EXPECT_EQ(sequence(), "BB"); // a beat of a second, and the next one
    // At 60 beats a minute one beat lasts a second, so 88200 bytes is also what the output takes
    // per second.
    EXPECT_EQ(audio_.writes().front().bytes.size(), 88200U);
    EXPECT_TRUE(timer("Timer3")->isActive());
    // Half of the five minutes is spent climbing: 300000 ms / 2 = 150000 ms, shared by the 60
    // steps from 60 to 120, gives 2500 ms a step.
    EXPECT_EQ(timer("Timer3")->interval(), 2500);
    EXPECT_TRUE(image("VrBitmapImage2")->isVisible());
    EXPECT_EQ(display_.segments(), seg4);
}

TEST_F(TrainerTest, StartWithFourBeatsPerMeasureBeginsOnTheAccentAndCountsFromOne) {
    // The meter is changed with the mode off, then the Trainer is chosen again. Clearing the
    // writes leaves sequence() with nothing but the passes of the run.
    setMode(Mode::Off);
    tapKey(Qt::Key_F4);
    setMode(Mode::Trainer);
    audio_.clearWrites();
    start();
    // With four beats to a measure the accented pass comes first and a plain one follows, where a
    // single beat per measure gives "BB".
    EXPECT_EQ(sequence(), "AB");
    EXPECT_TRUE(image("VrBitmapImage5")->isVisible());
    EXPECT_EQ(image("VrBitmapImage5")->frame(), 0);
    EXPECT_EQ(display_.segments(), *figurePattern(1));
}

TEST_F(TrainerTest, EveryBufferAfterAStepIsCutForTheNewTempo) {
    start();
    step();
    EXPECT_EQ(tempo(), 61);
    // Dropping the passes queued so far leaves one write to look at: the refill that follows when
    // a buffer finishes. Its length has to come from the tempo after the step, 61, and not from
    // the start tempo.
    audio_.clearWrites();
    audio_.finishNext();
    ASSERT_EQ(audio_.writes().size(), 1U);
    EXPECT_EQ(audio_.writes().front().bytes.size(),
              static_cast<std::size_t>(beatBytesForTempo(61)));
}

TEST_F(TrainerTest, ARunOutlivesTheSoundServerAndGoesOnFromAFreshBarWhenItIsBack) {
    setMode(Mode::Off);
    tapKey(Qt::Key_F4);
    setMode(Mode::Trainer);
    audio_.clearWrites();
    start();
    const std::string freshStart = sequence();
    step();
    // Two finished buffers carry the run past the first beat. Without this, going on from the
    // middle of the bar could not be told from beginning a fresh one.
    audio_.finish(2);
    audio_.setAvailable(false);
    EXPECT_FALSE(image("VrBitmapImage2")->isVisible()) << "nothing is heard: the lamp is dark";
    EXPECT_FALSE(panel_.outputAvailable());
    // Steps depend on the step timer and not on the sound, so this second step takes the tempo
    // from 61 to 62 while the output is gone.
    step(); // the ramp goes on as the user left it
    EXPECT_EQ(tempo(), 62);

    // The writes are cleared before the output returns, because its return alone must make the
    // panel queue sound again, with no click on Start.
    audio_.clearWrites();
    audio_.setAvailable(true);
    EXPECT_EQ(mode(), static_cast<int>(Mode::Trainer));
    EXPECT_NE(panel_.trainer().phase(), TrainerPhase::SetUp);
    EXPECT_EQ(tempo(), 62);
    EXPECT_EQ(sequence(), freshStart) << "the passes of a start, from the first beat of a bar";
    EXPECT_EQ(audio_.writes().front().bytes.size(),
              static_cast<std::size_t>(beatBytesForTempo(62)));
    EXPECT_EQ(image("VrBitmapImage5")->frame(), 0);
    EXPECT_TRUE(image("VrBitmapImage2")->isVisible());
}

TEST_F(TrainerTest, HoldingT1StepsAtOnceAfter200MsThenEvery70Ms) {
    press(kUpper1);
    // The press itself makes the first step, 60 to 61, before any timer tick. The hold timer then
    // waits 200 ms once, and its first tick shortens the interval to 70 ms.
    EXPECT_EQ(counter(2)->value(), 61U);
    QTimer* hold = timer("holdTimer");
    EXPECT_TRUE(hold->isActive());
    EXPECT_EQ(hold->interval(), 200);
    tick("holdTimer");
    EXPECT_EQ(counter(2)->value(), 62U);
    EXPECT_EQ(hold->interval(), 70);
    tick("holdTimer");
    EXPECT_EQ(counter(2)->value(), 63U);
    release(kUpper1);
    EXPECT_FALSE(hold->isActive());
    // After the release the trainer's own start value agrees with the counter, so the next run
    // would begin at 63.
    EXPECT_EQ(panel_.trainer().values().trainerStart, 63U);
    EXPECT_EQ(tempo(), 100); // the tempo itself is not touched
    EXPECT_FALSE(timer("Timer1")->isActive());
}

// One press of a trainer button: the counter it changes, the value set beforehand, the point
// pressed, the most hold ticks to deliver and the value expected at the end. The press steps once
// by itself, so zero ticks still change the value by one.
struct HoldCase {
    int counterNumber;
    std::uint32_t from;
    QPoint point;
    int ticks;
    std::uint32_t expected;
};

class TrainerHoldTest : public TrainerTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(TrainerHoldTest, StepsWithinTheValuesRange) {
    const HoldCase c = GetParam();
    counter(c.counterNumber)->setValue(c.from);
    press(c.point);
    // The loop also ends when the hold timer has stopped, since a stopped timer would not tick in
    // real use.
    for (int i = 0; i < c.ticks && timer("holdTimer")->isActive(); ++i)
        tick("holdTimer");
    release(c.point);
    EXPECT_EQ(counter(c.counterNumber)->value(), c.expected);
}

// Several cases run into a limit. From 45 the press gives 44, four ticks bring 40, and further
// ticks may not go below it. From 57 minutes the press and two ticks reach 60, the highest. At 320
// and at 1 minute even the press changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Buttons, TrainerHoldTest,
    ::testing::Values(HoldCase{2, 60, kUpper1, 0, 61}, HoldCase{2, 60, kLower1, 0, 59},
                      HoldCase{2, 80, kUpper1, 0, 81}, HoldCase{3, 320, kUpper5, 5, 320},
                      HoldCase{4, 45, kLower10, 9, 40}, HoldCase{5, 1, kTapLower, 5, 1},
                      HoldCase{5, 57, kTap, 9, 60}, HoldCase{5, 5, kTap, 2, 8},
                      // the upper half ends at y 20 of the 42 pixels
                      HoldCase{2, 60, {32, 152 + 20}, 0, 61},
                      HoldCase{5, 5, {165, 152 + 21}, 0, 4}));

TEST_F(TrainerTest, ReleasingATrainerButtonDuringARunStopsTheRunAndTheClick) {
    start();
    // A click is a press and a release: the press raises the final tempo from 100 to 101, and with
    // the release the run is over. The mode and its counters stay, so start() below works without
    // choosing the mode again.
    click(kUpper10);
    EXPECT_EQ(panel_.trainer().values().trainerFinal, 101U);
    EXPECT_FALSE(timer("Timer3")->isActive());
    EXPECT_FALSE(audio_.isOpen());
    EXPECT_EQ(mode(), 2);
    EXPECT_TRUE(counter(2)->isVisible());

    audio_.clearWrites();
    start();
    EXPECT_EQ(tempo(), 60);
    EXPECT_EQ(sequence(), "BB");
}

TEST_F(TrainerTest, StartDuringARunBeginsAgainAtTheStartTempo) {
    start();
    step();
    step();
    EXPECT_EQ(tempo(), 62);
    // Start is not a toggle: during a run it goes back to the first tempo and the first interval
    // instead of stopping.
    start();
    EXPECT_EQ(tempo(), 60);
    EXPECT_EQ(timer("Timer3")->interval(), 2500);
}

TEST_F(TrainerTest, TheRunReachesTheTargetAndTurnsToTheFinalTempo) {
    // Counters 2 to 5 hold the start, target and final tempo and the minutes. Half of the one
    // minute, 30000 ms, is shared by the two steps from 100 to 102, hence 15000 ms each.
    counter(2)->setValue(100);
    counter(3)->setValue(102);
    counter(4)->setValue(101);
    counter(5)->setValue(1);
    start();
    EXPECT_EQ(timer("Timer3")->interval(), 15000);
    step();
    step();
    EXPECT_EQ(tempo(), 102);
    // The other half of the minute is spent at the target. The tick that ends it sets the final
    // tempo, 101, in one go and stops the timer.
    EXPECT_EQ(timer("Timer3")->interval(), 30000);
    step();
    EXPECT_EQ(tempo(), 101);
    EXPECT_FALSE(timer("Timer3")->isActive());
    EXPECT_TRUE(audio_.isOpen()); // the click goes on at the tempo reached
}

TEST_F(TrainerTest, RightButtonPressesOnTheTrainerButtonsDoNothing) {
    for (QPoint p : {kUpper1, kUpper5, kUpper10, kTap})
        click(p, Qt::RightButton);
    EXPECT_EQ(panel_.trainer().values().trainerStart, 60U);
    EXPECT_EQ(panel_.trainer().values().trainerTarget, 120U);
    EXPECT_EQ(panel_.trainer().values().trainerFinal, 100U);
    EXPECT_EQ(panel_.trainer().values().trainerMinutes, 5U);
    EXPECT_FALSE(timer("holdTimer")->isActive());
}

TEST_F(TrainerTest, LeavingTheModeStopsTheRun) {
    start();
    tapKey(Qt::Key_Space);
    EXPECT_EQ(mode(), 1);
    EXPECT_FALSE(timer("Timer3")->isActive());
    EXPECT_FALSE(counter(5)->isVisible());
}

TEST_F(TrainerTest, HalveAndThePatternButtonsHaveNoEffect) {
    for (QPoint p : {kHalve, kDouble, kMeter, kTuplet})
        click(p);
    EXPECT_EQ(tempo(), 100);
    EXPECT_EQ(panel_.state().beatsPerMeasure, 1);
    EXPECT_EQ(panel_.state().subdivision, 1);
    EXPECT_EQ(panel_.state().soundSet, 1);
}

using TapTest = PanelTest;

// One tap has no interval, so the tempo stays at 100. 500 ms gives 60000 / 500 = 120. After 508 ms
// the mean of both intervals is 504 ms, which gives 119, while 508 ms alone would give 118.
TEST_F(TapTest, EnterTapsSetTheTempoFromTheSecondTapOn) {
    tapKey(Qt::Key_Return);
    EXPECT_EQ(tempo(), 100);
    clock_.advance(std::chrono::milliseconds(500));
    tapKey(Qt::Key_Return);
    EXPECT_EQ(tempo(), 120);
    clock_.advance(std::chrono::milliseconds(508));
    tapKey(Qt::Key_Return);
    EXPECT_EQ(tempo(), 119);
    clock_.advance(std::chrono::milliseconds(800)); // a sudden change starts afresh
    tapKey(Qt::Key_Return);
    EXPECT_EQ(tempo(), 119);
}

TEST_F(TapTest, TappingStopsTheClickOrTheToneAndItStaysOff) {
    tapKey(Qt::Key_Space);
    click(kTap);
    EXPECT_EQ(mode(), 0);
    EXPECT_FALSE(audio_.isOpen());

    setMode(Mode::Tone);
    click(kTap);
    EXPECT_EQ(mode(), 0);
    EXPECT_FALSE(tone_.isPlaying());
}

/// A trainer host that only notes when the tempo changed, on the real clock.
class TimingHost final : public TrainerHost {
  public:
    explicit TimingHost(const Clock& clock) : clock_(clock) {}
    // Only a different value is noted. As tempo_ begins at 0, setting the start tempo is entry 0,
    // and entry n is then the n-th step.
    void setTempoCounter(std::uint32_t value) override {
        if (value != tempo_)
            changes.push_back(clock_.now());
        tempo_ = value;
    }
    std::uint32_t tempo() const override { return tempo_; }
    void closeOutputDevice() override {}
    void resetBeatIndicators() override {}
    void processPendingMessages() override {}
    void openOutputDevice() override {}
    void primeBeatQueue() override {}
    void showTrainerValue(TrainerValue, std::uint32_t) override {}

    std::vector<std::chrono::nanoseconds> changes;

  private:
    // Held by reference, so the clock must outlive the host.
    const Clock& clock_;
    std::uint32_t tempo_ = 0;
};

TEST(TrainerOnRealTimers, StepsComeNeverEarlyAndKeepToThePlan) {
    SteadyClock clock;
    TimingHost host(clock);
    QtTimer stepTimer("Timer3");
    QtTimer holdTimer("holdTimer");
    TempoTrainer trainer(host, stepTimer, holdTimer, clock);
    for (auto [which, value] : {std::pair{TrainerValue::Start, 40U},
                                {TrainerValue::Target, 140U},
                                {TrainerValue::Final, 140U},
                                {TrainerValue::Minutes, 1U}})
        trainer.setValue(which, value); // steps of 300 ms
    constexpr std::size_t kSteps = 5;
    trainer.start();
    ASSERT_EQ(host.changes.size(), 1U);
    const std::chrono::nanoseconds started = host.changes.front();
    // The wait runs the event loop, without which the Qt timers would not fire. Five steps need
    // 1.5 s, and the 10 s limit leaves room for a slow machine. More than kSteps entries are
    // needed because entry 0 is the start.
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.changes.size() > kSteps; }, 10000));
    for (std::size_t n = 1; n <= kSteps; ++n) {
        // Each step is measured from the start of the run and not from the step before, so delays
        // that add up would show. Step 3 is due at 900 ms and must come before 1200 ms.
        const auto planned = std::chrono::milliseconds(300 * n);
        const auto late = host.changes[n] - started - planned;
        EXPECT_GE(late.count(), 0) << "step " << n << " came early";
        // A step may come late on a busy machine, but the next one is timed from the plan.
        EXPECT_LT(late, std::chrono::milliseconds(300)) << "step " << n;
    }
}

} // namespace
} // namespace orvalin::testing
