// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutor/core/message_tree.h"
#include "tutor/core/tree_stream.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvalin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Digits are read in pairs by position, so blanks and newlines may stand between pairs but not
// inside one. String pieces that join without a blank, as in "00" "01", still split correctly. A
// single digit left at the end is ignored.
Bytes fromHex(std::string_view hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size();) {
        if (hex[i] == ' ' || hex[i] == '\n') {
            ++i;
            continue;
        }
        bytes.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

// Copies the characters only, with no length and no terminator.
void append(Bytes& bytes, std::string_view text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// Low byte first, as the format stores its numbers: 33 becomes 21 00 00 00.
void appendU32(Bytes& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// One checked, expanded category "Tips" holding one checked message "Relax".
void buildTipsTree(MessageTree& tree) {
    TreeNode& tips = tree.root().appendChild();
    tips.payload.fields[0] = "Tips";
    tips.checkState = CheckState::CheckedNormal;
    // Sets bit 0x20 in the state word, part of the 0xe1 in the expected bytes.
    tips.expanded = true;
    TreeNode& relax = tips.appendChild();
    // The first field goes to the caption chunk and the other five to the user chunk, one line
    // each.
    relax.payload.fields = {"Relax", "vorlen 0", "defaultfont", "0", "1", ""};
    relax.checkState = CheckState::CheckedNormal;
}

// Other tests patch this file by offset, so its layout must not shift: category node at 16 with
// its size at 20, body at 32, message node at 49 with its size at 53, message body at 65, message
// user chunk at 82, message caption chunk at 121, category user chunk at 139. The sizes nest: 0x95
// = 149 is the 173 bytes in total less the 24 before the category's content.
Bytes tipsFileBytes() {
    Bytes bytes = fromHex("45 20 56 00 54 00 02 00 20 00 46 20  01 00 00 00"
                          "01 00 00 00 95 00 00 00  02 00 00 00 6b 00 00 00"
                          "01 00 00 00 12 00 00 00 e1 00 32 02 02 00 00 00 00"
                          "01 00 00 00 52 00 00 00  02 00 00 00 11 00 00 00"
                          "00 00 00 00 12 00 00 00 81 00 32 02 02 00 00 00 00"
                          "04 00 00 00 1f 00 00 00");
    append(bytes, "vorlen 0\r\ndefaultfont\r\n0\r\n1\r\n\r\n");
    // Starts with the caption chunk of "Relax". The user and caption chunks of "Tips" follow it,
    // because a node's own texts come after its children.
    const Bytes tail = fromHex("03 00 00 00 0a 00 00 00 52 00 65 00 6c 00 61 00 78 00"
                               "04 00 00 00 0a 00 00 00 0d 0a 0d 0a 0d 0a 0d 0a 0d 0a"
                               "03 00 00 00 08 00 00 00 54 00 69 00 70 00 73 00");
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

TEST(TreeStream, WritesTheDocumentedExampleByteForByte) {
    MessageTree tree;
    buildTipsTree(tree);
    const Bytes expected = tipsFileBytes();
    // Checks the hand-written example itself first, so a slip in the hex is not mistaken for an
    // error in the writer.
    ASSERT_EQ(expected.size(), 173u);
    EXPECT_EQ(writeTreeStream(tree), expected);
}

TEST(TreeStream, TreeWithoutCategoriesIsMagicAndZeroCount) {
    MessageTree tree;
    EXPECT_EQ(writeTreeStream(tree), fromHex("45 20 56 00 54 00 02 00 20 00 46 20 00 00 00 00"));
}

// The state word combines several sources: 0x0081 for a plain checked message, 0x0400 from
// carriedFlags and 0x0100 for the selection, together 0x0581.
TEST(TreeStream, SelectedNodeAndCarriedFlagsAreWritten) {
    MessageTree tree;
    buildTipsTree(tree);
    TreeNode& relax = tree.root().child(0).child(0);
    relax.carriedFlags = 0x0400;
    tree.setSelectedOnly(&relax);
    const Bytes bytes = writeTreeStream(tree);
    // The state word of "Relax" lies 8 bytes into its body, at 65 + 8 = 73, low byte first.
    EXPECT_EQ(bytes[73], 0x81);
    EXPECT_EQ(bytes[74], 0x05); // 0x0581: selected and "all children hidden"
}

// Compares everything a round trip must keep.
void expectSameNodes(const TreeNode& a, const TreeNode& b) {
    // A list of pending pairs replaces recursion, so the depth of the compared trees does not use
    // up the call stack.
    std::vector<std::pair<const TreeNode*, const TreeNode*>> pending{{&a, &b}};
    while (!pending.empty()) {
        auto [x, y] = pending.back();
        pending.pop_back();
        // Must come before the loop, which uses the child count of x to index into y. A mismatch
        // ends this helper only; the calling test goes on.
        ASSERT_EQ(x->childCount(), y->childCount());
        EXPECT_EQ(x->payload, y->payload);
        EXPECT_EQ(x->checkState, y->checkState);
        EXPECT_EQ(x->checkType, y->checkType);
        EXPECT_EQ(x->expanded, y->expanded);
        EXPECT_EQ(x->height, y->height);
        for (std::size_t i = 0; i < x->childCount(); ++i)
            pending.emplace_back(&x->child(i), &y->child(i));
    }
}

TEST(TreeStream, RoundTripKeepsStructureFieldsChecksAndExpansion) {
    MessageTree tree;
    TreeNode& first = tree.root().appendChild();
    // The caption is stored as UTF-16, so it may hold an emoji and Japanese text. The user fields
    // below keep to characters that Windows-1252 can store, such as "é" and "½".
    first.payload.fields = {"Übung 🎸 日本", "", "", "", "", ""};
    first.checkState = CheckState::UncheckedNormal;
    first.expanded = true;
    TreeNode& empty = first.appendChild();
    empty.payload.fields = {"", "vorlen 0", "défaultfont", "0", "1", "last ½"};
    empty.checkState = CheckState::CheckedNormal;
    TreeNode& deep = empty.appendChild(); // a third level, as a foreign file may bring
    deep.payload.fields[0] = "deep";
    // The values set on this node differ from a plain check box, so a reader that fell back to one
    // would be noticed.
    deep.checkType = CheckType::TriStateCheckBox;
    deep.checkState = CheckState::MixedNormal;
    TreeNode& second = tree.root().appendChild();
    second.payload.fields[0] = "Collapsed, no messages";
    // A height of its own shows that the value is really stored and not just filled in on reading.
    second.height = 40;

    MessageTree copy;
    TreeReadResult result = readTreeStream(writeTreeStream(tree));
    // Stops here on failure, because a failed read has no root to hand over.
    ASSERT_EQ(result.status, TreeReadStatus::Ok);
    // The ownership of the nodes moves into the tree, and result.root is null afterwards.
    copy.adoptLoadedNodes(std::move(result.root));
    expectSameNodes(tree.root(), copy.root());
}

// The same text goes into both chunks to show the two encodings: "é€" is e9 80 in Windows-1252 and
// e9 00 ac 20 in UTF-16, low byte first. The user chunk is 2 + 5 * 2 = 12 bytes long, with the
// line ends of all five fields.
TEST(TreeStream, UserChunkIsWindows1252AndCaptionUtf16) {
    MessageTree tree;
    TreeNode& node = tree.root().appendChild();
    node.payload.fields = {"é€", "é€", "", "", "", ""};
    const Bytes bytes = writeTreeStream(tree);
    const Bytes user = fromHex("04 00 00 00 0c 00 00 00 e9 80 0d 0a 0d 0a 0d 0a 0d 0a 0d 0a");
    const Bytes caption = fromHex("03 00 00 00 04 00 00 00 e9 00 ac 20");
    // The patterns start with chunk type and size, so a wrong length fails the search as well as a
    // wrong text.
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), user.begin(), user.end()), bytes.end());
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), caption.begin(), caption.end()), bytes.end());
}

