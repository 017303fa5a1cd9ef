// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/beside_placement.h"

#include <algorithm>

namespace orvalin {

namespace {

constexpr int kGap = 8;

// `start` moved as little as needed to keep [start, start + length) within [low, high).
int within(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high - length));
}

} // namespace

QPoint besidePosition(const QRect& anchor, QSize size, const QRect& screen) {
    const int screenRight = screen.x() + screen.width();
    const int screenBottom = screen.y() + screen.height();
    const int anchorRight = anchor.x() + anchor.width();
    const int anchorBottom = anchor.y() + anchor.height();
    const int alignedY = within(anchor.y(), size.height(), screen.y(), screenBottom);
    const int alignedX = within(anchor.x(), size.width(), screen.x(), screenRight);

    if (anchorRight + kGap + size.width() <= screenRight)
        return {anchorRight + kGap, alignedY};
    if (anchor.x() - kGap - size.width() >= screen.x())
        return {anchor.x() - kGap - size.width(), alignedY};
    if (anchorBottom + kGap + size.height() <= screenBottom)
        return {alignedX, anchorBottom + kGap};
    if (anchor.y() - kGap - size.height() >= screen.y())
        return {alignedX, anchor.y() - kGap - size.height()};

    // A screen too small for both: the side with more room, pressed against the screen's edge.
    const bool right = screenRight - anchorRight >= anchor.x() - screen.x();
    const int x = right ? screenRight - size.width() : screen.x();
    return {within(x, size.width(), screen.x(), screenRight), alignedY};
}

} // namespace orvalin
