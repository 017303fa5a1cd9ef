// SPDX-License-Identifier: GPL-3.0-or-later
// The timing window as the program opens it: from the panel's menu, beside the panel, with
// the history of runs read from the data folder, and where the user dragged it.
#include "app_fixture.h"
#include "timing/window/timing_window.h"
#include "widgets/beside_placement.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <fstream>

namespace orvalin::testing {
namespace {

class TimingWindowOpenTest : public AppShellTest {
  protected:
    // Right click on the panel picture, then "Timing..." from the menu.
    TimingWindow& openFromMenu() {
        QWidget* body = panel().childAt(QPoint(250, 25));
        QTest::mouseClick(body, Qt::RightButton, {}, QPoint(250, 25));
        QMenu* menu = panel().contextMenu();
        EXPECT_TRUE(menu->isVisible());
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("Timing..."))
                action->trigger();
        menu->hide();
        return app_->timingWindow();
    }

    QString historyLine() {
        return app_->timingWindow().findChild<QLabel*>(QStringLiteral("historyLine"))->text();
    }
};

TEST_F(TimingWindowOpenTest, TheMenuOpensItBesideThePanelWithTheHistoryOfRuns) {
    startAndShow();
    panel().move(0, 40);
    std::filesystem::create_directories(dataFolder());
    std::ofstream(dataFolder() / "timing-history.txt")
        << "2026-12-15T18-00-00 hits=120 mean=-4.00 spread=14.00\n"
           "# a note of the user's\n"
           "2026-12-16T18-00-00 hits=130 mean=1.50 spread=9.25\n";
    TimingWindow& window = openFromMenu();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(window.windowTitle(), "Orvalin Timing");
    // The offscreen desktop is smaller than a real one: the window goes where the practice
    // window's rule puts a window of its size, wholly on the screen.
    const QRect area = panel().screen()->availableGeometry();
    EXPECT_EQ(window.pos(),
              besidePosition(panel().frameGeometry(), window.frameGeometry().size(), area));
    if (area.width() >= panel().frameGeometry().width() + window.width() + 9) {
        EXPECT_FALSE(window.frameGeometry().intersects(panel().frameGeometry()));
    }
    EXPECT_EQ(historyLine(), QStringLiteral("2 runs: spread 14.0 ms \u2192 9.3 ms"));

    // A run added meanwhile (by another run of the program) shows at the next opening.
    window.hide();
    std::ofstream(dataFolder() / "timing-history.txt", std::ios::app)
        << "2026-12-17T18-00-00 hits=90 mean=0.50 spread=8.00\n";
    openFromMenu();
    EXPECT_EQ(historyLine(), QStringLiteral("3 runs: spread 14.0 ms \u2192 8.0 ms"));
}

TEST_F(TimingWindowOpenTest, KeepsThePlaceItWasDraggedToAlsoInTheNextRun) {
    startAndShow(true);
    panel().move(0, 40);
    TimingWindow& window = openFromMenu();
    EXPECT_EQ(historyLine(), QStringLiteral("No runs yet")) << "no history file";
    const QPoint beside = window.pos();
    // Towards the room there is, so that the place stays on the small offscreen desktop.
    const QRect area = panel().screen()->availableGeometry();
    const auto towardsRoom = [](int at, int low, int high, int step) {
        return at + step <= high ? step : at - step >= low ? -step : 0;
    };
    const QPoint travel(
        towardsRoom(beside.x(), area.left(), area.right() - window.width() + 1, 10),
        towardsRoom(beside.y(), area.top(), area.bottom() - window.height() + 1, 20));
    ASSERT_GT(travel.manhattanLength(), QApplication::startDragDistance());
    dragTitle(window, travel);
    EXPECT_EQ(window.pos(), beside + travel);
    EXPECT_EQ(window.place(), beside + travel);

    window.hide();
    panel().move(10, 10);
    EXPECT_EQ(openFromMenu().pos(), beside + travel);

    // Kept in the listening settings at exit, and the next run opens it there.
    const QPoint placed = beside + travel;
    app_->saveAtExit();
    const std::string kept = contentOf(dataFolder() / "timing.ini");
    EXPECT_NE(kept.find("window.left=" + std::to_string(placed.x()) +
                        "\nwindow.top=" + std::to_string(placed.y()) + "\n"),
              std::string::npos)
        << kept;
    app_.reset();
    startAndShow(true);
    panel().move(0, 40);
    EXPECT_EQ(openFromMenu().pos(), placed);
}

} // namespace
} // namespace orvalin::testing
