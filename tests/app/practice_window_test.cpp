// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/practice/practice_window.h"
#include "app_fixture.h"
#include "widgets/bitmap_image.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <fstream>
#include <sstream>

namespace orvalin::testing {
namespace {

// Drives the practice window inside a running app shell. The tests change its controls with
// simulated keys and clicks, then read the outcome from the panel's settings, the window itself
// and the files in the data folder. openFromMenu() shows the window the way a user does, and
// control() finds its parts by object name. A restart is saveAtExit(), then app_.reset(), then
// startAndShow() on the same data folder, so references to the window or its controls taken before
// the reset must not be used after it.
class PracticeWindowTest : public AppShellTest {
  protected:
    // Right click on the panel picture, then "Practice..." from the menu.
    PracticeWindow& openFromMenu() {
        // The same point serves twice: childAt() reads it in panel coordinates and mouseClick() in
        // the child's own. The two agree as long as the picture starts at the panel's top left
        // corner.
        QWidget* body = panel().childAt(QPoint(250, 25));
        QTest::mouseClick(body, Qt::RightButton, {}, QPoint(250, 25));
        QMenu* menu = panel().contextMenu();
        EXPECT_TRUE(menu->isVisible());
        // The action is taken by position, so the practice entry has to stay first in the menu.
        // Triggering an action from code does not close an open menu, which is why it is hidden by
        // hand afterwards.
        menu->actions().at(0)->trigger();
        menu->hide();
        return app_->practiceWindow();
    }

