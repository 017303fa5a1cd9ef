// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace orvalin {

class MprisPlayerAdaptor;
class PlayerControl;

/// The panel as a media player on a D-Bus bus: the name org.mpris.MediaPlayer2.orvalin and the
/// object /org/mpris/MediaPlayer2 with the player's two interfaces. Every change of the playback
/// status, the track title or the volume is announced with PropertiesChanged.
class MprisService : public QObject {
    Q_OBJECT
  public:
    static inline const QString kServiceName = QStringLiteral("org.mpris.MediaPlayer2.orvalin");
    static inline const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");

    MprisService(PlayerControl& control, QDBusConnection bus);
    ~MprisService() override;

    MprisService(const MprisService&) = delete;
    MprisService& operator=(const MprisService&) = delete;

    /// Puts the player on the bus. Returns an empty string on success, else one line saying why
    /// the desktop's player controls will not reach this instance (no bus, name taken). A taken
    /// name is waited for: this instance takes it over when its owner ends.
    QString start();

  private:
    void takeName();
    void announceChanges();

    PlayerControl& control_;
    QDBusConnection bus_;
    QObject object_; // carries the two adaptors
    MprisPlayerAdaptor* player_ = nullptr;
    QVariantMap published_;   // the announced values of the properties that change
    bool registered_ = false; // owns the name
    bool queued_ = false;     // waits in the bus's queue for the name
};

} // namespace orvalin