// Only the version byte at offset 6 differs; each value other than 1 gives the version 0 header.
Bytes oldHeader(std::uint8_t version) {
    return fromHex(version == 1 ? "45 20 56 00 54 00 01 00 20 00 46 20"
                                : "45 20 56 00 54 00 00 00 20 00 46 20");
}

// A version-0/1 node: 12-byte body with one-byte flags, no top-level count.
Bytes oldNode(std::uint8_t flags, std::uint8_t check, std::string_view caption,
              const Bytes& children, std::uint32_t childCount) {
    // The body is 4 + 4 + 4 = 12 bytes against 17 in version 2, and the children follow it inside
    // the same chunk.
    Bytes base;
    appendU32(base, childCount);
    appendU32(base, 18);
    base.insert(base.end(), {flags, 50, check, 2});
    base.insert(base.end(), children.begin(), children.end());
    Bytes user;
    // Mixes the three kinds of line end on purpose: LF, CR and CR LF must each end exactly one
    // field.
    append(user, "f1\nf2\rf3\r\n");
    Bytes node;
    appendU32(node, 2);
    appendU32(node, static_cast<std::uint32_t>(base.size()));
    node.insert(node.end(), base.begin(), base.end());
    appendU32(node, 4);
    appendU32(node, static_cast<std::uint32_t>(user.size()));
    node.insert(node.end(), user.begin(), user.end());
    appendU32(node, 3);
    // The size counts bytes, two for each character, so "Msg" gives 6.
    appendU32(node, static_cast<std::uint32_t>(caption.size() * 2));
    for (char c : caption)
        node.insert(node.end(), {static_cast<std::uint8_t>(c), 0});
    Bytes chunk;
    appendU32(chunk, 1);
    appendU32(chunk, static_cast<std::uint32_t>(node.size()));
    chunk.insert(chunk.end(), node.begin(), node.end());
    return chunk;
}

