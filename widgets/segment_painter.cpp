// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/segment_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace orvalin {
namespace {

// Below this height anti-aliased bars blur into each other, so whole pixels are used.
constexpr double pixelGlyphHeight = 20.0;

constexpr SegmentBit barOrder[7] = {seg1, seg2, seg3, seg4, seg5, seg6, seg7};

QColor colorFor(bool lit, const SegmentColors& colors) {
    return lit ? colors.lit : colors.unlit;
}

bool drawn(bool lit, const SegmentColors& colors) {
    return lit || colors.unlit.alpha() != 0;
}

// A horizontal bar between two corner centres, with pointed (hexagonal) ends.
QPolygonF horizontalBar(double left, double right, double y, double half, double gap) {
    return QPolygonF({{left + gap, y},
                      {left + gap + half, y - half},
                      {right - gap - half, y - half},
                      {right - gap, y},
                      {right - gap - half, y + half},
                      {left + gap + half, y + half}});
}

QPolygonF verticalBar(double x, double top, double bottom, double half, double gap) {
    return QPolygonF({{x, top + gap},
                      {x + half, top + gap + half},
                      {x + half, bottom - gap - half},
                      {x, bottom - gap},
                      {x - half, bottom - gap - half},
                      {x - half, top + gap + half}});
}

void paintBevelled(QPainter& painter, const QRectF& box, SegmentPattern lit,
                   const SegmentColors& colors, const SegmentShape& shape) {
    // Leave room for the lean and for the decimal point, then lay the bars out upright and
    // shear them about the box's centre line.
    const double lean = shape.slant * box.height();
    double width = box.width() - lean;
    const double pointSize = shape.decimalPoint ? width * shape.thickness * 1.1 : 0.0;
    if (shape.decimalPoint) {
        width -= pointSize + width * shape.gap * 2.0;
    }
    const double thick = std::max(1.0, width * shape.thickness);
    const double half = thick / 2.0;
    const double gap = width * shape.gap;

    const double xl = box.left() + lean / 2.0 + half;
    const double xr = box.left() + lean / 2.0 + width - half;
    const double yt = box.top() + half;
    const double ym = box.center().y();
    const double yb = box.bottom() - half;

    // In the order of barOrder: top, middle, bottom, upper left, upper right, lower left,
    // lower right.
    const QPolygonF bars[7] = {
        horizontalBar(xl, xr, yt, half, gap), horizontalBar(xl, xr, ym, half, gap),
        horizontalBar(xl, xr, yb, half, gap), verticalBar(xl, yt, ym, half, gap),
        verticalBar(xr, yt, ym, half, gap),   verticalBar(xl, ym, yb, half, gap),
        verticalBar(xr, ym, yb, half, gap),
    };

    QTransform shear;
    shear.translate(0, box.center().y());
    shear.shear(-shape.slant, 0);
    shear.translate(0, -box.center().y());

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setTransform(shear, true);
    painter.setPen(colors.outline.alpha() == 0 ? QPen(Qt::NoPen) : QPen(colors.outline, 1.0));
    for (int i = 0; i < 7; ++i) {
        const bool on = (lit & barOrder[i]) != 0;
        if (!drawn(on, colors)) {
            continue;
        }
        painter.setBrush(colorFor(on, colors));
        painter.drawPolygon(bars[i]);
    }
    if (shape.decimalPoint) {
        const bool on = (lit & seg8) != 0;
        if (drawn(on, colors)) {
            painter.setBrush(colorFor(on, colors));
            const double x = box.left() + lean / 2.0 + width + width * shape.gap * 2.0;
            painter.drawEllipse(QRectF(x, box.bottom() - pointSize, pointSize, pointSize));
        }
    }
    painter.restore();
}

// Whole-pixel bars for LCD-sized glyphs: one or two pixels thick, square corners left open so
// that every segment reads on its own.
void paintPixels(QPainter& painter, const QRectF& box, SegmentPattern lit,
                 const SegmentColors& colors) {
    const int x = static_cast<int>(std::lround(box.left()));
    const int y = static_cast<int>(std::lround(box.top()));
    const int w = static_cast<int>(box.width());
    int h = static_cast<int>(box.height());
    const int t = h >= 16 ? 2 : 1;
    if ((h - 3 * t) % 2 != 0) {
        --h; // the two vertical halves must be equally long
    }
    if (w < 2 * t + 1 || h < 3 * t + 2) {
        return;
    }
    const int mid = y + (h - t) / 2;
    const int inner = w - 2 * t;
    const int upper = mid - (y + t);
    const int lower = y + h - t - (mid + t);
    const QRect rects[7] = {
        {x + t, y, inner, t},           // seg1 top
        {x + t, mid, inner, t},         // seg2 middle
        {x + t, y + h - t, inner, t},   // seg3 bottom
        {x, y + t, t, upper},           // seg4 upper left
        {x + w - t, y + t, t, upper},   // seg5 upper right
        {x, mid + t, t, lower},         // seg6 lower left
        {x + w - t, mid + t, t, lower}, // seg7 lower right
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < 7; ++i) {
        const bool on = (lit & barOrder[i]) != 0;
        if (drawn(on, colors)) {
            painter.fillRect(rects[i], colorFor(on, colors));
        }
    }
    painter.restore();
}

} // namespace

void paintSegments(QPainter& painter, const QRectF& box, SegmentPattern lit,
                   const SegmentColors& colors, const SegmentShape& shape) {
    if (box.height() < pixelGlyphHeight) {
        paintPixels(painter, box, lit, colors);
    } else {
        paintBevelled(painter, box, lit, colors, shape);
    }
}

} // namespace orvalin
