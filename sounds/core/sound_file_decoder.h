// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace orvalin {

/// The largest sound file the program reads.
inline constexpr std::size_t kMaxSoundFileBytes = 50'000'000;
/// The longest sound kept; a longer file is cut there, with a short fade.
inline constexpr int kMaxSoundMilliseconds = 2000;
/// A sound whose loudest sample stays at or below this (about -60 dBFS) counts as silent.
inline constexpr int kSilentPeak = 32;

/// Why a file cannot be used as a click sound.
enum class SoundFileProblem {
    None,
    Unreadable,    ///< missing, a folder, no permission, a read error
    TooLarge,      ///< larger than kMaxSoundFileBytes
    NotASoundFile, ///< not a WAV, FLAC or Ogg file, or one too damaged to open
    Unsupported,   ///< a sample rate or channel count the program cannot convert
    Empty,         ///< no samples at all
    Silent,        ///< samples, but nothing audible
    NotKept,       ///< usable, but the copy in the data folder could not be written
};

/// A decoded sound in the program's format: 44.1 kHz, mono, 16-bit.
struct DecodedSound {
    std::vector<std::int16_t> samples;
    bool shortened = false; ///< the file was longer than kMaxSoundMilliseconds and was cut
};

struct SoundFileResult {
    SoundFileProblem problem = SoundFileProblem::None;
    std::error_code error; ///< the system's reason, for Unreadable and NotKept
    DecodedSound sound;    ///< only when problem is None
};

/// Reads a WAV, FLAC or Ogg Vorbis file of any sample rate, sample format and channel count
/// and converts its first kMaxSoundMilliseconds to the program's format: channels mixed down
/// (their mean), resampled at libsamplerate's best quality. Never holds more than
/// kMaxSoundFileBytes of the file nor more than a few seconds of decoded audio in memory.
SoundFileResult decodeSoundFile(const std::string& path);

/// The same, and leaves the file's bytes in `bytes` (empty when it could not be read).
SoundFileResult decodeSoundFile(const std::string& path, std::string& bytes);

/// The same for the bytes of a whole file.
SoundFileResult decodeSoundBytes(std::span<const std::uint8_t> bytes);

/// The reason in words, to follow the file's name: "is larger than 50 MB".
std::string describeSoundFileProblem(SoundFileProblem problem, const std::error_code& error);

} // namespace orvalin
