#pragma once

#include "engine/audio_stream.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace orvalin {

/// The file name of the module that holds PortAudioStream.
inline constexpr const char* kPortAudioModuleName = "liborvalin-portaudio.so";

/// Where the module is looked for: beside the running program (the build folder), then in
/// lib/orvalin beside the program's bin folder (an installed program).
std::vector<std::filesystem::path> portAudioModuleFolders();

/// Loads the PortAudio module from the first of `folders` that holds it and makes a
/// PortAudioStream. A module that cannot be loaded gives a stream whose prepare and start
/// fail with the loader's reason, so the program plays nothing and goes on. The module stays
/// loaded for the rest of the run.
std::unique_ptr<AudioStream>
loadPortAudioStream(const std::vector<std::filesystem::path>& folders = portAudioModuleFolders());

} // namespace orvalin