// Old files have no top-level count, so the same category is appended twice and the reader must
// find both by going on to the end of the data.
TEST(TreeStream, ReadsVersionsZeroAndOne) {
    for (std::uint8_t version : {0, 1}) {
        // Converted to int because a std::uint8_t would be printed as a character.
        SCOPED_TRACE(int{version});
        Bytes file = oldHeader(version);
        const Bytes message = oldNode(0x81, 2, "Msg", {}, 0);
        // Flag 0x20 marks the category as expanded. The separate check byte decides the box: 0
        // reads as unchecked and 2 as checked.
        const Bytes category = oldNode(0x21, 0, "Cat", message, 1);
        file.insert(file.end(), category.begin(), category.end());
        file.insert(file.end(), category.begin(), category.end()); // read until the end

        TreeReadResult result = readTreeStream(file);
        ASSERT_EQ(result.status, TreeReadStatus::Ok);
        ASSERT_EQ(result.root->childCount(), 2u);
        const TreeNode& cat = result.root->child(0);
        EXPECT_EQ(cat.caption(), "Cat");
        EXPECT_TRUE(cat.expanded);
        EXPECT_EQ(cat.checkState, CheckState::UncheckedNormal);
        ASSERT_EQ(cat.childCount(), 1u);
        const TreeNode& msg = cat.child(0);
        // The text holds three lines for five user fields, so the last two stay empty.
        EXPECT_EQ(msg.payload.fields,
                  (std::array<std::string, 6>{"Msg", "f1", "f2", "f3", "", ""}));
        EXPECT_EQ(msg.checkState, CheckState::CheckedNormal);
    }
}

TEST(TreeStream, SkipsChunksOfUnknownType) {
    Bytes file = tipsFileBytes();
    // Insert an unknown 3-byte chunk before the category's user chunk and fix the sizes.
    const Bytes unknown = fromHex("07 00 00 00 03 00 00 00 aa bb cc");
    // Offset 139 lies behind the category's base chunk, so only the size of the category node
    // grows: 149 + 11 = 160, which still fits in the one byte changed next.
    file.insert(file.begin() + 139, unknown.begin(), unknown.end());
    file[20] = static_cast<std::uint8_t>(file[20] + unknown.size());
    TreeReadResult result = readTreeStream(file);
    ASSERT_EQ(result.status, TreeReadStatus::Ok);
    EXPECT_EQ(result.root->child(0).caption(), "Tips");
    EXPECT_EQ(result.root->child(0).child(0).caption(), "Relax");
}

