// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mpris/mpris_service.h"

#include "app/mpris/mpris_adaptors.h"
#include "app/mpris/player_control.h"
#include "app/mpris/properties_adaptor.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace orvalin {

namespace {

// Puts the player on the bus and tells clients when something they can see changes. start()
// exports the object, then asks for the name; takeName() runs at once when the name is granted, or
// later when the bus hands it over from the queue. Only then is the change handler installed, and
// from there announceChanges() compares fresh property values with published_ and sends just the
// differences.
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

// Supplies both the baseline and the values compared with it later, so a property left out here is
// not announced when it changes.
QVariantMap changingProperties(const MprisPlayerAdaptor& player) {
    return {{QStringLiteral("PlaybackStatus"), player.playbackStatus()},
            {QStringLiteral("Metadata"), player.metadata()},
            {QStringLiteral("Volume"), player.volume()},
            {QStringLiteral("CanGoNext"), player.canGoNext()},
            {QStringLiteral("CanGoPrevious"), player.canGoPrevious()}};
}

} // namespace

MprisService::MprisService(PlayerControl& control, QDBusConnection bus)
    : control_(control), bus_(std::move(bus)) {
    // object_ is the QObject parent of the adaptors and deletes them, so only the one needed later
    // is kept in a pointer.
    new MprisRootAdaptor(&object_, control_);
    player_ = new MprisPlayerAdaptor(&object_, control_);
    new PropertiesAdaptor(&object_, bus_);
}

MprisService::~MprisService() {
    // The handler captures this, so it has to go before the service does: the control can live on
    // and report further changes.
    control_.setChangeHandler({});
    if (registered_ || queued_) {
        bus_.unregisterService(kServiceName); // also leaves the queue for the name
        bus_.unregisterObject(kObjectPath);
    }
}

QString MprisService::start() {
    if (!bus_.isConnected())
        return QStringLiteral("no D-Bus session bus; media keys and the desktop's player controls "
                              "will not reach Orvalin");
    if (!bus_.registerObject(kObjectPath, &object_, QDBusConnection::ExportAdaptors))
        return QStringLiteral("could not offer %1 on the session bus; media keys and the "
                              "desktop's player controls will not reach Orvalin")
            .arg(kObjectPath);
    // Another Orvalin may hold the name: wait in the bus's queue for it and take it over when
    // that one ends. Connected first, so that the name cannot arrive unnoticed.
    connect(bus_.interface(), &QDBusConnectionInterface::serviceRegistered, this,
            [this](const QString& name) {
                // The signal can also follow a name that was granted at once; queued_ is false
                // then, and start() has already called takeName().
                if (name == kServiceName && queued_)
                    takeName();
            });
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus_.interface()->registerService(kServiceName, QDBusConnectionInterface::QueueService,
                                          QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() == QDBusConnectionInterface::ServiceNotRegistered) {
        // Both flags are still false here, so the destructor would not take the object off the
        // bus.
        bus_.unregisterObject(kObjectPath);
        return QStringLiteral("could not ask for %1 on the session bus; media keys and the "
                              "desktop's player controls will not reach Orvalin")
            .arg(kServiceName);
    }
    if (reply.value() == QDBusConnectionInterface::ServiceQueued) {
        // The object stays exported during the wait, ready for clients once the name arrives.
        queued_ = true;
        return QStringLiteral("%1 is taken, probably by another Orvalin; media keys and the "
                              "desktop's player controls go to that one until it ends")
            .arg(kServiceName);
    }
    takeName();
    return {};
}

// Moves from waiting to owning, at most once. The baseline is stored before the handler is
// installed; compared with an empty map, all five properties would look changed on the first
// announcement.
void MprisService::takeName() {
    if (registered_)
        return;
    queued_ = false;
    registered_ = true;
    published_ = changingProperties(*player_);
    control_.setChangeHandler([this] { announceChanges(); });
}

void MprisService::announceChanges() {
    const QVariantMap now = changingProperties(*player_);
    QVariantMap changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (published_.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    }
    // The handler runs when something may have changed, so an update that leaves all five values
    // equal sends no signal.
    if (changed.isEmpty())
        return;
    published_ = now;
    QDBusMessage signal =
        QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    // The last argument names properties that changed without their value being sent; it is empty
    // because each change carries its new value.
    signal << kPlayerInterface << changed << QStringList{};
    bus_.send(signal);
}

} // namespace orvalin
