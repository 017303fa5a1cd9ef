// SPDX-License-Identifier: GPL-3.0-or-later
#include "chm_writer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

namespace orvalin::help {

namespace {

// Lays out a Compiled HTML Help archive in memory: file header, header section 0, directory
// header, one listing chunk, then the files' bytes. buildChmArchive sorts the entries and gives
// each an offset into the content, and listingChunk turns both lists into the directory. The order
// matters, since offsets, directory and content must follow the same sorted sequence. Numbers are
// written low byte first, except the directory's variable-length ones.
constexpr std::uint32_t kItsfHeaderBytes = 0x60;
constexpr std::uint32_t kSection0Bytes = 0x18;
// Must equal what buildChmArchive writes for this header: a 4-byte tag, 12 numbers, a 16-byte GUID
// and 4 more numbers, 4 + 48 + 16 + 16 = 84 = 0x54.
constexpr std::uint32_t kItspHeaderBytes = 0x54;
constexpr std::uint32_t kChunkBytes = 0x1000;
constexpr std::uint32_t kPmglHeaderBytes = 0x14;
constexpr std::uint32_t kQuickRefDensity = 2; // a quick-reference offset every 1 + 2^2 entries
constexpr std::uint32_t kLanguageId = 0x0409; // English (United States)

constexpr std::array<std::uint8_t, 16> kItsfGuid1 = {
    0x10, 0xFD, 0x01, 0x7C, 0xAA, 0x7B, 0xD0, 0x11, 0x9E, 0x0C, 0x00, 0xA0, 0xC9, 0x22, 0xE6, 0xEC};
constexpr std::array<std::uint8_t, 16> kItsfGuid2 = {
    0x11, 0xFD, 0x01, 0x7C, 0xAA, 0x7B, 0xD0, 0x11, 0x9E, 0x0C, 0x00, 0xA0, 0xC9, 0x22, 0xE6, 0xEC};
constexpr std::array<std::uint8_t, 16> kItspGuid = {0x6A, 0x92, 0x02, 0x5D, 0x2E, 0x21, 0xD0, 0x11,
                                                    0x9D, 0xF9, 0x00, 0xA0, 0xC9, 0x22, 0xE6, 0xEC};

// A growing byte buffer. Shifts pick out the bytes, so the result does not depend on the byte
// order of the building machine.
class Out {
  public:
    std::vector<std::uint8_t> bytes;

