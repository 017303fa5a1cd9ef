// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orvalin::testing {

/// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
  public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& path() const { return path_; }
    std::string file(std::string_view name) const { return (path_ / name).string(); }
    /// Names of everything in the folder, sorted.
    std::string listing() const;

  private:
    std::filesystem::path path_;
};

/// Writes or reads a whole file's bytes (test set-up and checks only).
void writeBytes(const std::string& path, std::string_view bytes);
std::string readBytes(const std::string& path);

} // namespace orvalin::testing
