// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/core/ini_document.h"

#include "base/windows1252.h"

#include <algorithm>
#include <unordered_map>

namespace orvalin {
namespace {

// The profile-string functions count the end-of-file mark (Ctrl-Z) as a blank too.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == '\x1A';
}

// The result is a view into the same buffer, which parse() relies on to turn a trimmed line back
// into offsets. Text made only of blanks gives an empty view.
std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A trimmed line's meaning: a section header, or a key with its value (the raw text after
// "="), or neither (a comment, or a line that is neither a header nor has a key).
struct LineMeaning {
    bool isHeader = false;
    std::string_view name; // section name or key
    std::string_view rawValue;
};

// The line must be trimmed and not empty, because front() is read without a check; parse() stores
// no empty lines and setValue() builds none. The returned views point into the line and last only
// as long as its buffer.
LineMeaning classify(std::string_view line) {
    LineMeaning meaning;
    if (line.front() == '[') {
        // The last "]" closes the name, so "[a]b] x" is a header named "a]b" and the text after
        // the bracket is ignored. A line with "[" but no "]" falls through and is read as a key:
        // "[x=1" has the key "[x".
        if (const auto close = line.rfind(']'); close != std::string_view::npos) {
            meaning.isHeader = true;
            meaning.name = trim(line.substr(1, close - 1));
            return meaning;
        }
    }
    if (line.front() == ';') {
        return meaning;
    }
    // Without "=" the position is npos and substr() takes the whole line, so a lone word is a key
    // with an empty value. "=5" gives an empty name, which callers skip like a comment.
    const auto equals = line.find('=');
    meaning.name = trim(line.substr(0, equals));
    if (equals != std::string_view::npos) {
        meaning.rawValue = trim(line.substr(equals + 1));
    }
    return meaning;
}

// The quotes go before the cut, so the limit counts only the characters between them. One pair is
// removed and blanks inside it stay; a lone quote mark is kept because of the size check. The cut
// is made on Windows-1252 bytes, one per character, so it cannot split a character, though the
// UTF-8 result may be longer than the limit.
std::string readValue(std::string_view raw) {
    if (raw.size() >= 2 && (raw.front() == '"' || raw.front() == '\'') &&
        raw.back() == raw.front()) {
        raw = raw.substr(1, raw.size() - 2);
    }
    return windows1252ToUtf8(raw.substr(0, IniDocument::kMaxValueLength));
}

// Names that NoCaseEqual treats as equal must hash alike, or the maps would miss duplicates that
// differ in case. Each byte is therefore folded to upper case before hashing.
struct NoCaseHash {
    std::size_t operator()(const std::string& text) const {
        std::string folded(text.size(), '\0');
        std::transform(text.begin(), text.end(), folded.begin(), [](char c) {
            return static_cast<char>(windows1252ToUpper(static_cast<unsigned char>(c)));
        });
        return std::hash<std::string>{}(folded);
    }
};

struct NoCaseEqual {
    bool operator()(const std::string& a, const std::string& b) const {
        return windows1252EqualNoCase(a, b);
    }
};

bool holdsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

IniDocument IniDocument::parse(std::string_view fileBytes) {
    IniDocument document;
    document.text_.assign(fileBytes);
    const std::string_view text = document.text_;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto lineEnd = std::min(text.find_first_of("\r\n", pos), text.size());
        auto line = trim(text.substr(pos, lineEnd - pos));
        // A byte-order mark from an editor must not hide the first section's header.
        while (document.lines_.empty() && line.starts_with("\xEF\xBB\xBF")) {
            // Trimming again removes blanks behind the mark. A line holding nothing but the mark
            // becomes empty and is not stored, so the next line is still checked for one.
            line = trim(line.substr(3));
        }
        if (!line.empty()) {
            // Offsets are stored instead of views because text_ grows in appendLine() and may move
            // in memory; an offset stays right when it does.
            const auto begin = static_cast<std::size_t>(line.data() - text.data());
            document.lines_.push_back({begin, begin + line.size()});
        }
        // At most one CR and then one LF are consumed, so CR LF counts as a single line end. LF CR
        // counts as two, with an empty line between them that is dropped.
        pos = lineEnd;
        if (pos < text.size() && text[pos] == '\r') {
            ++pos;
        }
        if (pos < text.size() && text[pos] == '\n') {
            ++pos;
        }
    }
    return document;
}

std::string IniDocument::serialize() const {
    std::string out;
    // The order comes from lines_, not from text_, which may also hold bytes of replaced or erased
    // lines that no range refers to any more.
    for (const Line& line : lines_) {
        out += lineText(line);
        out += "\r\n";
    }
    return out;
}

std::vector<IniEntry> IniDocument::entries(std::string_view section) const {
    const auto header = findSection(utf8ToWindows1252(section));
    if (header == std::string::npos) {
        return {};
    }
    return sectionEntries(header);
}

std::vector<IniSection> IniDocument::sections() const {
    std::vector<IniSection> sections;
    std::unordered_map<std::string, bool, NoCaseHash, NoCaseEqual> seen;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto meaning = classify(lineText(lines_[i]));
        // try_emplace() reports false for a name already seen, so after "[Main]" a later "[MAIN]"
        // is passed over and the first spelling is the one listed.
        if (meaning.isHeader && seen.try_emplace(std::string(meaning.name), true).second) {
            sections.push_back({windows1252ToUtf8(meaning.name), sectionEntries(i)});
        }
    }
    return sections;
}

