// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about_card.h"
#include "app_fixture.h"

#include <QKeyEvent>
#include <QTimer>

namespace orvalin::testing {
namespace {

// Checks where the About card appears and what closes it, by sending real Qt mouse and key events
// to it. The first three tests build the card directly, with or without a panel to lie over. The
// last one runs the whole program through AppShellTest and opens the card by clicking the panel,
// so it also covers the modal wait that the click enters.
TEST(AboutCard, CoversTheMainPanelExactlyWhenShown) {
    QWidget panel(nullptr, Qt::FramelessWindowHint);
    panel.resize(360, 237);
    panel.move(123, 77);
    panel.show();
    // The size is checked before the first show(), so the card has to take it from the panel on
    // construction. The position is only expected to be right after show().
    AboutCard card(&panel);
    EXPECT_EQ(card.size(), QSize(360, 237));

    card.show();
    EXPECT_EQ(card.geometry(), panel.geometry());

    // It follows the panel to wherever that was dragged since the last time.
    card.hide();
    panel.move(40, 300);
    card.show();
    EXPECT_EQ(card.pos(), QPoint(40, 300));
}

TEST(AboutCard, AClickOnThePictureClosesIt) {
    AboutCard card(nullptr);
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
    // The click goes to the child widget found at this point and not to the card itself, so
    // closing has to work through whatever covers the card.
    QWidget* picture = card.childAt(180, 120);
    ASSERT_NE(picture, nullptr);

    // The right button has to come first: the left click hides the card and would leave nothing to
    // test.
    QTest::mouseClick(picture, Qt::RightButton, {}, QPoint(180, 120));
    EXPECT_TRUE(card.isVisible()) << "only the left button clicks";
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(180, 120));
    EXPECT_FALSE(card.isVisible());
}

struct KeyCase {
    const char* name;
    int key;
    QString text; // what the keyboard types with it, as the window system reports it
    bool closes;
};

TEST(AboutCard, KeysThatTypeACharacterCloseItOthersDoNot) {
    const KeyCase cases[] = {
        {"Escape", Qt::Key_Escape, QStringLiteral("\x1b"), true},
        {"Enter", Qt::Key_Return, QStringLiteral("\r"), true},
        {"keypad Enter", Qt::Key_Enter, QStringLiteral("\r"), true},
        {"a letter", Qt::Key_A, QStringLiteral("a"), true},
        {"a digit", Qt::Key_5, QStringLiteral("5"), true},
        {"Space", Qt::Key_Space, QStringLiteral(" "), true},
        {"Left", Qt::Key_Left, {}, false},
        {"Right", Qt::Key_Right, {}, false},
        {"Up", Qt::Key_Up, {}, false},
        {"Down", Qt::Key_Down, {}, false},
        {"Shift", Qt::Key_Shift, {}, false},
        {"F1", Qt::Key_F1, {}, false},
    };
    AboutCard card(nullptr);
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        card.show();
        // The event is built by hand so that it carries exactly the text in the table. sendEvent
        // delivers it before returning, so visibility can be checked on the next line.
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
        QApplication::sendEvent(&card, &press);
        EXPECT_EQ(card.isVisible(), !c.closes);
        card.hide();
    }
}

TEST_F(AppShellTest, TheAboutButtonInTheTrainerModeShowsTheCardModallyOverThePanel) {
    startAndShow();
    panel().move(150, 90);
    clickPanel(kTrainerSliderPosition);
    ASSERT_EQ(mode(), 2);

    bool wasShownOverPanel = false;
    bool wasModal = false;
    // Queued before the click because clickPanel does not return while the card is open; the timer
    // fires inside the card's own event loop. The results are kept in flags and checked once the
    // click has returned.
    QTimer::singleShot(0, [&] {
        AboutCard& card = app_->aboutCard();
        wasShownOverPanel = card.isVisible() && card.geometry() == panel().geometry();
        wasModal = QApplication::activeModalWidget() == &card;
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        QApplication::sendEvent(&card, &escape);
    });
    // A card that does not close would hold the test here: close it after a while.
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, &app_->aboutCard(), &QWidget::hide);
    // A single-shot timer becomes inactive when it fires, so finding it still active after the
    // click proves that Escape closed the card and not this timer.
    rescue.start(5000);

    clickPanel(kHelpButton); // the About button in the Trainer mode; returns when closed
    EXPECT_TRUE(rescue.isActive()) << "Escape did not end the modal wait";
    EXPECT_TRUE(wasShownOverPanel);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(app_->aboutCard().isVisible());
    EXPECT_EQ(mode(), 2) << "the trainer mode stays";
}

} // namespace
} // namespace orvalin::testing
