// SPDX-License-Identifier: GPL-3.0-or-later
#include "sounds/core/sound_file_decoder.h"

#include "base/file_io.h"
#include "sounds/core/output_rate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <sndfile.h>
#include <string_view>

namespace orvalin {
namespace {

// Decodes a sound file held in memory into a short 44.1 kHz mono sound, or says why it cannot be
// used. The bytes pass a size check and a signature check before libsndfile opens them through
// callbacks that read from a MemoryFile. The frames are then mixed to mono, resampled, cut with a
// fade and turned into 16-bit samples, whose peak decides whether the sound counts as silent. The
// path versions only read the file and pass its bytes on. The rate here must equal the one
// toOutputRate converts to, because the cut and the fade are counted in it.
constexpr int kOutputRate = 44100;
// 44100 * 2000 / 1000 = 88200 samples.
constexpr std::size_t kMaxOutputSamples =
    static_cast<std::size_t>(kOutputRate) * kMaxSoundMilliseconds / 1000;
constexpr std::size_t kFadeSamples = kOutputRate / 100; // 10 ms at the cut
// libsamplerate converts within a ratio of 256 either way; these keep well inside it.
constexpr int kLowestRate = 1000;
constexpr int kHighestRate = 768000;
// Bounds the read buffer in readMono: 4096 frames of 64 channels are 262144 floats.
constexpr int kMostChannels = 64;
constexpr sf_count_t kFramesPerRead = 4096;

// A file in memory, read through libsndfile's virtual I/O.
struct MemoryFile {
    // Only a view: the bytes must outlive the open SNDFILE.
    std::span<const std::uint8_t> bytes;
    // Stays between 0 and size(); memorySeek relies on this for its overflow checks.
    sf_count_t position = 0;

