// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/beat_pattern.h"
#include "panel/core/practice_keys.h"
#include "panel/core/setlist_file.h"
#include "tests/base/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace orvalin {
namespace {

using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

// Settings for a test; designated initializers would have to name every member.
SetlistSettings settingsOf(int tempo, int meter = 1, int tuplet = 1, int sound = 1,
                           PracticeSettings practice = {}) {
    // Starting from a default object and overwriting its members lets a call name only what it
    // cares about: settingsOf(150) is tempo 150 with meter, tuplet and sound at 1 and the practice
    // settings at their defaults.
    SetlistSettings s;
    s.tempo = tempo;
    s.meter = meter;
    s.tuplet = tuplet;
    s.sound = sound;
    s.practice = practice;
    return s;
}

// Silent bars on; every other practice setting at its default. Set by member, so that practice
// settings added later keep their defaults here.
PracticeSettings silentBars(int play, int mute, int randomPercent) {
    // The three numbers go in as given, with no clamping here, so a caller that uses this as an
    // expected result must pass values already in range, as silentBars(16, 2, 90) does in the
    // clamping test.
    PracticeSettings practice;
    practice.gapEnabled = true;
    practice.playBars = play;
    practice.muteBars = mute;
    practice.randomPercent = randomPercent;
    return practice;
}

SetlistEntry entryOf(const char* name, SetlistSettings settings = {}) {
    SetlistEntry entry;
    entry.name = name;
    entry.settings = settings;
    return entry;
}

// The list that twoSongsFile() spells out as text; the two must be changed together. The index
// given to setCurrent counts from 0, so 1 marks "Reel".
Setlist twoSongs() {
    Setlist setlist;
    setlist.add(entryOf("Waltz", settingsOf(96, 3, 2, 4, silentBars(3, 1, 20))));
    setlist.add(entryOf("Reel", settingsOf(150)));
    setlist.setCurrent(1);
    return setlist;
}

// The practice keys follow an entry's own keys, as practice.ini writes them.
std::string practiceLines(const PracticeSettings& practice) {
    std::string lines;
    // The keys come from the same writer the panel code uses, so these tests pin where the
    // practice lines stand and how they end, while a new practice key needs no change here.
    for (const IniEntry& entry : practice_keys::write(practice))
        lines += entry.key + "=" + entry.value + "\r\n";
    return lines;
}

// The exact bytes expected for twoSongs(): sections numbered from 1, CRLF line ends, and the
// setlist section last. The current entry is written as its section number, so index 1 in memory
// becomes current=2.
std::string twoSongsFile() {
    return "[1]\r\n"
           "name=Waltz\r\n"
           "tempo=96\r\n"
           "meter=3\r\n"
           "tuplet=2\r\n"
           "sound=4\r\n" +
           practiceLines(silentBars(3, 1, 20)) +
           "[2]\r\n"
           "name=Reel\r\n"
           "tempo=150\r\n"
           "meter=1\r\n"
           "tuplet=1\r\n"
           "sound=1\r\n" +
           practiceLines({}) +
           "[setlist]\r\n"
           "current=2\r\n";
}

TEST(SetlistFile, WritesEveryEntryInOrderAndReadsItBack) {
    TempFolder folder;
    // Nothing has been saved in the folder yet: a missing file loads as an empty list and does not
    // count as damage.
    SetlistFile file = SetlistFile::load(folder.path().string());
    EXPECT_TRUE(file.setlist().empty());
    EXPECT_FALSE(file.damaged());
    std::error_code error;
    ASSERT_TRUE(file.save(twoSongs(), error)) << error.message();
    // Comparing the bytes pins the format itself; loading them again in the next check shows that
    // nothing is lost on the way back.
    EXPECT_EQ(readBytes(folder.file("setlist.ini")), twoSongsFile());
    EXPECT_EQ(SetlistFile::load(folder.path().string()).setlist(), twoSongs());

    // An empty list is a file of its own, read back as empty and not as damaged.
    ASSERT_TRUE(file.save(Setlist{}, error));
    // Since entries are numbered from 1, current=0 can stand for no current entry.
    EXPECT_EQ(readBytes(folder.file("setlist.ini")), "[setlist]\r\ncurrent=0\r\n");
    const SetlistFile empty = SetlistFile::load(folder.path().string());
    EXPECT_TRUE(empty.setlist().empty());
    EXPECT_FALSE(empty.damaged());
}

TEST(SetlistFile, KeepsEveryPracticeSettingOfAnEntry) {
    // The count-in and a beat pattern come through the shared practice keys.
    PracticeSettings practice = silentBars(1, 1, 0);
    practice.countInBars = 2;
    // The pattern has four letters, is parsed for a length of 4, and belongs to an entry whose
    // meter is 4. Dereferencing the result relies on the parse succeeding.
    practice.patterns[3] = *parseBeatPattern("ANMN", 4);
    Setlist setlist;
    setlist.add(entryOf("Reel", settingsOf(150, 4, 1, 1, practice)));
    const std::string text = SetlistFile::serialize(setlist);
    // The round trip below would also pass if writer and reader both changed the key's spelling,
    // so the text is searched for the literal key as well.
    EXPECT_NE(text.find("countin.bars=2\r\n"), std::string::npos) << text;
    EXPECT_EQ(SetlistFile::parse(text).setlist, setlist);
}

TEST(SetlistFile, ReadsHandEditsWithAnyLineEndsOrderAndGaps) {
    std::string lf = twoSongsFile();
    // Dropping every CR leaves bare LF line ends; the copy below then turns each LF into a bare
    // CR. Both must parse to the same list as the CRLF original.
    std::erase(lf, '\r');
    std::string cr = lf;
    std::replace(cr.begin(), cr.end(), '\n', '\r');
    for (const std::string& text : {lf, cr})
        EXPECT_EQ(SetlistFile::parse(text).setlist, twoSongs());

    // Sections by their numbers, not their place; gaps closed; the first of two sections with
    // the same number; other sections and lines left out; case does not matter.
    const auto parsed = SetlistFile::parse("; my set\n"
                                           "[20]\nname=Last\n"
                                           "[notes]\nx=1\n"
                                           "[3]\nNAME=  Middle  \nTEMPO=120\n"
                                           "[03]\nname=Copy of 3\n"
                                           "[0]\nname=Not an entry\n"
                                           "[-2]\nname=Nor this\n"
                                           "[1]\ntempo=80\n"
                                           "[SetList]\nCurrent=20\n");
    EXPECT_FALSE(parsed.damaged);
    ASSERT_EQ(parsed.setlist.size(), 3U);
    const auto& entries = parsed.setlist.entries();
    EXPECT_EQ(entries[0].name, "Song 1") << "a missing name gets the entry's number";
    EXPECT_EQ(entries[0].settings.tempo, 80);
    EXPECT_EQ(entries[1].name, "Middle");
    EXPECT_EQ(entries[1].settings.tempo, 120);
    EXPECT_EQ(entries[2].name, "Last");
    EXPECT_EQ(parsed.setlist.current(), 2U) << "the section numbered 20 is the third entry";
    // Serializing closes the gaps in the numbering, so the current entry has to be renumbered
    // along with its section: what was 20 in the hand-written text is 3 in the saved one.
    EXPECT_EQ(SetlistFile::parse(SetlistFile::serialize(parsed.setlist)).setlist, parsed.setlist)
        << "renumbered 1, 2, 3 on saving";
}

TEST(SetlistFile, ClampsValuesLikeThePanel) {
    struct Case {
        const char* keys;
        SetlistSettings expected;
    };
    // The rows show tempo held to 40..320, meter to 1..7, tuplet to 1..10 and sound to 1..5.
    // Numbers too long for an integer go to the limit on their own side: the huge tempo gives 320,
    // the huge negative meter 1. Text that is no number leaves the default. In the last row 99
    // bars become 16 and 95 percent becomes 90, while the 2 silent bars are the default, as no key
    // sets them.
    const Case cases[] = {
        {"tempo=10\nmeter=0\ntuplet=0\nsound=0", settingsOf(40)},
        {"tempo=321\nmeter=8\ntuplet=11\nsound=6", settingsOf(320, 7, 10, 5)},
        {"tempo=99999999999999999999999\nmeter=-99999999999999999999", settingsOf(320)},
        {"tempo=fast\nmeter=\nsound=two", {}},
        {"gap.enabled=1\ngap.play=99\nrandom.percent=95",
         settingsOf(100, 1, 1, 1, silentBars(16, 2, 90))},
    };
    for (const Case& c : cases) {
        const auto parsed = SetlistFile::parse(std::string("[1]\nname=x\n") + c.keys);
        ASSERT_EQ(parsed.setlist.size(), 1U) << c.keys;
        EXPECT_EQ(parsed.setlist.entries()[0].settings, c.expected) << c.keys;
    }
    // A current entry that is not in the list marks none.
    for (const char* current : {"0", "3", "-1", "x", "99999999999999999999"})
        EXPECT_EQ(SetlistFile::parse(std::string("[1]\n[2]\n[setlist]\ncurrent=") + current)
                      .setlist.current(),
                  std::nullopt)
            << current;
}

TEST(SetlistFile, ContentWithoutAnEntryIsDamagedButBlanksAreNot) {
    struct Case {
        const char* text;
        bool damaged;
    };
    // Damage means that there is content but neither a numbered section nor a setlist section. A
    // setlist section alone is what saving an empty list writes, so it has to pass as undamaged.
    const Case cases[] = {
        {"", false},
        {" \r\n\t\n", false},
        {"[setlist]\ncurrent=0\n", false},
        {"name=Waltz\ntempo=96\n", true},        // the section lines lost
        {"[song one]\nname=Waltz\n", true},      // sections not numbered
        {"\x89PNG\r\n\x1a\n\x01\x02\xff", true}, // not text at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(SetlistFile::parse(c.text).damaged, c.damaged) << c.text;
}

TEST(SetlistFile, ManySectionsAreReadInOnePassAndCapped) {
    // Nearly the largest file that is read: tens of thousands of sections, in reverse order.
    std::string text;
    // Counting down puts the sections to be kept at the very end of the text, so a reader that
    // stopped after the first ones it met would keep the wrong entries. The text comes to 968,895
    // bytes.
    for (int number = 120000; number >= 1; --number)
        text += "[" + std::to_string(number) + "]\n";
    ASSERT_LT(text.size(), SetlistFile::kMaxFileBytes);
    const auto parsed = SetlistFile::parse(text);
    ASSERT_EQ(parsed.setlist.size(), Setlist::kMaxEntries);
    // The sections have no names, so each entry is named after its place in the list, and the last
    // one kept is the 500th.
    EXPECT_EQ(parsed.setlist.entries().back().name, "Song 500") << "the lowest numbers are kept";
}

// Gives each test a folder of its own. Every load() builds a new SetlistFile from what is on disk
// then, so a test must write its damaged file before calling it.
class DamagedSetlistFile : public ::testing::Test {
  protected:
    std::string path() const { return folder_.file("setlist.ini"); }
    SetlistFile load() const { return SetlistFile::load(folder_.path().string()); }

    TempFolder folder_;
};

TEST_F(DamagedSetlistFile, IsKeptAsideBeforeTheFirstSaveAndNeverOverAnEarlierCopy) {
    const std::string damaged = "[song one]\nname=Waltz\n";
    writeBytes(path(), damaged);
    // The first name for a kept copy is already taken, which forces the save to move on to the
    // next free one, ending in .damaged.2.
    writeBytes(path() + ".damaged", "an earlier copy");
    SetlistFile file = load();
    ASSERT_TRUE(file.damaged());
    EXPECT_EQ(file.damage(), "no entry found in it");
    EXPECT_EQ(readBytes(path()), damaged) << "loading changes nothing";

    std::error_code error;
    ASSERT_TRUE(file.save(twoSongs(), error)) << error.message();
    EXPECT_EQ(file.keptAs(), path() + ".damaged.2");
    EXPECT_EQ(readBytes(path() + ".damaged.2"), damaged);
    EXPECT_EQ(readBytes(path() + ".damaged"), "an earlier copy");
    EXPECT_EQ(readBytes(path()), twoSongsFile());
    // The first save has already replaced the damaged content with a good file, so a second one
    // must not set anything aside; the listing would show a .damaged.3 otherwise.
    ASSERT_TRUE(file.save(Setlist{}, error));
    EXPECT_EQ(folder_.listing(), "setlist.ini setlist.ini.damaged setlist.ini.damaged.2")
        << "kept aside once";
}

TEST_F(DamagedSetlistFile, TooLargeIsKeptAsideWhole) {
    // One byte over the limit is the smallest size that is refused. The copy must still hold all
    // of it, although no entry was read from it.
    const std::string large(SetlistFile::kMaxFileBytes + 1, ';');
    writeBytes(path(), large);
    SetlistFile file = load();
    ASSERT_TRUE(file.damaged());
    EXPECT_TRUE(file.setlist().empty());
    std::error_code error;
    ASSERT_TRUE(file.save(twoSongs(), error)) << error.message();
    EXPECT_EQ(readBytes(path() + ".damaged"), large);
}

TEST_F(DamagedSetlistFile, ThatCannotBeKeptAsideIsNeverReplaced) {
    // A folder in the file's place can be neither read nor linked nor copied.
    std::filesystem::create_directory(path());
    // The file inside serves as a witness: if the save removed or replaced the folder, its content
    // could not be read back at the end.
    writeBytes(path() + "/inside", "kept");
    SetlistFile file = load();
    ASSERT_TRUE(file.damaged());
    std::error_code error;
    EXPECT_FALSE(file.save(twoSongs(), error));
    EXPECT_TRUE(error);
    // A failed save leaves the damaged state standing, so the object does not pass for one whose
    // old content has been kept.
    EXPECT_TRUE(file.damaged());
    EXPECT_EQ(readBytes(path() + "/inside"), "kept");
    EXPECT_FALSE(std::filesystem::exists(path() + ".damaged"));
}

} // namespace
} // namespace orvalin
