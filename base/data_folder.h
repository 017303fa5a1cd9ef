// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvalin {

/// The environment variables that say where per-user application data lives.
struct AppDataEnvironment {
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;

    /// The variables of this process.
    static AppDataEnvironment ofProcess();
};

/// The user's application-data folder followed by "/": $XDG_DATA_HOME when it is an absolute
/// path, else $HOME/.local/share when HOME is one; empty when neither is.
std::string appDataFolder(const AppDataEnvironment& environment);

/// The per-user folder that holds every file the program writes: the application-data folder
/// + "Orvalin/", or "Orvalin/" below the current folder when there is no application-data
/// folder. A default-constructed one is not named yet and has an empty path.
class DataFolder {
  public:
    DataFolder() = default;

    /// The folder below the application-data folder of that environment.
    static DataFolder named(const AppDataEnvironment& environment);

    /// The folder's path ending with "/", or empty while not named.
    const std::string& path() const { return path_; }
    bool isNamed() const { return !path_.empty(); }

    /// The full name of a file in the folder.
    std::string file(std::string_view name) const { return path_ + std::string(name); }

    bool exists() const;

    /// Creates the folder, and any missing folder above it, when it does not exist yet.
    /// Returns whether it exists afterwards.
    bool create() const;

  private:
    explicit DataFolder(std::string path) : path_(std::move(path)) {}

    std::string path_;
};

} // namespace orvalin
