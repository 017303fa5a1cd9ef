// SPDX-License-Identifier: GPL-3.0-or-later
#include "sounds/core/sound_file_decoder.h"
#include "tests/base/temp_folder.h"
#include "tests/sounds/core/sound_file_writer.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <numbers>
#include <sndfile.h>
#include <string>
#include <vector>

namespace orvalin {
namespace {

using testing::sine;
using testing::Source;
using testing::TempFolder;
using testing::writeSoundFile;

// The largest difference from the same sine sampled at 44.1 kHz, over the middle of the sound
// (the converter's filter rings a little at the two ends), in 16-bit steps.
int largestErrorFromSine(const std::vector<std::int16_t>& samples, double amplitude) {
    // Writing the bound as i + 200 < size keeps the unsigned arithmetic from wrapping on short
    // input. With 400 samples or fewer nothing is compared and the result is 0, so callers check
    // the length separately.
    int largest = 0;
    for (std::size_t i = 200; i + 200 < samples.size(); ++i) {
        // The phase is tied to index 0, so a shift in time counts as an error too: at amplitude
        // 0.5, one sample of delay gives a difference of about 2300 steps, far above the
        // tolerances used here.
        const double expected =
            32767 * amplitude *
            std::sin(2 * std::numbers::pi * 1000.0 * static_cast<double>(i) / 44100);
        largest = std::max(largest, static_cast<int>(std::lround(std::abs(samples[i] - expected))));
    }
    return largest;
}

TEST(SoundFileDecoder, ConvertsEveryRateSampleFormatAndChannelCount) {
    struct Case {
        const char* name;
        Source source;
        int tolerance; // in 16-bit steps, from the ideal sine at 44.1 kHz
    };
    // The tolerance follows what each case loses. At 44.1 kHz and 16 bits only rounding is left,
    // so 1 step; the other rates allow 20 for the conversion. One step of an 8-bit sample is 256
    // steps of 16 bits, hence 300, and Vorbis is lossy, hence 600.
    const Case cases[] = {
        {"wav 44.1k mono 16", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1}, 1},
        {"wav 22.05k mono 16", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1}, 20},
        {"wav 48k stereo 24", {SF_FORMAT_WAV | SF_FORMAT_PCM_24, 48000, 2}, 20},
        {"wav 96k stereo float", {SF_FORMAT_WAV | SF_FORMAT_FLOAT, 96000, 2}, 20},
        {"wav 48k mono 8", {SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 48000, 1}, 300},
        {"flac 48k stereo 16", {SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 48000, 2}, 20},
        {"flac 96k mono 24", {SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 96000, 1}, 20},
        {"vorbis 44.1k stereo", {SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2}, 600},
    };
    const TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name has no extension, so the format has to be recognised from the content. Each
        // case overwrites the file of the one before.
        const std::string path = folder.file("sound");
        writeSoundFile(path, c.source, sine(c.source.rate, 0.5, 0.5));

        const SoundFileResult result = decodeSoundFile(path);
        ASSERT_EQ(result.problem, SoundFileProblem::None);
        EXPECT_FALSE(result.sound.shortened);
        // Half a second is 22050 samples at 44.1 kHz whatever the source rate; 2 samples of slack
        // allow for rounding in the conversion.
        EXPECT_NEAR(static_cast<double>(result.sound.samples.size()), 22050, 2);
        // The other channels are silent: the mean of the channels halves a stereo sound.
        const double heard = 0.5 / c.source.channels;
        EXPECT_LE(largestErrorFromSine(result.sound.samples, heard), c.tolerance);
    }
}

TEST(SoundFileDecoder, KeepsWhereTheSoundStarts) {
    // A click's start is the beat: it must land on the same instant after conversion.
    const TempFolder folder;
    for (const int rate : {22050, 48000, 96000}) {
        SCOPED_TRACE(rate);
        std::vector<float> samples(static_cast<std::size_t>(rate / 2), 0.0F);
        const std::vector<float> burst = sine(rate, 0.05, 0.8);
        // The burst starts at 0.1 s. All three rates divide by 10 exactly, so it sits on a whole
        // sample in the source (4800 at 48 kHz) and belongs at 4410 after conversion.
        std::copy(burst.begin(), burst.end(), samples.begin() + rate / 10);
        const std::string path = folder.file("click.wav");
        writeSoundFile(path, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, rate, 1}, samples);

        const SoundFileResult result = decodeSoundFile(path);
        ASSERT_EQ(result.problem, SoundFileProblem::None);
        // The first sample above a quarter of the burst's amplitude: 2 samples after the
        // burst starts, at 44.1 kHz.
        std::size_t first = 0;
        // The limit 0.2 is a quarter of 0.8. At 44.1 kHz the sine reaches about 0.11 one sample
        // after its start and 0.23 after two, hence the 2 added below. If nothing is loud enough,
        // the loop stops at the end and the position check fails.
        while (first < result.sound.samples.size() && result.sound.samples[first] < 0.2 * 32767)
            ++first;
        EXPECT_NEAR(static_cast<double>(first), 4410 + 2, 3);
    }
}

