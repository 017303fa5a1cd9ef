// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/bitmap_image.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace orvalin {
namespace {

// Tests the image widget and the frame list it draws from. The widget tests paint solid frames and
// read back the middle pixel, or send mouse events and inspect the recorded signals. The list
// tests build frames from SVG paths and check sizes, numbering and sharing between copies. The
// solid frames are 17 by 12, the size the widget is given, so the sampled pixel at (8, 6) lies
// well inside the frame.
BitmapList solidFrames(std::initializer_list<QColor> colors) {
    BitmapList list;
    for (const QColor& color : colors) {
        QPixmap frame(17, 12);
        frame.fill(color);
        list.append(frame);
    }
    return list;
}

QColor centre(BitmapImage& image) {
    return image.grab().toImage().pixelColor(8, 6);
}

TEST(BitmapImageTest, ShowsTheChosenFrameAndReadsItBack) {
    QWidget parent;
    parent.setStyleSheet(QStringLiteral("background: white"));
    parent.resize(40, 40);
    auto* image = new BitmapImage(&parent);
    image->resize(17, 12);
    image->setList(solidFrames({Qt::red, Qt::green, Qt::blue}));
    parent.show();

    EXPECT_EQ(image->frame(), 0);
    EXPECT_EQ(centre(*image), QColor(Qt::red));
    image->setFrame(2);
    EXPECT_EQ(image->frame(), 2);
    EXPECT_EQ(centre(*image), QColor(Qt::blue));
    image->setFrame(7); // no such frame: nothing drawn, the number is kept
    EXPECT_EQ(image->frame(), 7);
    // Frame 2 was blue, so a blue pixel here would mean the old picture was still being drawn.
    EXPECT_NE(centre(*image), QColor(Qt::blue));
    image->hide();
    EXPECT_FALSE(image->isVisible());
}

TEST(BitmapImageTest, ReportsPressMoveAndReleaseOfAnyButton) {
    BitmapImage image;
    image.resize(26, 54);
    image.show();
    QSignalSpy presses(&image, &BitmapImage::mousePressed);
    QSignalSpy moves(&image, &BitmapImage::mouseMoved);
    QSignalSpy releases(&image, &BitmapImage::mouseReleased);
    QTest::mousePress(&image, Qt::MiddleButton, {}, QPoint(5, 13));
    // The widget is 54 pixels high, so y = 70 lies below it: a move and a release outside must
    // still be reported, in the widget's own coordinates.
    QTest::mouseMove(&image, QPoint(5, 70));
    QTest::mouseRelease(&image, Qt::MiddleButton, {}, QPoint(5, 70));
    ASSERT_EQ(presses.count(), 1);
    EXPECT_EQ(presses.at(0).at(1).toPoint(), QPoint(5, 13));
    // At least one move is enough, and only the last one's position is checked.
    ASSERT_GE(moves.count(), 1);
    EXPECT_EQ(moves.last().at(1).toPoint(), QPoint(5, 70));
    ASSERT_EQ(releases.count(), 1);
    EXPECT_EQ(releases.at(0).at(0).value<Qt::MouseButton>(), Qt::MiddleButton);
}

TEST(BitmapListTest, UnreadablePicturesKeepTheFrameNumbers) {
    const BitmapList list = BitmapList::fromSvg(
        {QStringLiteral("/nonexistent/a.svg"), QStringLiteral("/nonexistent/b.svg")},
        QSize(31, 15));
    ASSERT_EQ(list.count(), 2);
    // A file that cannot be read still takes its place as a frame of the requested size, so later
    // frames keep their numbers. Numbers outside 0 to 1 give a null pixmap instead.
    EXPECT_EQ(list.frame(1).size(), QSize(31, 15));
    EXPECT_TRUE(list.frame(2).isNull());
    EXPECT_TRUE(list.frame(-1).isNull());
}

TEST(BitmapListTest, AnSvgFrameIsDrawnAtItsSizeOnceForEveryCopy) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("red.svg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
               R"(<rect width="10" height="10" fill="#ff0000"/></svg>)");
    // Closing flushes the buffered bytes, so the whole picture is on disk before the list reads
    // it.
    file.close();

    BitmapList list = BitmapList::fromSvg({path}, QSize(20, 8));
    const BitmapList copy = list;
    // Appended through one list after the copy was taken; the copy must then count two frames as
    // well.
    list.appendSvg(path, QSize(4, 4));
    const QPixmap first = copy.frame(0);
    EXPECT_EQ(first.size(), QSize(20, 8));
    EXPECT_EQ(first.toImage().pixelColor(10, 4), QColor(Qt::red));
    // Equal cache keys mean both lists hand out the same pixmap, not two equal drawings.
    EXPECT_EQ(list.frame(0).cacheKey(), first.cacheKey()) << "rendered again for a copy";
    EXPECT_EQ(copy.count(), 2) << "copies share one list";
    EXPECT_EQ(list.frame(1).size(), QSize(4, 4));
}

} // namespace
} // namespace orvalin
