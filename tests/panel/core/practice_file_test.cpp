// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/practice_file.h"
#include "tests/base/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace orvalin {
namespace {

using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

TEST(PracticeFile, WritesTheKeysInOrderWithWindowsLineEnds) {
    TempFolder folder;
    const PracticeFile file = PracticeFile::load(folder.path().string());
    EXPECT_EQ(file.settings(), PracticeSettings{});
    std::error_code error;
    const PracticeSettings chosen{
        .gapEnabled = true, .playBars = 1, .muteBars = 3, .randomPercent = 25};
    // save() takes the settings to write as an argument, and nullopt for the window's place leaves
    // out both window keys.
    ASSERT_TRUE(file.save(chosen, std::nullopt, error));
    // Compared as raw bytes, so a bare line feed would fail here. The heading and these four keys
    // stand in each file saved in these tests, defaults or not; the other settings are added only
    // when they differ from their defaults.
    EXPECT_EQ(readBytes(folder.file("practice.ini")), "[practice]\r\n"
                                                      "gap.enabled=1\r\n"
                                                      "gap.play=1\r\n"
                                                      "gap.mute=3\r\n"
                                                      "random.percent=25\r\n");
    EXPECT_EQ(PracticeFile::load(folder.path().string()).settings(), chosen);
    EXPECT_EQ(PracticeFile::load(folder.path().string()).windowPlace(), std::nullopt);

    // A window the user dragged somewhere keeps its place, off the first screen too.
    ASSERT_TRUE(file.save(chosen, WindowPlace{-40, 1200}, error));
    EXPECT_EQ(readBytes(folder.file("practice.ini")), "[practice]\r\n"
                                                      "gap.enabled=1\r\n"
                                                      "gap.play=1\r\n"
                                                      "gap.mute=3\r\n"
                                                      "random.percent=25\r\n"
                                                      "window.left=-40\r\n"
                                                      "window.top=1200\r\n");
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(PracticeFile::load(folder.path().string()).windowPlace(), (WindowPlace{-40, 1200}));
}

// A number outside its range goes to the nearest end, while text that is no number gives the
// default: gap.mute=17 becomes 16, but an empty gap.mute becomes 2. A switch is on only for 1, so
// gap.enabled=2 is off.
TEST(PracticeFile, DamagedOrOutOfRangeValuesFallBackOrAreClamped) {
    struct Case {
        const char* text;
        PracticeSettings expected;
    };
    // Section and key names match in any case, blanks around = and bare line feeds are accepted,
    // and a key under another section is ignored. A leading $ marks a hexadecimal number, and a
    // plus sign or leading zeros are allowed, so the long +000...3 is still 3. One stray character
    // spoils the whole number: the nines ending in x give the default 2 and not the clamped 16.
    const Case cases[] = {
        {"", {}},
        {"garbage\x01\xff without sections", {}},
        {"[other]\r\ngap.enabled=1\r\n", {}},
        {"[PRACTICE]\nGAP.ENABLED = 1\nGap.Play=5\n",
         {.gapEnabled = true, .playBars = 5, .muteBars = 2, .randomPercent = 0}},
        {"[practice]\r\ngap.enabled=2\r\ngap.play=0\r\ngap.mute=17\r\nrandom.percent=91\r\n",
         {.gapEnabled = false, .playBars = 1, .muteBars = 16, .randomPercent = 90}},
        {"[practice]\r\ngap.enabled=yes\r\ngap.play=x\r\ngap.mute=\r\nrandom.percent=-5\r\n",
         {.gapEnabled = false, .playBars = 2, .muteBars = 2, .randomPercent = 0}},
        // Numbers too long even for 64 bits are clamped like any other out-of-range number.
        {"[practice]\r\ngap.play=99999999999999999999\r\ngap.mute=-99999999999\r\n",
         {.gapEnabled = false, .playBars = 16, .muteBars = 1, .randomPercent = 0}},
        {"[practice]\r\ngap.play=$FFFFFFFFFFFFFFFFFFFFFF\r\ngap.mute= "
         "+0000000000000000000000003\r\n"
         "random.percent=-1000000000000000000000000000000\r\n",
         {.gapEnabled = false, .playBars = 16, .muteBars = 3, .randomPercent = 0}},
        {"[practice]\r\ngap.play=99999999999999999999x\r\ngap.mute=--99999999999999999999\r\n", {}},
    };
    for (const Case& c : cases) {
        // A new folder for each row, so no row can read a file left by another.
        TempFolder folder;
        writeBytes(folder.file("practice.ini"), c.text);
        EXPECT_EQ(PracticeFile::load(folder.path().string()).settings(), c.expected) << c.text;
    }
}

TEST(PracticeFile, CountInAndPatternsFollowTheSilentBarsKeysWhenNotAtTheirDefaults) {
    TempFolder folder;
    const PracticeFile file = PracticeFile::load(folder.path().string());
    PracticeSettings chosen{.randomPercent = 10, .countInBars = 2};
    // Slot 0 belongs to one beat a bar, so slots 0, 3 and 6 come out as pattern.1, pattern.4 and
    // pattern.7. The four meters left alone get no line.
    chosen.patterns[0] = *parseBeatPattern("M", 1);
    chosen.patterns[3] = *parseBeatPattern("ANMN", 4);
    chosen.patterns[6] = *parseBeatPattern("NANNANN", 7);
    std::error_code error;
    ASSERT_TRUE(file.save(chosen, WindowPlace{5, 6}, error));
    EXPECT_EQ(readBytes(folder.file("practice.ini")), "[practice]\r\n"
                                                      "gap.enabled=0\r\n"
                                                      "gap.play=2\r\n"
                                                      "gap.mute=2\r\n"
                                                      "random.percent=10\r\n"
                                                      "countin.bars=2\r\n"
                                                      "pattern.1=M\r\n"
                                                      "pattern.4=ANMN\r\n"
                                                      "pattern.7=NANNANN\r\n"
                                                      "window.left=5\r\n"
                                                      "window.top=6\r\n");
    // The full comparison covers the meters without a line too: a missing key must load as that
    // meter's default.
    EXPECT_EQ(PracticeFile::load(folder.path().string()).settings(), chosen);

    // Back at the defaults, the file is the one written before these keys existed.
    ASSERT_TRUE(file.save({.randomPercent = 10}, std::nullopt, error));
    // Saving replaces the whole file: the count-in, pattern and window lines of the save before
    // are gone, and nullopt does not keep the old place.
    EXPECT_EQ(readBytes(folder.file("practice.ini")), "[practice]\r\n"
                                                      "gap.enabled=0\r\n"
                                                      "gap.play=2\r\n"
                                                      "gap.mute=2\r\n"
                                                      "random.percent=10\r\n");
}

TEST(PracticeFile, TheBarTrainerKeysFollowThePatternsWhenNotAtTheirDefaultsAndAreClamped) {
    TempFolder folder;
    const PracticeFile file = PracticeFile::load(folder.path().string());
    // Each of the five step fields is set away from its default, since one left at it would be
    // missing from the bytes below.
    PracticeSettings chosen{.countInBars = 1,
                            .stepsEnabled = true,
                            .stepAdd = 10,
                            .stepBars = 1,
                            .stepTarget = 320,
                            .stepRepeat = true};
    chosen.patterns[3] = *parseBeatPattern("ANMN", 4);
    std::error_code error;
    ASSERT_TRUE(file.save(chosen, std::nullopt, error));
    EXPECT_EQ(readBytes(folder.file("practice.ini")), "[practice]\r\n"
                                                      "gap.enabled=0\r\n"
                                                      "gap.play=2\r\n"
                                                      "gap.mute=2\r\n"
                                                      "random.percent=0\r\n"
                                                      "countin.bars=1\r\n"
                                                      "pattern.4=ANMN\r\n"
                                                      "steps.enabled=1\r\n"
                                                      "steps.add=10\r\n"
                                                      "steps.bars=1\r\n"
                                                      "steps.target=320\r\n"
                                                      "steps.repeat=1\r\n");
    EXPECT_EQ(PracticeFile::load(folder.path().string()).settings(), chosen);

    // Only what differs is written; out of range is clamped; a switch other than 0/1 is off.
    ASSERT_TRUE(file.save({.stepTarget = 90}, std::nullopt, error));
    // The heading and the four silent-bar and random keys take 69 bytes at their defaults, line
    // ends included: 12 + 15 + 12 + 12 + 18. What follows is what the optional keys add. A longer
    // value before the cut, such as random.percent=10, would shift it.
    EXPECT_EQ(readBytes(folder.file("practice.ini")).substr(69), "steps.target=90\r\n");
    // Each number is pulled to the nearest end of its range: 99 to 20, 0 to 1, and the row of
    // nines, too long for 64 bits, to 320.
    writeBytes(folder.file("practice.ini"), "[practice]\r\n"
                                            "steps.enabled=2\r\n"
                                            "steps.add=99\r\n"
                                            "steps.bars=0\r\n"
                                            "steps.target=999999999999999999999\r\n"
                                            "steps.repeat=x\r\n");
    EXPECT_EQ(PracticeFile::load(folder.path().string()).settings(),
              (PracticeSettings{.stepAdd = 20, .stepBars = 1, .stepTarget = 320}));
}

TEST(PracticeFile, TheVoiceKeysFollowTheBarTrainersAndOnlyZeroOrOneIsRead) {
    TempFolder folder;
    const PracticeFile file = PracticeFile::load(folder.path().string());
    std::error_code error;
    const std::string head = "[practice]\r\ngap.enabled=0\r\ngap.play=2\r\ngap.mute=2\r\n"
                             "random.percent=0\r\n";
    struct Case {
        PracticeSettings settings;
        std::string tail;
    };
    for (const Case& c : {
             Case{{.stepRepeat = true, .countVoice = true, .countInVoice = true},
                  "steps.repeat=1\r\ncount.voice=1\r\ncountin.voice=1\r\n"},
             Case{{.countInVoice = true}, "countin.voice=1\r\n"},
             Case{{.countVoice = true}, "count.voice=1\r\n"},
             Case{{.countInVoice = true, .timerMinutes = 45},
                  "countin.voice=1\r\ntimer.minutes=45\r\n"},
         }) {
        // The rows share one file, and the second tail is shorter than the first, so a save that
        // left old bytes behind would show.
        ASSERT_TRUE(file.save(c.settings, std::nullopt, error));
        EXPECT_EQ(readBytes(folder.file("practice.ini")), head + c.tail);
        EXPECT_EQ(PracticeFile::load(folder.path().string()).settings(), c.settings);
    }
    // A switch is not clamped as a number is: clamping would turn 2 into 1 and switch the voice
    // on. Both values read as off.
    writeBytes(folder.file("practice.ini"), "[practice]\r\ncount.voice=2\r\ncountin.voice=-1\r\n");
    EXPECT_EQ(PracticeFile::load(folder.path().string()).settings(), PracticeSettings{});
}

TEST(PracticeFile, TheTimerKeyComesLastWhenOnAndIsClamped) {
    TempFolder folder;
    const PracticeFile file = PracticeFile::load(folder.path().string());
    std::error_code error;
    ASSERT_TRUE(file.save({.stepRepeat = true, .timerMinutes = 45}, std::nullopt, error));
    EXPECT_EQ(readBytes(folder.file("practice.ini")).substr(69), "steps.repeat=1\r\n"
                                                                 "timer.minutes=45\r\n");
    EXPECT_EQ(PracticeFile::load(folder.path().string()).settings().timerMinutes, 45);
    // The first pair spells out its type and the other rows take it from there. 181 is held to the
    // top of the range, 180; -5 is raised to 0, x falls back to the default 0, and 0 itself is
    // off.
    for (const auto& [text, minutes] : {std::pair{"181", 180}, {"-5", 0}, {"x", 0}, {"0", 0}}) {
        writeBytes(folder.file("practice.ini"),
                   std::string("[practice]\r\ntimer.minutes=") + text + "\r\n");
        EXPECT_EQ(PracticeFile::load(folder.path().string()).settings().timerMinutes, minutes)
            << text;
    }
}

TEST(PracticeFile, ABadPatternFallsBackToItsMetersDefaultAndTheCountInIsClamped) {
    TempFolder folder;
    // Each bad pattern costs only its own meter: 1, 3, 4 and 5 go back to their defaults while 2
    // and 6 are read. pattern.8 has no meter to belong to and is passed over, and countin.bars=9
    // is held to 4.
    writeBytes(folder.file("practice.ini"), "[practice]\r\n"
                                            "countin.bars=9\r\n"
                                            "pattern.1=AN\r\n"     // too long
                                            "pattern.2=NA\r\n"     // good
                                            "pattern.3=AXN\r\n"    // not a mark
                                            "pattern.4=ANM\r\n"    // too short
                                            "pattern.5=\r\n"       // empty
                                            "pattern.6=nnmnna\r\n" // any case
                                            "pattern.8=ANNNNNNN\r\n");
    PracticeSettings expected{.countInBars = 4};
    expected.patterns[1] = *parseBeatPattern("NA", 2);
    expected.patterns[5] = *parseBeatPattern("NNMNNA", 6);
    EXPECT_EQ(PracticeFile::load(folder.path().string()).settings(), expected);
    writeBytes(folder.file("practice.ini"), "[practice]\r\ncountin.bars=-1\r\n");
    EXPECT_EQ(PracticeFile::load(folder.path().string()).settings(), PracticeSettings{});
}

TEST(PracticeFile, AFileThatCannotBeReadIsNotOverwritten) {
    TempFolder folder;
    // Something that exists under the name but cannot be read as a file is a different case from
    // no file at all: after such a load, save() refuses rather than replace what could not be
    // read.
    std::filesystem::create_directory(folder.file("practice.ini")); // a folder of that name
    const PracticeFile file = PracticeFile::load(folder.path().string());
    EXPECT_FALSE(file.mayOverwrite());
    std::error_code error;
    // The refusal shows as false with `error` left clear; the cause stays with the object in
    // readError().
    EXPECT_FALSE(file.save({.gapEnabled = true}, std::nullopt, error));
    EXPECT_FALSE(error) << "kept on purpose: no failure to report";
    EXPECT_TRUE(file.readError()) << "the reason it was kept, for the line on stderr";
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("practice.ini")));
}

TEST(PracticeFile, AMissingFolderFailsTheSaveWithoutCrashing) {
    TempFolder folder;
    // None of the three levels exists. Loading still gives the defaults, but save() does not
    // create the folders.
    const PracticeFile file = PracticeFile::load(folder.file("no/such/folder"));
    EXPECT_EQ(file.settings(), PracticeSettings{});
    std::error_code error;
    // Here false comes with `error` set, which is how a caller tells a failed write from the
    // deliberate refusal in the test above.
    EXPECT_FALSE(file.save({}, std::nullopt, error));
    EXPECT_TRUE(error) << "a failed write tells why, for the line on stderr";
}

} // namespace
} // namespace orvalin
