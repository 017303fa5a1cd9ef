// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/utf8.h"
#include "base/windows1252.h"
#include "tutor/core/message_tree.h"
#include "tutor/core/tree_stream.h"
#include "tutor/core/tree_stream_layout.h"

namespace orvalin {

using namespace tree_stream;

namespace {

// Little-endian output that only grows. Open chunks are remembered by offset, not by pointer,
// because growth may move the buffer.
class ByteWriter {
  public:
    std::vector<std::uint8_t>& bytes() { return bytes_; }
    std::size_t position() const { return bytes_.size(); }
    void u8(std::uint8_t value) { bytes_.push_back(value); }
    void u16(std::uint16_t value) {
        u8(static_cast<std::uint8_t>(value & 0xFF));
        u8(static_cast<std::uint8_t>(value >> 8));
    }
    void u32(std::uint32_t value) {
        u16(static_cast<std::uint16_t>(value & 0xFFFF));
        u16(static_cast<std::uint16_t>(value >> 16));
    }
    void raw(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }

    /// Writes a chunk header with size 0 and returns where to patch the size.
    std::size_t beginChunk(std::uint32_t type) {
        u32(type);
        u32(0);
        // This offset lies just past the size field, which is why `endChunk` patches the four
        // bytes before it: a chunk begun at 16 returns 24 and has its size at 20 to 23.
        return position();
    }
    /// Sets the size of the chunk begun at `start` to the bytes written since.
    void endChunk(std::size_t start) {
        const auto size = static_cast<std::uint32_t>(position() - start);
        for (std::size_t i = 0; i < 4; ++i)
            bytes_[start - 4 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    }

  private:
    std::vector<std::uint8_t> bytes_;
};

// Derives the flags from the node's present state: an expanded, selected node with children and no
// carried flags gives 0x01E1.
std::uint16_t stateWord(const TreeNode& node, bool selected) {
    std::uint16_t states = kInitialised | kVisible | (node.carriedFlags & kCarriedMask);
    if (node.expanded)
        states |= kExpanded;
    if (node.childCount() > 0)
        states |= kHasChildren;
    if (selected)
        states |= kSelected;
    return states & kWritableMask;
}

// Field order and widths must match `applyBody` for version 2, 17 bytes in total.
void writeBody(ByteWriter& out, const TreeNode& node, bool selected) {
    // The reader expects exactly this many node chunks straight after the body.
    out.u32(static_cast<std::uint32_t>(node.childCount()));
    out.u32(node.height);
    out.u16(stateWord(node, selected));
    out.u8(node.alignment);
    out.u8(static_cast<std::uint8_t>(node.checkState));
    out.u8(static_cast<std::uint8_t>(node.checkType));
    out.u32(0);
}

void writeUserAndCaption(ByteWriter& out, const TreeNode& node) {
    const std::size_t user = out.beginChunk(kUserChunk);
    for (std::size_t field = MessageNode::kFileReference; field < MessageNode::kFieldCount;
         ++field) {
        // An empty field still writes its line break, so the fields after it keep their places
        // when read back.
        out.raw(utf8ToWindows1252(node.payload.fields[field]));
        out.raw("\r\n");
    }
    out.endChunk(user);

    if (node.caption().empty())
        return;
    const std::size_t caption = out.beginChunk(kCaptionChunk);
    for (const char16_t unit : utf8ToUtf16(node.caption()))
        out.u16(unit);
    out.endChunk(caption);
}

/// A node whose chunk is open while its children are written; kept on an explicit stack so
/// that any nesting depth is written without recursion.
struct OpenNode {
    const TreeNode* node;
    // Start offsets from `beginChunk`, held until `endChunk` can fill in the sizes.
    std::size_t nodeChunk;
    std::size_t baseChunk;
    std::size_t nextChild = 0;
};

} // namespace

std::vector<std::uint8_t> writeTreeStream(const MessageTree& tree) {
    ByteWriter out;
    // The fourth unit of `kMagic` is 2, so this loop also writes the version; with the count below
    // the header comes to 16 bytes.
    for (const std::uint16_t unit : kMagic)
        out.u16(unit);
    const TreeNode& root = tree.root();
    out.u32(static_cast<std::uint32_t>(root.childCount()));

    std::vector<OpenNode> open;
    // Leaves both chunks open, since their sizes are unknown until the children are written.
    const auto beginNode = [&](const TreeNode& node) {
        const std::size_t nodeChunk = out.beginChunk(kNodeChunk);
        const std::size_t baseChunk = out.beginChunk(kBaseChunk);
        writeBody(out, node, &node == tree.selected());
        open.push_back({&node, nodeChunk, baseChunk});
    };
    for (std::size_t category = 0; category < root.childCount(); ++category) {
        beginNode(root.child(category));
        while (!open.empty()) {
            OpenNode& current = open.back();
            if (current.nextChild < current.node->childCount()) {
                // `nextChild` advances before `beginNode` runs, because its `push_back` may
                // invalidate `current`; the loop then fetches the new last entry.
                beginNode(current.node->child(current.nextChild++));
                continue;
            }
            // Closing the base chunk only now makes its size cover the 17-byte body plus all child
            // nodes. The user and caption chunks must follow the children, and the node chunk
            // closes last because it encloses everything.
            out.endChunk(current.baseChunk);
            writeUserAndCaption(out, *current.node);
            out.endChunk(current.nodeChunk);
            open.pop_back();
        }
    }
    // `bytes()` returns a reference, so without the move the whole buffer would be copied.
    return std::move(out.bytes());
}

} // namespace orvalin
