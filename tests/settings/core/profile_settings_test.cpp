// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_property_host.h"
#include "panel/main_panel/main_panel_stored_props.h"
#include "settings/core/profile_settings.h"
#include "tests/base/temp_folder.h"
#include "tutor/window/tutor_stored_props.h"

#include <gtest/gtest.h>
#include <span>

namespace orvalin {
namespace {

using testing::FakePropertyHost;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

// Runs ProfileSettings against fake windows and real ini files in a temporary folder. A test names
// the file with setIniFile, calls loadSettings and reads host.writes to see which properties were
// set and in what order; several then call saveSettings and compare the bytes on disk. The golden
// files are the expected output of a first save, and both input and expected output of a round
// trip.
std::string golden(const char* name) {
    return readBytes(std::string(ORVALIN_SETTINGS_GOLDEN_DIR) + "/" + name);
}

// What follows the first dot stays whole, so form1.vrcounter1.value means component form1 with
// property vrcounter1.value; the load tests below expect such a key to write nothing. No dot or a
// leading dot gives an empty component, a trailing dot an empty property.
TEST(PropertyPath, SplitsAtTheFirstDot) {
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"vrcounter1.value", "vrcounter1", "value"},
        {"form1.vrcounter1.value", "form1", "vrcounter1.value"},
        {"caption", "", "caption"},
        {".caption", "", "caption"},
        {"label21.", "label21", ""},
    };
    for (const auto& [path, component, property] : cases) {
        const auto split = PropertyPath::split(path);
        EXPECT_EQ(split.component, component) << path;
        EXPECT_EQ(split.property, property) << path;
    }
}

// One window to test. The file name is used twice, for the file in the temporary folder and for
// the golden file it is compared with. The make function gives each run a fresh host, so recorded
// writes don't carry over.
struct WindowCase {
    const char* file;
    FakePropertyHost (*make)();
    std::span<const std::string_view> storedProps;
};

const WindowCase kWindows[] = {
    {"msettings.ini", testing::makeFakeMainPanel, kMainPanelStoredProps},
    {"tsettings.ini", testing::makeFakeTutorWindow, kTutorStoredProps},
};

TEST(ProfileSettings, FirstStartKeepsTheDesignValuesAndWritesTheGoldenFiles) {
    for (const auto& window : kWindows) {
        TempFolder folder;
        auto host = window.make();
        ProfileSettings settings(host, window.storedProps);
        settings.setIniFile(folder.file(window.file));
        settings.loadSettings();
        EXPECT_TRUE(host.writes.empty());
        // A fatal check, because the comparison after it needs the file this save creates.
        ASSERT_TRUE(settings.saveSettings());
        EXPECT_EQ(readBytes(folder.file(window.file)), golden(window.file)) << window.file;
    }
}

TEST(ProfileSettings, ALoadAndASaveGiveBackTheSameFile) {
    for (const auto& window : kWindows) {
        TempFolder folder;
        writeBytes(folder.file(window.file), golden(window.file));
        auto host = window.make();
        ProfileSettings settings(host, window.storedProps);
        settings.setIniFile(folder.file(window.file));
        settings.loadSettings();
        // The golden file holds the design values, so a load that did nothing would pass the byte
        // comparison too. The count rules that out: five stored keys give five writes, even where
        // the value is already the current one.
        EXPECT_EQ(host.writes.size(), 5u);
        ASSERT_TRUE(settings.saveSettings());
        EXPECT_EQ(readBytes(folder.file(window.file)), golden(window.file)) << window.file;
    }
}

struct LoadCase {
    std::string file;
    std::vector<std::string> writes; // what reaches the window, in order
};

