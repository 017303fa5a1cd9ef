// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace orvalin {

/// Where a window of `size` opens beside `anchor` (another window's frame) so that it covers
/// none of it: to its right, else to its left, else below it, else above it; top-aligned
/// (left-aligned below or above) with the anchor where it can be, and always wholly inside
/// `screen`, the available area of the anchor's screen. When no side has room it goes against
/// the screen's edge on the side with more room.
QPoint besidePosition(const QRect& anchor, QSize size, const QRect& screen);

} // namespace orvalin