// The top-level count is an upper limit, not a promise: running out of data between categories is
// a normal end. A child count inside a node is strict and gives BadNodes when children are
// missing.
TEST(TreeStream, TopLevelCountBeyondTheDataStopsAtTheEnd) {
    Bytes file = tipsFileBytes();
    file[12] = 0xff;
    file[13] = 0xff; // claims 65535 categories
    TreeReadResult result = readTreeStream(file);
    ASSERT_EQ(result.status, TreeReadStatus::Ok);
    EXPECT_EQ(result.root->childCount(), 1u);
}

TEST(TreeStream, TopLevelCountLimitsTheCategoriesRead) {
    Bytes file = tipsFileBytes();
    file.insert(file.end(), file.begin() + 16, file.end()); // a second category follows
    EXPECT_EQ(readTreeStream(file).root->childCount(), 1u);
    file[12] = 2;
    EXPECT_EQ(readTreeStream(file).root->childCount(), 2u);
}

// One way of damaging the example file, together with the status the reader must return.
struct HostileCase {
    const char* name;
    std::size_t offset; // where to patch the example file
    Bytes patch;        // bytes written there (empty: cut the file at offset)
    TreeReadStatus expected;
};

TEST(TreeStream, RejectsDamagedFilesWithoutCrashing) {
    // The offsets refer to tipsFileBytes(). A node size of 0x94 is one less than the true 0x95, so
    // the last chunk no longer fits. A child size of 0x60 = 96 exceeds the 82 bytes left in its
    // parent's chunk. A caption of 9 bytes ends in half a UTF-16 unit. The cuts at 70 and 170 fall
    // inside the body and the caption text.
    const std::vector<HostileCase> cases = {
        {"empty file", 0, {}, TreeReadStatus::BadHeader},
        {"shorter than the magic", 11, {}, TreeReadStatus::BadHeader},
        {"wrong magic", 2, {0x57, 0x00}, TreeReadStatus::BadHeader},
        {"version 3", 6, {0x03, 0x00}, TreeReadStatus::BadHeader},
        {"no top-level count", 12, {}, TreeReadStatus::BadNodes},
        {"node chunk of wrong type", 16, {0x02}, TreeReadStatus::BadNodes},
        {"node size past the file", 20, {0x00, 0x10}, TreeReadStatus::BadNodes},
        {"negative node size", 20, {0xff, 0xff, 0xff, 0xff}, TreeReadStatus::BadNodes},
        {"node size too small", 20, {0x94}, TreeReadStatus::BadNodes},
        {"child count past the file", 32, {0xff, 0xff, 0xff, 0x7f}, TreeReadStatus::BadNodes},
        {"child size past its parent", 53, {0x60}, TreeReadStatus::BadNodes},
        {"negative user chunk size", 86, {0xff, 0xff, 0xff, 0xff}, TreeReadStatus::BadNodes},
        {"caption of odd length", 125, {0x09}, TreeReadStatus::BadNodes},
        {"cut inside a body", 70, {}, TreeReadStatus::BadNodes},
        {"cut inside a caption", 170, {}, TreeReadStatus::BadNodes},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that one patch cannot affect the next.
        Bytes file = tipsFileBytes();
        if (c.patch.empty())
            file.resize(c.offset);
        else
            std::copy(c.patch.begin(), c.patch.end(), file.begin() + static_cast<long>(c.offset));
        const TreeReadResult result = readTreeStream(file);
        EXPECT_EQ(result.status, c.expected);
        // A failure hands out no partly built tree.
        EXPECT_EQ(result.root, nullptr);
    }
}

