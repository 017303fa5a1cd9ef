#include "widgets/window_drag.h"

#include <QWidget>

namespace orvalin {

WindowDrag::WindowDrag(QWidget& window, SystemMove systemMove)
    : window_(window), systemMove_(std::move(systemMove)) {}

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
    case DragStep::Follow:
        window_.move(pressWindow_ + travel);
        return;
    }
}

} // namespace orvalin
