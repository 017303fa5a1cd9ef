// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/help/help_file.h"

#include "base/file_io.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <system_error>

namespace orvalin {

namespace {

// Help files are small; a larger file is damage or something else, not help.
constexpr std::size_t kMaxHelpFileBytes = 16u << 20;

// The reads from 0x48 in fromBytes set these minimums: two 8-byte fields end at 0x58, and the
// third one that version 3 adds ends at 0x60.
constexpr std::size_t kItsfV2HeaderBytes = 0x58;
constexpr std::size_t kItsfV3HeaderBytes = 0x60;
constexpr std::size_t kItspHeaderBytes = 0x54;
constexpr std::size_t kPmglHeaderBytes = 0x14;

/// Reads little-endian numbers and directory numbers from a byte range, refusing to step past
/// its end. Every read reports failure instead of touching memory outside the range.
class Reader {
  public:
    Reader(std::span<const std::uint8_t> bytes, std::uint64_t begin, std::uint64_t end)
        : bytes_(bytes), at_(begin), end_(std::min<std::uint64_t>(end, bytes.size())) {}

    std::uint64_t position() const { return at_; }
    bool atEnd() const { return at_ >= end_; }

    // Comparing with what is left, instead of adding count to the position, keeps a huge count
    // from wrapping round; testing the position first does the same for the subtraction.
    bool has(std::uint64_t count) const { return at_ <= end_ && count <= end_ - at_; }

    // Width must be at most 8, the size of the result. The bytes 34 12 read with width 2 give
    // 0x1234. A failed read leaves the position unchanged.
    std::optional<std::uint64_t> little(std::size_t width) {
        if (!has(width))
            return std::nullopt;
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i)
            value |= std::uint64_t{bytes_[at_ + i]} << (8 * i);
        at_ += width;
        return value;
    }

    bool tag(std::string_view expected) {
        if (!has(expected.size()) ||
            !std::equal(expected.begin(), expected.end(), bytes_.begin() + at_))
            return false;
        at_ += expected.size();
        return true;
    }

    /// A directory number: big-endian groups of 7 bits, the high bit set on all but the last.
    std::optional<std::uint64_t> encint() {
        // The bytes 0x81 0x00 give 1, then 1 * 128 + 0 = 128. A number still unfinished at the end
        // of the range fails.
        std::uint64_t value = 0;
        while (has(1)) {
            const std::uint8_t byte = bytes_[at_++];
            // Another shift would push set bits out of the top, so a number too large for 64 bits
            // is refused.
            if (value > (UINT64_MAX >> 7))
                return std::nullopt;
            value = (value << 7) | (byte & 0x7F);
            if ((byte & 0x80) == 0)
                return value;
        }
        return std::nullopt;
    }

    std::optional<std::string> text(std::uint64_t length) {
        if (!has(length))
            return std::nullopt;
        std::string out(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                        bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + length));
        at_ += length;
        return out;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::uint64_t at_;
    std::uint64_t end_;
};

// Nothing is checked here: the caller must ensure that four bytes exist from at. The top byte is
// widened first because shifting an int by 24 could reach its sign bit.
std::uint32_t readU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
           (std::uint32_t{bytes[at + 3]} << 24);
}

// Strings of different lengths compare unequal. The casts are needed because tolower is undefined
// for negative char values other than EOF.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::unique_ptr<HelpFile> HelpFile::open(const std::filesystem::path& file) {
    // readWholeFile refuses folders, pipes and devices without blocking on them.
    const FileContents contents = readWholeFile(file.string(), kMaxHelpFileBytes);
    if (contents.status != FileContents::Status::Read)
        return nullptr;
    return fromBytes(
        {reinterpret_cast<const std::uint8_t*>(contents.bytes.data()), contents.bytes.size()});
}

