// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about_card.h"
#include "app/help/help_viewer.h"
#include "app/help/help_window.h"
#include "app/manual_window.h"
#include "app_fixture.h"
#include "panel/big_display/big_display.h"

#include <QScreen>
#include <fstream>

namespace orvalin::testing {
namespace {

// Follows the app shell through its stages: building the windows hidden, showing the main panel,
// and opening the tutor or help on a click. Tests call start() to look at the state before
// anything shows, and startAndShow() when the panel must be on screen for clicking. Files are
// judged through sorted folder listings, so an unexpected extra file fails a test as surely as a
// missing one. A settings file has to be on disk before start() for its values to reach the panel.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives entries in no specified order; without the sort the comparisons
    // with literal vectors could fail by chance.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(AppShellTest, StartUpCreatesFiveHiddenWindowsAndShowsOnlyThePanelCentred) {
    start();
    const std::vector<QWidget*> windows{&panel(), &app_->aboutCard(), &app_->bigDisplay(),
                                        &app_->manual(), &app_->tutor()};
    for (QWidget* window : windows) {
        EXPECT_TRUE(window->isWindow()) << window->objectName().toStdString();
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    }

    app_->showMainPanel();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel()));
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(window->isVisible(), window == &panel()) << window->objectName().toStdString();
    EXPECT_EQ(panel().windowTitle(), QStringLiteral("Orvalin"));
    const QPoint offCentre = panel().geometry().center() -
                             QGuiApplication::primaryScreen()->availableGeometry().center();
    // QRect::center() works in whole pixels, so rounding may put the panel one pixel off, counted
    // over both axes together.
    EXPECT_LE(offCentre.manhattanLength(), 1);
}

TEST_F(AppShellTest, ThePanelShowsWithoutTheSpeechEngineWhichConnectsWithTheTutor) {
    startAndShow();
    // Gives events queued by showing the panel their turn; otherwise a connection still on its way
    // would go unnoticed.
    QApplication::processEvents();
    EXPECT_FALSE(speech_.connected) << "the panel waited for the speech engine";
    clickPanel(kTutorSwitchSettings);
    EXPECT_TRUE(app_->tutor().isVisible());
    EXPECT_TRUE(speech_.connected);
}

TEST_F(AppShellTest, AFirstStartWritesOnlyTheSeedFilesAndOnlyIntoTheDataFolder) {
    start();
    EXPECT_EQ(namesIn(appData_.path().toStdString()), std::vector<std::string>{"Orvalin"});
    EXPECT_TRUE(namesIn(dataFolder()).empty()) << "the seed files wait until the panel shows";
    app_->showMainPanel();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel()));
    QApplication::processEvents();
    EXPECT_EQ(namesIn(dataFolder()),
              (std::vector<std::string>{"data.dat", "example1.qms", "orvalin.chm"}));
    EXPECT_NE(app_->tutor().findChild<QWidget*>("suiSpinEdit2"), nullptr)
        << "the tutor window was finished once the panel was on screen";
    // Before the tutor window names the data folder, a file name has no folder: anything
    // saved that early would land in the current folder.
    EXPECT_TRUE(namesIn(workingFolder()).empty());
}

TEST_F(AppShellTest, TheStoredPanelValuesWinOverItsDefaults) {
    std::filesystem::create_directories(dataFolder());
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before start() runs.
    std::ofstream(dataFolder() / "msettings.ini", std::ios::binary)
        << "[Form1]\r\nvrcounter1.value=97\r\nvrcounter2.value=72\r\n"
           "vrcounter3.value=144\r\nvrcounter4.value=132\r\nvrcounter5.value=9\r\n";
    start();
    const MetronomeState& state = panel().state();
    EXPECT_EQ(state.tempo, 97);
    // The five stored numbers all differ, so two counters exchanged in loading would show: 72 must
    // arrive as the start and 144 as the target.
    const TrainerValues& trainer = panel().trainer().values();
    EXPECT_EQ(trainer.trainerStart, 72U);
    EXPECT_EQ(trainer.trainerTarget, 144U);
    EXPECT_EQ(trainer.trainerFinal, 132U);
    EXPECT_EQ(trainer.trainerMinutes, 9U);
}

TEST_F(AppShellTest, TheHelpButtonOpensTheMainTopicFromTheDataFolder) {
    startAndShow();
    clickPanel(kHelpButton);
    HelpWindow* help = app_->helpViewer().window();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->browser().documentTitle(), QStringLiteral("Orvalin Help"));
}

} // namespace
} // namespace orvalin::testing
