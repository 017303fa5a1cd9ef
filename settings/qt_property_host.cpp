// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/qt_property_host.h"

#include "settings/core/whole_number.h"

#include <QMetaEnum>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>
#include <limits>

namespace orvalin {
namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The name is copied into a QByteArray because qstricmp() needs a terminated string and a view has
// no terminator. The index runs over inherited properties first, so a base class property wins
// over a derived one whose name differs only in case.
std::optional<QMetaProperty> findProperty(const QObject& object, std::string_view name) {
    const QByteArray wanted(name.data(), static_cast<qsizetype>(name.size()));
    const QMetaObject* meta = object.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (qstricmp(property.name(), wanted.constData()) == 0) {
            return property;
        }
    }
    return std::nullopt;
}

// The lower bound is signed and the upper one unsigned, so one type can hold both the lowest
// qlonglong and the highest qulonglong.
struct WholeNumberRange {
    std::int64_t lowest;
    std::uint64_t highest;
};

template <typename T> constexpr WholeNumberRange rangeOf() {
    return {static_cast<std::int64_t>(std::numeric_limits<T>::min()),
            static_cast<std::uint64_t>(std::numeric_limits<T>::max())};
}

// The range of a whole-number property type; absent for every other type.
std::optional<WholeNumberRange> wholeNumberRange(int typeId) {
    switch (typeId) {
    case QMetaType::Short:
        return rangeOf<short>();
    case QMetaType::UShort:
        return rangeOf<unsigned short>();
    case QMetaType::Int:
        return rangeOf<int>();
    case QMetaType::UInt:
        return rangeOf<unsigned>();
    case QMetaType::Long:
        return rangeOf<long>();
    case QMetaType::ULong:
        return rangeOf<unsigned long>();
    case QMetaType::LongLong:
        return rangeOf<qlonglong>();
    case QMetaType::ULongLong:
        return rangeOf<qulonglong>();
    default:
        return std::nullopt;
    }
}

// formatValue() uses this to pick the conversion: an unsigned 64-bit value above
// 9223372036854775807 does not fit the signed one.
bool isUnsigned(int typeId) {
    return typeId == QMetaType::UShort || typeId == QMetaType::UInt || typeId == QMetaType::ULong ||
           typeId == QMetaType::ULongLong;
}

// An absent result means the text does not suit the property, and writeProperty() then leaves the
// property untouched. The text is not trimmed here, so blanks around an enumeration name or a bool
// word make it fail.
std::optional<QVariant> convertText(const QMetaProperty& property, std::string_view text) {
    const int typeId = property.metaType().id();
    if (property.isEnumType()) {
        if (property.isFlagType()) {
            return std::nullopt;
        }
        const QMetaEnum enumeration = property.enumerator();
        const QByteArray wanted(text.data(), static_cast<qsizetype>(text.size()));
        for (int i = 0; i < enumeration.keyCount(); ++i) {
            if (qstricmp(enumeration.key(i), wanted.constData()) == 0) {
                // The value travels as an int; QMetaProperty::write() turns it into the
                // enumeration's own type.
                return QVariant(enumeration.value(i));
            }
        }
        return std::nullopt;
    }
    if (const auto range = wholeNumberRange(typeId)) {
        const auto number = parseWholeNumber(text);
        // A negative number is compared only with the lower bound, since cast to unsigned it would
        // look huge. For an unsigned short, -1 fails against 0 and 70000 fails against 65535.
        if (!number || *number < range->lowest ||
            (*number > 0 && static_cast<std::uint64_t>(*number) > range->highest)) {
            return std::nullopt;
        }
        // The number starts as a qlonglong and is then converted to the property's exact type. The
        // range test has to come first, so that a number too large for the type is refused and not
        // altered.
        QVariant value = QVariant::fromValue(static_cast<qlonglong>(*number));
        if (!value.convert(property.metaType())) {
            return std::nullopt;
        }
        return value;
    }
    if (typeId == QMetaType::Bool) {
        const QString word = fromUtf8(text);
        // Only these two words count, in any case; "1" or "yes" gives no value.
        for (const bool candidate : {true, false}) {
            if (word.compare(candidate ? u"True" : u"False", Qt::CaseInsensitive) == 0) {
                return QVariant(candidate);
            }
        }
        return std::nullopt;
    }
    if (typeId == QMetaType::QString) {
        return QVariant(fromUtf8(text));
    }
    return std::nullopt;
}

// The types are tested in the same order as in convertText(), and a type stored by one must be
// handled by the other. An absent result makes saveSettings() leave the entry out of the file.
std::optional<std::string> formatValue(const QMetaProperty& property, const QVariant& value) {
    const int typeId = property.metaType().id();
    if (property.isEnumType()) {
        if (property.isFlagType()) {
            return std::nullopt;
        }
        if (const char* key = property.enumerator().valueToKey(value.toInt())) {
            return std::string(key);
        }
        return std::to_string(value.toInt());
    }
    if (wholeNumberRange(typeId)) {
        return isUnsigned(typeId) ? std::to_string(value.toULongLong())
                                  : std::to_string(value.toLongLong());
    }
    if (typeId == QMetaType::Bool) {
        return value.toBool() ? "True" : "False";
    }
    if (typeId == QMetaType::QString) {
        return value.toString().toStdString();
    }
    return std::nullopt;
}

} // namespace

std::string QtPropertyHost::sectionName() const {
    // A window without an object name gives an empty section name, and saveSettings() then writes
    // nothing.
    return window_.objectName().toStdString();
}

bool QtPropertyHost::hasComponent(std::string_view component) const {
    return findComponent(component) != nullptr;
}

std::optional<std::string> QtPropertyHost::readProperty(std::string_view component,
                                                        std::string_view property) const {
    const QObject* object = findComponent(component);
    // An unknown component leaves meta empty, so the single test below covers both a missing
    // object and a missing property, and object is not null where it is used later.
    const auto meta = object ? findProperty(*object, property) : std::nullopt;
    if (!meta || !meta->isReadable()) {
        return std::nullopt;
    }
    return formatValue(*meta, meta->read(object));
}

bool QtPropertyHost::writeProperty(std::string_view component, std::string_view property,
                                   std::string_view text) {
    QObject* object = findComponent(component);
    const auto meta = object ? findProperty(*object, property) : std::nullopt;
    if (!meta || !meta->isWritable()) {
        return false;
    }
    const auto value = convertText(*meta, text);
    // When conversion fails the setter is not called at all; otherwise the result is what write()
    // reports.
    return value && meta->write(object, *value);
}

// The children are searched anew on each call, so objects created, renamed or deleted in between
// are taken into account. findChildren() goes through all depths, and the first match is used when
// several names are equal apart from case. The caller does not own the result.
QObject* QtPropertyHost::findComponent(std::string_view component) const {
    if (component.empty()) {
        return &window_;
    }
    const QString name = fromUtf8(component);
    for (QObject* child : window_.findChildren<QObject*>()) {
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0) {
            return child;
        }
    }
    return nullptr;
}

} // namespace orvalin