std::unique_ptr<HelpFile> HelpFile::fromBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxHelpFileBytes)
        return nullptr;
    // The file header: version, where the directory is, where the content starts.
    Reader header(bytes, 0, bytes.size());
    if (!header.tag("ITSF"))
        return nullptr;
    const auto version = header.little(4);
    const auto headerBytes = header.little(4);
    if (!version || (*version != 2 && *version != 3) || !headerBytes ||
        *headerBytes < (*version == 3 ? kItsfV3HeaderBytes : kItsfV2HeaderBytes) ||
        *headerBytes > bytes.size())
        return nullptr;
    Reader placement(bytes, 0x48, *headerBytes);
    const auto directoryOffset = placement.little(8);
    const auto directoryBytes = placement.little(8);
    if (!directoryOffset || !directoryBytes || *directoryOffset > bytes.size() ||
        *directoryBytes > bytes.size() - *directoryOffset)
        return nullptr;
    // For version 2 the content starts right behind the directory. In both versions the offset is
    // at most the file's size, which read() relies on when it subtracts it.
    std::uint64_t contentOffset = *directoryOffset + *directoryBytes;
    if (*version == 3) {
        const auto stored = placement.little(8);
        if (!stored || *stored > bytes.size())
            return nullptr;
        contentOffset = *stored;
    }

    // The directory header: the size and number of the chunks that follow it.
    const std::uint64_t directoryEnd = *directoryOffset + *directoryBytes;
    Reader directory(bytes, *directoryOffset, directoryEnd);
    if (!directory.tag("ITSP") || !directory.little(4))
        return nullptr;
    const auto itspBytes = directory.little(4);
    directory.little(4);
    const auto chunkBytes = directory.little(4);
    // The five reads above took 0x14 bytes, so has() asks for the rest of the 0x54-byte header.
    // The minimum chunk size keeps the free space check below from wrapping.
    if (!itspBytes || *itspBytes < kItspHeaderBytes || *itspBytes > *directoryBytes ||
        !chunkBytes || *chunkBytes < kPmglHeaderBytes || !directory.has(kItspHeaderBytes - 0x14))
        return nullptr;
    Reader counts(bytes, *directoryOffset + 0x2C, directoryEnd);
    const auto chunkCount = counts.little(4);
    const std::uint64_t chunksBegin = *directoryOffset + *itspBytes;
    // Both factors come from 4-byte fields, so the 64-bit product cannot overflow. Once this test
    // passes, each chunk lies wholly inside the directory.
    if (!chunkCount || *chunkCount * *chunkBytes > directoryEnd - chunksBegin)
        return nullptr;

    // Every listing chunk, visited by its place in the directory rather than through the
    // chunks' own links, so a damaged link can neither loop nor leave the directory. Index
    // chunks only speed up lookups and are not needed.
    auto help = std::unique_ptr<HelpFile>(new HelpFile());
    for (std::uint64_t index = 0; index < *chunkCount; ++index) {
        const std::uint64_t chunkBegin = chunksBegin + index * *chunkBytes;
        Reader chunk(bytes, chunkBegin, chunkBegin + *chunkBytes);
        if (!chunk.tag("PMGL"))
            continue;
        const auto freeBytes = chunk.little(4);
        // Entries run from behind the chunk header to the free space at its end: with 0x1000 bytes
        // and 0xF00 free, they occupy 0x14 up to 0x100.
        if (!freeBytes || *freeBytes > *chunkBytes - kPmglHeaderBytes)
            return nullptr;
        Reader listed(bytes, chunkBegin + kPmglHeaderBytes, chunkBegin + *chunkBytes - *freeBytes);
        // Each pass either returns or consumes at least four bytes, one for each number, so the
        // loop ends. One broken entry rejects the whole file.
        while (!listed.atEnd()) {
            const auto nameBytes = listed.encint();
            auto name = nameBytes ? listed.text(*nameBytes) : std::nullopt;
            const auto section = listed.encint();
            const auto offset = listed.encint();
            const auto length = listed.encint();
            if (!name || !section || !offset || !length)
                return nullptr;
            // Section, offset and length are stored unchecked; read() tests them when the object
            // is asked for, so a bad range costs only that object.
            help->entries_.push_back({std::move(*name), *section, *offset, *length});
        }
    }
    // The object keeps its own copy because the buffer that open() passes in is gone when open()
    // returns.
    help->bytes_.assign(bytes.begin(), bytes.end());
    help->contentOffset_ = contentOffset;
    return help;
}

// The exact spelling is tried first, so entries that differ only in case can each be reached;
// after that the first match in directory order wins. The pointer leads into entries_, so it must
// not outlive this object.
const HelpFile::Entry* HelpFile::find(const std::string& path) const {
    const auto exact = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const Entry& e) { return e.path == path; });
    if (exact != entries_.end())
        return &*exact;
    const auto loose = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return equalIgnoringCase(e.path, path);
    });
    return loose != entries_.end() ? &*loose : nullptr;
}

std::optional<std::vector<std::uint8_t>> HelpFile::read(const std::string& path) const {
    const Entry* entry = find(path);
    // Section 0 is the uncompressed one; the content must lie wholly inside the file.
    if (entry == nullptr || entry->section != 0)
        return std::nullopt;
    const std::uint64_t contentBytes = bytes_.size() - contentOffset_;
    // With 1000 content bytes and an offset of 900, a length of up to 100 passes. A length of zero
    // gives an empty vector, not a missing object.
    if (entry->offset > contentBytes || entry->length > contentBytes - entry->offset)
        return std::nullopt;
    const auto begin = bytes_.begin() + static_cast<std::ptrdiff_t>(contentOffset_ + entry->offset);
    return std::vector<std::uint8_t>(begin, begin + static_cast<std::ptrdiff_t>(entry->length));
}

// A map that holds only its 4-byte size field still counts as readable: it maps no number, and
// HelpViewer then shows nothing instead of calling the file damaged.
bool HelpFile::hasContextMap() const {
    const auto map = read("/#IVB");
    return map && map->size() >= 4 && read("/#STRINGS");
}

std::optional<std::string> HelpFile::topicForContext(std::uint32_t context) const {
    const auto map = read("/#IVB");
    const auto strings = read("/#STRINGS");
    if (!map || !strings || map->size() < 4)
        return std::nullopt;
    // The first word is the size of the pairs in bytes, cut to what is really there. With 20
    // bytes, the pairs at 4 and 12 are read and the last 4 bytes, half a pair, are ignored.
    const std::size_t pairBytes = std::min<std::size_t>(readU32(*map, 0), map->size() - 4);
    for (std::size_t at = 4; at + 8 <= 4 + pairBytes; at += 8) {
        if (readU32(*map, at) != context)
            continue;
        // The first pair with the number decides: if its offset or name is unusable, later pairs
        // are not tried.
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
    for (const Entry& entry : entries_) {
        const std::string& p = entry.path;
        if (p.size() > 1 && p.front() == '/' && p[1] != '#' && p[1] != '$' && p.back() != '/')
            paths.push_back(p);
    }
    return paths;
}

std::optional<std::filesystem::path> findFileIgnoringCase(const std::filesystem::path& folder,
                                                          const std::string& name) {
    std::error_code error;
    if (std::filesystem::is_regular_file(folder / name, error))
        return folder / name;
    // With the error code, a folder that cannot be opened yields no entries instead of an
    // exception. The order of entries is unspecified, so among several names that differ only in
    // case the one found is not fixed.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (equalIgnoringCase(entry.path().filename().string(), name) &&
            entry.is_regular_file(error))
            return entry.path();
    }
    return std::nullopt;
}

} // namespace orvalin
