// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/seven_segment.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace orvalin {

/// Colours of one digit: lit segments, unlit ("ghost") segments, and the segment outline
/// (transparent for none).
struct SegmentColors {
    QColor lit;
    QColor unlit;
    QColor outline = Qt::transparent;
};

/// Shape of the segments, as fractions of the glyph's width.
struct SegmentShape {
    double thickness = 0.2; ///< bar thickness
    double gap = 0.03;      ///< gap between neighbouring bar tips
    double slant = 0.0;     ///< italic lean: horizontal shift per unit of height
    bool decimalPoint = false;
};

/// Draws one seven-segment glyph into `box`. Unlit segments are drawn in the unlit colour
/// unless it is fully transparent. Large glyphs get bevelled (hexagon-ended) bars drawn
/// with anti-aliasing; glyphs under 20 pixels high are drawn on whole pixels so that they
/// stay sharp at LCD sizes of 8 x 12.
void paintSegments(QPainter& painter, const QRectF& box, SegmentPattern lit,
                   const SegmentColors& colors, const SegmentShape& shape);

} // namespace orvalin
