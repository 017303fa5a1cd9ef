// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/core/font_description.h"

class QFont;
class QString;
class QWidget;

namespace orvalin {

/// Sets a font's name, size and styles from a parsed description. An empty name keeps the
/// font's family.
void applyFontDescriptionTo(const FontDescription& wanted, QFont& font);

/// Applies a font description (see parseFontDescription) to a widget's font and text colour. The
/// desktop colours (clWindowText, clBtnFace, ...) come from the widget's palette; clNone and
/// clDefault keep the text colour. Returns false, changing nothing, when the description does
/// not follow the form.
bool applyFontDescription(const QString& description, QWidget& widget);

} // namespace orvalin
