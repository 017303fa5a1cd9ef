// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the help file reader and asks it everything the help viewer asks:
// the main topic, the list of pages and each page's bytes.

#include "app/help/help_contexts.h"
#include "app/help/help_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto help = orvalin::HelpFile::fromBytes({data, size});
    if (help == nullptr)
        return 0;
    if (const auto topic = help->topicForContext(orvalin::kMainHelpContext))
        help->read(*topic);
    for (const std::string& page : help->topics()) {
        const auto bytes = help->read(page);
        if (bytes && bytes->size() > size)
            std::abort(); // an object can only be made of the file's own bytes
    }
    return 0;
}
