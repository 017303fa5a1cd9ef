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

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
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
    EXPECT_LE(offCentre.manhattanLength(), 1);
}

TEST_F(AppShellTest, AFirstStartWritesOnlyTheSeedFilesAndOnlyIntoTheDataFolder) {
    start();
    EXPECT_EQ(namesIn(appData_.path().toStdString()), std::vector<std::string>{"Orvalin"});
    EXPECT_EQ(namesIn(dataFolder()),
              (std::vector<std::string>{"data.dat", "example1.qms", "orvalin.chm"}));
    // Before the tutor window names the data folder, a file name has no folder: anything
    // saved that early would land in the current folder.
    EXPECT_TRUE(namesIn(workingFolder()).empty());
}

TEST_F(AppShellTest, TheStoredPanelValuesWinOverItsDefaults) {
    std::filesystem::create_directories(dataFolder());
    std::ofstream(dataFolder() / "msettings.ini", std::ios::binary)
        << "[Form1]\r\nvrcounter1.value=97\r\nvrcounter2.value=72\r\n"
           "vrcounter3.value=144\r\nvrcounter4.value=132\r\nvrcounter5.value=9\r\n";
    start();
    const MetronomeState& state = panel().state();
    EXPECT_EQ(state.tempo, 97);
    EXPECT_EQ(state.trainerStart, 72);
    EXPECT_EQ(state.trainerTarget, 144);
    EXPECT_EQ(state.trainerFinal, 132);
    EXPECT_EQ(state.trainerMinutes, 9);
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
