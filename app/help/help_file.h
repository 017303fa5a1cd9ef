#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct chmFile;

namespace orvalin {

/// An open compiled help (.chm) file, read through chmlib: its topics, its context map and the
/// bytes of its pages. Damaged files give empty answers, never a crash.
class HelpFile {
  public:
    /// The context number of the main topic, as the main panel's help button asks for it.
    static constexpr std::uint32_t kMainContext = 200;

    /// Opens `file`; null when it is missing or not a compiled help file.
    static std::unique_ptr<HelpFile> open(const std::filesystem::path& file);
    ~HelpFile();
    HelpFile(const HelpFile&) = delete;
    HelpFile& operator=(const HelpFile&) = delete;

    /// The topic path ("/index.html") that context number `context` opens, from the file's
    /// context map (/#IVB pairs of context number and /#STRINGS offset); nothing when the
    /// number is not mapped or the map is damaged.
    std::optional<std::string> topicForContext(std::uint32_t context) const;

    /// The bytes of the object at `path` ("/index.html"); nothing when there is no such object.
    std::optional<std::vector<std::uint8_t>> read(const std::string& path) const;

    /// Paths of the ordinary files (pages, pictures, style sheets) in the archive.
    std::vector<std::string> topics() const;

  private:
    explicit HelpFile(chmFile* handle) : handle_(handle) {}
    chmFile* handle_;
};

/// The file in `folder` whose name equals `name` without regard to case ("Orvalin.chm" finds
/// "orvalin.chm"); an exact match wins. Nothing when there is none.
std::optional<std::filesystem::path> findFileIgnoringCase(const std::filesystem::path& folder,
                                                          const std::string& name);

} // namespace orvalin
