// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/seven_segment.h"

#include <QColor>
#include <QWidget>

namespace orvalin {

/// One large seven-segment LED digit. Its state is one 8-bit pattern of lit segments
/// (seg1..seg8, see seven_segment.h); setting the pattern it already has does not repaint.
/// Lit segments take the high colour, the others the low colour unless activeOnly is set;
/// every segment is outlined in the outline colour. The decimal point (seg8) is drawn only
/// with showDecimal. The bars are bevelled, with even gaps and a slight lean.
class SevenSegmentDigit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(uint segments READ segmentsValue WRITE setSegmentsValue NOTIFY segmentsChanged)
    Q_PROPERTY(QColor lowColor READ lowColor WRITE setLowColor)
    Q_PROPERTY(QColor highColor READ highColor WRITE setHighColor)
    Q_PROPERTY(QColor outlineColor READ outlineColor WRITE setOutlineColor)
    Q_PROPERTY(bool activeOnly READ activeOnly WRITE setActiveOnly)
    Q_PROPERTY(bool showDecimal READ showDecimal WRITE setShowDecimal)

  public:
    explicit SevenSegmentDigit(QWidget* parent = nullptr);

    SegmentPattern segments() const { return segments_; }
    void setSegments(SegmentPattern pattern);
    /// Shows the figure n (0..9); any other number leaves the pattern as it is.
    void showNumber(int n);
    /// No segment lit.
    void blank() { setSegments(noSegments); }

    QColor lowColor() const { return low_; }
    void setLowColor(const QColor& color);
    QColor highColor() const { return high_; }
    void setHighColor(const QColor& color);
    QColor outlineColor() const { return outline_; }
    void setOutlineColor(const QColor& color);
    bool activeOnly() const { return activeOnly_; }
    void setActiveOnly(bool on);
    bool showDecimal() const { return showDecimal_; }
    void setShowDecimal(bool on);

  signals:
    /// The pattern changed (and the digit repaints).
    void segmentsChanged(uint pattern);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    uint segmentsValue() const { return segments_; }
    void setSegmentsValue(uint value) { setSegments(static_cast<SegmentPattern>(value & 0xFFU)); }

    SegmentPattern segments_ = noSegments;
    QColor low_{0x0A, 0x0A, 0x0A};
    QColor high_{0xDF, 0xDF, 0xDF};
    QColor outline_{Qt::black};
    bool activeOnly_ = false;
    bool showDecimal_ = false;
};

} // namespace orvalin
