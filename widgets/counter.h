// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>
#include <cstdint>

namespace orvalin {

/// A row of seven-segment LCD digits showing an unsigned 32-bit value, right-aligned with
/// leading blanks (unlit segments still show, as on a real LCD). A value wider than the digits
/// shows its lowest digits.
///
/// valueChanged() is emitted only when the value really changes. A handler may set the value
/// again from inside (a clamp): that nested call emits valueChanged() for the new value at once,
/// and when the outer handler goes on, value() already returns the clamped number.
/// The "value" property is what the settings store reads and writes.
class Counter : public QWidget {
    Q_OBJECT
    Q_PROPERTY(uint value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int digits READ digits WRITE setDigits)

  public:
    explicit Counter(QWidget* parent = nullptr);

    std::uint32_t value() const { return value_; }
    void setValue(std::uint32_t value);

    int digits() const { return digits_; }
    /// 1..10 digits; values outside are brought into that range.
    void setDigits(int digits);

    /// LCD colours: background, lit segments, unlit ghost segments.
    void setColors(const QColor& background, const QColor& lit, const QColor& unlit);

    /// The text shown, one character per digit, blanks for unlit leading digits.
    QString shownText() const;

    QSize sizeHint() const override;

  signals:
    void valueChanged(uint value);
    /// Any mouse button pressed on the counter, in its own pixels.
    void pressed(Qt::MouseButton button, QPoint point);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    std::uint32_t value_ = 0;
    int digits_ = 3;
    QColor background_;
    QColor lit_;
    QColor unlit_;
};

} // namespace orvalin
