// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/audio_stream.h"
#include "modules/module_loader.h"

#include <memory>

namespace orvalin {

/// The file name of the module that holds PortAudioStream.
inline constexpr const char* kPortAudioModuleName = "liborvalin-portaudio.so";

/// Loads the PortAudio module (see loadModuleEntry) and makes a PortAudioStream. A module that
/// cannot be loaded gives a stream whose prepare and start fail with the loader's reason, so
/// the program plays nothing and goes on.
std::unique_ptr<AudioStream>
loadPortAudioStream(const std::vector<std::filesystem::path>& folders = moduleFolders());

} // namespace orvalin
