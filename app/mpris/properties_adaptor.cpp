// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mpris/properties_adaptor.h"

#include <QMetaProperty>

namespace orvalin {

namespace {

// Answers property reads and writes for the other adaptors on the object through Qt's meta-object
// data. adaptorFor() turns an interface name into an adaptor, and propertyIndex() turns a property
// name into an index, or -1 when it is unknown or inherited from the Qt base class. Get and Set
// work on that index, while GetAll walks all the adaptor's own properties. A failed lookup or
// refused write is answered through fail(), and the slot then returns without touching a property.
int propertyIndex(const QObject& adaptor, const QString& name) {
    const int index = adaptor.metaObject()->indexOfProperty(name.toUtf8().constData());
    return index >= QDBusAbstractAdaptor::staticMetaObject.propertyCount() ? index : -1;
}

} // namespace

PropertiesAdaptor::PropertiesAdaptor(QObject* object, QDBusConnection bus)
    : QDBusAbstractAdaptor(object), bus_(std::move(bus)) {}

// Searches the object's direct children and compares the name with each one's "D-Bus Interface"
// class info. This adaptor skips itself, so asking for its own interface finds nothing.
QDBusAbstractAdaptor* PropertiesAdaptor::adaptorFor(const QString& interface) const {
    for (QDBusAbstractAdaptor* adaptor :
         parent()->findChildren<QDBusAbstractAdaptor*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QMetaObject* meta = adaptor->metaObject();
        const int info = meta->indexOfClassInfo("D-Bus Interface");
        if (adaptor != this && info >= 0 &&
            interface == QLatin1StringView(meta->classInfo(info).value()))
            return adaptor;
    }
    return nullptr;
}

void PropertiesAdaptor::fail(const QDBusMessage& message, QDBusError::ErrorType type,
                             const QString& text) {
    // Without this, Qt would also send the slot's return value as a second reply to the same call.
    message.setDelayedReply(true); // the error is the reply
    bus_.send(message.createErrorReply(type, text));
}

QDBusVariant PropertiesAdaptor::Get(const QString& interface_name, const QString& property_name,
                                    const QDBusMessage& message) {
    QDBusAbstractAdaptor* adaptor = adaptorFor(interface_name);
    const int index = adaptor != nullptr ? propertyIndex(*adaptor, property_name) : -1;
    // An unknown interface ends here too, with index -1, so the adaptor is not null below.
    if (index < 0) {
        fail(message, QDBusError::UnknownProperty,
             QStringLiteral("No property %1 in %2").arg(property_name, interface_name));
        return {};
    }
    return QDBusVariant(adaptor->metaObject()->property(index).read(adaptor));
}

QVariantMap PropertiesAdaptor::GetAll(const QString& interface_name, const QDBusMessage& message) {
    QDBusAbstractAdaptor* adaptor = adaptorFor(interface_name);
    if (adaptor == nullptr) {
        fail(message, QDBusError::UnknownInterface,
             QStringLiteral("No interface %1").arg(interface_name));
        return {};
    }
    QVariantMap all;
    const QMetaObject* meta = adaptor->metaObject();
    // Starts after the inherited properties, so QObject's objectName is not sent to clients.
    for (int i = QDBusAbstractAdaptor::staticMetaObject.propertyCount(); i < meta->propertyCount();
         ++i)
        all.insert(QString::fromLatin1(meta->property(i).name()), meta->property(i).read(adaptor));
    return all;
}

void PropertiesAdaptor::Set(const QString& interface_name, const QString& property_name,
                            const QDBusVariant& value, const QDBusMessage& message) {
    QDBusAbstractAdaptor* adaptor = adaptorFor(interface_name);
    const int index = adaptor != nullptr ? propertyIndex(*adaptor, property_name) : -1;
    if (index < 0) {
        fail(message, QDBusError::UnknownProperty,
             QStringLiteral("No property %1 in %2").arg(property_name, interface_name));
        return;
    }
    QMetaProperty property = adaptor->metaObject()->property(index);
    if (!property.isWritable()) {
        fail(message, QDBusError::PropertyReadOnly,
             QStringLiteral("Property %1 is read-only").arg(property_name));
        return;
    }
    // The types are compared without conversion: a Volume sent as an integer is refused, because
    // the property is a double.
    if (value.variant().metaType() != property.metaType()) {
        fail(message, QDBusError::InvalidArgs,
             QStringLiteral("%1 takes a value of type %2")
                 .arg(property_name, QString::fromLatin1(property.metaType().name())));
        return;
    }
    // Ends in the adaptor's own setter, which may still ignore the value: setVolume() drops a NaN,
    // though its type is right and the client gets no error.
    property.write(adaptor, value.variant());
}

} // namespace orvalin
