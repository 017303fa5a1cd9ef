// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <deque>

namespace orvalin {

/// The last hits while the player plays: a scale from 50 ms early (left) to 50 ms late
/// (right), the newest hit as a needle with its offset written above it, the few before it as
/// fading marks. Hits further off stay at the scale's edge; the number says how far.
class LiveNeedle : public QWidget {
    Q_OBJECT

  public:
    static constexpr double kScaleMs = 50.0;
    static constexpr std::size_t kShown = 8;

    explicit LiveNeedle(QWidget* parent = nullptr);

    /// Not a number is left out.
    void addHit(double offsetMs, bool muted);
    void clear();

    QSize sizeHint() const override { return {260, 66}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Mark {
        double offsetMs = 0.0;
        bool muted = false;
    };
    std::deque<Mark> marks_; // oldest first
};

} // namespace orvalin
