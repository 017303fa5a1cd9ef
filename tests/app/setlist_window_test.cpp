// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/practice/practice_window.h"
#include "app/setlist/setlist_controller.h"
#include "app/setlist/setlist_window.h"
#include "app_fixture.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

namespace orvalin::testing {
namespace {

// Drives the setlist window inside a running app shell and checks three places: the rows it shows,
// the panel it recalls onto and setlist.ini. An entry is made by first setting up the panel and
// then adding a name, since the entry takes the panel's current values. rows() turns the list into
// one string, so that order, tempos and the current mark are compared together. As in a real
// restart, saveAtExit() comes before app_.reset() and a new startAndShow().
class SetlistWindowTest : public AppShellTest {
  protected:
    // Right click on the panel picture, then "Setlist..." from the menu.
    SetlistWindow& openFromMenu() {
        QWidget* body = panel().childAt(QPoint(250, 25));
        QTest::mouseClick(body, Qt::RightButton, {}, QPoint(250, 25));
        QMenu* menu = panel().contextMenu();
        QStringList names;
        for (const QAction* action : menu->actions())
            names << action->text();
        EXPECT_EQ(names.indexOf(QStringLiteral("Setlist...")),
                  names.indexOf(QStringLiteral("Timing...")) + 1)
            << names.join(u'|').toStdString();
        // The action is found by its text, so entries added elsewhere in the menu do not break the
        // helper.
        menu->actions().at(names.indexOf(QStringLiteral("Setlist...")))->trigger();
        menu->hide();
        return app_->setlistWindow();
    }

