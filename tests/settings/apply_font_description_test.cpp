// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/apply_font_description.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace orvalin {
namespace {

// Both descriptions go to the same label, so the second also shows what is replaced and what is
// kept from the first.
TEST(ApplyFontDescription, SetsNameSizeStylesAndColour) {
    QLabel label(QStringLiteral("Label21"));
    ASSERT_TRUE(applyFontDescription(
        QStringLiteral("\"DejaVu Sans\", 14, [Bold|Underline], [clRed]"), label));
    EXPECT_EQ(label.font().family(), "DejaVu Sans");
    EXPECT_EQ(label.font().pointSize(), 14);
    EXPECT_TRUE(label.font().bold());
    EXPECT_FALSE(label.font().italic());
    EXPECT_TRUE(label.font().underline());
    EXPECT_FALSE(label.font().strikeOut());
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(255, 0, 0));

    // An empty style list clears the bold set above. The number holds blue, green and red from
    // high to low: $00FF8000 is blue FF, green 80, red 00.
    ASSERT_TRUE(applyFontDescription(QStringLiteral("'', 9, [], [$00FF8000]"), label));
    EXPECT_EQ(label.font().family(), "DejaVu Sans"); // no name keeps the family
    EXPECT_FALSE(label.font().bold());
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0x00, 0x80, 0xFF));
}

TEST(ApplyFontDescription, TakesDesktopColoursFromThePaletteAndKeepsItForDefault) {
    QLabel label;
    QPalette palette = label.palette();
    palette.setColor(QPalette::Button, QColor(1, 2, 3));
    palette.setColor(QPalette::WindowText, QColor(4, 5, 6));
    label.setPalette(palette);

    // clDefault has to come first, because clBtnFace then overwrites the text colour that it is
    // meant to leave alone. The brackets around x merely frame the font name.
    ASSERT_TRUE(applyFontDescription(QStringLiteral("[x], 10, [], [clDefault]"), label));
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(4, 5, 6));
    ASSERT_TRUE(applyFontDescription(QStringLiteral("[x], 10, [], [clBtnFace]"), label));
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(1, 2, 3));
}

// The descriptions fail at different parts: the overall form, the size, the colour name, and no
// text at all. Two of them ask for Arial and bold before or after the bad part, so a label changed
// before the whole text was read would show up here.
TEST(ApplyFontDescription, ADescriptionOffTheFormChangesNothing) {
    QLabel label;
    const QFont before = label.font();
    const QColor colour = label.palette().color(QPalette::WindowText);
    for (const char* description :
         {"Label25", "\"Arial\", big, [Bold], [clRed]", "\"Arial\", 10, [Bold], [clRedish]", ""}) {
        EXPECT_FALSE(applyFontDescription(QString::fromUtf8(description), label)) << description;
        EXPECT_EQ(label.font(), before) << description;
        EXPECT_EQ(label.palette().color(QPalette::WindowText), colour) << description;
    }
}

} // namespace
} // namespace orvalin