    void u16(std::uint16_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    void u64(std::uint64_t v) {
        u32(static_cast<std::uint32_t>(v));
        u32(static_cast<std::uint32_t>(v >> 32));
    }
    void raw(const auto& range) { bytes.insert(bytes.end(), range.begin(), range.end()); }
    void text(std::string_view s) { raw(s); }
    /// Directory numbers: big-endian groups of 7 bits, the high bit set on all but the last.
    void encint(std::uint64_t v) {
        // Ten groups of 7 bits hold 70 bits, enough for any 64-bit value.
        std::array<std::uint8_t, 10> groups{};
        std::size_t count = 0;
        // Runs at least once, so 0 still yields one byte. Groups are collected lowest first and
        // written in reverse: 300 gives 44 and 2, written as 0x82 0x2C.
        do {
            groups[count++] = static_cast<std::uint8_t>(v & 0x7F);
            v >>= 7;
        } while (v != 0);
        while (count > 1)
            bytes.push_back(static_cast<std::uint8_t>(groups[--count] | 0x80));
        bytes.push_back(groups[0]);
    }
};

std::string lowered(const std::string& s) {
    std::string out = s;
    // tolower is undefined for negative values, so each char passes through unsigned char.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The listing chunk: entries, then free space, then quick-reference offsets and the entry count
// growing backwards from the chunk's end.
std::vector<std::uint8_t> listingChunk(const std::vector<ChmEntry>& entries,
                                       const std::vector<std::uint64_t>& offsets) {
    Out listed;
    std::vector<std::uint16_t> entryStarts;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Counted from the first entry, not from the chunk's start. The cast could only wrap in a
        // listing far beyond one chunk, which the size check below rejects.
        entryStarts.push_back(static_cast<std::uint16_t>(listed.bytes.size()));
        listed.encint(entries[i].path.size());
        listed.text(entries[i].path);
        listed.encint(0); // content section 0: stored uncompressed
        listed.encint(offsets[i]);
        listed.encint(entries[i].bytes.size());
    }
    const std::size_t interval = 1 + (std::size_t{1} << kQuickRefDensity);
    std::vector<std::uint16_t> quickRefs;
    // Entry 0 gets no reference. With an interval of 5, 12 entries give references to entries 5
    // and 10.
    for (std::size_t i = interval; i < entries.size(); i += interval)
        quickRefs.push_back(entryStarts[i]);
    // Two bytes for each reference and two for the entry count.
    const std::size_t tail = 2 * quickRefs.size() + 2;
    if (kPmglHeaderBytes + listed.bytes.size() + tail > kChunkBytes)
        throw std::runtime_error("help archive directory does not fit in one listing chunk");

    Out chunk;
    chunk.text("PMGL");
    // The free space runs from the last entry to the chunk's end, so it includes the tail: 1000
    // bytes of entries leave 4096 - 20 - 1000 = 3076.
    chunk.u32(static_cast<std::uint32_t>(kChunkBytes - kPmglHeaderBytes - listed.bytes.size()));
    chunk.u32(0);
    chunk.u32(0xFFFFFFFF); // no previous listing chunk
    chunk.u32(0xFFFFFFFF); // no next listing chunk
    chunk.raw(listed.bytes);
    // Zeroes the free space and makes the tail positions exist before put16 writes to them by
    // index.
    chunk.bytes.resize(kChunkBytes, 0);
    const auto put16 = [&](std::size_t at, std::uint16_t v) {
        chunk.bytes[at] = static_cast<std::uint8_t>(v);
        chunk.bytes[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    // The count takes bytes 4094 and 4095; the references follow downwards at 4092, 4090 and so
    // on.
    put16(kChunkBytes - 2, static_cast<std::uint16_t>(entries.size()));
    for (std::size_t m = 0; m < quickRefs.size(); ++m)
        put16(kChunkBytes - 2 - 2 * (m + 1), quickRefs[m]);
    return chunk.bytes;
}

} // namespace

std::vector<std::uint8_t> buildChmArchive(std::vector<ChmEntry> entries) {
    // Readers that search the listing expect it in case-insensitive order.
    std::sort(entries.begin(), entries.end(), [](const ChmEntry& a, const ChmEntry& b) {
        return lowered(a.path) < lowered(b.path);
    });
    // Offsets count from the start of the content and run parallel to the sorted entries: sizes
    // 100, 50 and 30 give 0, 100 and 150.
    std::vector<std::uint64_t> offsets;
    std::uint64_t contentBytes = 0;
    for (const ChmEntry& entry : entries) {
        offsets.push_back(contentBytes);
        contentBytes += entry.bytes.size();
    }
    const std::vector<std::uint8_t> chunk = listingChunk(entries, offsets);

    // The positions are worked out ahead because the headers name places further on: the directory
    // starts at 0x78 and the content at 0x78 + 0x54 + 0x1000 = 0x10CC.
    const std::uint64_t directoryOffset = kItsfHeaderBytes + kSection0Bytes;
    const std::uint64_t directoryBytes = kItspHeaderBytes + kChunkBytes;
    const std::uint64_t contentOffset = directoryOffset + directoryBytes;
    const std::uint64_t fileBytes = contentOffset + contentBytes;

    Out out;
    out.text("ITSF");
    out.u32(3);
    out.u32(kItsfHeaderBytes);
    out.u32(1);
    out.u32(0); // time stamp: none, so that builds are reproducible
    out.u32(kLanguageId);
    out.raw(kItsfGuid1);
    out.raw(kItsfGuid2);
    // Two pairs of offset and length, for header section 0 and for the directory, then the base
    // that the entries' offsets are added to.
    out.u64(kItsfHeaderBytes);
    out.u64(kSection0Bytes);
    out.u64(directoryOffset);
    out.u64(directoryBytes);
    out.u64(contentOffset);

    out.u32(0x01FE); // header section 0
    out.u32(0);
    out.u64(fileBytes);
    out.u32(0);
    out.u32(0);

    out.text("ITSP");
    out.u32(1);
    out.u32(kItspHeaderBytes);
    out.u32(0x0A);
    out.u32(kChunkBytes);
    out.u32(kQuickRefDensity);
    out.u32(1);          // index depth: listing chunks only
    out.u32(0xFFFFFFFF); // no index chunk
    out.u32(0);          // first listing chunk
    out.u32(0);          // last listing chunk
    out.u32(0xFFFFFFFF);
    out.u32(1); // directory chunks in all
    out.u32(kLanguageId);
    out.raw(kItspGuid);
    out.u32(kItspHeaderBytes);
    out.u32(0xFFFFFFFF);
    out.u32(0xFFFFFFFF);
    out.u32(0xFFFFFFFF);

    // The content must follow in the same sorted order, or the listed offsets would point into
    // other files.
    out.raw(chunk);
    for (const ChmEntry& entry : entries)
        out.raw(entry.bytes);
    return out.bytes;
}

} // namespace orvalin::help
