// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/data_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace orvalin {
namespace {

// Turns a snapshot of two environment variables into the program's per-user folder, the first
// absolute path winning, and touches the disk only when exists() or create() is called.
std::optional<std::string> variable(const char* name) {
    if (const char* value = std::getenv(name)) {
        return std::string(value);
    }
    return std::nullopt;
}

bool isAbsolute(const std::optional<std::string>& path) {
    return path && path->starts_with('/');
}

// Needs a non-empty path, which isAbsolute() has ensured for both callers. "/data//" becomes
// "/data/", and "/" stays as it is.
std::string withTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    if (path.back() != '/') {
        path += '/';
    }
    return path;
}

} // namespace

AppDataEnvironment AppDataEnvironment::ofProcess() {
    return {variable("XDG_DATA_HOME"), variable("HOME")};
}

std::string appDataFolder(const AppDataEnvironment& environment) {
    if (isAbsolute(environment.xdgDataHome)) {
        return withTrailingSlash(*environment.xdgDataHome);
    }
    if (isAbsolute(environment.home)) {
        return withTrailingSlash(*environment.home) + ".local/share/";
    }
    return {};
}

DataFolder DataFolder::named(const AppDataEnvironment& environment) {
    return DataFolder(appDataFolder(environment) + "Orvalin/");
}

bool DataFolder::exists() const {
    std::error_code error;
    return isNamed() && std::filesystem::is_directory(path_, error);
}

bool DataFolder::create() const {
    if (!isNamed()) {
        return false;
    }
    std::error_code error;
    // The result is ignored because it is also false when the folder was already there; exists()
    // gives the answer.
    std::filesystem::create_directories(path_, error);
    return exists();
}

} // namespace orvalin
