// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the program's compiled help file from the HTML pages in assets/help.
//
// Usage: orvalin_make_help_file <output.chm> <main page> [<other page or style sheet> ...]
//
// Pages are stored at the archive's root under their file names; the table of contents lists
// the HTML pages in command-line order under the titles of their <title> elements.
//
// How the main topic's context number is found: /#IVB holds a 32-bit byte count followed by pairs
// of 32-bit numbers (context number, offset into /#STRINGS); /#STRINGS holds NUL-terminated topic
// paths relative to the archive's root. The pair (that number, offset of "index.html") makes it
// open the main page. /#SYSTEM also names the main page as the default topic and the table of
// contents file, as compiled help files do.

#include "app/help/help_contexts.h"
#include "chm_writer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using orvalin::help::ChmEntry;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kTitle = "Orvalin Help";
constexpr const char* kContentsFile = "toc.hhc";

Bytes readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string titleOf(const Bytes& page, const std::string& fallback) {
    const std::string text(page.begin(), page.end());
    const auto start = text.find("<title>");
    const auto stop = text.find("</title>");
    if (start == std::string::npos || stop == std::string::npos || stop < start)
        return fallback;
    return text.substr(start + 7, stop - start - 7);
}

void put16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(Bytes& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// One #SYSTEM record: code, length, data.
void systemRecord(Bytes& out, std::uint16_t code, const Bytes& data) {
    put16(out, code);
    put16(out, static_cast<std::uint16_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
}

Bytes zString(const std::string& s) {
    Bytes bytes(s.begin(), s.end());
    bytes.push_back(0);
    return bytes;
}

Bytes systemFile(const std::string& mainPage) {
    Bytes out;
    put32(out, 3); // version
    systemRecord(out, 0, zString(kContentsFile));
    systemRecord(out, 2, zString(mainPage));
    systemRecord(out, 3, zString(kTitle));
    Bytes locale;
    put32(locale, 0x0409); // language of the pages
    locale.resize(36, 0);  // no search, no keyword links, no time stamp
    systemRecord(out, 4, locale);
    systemRecord(out, 6, zString("orvalin"));
    systemRecord(out, 9, zString("Orvalin help builder 1.0"));
    return out;
}

Bytes contentsFile(const std::vector<std::pair<std::string, std::string>>& topics) {
    std::string text =
        "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n<HTML><HEAD></HEAD><BODY>\n"
        "<OBJECT type=\"text/site properties\"></OBJECT>\n<UL>\n";
    for (const auto& [name, title] : topics) {
        text.append("<LI><OBJECT type=\"text/sitemap\">\n<param name=\"Name\" value=\"")
            .append(title)
            .append("\">\n<param name=\"Local\" value=\"")
            .append(name)
            .append("\">\n</OBJECT>\n");
    }
    text += "</UL>\n</BODY></HTML>\n";
    return {text.begin(), text.end()};
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <output.chm> <main page> [<file> ...]\n", argv[0]);
        return 2;
    }
    try {
        std::vector<ChmEntry> entries;
        std::vector<std::pair<std::string, std::string>> topics;
        for (int i = 2; i < argc; ++i) {
            const std::filesystem::path source = argv[i];
            const std::string name = source.filename().string(); // never a build-machine path
            Bytes bytes = readFile(source);
            if (source.extension() == ".html")
                topics.emplace_back(name, titleOf(bytes, name));
            entries.push_back({"/" + name, std::move(bytes)});
        }
        const std::string mainPage = std::filesystem::path(argv[2]).filename().string();

        Bytes strings = {0}; // offset 0 is the empty string
        const auto mainOffset = static_cast<std::uint32_t>(strings.size());
        strings.insert(strings.end(), mainPage.begin(), mainPage.end());
        strings.push_back(0);
        Bytes ivb;
        put32(ivb, 8); // bytes of context pairs that follow
        put32(ivb, orvalin::kMainHelpContext);
        put32(ivb, mainOffset);

        entries.push_back({"/#IVB", std::move(ivb)});
        entries.push_back({"/#STRINGS", std::move(strings)});
        entries.push_back({"/#SYSTEM", systemFile(mainPage)});
        entries.push_back({std::string("/") + kContentsFile, contentsFile(topics)});

        const Bytes archive = orvalin::help::buildChmArchive(std::move(entries));
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(archive.data()),
                  static_cast<std::streamsize>(archive.size()));
        if (!out.flush())
            throw std::runtime_error(std::string("cannot write ") + argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvalin_make_help_file: %s\n", error.what());
        return 1;
    }
    return 0;
}
