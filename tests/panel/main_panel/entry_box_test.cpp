// SPDX-License-Identifier: GPL-3.0-or-later
// The direct-entry box over the counters.

#include "engine/beat_length.h"
#include "panel_fixture.h"

namespace orvalin::testing {
namespace {

// The counter number picks the widget VrCounter1 to VrCounter5, and expected is the value it holds
// after Enter. The typed text goes through type(), which knows only digits and the minus sign.
struct EntryCase {
    int counter;
    const char* typed;
    std::uint32_t expected;
};

class EntryBoxTest : public PanelTest, public ::testing::WithParamInterface<EntryCase> {
  protected:
    // Looked up anew at each call because the box is built on its first opening; before that,
    // find() records a failure and returns null.
    NumEdit* box() { return find<NumEdit>("VrNumEdit1"); }
    // Counter 1 is opened from the mode the test is in, the others only after a switch to the
    // trainer. A failed ASSERT here leaves this helper only, and the calling test runs on.
    void openOver(int n) {
        if (n != 1)
            setMode(Mode::Trainer);
        Counter* c = counter(n);
        click(c->geometry().center());
        ASSERT_TRUE(box()->isVisible());
        EXPECT_EQ(box()->pos(), c->pos());
    }
};

TEST_P(EntryBoxTest, EnterWritesTheTypedNumberThroughTheCountersRule) {
    const EntryCase c = GetParam();
    openOver(c.counter);
    EXPECT_EQ(box()->text(), QString::number(counter(c.counter)->value()));
    // Three presses are enough to empty the box, whatever value of up to three digits it opened
    // with, so that the case with no typed text commits an empty box.
    tapKey(Qt::Key_Backspace);
    tapKey(Qt::Key_Backspace);
    tapKey(Qt::Key_Backspace);
    type(QString::fromLatin1(c.typed));
    tapKey(Qt::Key_Return);
    EXPECT_FALSE(box()->isVisible());
    EXPECT_EQ(counter(c.counter)->value(), c.expected);
}

// Values outside a counter's range end at its nearest limit: counter 1 turns 999 into 320, and 0,
// -5 or nothing into 40, while counter 5 turns 75 into 60 and 0 into 1.
INSTANTIATE_TEST_SUITE_P(Counters, EntryBoxTest,
                         ::testing::Values(EntryCase{1, "250", 250}, EntryCase{1, "999", 320},
                                           EntryCase{1, "0", 40}, EntryCase{1, "", 40},
                                           EntryCase{1, "-5", 40}, EntryCase{2, "80", 80},
                                           EntryCase{3, "10", 40}, EntryCase{4, "-99", 40},
                                           EntryCase{5, "0", 1}, EntryCase{5, "75", 60},
                                           EntryCase{5, "-3", 1}, EntryCase{5, "12", 12}));

TEST_F(EntryBoxTest, EnterCommitsSetTheTempoAndRestartTheClickWithoutATap) {
    tapKey(Qt::Key_Space);
    openOver(1);
    type(QStringLiteral("150"));
    // Forgets the buffers of the click started by Space, so that sequence() and front() below see
    // only what the commit wrote.
    audio_.clearWrites();
    tapKey(Qt::Key_Return);
    EXPECT_EQ(tempo(), 150);
    EXPECT_EQ(mode(), 1);         // the Enter release belongs to the box: one restart, no tap
    EXPECT_EQ(sequence(), "BBB"); // 0.4 s a beat: the one that sounds and 0.8 s ahead
    // At 150 a beat lasts 60 / 150 = 0.4 s, and 35280 bytes for it make 88200 bytes a second.
    EXPECT_EQ(audio_.writes().front().bytes.size(), 35280U);
}

TEST_F(EntryBoxTest, ALoneMinusKeepsTheBoxOpenAndChangesNothing) {
    openOver(1);
    tapKey(Qt::Key_Backspace);
    type(QStringLiteral("-"));
    const int opens = audio_.openCount();
    tapKey(Qt::Key_Return);
    EXPECT_TRUE(box()->isVisible());
    EXPECT_EQ(tempo(), 100);
    EXPECT_EQ(audio_.openCount(), opens);
}

TEST_F(EntryBoxTest, EscapeHidesTheBoxAndLeavesTheCounter) {
    openOver(1);
    type(QStringLiteral("250"));
    tapKey(Qt::Key_Escape);
    EXPECT_FALSE(box()->isVisible());
    EXPECT_EQ(tempo(), 100);
    tapKey(Qt::Key_Up); // the panel has its keys back
    EXPECT_EQ(tempo(), 101);
}

TEST_F(EntryBoxTest, AClickOnThePanelBackgroundCommitsLikeEnter) {
    openOver(1);
    type(QStringLiteral("90"));
    // Typing replaces the value the box opened with: 90 over 100 gives 90 and not 10090, with no
    // Backspace needed.
    EXPECT_EQ(box()->text(), QStringLiteral("90"));
    click(kBackground);
    EXPECT_FALSE(box()->isVisible());
    EXPECT_EQ(tempo(), 90);
}

TEST_F(EntryBoxTest, ATrainerValueCommitStopsARunningTrainer) {
    openOver(2);
    click(kSound); // Start
    // Asserted first, since the check that Timer3 is stopped would mean nothing if the trainer had
    // never run.
    ASSERT_TRUE(timer("Timer3")->isActive());
    click(counter(5)->geometry().center());
    type(QStringLiteral("9"));
    tapKey(Qt::Key_Return);
    EXPECT_EQ(panel_.trainer().values().trainerMinutes, 9U);
    EXPECT_FALSE(timer("Timer3")->isActive());
    EXPECT_FALSE(audio_.isOpen());
}

TEST_F(EntryBoxTest, TheTempoCounterDoesNotOpenTheBoxInTheTrainerMode) {
    setMode(Mode::Trainer);
    click(kTempoCounter);
    // The box is built on its first opening; here it must not have opened at all.
    const auto* opened = panel_.findChild<NumEdit*>(QStringLiteral("VrNumEdit1"));
    // Not asked through find(), which would count a box not yet built as a failure.
    EXPECT_TRUE(opened == nullptr || !opened->isVisible());
}

TEST_F(EntryBoxTest, APressOnAnotherCounterMovesTheOpenBoxThere) {
    openOver(2);
    type(QStringLiteral("7"));
    click(counter(4)->geometry().center());
    EXPECT_EQ(box()->pos(), counter(4)->pos());
    // The 7 is gone from the box, which now shows the value of counter 4.
    EXPECT_EQ(box()->text(), QStringLiteral("100"));
}

} // namespace
} // namespace orvalin::testing
