// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutor/core/message_tree.h"
#include "tutor/core/seed_files.h"
#include "tutor/core/tree_file.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace orvalin {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Low byte first, whatever the byte order of the machine: 18 becomes 12 00 00 00.
void put32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The size counts the content only, not the 8 bytes of type and size in front of it.
void putChunk(Bytes& out, std::uint32_t type, const Bytes& content) {
    put32(out, type);
    put32(out, static_cast<std::uint32_t>(content.size()));
    out.insert(out.end(), content.begin(), content.end());
}

// A node chunk written straight from the file layout: body, children, user text, caption.
Bytes node(std::uint16_t states, const std::string& caption, const std::string& user,
           const std::vector<Bytes>& children = {}) {
    // The body is 4 + 4 + 9 = 17 bytes. The children follow inside the same chunk, so its size
    // covers them too.
    Bytes base;
    put32(base, static_cast<std::uint32_t>(children.size()));
    put32(base, 18);
    // The state word goes low byte first: 0x0581 is stored as 81 05.
    base.insert(base.end(), {static_cast<std::uint8_t>(states),
                             static_cast<std::uint8_t>(states >> 8), 50, 2, 2, 0, 0, 0, 0});
    for (const Bytes& child : children)
        base.insert(base.end(), child.begin(), child.end());
    // The comparison is byte for byte, so the chunk order 2, 4, 3 is part of what is tested.
    Bytes content;
    putChunk(content, 2, base);
    putChunk(content, 4, Bytes(user.begin(), user.end()));
    Bytes text;
    // Each character becomes one UTF-16 unit by adding a zero byte, which is right for plain ASCII
    // captions only. "Melody" takes 12 bytes.
    for (char c : caption)
        text.insert(text.end(), {static_cast<std::uint8_t>(c), 0});
    putChunk(content, 3, text);
    Bytes chunk;
    putChunk(chunk, 1, content);
    return chunk;
}

// The user text carries five fields, each ended by CR LF, and the last one is empty. Only the
// number after "vorlen" differs between messages.
Bytes message(std::uint16_t states, const std::string& caption, int vorlen) {
    return node(states, caption,
                "vorlen " + std::to_string(vorlen) + "\r\ndefaultfont\r\n0\r\n1\r\n\r\n");
}

// Five empty fields are five line ends, 10 bytes, since an empty field still writes its
// terminator.
const std::string kEmptyFields = "\r\n\r\n\r\n\r\n\r\n";

// The initial tree with the given state words: categories, then messages in table order.
Bytes seedTree(const std::array<std::uint16_t, 4>& categories,
               const std::array<std::uint16_t, 14>& messages) {
    // The 12-byte file header; the byte at offset 6 is the version, here 2.
    Bytes file = {0x45, 0x20, 0x56, 0x00, 0x54, 0x00, 0x02, 0x00, 0x20, 0x00, 0x46, 0x20};
    // The number of categories, which must agree with the table below.
    put32(file, 4);
    // Ties each caption to its state word by position, so a message moved in the table needs its
    // state word moved as well.
    const auto m = [&](std::size_t i, const char* caption, int vorlen) {
        return message(messages[i], caption, vorlen);
    };
    // The indexes run from 0 to 13 across the categories: 5 + 4 + 2 + 3 = 14 messages. Odd spacing
    // and spelling in the captions belong to the stored bytes and must stay as they are.
    const std::vector<Bytes> tree = {
        node(categories[0], "Posture reminders", kEmptyFields,
             {m(0, "Stretch your neck", 0), m(1, "Take a break every hour ", 2),
              m(2, "Relax your shoulders!", 2), m(3, "Breath correctly", 3),
              m(4, "Reduce tension in arms", 4)}),
        node(categories[1], "General tips", kEmptyFields,
             {m(5, "Pay attention while playing", 0),
              m(6, "Awareness is essential for playing well", 1),
              m(7, "Don't play too fast too soon!", 2), m(8, "Learn to walk first,than run", 3)}),
        node(categories[2], "Melody", kEmptyFields,
             {m(9, "Listen while playing!", 0),
              m(10, "Music without the dynamics can be boring", 1)}),
        node(categories[3], "Misc things to improve", kEmptyFields,
             {m(11, "Don't hold pick too firmly", 0), m(12, "Don't forget to use vibrato!", 1),
              m(13, "Keep fingers perpendicular to the strings", 2)}),
    };
    for (const Bytes& category : tree)
        file.insert(file.end(), category.begin(), category.end());
    return file;
}

// An unknown name gives an empty result, which cannot equal a built tree, so a missing seed shows
// up as a failed comparison.
Bytes seedBytes(std::string_view name) {
    for (const SeedFile& seed : seedFiles()) {
        if (seed.name == name)
            return {seed.bytes.begin(), seed.bytes.end()};
    }
    return {};
}

TEST(SeedFiles, StoredInOrderWithTheirNames) {
    const auto files = seedFiles();
    // A fatal check, because the three entries are indexed next.
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].name, "orvalin.chm");
    EXPECT_EQ(files[1].name, "example1.qms");
    EXPECT_EQ(files[2].name, "data.dat");
    // "ITSF" is the signature at the start of a compiled HTML help file.
    EXPECT_EQ(std::string(files[0].bytes.begin(), files[0].bytes.begin() + 4), "ITSF");
}

