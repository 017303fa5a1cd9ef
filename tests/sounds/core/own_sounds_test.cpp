// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/wave.h"
#include "sounds/core/own_sounds.h"
#include "tests/base/temp_folder.h"
#include "tests/sounds/core/sound_file_writer.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <vector>

namespace orvalin {
namespace {

using testing::sine;
using testing::TempFolder;
using testing::writeSoundFile;

// Runs OwnSounds against real files in a temporary folder. Each test builds one over the sounds
// folder, calls start with a saved choice, then uses setUse or choose and checks the notice, the
// choice and what reached the click. Applied stands in for the click: OwnSounds calls its callback
// with a set of sounds, or with null when the sound set's own sounds play. The fixture puts a
// valid wood.wav in the folder first.
constexpr testing::Source kWav{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1};

// Keeps every set of sounds the click was told to play.
struct Applied {
    // Not owned: the tests look inside the last one only while the OwnSounds that passed it is
    // still alive.
    std::vector<const OwnClickSounds*> calls;
    // The callback captures this, so the Applied must stay in place and outlive the OwnSounds; as
    // a fixture member it outlives the locals of a test body.
    OwnSounds::Apply apply() {
        return [this](const OwnClickSounds* sounds) { calls.push_back(sounds); };
    }
    // Null means either that nothing was applied yet or that the last call passed null.
    const OwnClickSounds* last() const { return calls.empty() ? nullptr : calls.back(); }
};

// An image that is empty or does not load counts as 0 samples, so a check for a length also proves
// that the image is a readable wave.
std::size_t samplesIn(const std::vector<std::uint8_t>& image) {
    Wave wave;
    return image.empty() || !wave.load(image) ? 0 : wave.sampleCount();
}

class OwnSoundsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directory(folder_.path() / "sounds");
        writeSoundFile(folder_.file("sounds/wood.wav"), kWav, sine(44100, 0.1, 0.5));
    }
    std::string sounds() const { return folder_.file("sounds"); }

    TempFolder folder_;
    Applied applied_;
};

TEST_F(OwnSoundsTest, AtStartAMissingFileLeavesTheSetsSoundAndIsNamed) {
    OwnSounds own(OwnSoundStore(sounds()), applied_.apply());
    own.start({.use = true, .accent = "wood.wav", .click = "gone.wav"});

    ASSERT_NE(applied_.last(), nullptr);
    // wood.wav lasts 0.1 s at 44100 Hz, which is 4410 samples.
    EXPECT_GT(samplesIn(applied_.last()->accentImage), 4400U);
    EXPECT_TRUE(applied_.last()->beatImage.empty()); // the set's click plays
    EXPECT_EQ(own.notice(),
              "gone.wav is missing from the sounds folder: the sound set's click plays.");
}

TEST_F(OwnSoundsTest, UseTurnsTheOwnSoundsOnAndOff) {
    OwnSounds own(OwnSoundStore(sounds()), applied_.apply());
    own.start({.use = false, .accent = "wood.wav", .click = ""});
    EXPECT_EQ(applied_.last(), nullptr);
    own.setUse(true);
    EXPECT_NE(applied_.last(), nullptr);
    // A non-null set was applied just before, so null can now only come from a new call.
    own.setUse(false);
    EXPECT_EQ(applied_.last(), nullptr);

    // On, but nothing chosen: the set plays.
    OwnSounds nothing(OwnSoundStore(sounds()), applied_.apply());
    nothing.start({.use = true, .accent = "", .click = ""});
    EXPECT_EQ(applied_.last(), nullptr);
    EXPECT_TRUE(nothing.notice().empty());
}

TEST_F(OwnSoundsTest, ANewFileIsKeptOrRefusedWithTheReason) {
    OwnSounds own(OwnSoundStore(sounds()), applied_.apply());
    own.start({.use = true, .accent = "", .click = "wood.wav"});
    // Counting the calls, rather than looking at the last one, also catches a refused file that
    // applies the old sounds again.
    const std::size_t before = applied_.calls.size();

    testing::writeBytes(folder_.file("notes.wav"), "not a sound");
    EXPECT_FALSE(own.choose(OwnSoundRole::Accent, folder_.file("notes.wav")));
    EXPECT_EQ(own.notice(),
              "notes.wav is not a WAV, FLAC or Ogg Vorbis file, or is damaged. The previous sound "
              "stays.");
    EXPECT_EQ(applied_.calls.size(), before);
    EXPECT_EQ(own.choice().accent, "");

    writeSoundFile(folder_.file("long.wav"), kWav, sine(44100, 3.0, 0.5));
    EXPECT_TRUE(own.choose(OwnSoundRole::Accent, folder_.file("long.wav")));
    EXPECT_EQ(own.choice().accent, "long.wav");
    EXPECT_EQ(own.notice(),
              "long.wav is longer than 2 seconds: its first 2 seconds play, fading out.");
    ASSERT_NE(applied_.last(), nullptr);
    EXPECT_EQ(samplesIn(applied_.last()->accentImage), 88200U);
    EXPECT_TRUE(std::filesystem::exists(folder_.path() / "sounds/long.wav"));

    EXPECT_TRUE(own.choose(OwnSoundRole::Click, folder_.file("sounds/wood.wav")));
    EXPECT_EQ(own.choice().click, "wood.wav"); // the same bytes: not copied again
    // A choice that succeeds clears the notice that long.wav left.
    EXPECT_TRUE(own.notice().empty());
}

} // namespace
} // namespace orvalin
