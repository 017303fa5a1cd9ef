// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "timing/core/history_file.h"

#include <QWidget>
#include <vector>

namespace orvalin {

/// The runs that say something: those with hits and a mean and spread that are numbers.
std::vector<RunSummary> playedRuns(const std::vector<RunSummary>& runs);

/// Progress over the past runs: each run's spread and mean offset, oldest at the left, with
/// the days they were played below. Only played runs are drawn, the last kShown of them;
/// figures beyond a second sit at the plot's edge.
class HistoryPlot : public QWidget {
    Q_OBJECT

  public:
    static constexpr std::size_t kShown = 30;

    explicit HistoryPlot(QWidget* parent = nullptr);

    void setRuns(const std::vector<RunSummary>& runs);

    QSize sizeHint() const override { return {219, 140}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<RunSummary> runs_; // the ones drawn, oldest first
    std::size_t played_ = 0;       // runs with hits, drawn or not
};

} // namespace orvalin
