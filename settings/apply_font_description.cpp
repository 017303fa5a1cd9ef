#include "settings/apply_font_spec.hpp"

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

void applyFontSpecTo(const FontSpec& spec, QFont& font) {
    if (!spec.name.empty()) {
        font.setFamily(QString::fromStdString(spec.name));
    }
    font.setPointSize(spec.pointSize);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
}

bool ApplyFontSpec(const QString& description, QWidget& widget) {
    const auto spec = parseFontSpec(description.toStdString());
    if (!spec) {
        return false;
    }
    QFont font = widget.font();
    applyFontSpecTo(*spec, font);
    widget.setFont(font);

    if (spec->color == font_color::kNone || spec->color == font_color::kDefault) {
        return true;
    }
    QPalette palette = widget.palette();
    const QColor color =
        font_color::isSystem(spec->color)
            ? palette.color(roleOfSystemColor(font_color::systemIndex(spec->color)))
            : QColor(font_color::red(spec->color), font_color::green(spec->color),
                     font_color::blue(spec->color));
    palette.setColor(QPalette::WindowText, color);
    widget.setPalette(palette);
    return true;
}

} // namespace orvalin
