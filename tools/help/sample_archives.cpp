// SPDX-License-Identifier: GPL-3.0-or-later
#include "sample_archives.h"

#include "app/help/help_contexts.h"
#include "chm_writer.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace orvalin::help {

const std::string_view kSamplePage = "<html><head><title>Sample</title></head><body><p>Help</p>"
                                     "<img src=\"pic.png\"></body></html>";

namespace {

using Bytes = std::vector<std::uint8_t>;

// Places in an archive from buildChmArchive: the file header, the directory header right after
// the header section, and the single listing chunk after that.
constexpr std::size_t kContentOffsetField = 0x58;
constexpr std::size_t kDirectoryOffsetField = 0x48;
constexpr std::size_t kDirectory = 0x78;
constexpr std::size_t kChunkBytesField = kDirectory + 0x10;
constexpr std::size_t kChunkCountField = kDirectory + 0x2C;
constexpr std::size_t kChunk = kDirectory + 0x54;
constexpr std::size_t kFreeBytesField = kChunk + 4;
constexpr std::size_t kNextChunkField = kChunk + 0x10;

Bytes bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

void put32(Bytes& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

void put64(Bytes& out, std::size_t at, std::uint64_t v) {
    put32(out, at, static_cast<std::uint32_t>(v));
    put32(out, at + 4, static_cast<std::uint32_t>(v >> 32));
}

void append32(Bytes& out, std::uint32_t v) {
    out.resize(out.size() + 4);
    put32(out, out.size() - 4, v);
}

// The directory entry of `path` as buildChmArchive wrote it: the name, then section 0.
std::size_t sectionByteOf(const Bytes& archive, std::string_view path) {
    const Bytes name = bytesOf(path);
    const auto found =
        std::search(archive.begin() + kChunk, archive.end(), name.begin(), name.end());
    if (found == archive.end())
        throw std::logic_error("sample archive lacks an entry");
    return static_cast<std::size_t>(found - archive.begin()) + name.size();
}

std::vector<ChmEntry> sampleEntries(std::string_view page = kSamplePage) {
    Bytes ivb;
    append32(ivb, 8);
    append32(ivb, orvalin::kMainHelpContext);
    append32(ivb, 1); // "index.html" at offset 1 of /#STRINGS
    Bytes strings = {0};
    const Bytes main = bytesOf("index.html");
    strings.insert(strings.end(), main.begin(), main.end());
    strings.push_back(0);
    return {
        {"/#IVB", ivb},
        {"/#STRINGS", strings},
        {"/index.html", bytesOf(page)},
        {"/pic.png", bytesOf("\x89PNG not really")},
    };
}

// The objects a compressed section needs, each lying in the way that has crashed readers:
// a window size of 1, a reset table whose block length is 0, and LZX data that is noise.
Bytes compressedSectionArchive() {
    std::vector<ChmEntry> entries = sampleEntries();
    const std::string storage = "::DataSpace/Storage/MSCompressed/";
    Bytes nameList;
    for (std::uint8_t b : {0x1A, 0, 2, 0, 12, 0}) // byte length, two names, "Uncompressed"
        nameList.push_back(b);
    for (char c : std::string_view("Uncompressed"))
        nameList.insert(nameList.end(), {static_cast<std::uint8_t>(c), 0});
    nameList.insert(nameList.end(), {0, 0, 12, 0});
    for (char c : std::string_view("MSCompressed"))
        nameList.insert(nameList.end(), {static_cast<std::uint8_t>(c), 0});
    nameList.insert(nameList.end(), {0, 0});
    Bytes control;
    append32(control, 6);
    control.insert(control.end(), {'L', 'Z', 'X', 'C'});
    for (std::uint32_t v : {2u, 1u /* window size */, 1u, 0u, 0u})
        append32(control, v);
    Bytes reset;
    for (std::uint32_t v : {2u, 1u, 8u, 0x28u})
        append32(reset, v);
    reset.resize(reset.size() + 16, 0); // uncompressed and compressed length: 0
    reset.resize(reset.size() + 8, 0);  // block length: 0
    reset.resize(reset.size() + 8, 0);  // first block at 0
    Bytes content(256);
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<std::uint8_t>(i * 73 + 41);
    entries.push_back({"::DataSpace/NameList", nameList});
    entries.push_back({storage + "ControlData", control});
    entries.push_back({storage + "Content", content});
    entries.push_back(
        {storage + "Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable",
         reset});
    Bytes archive = buildChmArchive(std::move(entries));
    // The page and its picture now claim to live in the compressed section.
    archive[sectionByteOf(archive, "/index.html")] = 1;
    archive[sectionByteOf(archive, "/pic.png")] = 1;
    return archive;
}

} // namespace

std::vector<std::uint8_t> sampleArchive(std::string_view page) {
    return buildChmArchive(sampleEntries(page));
}

std::vector<DamagedArchive> damagedArchives() {
    const Bytes good = sampleArchive();
    std::vector<DamagedArchive> out;
    const auto variant = [&](const std::string& name, auto&& damage) {
        Bytes bytes = good;
        damage(bytes);
        out.push_back({name, std::move(bytes)});
    };
    out.push_back({"compressed-section", compressedSectionArchive()});
    variant("directory-past-end", [](Bytes& b) { put64(b, kDirectoryOffsetField, b.size() - 8); });
    variant("content-past-end", [](Bytes& b) { put64(b, kContentOffsetField, b.size() - 2); });
    variant("content-offset-huge", [](Bytes& b) { put64(b, kContentOffsetField, ~0ull - 4); });
    variant("chunk-size-zero", [](Bytes& b) { put32(b, kChunkBytesField, 0); });
    variant("chunk-count-huge", [](Bytes& b) { put32(b, kChunkCountField, 0xFFFFFFFF); });
    variant("free-space-past-chunk", [](Bytes& b) { put32(b, kFreeBytesField, 0xFFFFFF00); });
    variant("chunk-links-to-itself", [](Bytes& b) { put32(b, kNextChunkField, 0); });
    variant("entry-numbers-run-together", [](Bytes& b) {
        // The page's offset swallows the bytes after it as one long directory number.
        const std::size_t section = sectionByteOf(b, "/index.html");
        b[section + 1] = 0xFF; // offset: continues into the following bytes
    });
    variant("name-runs-past-chunk", [](Bytes& b) { b[kChunk + 0x14] = 0x7F; });
    return out;
}

} // namespace orvalin::help
