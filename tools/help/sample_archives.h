// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvalin::help {

/// The main page of the sample archive: a title, a line of text and the picture "pic.png".
extern const std::string_view kSamplePage;

/// A small help archive built like the real one: the main topic's context number maps to
/// "/index.html" (`page`), beside it a picture "/pic.png". Tests and the help reader's fuzz corpus
/// start from it.
std::vector<std::uint8_t> sampleArchive(std::string_view page = kSamplePage);

/// One archive made from the sample to break a reader in a known way.
struct DamagedArchive {
    std::string name; ///< what is wrong with it, usable as a file name
    std::vector<std::uint8_t> bytes;
};

/// Archives whose headers, directory or content tables lie: a compressed section with a reset
/// table of block length 0, a window size of 1 and random LZX data; directory and content
/// places outside the file; chunk sizes and counts that do not add up; a listing chunk that
/// links to itself; entries running past their chunk.
std::vector<DamagedArchive> damagedArchives();

} // namespace orvalin::help
