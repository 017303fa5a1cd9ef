// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/qt_timer.h"

namespace orvalin {

QtTimer::QtTimer(const char* objectName) {
    timer_.setObjectName(QString::fromLatin1(objectName));
    // A coarse timer may fire up to 5 % early or late and rounds intervals of 20 s and more to
    // whole seconds; the trainer's steps and the hold repeats need the millisecond.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (handler_)
            handler_();
    });
}

void QtTimer::setHandler(std::function<void()> handler) {
    handler_ = std::move(handler);
}

void QtTimer::start(std::chrono::milliseconds interval) {
    timer_.start(static_cast<int>(interval.count()));
}

void QtTimer::stop() {
    timer_.stop();
}

} // namespace orvalin
