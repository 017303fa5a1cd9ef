// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;
class QWidget;

namespace orvalin {

/// The timing window's plots share the panel's look: black glass in a dark green frame, the
/// display's green for hits on sounding beats, amber for hits on muted beats.
namespace plot {

inline const QColor kGlass(0x00, 0x00, 0x00);
inline const QColor kFrame(0x3f, 0x6a, 0x1a);
inline const QColor kGrid(0x2e, 0x2e, 0x2e);
inline const QColor kZero(0x6a, 0x6a, 0x6a);
inline const QColor kText(0xd0, 0xd0, 0xd0);
inline const QColor kDim(0x8c, 0x8c, 0x8c);
inline const QColor kSounding(0x9d, 0xff, 0x3c);
inline const QColor kMuted(0xff, 0xb0, 0x40);
inline const QColor kSpread(0x5c, 0xc8, 0xff);

/// The plot's glass and frame over the whole widget; returns the area inside the frame.
QRect drawGlass(QPainter& p, const QWidget& widget);

/// Sets the small font of the plots' labels.
void useLabelFont(QPainter& p);

/// A line of dim text in the middle of `area`, for a plot with nothing to show.
void drawPlaceholder(QPainter& p, const QRect& area, const QString& text);

/// A hit's dot at `centre`: filled for a sounding beat, a ring for a muted one.
void drawHitDot(QPainter& p, QPointF centre, bool muted, double radius);

/// A legend entry from `left` on the text baseline `baseline`: a hit's dot, or a short line in
/// `colour`, then `text`. Returns where the next entry starts.
int drawLegendDot(QPainter& p, int left, int baseline, bool muted, const QString& text);
int drawLegendLine(QPainter& p, int left, int baseline, const QColor& colour, Qt::PenStyle style,
                   const QString& text);

} // namespace plot

} // namespace orvalin
