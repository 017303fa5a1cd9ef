// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/base/temp_folder.h"
#include "timing/core/timing_settings_file.h"

#include <gtest/gtest.h>
#include <vector>

namespace orvalin {
namespace {

// These tests pin down the text form of the timing settings and how it is stored on disk. The
// first parses good, odd and broken texts and then sends each expected result through text and
// parse again. The second saves into a temporary folder, loads the result back, and tries a path
// where no file can be read or written.
TEST(TimingSettingsFile, ReadsWhatItWritesAndDefaultsOrClampsTheRest) {
    struct Case {
        const char* text;
        TimingSettings expected;
    };
    // A bad value resets only its own key: "12.5 ms" leaves the calibration unset while the manual
    // offset of 7 on the next line is still read. Numbers out of range are clamped to 1000 either
    // way, but nan and inf count as no number. When a key repeats, the last line wins.
    const std::vector<Case> cases{
        {"", {}},
        {"listen=1\ninput=out.monitor\ncalibration_ms=23.40\nmanual_offset_ms=-5.25\n",
         {true, "out.monitor", 23.4, -5.25, {}}},
        {"[timing]\r\n# a comment\r\n listen = 1 \r\n; another\r\n", {true, "", {}, 0.0, {}}},
        {"listen=yes\ncalibration_ms=none\nmanual_offset_ms=abc\n", {}},
        {"calibration_ms=99999\nmanual_offset_ms=-1e308\n", {false, "", 1000.0, -1000.0, {}}},
        {"calibration_ms=nan\nmanual_offset_ms=inf\ninput=a\x01"
         "b\n",
         {}},
        {"unknown=3\nlisten\n=1\nlisten=0\nlisten=1\n", {true, "", {}, 0.0, {}}},
        {"calibration_ms=12.5 ms\nmanual_offset_ms=7\n", {false, "", {}, 7.0, {}}},
        {"calibration_ms=255.5555\nmanual_offset_ms=-0.004\n", {false, "", 255.56, 0.0, {}}},
        // The window's place: both coordinates or none, whole pixels within a sane span.
        {"window.left=-120\nwindow.top=80\n", {false, "", {}, 0.0, TimingWindowPlace{-120, 80}}},
        {"window.left=120\n", {}},
        {"window.left=1.5\nwindow.top=80\n", {}},
        {"window.left=99999999999\nwindow.top=80\n", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimingSettingsFile::parse(c.text), c.expected) << c.text;
        // The round trip holds because parsing already rounds to the two decimals that text
        // writes: 255.5555 is expected as 255.56, which is written and read back unchanged.
        EXPECT_EQ(TimingSettingsFile::parse(TimingSettingsFile::text(c.expected)), c.expected)
            << c.text;
    }
    EXPECT_EQ(TimingSettingsFile::text({true, "out.monitor", std::nullopt, 1.5, {}}),
              "listen=1\ninput=out.monitor\ncalibration_ms=none\nmanual_offset_ms=1.50\n");
    // The window lines appear only when a place is set, unlike the calibration, which is written
    // as "none".
    EXPECT_EQ(TimingSettingsFile::text({false, "", std::nullopt, 0.0, TimingWindowPlace{3, -4}}),
              "listen=0\ninput=\ncalibration_ms=none\nmanual_offset_ms=0.00\nwindow.left=3\n"
              "window.top=-4\n");
}

TEST(TimingSettingsFile, SavedAtomicallyAndLoadedBackAMissingOrUnreadableFileGivesDefaults) {
    testing::TempFolder folder;
    const std::string data = folder.path().string() + "/";
    EXPECT_EQ(TimingSettingsFile::load(data), TimingSettings{});
    const TimingSettings settings{true, "mic", 12.0, -3.0, {}};
    std::error_code error;
    ASSERT_TRUE(TimingSettingsFile::save(data, settings, error)) << error.message();
    EXPECT_EQ(TimingSettingsFile::load(data), settings);
    // The listing must hold the settings file alone, so a leftover temporary file from the save
    // would fail here.
    EXPECT_EQ(folder.listing(), "timing.ini");

    // A folder where the file should be: defaults, and saving fails without a crash.
    testing::TempFolder other;
    std::filesystem::create_directory(other.path() / "timing.ini");
    const std::string otherData = other.path().string() + "/";
    EXPECT_EQ(TimingSettingsFile::load(otherData), TimingSettings{});
    EXPECT_FALSE(TimingSettingsFile::save(otherData, settings, error));
    EXPECT_TRUE(error);
}

} // namespace
} // namespace orvalin
