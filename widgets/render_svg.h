// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace orvalin {

/// Renders the SVG file at `path` (a file or Qt resource path) into a transparent pixmap of
/// exactly `size` device-independent pixels, sharp on high-density screens too. A file that
/// cannot be read gives a transparent pixmap of that size.
QPixmap renderSvg(const QString& path, QSize size, qreal devicePixelRatio = 1.0);

} // namespace orvalin
