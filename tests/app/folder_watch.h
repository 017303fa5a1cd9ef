// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orvalin::testing {

/// Records, in order, the names of the files that are finished in one folder: closed after
/// writing, or renamed into it (an atomic write). Linux inotify.
class FolderWatch {
  public:
    explicit FolderWatch(const std::filesystem::path& folder);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    /// The names finished since the last call, in order, each once where it repeats in a row.
    std::vector<std::string> finished();

  private:
    int fd_ = -1;
};

} // namespace orvalin::testing
