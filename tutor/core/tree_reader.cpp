// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/utf8.h"
#include "base/windows1252.h"
#include "tutor/core/tree_stream.h"
#include "tutor/core/tree_stream_layout.h"

#include <string>
#include <string_view>

namespace orvalin {

using namespace tree_stream;

namespace {

/// Bounds-checked little-endian reading from a byte span.
class ByteCursor {
  public:
    explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t position() const { return pos_; }
    std::size_t size() const { return bytes_.size(); }
    // Testing `limit >= pos_` first keeps the unsigned subtraction from wrapping, and comparing
    // `count` with the remainder avoids a sum that could overflow.
    bool has(std::size_t count, std::size_t limit) const {
        return limit >= pos_ && limit - pos_ >= count;
    }
    // The reads below do no checking of their own, so a caller must have asked `has` for the bytes
    // first.
    std::uint8_t u8() { return bytes_[pos_++]; }
    std::uint16_t u16() {
        // The low byte is read in its own statement because the operands of `|` have no fixed
        // order; bytes 45 20 give 0x2045.
        const std::uint16_t low = u8();
        return static_cast<std::uint16_t>(low | (u8() << 8));
    }
    std::uint32_t u32() {
        const std::uint32_t low = u16();
        return low | (std::uint32_t{u16()} << 16);
    }
    std::span<const std::uint8_t> take(std::size_t count) {
        auto part = bytes_.subspan(pos_, count);
        pos_ += count;
        return part;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

struct ChunkHeader {
    std::uint32_t type = 0;
    std::size_t end = 0; // position just past the chunk's content
};

// Reads a chunk header whose content must end by `limit`; false for a cut-short header, a
// negative size or content running past `limit`.
bool readChunkHeader(ByteCursor& in, std::size_t limit, ChunkHeader& header) {
    if (!in.has(kChunkHeaderBytes, limit))
        return false;
    header.type = in.u32();
    const auto size = static_cast<std::int32_t>(in.u32());
    // A size of FF FF FF FF reads as -1 and is refused here, before the cast could turn it into a
    // huge count.
    if (size < 0 || !in.has(static_cast<std::size_t>(size), limit))
        return false;
    // The position is already past the 8 header bytes: a header at 16 with size 60 gives an end of
    // 84. Since the end never exceeds `limit`, a child cannot outrun its parent.
    header.end = in.position() + static_cast<std::size_t>(size);
    return true;
}

// Consumes exactly 17 bytes for version 2 (4+4+2+1+1+1+4) and 12 for older ones (4+4+1+1+1+1); the
// caller checks for that many beforehand. `children` goes back to the caller, which reads that
// many node chunks next.
void applyBody(ByteCursor& in, std::uint16_t version, TreeNode& node, std::uint32_t& children) {
    children = in.u32();
    node.height = static_cast<std::uint16_t>(in.u32() & 0xFFFF);
    std::uint16_t states = 0;
    if (version == 2) {
        states = in.u16();
    } else {
        const std::uint8_t flags = in.u8();
        // Older versions store one flag byte, with 0x80 meaning selected. Flags 0xA8 become
        // 0x01A8, from which the lines below keep expanded and the carried bit 0x0008.
        states = static_cast<std::uint16_t>(flags | kVisible | ((flags & 0x80) ? kSelected : 0));
    }
    node.alignment = in.u8();
    node.checkState = static_cast<CheckState>(in.u8());
    node.checkType = static_cast<CheckType>(in.u8());
    if (version == 2)
        in.take(4); // reserved
    node.expanded = (states & kExpanded) != 0;
    node.carriedFlags = states & kCarriedMask;
}

// Fields 1 to 5 from the user chunk's lines (CR LF, CR or LF); missing lines stay empty.
void applyUserText(std::span<const std::uint8_t> bytes, MessageNode& payload) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::size_t field = MessageNode::kFileReference;
    std::size_t start = 0;
    // Lines beyond the last field are ignored.
    while (start < text.size() && field < MessageNode::kFieldCount) {
        std::size_t stop = text.find_first_of("\r\n", start);
        if (stop == std::string_view::npos)
            stop = text.size();
        payload.fields[field++] = windows1252ToUtf8(text.substr(start, stop - start));
        start = stop;
        // CR LF counts as one break, so an empty line still uses up its field: "a", CR LF, CR LF,
        // "b" fills three fields, the middle one empty.
        if (start < text.size() && text[start] == '\r')
            ++start;
        if (start < text.size() && text[start] == '\n')
            ++start;
    }
    // Clearing the rest makes a repeated user chunk replace the earlier one completely instead of
    // mixing with it.
    for (; field < MessageNode::kFieldCount; ++field)
        payload.fields[field].clear();
}

// Expects an even number of bytes, low byte first; the caller rejects an odd size, whose last byte
// would be dropped here.
std::string decodeCaption(std::span<const std::uint8_t> bytes) {
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return utf16ToUtf8(units);
}

/// One node whose chunk is being read: the reader keeps these on its own stack, never on the
/// call stack, so nesting depth cannot overflow anything but the heap the file pays for.
struct OpenNode {
    TreeNode* node;
    std::size_t end;
    std::uint32_t childrenToRead = 0;
};

// Builds the nodes below `root` with a loop over `open`, whose last entry is the innermost
// unfinished node. On false, `root` may hold a partial tree that the caller must discard.
bool readNodes(ByteCursor& in, std::uint16_t version, TreeNode& root) {
    // Versions 0 and 1 carry no top-level count, so this value leaves the end of the bytes as the
    // only stop.
    std::uint64_t topLevelLeft = UINT64_MAX;
    if (version == 2) {
        if (!in.has(4, in.size()))
            return false;
        topLevelLeft = in.u32();
    }
    std::vector<OpenNode> open;
    const auto beginNode = [&](TreeNode& parent, std::size_t limit) {
        ChunkHeader header;
        // `open.size()` is the number of ancestors below the root, so with 1000 nodes open a child
        // at level 1001 is refused. The depth test comes before any bytes are consumed.
        if (open.size() >= kMaxTreeDepth || !readChunkHeader(in, limit, header) ||
            header.type != kNodeChunk)
            return false;
        open.push_back({&parent.appendChild(), header.end});
        return true;
    };

    // The stored count is only an upper bound: a claim of 4 billion categories over three real
    // ones reads three and ends normally.
    while (topLevelLeft > 0 && in.position() < in.size()) {
        --topLevelLeft;
        if (!beginNode(root, in.size()))
            return false;
        while (!open.empty()) {
            OpenNode& current = open.back();
            if (current.childrenToRead > 0) {
                // Count down before `beginNode`: its `push_back` may reallocate `open`, after
                // which `current` no longer refers to a live entry.
                --current.childrenToRead;
                if (!beginNode(*current.node, current.end))
                    return false;
                continue;
            }
            // Reads inside a node are checked against its end, so the position can reach that end
            // but not pass it.
            if (in.position() == current.end) {
                open.pop_back();
                continue;
            }
            if (!in.has(kChunkHeaderBytes, current.end))
                return false;
            const std::uint32_t type = in.u32();
            const auto size = static_cast<std::int32_t>(in.u32());
            if (type == kBaseChunk) {
                // The base chunk's size is not relied on: the body has a fixed length and the
                // children that follow it are counted node chunks bounded by the node's end.
                const std::size_t bodyBytes = version == 2 ? kBodyBytes : kOldBodyBytes;
                if (!in.has(bodyBytes, current.end))
                    return false;
                // A count above zero here makes the next rounds read child nodes before any
                // further chunk of this node.
                applyBody(in, version, *current.node, current.childrenToRead);
                continue;
            }
            if (size < 0 || !in.has(static_cast<std::size_t>(size), current.end))
                return false;
            // The content is taken whatever its type, which is how an unknown chunk gets skipped.
            const auto content = in.take(static_cast<std::size_t>(size));
            if (type == kUserChunk) {
                applyUserText(content, current.node->payload);
            } else if (type == kCaptionChunk) {
                // Half a UTF-16 unit means damaged data and fails the whole read.
                if (content.size() % 2 != 0)
                    return false;
                current.node->payload.fields[MessageNode::kCaption] = decodeCaption(content);
            } // any other chunk is skipped
        }
    }
    return true;
}

} // namespace

TreeReadResult readTreeStream(std::span<const std::uint8_t> bytes) {
    ByteCursor in(bytes);
    if (!in.has(kMagicBytes, in.size()))
        return {TreeReadStatus::BadHeader, nullptr};
    std::array<std::uint16_t, 6> magic{};
    for (auto& unit : magic)
        unit = in.u16();
    const std::uint16_t version = magic[3];
    // The fourth unit is the version, so it is checked against a ceiling instead of a fixed value:
    // 0, 1 and 2 pass, 3 gives BadHeader.
    if (magic[0] != kMagic[0] || magic[1] != kMagic[1] || magic[2] != kMagic[2] ||
        magic[5] != kMagic[5] || version > kNewestVersion)
        return {TreeReadStatus::BadHeader, nullptr};

    // Local until the read succeeds, so a failure destroys the partial tree and the caller gets a
    // null root.
    auto root = std::make_unique<TreeNode>();
    if (!readNodes(in, version, *root))
        return {TreeReadStatus::BadNodes, nullptr};
    return {TreeReadStatus::Ok, std::move(root)};
}

} // namespace orvalin
