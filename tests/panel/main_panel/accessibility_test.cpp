// SPDX-License-Identifier: GPL-3.0-or-later
// The panel as a screen reader sees it: every control an object with its label, role, value
// and actions; values set through it act as typing does; its notices paced.

#include "panel_fixture.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <utility>

namespace orvalin::testing {
namespace {

// Drives the panel through its accessibility objects, as a screen reader would, and checks that
// this has the same effect as using the controls. Objects are looked up by spoken name among the
// panel's visible children, then read or set through the value interface or pressed through the
// action interface. The results are read back from the panel's state, images, counters and fake
// audio. The last group of tests turns the notices on, records them, and checks that they are
// gathered and sent at intervals.
class AccessibilityTest : public PanelTest {
  protected:
    QAccessibleInterface* panelObject() { return QAccessible::queryAccessibleInterface(&panel_); }

    /// The shown object named `name` (with `role`, when given).
    QAccessibleInterface* object(const QString& name,
                                 QAccessible::Role role = QAccessible::NoRole) {
        // Looked up anew on each call, because the visible children and their names change with
        // the mode.
        QAccessibleInterface* panel = panelObject();
        for (int i = 0; i < panel->childCount(); ++i) {
            QAccessibleInterface* child = panel->child(i);
            // The first match is returned, so a name borne by two shown objects needs the role: in
            // the trainer mode "Start" is both a button and a radio button. NoRole matches every
            // role.
            if (child != nullptr && !child->state().invisible &&
                child->text(QAccessible::Name) == name &&
                (role == QAccessible::NoRole || child->role() == role))
                return child;
        }
        // The failure is recorded here with the name, and the caller gets null.
        ADD_FAILURE() << "no shown object " << name.toStdString();
        return nullptr;
    }

