// SPDX-License-Identifier: GPL-3.0-or-later
#include "sounds/core/own_sound_store.h"
#include "tests/base/temp_folder.h"
#include "tests/sounds/core/sound_file_writer.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sndfile.h>
#include <string>

namespace orvalin {
namespace {

using testing::readBytes;
using testing::sine;
using testing::TempFolder;
using testing::writeSoundFile;

// Tests the store that keeps copies of chosen sound files in a folder of its own. add reads the
// source, copies it and returns the name it was kept under together with the decoded sound; load
// later takes that name. The store is created before its folder exists: a successful add makes the
// folder, and a refused file leaves it unmade. The sources are real sound files written by each
// test, mostly in this format.
constexpr testing::Source kWav{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 2};

TEST(OwnSoundStore, KeepsACopyUnderItsOwnNameNumberedOnAClash) {
    const TempFolder folder;
    std::filesystem::create_directory(folder.path() / "a");
    std::filesystem::create_directory(folder.path() / "b");
    const std::string first = folder.file("a/click.wav");
    const std::string other = folder.file("b/click.wav");
    const std::string bare = folder.file("b/snap");
    writeSoundFile(first, kWav, sine(48000, 0.2, 0.5));
    writeSoundFile(other, kWav, sine(48000, 0.3, 0.5));
    writeSoundFile(bare, kWav, sine(48000, 0.1, 0.5));
    const OwnSoundStore store(folder.file("sounds"));

    // The order matters, as all steps share one store. The two sources have the same name but
    // different lengths, so the second becomes click (2).wav. Adding either again finds its equal
    // copy and returns that name.
    const struct {
        std::string source;
        const char* keptAs;
    } steps[] = {
        {first, "click.wav"},     {other, "click (2).wav"}, {first, "click.wav"},
        {other, "click (2).wav"}, {bare, "snap"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.keptAs);
        const OwnSoundStore::Added added = store.add(step.source);
        ASSERT_EQ(added.result.problem, SoundFileProblem::None);
        EXPECT_EQ(added.fileName, step.keptAs);
        // The copy is byte for byte, not a new encoding of the decoded sound.
        EXPECT_EQ(readBytes(folder.file("sounds/") + step.keptAs), readBytes(step.source));
        EXPECT_FALSE(added.result.sound.samples.empty());
    }
    std::set<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "sounds"))
        kept.insert(entry.path().filename().string());
    // Five adds leave three files. A set is used because a directory is listed in no particular
    // order.
    EXPECT_EQ(kept, (std::set<std::string>{"click (2).wav", "click.wav", "snap"}));

    // The copy is what plays: the original may go.
    std::filesystem::remove(first);
    EXPECT_EQ(store.load("click.wav").problem, SoundFileProblem::None);
}

TEST(OwnSoundStore, CopiesNothingItCannotUse) {
    const TempFolder folder;
    const std::string text = folder.file("notes.wav");
    // The name ends in .wav, so the refusal has to come from the content.
    testing::writeBytes(text, "not a sound");
    const OwnSoundStore store(folder.file("sounds"));

    const OwnSoundStore::Added added = store.add(text);
    EXPECT_EQ(added.result.problem, SoundFileProblem::NotASoundFile);
    EXPECT_TRUE(added.fileName.empty());
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "sounds"));
}

TEST(OwnSoundStore, SaysWhenTheCopyCannotBeWritten) {
    // A folder below a regular file cannot be made, by root neither.
    const TempFolder folder;
    testing::writeBytes(folder.file("file"), "");
    const std::string source = folder.file("click.wav");
    writeSoundFile(source, kWav, sine(48000, 0.2, 0.5));
    const OwnSoundStore store(folder.file("file/sounds"));

    const OwnSoundStore::Added added = store.add(source);
    // The source itself is a good sound file; only the copying fails, and that has its own problem
    // value.
    EXPECT_EQ(added.result.problem, SoundFileProblem::NotKept);
    EXPECT_EQ(added.result.error, std::errc::not_a_directory);
    EXPECT_TRUE(added.fileName.empty());
    // The decoded sound is withheld as well, so the caller gets no sound that could not be loaded
    // again by name.
    EXPECT_TRUE(added.result.sound.samples.empty());
}

TEST(OwnSoundStore, ReadsOnlyPlainNamesInsideItsFolder) {
    const TempFolder folder;
    std::filesystem::create_directory(folder.path() / "sounds");
    // This file and the hidden one are valid sounds, so a load that followed their names would
    // succeed. The refusal can only come from the name.
    writeSoundFile(folder.file("outside.wav"), kWav, sine(48000, 0.2, 0.5));
    writeSoundFile(folder.file("sounds/.hidden.wav"), kWav, sine(48000, 0.2, 0.5));
    const OwnSoundStore store(folder.file("sounds"));

    // A refused name and a missing file give the same answer.
    for (const char* name : {"../outside.wav", "/etc/passwd", ".hidden.wav", "", "..", "missing"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(store.load(name).problem, SoundFileProblem::Unreadable);
    }
}

} // namespace
} // namespace orvalin