    sf_count_t size() const { return static_cast<sf_count_t>(bytes.size()); }
};

MemoryFile& memoryFile(void* user) {
    return *static_cast<MemoryFile*>(user);
}

sf_count_t memoryLength(void* user) {
    return memoryFile(user).size();
}

// Works out the base for whence, then clamps the target to the file. In a file of 100 bytes at
// position 90, an offset of 20 from the current position exceeds the 10 left and lands on 100. Any
// whence other than SEEK_CUR and SEEK_END counts from the start.
sf_count_t memorySeek(sf_count_t offset, int whence, void* user) {
    MemoryFile& file = memoryFile(user);
    sf_count_t base = 0;
    if (whence == SEEK_CUR)
        base = file.position;
    else if (whence == SEEK_END)
        base = file.size();
    // A hostile header can ask for any offset: stay inside the file and never overflow.
    if (offset > file.size() - base)
        file.position = file.size();
    else if (offset < -base)
        file.position = 0;
    else
        file.position = base + offset;
    return file.position;
}

sf_count_t memoryRead(void* destination, sf_count_t count, void* user) {
    MemoryFile& file = memoryFile(user);
    // At the end of the file this is 0, which tells libsndfile that no more bytes follow.
    const sf_count_t available = std::clamp<sf_count_t>(file.size() - file.position, 0, count);
    if (available > 0)
        std::memcpy(destination, file.bytes.data() + file.position,
                    static_cast<std::size_t>(available));
    file.position += available;
    return available;
}

// The file is opened with SFM_READ, so this only fills the callback's place in SF_VIRTUAL_IO and
// reports nothing written.
sf_count_t memoryWrite(const void* /*source*/, sf_count_t /*count*/, void* /*user*/) {
    return 0;
}

sf_count_t memoryTell(void* user) {
    return memoryFile(user).position;
}

bool startsWith(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view text) {
    return bytes.size() >= at + text.size() &&
           std::memcmp(bytes.data() + at, text.data(), text.size()) == 0;
}

// Only the three formats the program offers reach libsndfile's parsers.
bool looksLikeOfferedFormat(std::span<const std::uint8_t> bytes) {
    // RIFF files can hold other things than sound, so the form type at byte 8 must also be WAVE.
    const bool riff = startsWith(bytes, 0, "RIFF") || startsWith(bytes, 0, "RIFX") ||
                      startsWith(bytes, 0, "RF64");
    return (riff && startsWith(bytes, 8, "WAVE")) || startsWith(bytes, 0, "fLaC") ||
           startsWith(bytes, 0, "OggS");
}

// Checks the container libsndfile itself recognised, after the signature check on the raw bytes.
// The mask drops the sample encoding, so each encoding of these containers passes.
bool isOfferedFormat(int format) {
    switch (format & SF_FORMAT_TYPEMASK) {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX:
    case SF_FORMAT_RF64:
    case SF_FORMAT_FLAC:
    case SF_FORMAT_OGG:
        return true;
    default:
        return false;
    }
}

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

// Reads up to `maxFrames` frames and mixes each down to the mean of its channels. Values
// outside the full scale (float files) are clipped and non-numbers become silence, so the
// converter always gets sound it can work with.
std::vector<float> readMono(SNDFILE* file, int channels, sf_count_t maxFrames) {
    std::vector<float> mono;
    std::vector<float> frames(static_cast<std::size_t>(kFramesPerRead * channels));
    while (static_cast<sf_count_t>(mono.size()) < maxFrames) {
        const sf_count_t wanted =
            std::min(kFramesPerRead, maxFrames - static_cast<sf_count_t>(mono.size()));
        const sf_count_t got = sf_readf_float(file, frames.data(), wanted);
        // A short read is not the end; only a read without frames stops the loop, and the frames
        // gathered so far are kept.
        if (got <= 0)
            break;
        for (sf_count_t frame = 0; frame < got; ++frame) {
            float sum = 0;
            for (int channel = 0; channel < channels; ++channel) {
                const float value = frames[static_cast<std::size_t>(frame * channels + channel)];
                // Each channel is clipped before the mean is taken, which keeps the mean within
                // full scale: 0.5 and 1.5 give (0.5 + 1.0) / 2 = 0.75.
                sum += std::isfinite(value) ? std::clamp(value, -1.0F, 1.0F) : 0.0F;
            }
            mono.push_back(sum / static_cast<float>(channels));
        }
    }
    return mono;
}

// The clamp is needed because resampling can overshoot full scale. Scaling by 32767 makes the
// range symmetrical: -1.0 becomes -32767.
std::int16_t toSample(float value) {
    const float scaled = std::round(std::clamp(value, -1.0F, 1.0F) * 32767.0F);
    return static_cast<std::int16_t>(scaled);
}

// Cuts the sound to the longest kept; a sound that went on past it fades out over its last
// 10 ms instead of stopping with a click of its own.
void cutToLength(std::vector<float>& sound, bool wentOn) {
    if (sound.size() > kMaxOutputSamples)
        sound.resize(kMaxOutputSamples);
    if (!wentOn)
        return;
    // A sound shorter than the fade is faded over its whole length; for an empty one the loop does
    // not run, so nothing is divided by zero.
    const std::size_t fade = std::min(kFadeSamples, sound.size());
    // Runs backwards from the last sample, which is multiplied by 0; with the full 441 samples,
    // the one 220 places before it keeps about half its level.
    for (std::size_t i = 0; i < fade; ++i)
        sound[sound.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

} // namespace

SoundFileResult decodeSoundBytes(std::span<const std::uint8_t> bytes) {
    SoundFileResult result;
    if (bytes.size() > kMaxSoundFileBytes) {
        result.problem = SoundFileProblem::TooLarge;
        return result;
    }
    if (!looksLikeOfferedFormat(bytes)) {
        result.problem = SoundFileProblem::NotASoundFile;
        return result;
    }

    // memory is declared before file and so destroyed after it: libsndfile holds its address until
    // sf_close.
    MemoryFile memory{bytes};
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, SndfileCloser> file(
        sf_open_virtual(&io, SFM_READ, &info, &memory));
    if (!file || !isOfferedFormat(info.format)) {
        result.problem = SoundFileProblem::NotASoundFile;
        return result;
    }
    // Must come before readMono, which sizes its buffer by the channel count and divides by it.
    if (info.samplerate < kLowestRate || info.samplerate > kHighestRate || info.channels < 1 ||
        info.channels > kMostChannels) {
        result.problem = SoundFileProblem::Unsupported;
        return result;
    }

    // A little more than the longest sound, so the converter has the samples just past the
    // cut and a longer file is known to go on.
    const sf_count_t keptFrames =
        static_cast<sf_count_t>(info.samplerate) * kMaxSoundMilliseconds / 1000;
    // At 48000 Hz, 96000 frames are kept and up to 96481 read. A file of exactly 96000 frames does
    // not count as going on, so it is neither marked as shortened nor faded.
    const sf_count_t readFrames = keptFrames + info.samplerate / 100 + 1;
    std::vector<float> mono = readMono(file.get(), info.channels, readFrames);
    if (mono.empty()) {
        result.problem = SoundFileProblem::Empty;
        return result;
    }
    const bool wentOn = static_cast<sf_count_t>(mono.size()) > keptFrames;

    std::vector<float> converted =
        toOutputRate(std::move(mono), info.samplerate, ConversionQuality::Best);
    cutToLength(converted, wentOn);
    result.sound.shortened = wentOn;
    result.sound.samples.reserve(converted.size());
    int peak = 0;
    for (float value : converted) {
        const std::int16_t sample = toSample(value);
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
        result.sound.samples.push_back(sample);
    }
    // Also the outcome when the converter refuses, since toOutputRate then returns nothing.
    if (result.sound.samples.empty()) {
        result.problem = SoundFileProblem::Empty;
        result.sound = {};
    } else if (peak <= kSilentPeak) {
        result.problem = SoundFileProblem::Silent;
        result.sound = {};
    }
    return result;
}

SoundFileResult decodeSoundFile(const std::string& path, std::string& bytes) {
    FileContents contents = readWholeFile(path, kMaxSoundFileBytes);
    // Handed over before any check, so the caller has the bytes of a file that was read even when
    // decoding fails. OwnSoundStore::add writes its copy from them without reading the source
    // again.
    bytes = std::move(contents.bytes);
    SoundFileResult result;
    if (contents.status != FileContents::Status::Read) {
        const bool tooLarge = contents.error == std::errc::file_too_large;
        result.problem = tooLarge ? SoundFileProblem::TooLarge : SoundFileProblem::Unreadable;
        // A missing file gets a fixed error code, which OwnSounds::start compares against to tell
        // it from other read failures. TooLarge carries none, as its description needs no system
        // message.
        if (!tooLarge)
            result.error = contents.status == FileContents::Status::Missing
                               ? std::make_error_code(std::errc::no_such_file_or_directory)
                               : contents.error;
        return result;
    }
    return decodeSoundBytes(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

SoundFileResult decodeSoundFile(const std::string& path) {
    std::string bytes;
    return decodeSoundFile(path, bytes);
}

// Returns a fragment without a capital or full stop, because callers put the file name before it
// and their own ending after it. The error is used only for Unreadable and NotKept.
std::string describeSoundFileProblem(SoundFileProblem problem, const std::error_code& error) {
    switch (problem) {
    case SoundFileProblem::None:
        return {};
    case SoundFileProblem::Unreadable:
        return "cannot be read (" + error.message() + ")";
    case SoundFileProblem::TooLarge:
        return "is larger than 50 MB";
    case SoundFileProblem::NotASoundFile:
        return "is not a WAV, FLAC or Ogg Vorbis file, or is damaged";
    case SoundFileProblem::Unsupported:
        return "has a sample rate or a number of channels that cannot be converted";
    case SoundFileProblem::Empty:
        return "holds no sound";
    case SoundFileProblem::Silent:
        return "is silent";
    case SoundFileProblem::NotKept:
        return "could not be copied into the data folder (" + error.message() + ")";
    }
    return {};
}

} // namespace orvalin
