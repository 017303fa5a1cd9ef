#include "guarded_application.h"

namespace orvalin {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // A failing handler must never take the program down or bother the user.
        return false;
    }
}

} // namespace orvalin
