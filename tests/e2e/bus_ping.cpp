// SPDX-License-Identifier: GPL-3.0-or-later
// Asks the program's media player for its playback status over the session bus, again and
// again on one connection, for a number of seconds. The program answers on its UI thread, so
// the slowest answer bounds the longest time that thread was held meanwhile. Prints the slowest
// answer in milliseconds, then every status seen, one a line. Used by the end-to-end test
// scripts.
//
//   bus_ping SECONDS

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bus_ping SECONDS\n");
        return 2;
    }
    const qint64 span = static_cast<qint64>(QString::fromLocal8Bit(argv[1]).toDouble() * 1000);
    QDBusInterface properties(
        QStringLiteral("org.mpris.MediaPlayer2.orvalin"), QStringLiteral("/org/mpris/MediaPlayer2"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QDBusConnection::sessionBus());
    QSet<QString> seen;
    qint64 slowest = 0;
    QElapsedTimer total;
    total.start();
    while (total.elapsed() < span) {
        QElapsedTimer one;
        one.start();
        const QDBusMessage reply =
            properties.call(QStringLiteral("Get"), QStringLiteral("org.mpris.MediaPlayer2.Player"),
                            QStringLiteral("PlaybackStatus"));
        slowest = std::max(slowest, one.elapsed());
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            std::fprintf(stderr, "no answer: %s\n", qPrintable(reply.errorMessage()));
            return 1;
        }
        seen.insert(reply.arguments().constFirst().value<QDBusVariant>().variant().toString());
        QThread::msleep(10);
    }
    std::printf("%lld\n", static_cast<long long>(slowest));
    for (const QString& status : seen)
        std::printf("%s\n", qPrintable(status));
    return 0;
}
