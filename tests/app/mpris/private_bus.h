// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

namespace orvalin::testing {

/// A D-Bus session bus of the test's own: a dbus-daemon started for it and stopped by its
/// process id, so the desktop's bus (if any) never sees the test.
class PrivateBus {
  public:
    PrivateBus() {
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--print-address=1")});
        EXPECT_TRUE(daemon_.waitForStarted()) << "dbus-daemon is not installed";
        while (daemon_.state() == QProcess::Running && !daemon_.canReadLine())
            daemon_.waitForReadyRead(5000);
        address_ = QString::fromLocal8Bit(daemon_.readLine()).trimmed();
        EXPECT_FALSE(address_.isEmpty()) << "dbus-daemon printed no address";
    }

    ~PrivateBus() {
        for (const QString& name : names_)
            QDBusConnection::disconnectFromBus(name);
        daemon_.terminate(); // SIGTERM to the daemon's own process id
        daemon_.waitForFinished();
    }

    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    /// A new connection to the bus, as another program would have.
    QDBusConnection connect(const QString& name) {
        names_ << name;
        return QDBusConnection::connectToBus(address_, name);
    }

    const QString& address() const { return address_; }

  private:
    QProcess daemon_;
    QString address_;
    QStringList names_;
};

} // namespace orvalin::testing
