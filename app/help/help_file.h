// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvalin {

/// An open compiled help (.chm) file: its topics, its context map and the bytes of its pages.
/// The whole file is read into memory and every header, directory entry and content range is
/// checked against it before use, so a damaged or hostile file gives empty answers, never a
/// crash, a hang or a large allocation. Only the uncompressed content section is read (the
/// program's own help files store everything there); objects in compressed sections are
/// reported as missing.
class HelpFile {
  public:
    /// Opens `file`; null when it is missing, not a regular file, too large, or its headers or
    /// directory are not those of a compiled help file.
    static std::unique_ptr<HelpFile> open(const std::filesystem::path& file);

    /// The same for bytes already in memory.
    static std::unique_ptr<HelpFile> fromBytes(std::span<const std::uint8_t> bytes);

    /// The topic path ("/index.html") that context number `context` opens, from the file's
    /// context map (/#IVB pairs of context number and /#STRINGS offset); nothing when the
    /// number is not mapped or the map is damaged.
    std::optional<std::string> topicForContext(std::uint32_t context) const;

    /// Whether the context map and the topic names it points into can be read at all; when
    /// they cannot, no number maps to a topic because the file is damaged.
    bool hasContextMap() const;

    /// The bytes of the object at `path` ("/index.html"), found without regard to case;
    /// nothing when there is no such object, it is compressed or it lies outside the file.
    std::optional<std::vector<std::uint8_t>> read(const std::string& path) const;

    /// Paths of the ordinary files (pages, pictures, style sheets) in the archive, in
    /// directory order; internal objects ("/#...", "/$...", "::...") and folders are left out.
    std::vector<std::string> topics() const;

  private:
    struct Entry {
        std::string path;
        std::uint64_t section;
        std::uint64_t offset;
        std::uint64_t length;
    };

    HelpFile() = default;
    const Entry* find(const std::string& path) const;

    std::vector<std::uint8_t> bytes_;
    std::uint64_t contentOffset_ = 0;
    std::vector<Entry> entries_;
};

/// The file in `folder` whose name equals `name` without regard to case ("Orvalin.chm" finds
/// "orvalin.chm"); an exact match wins. Nothing when there is none.
std::optional<std::filesystem::path> findFileIgnoringCase(const std::filesystem::path& folder,
                                                          const std::string& name);

} // namespace orvalin
