// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/setlist.h"

#include <gtest/gtest.h>
#include <string>

namespace orvalin {
namespace {

// Settings for a test; designated initializers would have to name every member.
SetlistSettings settingsOf(int tempo, int meter = 1, int tuplet = 1, int sound = 1,
                           PracticeSettings practice = {}) {
    SetlistSettings s;
    s.tempo = tempo;
    s.meter = meter;
    s.tuplet = tuplet;
    s.sound = sound;
    s.practice = practice;
    return s;
}

SetlistEntry entryOf(const char* name, SetlistSettings settings = {}) {
    SetlistEntry entry;
    entry.name = name;
    entry.settings = settings;
    return entry;
}

// Tempos rise by 10 from 70, so the entries differ in more than their names: "a" gets 70, "b" 80,
// "c" 90. No entry is current in the list returned.
Setlist listOf(std::initializer_list<const char*> names) {
    Setlist setlist;
    int tempo = 60;
    for (const char* name : names)
        setlist.add(entryOf(name, settingsOf(tempo += 10)));
    return setlist;
}

// Joins the names with commas, so that one comparison checks both the order and the number of
// entries.
std::string namesOf(const Setlist& setlist) {
    std::string names;
    for (const SetlistEntry& entry : setlist.entries())
        names += (names.empty() ? "" : ",") + entry.name;
    return names;
}

TEST(Setlist, NextAndPreviousStepFromTheCurrentEntry) {
    Setlist setlist;
    EXPECT_EQ(setlist.next(), std::nullopt) << "an empty list has nothing to step to";
    EXPECT_EQ(setlist.previous(), std::nullopt);

    setlist = listOf({"a", "b", "c"});
    // With no entry current, Next starts the set and there is nothing before it.
    EXPECT_EQ(setlist.next(), 0U);
    EXPECT_EQ(setlist.previous(), std::nullopt);
    // From the middle entry both directions have a target, which makes this the only position of
    // the three where neither call returns nullopt.
    setlist.setCurrent(1);
    EXPECT_EQ(setlist.next(), 2U);
    EXPECT_EQ(setlist.previous(), 0U);
    setlist.setCurrent(2);
    EXPECT_EQ(setlist.next(), std::nullopt) << "the last entry ends the set";
    EXPECT_EQ(setlist.currentEntry()->name, "c");
    // The list has three entries, so 3 is the first index past the end. It clears the earlier mark
    // on "c" instead of leaving it in place.
    setlist.setCurrent(3);
    EXPECT_EQ(setlist.current(), std::nullopt) << "an index past the end marks nothing";
}

TEST(Setlist, TheCurrentEntryFollowsMovesAndDeletes) {
    Setlist setlist = listOf({"a", "b", "c", "d"});
    setlist.setCurrent(1); // b
    EXPECT_TRUE(setlist.moveUp(1));
    EXPECT_EQ(namesOf(setlist), "b,a,c,d");
    EXPECT_EQ(setlist.currentEntry()->name, "b");
    EXPECT_TRUE(setlist.moveDown(1)); // a goes below c; b is not touched
    EXPECT_EQ(namesOf(setlist), "b,c,a,d");
    EXPECT_EQ(setlist.current(), 0U);
    // The order goes from b,c,a,d to c,b,a,d. The mark belongs to the entry and not to the
    // position, so its index goes from 0 to 1 although the move was asked for "c".
    EXPECT_TRUE(setlist.moveUp(1)); // c above the current b
    EXPECT_EQ(setlist.currentEntry()->name, "b");
    EXPECT_EQ(setlist.current(), 1U);
    // The first entry cannot go up, the last cannot go down, and 9 is no entry at all; each call
    // reports false.
    EXPECT_FALSE(setlist.moveUp(0));
    EXPECT_FALSE(setlist.moveDown(3));
    EXPECT_FALSE(setlist.moveDown(9));

    EXPECT_TRUE(setlist.remove(0)); // an entry before the current one
    EXPECT_EQ(namesOf(setlist), "b,a,d");
    EXPECT_EQ(setlist.currentEntry()->name, "b");
    EXPECT_TRUE(setlist.remove(2)); // one after it
    EXPECT_EQ(setlist.currentEntry()->name, "b");
    // Deleting the current entry leaves none marked; the mark does not pass to the neighbour that
    // takes its index.
    EXPECT_TRUE(setlist.remove(0)); // the current one itself
    EXPECT_EQ(setlist.current(), std::nullopt);
    EXPECT_FALSE(setlist.remove(5));
    EXPECT_EQ(namesOf(setlist), "a");
}

TEST(Setlist, NamesAreCleanedAndAnEmptyOneGetsANumber) {
    struct Case {
        const char* given;
        const char* kept;
    };
    // Blanks at the ends are trimmed, and CR and LF become one space each, hence the two spaces
    // between "two" and "lines". A name with nothing left after that is treated as empty.
    const Case cases[] = {
        {"  Blue in green\t", "Blue in green"},
        {"two\r\nlines", "two  lines"},
        {"", "Song 2"},
        {" \t ", "Song 2"},
        // 79 letters and a two-byte character: cut before the character, never inside it.
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\xc3\xa9",
         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
    };
    for (const Case& c : cases) {
        Setlist setlist = listOf({"first"});
        // The new entry is second in the list, so an empty name becomes "Song 2". The rename below
        // acts on the first entry, where the same input gives "Song 1"; that is why the last check
        // swaps the expected text.
        setlist.add(entryOf(c.given));
        EXPECT_EQ(setlist.entries()[1].name, c.kept) << c.given;
        EXPECT_TRUE(setlist.rename(0, c.given));
        EXPECT_EQ(setlist.entries()[0].name, c.kept == std::string("Song 2") ? "Song 1" : c.kept);
    }
}

TEST(Setlist, EntriesAreClampedAndTheListHasALimit) {
    Setlist setlist;
    PracticeSettings practice;
    practice.playBars = 40;
    practice.randomPercent = 100;
    // Each value lies outside its range, some above and some below: meter 0 and sound -3 come up
    // to 1, while tempo 9999 and tuplet 11 go down to their maximum.
    setlist.add(entryOf("x", settingsOf(9999, 0, 11, -3, practice)));
    const SetlistSettings& s = setlist.entries()[0].settings;
    EXPECT_EQ(s.tempo, kMaxTempo);
    EXPECT_EQ(s.meter, 1);
    EXPECT_EQ(s.tuplet, kMaxSubdivision);
    EXPECT_EQ(s.sound, 1);
    EXPECT_EQ(s.practice.playBars, PracticeSettings::kMaxBars);
    EXPECT_EQ(s.practice.randomPercent, PracticeSettings::kMaxRandomPercent);

    // The assertion inside the loop also ends it: an add refused before the limit would otherwise
    // leave the size unchanged and the loop running forever.
    while (setlist.size() < Setlist::kMaxEntries)
        ASSERT_TRUE(setlist.add({}));
    EXPECT_EQ(setlist.add({}), std::nullopt);
    EXPECT_EQ(setlist.size(), Setlist::kMaxEntries);
}

} // namespace
} // namespace orvalin