    template <typename T> T* control(const char* name) {
        T* w = app_->setlistWindow().findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Looked up anew on each call, so it also gives the right list after a restart has replaced
    // the window.
    QTreeWidget* list() { return control<QTreeWidget>("entries"); }
    void pressButton(const char* name) {
        QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton);
    }
    void addNamed(const QString& name) {
        control<QLineEdit>("name")->setText(name);
        pressButton("add");
    }
    /// The rows as "name tempo", the current one marked with "*".
    QString rows() {
        QStringList shown;
        for (int i = 0; i < list()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list()->topLevelItem(i);
            // Column 0 holds only the arrow of the current entry, column 1 the name and column 2
            // the tempo. With the second of two entries current, the result reads like "Waltz 96,
            // *Reel 150".
            const bool marked = !item->text(0).isEmpty();
            EXPECT_EQ(item->font(1).bold(), marked) << "bold and the arrow go together";
            shown << (marked ? QStringLiteral("*") : QString()) + item->text(1) + u' ' +
                         item->text(2);
        }
        return shown.join(QStringLiteral(", "));
    }
    // Sends the event straight to the list and returns once it is handled, so the list needs no
    // focus, and the caller can check the outcome at once.
    void pressKey(int key, Qt::KeyboardModifiers modifiers = {}) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(list(), &press);
    }
    std::string setlistFile() { return contentOf(dataFolder() / "setlist.ini"); }
};

TEST_F(SetlistWindowTest, EntriesAreAddedEditedAndRecalledOntoThePanel) {
    startAndShow();
    panel().move(0, 40);
    SetlistWindow& window = openFromMenu();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(window.windowTitle(), "Orvalin Setlist");

    // The panel as the first song needs it: 96 BPM, 3 beats, 2 clicks, sound set 2, silent bars.
    PracticeSettings practice; // by member: practice settings added later keep their defaults
    practice.gapEnabled = true;
    practice.playBars = 3;
    practice.muteBars = 1;
    practice.randomPercent = 10;
    // The call returns false when the panel refuses the settings, and the entry added next would
    // then hold the wrong values.
    ASSERT_TRUE(panel().recallSetlistSettings(
        {.tempo = 96, .meter = 3, .tuplet = 2, .sound = 2, .practice = practice}));
    addNamed(QStringLiteral("Waltz"));
    EXPECT_EQ(control<QLineEdit>("name")->text(), QString()) << "ready for the next name";
    ASSERT_TRUE(panel().recallSetlistSettings(
        {.tempo = 150, .meter = 1, .tuplet = 1, .sound = 1, .practice = {}}));
    addNamed(QString()); // no name given
    // An empty name is replaced by "Song" and the entry's number. The newest entry becomes the
    // current one, so Waltz has lost its mark.
    EXPECT_EQ(rows(), "Waltz 96, *Song 2 150");
    // The 25 characters are 5 for the header line, 12 for the name line and 8 for the tempo. The
    // file is already there, so adding writes it without waiting for the exit.
    EXPECT_EQ(setlistFile().substr(0, 25), "[1]\r\nname=Waltz\r\ntempo=96");

    // Rename: the chosen entry's name comes into the field, then goes back changed.
    window.choose(1);
    // The button works in two steps: the first press fetches the name into the field, the second
    // stores what the field then holds.
    pressButton("rename");
    EXPECT_EQ(control<QLineEdit>("name")->text(), "Song 2");
    control<QLineEdit>("name")->setText(QStringLiteral("Reel"));
    pressButton("rename");
    EXPECT_EQ(rows(), "Waltz 96, *Reel 150");

    // Moving keeps the mark on its entry; so does deleting another one.
    pressKey(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(rows(), "*Reel 150, Waltz 96");
    EXPECT_EQ(window.chosen(), 0U) << "the moved entry stays chosen";
    pressButton("down");
    EXPECT_EQ(rows(), "Waltz 96, *Reel 150");
    // Jig becomes the current entry at index 2. Deleting it leaves no entry marked, rather than
    // passing the mark to a neighbour.
    addNamed(QStringLiteral("Jig"));
    window.choose(2);
    pressKey(Qt::Key_Delete);
    EXPECT_EQ(rows(), "Waltz 96, Reel 150") << "the deleted entry was the current one";

    // The practice window is open and shows what a recall sets.
    PracticeWindow& practiceWindow = app_->practiceWindow();
    // Put back to the defaults, so that the later match with the waltz's settings can come only
    // from the recall.
    practiceWindow.setSettings({});

    // Recall by Enter: everything the entry holds, as the panel's controls would set it.
    window.choose(0);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(panel().state().tempo, 96);
    EXPECT_EQ(panel().state().beatsPerMeasure, 3);
    EXPECT_EQ(panel().state().subdivision, 2);
    EXPECT_EQ(panel().state().soundSet, 2);
    EXPECT_EQ(panel().practiceSettings(), practice);
    EXPECT_EQ(practiceWindow.settings(), practice);
    EXPECT_EQ(rows(), "*Waltz 96, Reel 150");

    // Recall by a double click.
    const QTreeWidgetItem* reel = list()->topLevelItem(1);
    // visualItemRect() answers in viewport coordinates, so the clicks have to go to the viewport
    // and not to the list around it.
    const QPoint middle = list()->visualItemRect(reel).center();
    // The press of a double click's first half chooses the row; the second recalls it.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, middle);
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, middle);
    EXPECT_EQ(panel().state().tempo, 150);
    // Reel was added with default practice settings, and recalling it has to clear the silent bars
    // that Waltz had switched on.
    EXPECT_EQ(panel().practiceSettings(), PracticeSettings{});
    EXPECT_EQ(rows(), "Waltz 96, *Reel 150");

    // The file keeps the list and the current entry; the next start reads it back.
    app_->saveAtExit();
    EXPECT_NE(setlistFile().find("[2]\r\nname=Reel\r\ntempo=150\r\n"), std::string::npos);
    // The file counts entries from 1, while choose() and chosen() count from 0, so Reel is 2 here
    // and 1 in the window.
    EXPECT_NE(setlistFile().find("[setlist]\r\ncurrent=2\r\n"), std::string::npos);
    EXPECT_NE(contentOf(dataFolder() / "practice.ini").find("gap.enabled=0"), std::string::npos)
        << "the recalled practice settings are saved as the practice window's own";
    app_.reset();
    startAndShow();
    openFromMenu();
    EXPECT_EQ(rows(), "Waltz 96, *Reel 150");
}

TEST_F(SetlistWindowTest, RecallIsRefusedInTheTrainerModeAndSaysWhy) {
    startAndShow();
    SetlistWindow& window = openFromMenu();
    addNamed(QStringLiteral("Waltz"));
    // The slider is found by a point in panel coordinates, and mapFrom() turns that point into the
    // slider's own coordinates for the click.
    QTest::mouseClick(
        panel().childAt(kTrainerSliderPosition), Qt::LeftButton, {},
        panel().childAt(kTrainerSliderPosition)->mapFrom(&panel(), kTrainerSliderPosition));
    // The refusal depends on this mode, so the test ends here if the click did not switch to it.
    ASSERT_EQ(mode(), 2);
    window.choose(0);
    // Read after the mode switch, so the comparison below shows the effect of the recall alone.
    const int tempo = panel().state().tempo;
    pressButton("recall");
    EXPECT_EQ(panel().state().tempo, tempo);
    EXPECT_TRUE(control<QLabel>("message")->isVisibleTo(&window));
    EXPECT_TRUE(control<QLabel>("message")->text().contains(QStringLiteral("Trainer")));
}

TEST_F(SetlistWindowTest, ADamagedFileIsNamedAndKeptAsideBeforeANewList) {
    std::filesystem::create_directories(dataFolder());
    // The entry lines stand without the "[1]" header that a written list begins with, so the file
    // cannot be read as a list.
    const std::string damaged = "name=Waltz\r\ntempo=96\r\n";
    std::ofstream(dataFolder() / "setlist.ini", std::ios::binary) << damaged;
    startAndShow();
    SetlistWindow& window = openFromMenu();
    QLabel* message = control<QLabel>("message");
    EXPECT_TRUE(message->isVisibleTo(&window));
    EXPECT_TRUE(message->text().contains(QStringLiteral("setlist.ini could not be read")))
        << message->text().toStdString();
    EXPECT_EQ(rows(), "");
    EXPECT_EQ(setlistFile(), damaged) << "nothing written before the list changes";

    addNamed(QStringLiteral("New"));
    // The first change to the list puts the old content aside byte for byte before setlist.ini
    // gets the new list.
    EXPECT_EQ(contentOf(dataFolder() / "setlist.ini.damaged"), damaged);
    EXPECT_NE(setlistFile().find("name=New"), std::string::npos);
    EXPECT_TRUE(message->text().contains(QStringLiteral("kept as")))
        << message->text().toStdString();
}

TEST_F(SetlistWindowTest, KeepsThePlaceItWasDraggedToAlsoAtTheNextStart) {
    startAndShow();
    panel().move(0, 40);
    SetlistWindow& window = openFromMenu();
    dragTitle(window, QPoint(-30, 60));
    const QPoint dragged = window.pos();
    ASSERT_EQ(window.place(), dragged);
    app_->saveAtExit();
    // An empty list has no current entry, which is written as 0. The place is saved all the same,
    // and only the start of its line is checked.
    EXPECT_NE(
        contentOf(dataFolder() / "setlist.ini").find("[setlist]\r\ncurrent=0\r\nwindow.left="),
        std::string::npos);

    app_.reset();
    startAndShow();
    // With the panel somewhere else, a window placed beside it by default would not land on the
    // dragged position.
    panel().move(10, 10);
    EXPECT_EQ(openFromMenu().pos(), dragged) << "the place is kept across runs";
}

} // namespace
} // namespace orvalin::testing
