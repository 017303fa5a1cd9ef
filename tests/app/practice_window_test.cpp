#include "app/practice/practice_window.h"
#include "app_fixture.h"
#include "widgets/bitmap_image.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <fstream>
#include <sstream>

namespace orvalin::testing {
namespace {

std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class PracticeWindowTest : public AppShellTest {
  protected:
    // Right click on the panel picture, then "Practice..." from the menu.
    PracticeWindow& openFromMenu() {
        QWidget* body = panel().childAt(QPoint(250, 25));
        QTest::mouseClick(body, Qt::RightButton, {}, QPoint(250, 25));
        QMenu* menu = panel().contextMenu();
        EXPECT_TRUE(menu->isVisible());
        menu->actions().at(0)->trigger();
        menu->hide();
        return app_->practiceWindow();
    }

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
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(window.windowTitle(), "Orvalin Practice");
    EXPECT_EQ(window.pos(), QPoint(panel().frameGeometry().right() + 9, 40)) << "beside the panel";

    // Keys work inside the window: Space on the focused switch, then the arrows in the fields.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(control<QSpinBox>("playBars"), Qt::Key_Down);
    QTest::keyClick(control<QSpinBox>("muteBars"), Qt::Key_Up);
    QSpinBox* random = control<QSpinBox>("randomPercent");
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(random, Qt::Key_Up); // stops at 90
    const PracticeSettings chosen{
        .gapEnabled = true, .playBars = 1, .muteBars = 3, .randomPercent = 90};
    EXPECT_EQ(panel().practiceSettings(), chosen);
    EXPECT_EQ(panel().state().tempo, 100) << "the panel's keys stay the panel's";

    QTest::mouseClick(control<QPushButton>("close"), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    app_->saveAtExit();
    EXPECT_EQ(contentOf(dataFolder() / "practice.ini"), "[practice]\r\n"
                                                        "gap.enabled=1\r\n"
                                                        "gap.play=1\r\n"
                                                        "gap.mute=3\r\n"
                                                        "random.percent=90\r\n");

    // The next start reads it back, into the panel and the window.
    app_.reset();
    startAndShow();
    EXPECT_EQ(panel().practiceSettings(), chosen);
    EXPECT_EQ(openFromMenu().settings(), chosen);
}

TEST_F(PracticeWindowTest, OffAtTheFirstStartAndEscapeCloses) {
    startAndShow();
    EXPECT_EQ(panel().practiceSettings(), PracticeSettings{});
    PracticeWindow& window = openFromMenu();
    EXPECT_EQ(window.settings(), PracticeSettings{});
    EXPECT_FALSE(control<QCheckBox>("gapEnabled")->isChecked());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace orvalin::testing
