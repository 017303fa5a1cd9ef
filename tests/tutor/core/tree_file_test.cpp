// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutor/core/message_tree.h"
#include "tutor/core/tree_file.h"
#include "tutor/core/tree_stream.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace orvalin {
namespace {

namespace fs = std::filesystem;

// Gives each test a private empty folder and a small tree, one category "Before" with one message,
// that stands for the user's current data.
class TreeFileTest : public ::testing::Test {
  protected:
    TreeFileTest() {
        folder = fs::temp_directory_path() / ("orvalin-tree-file-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Built directly from nodes; fields[0] is the caption.
        TreeNode& cat = tree.root().appendChild();
        cat.payload.fields[0] = "Before";
        cat.appendChild().payload.fields[0] = "old message";
    }
    ~TreeFileTest() override { fs::remove_all(folder); }

    // The temporary stream closes at the end of the statement, so the bytes are on disk when the
    // code under test opens the file.
    void writeBytes(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::string readBytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Directory order is unspecified, so the names are sorted to allow comparison with a fixed
    // list.
    std::vector<fs::path> folderEntries() {
        std::vector<fs::path> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
    MessageTree tree;
};

TEST_F(TreeFileTest, FailedLoadsLeaveTheTreeAsItWas) {
    const std::vector<uint8_t> good = writeTreeStream(tree);
    std::string damaged(good.begin(), good.end());
    // Cutting 3 bytes off the end leaves the header whole but breaks the last chunk, which is why
    // this case expects BadNodes and not BadHeader.
    damaged.resize(damaged.size() - 3);
    writeBytes(folder / "damaged.qms", damaged);
    writeBytes(folder / "empty.qms", "");
    writeBytes(folder / "text.qms", "not a message tree at all");
    // The path exists but is no readable file, and must be reported just like a missing one.
    fs::create_directory(folder / "dir.qms");

    const std::vector<std::pair<std::string, LoadStatus>> cases = {
        {"missing.qms", LoadStatus::CannotOpen}, {"dir.qms", LoadStatus::CannotOpen},
        {"empty.qms", LoadStatus::BadHeader},    {"text.qms", LoadStatus::BadHeader},
        {"damaged.qms", LoadStatus::BadNodes},
    };
    // Addresses taken before the loads show whether a failed load swapped the nodes for equal
    // ones.
    TreeNode* category = &tree.root().child(0);
    tree.selectAndFocus(&category->child(0));
    for (const auto& [name, status] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(loadMessageSet(tree, folder / name), status);
        ASSERT_EQ(tree.categoryCount(), 1u);
        EXPECT_EQ(&tree.root().child(0), category); // the same nodes, not copies
        EXPECT_EQ(tree.focused(), &category->child(0));
    }
}

TEST_F(TreeFileTest, LoadSelectsTheFirstMessageAndNamesItsCategory) {
    // A second message gives the choice of the first one a meaning.
    tree.root().child(0).appendChild().payload.fields[0] = "second";
    ASSERT_TRUE(saveMessageSet(tree, folder / "set.qms"));
    MessageTree loaded;
    EXPECT_EQ(loadMessageSet(loaded, folder / "set.qms"), LoadStatus::Loaded);
    EXPECT_EQ(loaded.focused(), &loaded.root().child(0).child(0));
    EXPECT_EQ(loaded.selected(), loaded.focused());
    // The focused node is a message, so the name shown comes from its parent.
    EXPECT_EQ(loaded.addMessageCaption(), "Add message to \"Before\"");
}

TEST_F(TreeFileTest, SaveReplacesAtomicallyAndLeavesNoTemporaryFile) {
    // An existing file with other content makes the save replace something instead of just
    // creating it.
    writeBytes(folder / "set.qms", "old");
    ASSERT_TRUE(saveMessageSet(tree, folder / "set.qms"));
    const std::vector<uint8_t> expected = writeTreeStream(tree);
    EXPECT_EQ(readBytes(folder / "set.qms"), std::string(expected.begin(), expected.end()));
    // The target must be the only entry, so a temporary file left in the folder would fail here.
    EXPECT_EQ(folderEntries(), std::vector<fs::path>{"set.qms"});
    // A missing folder is an error to report; saving does not create it.
    EXPECT_FALSE(saveMessageSet(tree, folder / "no-such-folder" / "set.qms"));
}

TEST_F(TreeFileTest, SaveTreeFileKeepsAnUnreadableFileBesideIt) {
    writeBytes(folder / "data.dat", "damaged user data");
    // Occupies the first backup name, so the damaged file has to move on to "-2" and the earlier
    // backup survives.
    writeBytes(folder / "data.dat.unreadable", "kept earlier");
    ASSERT_TRUE(saveTreeFile(tree, folder / "data.dat"));
    EXPECT_EQ(readBytes(folder / "data.dat.unreadable-2"), "damaged user data");
    EXPECT_EQ(readBytes(folder / "data.dat.unreadable"), "kept earlier");

    // A readable tree file is simply replaced.
    ASSERT_TRUE(saveTreeFile(tree, folder / "data.dat"));
    // The second save found the valid tree that the first one wrote, so no further backup appears.
    EXPECT_EQ(folderEntries(),
              (std::vector<fs::path>{"data.dat", "data.dat.unreadable", "data.dat.unreadable-2"}));
}

// A directory in the way is treated like an unreadable file: it is moved aside under the backup
// name, and the save then succeeds with a regular file.
TEST_F(TreeFileTest, SaveTreeFileNeverReplacesADirectory) {
    fs::create_directory(folder / "data.dat");
    EXPECT_TRUE(saveTreeFile(tree, folder / "data.dat"));
    EXPECT_TRUE(fs::is_directory(folder / "data.dat.unreadable"));
    EXPECT_TRUE(fs::is_regular_file(folder / "data.dat"));
}

} // namespace
} // namespace orvalin
