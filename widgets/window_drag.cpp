// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/window_drag.h"

#include <QWidget>

namespace orvalin {

WindowDrag::WindowDrag(QWidget& window, SystemMove systemMove, Placement place)
    : window_(window), systemMove_(std::move(systemMove)), place_(std::move(place)) {}

void WindowDrag::press(QPoint globalPoint) {
    pressPointer_ = globalPoint;
    pressWindow_ = window_.pos();
    systemMoveOffered_ = false;
}

void WindowDrag::move(QPoint globalPoint) {
    if (!pressPointer_)
        return;
    const QPoint travel = globalPoint - *pressPointer_;
    switch (nextDragStep(window_, travel, systemMoveOffered_, systemMove_)) {
    case DragStep::HandedOver:
        pressPointer_.reset(); // the release may never reach the window
        return;
    case DragStep::Hold:
        return;
    case DragStep::Follow: {
        // Back at the press point the window is back where the press found it; only a new
        // position goes through the placement.
        const QPoint proposed = pressWindow_ + travel;
        window_.move(place_ && !travel.isNull() ? place_(proposed) : proposed);
        return;
    }
    }
}

} // namespace orvalin
