// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace orvalin {

/// Distance in pixels within which the big display window sticks to a screen edge.
inline constexpr int screenSnapDistance = 10;

/// Where a window of `size` proposed at `proposed` ends up: a left or top edge less than
/// screenSnapDistance from 0 moves to 0; a right or bottom edge less than that from the edge of
/// `workArea` moves onto it. The exact point (0, 0) is taken as it is.
QPoint snapToScreenEdges(QPoint proposed, QSize size, const QRect& workArea);

} // namespace orvalin
