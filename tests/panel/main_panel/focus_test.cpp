// SPDX-License-Identifier: GPL-3.0-or-later
// The panel by keyboard alone: Tab and Shift+Tab move a visible frame in reading order, Space
// and Enter press the framed control, every other key keeps its meaning; the menu keys open the
// context menu; I says the state.

#include "panel_fixture.h"

#include <QMenu>

namespace orvalin::testing {
namespace {

// Adds to the panel fixture the moves by Tab and the reading of the focus by name. It is also the
// base of the two parameterized suites below, so their tests can use the same helpers.
class FocusTest : public PanelTest {
  protected:
    // An empty string stands for no focus, so a comparison with a control's name simply fails
    // then.
    QString focusedName() {
        const auto item = panel_.focusedItem();
        return item ? panel_.itemInfo(*item).name : QString();
    }
    /// The names Tab visits from no focus until it comes back to the first.
    QStringList tabStops(int key = Qt::Key_Tab) {
        QStringList names;
        // Both modes tested have 25 stops, so 60 presses are more than two rounds; the bound ends
        // the loop if the focus never comes back to the first name.
        for (int i = 0; i < 60; ++i) {
            tapKey(key);
            // Only the first name ends the round, so it must be unique among the stops. A name
            // that recurs later, such as Start in the trainer mode, is listed each time. The focus
            // is left on the first stop.
            if (!names.isEmpty() && focusedName() == names.front())
                break;
            names << focusedName();
        }
        return names;
    }
    // Presses nothing if the control already has the focus, and stops at the first match where two
    // controls share a name. The bound of 60 turns an unknown name into a failed ASSERT instead of
    // an endless loop.
    void focusOn(const char* name) {
        for (int i = 0; i < 60 && focusedName() != QLatin1String(name); ++i)
            tapKey(Qt::Key_Tab);
        ASSERT_EQ(focusedName(), QLatin1String(name));
    }
    // Uses findChild directly because null is a proper answer here: before the first Tab there is
    // no frame.
    QWidget* frame() { return panel_.findChild<QWidget*>(QStringLiteral("focusFrame")); }
};

TEST_F(FocusTest, NoControlHasTheFocusAtFirst) {
    EXPECT_FALSE(panel_.focusedItem());
    EXPECT_EQ(frame(), nullptr); // nothing of it is made until Tab is pressed
}

TEST_F(FocusTest, TabVisitsTheControlsInReadingOrderAndWraps) {
    const QStringList expected{
        "BPM",          "Help",       "Tuplet",       "Meter",          "Sound",
        "Half",         "Double",     "Volume down",  "Volume up",      "Tempo up 1",
        "Tempo down 1", "Tempo up 5", "Tempo down 5", "Tempo up 10",    "Tempo down 10",
        "TAP",          "Tutor off",  "Tutor on",     "Tutor settings", "A440",
        "Auto",         "Start",      "Stop",         "Visual",         "Off"};
    EXPECT_EQ(tabStops(), expected);
}

TEST_F(FocusTest, ShiftTabGoesBackwardsFromTheLast) {
    tapKey(Qt::Key_Backtab);
    EXPECT_EQ(focusedName(), QStringLiteral("Off"));
    tapKey(Qt::Key_Backtab);
    EXPECT_EQ(focusedName(), QStringLiteral("Visual"));
    // Shift+Tab can arrive as Key_Backtab or as Key_Tab with the Shift modifier, and both must
    // step back.
    keyDown(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(), QStringLiteral("Stop"));
}

TEST_F(FocusTest, TheTrainerModeHasItsOwnStops) {
    setMode(Mode::Trainer);
    // Start stands here twice: after About it is the trainer's own start, on the control that is
    // Sound in the other modes, and after Auto it is the slider position that plays the click.
    const QStringList expected{"T1",        "T2",          "T3",        "Time",           "About",
                               "Start",     "Volume down", "Volume up", "T1 up",          "T1 down",
                               "T2 up",     "T2 down",     "T3 up",     "T3 down",        "Time up",
                               "Time down", "Tutor off",   "Tutor on",  "Tutor settings", "A440",
                               "Auto",      "Start",       "Stop",      "Visual",         "Off"};
    EXPECT_EQ(tabStops(), expected);
}

TEST_F(FocusTest, TheFrameSurroundsTheFocusedControlAndEscRemovesIt) {
    focusOn("Meter");
    ASSERT_NE(frame(), nullptr);
    EXPECT_TRUE(frame()->isVisible());
    const QRect meter = find<ImageButton>("suiImageButton8")->geometry();
    EXPECT_TRUE(frame()->geometry().contains(meter));
    // Together with the check above, this makes the frame reach beyond the control instead of
    // merely covering it.
    EXPECT_FALSE(meter.contains(frame()->geometry()));
    // The mouse still reaches the control under the frame.
    EXPECT_EQ(controlAt(kMeter), find<ImageButton>("suiImageButton8"));
    tapKey(Qt::Key_Escape);
    EXPECT_FALSE(panel_.focusedItem());
    EXPECT_FALSE(frame()->isVisible());
}

// The last three fields are the state after the key. The panel starts at tempo 100, mode 0 and one
// beat, so a case that repeats these values expects no change.
struct PressCase {
    const char* control;
    int key;
    int tempo;
    int mode;
    int beats;
};

// Joins the focus helpers with the parameter, so that each case can walk to its control by Tab.
class FocusedKeyTest : public FocusTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(FocusedKeyTest, SpaceAndEnterPressTheFocusedControl) {
    const PressCase c = GetParam();
    focusOn(c.control);
    tapKey(c.key);
    EXPECT_EQ(tempo(), c.tempo);
    EXPECT_EQ(mode(), c.mode);
    EXPECT_EQ(panel_.state().beatsPerMeasure, c.beats);
    // Timer1 repeats a held tempo button; it must be idle again once the key's release has let the
    // button go.
    EXPECT_FALSE(timer("Timer1")->isActive());
}

INSTANTIATE_TEST_SUITE_P(
    Controls, FocusedKeyTest,
    ::testing::Values(PressCase{"Half", Qt::Key_Space, 50, 0, 1},
                      PressCase{"Double", Qt::Key_Return, 200, 0, 1},
                      PressCase{"Tempo up 1", Qt::Key_Space, 101, 0, 1},
                      PressCase{"Tempo down 5", Qt::Key_Enter, 95, 0, 1},
                      PressCase{"Meter", Qt::Key_Space, 100, 0, 2},
                      // Space on Stop keeps Off: it does not toggle the click as Space alone.
                      PressCase{"Stop", Qt::Key_Space, 100, 0, 1},
                      PressCase{"Start", Qt::Key_Space, 100, 1, 1},
                      PressCase{"A440", Qt::Key_Return, 100, 3, 1},
                      // Enter on TAP is one tap, as Enter alone.
                      PressCase{"TAP", Qt::Key_Return, 100, 0, 1}));

// Timer1 is fired by hand, so the count is exact: the press gives 101, the keyboard's own repeat
// leaves it there, and one tick gives 102. An Up key without the frame differs, since each of its
// repeated presses steps the tempo.
TEST_F(FocusTest, AHeldSpaceHoldsTheButtonUntilItsRelease) {
    focusOn("Tempo up 1");
    keyDown(Qt::Key_Space);
    keyDown(Qt::Key_Space, {}, {}, true); // the keyboard's repeats are no new presses
    EXPECT_EQ(tempo(), 101);
    EXPECT_TRUE(timer("Timer1")->isActive());
    EXPECT_TRUE(find<ImageButton>("suiImageButton1")->isShownPressed());
    tick("Timer1");
    EXPECT_EQ(tempo(), 102);
    keyUp(Qt::Key_Space);
    EXPECT_FALSE(timer("Timer1")->isActive());
    EXPECT_FALSE(find<ImageButton>("suiImageButton1")->isShownPressed());
}

TEST_F(FocusTest, SpaceOnTheTempoOpensTheEntryBox) {
    focusOn("BPM");
    tapKey(Qt::Key_Space);
    auto* box = find<NumEdit>("VrNumEdit1");
    ASSERT_TRUE(box->isVisible());
    type(QStringLiteral("132"));
    // With the box open, Enter goes to the box and commits the 132; it does not press the framed
    // tempo counter again.
    tapKey(Qt::Key_Return);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(tempo(), 132);
    EXPECT_EQ(focusedName(), QStringLiteral("BPM")); // the frame stays where it was
}

TEST_F(FocusTest, OtherKeysKeepTheirMeaningWithAFocusedControl) {
    focusOn("Tuplet");
    tapKey(Qt::Key_Up);
    EXPECT_EQ(tempo(), 101);
    tapKey(Qt::Key_F3);
    EXPECT_EQ(panel_.state().beatsPerMeasure, 3);
    tapKey(Qt::Key_4, QStringLiteral("4"));
    EXPECT_EQ(panel_.state().subdivision, 4);
    EXPECT_EQ(focusedName(), QStringLiteral("Tuplet"));
}

TEST_F(FocusTest, WithoutAFocusedControlSpaceAndEnterDoWhatTheyAlwaysDid) {
    // The focus is given and then taken away, so the test covers a panel whose frame exists but is
    // hidden. The tempo staying at 100 shows that Half, which would make it 50, was not pressed.
    focusOn("Half");
    tapKey(Qt::Key_Escape);
    tapKey(Qt::Key_Space);
    EXPECT_EQ(mode(), 1);
    EXPECT_EQ(tempo(), 100);
    tapKey(Qt::Key_Return);
    EXPECT_EQ(mode(), 0); // a tap stops the click
}

TEST_F(FocusTest, AControlTheModeTakesAwayLosesTheFrame) {
    focusOn("TAP");
    // One step on to Tutor off and one back, so that TAP holds the focus by way of Shift+Tab too
    // before the mode changes.
    tapKey(Qt::Key_Tab);
    tapKey(Qt::Key_Backtab);
    ASSERT_EQ(focusedName(), QStringLiteral("TAP"));
    setMode(Mode::Trainer);
    // TAP is not among the trainer's stops, and the focus is dropped, not handed on to a
    // neighbour.
    EXPECT_FALSE(panel_.focusedItem());
    EXPECT_FALSE(frame()->isVisible());
}

class MenuKeyTest : public FocusTest, public ::testing::WithParamInterface<int> {};

TEST_P(MenuKeyTest, OpensTheContextMenuAtItsFirstEntry) {
    // F10 opens the menu only together with Shift, so its press needs a modifier that the Menu key
    // does without.
    if (GetParam() == Qt::Key_F10)
        keyDown(Qt::Key_F10, Qt::ShiftModifier);
    else
        keyDown(GetParam());
    QMenu* menu = panel_.contextMenu();
    // The menu may come up only after the key event has returned, hence the wait before its active
    // entry is read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    ASSERT_NE(menu->activeAction(), nullptr);
    EXPECT_EQ(menu->activeAction()->text(), QStringLiteral("Practice..."));
    // Sent to the menu itself, because keyDown() and tapKey() reach only the panel and its
    // children. Enter works without an arrow key first, as the first entry is already active.
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return practiceShown_ == 1; }));
    keyUp(GetParam());
    EXPECT_EQ(panel_.state().beatsPerMeasure, 1); // F10's release sets no meter
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuKeyTest, ::testing::Values(Qt::Key_Menu, Qt::Key_F10));

