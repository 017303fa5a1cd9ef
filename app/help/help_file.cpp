#include "app/help/help_file.h"

#include <algorithm>
#include <cctype>
#include <chm_lib.h>
#include <system_error>

namespace orvalin {

namespace {

// Context maps and pages are small; a larger object is damage, not help.
constexpr std::uint64_t kMaxObjectBytes = 32u << 20;

std::uint32_t readU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
           (std::uint32_t{bytes[at + 3]} << 24);
}

int collectFile(chmFile*, chmUnitInfo* unit, void* context) {
    auto& paths = *static_cast<std::vector<std::string>*>(context);
    paths.emplace_back(unit->path);
    return CHM_ENUMERATOR_CONTINUE;
}

} // namespace

std::unique_ptr<HelpFile> HelpFile::open(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return nullptr;
    chmFile* handle = chm_open(file.c_str());
    if (handle == nullptr)
        return nullptr;
    return std::unique_ptr<HelpFile>(new HelpFile(handle));
}

HelpFile::~HelpFile() {
    chm_close(handle_);
}

std::optional<std::vector<std::uint8_t>> HelpFile::read(const std::string& path) const {
    chmUnitInfo unit{};
    if (chm_resolve_object(handle_, path.c_str(), &unit) != CHM_RESOLVE_SUCCESS ||
        unit.length > kMaxObjectBytes)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(unit.length));
    if (!bytes.empty() && chm_retrieve_object(handle_, &unit, bytes.data(), 0,
                                              static_cast<LONGINT64>(bytes.size())) !=
                              static_cast<LONGINT64>(bytes.size()))
        return std::nullopt;
    return bytes;
}

std::optional<std::string> HelpFile::topicForContext(std::uint32_t context) const {
    const auto map = read("/#IVB");
    const auto strings = read("/#STRINGS");
    if (!map || !strings || map->size() < 4)
        return std::nullopt;
    const std::size_t pairBytes = std::min<std::size_t>(readU32(*map, 0), map->size() - 4);
    for (std::size_t at = 4; at + 8 <= 4 + pairBytes; at += 8) {
        if (readU32(*map, at) != context)
            continue;
        const std::size_t offset = readU32(*map, at + 4);
        if (offset >= strings->size())
            return std::nullopt;
        const auto begin = strings->begin() + static_cast<std::ptrdiff_t>(offset);
        const auto end = std::find(begin, strings->end(), std::uint8_t{0});
        std::string topic(begin, end);
        if (topic.empty())
            return std::nullopt;
        // Paths in the map are relative to the archive's root.
        return topic.front() == '/' ? topic : "/" + topic;
    }
    return std::nullopt;
}

std::vector<std::string> HelpFile::topics() const {
    std::vector<std::string> paths;
    chm_enumerate(handle_, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, collectFile, &paths);
    return paths;
}

std::optional<std::filesystem::path> findFileIgnoringCase(const std::filesystem::path& folder,
                                                          const std::string& name) {
    const auto lowered = [](std::string s) {
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    std::error_code error;
    if (std::filesystem::is_regular_file(folder / name, error))
        return folder / name;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (lowered(entry.path().filename().string()) == lowered(name) &&
            entry.is_regular_file(error))
            return entry.path();
    }
    return std::nullopt;
}

} // namespace orvalin
