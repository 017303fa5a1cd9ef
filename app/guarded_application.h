// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

namespace orvalin {

/// The application object. Every exception that an event handler lets out ends only that
/// handler: it is caught here, around the delivery of the event, and nothing is shown.
/// The event counts as not handled and the event loop goes on.
class GuardedApplication : public QApplication {
    Q_OBJECT
  public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace orvalin