    /// Every shown object as "name:role", in the order a screen reader reads them.
    std::vector<std::pair<QString, QAccessible::Role>> shownObjects() {
        std::vector<std::pair<QString, QAccessible::Role>> shown;
        QAccessibleInterface* panel = panelObject();
        // Children are taken in index order, which is the order compared with the expected reading
        // order; hidden ones are left out.
        for (int i = 0; i < panel->childCount(); ++i) {
            QAccessibleInterface* child = panel->child(i);
            if (child != nullptr && !child->state().invisible)
                shown.emplace_back(child->text(QAccessible::Name), child->role());
        }
        return shown;
    }
};

using R = QAccessible::Role;
using Objects = std::vector<std::pair<QString, QAccessible::Role>>;

TEST_F(AccessibilityTest, ThePanelIsAWindowOfNamedControlsInReadingOrder) {
    QAccessibleInterface* panel = panelObject();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->role(), QAccessible::Window);
    EXPECT_EQ(panel->text(QAccessible::Name), QStringLiteral("Orvalin"));
    // Both the names and their order are compared, so a control that is added, hidden or moved has
    // to be entered here in its place.
    const Objects expected{{"BPM", R::SpinBox},          {"Volume", R::Slider},
                           {"Help", R::Button},          {"Tuplet", R::SpinBox},
                           {"Meter", R::SpinBox},        {"Sound", R::SpinBox},
                           {"Half", R::Button},          {"Double", R::Button},
                           {"Volume down", R::Button},   {"Volume up", R::Button},
                           {"Tempo up 1", R::Button},    {"Tempo down 1", R::Button},
                           {"Tempo up 5", R::Button},    {"Tempo down 5", R::Button},
                           {"Tempo up 10", R::Button},   {"Tempo down 10", R::Button},
                           {"TAP", R::Button},           {"Tutor off", R::RadioButton},
                           {"Tutor on", R::RadioButton}, {"Tutor settings", R::RadioButton},
                           {"A440", R::RadioButton},     {"Auto", R::RadioButton},
                           {"Start", R::RadioButton},    {"Stop", R::RadioButton},
                           {"Visual", R::Button},        {"Off", R::Button}};
    EXPECT_EQ(shownObjects(), expected);
}

TEST_F(AccessibilityTest, TheTrainerModeNamesTheButtonsByTheirTrainerRoles) {
    setMode(Mode::Trainer);
    // The trainer's own counters come first, and the sound counter and the tap button are gone.
    // The same corner buttons now bear other names, such as "About" for "Help" and "T1 up" for a
    // tempo button.
    const Objects expected{{"T1", R::SpinBox},
                           {"T2", R::SpinBox},
                           {"T3", R::SpinBox},
                           {"Time", R::SpinBox},
                           {"BPM", R::SpinBox},
                           {"Volume", R::Slider},
                           {"About", R::Button},
                           {"Tuplet", R::SpinBox},
                           {"Meter", R::SpinBox},
                           {"Start", R::Button},
                           {"Half", R::Button},
                           {"Double", R::Button},
                           {"Volume down", R::Button},
                           {"Volume up", R::Button},
                           {"T1 up", R::Button},
                           {"T1 down", R::Button},
                           {"T2 up", R::Button},
                           {"T2 down", R::Button},
                           {"T3 up", R::Button},
                           {"T3 down", R::Button},
                           {"Time up", R::Button},
                           {"Time down", R::Button},
                           {"Tutor off", R::RadioButton},
                           {"Tutor on", R::RadioButton},
                           {"Tutor settings", R::RadioButton},
                           {"A440", R::RadioButton},
                           {"Auto", R::RadioButton},
                           {"Start", R::RadioButton},
                           {"Stop", R::RadioButton},
                           {"Visual", R::Button},
                           {"Off", R::Button}};
    EXPECT_EQ(shownObjects(), expected);
    // What does nothing in this mode says so.
    EXPECT_TRUE(object("Tuplet")->state().disabled);
    // Shown but disabled: a reader still finds the tempo here, while the trainer sets it.
    EXPECT_TRUE(object("BPM")->state().disabled);
    EXPECT_FALSE(object("T1")->state().disabled);
}

TEST_F(AccessibilityTest, TheBeatNumberIsReadAsText) {
    tapKey(Qt::Key_F3);
    tapKey(Qt::Key_Space);
    audio_.finish(1);
    // The name carries the number, so the object has to be found under its new name once the beat
    // has moved on. The role makes sure it is plain text and not a control.
    EXPECT_NE(object("Beat 2", QAccessible::StaticText), nullptr);
}

struct ValueCase {
    const char* name;
    // The value a fresh panel starts with; each case gets its own fixture, so none sees another's
    // changes.
    int current;
    int minimum;
    int maximum;
};

class AccessibleValueTest : public AccessibilityTest,
                            public ::testing::WithParamInterface<ValueCase> {};

TEST_P(AccessibleValueTest, ReadsTheValueAndItsRange) {
    const ValueCase c = GetParam();
    QAccessibleValueInterface* value = object(QString::fromLatin1(c.name))->valueInterface();
    // Asserted, because an object without a value interface returns null here and the next lines
    // use the pointer.
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), c.current);
    EXPECT_EQ(value->minimumValue().toInt(), c.minimum);
    EXPECT_EQ(value->maximumValue().toInt(), c.maximum);
    // Every one of these controls moves in whole steps of one, whatever its buttons add.
    EXPECT_EQ(value->minimumStepSize().toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Controls, AccessibleValueTest,
                         ::testing::Values(ValueCase{"BPM", 100, 40, 320},
                                           ValueCase{"Tuplet", 1, 1, 10},
                                           ValueCase{"Meter", 1, 1, 7}, ValueCase{"Sound", 1, 1, 5},
                                           ValueCase{"Volume", 10, 0, 40}));

TEST_F(AccessibilityTest, TheTrainerCountersHaveTheirRanges) {
    setMode(Mode::Trainer);
    // The name, the value at the start and the upper limit. The three tempos share the limit 320
    // and the time ends at 60 minutes.
    for (const auto& [name, current, high] :
         {std::tuple{"T1", 60, 320}, std::tuple{"T2", 120, 320}, std::tuple{"T3", 100, 320},
          std::tuple{"Time", 5, 60}}) {
        QAccessibleValueInterface* value = object(QString::fromLatin1(name))->valueInterface();
        ASSERT_NE(value, nullptr) << name;
        EXPECT_EQ(value->currentValue().toInt(), current) << name;
        EXPECT_EQ(value->maximumValue().toInt(), high) << name;
    }
}

