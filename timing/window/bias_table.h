// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "timing/core/timing_figures.h"

#include <QWidget>

class QGridLayout;

namespace orvalin {

/// The mean offset of each position in the bar, for all hits and for the hits on muted beats,
/// as a small table with a column per position (kPerRow to a row of columns, more below).
/// The labels are named biasN (the position), allBiasN and mutedBiasN.
class BiasTable : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kPerRow = 6;

    explicit BiasTable(QWidget* parent = nullptr);

    void setFigures(const RunFigures& figures);

  private:
    QGridLayout* grid_ = nullptr;
};

} // namespace orvalin
