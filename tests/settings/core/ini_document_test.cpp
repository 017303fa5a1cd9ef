// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/core/ini_document.h"

#include <gtest/gtest.h>

namespace orvalin {
namespace {

// An expected std::nullopt means that the key is not found, which differs from "", a key that is
// there without a value.
struct ValueCase {
    const char* file;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

TEST(IniDocument, ReadsValuesByTheProfileStringRules) {
    // One pair of matching quotes is removed and no more, so a doubled pair leaves one and a lone
    // quote stays. Of equal keys or sections the first counts. Bytes that are not UTF-8 are read
    // as Windows-1252, so \xE9 becomes \xC3\xA9. A header without its closing bracket opens no
    // section, and the key below it is not found.
    const ValueCase cases[] = {
        {"[Form1]\r\nvrcounter1.value=150\r\n", "Form1", "vrcounter1.value", "150"},
        {"[FORM1]\nVrCounter1.Value=150\n", "form1", "vrcounter1.value", "150"},
        {"[Form1]\rkey=a\rother=b", "Form1", "other", "b"},
        {"  [ Form1 ]  \n  key  =  spaced value  \n", "Form1", "key", "spaced value"},
        {"[s]\nkey=\"quoted\"\n", "s", "key", "quoted"},
        {"[s]\nkey='single'\n", "s", "key", "single"},
        {"[s]\nkey=\"\"twice\"\"\n", "s", "key", "\"twice\""},
        {"[s]\nkey=\"mixed'\n", "s", "key", "\"mixed'"},
        {"[s]\nkey=\"\n", "s", "key", "\""},
        {"[s]\nkey=\"\"\n", "s", "key", ""},
        {"[s]\nkey=\" inner blanks \"\n", "s", "key", " inner blanks "},
        {"[s]\nkey=a=b\n", "s", "key", "a=b"},
        {"[s]\nkey\n", "s", "key", ""},
        {"[s]\nkey=first\nKEY=second\n", "s", "key", "first"},
        {"[s]\nkey=1\n[s]\nkey=2\n", "s", "key", "1"},
        {"[s]\nkey=\xE9t\xE9\n", "s", "key", "\xC3\xA9t\xC3\xA9"},
        {"[s]\nkey=1\x1A\n", "s", "key", "1"},
        {"\xEF\xBB\xBF[s]\nkey=bom\n", "s", "key", "bom"},
        {"key=before any section\n[s]\n", "s", "key", std::nullopt},
        {"[s]\n;key=comment\n", "s", "key", std::nullopt},
        {"[t]\nkey=1\n", "s", "key", std::nullopt},
        {"[s\nkey=1\n", "s", "key", std::nullopt},
        {"", "s", "key", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IniDocument::parse(c.file).value(c.section, c.key), c.expected) << c.file;
    }
}

TEST(IniDocument, CutsValuesTo2047Characters) {
    const std::string longValue(10'000, '7');
    const auto document = IniDocument::parse("[s]\nkey=" + longValue + "\n");
    EXPECT_EQ(document.value("s", "key"), std::string(2047, '7'));
    // The quotes go first, then the value is cut.
    const auto quoted = IniDocument::parse("[s]\nkey=\"" + std::string(3000, 'x') + "\"\n");
    // If the cut came first, the closing quote would be lost and the opening one would remain as
    // part of the value.
    EXPECT_EQ(quoted.value("s", "key"), std::string(2047, 'x'));
}

TEST(IniDocument, ListsTheKeysOfASectionInFileOrder) {
    const auto document = IniDocument::parse("[Form1]\n"
                                             "vrcounter2.value=abc\n"
                                             "\n"
                                             "; a comment\n"
                                             "=no key\n"
                                             "Extra\n"
                                             "VRCOUNTER2.VALUE=10\n"
                                             "[other]\n"
                                             "x=1\n");
    // The keys are listed as spelt, but each value is looked up by name, where case does not
    // matter and the first match wins. The second vrcounter2 line therefore shows "abc" and not
    // its own 10. Comments, blank lines and lines without a name are left out, while Extra, which
    // has no equals sign, gets an empty value.
    const std::vector<IniEntry> expected = {
        {"vrcounter2.value", "abc"}, {"Extra", ""}, {"VRCOUNTER2.VALUE", "abc"}};
    EXPECT_EQ(document.entries("form1"), expected);
    EXPECT_TRUE(document.entries("missing").empty());
}

TEST(IniDocument, ListsEverySectionOnceInFileOrder) {
    const auto document = IniDocument::parse("x=before any section\n"
                                             "[2]\n"
                                             "name=Second\n"
                                             "[1]\n"
                                             "name=First\n"
                                             "tempo=90\n"
                                             "[\xE9t\xE9]\n"
                                             "[2]\n"
                                             "name=Shadowed\n");
    const std::vector<IniSection> sections = document.sections();
    ASSERT_EQ(sections.size(), 3U);
    EXPECT_EQ(sections[0].name, "2");
    // The second [2] adds neither a section nor its entries, in line with value(), which also
    // reads the first of two equal sections.
    EXPECT_EQ(sections[0].entries, (std::vector<IniEntry>{{"name", "Second"}}));
    EXPECT_EQ(sections[1].name, "1");
    EXPECT_EQ(sections[1].entries, (std::vector<IniEntry>{{"name", "First"}, {"tempo", "90"}}));
    EXPECT_EQ(sections[2].name, "\u00e9t\u00e9");
    EXPECT_TRUE(sections[2].entries.empty());
    EXPECT_EQ(sections[0].entries, document.entries("2"));
}

TEST(IniDocument, ListsOnlyTheKeyNamesThatFitTheNameBuffer) {
    // 1000 names of 20 characters: with their terminators 780 fit into 16383 bytes.
    std::string file = "[s]\n";
    for (int i = 0; i < 1000; ++i) {
        file += "key" + std::string(12, 'k') + std::to_string(10000 + i) + "=v\n";
    }
    const auto entries = IniDocument::parse(file).entries("s");
    // A name takes 3 + 12 + 5 characters and a terminator, 21 bytes. 780 of them fill 16380 bytes,
    // and the 3 left cannot hold another. Numbering starts at 10000, so the last one listed ends
    // in 10779.
    ASSERT_EQ(entries.size(), 780u);
    EXPECT_EQ(entries.back().key, "key" + std::string(12, 'k') + "10779");
}

TEST(IniDocument, RewritesOneSectionInListOrderAndKeepsTheOthers) {
    auto document = IniDocument::parse("; settings\n"
                                       "[other]\n"
                                       "keep = this\n"
                                       "\n"
                                       "[TUTORFORM]\n"
                                       "form1.vrcounter1.value=150\n"
                                       "[after]\n"
                                       "z=1\n"
                                       "[tutorform]\n"
                                       "dup=1\n");
    // Erasing ignores case and takes out both sections of that name. The first setValue() after it
    // then opens the section anew, at the end of the document.
    document.eraseSection("tutorform");
    EXPECT_TRUE(document.setValue("tutorform", "suispinedit2.value", "5"));
    EXPECT_TRUE(document.setValue("tutorform", "label21.caption", "Label21"));
    // An existing key keeps its place but takes the spelling of the caller, so "keep = this"
    // becomes "KEEP=changed".
    EXPECT_TRUE(document.setValue("other", "KEEP", "changed"));
    // Comments survive, while the blank line is gone and each line ends in CR LF, whatever the
    // input used.
    EXPECT_EQ(document.serialize(), "; settings\r\n"
                                    "[other]\r\n"
                                    "KEEP=changed\r\n"
                                    "[after]\r\n"
                                    "z=1\r\n"
                                    "[tutorform]\r\n"
                                    "suispinedit2.value=5\r\n"
                                    "label21.caption=Label21\r\n");
}

TEST(IniDocument, WritesWindows1252AndRefusesWhatALineCannotHold) {
    IniDocument document;
    // The euro sign has a place in Windows-1252, 0x80. The last character has none and becomes a
    // question mark, which does not count as a failure.
    EXPECT_TRUE(document.setValue("s", "caption", "\xE2\x82\xAC 5 \xE6\x97\xA5"));
    EXPECT_EQ(document.serialize(), "[s]\r\ncaption=\x80 5 ?\r\n");

    // Written out, each of these would read back as something else: a bracket in the section name
    // ends the header early, "a=b" splits at the first equals sign, ";key" turns into a comment,
    // and a line break, even a lone CR, starts a new line that could open a section of its own.
    const std::tuple<const char*, const char*, const char*> refused[] = {
        {"", "key", "v"},           {"s]", "key", "v"},
        {"s\nx", "key", "v"},       {"s", "", "v"},
        {"s", "  ", "v"},           {"s", "a=b", "v"},
        {"s", "[key]", "v"},        {"s", ";key", "v"},
        {"s", "ke\ry", "v"},        {"s", "key", "two\nlines"},
        {"s", "key", "x\r[Form1]"},
    };
    for (const auto& [section, key, value] : refused) {
        EXPECT_FALSE(document.setValue(section, key, value)) << section << "|" << key;
    }
    // A refused call must leave no trace, not even an empty section.
    EXPECT_EQ(document.serialize(), "[s]\r\ncaption=\x80 5 ?\r\n");
}

TEST(IniDocument, SurvivesGarbage) {
    std::string garbage;
    std::uint32_t state = 12345;
    for (int i = 0; i < 3'000'000; ++i) {
        // The fixed seed and the wrapping of unsigned arithmetic make the same bytes on each run,
        // so a failure can be repeated. The top byte is used because the low bits of such a
        // generator repeat after short periods.
        state = state * 1664525u + 1013904223u;
        garbage += static_cast<char>(state >> 24);
    }
    // The leading line break ends whatever line the garbage left open, so the header stands at the
    // start of its own line.
    garbage += "\n[Form1]\nvrcounter1.value=150\n";
    auto document = IniDocument::parse(garbage);
    EXPECT_EQ(document.value("form1", "vrcounter1.value"), "150");
    document.eraseSection("Form1");
    const auto rewritten = document.serialize();
    // The first pass may drop or respell lines, so the result is not compared with the garbage.
    // What must hold is that text once written reads back and is written again without change.
    EXPECT_EQ(IniDocument::parse(rewritten).serialize(), rewritten);
}

} // namespace
} // namespace orvalin
