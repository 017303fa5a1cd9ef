// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/num_edit.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace orvalin {
namespace {

// Counts the keys that get past the box to the window behind it.
class KeyCatcher : public QWidget {
  public:
    int keysSeen = 0;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        ++keysSeen;
        event->accept();
    }
};

class NumEditTest : public testing::Test {
  protected:
    void SetUp() override {
        window.resize(200, 100);
        box = new NumEdit(&window);
        box->setGeometry(10, 10, 50, 21);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();
    }

    // Types a script: characters as they are, '<' for Backspace.
    void type(const char* script) {
        for (const char* c = script; *c != '\0'; ++c) {
            if (*c == '<') {
                QTest::keyClick(box, Qt::Key_Backspace);
            } else if (*c == '-') {
                QTest::keyClick(box, Qt::Key_Minus, {}, 10);
            } else {
                QTest::keyClicks(box, QString(QLatin1Char(*c)));
            }
        }
    }

    KeyCatcher window;
    NumEdit* box = nullptr;
};

TEST_F(NumEditTest, KeysTypedGiveTextAndValue) {
    struct Case {
        const char* keys;
        const char* text;
        std::optional<int> value;
    };
    const Case cases[] = {
        {"250", "250", 250},  {"999", "999", 999}, // not rejected: the counter clamps
        {"0", "0", 0},        {"", "", 1},         // empty reads as the minimum
        {"2500", "250", 250},                      // three characters at most
        {"25<", "2", 2},      {"-5", "-5", -5},
        {"5-", "-5", -5}, // the minus key toggles a leading sign wherever the cursor is
        {"5--", "5", 5},      {"-", "-", std::nullopt}, // a lone sign is not a number
        {"12-", "-12", -12},  {"123-", "123", 123},     // no room left for the sign
        {"1.5", "15", 15},                              // decimal separators refused
        {"1,5", "15", 15},    {"4a b", "4", 4},
    };
    for (const Case& c : cases) {
        box->clear();
        type(c.keys);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.text)) << "keys " << c.keys;
        EXPECT_EQ(box->value(), c.value) << "keys " << c.keys;
    }
}

TEST_F(NumEditTest, FocusSelectsTheWholeTextSoTypingReplacesIt) {
    box->setValue(100);
    box->clearFocus();
    box->setFocus();
    EXPECT_EQ(box->selectedText(), QStringLiteral("100"));
    type("7");
    EXPECT_EQ(box->value(), 7);
}

TEST_F(NumEditTest, EscapeAndEnterAreSignalledAndKeptFromTheWindow) {
    QSignalSpy spy(box, &NumEdit::keyDown);
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(box, key);
    }
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy.at(0).at(0).toInt(), Qt::Key_Escape);
    EXPECT_EQ(spy.at(1).at(0).toInt(), Qt::Key_Return);
    EXPECT_EQ(spy.at(2).at(0).toInt(), Qt::Key_Enter);
    EXPECT_EQ(window.keysSeen, 0);
}

TEST_F(NumEditTest, PastedTextThatIsNotANumberIsRefused) {
    box->setText(QStringLiteral("12"));
    box->selectAll();
    box->insert(QStringLiteral("1e3"));
    EXPECT_EQ(box->text(), QStringLiteral("12"));
    box->selectAll();
    box->insert(QStringLiteral("-40"));
    EXPECT_EQ(box->value(), -40);
}

} // namespace
} // namespace orvalin
