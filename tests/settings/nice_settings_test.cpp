// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/main_panel/main_panel_stored_props.h"
#include "settings/nice_settings.h"
#include "stand_in_windows.h"
#include "tests/base/temp_folder.h"
#include "tutor/window/tutor_stored_props.h"

#include <QVariant>
#include <gtest/gtest.h>

namespace orvalin {
namespace {

using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

// Tests NiceSettings on trees of Qt objects that stand in for the two windows. The form is built
// first and handed to NiceSettings, which finds the children by name, sets their properties on
// load and reads them back on save. Both tests work on files in a temporary folder and compare the
// saved bytes, one with the golden files and one with a text spelled out here.
struct WindowCase {
    const char* file;
    std::unique_ptr<QObject> (*make)();
    std::span<const std::string_view> storedProps;
};

const WindowCase kWindows[] = {
    {"msettings.ini", testing::makeStandInMainPanel, kMainPanelStoredProps},
    {"tsettings.ini", testing::makeStandInTutorWindow, kTutorStoredProps},
};

TEST(NiceSettings, WritesTheGoldenFilesWithTheDesignValues) {
    for (const auto& window : kWindows) {
        TempFolder folder;
        const auto form = window.make();
        // Not deleted here: the form is its parent, as checked below, so it goes when the form
        // does.
        auto* settings = new NiceSettings(*form, window.storedProps);
        EXPECT_EQ(settings->objectName(), "NiceSettings1");
        EXPECT_EQ(settings->parent(), form.get());
        settings->setIniFile(folder.file(window.file));
        settings->loadSettings(); // no file yet: nothing changes
        ASSERT_TRUE(settings->saveSettings());
        EXPECT_EQ(QByteArray::fromStdString(readBytes(folder.file(window.file))),
                  testing::goldenSettingsFile(window.file))
            << window.file;
    }
}

TEST(NiceSettings, LoadsStoredValuesIntoTheNamedChildren) {
    TempFolder folder;
    writeBytes(folder.file("tsettings.ini"), "[TUTORFORM]\n"
                                             "SuiComboBox2.ItemIndex=1\n"
                                             "suispinedit2.value=abc\n"
                                             "form1.vrcounter1.value=150\n"
                                             "label24.caption=\"Arial\", 10, [Bold], [clRed]\n"
                                             "suicombobox3.itemindex=\n");
    const auto tutor = testing::makeStandInTutorWindow();
    auto* settings = new NiceSettings(*tutor, kTutorStoredProps);
    settings->setIniFile(folder.file("tsettings.ini"));
    settings->loadSettings();

    // findChild compares names exactly, so these lookups need the spelling used when the window
    // was built, while the file's keys may use other case.
    const auto property = [&](const char* name, const char* key) {
        return tutor->findChild<QObject*>(QString::fromUtf8(name))->property(key);
    };
    EXPECT_EQ(property("suiComboBox2", "itemIndex").toInt(), 1);
    EXPECT_EQ(property("suiComboBox3", "itemIndex").toInt(), 0);
    // The text abc doesn't convert, so the 5 from the design stays.
    EXPECT_EQ(property("suiSpinEdit2", "value").toInt(), 5);
    // The value starts with a quote but ends with a bracket, so its quotes are part of the text
    // and are kept.
    EXPECT_EQ(property("Label24", "caption").toString(), "\"Arial\", 10, [Bold], [clRed]");

    ASSERT_TRUE(settings->saveSettings());
    EXPECT_EQ(readBytes(folder.file("tsettings.ini")),
              "[tutorform]\r\nsuicombobox2.itemindex=1\r\nsuicombobox3.itemindex=0\r\n"
              "suispinedit2.value=5\r\nlabel21.caption=Label21\r\n"
              "label24.caption=\"Arial\", 10, [Bold], [clRed]\r\n");
}

} // namespace
} // namespace orvalin
