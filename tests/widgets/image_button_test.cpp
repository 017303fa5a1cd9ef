// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/image_button.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvalin {
namespace {

// Tests a button made of two pictures, one shown at rest and one while it is held down. The
// fixture builds a 42 by 42 button in gray and dark gray and attaches a log that turns its signals
// into text. Tests send mouse events, then compare the whole log, so the order of press, click and
// release is checked along with the positions. Other tests grab the button and read single pixels
// to see which picture is drawn.
QPixmap solid(QColor color) {
    QPixmap pixmap(42, 42);
    pixmap.fill(color);
    return pixmap;
}

// Records every signal as text, in the order it came.
struct ButtonLog {
    // The handlers keep a pointer to this log, so it must stay where it was built for as long as
    // the button may send signals.
    explicit ButtonLog(ImageButton& button) {
        QObject::connect(&button, &ImageButton::pressed, [this](Qt::MouseButton b, QPoint p) {
            events.push_back("press " + name(b) + at(p));
        });
        QObject::connect(&button, &ImageButton::clicked, [this] { events.emplace_back("click"); });
        QObject::connect(&button, &ImageButton::released, [this](Qt::MouseButton b, QPoint p) {
            events.push_back("release " + name(b) + at(p));
        });
    }
    static std::string name(Qt::MouseButton b) {
        return b == Qt::LeftButton ? "left" : b == Qt::RightButton ? "right" : "other";
    }
    static std::string at(QPoint p) {
        return " " + std::to_string(p.x()) + "," + std::to_string(p.y());
    }
    std::vector<std::string> events;
};

class ImageButtonTest : public testing::Test {
  protected:
    void SetUp() override {
        button.resize(42, 42);
        button.setPictures(solid(Qt::gray), solid(Qt::darkGray));
        button.show();
    }
    ImageButton button;
    // Must come after the button: members are built in the order they are declared, and the log
    // connects to the button at once.
    ButtonLog log{button};
};

TEST_F(ImageButtonTest, LeftReleaseOverTheButtonClicksBeforeTheRelease) {
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(2, 30));
    EXPECT_TRUE(button.isShownPressed());
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(3, 31));
    EXPECT_FALSE(button.isShownPressed());
    // The click comes between press and release, so a handler for the release can rely on the
    // click having been handled.
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"press left 2,30", "click", "release left 3,31"}));
}

TEST_F(ImageButtonTest, ReleaseOutsideGivesNoClickButStillReportsTheRelease) {
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(20, 20));
    // x = 60 is past the 42-pixel width, while the left button is still held.
    QTest::mouseMove(&button, QPoint(60, 20));
    EXPECT_FALSE(button.isShownPressed()); // the picture pops up when the pointer leaves
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(60, -5));
    EXPECT_EQ(log.events, (std::vector<std::string>{"press left 20,20", "release left 60,-5"}));
}

TEST_F(ImageButtonTest, RightButtonIsReportedButNeverClicksOrShowsPressed) {
    QTest::mousePress(&button, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_FALSE(button.isShownPressed());
    QTest::mouseRelease(&button, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(log.events, (std::vector<std::string>{"press right 5,5", "release right 5,5"}));
}

// The window system turns the second press of a double click into a double-click event.
TEST_F(ImageButtonTest, FastSecondClickIsAPressToo) {
    // The double click below is sent to the native window, so that window has to be on screen
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    QTest::mouseDClick(button.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
    // Counts presses alone; clicks and releases also land in the log and are left out.
    const auto presses = std::count(log.events.begin(), log.events.end(), "press left 10,10");
    EXPECT_EQ(presses, 2);
}

TEST_F(ImageButtonTest, ShowsThePressedPictureWhileHeld) {
    EXPECT_EQ(button.grab().toImage().pixelColor(20, 20), QColor(Qt::gray));
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(button.grab().toImage().pixelColor(20, 20), QColor(Qt::darkGray));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(20, 20));
}

TEST(ImageButtonSvgTest, DrawsBothSvgPicturesAtItsSize) {
    QTemporaryDir folder;
    const auto svgFile = [&folder](const char* name, const char* colour) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // The first piece must be a QByteArray, since two plain character pointers cannot be
        // added. The quote marks around the colour belong to the SVG attribute. The file is
        // closed, and so written out, when the lambda returns.
        file.write(QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" width="5" height="5">)") +
                   R"(<rect width="5" height="5" fill=")" + colour + R"("/></svg>)");
        return path;
    };
    ImageButton button;
    button.resize(21, 21);
    button.setSvgPictures(svgFile("up.svg", "#0000ff"), svgFile("down.svg", "#ff0000"));
    button.show();
    // The last pixel of a 21 by 21 button: it is blue only if the 5 by 5 picture is scaled up to
    // fill the whole button.
    EXPECT_EQ(button.grab().toImage().pixelColor(20, 20), QColor(Qt::blue));
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(button.grab().toImage().pixelColor(20, 20), QColor(Qt::red));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(button.grab().toImage().pixelColor(0, 0), QColor(Qt::blue));
}

TEST_F(ImageButtonTest, TakesNoFocusAndShowsTheHand) {
    EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
}

} // namespace
} // namespace orvalin