TEST_F(FocusTest, IKeySaysTheState) {
    QStringList said;
    QObject::connect(&panel_, &TForm1::speechRequested, [&](const QString& text) { said << text; });
    tapKey(Qt::Key_F4);
    tapKey(Qt::Key_2, QStringLiteral("2"));
    // Set on the counter itself, not by keys; the sentence must follow the panel's state however
    // it came about.
    setTempo(120);
    tapKey(Qt::Key_Space);
    tapKey(Qt::Key_I, QStringLiteral("i"));
    EXPECT_EQ(said, QStringList{"one hundred twenty beats per minute, four beats, two clicks per "
                                "beat, playing"});
    // Asking for the state must not disturb it: the click goes on playing.
    EXPECT_EQ(mode(), 1);
}

TEST_F(FocusTest, TheTempoIsSaidAfterTheUsersChangesWhenAsked) {
    QStringList said;
    QObject::connect(&panel_, &TForm1::speechRequested, [&](const QString& text) { said << text; });
    tapKey(Qt::Key_Up);
    // With the setting off, the step to 101 does not even create the timer.
    EXPECT_EQ(panel_.findChild<QTimer*>(QStringLiteral("sayTempoTimer")), nullptr);
    panel_.setSayTempo(true);
    tapKey(Qt::Key_Up);
    // The two steps lead from 101 through 102 to 103. Nothing is said while the timer runs, and
    // when it fires only 103 is spoken, once.
    tapKey(Qt::Key_Up); // a held key says only where it ended
    auto* sayTimer = panel_.findChild<QTimer*>(QStringLiteral("sayTempoTimer"));
    ASSERT_NE(sayTimer, nullptr);
    EXPECT_TRUE(sayTimer->isActive());
    EXPECT_TRUE(said.isEmpty());
    // Fires the timer at once instead of waiting out its delay.
    QMetaObject::invokeMethod(sayTimer, "timeout");
    EXPECT_EQ(said, QStringList{"one hundred three beats per minute"});
}

TEST_F(FocusTest, TheTrainersStepsAreNotSaid) {
    panel_.setSayTempo(true);
    setMode(Mode::Trainer);
    tapKey(Qt::Key_I, QStringLiteral("i"));
    click(kSound); // the trainer's start sets the tempo to T1
    // The drop from 100 to 60 is the trainer's doing and not the user's, so it must not start the
    // timer even though speaking is switched on.
    EXPECT_EQ(tempo(), 60);
    auto* sayTimer = panel_.findChild<QTimer*>(QStringLiteral("sayTempoTimer"));
    // Either no timer was ever made or it is idle; both mean that nothing is about to be said.
    EXPECT_TRUE(sayTimer == nullptr || !sayTimer->isActive());
}

} // namespace
} // namespace orvalin::testing
