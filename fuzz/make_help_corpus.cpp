// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the help reader's seed corpus into a folder: a small intact archive, the damaged ones
// the tests use (compressed sections among them) and, when given, the real help file.

#include "sample_archives.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

void write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <corpus folder> [<help file>]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    write(folder / "sample.chm", orvalin::help::sampleArchive());
    for (const auto& damaged : orvalin::help::damagedArchives())
        write(folder / (damaged.name + ".chm"), damaged.bytes);
    if (argc > 2)
        std::filesystem::copy_file(argv[2], folder / "orvalin.chm",
                                   std::filesystem::copy_options::overwrite_existing);
    return 0;
}
