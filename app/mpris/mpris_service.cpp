#include "app/mpris/mpris_service.h"

#include "app/mpris/mpris_adaptors.h"
#include "app/mpris/player_control.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace orvalin {

namespace {

const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

QVariantMap changingProperties(const MprisPlayerAdaptor& player) {
    return {{QStringLiteral("PlaybackStatus"), player.playbackStatus()},
            {QStringLiteral("Metadata"), player.metadata()},
            {QStringLiteral("Volume"), player.volume()}};
}

} // namespace

MprisService::MprisService(PlayerControl& control, QDBusConnection bus)
    : control_(control), bus_(std::move(bus)) {
    new MprisRootAdaptor(&object_, control_);
    player_ = new MprisPlayerAdaptor(&object_, control_);
}

MprisService::~MprisService() {
    control_.setChangeHandler({});
    if (registered_) {
        bus_.unregisterService(kServiceName);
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
    if (!bus_.registerService(kServiceName)) {
        bus_.unregisterObject(kObjectPath);
        return QStringLiteral("%1 is taken, probably by another Orvalin; media keys and the "
                              "desktop's player controls go to that one")
            .arg(kServiceName);
    }
    registered_ = true;
    published_ = changingProperties(*player_);
    control_.setChangeHandler([this] { announceChanges(); });
    return {};
}

void MprisService::announceChanges() {
    const QVariantMap now = changingProperties(*player_);
    QVariantMap changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (published_.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    }
    if (changed.isEmpty())
        return;
    published_ = now;
    QDBusMessage signal =
        QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    signal << kPlayerInterface << changed << QStringList{};
    bus_.send(signal);
}

} // namespace orvalin
