// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Layout constants of the message tree stream, shared by its reader and writer.

#include <array>
#include <cstdint>

namespace orvalin::tree_stream {

/// Six UTF-16LE code units; the fourth is the version.
inline constexpr std::array<std::uint16_t, 6> kMagic = {0x2045, 'V', 'T', 2, ' ', 0x2046};
inline constexpr std::size_t kMagicBytes = 12;
inline constexpr std::uint16_t kNewestVersion = 2;
inline constexpr std::size_t kChunkHeaderBytes = 8;
inline constexpr std::size_t kBodyBytes = 17;    // version 2
inline constexpr std::size_t kOldBodyBytes = 12; // versions 0 and 1

enum ChunkType : std::uint32_t {
    kNodeChunk = 1,
    kBaseChunk = 2,
    kCaptionChunk = 3,
    kUserChunk = 4
};

// Node state flags.
inline constexpr std::uint16_t kInitialised = 0x0001;
inline constexpr std::uint16_t kExpanded = 0x0020;
inline constexpr std::uint16_t kHasChildren = 0x0040;
inline constexpr std::uint16_t kVisible = 0x0080;
inline constexpr std::uint16_t kSelected = 0x0100;
/// Transient bits (check change, cut/copy mark, deleting, release notification, height
/// measured) never reach a file.
inline constexpr std::uint16_t kWritableMask = 0xDDE9;
/// Persistent bits the model does not manage but carries from file to file: disabled, all
/// children hidden, multi-line caption.
inline constexpr std::uint16_t kCarriedMask = 0x0008 | 0x0400 | 0x1000;

} // namespace orvalin::tree_stream
