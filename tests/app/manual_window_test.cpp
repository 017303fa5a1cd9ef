// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about_card.h"
#include "app/manual_window.h"
#include "app_fixture.h"

#include <QPointer>
#include <QSvgRenderer>

namespace orvalin::testing {
namespace {

TEST(ManualWindow, IsTheTitledManualPageAtTheTopLeftOfTheScreen) {
    ManualWindow manual;
    EXPECT_EQ(manual.windowTitle(), QStringLiteral("Orvalin Manual"));
    EXPECT_EQ(manual.size(), QSize(738, 639));
    EXPECT_TRUE(manual.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(manual.windowFlags() & Qt::FramelessWindowHint);

    manual.move(300, 200);
    manual.show();
    EXPECT_EQ(manual.pos(), QPoint(0, 0));

    // Moved away and shown again: back at the corner.
    manual.hide();
    manual.move(50, 60);
    manual.show();
    EXPECT_EQ(manual.pos(), QPoint(0, 0));
}

TEST(ManualWindow, TheCardAndTheManualTakeTheSizeOfTheirPictures) {
    // The windows know their size before they read their picture: the artwork must agree.
    EXPECT_EQ(QSvgRenderer(QStringLiteral(":/about/card.svg")).defaultSize(), AboutCard::kSize);
    EXPECT_EQ(QSvgRenderer(QStringLiteral(":/manual/page.svg")).defaultSize(), ManualWindow::kSize);
}

TEST(ManualWindow, ItsCloseBoxOnlyHidesIt) {
    auto* manual = new ManualWindow;
    QPointer<ManualWindow> alive(manual);
    manual->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(manual));

    EXPECT_TRUE(manual->close());
    QApplication::processEvents();
    ASSERT_FALSE(alive.isNull()) << "closing destroyed the window";
    EXPECT_FALSE(manual->isVisible());
    manual->show();
    EXPECT_TRUE(manual->isVisible());
    delete manual;
}

TEST_F(AppShellTest, TheManualIsNeverShownDuringARun) {
    startAndShow();
    // The panel's buttons and modes, none of which opens the manual.
    clickPanel(kHelpButton);
    clickPanel(kTutorSwitchSettings);
    clickPanel(kTrainerSliderPosition);
    QTest::keyClick(&panel(), Qt::Key_Space);
    EXPECT_FALSE(app_->manual().isVisible());
}

} // namespace
} // namespace orvalin::testing
