// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/apply_font_description.h"

#include <QFont>
#include <QPalette>
#include <QString>
#include <QWidget>

namespace orvalin {
namespace {

// The palette role that plays the part of each desktop colour number.
QPalette::ColorRole roleOfSystemColor(int index) {
    switch (index) {
    case 1:  // background
    case 4:  // menu
    case 12: // application work space
    case 30: // menu bar
        return QPalette::Window;
    case 5: // window
        return QPalette::Base;
    case 2:  // active caption
    case 13: // highlight
    case 29: // menu highlight
        return QPalette::Highlight;
    case 9:  // caption text
    case 14: // highlight text
        return QPalette::HighlightedText;
    case 15: // button face
        return QPalette::Button;
    case 16: // button shadow
        return QPalette::Dark;
    case 17: // grey text
        return QPalette::PlaceholderText;
    case 18: // button text
        return QPalette::ButtonText;
    case 20: // button highlight
        return QPalette::Light;
    case 21: // 3-D dark shadow
        return QPalette::Shadow;
    case 22: // 3-D light
        return QPalette::Midlight;
    case 23: // tooltip text
        return QPalette::ToolTipText;
    case 24: // tooltip background
        return QPalette::ToolTipBase;
    case 26: // hot-tracked item
        return QPalette::Link;
    case 0:  // scroll bar
    case 3:  // inactive caption
    case 6:  // window frame
    case 10: // active border
    case 11: // inactive border
    case 27: // gradient of the active caption
    case 28: // gradient of the inactive caption
        return QPalette::Mid;
    default: // window text, menu text, inactive caption text and unknown numbers
        return QPalette::WindowText;
    }
}

} // namespace

void applyFontDescriptionTo(const FontDescription& wanted, QFont& font) {
    if (!wanted.name.empty()) {
        font.setFamily(QString::fromStdString(wanted.name));
    }
    font.setPointSize(wanted.pointSize);
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    font.setUnderline(wanted.underline);
    font.setStrikeOut(wanted.strikeOut);
}

bool applyFontDescription(const QString& description, QWidget& widget) {
    const auto wanted = parseFontDescription(description.toStdString());
    if (!wanted) {
        return false;
    }
    QFont font = widget.font();
    applyFontDescriptionTo(*wanted, font);
    widget.setFont(font);

    if (wanted->color == font_color::kNone || wanted->color == font_color::kDefault) {
        return true;
    }
    QPalette palette = widget.palette();
    const QColor color =
        font_color::isSystem(wanted->color)
            ? palette.color(roleOfSystemColor(font_color::systemIndex(wanted->color)))
            : QColor(font_color::red(wanted->color), font_color::green(wanted->color),
                     font_color::blue(wanted->color));
    palette.setColor(QPalette::WindowText, color);
    widget.setPalette(palette);
    return true;
}

} // namespace orvalin
