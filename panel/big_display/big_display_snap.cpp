// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/big_display/big_display_snap.h"

#include <cstdlib>

namespace orvalin {

// Tests left and top first, then right and bottom on the result, so the later edge wins when both
// are near. For width 860 and a work area ending at 1920, left 1052 leaves 8 pixels and becomes
// 1060.
QPoint snapToScreenEdges(QPoint proposed, QSize size, const QRect& workArea) {
    if (proposed == QPoint(0, 0)) {
        return proposed;
    }
    int left = proposed.x();
    int top = proposed.y();
    if (std::abs(left) < screenSnapDistance) {
        left = 0;
    }
    if (std::abs(top) < screenSnapDistance) {
        top = 0;
    }
    // Position plus size, because QRect::right() and bottom() give one less.
    const int workRight = workArea.x() + workArea.width();
    const int workBottom = workArea.y() + workArea.height();
    if (std::abs(workRight - (left + size.width())) < screenSnapDistance) {
        left = workRight - size.width();
    }
    if (std::abs(workBottom - (top + size.height())) < screenSnapDistance) {
        top = workBottom - size.height();
    }
    return {left, top};
}

} // namespace orvalin
