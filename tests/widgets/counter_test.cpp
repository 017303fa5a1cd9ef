// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/counter.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace orvalin {
namespace {

// Tests the numeric counter from its stored value to its painted digits. The first tests watch the
// change signal: it fires once for each real change, also when a handler sets the value again or
// when the value is written as a property. The later ones check the padded text, the mouse press
// signal and the pixels of small digits. The last writes pictures for viewing and is skipped
// unless a folder is given.
TEST(CounterTest, ChangeSignalOnlyOnARealChange) {
    Counter counter;
    QSignalSpy spy(&counter, &Counter::valueChanged);
    counter.setValue(100);
    counter.setValue(100);
    counter.setValue(0);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toUInt(), 100U);
    EXPECT_EQ(spy.at(1).at(0).toUInt(), 0U);
}

// A handler that clamps by setting the value again, as the tempo rule does: the nested set runs
// the handler once more with the clamped value, and the outer run then sees the clamped value.
TEST(CounterTest, HandlerMaySetTheValueAgainFromInside) {
    Counter counter;
    // Set before the handler is connected, so this change is not recorded in the lists.
    counter.setValue(100);
    std::vector<std::uint32_t> seen;
    std::vector<std::uint32_t> afterClamp;
    QObject::connect(&counter, &Counter::valueChanged, [&](uint value) {
        seen.push_back(value);
        // Reads the counter and not the argument: after a nested set the argument still holds the
        // old number. For 999 the outer run records 999 and sets 320, the nested run records 320
        // and ends, and the outer run goes on with 320, so both runs end on 320.
        if (counter.value() > 320) {
            counter.setValue(320);
        }
        if (counter.value() < 40) {
            counter.setValue(40);
        }
        afterClamp.push_back(counter.value());
    });

    struct Case {
        std::uint32_t set;
        std::vector<std::uint32_t> seen;
        std::uint32_t final;
    };
    // The rows run in order on one counter, so each starts from the value the row before left.
    // Setting 320 is silent only because 999 was just clamped to 320. The largest 32-bit number
    // must arrive unsigned, or it would be clamped to 40 instead of 320.
    const Case cases[] = {
        {999, {999, 320}, 320}, {320, {}, 320}, // unchanged: no handler
        {0, {0, 40}, 40},       {4294967295U, {4294967295U, 320}, 320},
        {250, {250}, 250},
    };
    for (const Case& c : cases) {
        seen.clear();
        afterClamp.clear();
        counter.setValue(c.set);
        EXPECT_EQ(seen, c.seen) << "set " << c.set;
        EXPECT_EQ(counter.value(), c.final) << "set " << c.set;
        for (std::uint32_t v : afterClamp) {
            EXPECT_EQ(v, c.final) << "every run ends with the clamped value";
        }
    }
}

TEST(CounterTest, ValuePropertyReadsAndWritesForTheSettingsStore) {
    Counter counter;
    QSignalSpy spy(&counter, &Counter::valueChanged);
    // The text is converted to the property's number type on the way in; setProperty returns true
    // only if the property is declared and the value could be converted.
    EXPECT_TRUE(counter.setProperty("value", QVariant(QStringLiteral("150"))));
    EXPECT_EQ(counter.value(), 150U);
    EXPECT_EQ(counter.property("value").toString(), QStringLiteral("150"));
    EXPECT_EQ(spy.count(), 1);
}

TEST(CounterTest, ShowsTheValueRightAlignedInItsDigits) {
    struct Case {
        int digits;
        std::uint32_t value;
        const char* shown;
    };
    // Short numbers are padded with blanks on the left, and long ones keep their last digits: with
    // three digits, 1000 shows 000 and 4294967295 shows 295.
    const Case cases[] = {
        {3, 0, "  0"},           {3, 60, " 60"}, {3, 320, "320"}, {3, 1000, "000"},
        {3, 4294967295U, "295"}, {2, 5, " 5"},   {2, 60, "60"},   {2, 75, "75"},
    };
    Counter counter;
    for (const Case& c : cases) {
        counter.setDigits(c.digits);
        counter.setValue(c.value);
        EXPECT_EQ(counter.shownText(), QString::fromLatin1(c.shown)) << c.value;
    }
}

