// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the message tree reader; whatever it accepts must write and read
// back to the same bytes' tree.

#include "tutor/core/message_tree.h"
#include "tutor/core/tree_stream.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orvalin::TreeReadResult result = orvalin::readTreeStream({data, size});
    if (result.status != orvalin::TreeReadStatus::Ok)
        return 0;
    orvalin::MessageTree tree;
    tree.adoptLoadedNodes(std::move(result.root));
    const std::vector<std::uint8_t> written = orvalin::writeTreeStream(tree);
    orvalin::TreeReadResult again = orvalin::readTreeStream(written);
    if (again.status != orvalin::TreeReadStatus::Ok)
        std::abort(); // our own output must always load
    orvalin::MessageTree reloaded;
    reloaded.adoptLoadedNodes(std::move(again.root));
    if (orvalin::writeTreeStream(reloaded) != written)
        std::abort(); // and be stable under a second round trip
    return 0;
}
