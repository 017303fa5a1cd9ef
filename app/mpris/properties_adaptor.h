// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>

namespace orvalin {

/// org.freedesktop.DBus.Properties of the player's object, answered here instead of by Qt for
/// the other adaptors on the same object: Get and GetAll read their properties, and Set writes
/// one only when the value has the property's own type. Qt's own Set converts what it can and
/// answers anything else with an internal error and a warning on stderr; a client's mistake
/// gets the bus's standard InvalidArgs error here, and nothing is printed.
class PropertiesAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.DBus.Properties")
    // Nothing to add to the introspection: Qt lists the standard interface for every object.
    Q_CLASSINFO("D-Bus Introspection", "")

  public:
    PropertiesAdaptor(QObject* object, QDBusConnection bus);

  public slots:
    QDBusVariant Get(const QString& interface_name, const QString& property_name,
                     const QDBusMessage& message);
    QVariantMap GetAll(const QString& interface_name, const QDBusMessage& message);
    void Set(const QString& interface_name, const QString& property_name, const QDBusVariant& value,
             const QDBusMessage& message);

  private:
    QDBusAbstractAdaptor* adaptorFor(const QString& interface) const;
    void fail(const QDBusMessage& message, QDBusError::ErrorType type, const QString& text);

    QDBusConnection bus_;
};

} // namespace orvalin
