// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/qt_property_host.h"

#include <QColor>
#include <QObject>
#include <gtest/gtest.h>

namespace orvalin {

/// One property of every kind the binding meets.
class PropertyZoo : public QObject {
    Q_OBJECT
    Q_PROPERTY(uint counter MEMBER counter)
    Q_PROPERTY(int itemIndex MEMBER itemIndex)
    Q_PROPERTY(short small MEMBER small)
    Q_PROPERTY(qlonglong big MEMBER big)
    Q_PROPERTY(bool checked MEMBER checked)
    Q_PROPERTY(QString caption MEMBER caption)
    Q_PROPERTY(Alignment alignment MEMBER alignment)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(int readOnly READ readOnly)

  public:
    enum Alignment { LeftJustify, RightJustify, Center };
    // Puts the enumerator names into the meta-object, which lets text such as center be matched to
    // Center and the value be read back by name. It has to follow the enum's declaration.
    Q_ENUM(Alignment)

    int readOnly() const { return 3; }

    // The starting values are what a refused write must leave behind: counter still reads 100
    // after -1 or abc.
    uint counter = 100;
    int itemIndex = -1;
    short small = 0;
    qlonglong big = 0;
    bool checked = false;
    QString caption = QStringLiteral("Label21");
    Alignment alignment = LeftJustify;
    QColor color = Qt::red;
};

namespace {

// The text read back can differ from the text written, because it is made from the stored value:
// $FF comes back as 255, true as True and center as Center.
struct WriteCase {
    const char* property;
    const char* text;
    bool accepted;
    const char* readBack; // the stored text afterwards
};

// The property's own type sets the range: 32768 is refused for the short, and 2147483648 for the
// int although the uint would take it. Booleans and enumerations go by name, so 1 and 2 are
// refused there.
TEST(QtPropertyHost, ConvertsTextByThePropertysType) {
    const WriteCase cases[] = {
        {"counter", "150", true, "150"},
        {"counter", "4294967295", true, "4294967295"},
        {"counter", "4294967296", false, "100"},
        {"counter", "-1", false, "100"},
        {"counter", "abc", false, "100"},
        {"counter", "$FF", true, "255"},
        {"itemIndex", "-1", true, "-1"},
        {"itemIndex", "2147483648", false, "-1"},
        {"small", "-32768", true, "-32768"},
        {"small", "32768", false, "0"},
        {"big", "-9223372036854775808", true, "-9223372036854775808"},
        {"checked", "true", true, "True"},
        {"checked", "1", false, "False"},
        {"caption", "Caf\xC3\xA9", true, "Caf\xC3\xA9"},
        {"alignment", "center", true, "Center"},
        {"alignment", "2", false, "LeftJustify"},
        {"readOnly", "4", false, "3"},
    };
    for (const auto& c : cases) {
        // A new window for each case, so that no accepted write shows up in a later one. The
        // window owns the zoo and deletes it.
        QObject window;
        auto* zoo = new PropertyZoo;
        zoo->setParent(&window);
        zoo->setObjectName(QStringLiteral("Zoo"));
        QtPropertyHost host(window);
        EXPECT_EQ(host.writeProperty("zoo", c.property, c.text), c.accepted)
            << c.property << "=" << c.text;
        EXPECT_EQ(host.readProperty("ZOO", c.property), c.readBack) << c.property;
    }
}

TEST(QtPropertyHost, FindsComponentsAndPropertiesWithoutRegardToCase) {
    QObject window;
    window.setObjectName(QStringLiteral("tutorform"));
    // Declared after the window so that it is destroyed first and leaves the window's list of
    // children; in the other order the window would delete an object on the stack.
    QObject panel(&window);
    auto* zoo = new PropertyZoo;
    zoo->setParent(&panel); // owned by the window at any depth
    zoo->setObjectName(QStringLiteral("suiComboBox2"));
    QtPropertyHost host(window);

    EXPECT_EQ(host.sectionName(), "tutorform");
    EXPECT_TRUE(host.hasComponent("SUICOMBOBOX2"));
    EXPECT_TRUE(host.hasComponent("")); // the window itself
    EXPECT_FALSE(host.hasComponent("form1"));
    // The window's own name is no component name; its properties are reached through the empty
    // name.
    EXPECT_FALSE(host.hasComponent("tutorform"));
    EXPECT_EQ(host.readProperty("suicombobox2", "ITEMINDEX"), "-1");
    EXPECT_EQ(host.readProperty("", "objectname"), "tutorform");
    EXPECT_EQ(host.readProperty("suicombobox2", "color"), std::nullopt); // not storable
    // The property part is not followed past a dot: itemindex exists, itemindex.value does not.
    EXPECT_EQ(host.readProperty("suicombobox2", "itemindex.value"), std::nullopt);
    EXPECT_FALSE(host.writeProperty("suicombobox2", "color", "clRed"));
    EXPECT_FALSE(host.writeProperty("suicombobox2", "nothing", "1"));
}

} // namespace
} // namespace orvalin

#include "qt_property_host_test.moc"
