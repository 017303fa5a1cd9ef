// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mpris/mpris_adaptors.h"

#include "app/mpris/player_control.h"
#include "app/mpris/player_rules.h"

namespace orvalin {

// Translates the two player interfaces into calls on one shared PlayerControl. Reads of the
// status, title, volume and setlist position take a fresh snapshot, so the adaptors keep no
// playback state that could go stale. Requests go the other way: Next, Previous, PlayPause and
// Raise call the control directly, while Play, Pause and Stop first check whether something
// sounds.
MprisRootAdaptor::MprisRootAdaptor(QObject* object, PlayerControl& control)
    : QDBusAbstractAdaptor(object), control_(control) {}

void MprisRootAdaptor::Raise() {
    control_.raise();
}

MprisPlayerAdaptor::MprisPlayerAdaptor(QObject* object, PlayerControl& control)
    : QDBusAbstractAdaptor(object), control_(control) {}

QString MprisPlayerAdaptor::playbackStatus() const {
    return QString::fromStdString(orvalin::playbackStatus(control_.snapshot()));
}

QVariantMap MprisPlayerAdaptor::metadata() const {
    // One track that never changes identity: what plays is described by its title only.
    return {
        {QStringLiteral("mpris:trackid"),
         QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/orvalin/Metronome")))},
        {QStringLiteral("xesam:title"), QString::fromStdString(trackTitle(control_.snapshot()))},
        {QStringLiteral("xesam:artist"), QStringList{QStringLiteral("Orvalin")}},
    };
}

double MprisPlayerAdaptor::volume() const {
    return volumeOfStep(control_.snapshot().volumeStep);
}

// A value that is not a number gives no step and leaves the volume alone; 0.5 becomes step 20 of
// 40, and values outside 0.0 to 1.0 land on the nearer end.
void MprisPlayerAdaptor::setVolume(double volume) {
    if (const auto step = stepOfVolume(volume))
        control_.setVolumeStep(*step);
}

bool MprisPlayerAdaptor::canGoNext() const {
    return control_.snapshot().setlistHasNext;
}

bool MprisPlayerAdaptor::canGoPrevious() const {
    return control_.snapshot().setlistHasPrevious;
}

void MprisPlayerAdaptor::Next() {
    control_.nextEntry();
}

void MprisPlayerAdaptor::Previous() {
    control_.previousEntry();
}

void MprisPlayerAdaptor::PlayPause() {
    control_.toggleClick();
}

void MprisPlayerAdaptor::Play() {
    requestPlay(control_);
}

void MprisPlayerAdaptor::Pause() {
    requestStop(control_);
}

void MprisPlayerAdaptor::Stop() {
    requestStop(control_);
}

} // namespace orvalin
