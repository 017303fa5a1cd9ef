// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sounds/core/sound_file_decoder.h"

#include <string>
#include <string_view>

namespace orvalin {

/// The `sounds/` folder in the data folder, which keeps a copy of every sound file the user
/// chose, so that moving or deleting the original loses nothing.
class OwnSoundStore {
  public:
    /// `folder`: the sounds folder's path (created on the first copy).
    explicit OwnSoundStore(std::string folder) : folder_(std::move(folder)) {}

    struct Added {
        SoundFileResult result; ///< the decoded sound, or why the file cannot be used
        std::string fileName;   ///< the copy's name in the folder, when it could be used
    };

    /// Reads and decodes the file at `sourcePath`; only when it can be used, copies it into the
    /// folder (atomically) under its own name, with " (2)", " (3)"... added before the
    /// extension when another file has that name. Characters the settings file cannot hold
    /// become "_" in the copy's name. A file with the same bytes already kept
    /// under that name or a numbered one is reused instead of copied again. When the copy
    /// fails, `result.problem` is NotKept and nothing is left behind.
    Added add(const std::string& sourcePath) const;

    /// Decodes the kept file `fileName`. A name that is not a plain file name (a path, "..",
    /// a hidden file) is refused as Unreadable: a hand-edited settings file cannot make the
    /// program read outside the folder.
    SoundFileResult load(std::string_view fileName) const;

    /// Whether `name` names a file directly inside the folder.
    static bool isPlainFileName(std::string_view name);

  private:
    std::string folder_;
};

} // namespace orvalin
