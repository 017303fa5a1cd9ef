// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "timing/core/hit_matcher.h"

#include <QWidget>
#include <array>
#include <vector>

namespace orvalin {

/// How a run's offsets fall: 20 bins from early (left) to late (right) on the same scale as
/// the scatter, hits on muted beats stacked in amber on those on sounding beats, and a mark at
/// the mean. Offsets beyond the scale count in the outermost bins.
class OffsetHistogram : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kBins = 20;

    explicit OffsetHistogram(QWidget* parent = nullptr);

    void setRun(const std::vector<TimedHit>& hits, double meanMs);

    QSize sizeHint() const override { return {219, 140}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool hasRun_ = false;
    double scale_ = 50.0;
    double meanMs_ = 0.0;
    std::array<int, kBins> sounding_{};
    std::array<int, kBins> muted_{};
};

} // namespace orvalin
