// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tutor/core/tree_node.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace orvalin {

class MessageTree;

/// The deepest nesting a message tree file may have: a category is level 1, its messages level
/// 2. The program's own commands never go past level 2; a file may bring deeper nodes, but a
/// deeper one than this is taken as damaged. The tree view lays nested rows out recursively, so
/// without a bound a small file of tens of thousands of levels overflows its stack.
constexpr std::size_t kMaxTreeDepth = 1000;

/// Outcome of reading a message tree stream.
enum class TreeReadStatus {
    Ok,
    BadHeader, ///< shorter than 12 bytes, wrong magic or a version above 2
    BadNodes,  ///< a fault inside the node data (wrong chunk type, sizes that do not add up,
               ///< data cut short, nodes nested deeper than kMaxTreeDepth)
};

/// Result of `readTreeStream`: on success a detached root whose children are the categories.
struct TreeReadResult {
    TreeReadStatus status = TreeReadStatus::BadHeader;
    std::unique_ptr<TreeNode> root;
};

/// Parses a message tree stream of version 0, 1 or 2 (the node stream with the tutor's
/// payload). Never recurses per nesting level and allocates only per node actually present,
/// so memory stays proportional to `bytes.size()` whatever counts the data claims. Selected
/// bits are dropped: the caller decides the selection after a load.
TreeReadResult readTreeStream(std::span<const std::uint8_t> bytes);

/// Serialises `tree` as a version-2 stream: the 16-byte header and one node chunk per category.
/// The node `tree.selected()` gets the selected bit.
std::vector<std::uint8_t> writeTreeStream(const MessageTree& tree);

} // namespace orvalin