std::vector<IniEntry> IniDocument::sectionEntries(std::size_t header) const {
    std::vector<IniEntry> entries;
    std::unordered_map<std::string, std::string, NoCaseHash, NoCaseEqual> firstValues;
    std::vector<std::string> names;
    // This starts at 16383. Names of 99 bytes cost 100 each, so 163 of them fit and 83 bytes
    // remain; a later name of up to 82 bytes can still be listed after a longer one was left out.
    std::size_t bufferLeft = kKeyNamesBufferSize - 1; // the list's final terminator
    const auto end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const auto meaning = classify(lineText(lines_[i]));
        if (meaning.name.empty()) {
            continue;
        }
        std::string name(meaning.name);
        // The first value of a name wins, but repeated names stay in the list: "a=1" and "A=2"
        // give two entries, both with the value 1. The value is recorded before the space check,
        // so at() below finds one for every listed name.
        firstValues.try_emplace(name, readValue(meaning.rawValue));
        if (name.size() + 1 <= bufferLeft) {
            bufferLeft -= name.size() + 1;
            names.push_back(std::move(name));
        }
    }
    entries.reserve(names.size());
    for (const std::string& name : names) {
        entries.push_back({windows1252ToUtf8(name), firstValues.at(name)});
    }
    return entries;
}

std::optional<std::string> IniDocument::value(std::string_view section,
                                              std::string_view key) const {
    const auto header = findSection(utf8ToWindows1252(section));
    if (header == std::string::npos) {
        return std::nullopt;
    }
    const auto key1252 = utf8ToWindows1252(key);
    const auto end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const auto meaning = classify(lineText(lines_[i]));
        if (!meaning.name.empty() && windows1252EqualNoCase(meaning.name, key1252)) {
            return readValue(meaning.rawValue);
        }
    }
    return std::nullopt;
}

void IniDocument::eraseSection(std::string_view section) {
    const auto name1252 = utf8ToWindows1252(section);
    // The flag lives outside the lambda so that a header's verdict carries over to the lines below
    // it, until the next header decides anew. Lines before the first header are kept, as the flag
    // starts out false.
    bool erasing = false;
    std::erase_if(lines_, [&](const Line& line) {
        const auto meaning = classify(lineText(line));
        if (meaning.isHeader) {
            erasing = windows1252EqualNoCase(meaning.name, name1252);
        }
        return erasing;
    });
}

bool IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
    const auto section1252 = utf8ToWindows1252(trim(section));
    const auto key1252 = utf8ToWindows1252(trim(key));
    // Blanks around a value would be trimmed when it is read; the line holds none.
    const auto value1252 = utf8ToWindows1252(trim(value));
    // Each test guards how classify() would read the line back: key "a=b" with value 1 would
    // return as key "a" with value "b=1", and a leading "[" or ";" could turn the key into a
    // header or a comment. The tests for empty names come first because front() needs a character.
    // "=" is allowed in the value, since a line is split at its first one.
    if (section1252.empty() || key1252.empty() || holdsLineBreak(section1252) ||
        section1252.find(']') != std::string::npos || holdsLineBreak(key1252) ||
        key1252.find('=') != std::string::npos || key1252.front() == '[' ||
        key1252.front() == ';' || holdsLineBreak(value1252)) {
        return false;
    }
    const std::string line = key1252 + "=" + value1252;
    auto header = findSection(section1252);
    if (header == std::string::npos) {
        // The new header takes the index one past the old last line. sectionEnd() then gives
        // header + 1, the search loop runs zero times and the key lands right below the header.
        header = lines_.size();
        appendLine("[" + section1252 + "]", header);
    }
    const auto end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const auto meaning = classify(lineText(lines_[i]));
        if (!meaning.name.empty() && windows1252EqualNoCase(meaning.name, key1252)) {
            // Erasing and inserting at the same index keeps the key's place among its neighbours.
            // The whole line is replaced, so the key also takes the caller's spelling. Only the
            // first match changes, which is the one value() reads.
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
            appendLine(line, i);
            return true;
        }
    }
    appendLine(line, end);
    return true;
}

std::string_view IniDocument::lineText(const Line& line) const {
    // The view is valid only until text_ changes, so it must not be used after appendLine().
    return std::string_view(text_).substr(line.begin, line.end - line.begin);
}

std::size_t IniDocument::findSection(std::string_view name1252) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto meaning = classify(lineText(lines_[i]));
        if (meaning.isHeader && windows1252EqualNoCase(meaning.name, name1252)) {
            return i;
        }
    }
    return std::string::npos;
}

// For the last section this is lines_.size(), which is also a valid place to insert.
std::size_t IniDocument::sectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < lines_.size() && !classify(lineText(lines_[i])).isHeader) {
        ++i;
    }
    return i;
}

// Bytes are only added at the end of text_, so the ranges of existing lines stay correct. The text
// must be one trimmed, non-empty line, since nothing here checks it.
void IniDocument::appendLine(std::string_view text, std::size_t at) {
    const auto begin = text_.size();
    text_ += text;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), {begin, text_.size()});
}

} // namespace orvalin
