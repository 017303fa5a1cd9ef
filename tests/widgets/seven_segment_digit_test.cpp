// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/seven_segment_digit.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace orvalin {
namespace {

TEST(SevenSegmentDigitTest, FiguresHaveTheDisplaysPatterns) {
    // Bit values: 1 top, 2 middle, 4 bottom, 8 upper left, 16 upper right, 32 lower left,
    // 64 lower right.
    const int expected[10] = {125, 80, 55, 87, 90, 79, 111, 81, 127, 95};
    SevenSegmentDigit digit;
    for (int n = 0; n < 10; ++n) {
        digit.showNumber(n);
        EXPECT_EQ(digit.segments(), expected[n]) << n;
    }
}

TEST(SevenSegmentDigitTest, NumbersWithoutAFigureLeaveThePattern) {
    SevenSegmentDigit digit;
    digit.showNumber(4);
    QSignalSpy spy(&digit, &SevenSegmentDigit::segmentsChanged);
    for (int n : {10, 11, 99, -1}) {
        digit.showNumber(n);
    }
    EXPECT_EQ(digit.segments(), 90);
    EXPECT_EQ(spy.count(), 0);
}

TEST(SevenSegmentDigitTest, OnlyARealChangeIsSignalled) {
    SevenSegmentDigit digit;
    QSignalSpy spy(&digit, &SevenSegmentDigit::segmentsChanged);
    digit.blank(); // already blank
    digit.setSegments(seg4);
    digit.setSegments(seg4);
    digit.showNumber(1);
    digit.setSegments(seg5 | seg7); // the same as 1
    digit.blank();
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy.at(2).at(0).toUInt(), 0U);
}

// Lights each segment alone and finds where its lit pixels are: a drawing that swaps or
// misplaces a bar fails here.
TEST(SevenSegmentDigitTest, EachSegmentIsDrawnInItsPlace) {
    SevenSegmentDigit digit;
    digit.resize(448, 578);
    const QColor high = digit.highColor();
    struct Case {
        SegmentBit segment;
        double x; // expected centre, as a fraction of the size
        double y;
    };
    const Case cases[] = {
        {seg1, 0.5, 0.05},  {seg2, 0.5, 0.5},   {seg3, 0.5, 0.95},  {seg4, 0.15, 0.28},
        {seg5, 0.85, 0.28}, {seg6, 0.15, 0.72}, {seg7, 0.85, 0.72},
    };
    for (const Case& c : cases) {
        digit.setSegments(c.segment);
        const QImage image = digit.grab().toImage();
        double sumX = 0;
        double sumY = 0;
        int lit = 0;
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2) {
                if (image.pixelColor(x, y) == high) {
                    sumX += x;
                    sumY += y;
                    ++lit;
                }
            }
        }
        ASSERT_GT(lit, 100) << int(c.segment);
        EXPECT_NEAR(sumX / lit / image.width(), c.x, 0.1) << int(c.segment);
        EXPECT_NEAR(sumY / lit / image.height(), c.y, 0.1) << int(c.segment);
    }
}

TEST(SevenSegmentDigitTest, UnlitSegmentsAreDrawnUnlessActiveOnly) {
    SevenSegmentDigit digit;
    digit.resize(448, 578);
    digit.setLowColor(QColor(0x40, 0x40, 0x40)); // visible enough to find
    digit.blank();
    const QPoint middleBar(224, 289);
    EXPECT_EQ(digit.grab().toImage().pixelColor(middleBar), digit.lowColor());
    digit.setActiveOnly(true);
    EXPECT_EQ(digit.grab().toImage().pixelColor(middleBar), QColor(Qt::black));
}

} // namespace
} // namespace orvalin