TEST(CounterTest, ReportsPressesOfAnyButtonWithTheHandCursor) {
    Counter counter;
    counter.resize(60, 31);
    counter.show();
    QSignalSpy spy(&counter, &Counter::pressed);
    QTest::mousePress(&counter, Qt::RightButton, {}, QPoint(7, 8));
    QTest::mouseRelease(&counter, Qt::RightButton, {}, QPoint(7, 8));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(spy.at(0).at(1).toPoint(), QPoint(7, 8));
    EXPECT_EQ(counter.cursor().shape(), Qt::PointingHandCursor);
}

// At the trainer counters' 8-pixel digit cells the glyphs must stay apart and every lit
// segment must be there: "888" lights the same number of pixels in each cell, with a column of
// background between the cells.
TEST(CounterTest, SmallDigitsStaySeparateAndComplete) {
    const QColor background(0x0b, 0x0f, 0x0a);
    const QColor lit(0x9d, 0xff, 0x3c);
    // Both widths give cells of 8 pixels: 24 / 3 and 16 / 2. The pixel loops rely on this.
    for (const auto& [digits, width] : {std::pair{3, 24}, std::pair{2, 16}}) {
        Counter counter;
        counter.setDigits(digits);
        counter.resize(width, 12);
        // An 8 lights all seven segments, so every cell should hold the same figure.
        counter.setValue(digits == 3 ? 888 : 88);
        const QImage image = counter.grab().toImage();
        std::vector<int> litPerCell(static_cast<std::size_t>(digits), 0);
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < 12; ++y) {
                // Only an exact match counts; a pixel blended with the background is not taken as
                // lit.
                if (image.pixelColor(x, y) == lit) {
                    // The column picks the cell: x = 17 gives 17 / 8 = 2, the third digit.
                    ++litPerCell[static_cast<std::size_t>(x / 8)];
                }
            }
        }
        for (int count : litPerCell) {
            EXPECT_EQ(count, litPerCell[0]);
            EXPECT_GE(count, 7 * 3) << "each of the seven bars at least three pixels long";
        }
        // Starts at 1 because the first cell has no neighbour on its left. For three digits the
        // columns checked are 8 and 16.
        for (int cell = 1; cell < digits; ++cell) {
            for (int y = 0; y < 12; ++y) {
                EXPECT_EQ(image.pixelColor(cell * 8, y), background) << "cell edge " << cell;
            }
        }
    }
}

// A sheet of the counters at their three sizes, 1:1 and magnified, written only when
// ORVALIN_SCREENSHOT_DIR names a folder.
TEST(CounterTest, Screenshots) {
    const QString folder = qEnvironmentVariable("ORVALIN_SCREENSHOT_DIR");
    if (folder.isEmpty()) {
        GTEST_SKIP() << "set ORVALIN_SCREENSHOT_DIR to write the pictures";
    }
    QWidget sheet;
    sheet.setStyleSheet(QStringLiteral("background: #0b0f0a"));
    // The widest row sets the width: three counters of 60 with two gaps of 10 make 200, plus a
    // margin of 6 on each side.
    sheet.resize(212, 90);
    struct Row {
        int digits;
        QSize size;
        std::vector<std::uint32_t> values;
    };
    const Row rows[] = {
        {3, {60, 31}, {100, 88, 320}},
        {3, {24, 12}, {60, 120, 888, 5}},
        {2, {16, 12}, {5, 60, 88, 1}},
    };
    int y = 6;
    for (const Row& row : rows) {
        int x = 6;
        for (std::uint32_t value : row.values) {
            // Owned by the sheet, which deletes it and paints it as part of its own grab.
            auto* counter = new Counter(&sheet);
            counter->setDigits(row.digits);
            counter->setGeometry(x, y, row.size.width(), row.size.height());
            counter->setValue(value);
            x += row.size.width() + 10;
        }
        y += row.size.height() + 12;
    }
    const QPixmap picture = sheet.grab();
    EXPECT_TRUE(picture.save(folder + QStringLiteral("/counters.png")));
    // The default scaling does not smooth, so each pixel becomes a sharp 4 by 4 block.
    EXPECT_TRUE(
        picture.scaled(picture.size() * 4).save(folder + QStringLiteral("/counters_x4.png")));
}

} // namespace
} // namespace orvalin
