#include "tutor/window/qt_tick_source.h"

namespace orvalin {

QtTickSource::QtTickSource() {
    // A coarse timer may drift by 5 %, three seconds on a minute; reminders keep their pace.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (handler_)
            handler_();
    });
}

void QtTickSource::start(std::chrono::milliseconds interval) {
    timer_.start(interval);
}

} // namespace orvalin