TEST_F(AccessibilityTest, SettingTheTempoDoesWhatTypingItDoes) {
    tapKey(Qt::Key_F4);
    tapKey(Qt::Key_Space);
    // Dropped so that the first write examined below is one made after the tempo is set.
    audio_.clearWrites();
    // Kept from before the change, since starting the click may close the output too; only the
    // increase matters.
    const int closes = audio_.closeCount();
    object("BPM")->valueInterface()->setCurrentValue(120.0);
    EXPECT_EQ(tempo(), 120);
    // At 120 a beat lasts half a second, so 22050 samples mean 44100 samples per second.
    EXPECT_EQ(panel_.state().beatBytes, 44100U); // 22050 samples of two bytes
    EXPECT_GT(audio_.closeCount(), closes);
    // Still running after the change: the output was closed and filled again, but the mode was not
    // left.
    EXPECT_EQ(mode(), 1);
    ASSERT_FALSE(audio_.writes().empty());
    EXPECT_EQ(sequence().front(), 'A'); // afresh, from the bar's first beat
    EXPECT_EQ(audio_.writes().front().bytes.size(), 44100U);
}

struct SetCase {
    const char* name;
    // A double, since a screen reader may set a fraction; it is rounded, not cut off, so 87.6
    // becomes 88.
    double set;
    int shown;
};

class AccessibleSetTest : public AccessibilityTest,
                          public ::testing::WithParamInterface<SetCase> {};

TEST_P(AccessibleSetTest, KeepsTheValueInItsRange) {
    const SetCase c = GetParam();
    QAccessibleInterface* control = object(QString::fromLatin1(c.name));
    control->valueInterface()->setCurrentValue(c.set);
    // Read back through the same interface, so it tests what a reader would then say, not just
    // what was stored.
    EXPECT_EQ(control->valueInterface()->currentValue().toInt(), c.shown) << c.name;
}

// Values outside the range are moved to the nearer limit, not refused: 999 becomes 320, 12 becomes
// 40 and a volume of -4 becomes 0.
INSTANTIATE_TEST_SUITE_P(Controls, AccessibleSetTest,
                         ::testing::Values(SetCase{"BPM", 999, 320}, SetCase{"BPM", 12, 40},
                                           SetCase{"BPM", 87.6, 88}, SetCase{"Tuplet", 3, 3},
                                           SetCase{"Tuplet", 11, 10}, SetCase{"Meter", 4, 4},
                                           SetCase{"Sound", 3, 3}, SetCase{"Volume", 25, 25},
                                           SetCase{"Volume", -4, 0}));

TEST_F(AccessibilityTest, ValuesSetThroughItReachTheClick) {
    // Four different values, so that a control wired to another's setting would show up in the
    // checks below.
    object("Meter")->valueInterface()->setCurrentValue(3);
    object("Tuplet")->valueInterface()->setCurrentValue(2);
    object("Sound")->valueInterface()->setCurrentValue(4);
    object("Volume")->valueInterface()->setCurrentValue(20);
    EXPECT_EQ(panel_.state().beatsPerMeasure, 3);
    // Frames count from 0 and the settings from 1, so three beats show frame 2, and sound 4 shows
    // frame 3 further down.
    EXPECT_EQ(image("VrBitmapImage3")->frame(), 2);
    EXPECT_EQ(panel_.state().subdivision, 2);
    EXPECT_EQ(panel_.state().soundSet, 4);
    EXPECT_EQ(image("VrBitmapImage6")->frame(), 3);
    EXPECT_EQ(panel_.volumeStep(), 20);
    // Each volume step adds 1625, which gives 32500 here. The top step 40 gives 65000, still
    // within 16 bits.
    EXPECT_EQ(audio_.volume(), 20 * 1625);
}

TEST_F(AccessibilityTest, TheTrainerModeTakesNoValueForTheTempoOrThePattern) {
    setMode(Mode::Trainer);
    // These calls must be ignored without harm, since a reader may make them although the controls
    // are disabled.
    object("BPM")->valueInterface()->setCurrentValue(200);
    object("Meter")->valueInterface()->setCurrentValue(5);
    EXPECT_EQ(tempo(), 100);
    EXPECT_EQ(panel_.state().beatsPerMeasure, 1);
    object("T2")->valueInterface()->setCurrentValue(150);
    // The trainer's own values can still be set in this mode, so the refusal applies to single
    // controls and not to the whole panel.
    EXPECT_EQ(counter(3)->value(), 150U);
}