    // A missing control, or one of another type, is reported with its name, but the null pointer
    // still goes back to the caller: the ASSERT macros cannot be used in a function that returns a
    // value.
    template <typename T> T* control(const char* name) {
        T* w = app_->practiceWindow().findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

TEST_F(PracticeWindowTest, TheControlsSetThePanelAndTheExitWritesPracticeIni) {
    startAndShow();
    panel().move(0, 40); // room at its right on the small offscreen desktop
    PracticeWindow& window = openFromMenu();
    // Waiting matters because QApplication::focusWidget() below gives a widget only while one of
    // the program's windows is active. The ASSERT ends the test before a key could be sent to a
    // null widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(window.windowTitle(), "Orvalin Practice");
    // QRect::right() is the last column inside the rectangle, so adding 9 leaves a gap of 8
    // pixels. A panel frame covering columns 0 to 499 has right() 499, and the window starts at
    // 508, with 500 to 507 free.
    EXPECT_EQ(window.pos(), QPoint(panel().frameGeometry().right() + 9, 40)) << "beside the panel";

    // Keys work inside the window: Space on the focused switch, then the arrows in the fields.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // Both fields start at 2 bars, so one step down gives 1 and one step up gives 3.
    QTest::keyClick(control<QSpinBox>("playBars"), Qt::Key_Down);
    QTest::keyClick(control<QSpinBox>("muteBars"), Qt::Key_Up);
    QSpinBox* random = control<QSpinBox>("randomPercent");
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(random, Qt::Key_Up); // stops at 90
    // Members not named here keep their defaults, so the comparison also shows that the keys
    // changed no other setting it covers.
    const PracticeSettings chosen{
        .gapEnabled = true, .playBars = 1, .muteBars = 3, .randomPercent = 90};
    EXPECT_EQ(panel().practiceSettings(), chosen);
    EXPECT_EQ(panel().state().tempo, 100) << "the panel's keys stay the panel's";

    QTest::mouseClick(control<QPushButton>("close"), Qt::LeftButton);
    // Closing only hides the window. The object lives on in the app, so the reference can still be
    // asked.
    EXPECT_FALSE(window.isVisible());
    app_->saveAtExit();
    // The comparison is exact, line ends included. The gap and random lines are written even at
    // their defaults, while count-in, pattern, steps and voice lines appear only in the tests that
    // set them.
    EXPECT_EQ(contentOf(dataFolder() / "practice.ini"), "[practice]\r\n"
                                                        "gap.enabled=1\r\n"
                                                        "gap.play=1\r\n"
                                                        "gap.mute=3\r\n"
                                                        "random.percent=90\r\n");

    // The next start reads it back, into the panel and the window.
    app_.reset();
    startAndShow();
    // The panel is asked before the menu opens the window, so the saved settings have to reach it
    // without the window being shown.
    EXPECT_EQ(panel().practiceSettings(), chosen);
    EXPECT_EQ(openFromMenu().settings(), chosen);
}

TEST_F(PracticeWindowTest, KeepsThePlaceItWasDraggedToAlsoAtTheNextStart) {
    startAndShow();
    panel().move(0, 40);
    PracticeWindow& window = openFromMenu();
    // The default place beside the panel is the base for both drags. If it were (508, 40), the
    // second drag would end at (478, 100).
    const QPoint beside = window.pos();
    const auto drag = [&](QPoint travel) { dragTitle(window, travel); };
    drag(QPoint(1, 1)); // a click, not a drag
    EXPECT_EQ(window.pos(), beside);
    // No place is remembered until a real drag, which is how a window still at its default
    // position differs from one the user has put somewhere.
    EXPECT_EQ(window.place(), std::nullopt);
    drag(QPoint(-30, 60));
    const QPoint dragged = beside + QPoint(-30, 60);
    EXPECT_EQ(window.pos(), dragged);

    // Opened again after the panel moved, it stays where the user put it.
    window.hide();
    // Moving the panel also moves the spot beside it, so a window that was merely placed by
    // default again would fail the next check.
    panel().move(10, 10);
    EXPECT_EQ(openFromMenu().pos(), dragged);
    app_->saveAtExit();

    app_.reset();
    startAndShow();
    EXPECT_EQ(openFromMenu().pos(), dragged) << "the place is kept across runs";
}

TEST_F(PracticeWindowTest, SaysInTheWindowAndAtExitWhenItsFileCannotBeSaved) {
    // A practice.ini too large to read is kept as it is: a change is lost, and said to be.
    std::filesystem::create_directories(dataFolder());
    // These 102400 bytes are compared whole at the end, to show that neither exit touched the
    // file.
    const std::string large(100 * 1024, '#');
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the app starts and reads the file.
    std::ofstream(dataFolder() / "practice.ini", std::ios::binary) << large;
    startAndShow();
    PracticeWindow& window = openFromMenu();
    auto* note = window.findChild<QLabel*>(QStringLiteral("saveProblem"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains(QStringLiteral("not saved"))) << note->text().toStdString();
    // The message has to lie wholly inside the window, not be cut off at its edge.
    EXPECT_TRUE(window.rect().contains(note->geometry()));
    EXPECT_TRUE(window.grab().save(QDir::temp().filePath("orvalin_practice_unsaved.png")));

    ::testing::internal::CaptureStderr();
    app_->saveAtExit();
    // Fetching the text also ends the capture, which GoogleTest needs before another one can begin
    // further down.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "nothing changed, nothing lost";

    app_.reset();
    startAndShow();
    // Switching the gap on makes the settings differ from what the start loaded, so this exit does
    // have something to lose.
    QTest::keyClick(openFromMenu().findChild<QCheckBox*>(QStringLiteral("gapEnabled")),
                    Qt::Key_Space);
    ::testing::internal::CaptureStderr();
    app_->saveAtExit();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("could not save"), std::string::npos) << said;
    EXPECT_NE(said.find("practice.ini"), std::string::npos) << said;
    EXPECT_EQ(contentOf(dataFolder() / "practice.ini"), large);
}

TEST_F(PracticeWindowTest, OffAtTheFirstStartAndEscapeCloses) {
    startAndShow();
    // With no practice.ini in the folder, panel and window both have to show the
    // default-constructed settings.
    EXPECT_EQ(panel().practiceSettings(), PracticeSettings{});
    PracticeWindow& window = openFromMenu();
    EXPECT_EQ(window.settings(), PracticeSettings{});
    EXPECT_FALSE(control<QCheckBox>("gapEnabled")->isChecked());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}
TEST_F(PracticeWindowTest, PatternCellsFollowTheMeterAndCycleWithClicksAndSpace) {
    startAndShow();
    PracticeWindow& window = openFromMenu();
    // Joins the texts of the visible cells, A for an accented beat, N for an ordinary one and M
    // for a muted one. A cell exists for every beat up to the maximum, and those beyond the meter
    // are hidden. The window itself has to be visible, or isVisible() is false for all of them.
    const auto cellTexts = [&] {
        QString shown;
        for (int beat = 1; beat <= kMaxBeatsPerMeasure; ++beat) {
            // The temporary string behind c_str() lives until the end of this statement, which is
            // long enough for the lookup.
            auto* cell = control<QPushButton>(("patternBeat" + std::to_string(beat)).c_str());
            if (cell->isVisible())
                shown += cell->text();
        }
        return shown;
    };
    EXPECT_EQ(cellTexts(), "A") << "one beat a bar at the first start";

    // F4 on the panel: four cells, the default pattern.
    panel().activateWindow();
    QTest::keyClick(&panel(), Qt::Key_F4);
    EXPECT_EQ(cellTexts(), "ANNN");

    // A click mutes the third beat; three clicks take the second round to where it was; Space
    // on the first makes it ordinary.
    QTest::mouseClick(control<QPushButton>("patternBeat3"), Qt::LeftButton);
    QPushButton* second = control<QPushButton>("patternBeat2");
    // One click moves a cell on from N to M, from M to A and from A back to N. The second beat
    // goes through all three here, and the muted third beat stays as it is.
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_EQ(cellTexts(), "AMMN");
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_EQ(cellTexts(), "AAMN");
    QTest::mouseClick(second, Qt::LeftButton);
    QPushButton* first = control<QPushButton>("patternBeat1");
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Space);
    EXPECT_EQ(cellTexts(), "NNMN");
    QTest::keyClick(control<QSpinBox>("countInBars"), Qt::Key_Up);
    PracticeSettings chosen{.countInBars = 1};
    // The patterns are indexed by beats minus one, so the one for four beats is at index 3.
    chosen.patterns[3] = *parseBeatPattern("NNMN", 4);
    EXPECT_EQ(panel().practiceSettings(), chosen);

    // Another meter has its own pattern, and the 4/4 one is still there when it comes back.
    QTest::keyClick(&panel(), Qt::Key_F3);
    EXPECT_EQ(cellTexts(), "ANN");
    QTest::keyClick(&panel(), Qt::Key_F4);
    EXPECT_EQ(cellTexts(), "NNMN");
    EXPECT_TRUE(window.grab().save(QDir::temp().filePath("orvalin_practice_pattern.png")));

    app_->saveAtExit();
    // Only the 4-beat pattern gets a line. The 3-beat one was shown but never changed, so it is
    // still the default and is left out.
    EXPECT_EQ(contentOf(dataFolder() / "practice.ini"), "[practice]\r\n"
                                                        "gap.enabled=0\r\n"
                                                        "gap.play=2\r\n"
                                                        "gap.mute=2\r\n"
                                                        "random.percent=0\r\n"
                                                        "countin.bars=1\r\n"
                                                        "pattern.4=NNMN\r\n");
    app_.reset();
    startAndShow();
    EXPECT_EQ(panel().practiceSettings(), chosen);
    EXPECT_EQ(openFromMenu().settings(), chosen);
}

TEST_F(PracticeWindowTest, TheStepsControlsSetTheBarTrainerAndTheExitWritesThem) {
    startAndShow();
    PracticeWindow& window = openFromMenu();
    EXPECT_FALSE(control<QCheckBox>("stepsEnabled")->isChecked());
    // text() includes the sign and the unit, so these checks cover the defaults and the wording
    // together.
    EXPECT_EQ(control<QSpinBox>("stepAdd")->text(), "+5 BPM");
    EXPECT_EQ(control<QSpinBox>("stepBars")->text(), "4 bars");
    EXPECT_EQ(control<QSpinBox>("stepTarget")->text(), "140 BPM");

    QTest::keyClick(control<QCheckBox>("stepsEnabled"), Qt::Key_Space);
    QTest::keyClick(control<QSpinBox>("stepAdd"), Qt::Key_Up);
    QSpinBox* bars = control<QSpinBox>("stepBars");
    // From 4 bars, three presses reach 1, and the other two must have no effect.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(bars, Qt::Key_Down); // stops at 1
    EXPECT_EQ(bars->text(), "1 bar");
    control<QSpinBox>("stepTarget")->setValue(400); // the spin box keeps it at 320
    QTest::keyClick(control<QCheckBox>("stepRepeat"), Qt::Key_Space);
    // The added tempo is the default 5 plus the one step up.
    const PracticeSettings chosen{
        .stepsEnabled = true, .stepAdd = 6, .stepBars = 1, .stepTarget = 320, .stepRepeat = true};
    EXPECT_EQ(panel().practiceSettings(), chosen);
    EXPECT_TRUE(window.grab().save(QDir::temp().filePath("orvalin_practice_steps.png")));

    app_->saveAtExit();
    EXPECT_EQ(contentOf(dataFolder() / "practice.ini"), "[practice]\r\n"
                                                        "gap.enabled=0\r\n"
                                                        "gap.play=2\r\n"
                                                        "gap.mute=2\r\n"
                                                        "random.percent=0\r\n"
                                                        "steps.enabled=1\r\n"
                                                        "steps.add=6\r\n"
                                                        "steps.bars=1\r\n"
                                                        "steps.target=320\r\n"
                                                        "steps.repeat=1\r\n");
    app_.reset();
    startAndShow();
    EXPECT_EQ(panel().practiceSettings(), chosen);
    EXPECT_EQ(openFromMenu().settings(), chosen);
}

TEST_F(PracticeWindowTest, TheCountAloudBoxesSetTheVoiceForTheBarsAndTheCountIn) {
    startAndShow();
    PracticeWindow& window = openFromMenu();
    QCheckBox* bars = control<QCheckBox>("countVoice");
    QCheckBox* countIn = control<QCheckBox>("countInVoice");
    EXPECT_FALSE(bars->isChecked());
    EXPECT_FALSE(countIn->isChecked());
    QTest::keyClick(countIn, Qt::Key_Space);
    // The count-in box is ticked first and checked alone, which shows that it does not switch on
    // the voice for the bars as well.
    EXPECT_EQ(panel().practiceSettings(), PracticeSettings{.countInVoice = true});
    QTest::keyClick(bars, Qt::Key_Space);
    const PracticeSettings chosen{.countVoice = true, .countInVoice = true};
    EXPECT_EQ(panel().practiceSettings(), chosen);
    EXPECT_TRUE(window.grab().save(QDir::temp().filePath("orvalin_practice_voice.png")));

    app_->saveAtExit();
    // The order of lines is fixed by the file format, not by the order of the clicks: count.voice
    // comes first although the count-in was ticked before it.
    EXPECT_EQ(contentOf(dataFolder() / "practice.ini"), "[practice]\r\n"
                                                        "gap.enabled=0\r\n"
                                                        "gap.play=2\r\n"
                                                        "gap.mute=2\r\n"
                                                        "random.percent=0\r\n"
                                                        "count.voice=1\r\n"
                                                        "countin.voice=1\r\n");
    app_.reset();
    startAndShow();
    EXPECT_EQ(openFromMenu().settings(), chosen);
}

TEST_F(PracticeWindowTest, TheTimerStopsTheClickAfterItsBarSaysTimeAndKeepsTodaysTotal) {
    startAndShow();
    PracticeWindow& window = openFromMenu();
    QSpinBox* minutes = control<QSpinBox>("timerMinutes");
    QLabel* times = control<QLabel>("practiceTimes");
    EXPECT_EQ(minutes->text(), "Off");
    EXPECT_EQ(times->text(), "0:00") << "no time left shown with the timer off";
    QTest::keyClick(minutes, Qt::Key_Up);
    EXPECT_EQ(panel().practiceSettings().timerMinutes, 1);
    // Today's total comes first, then the time left, which appears only with the timer on.
    EXPECT_EQ(times->text(), "0:00    1:00 left");

    // A minute of one second; at tempo 100 (26460 samples a beat, a beat a bar) it runs out in
    // the second bar, which is played to its end.
    panel().setTimerMinute(44100);
    const auto* tick = window.findChild<QTimer*>("timesTick");
    ASSERT_NE(tick, nullptr);
    EXPECT_FALSE(tick->isActive()) << "no updates while nothing plays";
    panel().setMode(ClickMode::Play);
    EXPECT_TRUE(tick->isActive());
    window.hide();
    EXPECT_FALSE(tick->isActive()) << "no updates while the window is hidden";
    window.show();
    EXPECT_TRUE(tick->isActive());
    ASSERT_TRUE(audio_.finishNext());
    EXPECT_EQ(panel().mode(), ClickMode::Play);
    ASSERT_TRUE(audio_.finishNext());
    EXPECT_EQ(panel().mode(), ClickMode::Off) << "stopped once the second bar had finished";
    EXPECT_FALSE(tick->isActive());
    std::size_t played = 0;
    // Withdrawn writes are skipped, so a bar that was queued but taken back does not count as
    // played.
    for (const auto& write : audio_.writes())
        played += write.withdrawn ? 0 : 1;
    EXPECT_EQ(played, 2U);
    // back() on an empty container is undefined, so the test has to end here if nothing was
    // spoken.
    ASSERT_FALSE(speech_.spoken.empty());
    EXPECT_EQ(speech_.spoken.back(), "Time");

    // The stop wrote today's whole seconds; the window shows them and that the time is up.
    const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString();
    // The two bars are 52920 samples, or 1.2 seconds, of which the whole second is written. Unlike
    // practice.ini, this file ends its lines with a bare newline.
    EXPECT_EQ(contentOf(dataFolder() / "practice-time.txt"), today + " 1\n");
    EXPECT_EQ(times->text(), "0:01    0:00 left");
    EXPECT_TRUE(window.grab().save(QDir::temp().filePath("orvalin_practice_timer.png")));

    // The next start has the whole minute again; the exit adds the rest of today's time.
    panel().setMode(ClickMode::Play);
    // The time left starts again from the full shortened minute, one second, while today's total
    // carries on.
    EXPECT_EQ(times->text(), "0:01    0:01 left");
    ASSERT_TRUE(audio_.finishNext());
    app_->saveAtExit();
    // Three bars are 79380 samples, so the file still says 1. Saving does not stop the click, and
    // the next bar can finish as usual.
    EXPECT_EQ(contentOf(dataFolder() / "practice-time.txt"), today + " 1\n")
        << "1.8 s in all: the rest waits for a whole second";
    ASSERT_TRUE(audio_.finishNext());
    EXPECT_EQ(panel().mode(), ClickMode::Off);
    // The fourth bar brings the total to 105840 samples, or 2.4 seconds, and is the second bar of
    // this session, so the timer stops the click again.
    EXPECT_EQ(contentOf(dataFolder() / "practice-time.txt"), today + " 2\n");
}

} // namespace
} // namespace orvalin::testing
