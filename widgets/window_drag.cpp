// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/window_drag.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QWidget>

namespace orvalin {

WindowDrag::WindowDrag(QWidget& window, Start start, SystemMove systemMove, Placement place)
    : window_(window), systemMove_(std::move(systemMove)), place_(std::move(place)), start_(start) {
}

void WindowDrag::press(QPoint globalPoint) {
    pressPointer_ = globalPoint;
    pressWindow_ = window_.pos();
    systemMoveOffered_ = false;
    started_ = start_ == Start::AtOnce;
}

bool WindowDrag::move(QPoint globalPoint) {
    if (!pressPointer_)
        return false;
    const QPoint travel = globalPoint - *pressPointer_;
    if (!started_) {
        if (travel.manhattanLength() <= QGuiApplication::styleHints()->startDragDistance())
            return false;
        started_ = true; // once open, the gate stays open until the next press
    }
    switch (nextDragStep(window_, travel, systemMoveOffered_, systemMove_)) {
    case DragStep::HandedOver:
        pressPointer_.reset(); // the release may never reach the window
        return true;
    case DragStep::Hold:
        return false;
    case DragStep::Follow: {
        // Back at the press point the window is back where the press found it; only a new
        // position goes through the placement.
        const QPoint proposed = pressWindow_ + travel;
        window_.move(place_ && !travel.isNull() ? place_(proposed) : proposed);
        return true;
    }
    }
    return false;
}

} // namespace orvalin