// Section and key match without regard to case, and the key reaches the window spelled as in the
// file. Counter values must fit 32 unsigned bits: 4294967295 is written, 4294967296 and -1 are
// not. A key given twice is written twice with the first value, so 1 and then 2 yields 1 and 1. A
// bracketed line ends the section even when its name is garbage, so the key after it is not
// applied.
TEST(ProfileSettings, LoadAppliesEveryKeyThatConvertsInFileOrder) {
    const LoadCase cases[] = {
        {"[Form1]\r\nvrcounter1.value=150\r\n", {"vrcounter1.value=150"}},
        {"[form1]\nVRCOUNTER1.VALUE=150\n", {"VRCOUNTER1.VALUE=150"}},
        {"[Form1]\nvrcounter5.value=2\nvrcounter1.value=150\n",
         {"vrcounter5.value=2", "vrcounter1.value=150"}},
        {"[Form1]\nvrcounter2.value=abc\nvrcounter3.value=10\n", {"vrcounter3.value=10"}},
        {"[Form1]\nvrcounter2.value=\nvrcounter3.value=\"\"\n", {}},
        {"[Form1]\nvrcounter2.value=-1\nvrcounter3.value=4294967296\n", {}},
        {"[Form1]\nvrcounter2.value=4294967295\n", {"vrcounter2.value=4294967295"}},
        {"[Form1]\nvrcounter1.value=" + std::string(10'000, '1') + "\n", {}},
        {"[Form1]\nform1.vrcounter1.value=150\nvrcounter9.value=1\nvrcounter1.color=1\n", {}},
        {"[Form1]\nimage5.height=30\n", {"image5.height=30"}}, // not listed, still applied
        {"[Form1]\nvrcounter1.value=1\nvrcounter1.value=2\n",
         {"vrcounter1.value=1", "vrcounter1.value=1"}},
        {"[tutorform]\nvrcounter1.value=150\n", {}},
        {"[Form1]\n[\xFF\xFE garbage]\nvrcounter1.value=150\n", {}},
    };
    for (const auto& [file, writes] : cases) {
        TempFolder folder;
        writeBytes(folder.file("msettings.ini"), file);
        auto host = testing::makeFakeMainPanel();
        // Gives the unlisted image5.height key a property to land in. The load is not limited to
        // the stored list.
        host.addNumber("Image5", "Height", 20);
        ProfileSettings settings(host, kMainPanelStoredProps);
        settings.setIniFile(folder.file("msettings.ini"));
        settings.loadSettings();
        EXPECT_EQ(host.writes, writes) << file;
    }
}

TEST(ProfileSettings, ACaptionIsReadUpTo2047CharactersAndConvertedFromTheCodePage) {
    TempFolder folder;
    writeBytes(folder.file("tsettings.ini"),
               "[tutorform]\nlabel21.caption=" + std::string(10'000, 'x') +
                   "\nlabel24.caption=\"Caf\xE9\"\n");
    auto host = testing::makeFakeTutorWindow();
    ProfileSettings settings(host, kTutorStoredProps);
    settings.setIniFile(folder.file("tsettings.ini"));
    settings.loadSettings();
    // The 10,000 characters are cut to 2047, not refused, unlike the overlong number in the load
    // cases above.
    EXPECT_EQ(host.get("label21", "caption"), std::string(2047, 'x'));
    EXPECT_EQ(host.get("label24", "caption"), "Caf\xC3\xA9");

    ASSERT_TRUE(settings.saveSettings());
    const auto saved = readBytes(folder.file("tsettings.ini"));
    // The two UTF-8 bytes C3 A9 go back to the single byte E9. The quotes around the caption were
    // dropped by the load and are not written again.
    EXPECT_NE(saved.find("label24.caption=Caf\xE9\r\n"), std::string::npos);
}

TEST(ProfileSettings, SaveErasesTheSectionAndKeepsTheOtherSections) {
    TempFolder folder;
    const auto path = folder.file("tsettings.ini");
    writeBytes(path, "[Notes]\nmine=1\n[TutorForm]\nform1.vrcounter1.value=150\nadded=1\n"
                     "suispinedit2.value=9\n");
    auto host = testing::makeFakeTutorWindow();
    ProfileSettings settings(host, kTutorStoredProps);
    settings.setIniFile(path);
    settings.loadSettings();
    // Of the three keys only this one names a component and property the window has.
    EXPECT_EQ(host.writes, std::vector<std::string>{"suispinedit2.value=9"});
    ASSERT_TRUE(settings.saveSettings());
    // The section is written anew from the stored list and in its order, so form1.vrcounter1.value
    // and added are gone. Listed properties that the file lacked appear with their current values.
    // The foreign section keeps its content, but its line ends become CR LF.
    EXPECT_EQ(readBytes(path), "[Notes]\r\nmine=1\r\n[tutorform]\r\n"
                               "suicombobox2.itemindex=-1\r\nsuicombobox3.itemindex=0\r\n"
                               "suispinedit2.value=9\r\nlabel21.caption=Label21\r\n"
                               "label24.caption=Label24\r\n");
}

TEST(ProfileSettings, UnreadableOrOddFilesChangeNothing) {
    TempFolder folder;
    // A directory under the ini file's name can be neither read nor replaced: the load must change
    // nothing and the save must report failure.
    std::filesystem::create_directory(folder.path() / "msettings.ini");
    auto host = testing::makeFakeMainPanel();
    ProfileSettings settings(host, kMainPanelStoredProps);
    settings.setIniFile(folder.file("msettings.ini"));
    settings.loadSettings();
    EXPECT_FALSE(settings.saveSettings());
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "msettings.ini"));

    // Megabytes of garbage: nothing applies, and the save adds the section to what was there.
    std::string garbage;
    // A fixed seed gives the same bytes on every run. Unsigned arithmetic wraps at 32 bits, and
    // the byte is taken from the high bits because the low bits of such a generator repeat after
    // short periods.
    for (std::uint32_t i = 0, state = 7; i < 4'000'000; ++i) {
        state = state * 1103515245u + 12345u;
        garbage += static_cast<char>(state >> 23);
    }
    writeBytes(folder.file("garbage.ini"), garbage);
    settings.setIniFile(folder.file("garbage.ini"));
    settings.loadSettings();
    // Covers both loads, since the directory case above used the same host.
    EXPECT_TRUE(host.writes.empty());
    ASSERT_TRUE(settings.saveSettings());
    const auto saved = readBytes(folder.file("garbage.ini"));
    EXPECT_TRUE(saved.ends_with(golden("msettings.ini"))) << saved.substr(saved.size() - 200);
}

TEST(ProfileSettings, DoesNothingWithoutAFileOrAList) {
    TempFolder folder;
    auto host = testing::makeFakeMainPanel();
    ProfileSettings unnamed(host, kMainPanelStoredProps);
    unnamed.loadSettings();
    EXPECT_FALSE(unnamed.saveSettings());

    writeBytes(folder.file("msettings.ini"), "[Form1]\nvrcounter1.value=150\n");
    // An empty list switches the load off altogether: vrcounter1.value=150 would apply with the
    // real list, as the first load case shows. The save fails too and leaves the file's bytes
    // alone.
    ProfileSettings empty(host, {});
    empty.setIniFile(folder.file("msettings.ini"));
    empty.loadSettings();
    EXPECT_TRUE(host.writes.empty());
    EXPECT_FALSE(empty.saveSettings());
    EXPECT_EQ(readBytes(folder.file("msettings.ini")), "[Form1]\nvrcounter1.value=150\n");
}

} // namespace
} // namespace orvalin
