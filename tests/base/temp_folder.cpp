// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/base/temp_folder.h"

#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <stdlib.h>

namespace orvalin::testing {

// Gives each test a folder of its own under the system's temporary folder, and plain helpers to
// fill and read it byte for byte. mkdtemp replaces the X's in the string's own buffer, so the
// pattern holds the real path afterwards.
TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvalin-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // A test may have taken the write permission from the folder, and removal needs it back.
    // Errors go into a variable, since a destructor must not throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::listing() const {
    // A directory iterator promises no order; the set sorts the names, so tests can compare one
    // fixed string.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        names.insert(entry.path().filename().string());
    }
    std::string out;
    for (const auto& name : names) {
        out += (out.empty() ? "" : " ") + name;
    }
    return out;
}

void writeBytes(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace orvalin::testing
