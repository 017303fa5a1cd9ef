// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutor/core/seed_files.h"

#include "base/file_io.h"

#include <array>
#include <cstddef>
#include <system_error>

namespace orvalin {

namespace embedded {
// Generated at build time from tools/help and tools/seeds.
extern const std::uint8_t orvalin_chm[];
extern const std::size_t orvalin_chm_size;
extern const std::uint8_t example1_qms[];
extern const std::size_t example1_qms_size;
extern const std::uint8_t data_dat[];
extern const std::size_t data_dat_size;
} // namespace embedded

std::span<const SeedFile> seedFiles() {
    static const std::array<SeedFile, 3> files = {{
        {"orvalin.chm", {embedded::orvalin_chm, embedded::orvalin_chm_size}},
        {"example1.qms", {embedded::example1_qms, embedded::example1_qms_size}},
        {kMessageTreeFileName, {embedded::data_dat, embedded::data_dat_size}},
    }};
    return files;
}

void extractSeedFiles(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const SeedFile& seed : seedFiles()) {
        const std::filesystem::path target = folder / seed.name;
        // Anything already there, even a damaged file or a dangling link, is the user's.
        if (std::filesystem::exists(std::filesystem::symlink_status(target, error)))
            continue;
        writeFileAtomically(target, seed.bytes, ExistingFile::Keep);
    }
}

} // namespace orvalin
