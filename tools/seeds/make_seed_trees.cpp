// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the two message trees the program carries for a first start: data.dat (the initial
// tree) and example1.qms (an example set: the same nodes, collapsed, another selection).
//
// Usage: orvalin_make_seed_trees <output folder>

#include "tutor/core/message_tree.h"
#include "tutor/core/tree_file.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using orvalin::CheckState;
using orvalin::MessageTree;
using orvalin::TreeNode;

// This value is assigned to carriedFlags whole, not merged in with OR, so it replaces whatever
// flags the node had.
constexpr std::uint16_t kAllChildrenHidden = 0x0400;

struct SeedMessage {
    const char* caption;
    // Number written after "vorlen " in the file reference field. It is not the message's
    // position: the first category uses 0, 2, 2, 3, 4, with a gap and a repeat.
    int vorlen;
};

struct SeedCategory {
    const char* caption;
    std::vector<SeedMessage> messages;
};

// The order matters, because main and markFirstMessages pick nodes by position: categories 0, 1
// and 3, and messages 0, 1 and 2 inside them. Moving or removing entries changes what is flagged,
// opened and selected, or makes an index point past the end.
const std::vector<SeedCategory> kInitialTree = {
    {"Posture reminders",
     {{"Stretch your neck", 0},
      {"Take a break every hour ", 2},
      {"Relax your shoulders!", 2},
      {"Breath correctly", 3},
      {"Reduce tension in arms", 4}}},
    {"General tips",
     {{"Pay attention while playing", 0},
      {"Awareness is essential for playing well", 1},
      {"Don't play too fast too soon!", 2},
      {"Learn to walk first,than run", 3}}},
    {"Melody", {{"Listen while playing!", 0}, {"Music without the dynamics can be boring", 1}}},
    {"Misc things to improve",
     {{"Don't hold pick too firmly", 0},
      {"Don't forget to use vibrato!", 1},
      {"Keep fingers perpendicular to the strings", 2}}},
};

// Appends to whatever the root already holds, so it needs a fresh tree if the positions used later
// are to hold. Nodes are filled directly, without the tree's own commands, so neither selection
// nor expansion is touched here.
void buildInitialTree(MessageTree& tree) {
    for (const SeedCategory& seed : kInitialTree) {
        TreeNode& category = tree.root().appendChild();
        category.payload.fields[0] = seed.caption;
        category.checkState = CheckState::CheckedNormal;
        for (const SeedMessage& message : seed.messages) {
            TreeNode& node = category.appendChild();
            // Fills all six payload fields in order, in the same layout MessageTree::addMessage
            // gives a new message. "Breath correctly" gets "vorlen 3" as its file reference.
            node.payload.fields = {message.caption,
                                   "vorlen " + std::to_string(message.vorlen),
                                   "defaultfont",
                                   "0",
                                   "1",
                                   ""};
            node.checkState = CheckState::CheckedNormal;
        }
    }
}

// The first two messages carry the tree's "all children hidden" bookkeeping bit in both files.
void markFirstMessages(MessageTree& tree) {
    // Needs a built tree whose first category has at least two messages.
    TreeNode& posture = tree.root().child(0);
    posture.child(0).carriedFlags = kAllChildrenHidden;
    posture.child(1).carriedFlags = kAllChildrenHidden;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];

    MessageTree initial;
    buildInitialTree(initial);
    markFirstMessages(initial);
    // Only the first two categories start open. The first one has to be, since the message
    // selected below lies in it.
    initial.root().child(0).expanded = true;
    initial.root().child(1).expanded = true;
    initial.setSelectedOnly(&initial.root().child(0).child(0));

    MessageTree example;
    buildInitialTree(example);
    markFirstMessages(example);
    // Picks "Keep fingers perpendicular to the strings", the third message of the fourth category.
    example.setSelectedOnly(&example.root().child(3).child(2));

    // The second file is tried only after the first was saved. If the second fails, data.dat stays
    // in the folder although the exit code is 1.
    if (!orvalin::saveMessageSet(initial, folder / "data.dat") ||
        !orvalin::saveMessageSet(example, folder / "example1.qms")) {
        std::fprintf(stderr, "orvalin_make_seed_trees: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