TEST(SoundFileDecoder, CutsALongSoundWithAFade) {
    const TempFolder folder;
    const std::string path = folder.file("long.flac");
    // Three seconds exceed the 2 that are kept, 88200 samples. The second channel is silent, so
    // the mean of the two has amplitude 0.45, which the checks below use.
    writeSoundFile(path, {SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 48000, 2}, sine(48000, 3.0, 0.9));

    const SoundFileResult result = decodeSoundFile(path);
    ASSERT_EQ(result.problem, SoundFileProblem::None);
    EXPECT_TRUE(result.sound.shortened);
    ASSERT_EQ(result.sound.samples.size(), 88200u);
    EXPECT_EQ(result.sound.samples.back(), 0);
    int lastPeak = 0;
    for (std::size_t i = 88200 - 50; i < 88200; ++i)
        lastPeak = std::max(lastPeak, std::abs(static_cast<int>(result.sound.samples[i])));
    // A linear fade has at most 50/441 of the level left here: 0.45 * 32767 * 50 / 441 is about
    // 1672, plus 1 for rounding.
    EXPECT_LE(lastPeak, 0.45 * 32767 * 50 / 441 + 1); // the fade's last 50 of 441 samples
    // Before the last 441 samples (10 ms) the sound must be unchanged, so a fade that starts too
    // early fails here.
    EXPECT_LE(largestErrorFromSine(std::vector<std::int16_t>(result.sound.samples.begin(),
                                                             result.sound.samples.end() - 441),
                                   0.45),
              20);
}

TEST(SoundFileDecoder, TellsWhyAFileCannotBeUsed) {
    const TempFolder folder;
    const std::string empty = folder.file("empty.wav");
    // No samples at all: libsndfile writes a valid header with no sound after it.
    writeSoundFile(empty, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1}, {});
    const std::string silent = folder.file("silent.wav");
    // The peak is about 16 steps of 16 bits, so these samples are not all zero and still have to
    // count as silent.
    writeSoundFile(silent, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1}, sine(44100, 0.5, 0.0005));
    const std::string text = folder.file("notes.wav");
    testing::writeBytes(text, "These are my notes, not a sound.\n");
    const std::string aiff = folder.file("sound.aiff");
    // libsndfile itself can read AIFF, so this refusal must come from the decoder's own choice of
    // formats.
    writeSoundFile(aiff, {SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 44100, 1}, sine(44100, 0.5, 0.5));
    const std::string headerOnly = folder.file("header.wav");
    // The first 20 bytes end inside the 44-byte WAV header, before any sample.
    testing::writeBytes(headerOnly, testing::readBytes(empty).substr(0, 20));
    const std::string huge = folder.file("huge.wav");
    testing::writeBytes(huge, "");
    // Resizing makes the file one byte too large without writing that much data. Its content is no
    // sound either, so the expected TooLarge also shows that the size takes precedence over the
    // content.
    std::filesystem::resize_file(huge, kMaxSoundFileBytes + 1);

    const struct {
        std::string path;
        SoundFileProblem problem;
    } cases[] = {
        {empty, SoundFileProblem::Empty},
        {silent, SoundFileProblem::Silent},
        {text, SoundFileProblem::NotASoundFile},
        {aiff, SoundFileProblem::NotASoundFile},
        {headerOnly, SoundFileProblem::NotASoundFile},
        {huge, SoundFileProblem::TooLarge},
        {folder.file("missing.wav"), SoundFileProblem::Unreadable},
        {folder.path().string(), SoundFileProblem::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const SoundFileResult result = decodeSoundFile(c.path);
        EXPECT_EQ(result.problem, c.problem);
        // Whatever the problem, the result carries no samples and there is a text to show for it.
        EXPECT_TRUE(result.sound.samples.empty());
        EXPECT_FALSE(describeSoundFileProblem(result.problem, result.error).empty());
    }
    EXPECT_EQ(describeSoundFileProblem(SoundFileProblem::Unreadable,
                                       std::make_error_code(std::errc::permission_denied)),
              "cannot be read (Permission denied)");
}

TEST(SoundFileDecoder, PlaysWhatATruncatedFileStillHolds) {
    const TempFolder folder;
    const std::string path = folder.file("cut.wav");
    writeSoundFile(path, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1}, sine(44100, 1.0, 0.5));
    const std::string whole = testing::readBytes(path);
    // The header still announces 44100 samples while only 11025, at 2 bytes each, follow. The
    // length must come from what can be read, not from the header.
    testing::writeBytes(path, whole.substr(0, 44 + 2 * 11025)); // the header and 0.25 s

    const SoundFileResult result = decodeSoundFile(path);
    ASSERT_EQ(result.problem, SoundFileProblem::None);
    EXPECT_EQ(result.sound.samples.size(), 11025u);
    EXPECT_LE(largestErrorFromSine(result.sound.samples, 0.5), 1);
}

} // namespace
} // namespace orvalin
