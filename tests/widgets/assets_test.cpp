// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures are loaded by resource path from several windows; a missing, unreadable or
// mis-sized picture would only show up as a blank or shifted control, so check them all here.
#include "widgets/render_svg.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <QSet>
#include <QSvgRenderer>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Picture {
    QString path;
    QSize size;
};

std::vector<Picture> expectedPictures() {
    std::vector<Picture> v{
        {QStringLiteral(":/panel/body.svg"), {360, 237}},
        {QStringLiteral(":/panel/vol.svg"), {17, 12}},
        {QStringLiteral(":/panel/volume_bar.svg"), {40, 10}},
        {QStringLiteral(":/about/card.svg"), {360, 237}},
        {QStringLiteral(":/manual/page.svg"), {738, 639}},
        {QStringLiteral(":/app/icon.svg"), {256, 256}},
    };
    const QSize buttonSizes[] = {{42, 42}, {42, 42}, {42, 42}, {42, 42}, {43, 17}, {43, 17},
                                 {21, 21}, {21, 21}, {21, 21}, {21, 21}, {13, 13}, {13, 13}};
    for (int n = 1; n <= 12; ++n) {
        v.push_back({QStringLiteral(":/panel/button%1.svg").arg(n), buttonSizes[n - 1]});
        v.push_back({QStringLiteral(":/panel/button%1_down.svg").arg(n), buttonSizes[n - 1]});
    }
    auto frames = [&](const char* stem, int first, int last, QSize size) {
        for (int i = first; i <= last; ++i)
            v.push_back({QStringLiteral(":/panel/%1%2.svg").arg(QLatin1String(stem)).arg(i), size});
    };
    frames("slider", 0, 3, {26, 54});
    frames("tutor_switch", 0, 2, {28, 20});
    frames("lamp", 0, 2, {45, 22});
    frames("beat", 1, 7, {22, 32});
    frames("sound", 1, 5, {31, 15});
    frames("meter", 1, 7, {17, 12});
    frames("tuplet", 1, 10, {17, 12});
    return v;
}

QImage render(const QString& path) {
    QSvgRenderer svg(path);
    QImage image(svg.defaultSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    return image;
}

TEST(Pictures, EveryPictureExistsParsesAndHasItsExactSize) {
    for (const Picture& p : expectedPictures()) {
        SCOPED_TRACE(p.path.toStdString());
        QSvgRenderer svg(p.path);
        ASSERT_TRUE(svg.isValid());
        EXPECT_EQ(svg.defaultSize(), p.size);
        EXPECT_EQ(svg.viewBox(), QRect(QPoint(0, 0), p.size));
    }
}

TEST(Pictures, TheLibraryHoldsNoPictureBesidesTheExpectedOnes) {
    QSet<QString> expected;
    for (const Picture& p : expectedPictures())
        expected.insert(p.path);
    QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.svg")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QSet<QString> found;
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.startsWith(QStringLiteral(":/panel/")) ||
            path.startsWith(QStringLiteral(":/about/")) ||
            path.startsWith(QStringLiteral(":/manual/")) ||
            path.startsWith(QStringLiteral(":/app/")))
            found.insert(path);
    }
    EXPECT_EQ(found, expected);
}

// The panel's pictures ship pre-rendered beside the SVG, and renderSvg() shows those pixels at a
// pixel ratio of 1: a rendering that drifted from its SVG (a stale build step, a wrong row
// order or byte order) would show other artwork than the SVG describes.
TEST(Pictures, ThePanelsPicturesAreShownWithTheSvgsOwnPixels) {
    for (const Picture& p : expectedPictures()) {
        if (!p.path.startsWith(QStringLiteral(":/panel/")))
            continue;
        SCOPED_TRACE(p.path.toStdString());
        QString raw = p.path;
        raw.replace(QStringLiteral(".svg"), QStringLiteral(".argb"));
        EXPECT_TRUE(QResource(raw).isValid());
        QSvgRenderer svg(p.path);
        QImage drawn(p.size, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        svg.render(&painter);
        painter.end();
        // An opaque picture may come back in an opaque format: compare the pixels.
        EXPECT_EQ(orvalin::renderSvg(p.path, p.size)
                      .toImage()
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  drawn);
    }
}

// Pictures that sit in the display window must carry its background edge to edge, or they
// would show as dark patches; the keys, slider and switch must be opaque for the same reason.
TEST(Pictures, PicturesPlacedOverThePanelAreOpaqueAndDisplayPicturesShareTheGlassColour) {
    const QRgb glass = qRgb(0x0b, 0x0f, 0x0a);
    for (const Picture& p : expectedPictures()) {
        if (!p.path.startsWith(QStringLiteral(":/panel/")) ||
            p.path == QStringLiteral(":/panel/body.svg"))
            continue;
        SCOPED_TRACE(p.path.toStdString());
        const QImage image = render(p.path);
        const bool onGlass = !p.path.contains(QStringLiteral("button")) &&
                             !p.path.contains(QStringLiteral("slider")) &&
                             !p.path.contains(QStringLiteral("tutor_switch"));
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(image.width() - 1, 0), QPoint(0, image.height() - 1),
              QPoint(image.width() - 1, image.height() - 1)}) {
            const QRgb pixel = image.pixel(corner);
            EXPECT_EQ(qAlpha(pixel), 255);
            if (onGlass) {
                EXPECT_EQ(pixel, glass);
            }
        }
    }
}

TEST(Pictures, FramesOfOneIndicatorDifferAndEveryKeyLooksPushedIn) {
    // each frame must show something of its own; a copy-paste slip would repeat a frame
    const struct {
        const char* stem;
        int first;
        int last;
    } lists[] = {{"slider", 0, 3}, {"tutor_switch", 0, 2}, {"lamp", 0, 2},   {"beat", 1, 7},
                 {"sound", 1, 5},  {"meter", 1, 7},        {"tuplet", 1, 10}};
    for (const auto& list : lists) {
        std::vector<QImage> seen;
        for (int i = list.first; i <= list.last; ++i) {
            const QString path =
                QStringLiteral(":/panel/%1%2.svg").arg(QLatin1String(list.stem)).arg(i);
            SCOPED_TRACE(path.toStdString());
            const QImage image = render(path);
            for (const QImage& other : seen)
                EXPECT_NE(image, other);
            seen.push_back(image);
        }
    }
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        EXPECT_NE(render(QStringLiteral(":/panel/button%1.svg").arg(n)),
                  render(QStringLiteral(":/panel/button%1_down.svg").arg(n)));
    }
}

// The window shows only the left volumeStep pixels of the bar, so the bar must grow from the
// left: a column further right is never shorter than one to its left.
TEST(Pictures, VolumeBarGrowsToTheRight) {
    const QImage bar = render(QStringLiteral(":/panel/volume_bar.svg"));
    const QRgb glass = qRgb(0x0b, 0x0f, 0x0a);
    int tallest = 0;
    int litColumns = 0;
    for (int x = 0; x < bar.width(); ++x) {
        int height = 0;
        for (int y = 0; y < bar.height(); ++y)
            height += bar.pixel(x, y) != glass ? 1 : 0;
        if (height == 0)
            continue;
        ++litColumns;
        EXPECT_GE(height, tallest) << "column " << x;
        tallest = height;
    }
    EXPECT_GE(litColumns, 10);
    EXPECT_NE(bar.pixel(0, bar.height() - 2), glass) << "the first step must already show";
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
