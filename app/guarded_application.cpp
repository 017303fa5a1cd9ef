// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/guarded_application.h"

#include "base/report_failure.h"

namespace orvalin {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // A failing handler must never take the program down or bother the user with a
        // message; stderr gets one line for a bug report.
        reportFailure("handling an event");
        return false;
    }
}

} // namespace orvalin
