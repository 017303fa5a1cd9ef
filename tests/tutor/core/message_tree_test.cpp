// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutor/core/message_tree.h"
#include "tutor/core/node_look.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace orvalin {
namespace {

/// Records the notifications a view would receive.
struct RecordingObserver : TreeObserver {
    // One entry for each notification, in order of arrival, so tests can check the order and that
    // nothing extra was sent.
    std::vector<std::string> events;
    // Only the latest text is kept, and it is left out of events, so caption updates never disturb
    // the comparisons of that list.
    std::string caption;

    void structureChanged() override { events.push_back("structure"); }
    void checkToggled(const TreeNode& node) override {
        events.push_back("checked " + node.caption());
    }
    void editRequested(const TreeNode& node) override {
        events.push_back("edit " + node.caption());
    }
    void addMessageCaptionChanged(const std::string& text) override { caption = text; }
};

class MessageTreeTest : public ::testing::Test {
  protected:
    // Registered before a test's first step, so events also holds what the setup of a test causes.
    // Tests that care only about a later step clear it first.
    MessageTreeTest() { tree.addObserver(observer); }

    // Looks the category up by its present index. After a deletion the same index can mean another
    // node.
    TreeNode& category(std::size_t i) { return tree.root().child(i); }

    MessageTree tree;
    RecordingObserver observer;
};

TEST_F(MessageTreeTest, AddMessageToAnEmptyTreeDoesNothing) {
    EXPECT_EQ(tree.addMessage(), nullptr);
    EXPECT_EQ(tree.categoryCount(), 0u);
    EXPECT_TRUE(observer.events.empty());
}

TEST_F(MessageTreeTest, AddCategoryCreatesACheckedCategoryInEditMode) {
    TreeNode& added = tree.addCategory();
    EXPECT_EQ(added.payload.fields,
              (std::array<std::string, 6>{"New category", "", "", "", "", ""}));
    EXPECT_EQ(added.checkType, CheckType::CheckBox);
    EXPECT_EQ(added.checkState, CheckState::CheckedNormal);
    EXPECT_EQ(tree.selected(), &added);
    EXPECT_EQ(tree.focused(), &added);
    // The structure change comes before the edit request, so a view can add the new node before it
    // has to open an editor on it.
    EXPECT_EQ(observer.events, (std::vector<std::string>{"structure", "edit New category"}));
    EXPECT_EQ(observer.caption, "Add message to \"New category\"");
}

TEST_F(MessageTreeTest, AddMessageFillsFieldsNumbersSiblingsAndExpands) {
    tree.addCategory();
    tree.setCaption(category(0), "Tips");
    observer.events.clear();
    TreeNode* first = tree.addMessage();
    ASSERT_NE(first, nullptr);
    // The number after "vorlen" is how many messages the category already had: 0 for the first and
    // 2 for the third below.
    EXPECT_EQ(first->payload.fields,
              (std::array<std::string, 6>{"Type your message text here!", "vorlen 0", "defaultfont",
                                          "0", "1", ""}));
    EXPECT_EQ(first->checkState, CheckState::CheckedNormal);
    EXPECT_TRUE(category(0).expanded);
    EXPECT_EQ(tree.focused(), first);
    EXPECT_EQ(observer.events,
              (std::vector<std::string>{"structure", "edit Type your message text here!"}));

    // With a message focused, new messages go to its category and count its siblings.
    tree.addMessage();
    TreeNode* third = tree.addMessage();
    EXPECT_EQ(third->parent(), &category(0));
    EXPECT_EQ(third->payload.fields[1], "vorlen 2");
}

TEST_F(MessageTreeTest, AddMessageWithoutFocusUsesTheFirstCategory) {
    tree.addCategory();
    tree.addCategory();
    // addCategory() focused the second category, so the focus has to be cleared for the fallback
    // to the first one to be reached.
    tree.selectAndFocus(nullptr);
    TreeNode* added = tree.addMessage();
    EXPECT_EQ(added->parent(), &category(0));
}

TEST_F(MessageTreeTest, CaptionFollowsSelectionAndRenaming) {
    tree.addCategory();
    tree.setCaption(category(0), "Posture");
    TreeNode* message = tree.addMessage();
    // Moves the selection to another category, so that going back to the message has to change the
    // caption. With a message selected, the caption names the category it is in.
    tree.addCategory();
    tree.selectAndFocus(message);
    EXPECT_EQ(tree.addMessageCaption(), "Add message to \"Posture\"");
    // The message is still selected, so renaming its category has to reach the caption as well.
    tree.setCaption(category(0), "Neck");
    EXPECT_EQ(observer.caption, "Add message to \"Neck\"");
    tree.setCaption(*message, "");
    EXPECT_EQ(message->caption(), "");
}

TEST_F(MessageTreeTest, DeleteMessageSelectsItsCategory) {
    tree.addCategory();
    tree.addMessage();
    tree.addMessage();
    observer.events.clear();
    // The message added last is the selected one. Its category takes over the selection, and a
    // view is told of one structure change with no edit request.
    tree.deleteSelected();
    EXPECT_EQ(category(0).childCount(), 1u);
    EXPECT_EQ(tree.selected(), &category(0));
    EXPECT_EQ(tree.focused(), &category(0));
    EXPECT_EQ(observer.events, (std::vector<std::string>{"structure"}));
}

TEST_F(MessageTreeTest, DeleteCategoryTakesItsMessagesAndLeavesNothingSelected) {
    tree.addCategory();
    tree.addMessage();
    tree.addCategory();
    tree.addMessage();
    tree.selectAndFocus(&category(0));
    tree.deleteSelected();
    EXPECT_EQ(tree.categoryCount(), 1u);
    EXPECT_EQ(tree.selected(), nullptr);
    EXPECT_EQ(tree.focused(), nullptr);
    // The remaining category moves up, so its index has to follow its new place.
    EXPECT_EQ(category(0).index(), 0u);

    tree.deleteSelected(); // nothing selected: nothing happens
    EXPECT_EQ(tree.categoryCount(), 1u);
}

TEST_F(MessageTreeTest, ExpandCollapseAllCollapsesFirstThenExpands) {
    tree.addCategory();
    tree.addMessage();
    tree.addCategory();
    // Both categories are collapsed from here on. The first toggle collapses all the same, so its
    // direction does not come from what is open: the calls collapse, expand and collapse in turn.
    tree.setExpanded(category(0), false);
    tree.toggleExpandAll(); // everything already collapsed: stays collapsed
    EXPECT_FALSE(category(0).expanded);
    EXPECT_FALSE(category(1).expanded);
    tree.toggleExpandAll();
    EXPECT_TRUE(category(0).expanded);
    EXPECT_TRUE(category(1).expanded);
    EXPECT_FALSE(category(0).child(0).expanded) << "a message never opens";
    tree.toggleExpandAll();
    EXPECT_FALSE(category(0).expanded);
}

TEST_F(MessageTreeTest, ExpandCollapseAllLeavesAMessagesOwnFlagAndTurnsDeeperParents) {
    tree.addCategory();
    TreeNode& leaf = *tree.addMessage();
    leaf.expanded = true; // as a file may store it
    // Gets a child below, and having children is what makes the toggle treat it like a category.
    // The leaf beside it has none and keeps its flag through both calls.
    TreeNode& parent = *tree.addMessage();
    parent.expanded = true;
    TreeNode& deeper = parent.appendChild(); // only a loaded file nests this deep
    tree.toggleExpandAll();
    EXPECT_FALSE(category(0).expanded);
    EXPECT_FALSE(parent.expanded) << "a loaded node with children closes like a category";
    EXPECT_TRUE(leaf.expanded) << "a message's own flag is left as it was";
    tree.toggleExpandAll();
    EXPECT_TRUE(category(0).expanded);
    EXPECT_TRUE(parent.expanded);
    EXPECT_TRUE(leaf.expanded);
    EXPECT_FALSE(deeper.expanded);
}

// Delete, F2 and "Test voice" act on the selected and focused node: it must be one the user
// can see, never a message inside a collapsed category.
TEST_F(MessageTreeTest, TheSelectedNodeIsNeverHiddenInACollapsedCategory) {
    // Gives each case the same start: two categories of two messages, the last message selected
    // and the first category collapsed. A deleted category leaves nothing selected, so the loop
    // selects one again each time round.
    const auto build = [this] {
        while (tree.categoryCount() > 0) {
            tree.selectAndFocus(&category(0));
            tree.deleteSelected();
        }
        for (int c = 0; c < 2; ++c) {
            tree.addCategory();
            tree.addMessage();
            tree.addMessage();
        }
        // Selecting comes before collapsing: the selection is then in the second category, and
        // closing the first does not move it.
        tree.selectAndFocus(&category(1).child(1));
        tree.setExpanded(category(0), false);
    };
    struct Case {
        const char* name;
        std::function<void()> act;
        // A function and not a reference, because build() deletes and recreates the nodes for each
        // case; it must be called only after the action.
        std::function<TreeNode&()> shown; // the node that ends up selected and focused
        bool firstExpanded;
    };
    // Only one case may call toggleExpandAll() here. The cases share a tree, and a second call
    // would expand instead of collapse.
    const Case cases[] = {
        {"select a message of a collapsed category",
         [&] { tree.selectAndFocus(&category(0).child(1)); },
         [&]() -> TreeNode& { return category(0).child(1); }, true},
        {"collapse the category of the selected message",
         [&] { tree.setExpanded(category(1), false); }, [&]() -> TreeNode& { return category(1); },
         false},
        {"collapse all", [&] { tree.toggleExpandAll(); },
         [&]() -> TreeNode& { return category(1); }, false},
        {"collapse another category", [&] { tree.setExpanded(category(0), false); },
         [&]() -> TreeNode& { return category(1).child(1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        c.act();
        EXPECT_EQ(tree.selected(), &c.shown());
        EXPECT_EQ(tree.focused(), &c.shown());
        EXPECT_EQ(category(0).expanded, c.firstExpanded);
        // Climbs from the shown node to the root, checking that each node above it is open. When a
        // category is shown, its parent is the root and there is nothing to check.
        for (TreeNode* above = c.shown().parent(); !above->isRoot(); above = above->parent())
            EXPECT_TRUE(above->expanded);
    }

    // A loaded tree whose first category is stored collapsed opens it to show its first message.
    auto loaded = std::make_unique<TreeNode>();
    // A new node starts out collapsed, which stands for the stored state here.
    TreeNode& collapsed = loaded->appendChild();
    collapsed.appendChild();
    tree.adoptLoadedNodes(std::move(loaded));
    EXPECT_EQ(tree.focused(), &category(0).child(0));
    EXPECT_TRUE(category(0).expanded);
}

TEST_F(MessageTreeTest, CheckingIsPlainAndReported) {
    tree.addCategory();
    TreeNode* message = tree.addMessage();
    observer.events.clear();
    tree.setChecked(category(0), false);
    // Unchecking a category leaves the messages' own check marks alone; only the one event for the
    // category is sent. How its messages then look is worked out by imageLook() and textLook().
    EXPECT_EQ(message->checkState, CheckState::CheckedNormal);
    EXPECT_EQ(observer.events, (std::vector<std::string>{"checked New category"}));
}

TEST_F(MessageTreeTest, ImagesAndFontsFollowExpansionChecksAndSelection) {
    tree.addCategory();
    TreeNode* message = tree.addMessage();
    TreeNode& cat = category(0);

    struct Case {
        const char* name;
        bool categoryChecked, messageChecked, expanded, selected;
        NodeImageLook catImage, msgImage;
        NodeTextLook catText, msgText;
    };
    using C = NodeColour;
    // An unchecked category greys its messages' text and sets the second field of their image,
    // though they stay checked. An unchecked message greys only its own text. Selection beats
    // both: the last row has everything unchecked, yet the text is white, while the images still
    // follow the checks.
    const std::vector<Case> cases = {
        {"all checked",
         true,
         true,
         true,
         false,
         {NodeImage::OpenBook, false},
         {NodeImage::Page, false},
         {true, false, C::Black},
         {false, true, C::Navy}},
        {"collapsed",
         true,
         true,
         false,
         false,
         {NodeImage::ClosedBook, false},
         {NodeImage::Page, false},
         {true, false, C::Black},
         {false, true, C::Navy}},
        {"category unchecked",
         false,
         true,
         true,
         false,
         {NodeImage::OpenBook, false},
         {NodeImage::Page, true},
         {true, false, C::Gray},
         {false, true, C::Gray}},
        {"message unchecked",
         true,
         false,
         true,
         false,
         {NodeImage::OpenBook, false},
         {NodeImage::Page, false},
         {true, false, C::Black},
         {false, true, C::Gray}},
        {"selected",
         false,
         false,
         true,
         true,
         {NodeImage::OpenBook, false},
         {NodeImage::Page, true},
         {true, false, C::White},
         {false, true, C::White}},
    };
    // Every row sets all three states on the same two nodes, so no row relies on the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tree.setChecked(cat, c.categoryChecked);
        tree.setChecked(*message, c.messageChecked);
        tree.setExpanded(cat, c.expanded);
        EXPECT_EQ(imageLook(cat), c.catImage);
        EXPECT_EQ(imageLook(*message), c.msgImage);
        // Selection is passed in as an argument, so the row decides it, whatever the tree itself
        // has selected.
        EXPECT_EQ(textLook(cat, c.selected), c.catText);
        EXPECT_EQ(textLook(*message, c.selected), c.msgText);
    }
}

} // namespace
} // namespace orvalin