TEST(SeedFiles, DataDatHoldsTheInitialTreeByteForByte) {
    constexpr std::uint16_t n = 0x0081;
    // 0x00E1 and 0x00C1 differ in bit 0x20, which marks an expanded category, so the first two are
    // open and the last two closed. Bit 0x0100 in 0x0581 marks the first message as selected.
    EXPECT_EQ(seedBytes("data.dat"),
              seedTree({0x00E1, 0x00E1, 0x00C1, 0x00C1},
                       {0x0581, 0x0481, n, n, n, n, n, n, n, n, n, n, n, n}));
}

TEST(SeedFiles, Example1HoldsTheCollapsedTreeByteForByte) {
    constexpr std::uint16_t n = 0x0081;
    // No category has bit 0x20 here, and the selected bit 0x0100 sits on the last message instead
    // of the first.
    EXPECT_EQ(seedBytes("example1.qms"),
              seedTree({0x00C1, 0x00C1, 0x00C1, 0x00C1},
                       {0x0481, 0x0481, n, n, n, n, n, n, n, n, n, n, n, 0x0181}));
}

class ExtractSeedFilesTest : public ::testing::Test {
  protected:
    // The process id keeps parallel test runs apart, and the removal clears what an earlier run
    // with the same id may have left. Nothing is created here, so extractSeedFiles() has to make
    // several folder levels itself.
    ExtractSeedFilesTest()
        : base(fs::temp_directory_path() / ("orvalin-seeds-" + std::to_string(::getpid()))),
          folder(base / "share" / "Orvalin") {
        fs::remove_all(base);
    }
    ~ExtractSeedFilesTest() override { fs::remove_all(base); }

    // Stream buffer iterators take the bytes unchanged, with no skipping of white space. A file
    // that cannot be opened gives an empty result too.
    static Bytes readBytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Must stay above folder, whose initial value is computed from it.
    fs::path base;
    fs::path folder;
};

TEST_F(ExtractSeedFilesTest, FirstStartCreatesTheFolderAndAllThreeFiles) {
    extractSeedFiles(folder);
    std::size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 3u); // no temporary file left behind
    for (const SeedFile& seed : seedFiles())
        EXPECT_EQ(readBytes(folder / seed.name), Bytes(seed.bytes.begin(), seed.bytes.end()));

    // The tutor then shows the four categories with "Stretch your neck" selected and focused.
    MessageTree tree;
    ASSERT_EQ(loadMessageSet(tree, folder / "data.dat"), LoadStatus::Loaded);
    ASSERT_EQ(tree.categoryCount(), 4u);
    EXPECT_TRUE(tree.root().child(0).expanded);
    EXPECT_TRUE(tree.root().child(1).expanded);
    EXPECT_FALSE(tree.root().child(2).expanded);
    // Stops here on null, since the next check reads through the pointer.
    ASSERT_NE(tree.focused(), nullptr);
    EXPECT_EQ(tree.focused()->caption(), "Stretch your neck");
    EXPECT_EQ(tree.selected(), tree.focused());
}

// After the first extraction one file is deleted, one emptied and one rewritten. Only the deleted
// one may come back: what counts is whether the file exists, not what it holds.
TEST_F(ExtractSeedFilesTest, NeverReplacesAnExistingFileAndRestoresOnlyMissingOnes) {
    extractSeedFiles(folder);
    fs::remove(folder / "orvalin.chm");
    std::ofstream(folder / "data.dat", std::ios::trunc).close(); // empty, damaged user data
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the second extraction.
    std::ofstream(folder / "example1.qms", std::ios::trunc) << "mine";
    extractSeedFiles(folder);
    EXPECT_EQ(readBytes(folder / "orvalin.chm"), seedBytes("orvalin.chm"));
    EXPECT_TRUE(readBytes(folder / "data.dat").empty());
    EXPECT_EQ(readBytes(folder / "example1.qms"), Bytes({'m', 'i', 'n', 'e'}));
}

TEST_F(ExtractSeedFilesTest, AFileThatCannotBeWrittenDoesNotStopTheOthers) {
    // The blocked file is the first in the seed order, so finding data.dat afterwards proves that
    // the loop went on past the failure. The entry "x" keeps the directory from being replaced as
    // an empty one.
    fs::create_directories(folder / "orvalin.chm" / "x"); // a directory in the way
    extractSeedFiles(folder);
    EXPECT_TRUE(fs::is_directory(folder / "orvalin.chm"));
    EXPECT_EQ(readBytes(folder / "data.dat"), seedBytes("data.dat"));

    // An unusable folder: nothing is written and nothing fails loudly.
    std::ofstream(base / "file").close();
    // The parent is a regular file, so no folder can be created below it. The call must return
    // without an exception.
    extractSeedFiles(base / "file" / "Orvalin");
    EXPECT_FALSE(fs::exists(base / "file" / "Orvalin"));
}

} // namespace
} // namespace orvalin
