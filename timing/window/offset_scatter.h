// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "timing/core/hit_matcher.h"

#include <QWidget>
#include <vector>

namespace orvalin {

/// A run's hits over its time: each hit's offset (late up, early down) at its time from the
/// run's first click, sounding beats as filled dots, muted beats as rings, and the drift as a
/// straight line through them. The scale fits most hits; the rest sit at its edge as arrows.
class OffsetScatter : public QWidget {
    Q_OBJECT

  public:
    explicit OffsetScatter(QWidget* parent = nullptr);

    /// `meanMs` and `driftMsPerMinute` are the run's figures, for the drift line.
    void setRun(std::vector<TimedHit> hits, double meanMs, double driftMsPerMinute);

    QSize sizeHint() const override { return {450, 200}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool hasRun_ = false;
    std::vector<TimedHit> hits_;
    double meanMs_ = 0.0;
    double driftMsPerMinute_ = 0.0;
};

} // namespace orvalin