struct ActionCase {
    const char* name;
    QAccessible::Role role;
    // The tempo after the press, from 100 at the start. The presses that only change the mode
    // leave it there.
    int tempo;
    // The mode after the press: 1 for Start, 2 for Auto, 3 for A440, and 0 when the mode is left
    // alone.
    int mode;
};

class AccessibleActionTest : public AccessibilityTest,
                             public ::testing::WithParamInterface<ActionCase> {};

TEST_P(AccessibleActionTest, PressesTheControl) {
    const ActionCase c = GetParam();
    QAccessibleInterface* control = object(QString::fromLatin1(c.name), c.role);
    ASSERT_NE(control->actionInterface(), nullptr);
    // The action is taken from the object's own list, as a reader would take it, and not assumed
    // by name.
    const QStringList actions = control->actionInterface()->actionNames();
    ASSERT_FALSE(actions.isEmpty());
    control->actionInterface()->doAction(actions.front());
    EXPECT_EQ(tempo(), c.tempo) << c.name;
    EXPECT_EQ(mode(), c.mode) << c.name;
    // A press through this interface has no release of its own. If the timer stayed active, the
    // button would count as held down.
    EXPECT_FALSE(timer("Timer1")->isActive()) << c.name; // pressed and let go
}

INSTANTIATE_TEST_SUITE_P(Buttons, AccessibleActionTest,
                         ::testing::Values(ActionCase{"Half", R::Button, 50, 0},
                                           ActionCase{"Double", R::Button, 200, 0},
                                           ActionCase{"Tempo up 1", R::Button, 101, 0},
                                           ActionCase{"Tempo down 10", R::Button, 90, 0},
                                           ActionCase{"Tempo up 5", R::Button, 105, 0},
                                           ActionCase{"Start", R::RadioButton, 100, 1},
                                           ActionCase{"A440", R::RadioButton, 100, 3},
                                           ActionCase{"Auto", R::RadioButton, 100, 2}));

TEST_F(AccessibilityTest, ButtonsAndSwitchesActAsTheirClicks) {
    // Performs the first action of the named control. No role is given, so the name must be unique
    // among the shown objects.
    const auto press = [&](const char* name) {
        QAccessibleInterface* control = object(QString::fromLatin1(name));
        control->actionInterface()->doAction(control->actionInterface()->actionNames().front());
    };
    press("Help");
    EXPECT_EQ(helpRequests_, 1);
    press("Meter");
    // Pressing a counter moves it on by one, from 1 to 2, although its role is that of a spin box.
    EXPECT_EQ(panel_.state().beatsPerMeasure, 2);
    press("Volume up");
    // One press adds 4 to the initial 10, unlike the value interface with its steps of one.
    EXPECT_EQ(panel_.volumeStep(), 14);
    press("Visual");
    EXPECT_TRUE(display_.isVisible());
    EXPECT_TRUE(object("Visual")->state().checked);
    // Starts at 0, 0, so the check for the right third also fails if the signal is never sent.
    QPoint released;
    QObject::connect(&panel_, &TForm1::tutorSwitchReleased, [&](QPoint p) { released = p; });
    press("Tutor settings");
    // The switch is one image 28 wide with three positions, and each is an object of its own.
    // Pressing one must give a point inside its third: 2 * 28 / 3 is 18 in integers, so x lies
    // between 19 and 27.
    EXPECT_GT(released.x(), 2 * 28 / 3); // the switch's right third
    EXPECT_LT(released.x(), 28);
    // Nothing has started the click in this test, so Stop is the checked one of the pair.
    EXPECT_TRUE(object("Stop")->state().checked);
    EXPECT_FALSE(object("Start")->state().checked);
    press("Off");
    EXPECT_EQ(shutdowns_, 1);
}

/// Records the accessibility notices the panel sends, as the platform's bridge would get them.
class AccessibleEventsTest : public AccessibilityTest {
  protected:
    // Turns notices on and sends them to record instead of the platform, so the tests need no
    // screen reader running.
    AccessibleEventsTest() {
        accessibilityOn_ = true;
        accessibilityEvents_ = [this](QAccessibleEvent* event) { record(event); };
    }

