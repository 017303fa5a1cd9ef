// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvalin {

/// One key of a section and its value, both UTF-8.
struct IniEntry {
    std::string key;
    std::string value;

    bool operator==(const IniEntry&) const = default;
};

/// One section of an INI file: its name and its keys, as IniDocument::entries() gives them.
struct IniSection {
    std::string name;
    std::vector<IniEntry> entries;
};

/// The text of an INI file, read and changed with the rules of the Windows profile-string
/// functions: section and key names compare without regard to case, names and values lose
/// their surrounding blanks, a value in one pair of matching quotes is read without them, and
/// lines end with CR LF when written (CR, LF or CR LF are accepted when read). The file's bytes
/// are Windows-1252; every name and value crossing this interface is UTF-8.
///
/// Lines the program does not touch (other sections, comments, text before the first section,
/// lines it cannot make sense of) are kept as they are.
class IniDocument {
  public:
    /// At most this many characters of a value are read (a 2048-character buffer with its
    /// terminator).
    static constexpr std::size_t kMaxValueLength = 2047;
    /// The key names of a section are read into this many bytes: each name with a terminator,
    /// plus one final terminator. Names that do not fit whole are left out.
    static constexpr std::size_t kKeyNamesBufferSize = 16384;

    static IniDocument parse(std::string_view fileBytes);

    /// The file's bytes, every line ended with CR LF.
    std::string serialize() const;

    /// The keys of the first section of that name, in file order, each with the value that
    /// value() gives for it; none when the section is missing. Key names are listed as long as
    /// they fit whole into kKeyNamesBufferSize bytes.
    std::vector<IniEntry> entries(std::string_view section) const;

    /// Every section as entries() reads it, in file order, in one pass over the file: for a
    /// name that occurs more than once only the first section of that name.
    std::vector<IniSection> sections() const;

    /// The value of the first such key of the first such section: trimmed, unquoted and cut to
    /// kMaxValueLength characters. Absent when the section or key is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    /// Removes every section of that name with all its lines.
    void eraseSection(std::string_view section);

    /// Sets a key, adding it at the end of its section and the section at the end of the file
    /// when missing. Blanks around the value are dropped, as reading would drop them. Returns
    /// false, changing nothing, for a name or value that a line cannot hold (an empty name, a line
    /// break, "=" in a key, "]" in a section name).
    bool setValue(std::string_view section, std::string_view key, std::string_view value);

  private:
    // One non-blank line of the file, trimmed, as a range of text_. Blank lines are dropped,
    // as the profile-string functions drop them when they rewrite a file.
    struct Line {
        std::size_t begin;
        std::size_t end;
    };

    std::string_view lineText(const Line& line) const;
    // Index of the first line of the first section of that name (its header), or npos.
    std::size_t findSection(std::string_view name1252) const;
    // One past the last line of the section whose header is at index header.
    std::size_t sectionEnd(std::size_t header) const;
    // The keys of the section whose header is at index header, as entries() lists them.
    std::vector<IniEntry> sectionEntries(std::size_t header) const;
    void appendLine(std::string_view text, std::size_t at);

    std::string text_; // Windows-1252 bytes the lines point into; set-up lines are appended
    std::vector<Line> lines_;
};

} // namespace orvalin