// Each level: node chunk header, base chunk header, 17-byte body claiming one child.
Bytes deeplyNestedFile(std::size_t levels) {
    Bytes file = fromHex("45 20 56 00 54 00 02 00 20 00 46 20 01 00 00 00");
    // 8 + 8 + 17 = 33 bytes for two chunk headers and one body.
    constexpr std::size_t perLevel = 33;
    for (std::size_t level = 0; level < levels; ++level) {
        // The size covers this level's content and the levels below it, less its own 8-byte
        // header. With two levels the outer node has 2 * 33 - 8 = 58 and the inner one 33 - 8 =
        // 25.
        const std::size_t nodeSize = (levels - level) * perLevel - 8;
        appendU32(file, 1);
        appendU32(file, static_cast<std::uint32_t>(nodeSize));
        appendU32(file, 2);
        appendU32(file, static_cast<std::uint32_t>(nodeSize - 8));
        // The innermost level claims no child, which ends the chain properly.
        appendU32(file, level + 1 < levels ? 1 : 0);
        appendU32(file, 18);
        file.insert(file.end(), {0x81, 0x00, 50, 2, 2, 0, 0, 0, 0});
    }
    return file;
}

// Tests both sides of the limit, since an off-by-one would show only there, and one depth far
// beyond it.
TEST(TreeStream, NestingIsReadUpToTheDepthLimitAndRefusedBeyondIt) {
    const std::pair<std::size_t, TreeReadStatus> cases[] = {
        {kMaxTreeDepth, TreeReadStatus::Ok},
        {kMaxTreeDepth + 1, TreeReadStatus::BadNodes},
        {30000, TreeReadStatus::BadNodes},
    };
    for (const auto& [levels, status] : cases) {
        SCOPED_TRACE(levels);
        const Bytes file = deeplyNestedFile(levels);
        TreeReadResult result = readTreeStream(file);
        ASSERT_EQ(result.status, status);
        // A refused file has no tree to write back.
        if (status != TreeReadStatus::Ok)
            continue;
        MessageTree tree;
        tree.adoptLoadedNodes(std::move(result.root));
        // The writer adds an empty user chunk (18 bytes) to each level.
        const Bytes written = writeTreeStream(tree);
        // The difference is exactly the user chunks, so an empty caption adds no chunk of its own.
        EXPECT_EQ(written.size(), file.size() + levels * 18);
        EXPECT_EQ(readTreeStream(written).status, TreeReadStatus::Ok);
    }
}

// A call per level could exhaust the stack at this depth. Visiting, writing and the release of the
// nodes at the end of the test must therefore work without one. The depth limit applies to reading
// only, so the writer still has to cope with such a tree.
TEST(TreeStream, AHundredThousandLevelsInMemoryWriteAndFreeWithoutRecursion) {
    constexpr std::size_t levels = 100000;
    auto root = std::make_unique<TreeNode>();
    TreeNode* last = root.get();
    for (std::size_t level = 0; level < levels; ++level)
        last = &last->appendChild();
    MessageTree tree;
    tree.adoptLoadedNodes(std::move(root));
    std::size_t count = 0;
    tree.forEachNode([&](TreeNode&) { ++count; });
    // The root is not visited, so the count equals the levels below it.
    EXPECT_EQ(count, levels);
    // The expected size is 16 + 100000 * (33 + 18) = 5100016 bytes.
    EXPECT_EQ(writeTreeStream(tree).size(), deeplyNestedFile(levels).size() + levels * 18);
}

TEST(TreeStream, ClaimedChildrenAllocateNothingUntilRead) {
    // A body claiming four billion children in a tiny file fails fast and small.
    Bytes file = deeplyNestedFile(1);
    // Bytes 32 to 35 are the child count of the first body, which now reads 4294967295 in a file
    // of 16 + 33 = 49 bytes. Reserving room for that count up front would ask for a huge amount of
    // memory before the missing data is noticed.
    file[32] = file[33] = file[34] = file[35] = 0xff;
    EXPECT_EQ(readTreeStream(file).status, TreeReadStatus::BadNodes);
}

} // namespace
} // namespace orvalin