    struct Notice {
        QAccessible::Event type;
        QString name;
        QVariant value;
    };
    std::vector<Notice>& recorded() { return notices_; }
    void record(QAccessibleEvent* event) {
        // May be null, and the notice is then kept under an empty name.
        QAccessibleInterface* iface = event->accessibleInterface();
        const QString name = iface != nullptr ? iface->text(QAccessible::Name) : QString();
        QVariant value;
        // Only an event of this type is a QAccessibleValueChangeEvent, so the type must be checked
        // before the cast. Other notices keep an invalid value.
        if (event->type() == QAccessible::ValueChanged)
            value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
        // Type, name and value are copied out, so nothing recorded refers to the event after this
        // call.
        recorded().push_back({event->type(), name, value});
    }
    // Values come in the order they were sent, so a test can tell a single gathered notice from
    // several.
    std::vector<QVariant> valuesOf(const QString& name) {
        std::vector<QVariant> values;
        for (const Notice& n : recorded()) {
            if (n.type == QAccessible::ValueChanged && n.name == name)
                values.push_back(n.value);
        }
        return values;
    }
    std::vector<Notice> notices_;

    // Looked up by object name on each call, because the timer does not exist until the panel
    // first has something to send; until then this is null.
    QTimer* noticeTimer() {
        return panel_.findChild<QTimer*>(QStringLiteral("accessibleNoticeTimer"));
    }
    void waitForNotices() {
        // A failed assertion leaves only this helper, not the test that called it, but it does
        // keep the null pointer from being used below.
        ASSERT_NE(noticeTimer(), nullptr);
        // Runs the real event loop until the timer stops. This timer works in real time and does
        // not follow the fake clock.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !noticeTimer()->isActive(); }));
    }
};

TEST_F(AccessibleEventsTest, ChangesComeTogetherAFewTimesASecond) {
    // A held tempo button: five steps at once are one notice of the last value.
    for (int i = 0; i < 5; ++i)
        setTempo(static_cast<std::uint32_t>(101 + i));
    // Nothing is expected before this point: the five values are set without returning to the
    // event loop, so only the last, 105, is sent.
    waitForNotices();
    EXPECT_EQ(valuesOf("BPM"), std::vector<QVariant>{QVariant(105)});
    // The next change within the interval waits for it.
    setTempo(110);
    EXPECT_TRUE(noticeTimer()->isActive());
    // At least 100 ms are left, so the new value is held back and not sent at once; this is what
    // limits the notices to a few a second.
    EXPECT_GE(noticeTimer()->remainingTime(), 100);
    waitForNotices();
    EXPECT_EQ(valuesOf("BPM"), (std::vector<QVariant>{QVariant(105), QVariant(110)}));
}

TEST_F(AccessibleEventsTest, ATapAndTheModeSendTheirNotices) {
    // The first tap gives no tempo. The second follows 500 ms later, and 60000 / 500 = 120 is the
    // one value sent.
    clock_.advance(std::chrono::milliseconds(500));
    click(kTap);
    clock_.advance(std::chrono::milliseconds(500));
    click(kTap);
    setMode(Mode::Play);
    waitForNotices();
    EXPECT_EQ(valuesOf("BPM"), std::vector<QVariant>{QVariant(120)});
    const auto stateOf = [&](const char* name) {
        return std::count_if(recorded().begin(), recorded().end(), [&](const Notice& n) {
            return n.type == QAccessible::StateChanged && n.name == QLatin1String(name);
        });
    };
    // Starting the click checks one switch position and unchecks the other, so each sends a single
    // notice.
    EXPECT_EQ(stateOf("Start"), 1);
    EXPECT_EQ(stateOf("Stop"), 1);
}

TEST_F(AccessibleEventsTest, NoNoticeIsMadeWhileNoScreenReaderListens) {
    // Undoes what the fixture's constructor set. The setting counts at the time of the change, so
    // a reader may come or go while the panel runs.
    accessibilityOn_ = false;
    setTempo(130);
    // Not even the timer is made, so a panel without a reader does no work for notices.
    EXPECT_EQ(noticeTimer(), nullptr);
}

} // namespace
} // namespace orvalin::testing
