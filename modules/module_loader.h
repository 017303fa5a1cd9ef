// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvalin {

/// Where the program's modules are looked for: beside the running program (the build folder),
/// then in lib/orvalin beside the program's bin folder (an installed program).
std::vector<std::filesystem::path> moduleFolders();

/// The address of `entryPoint` in the module `fileName`, loaded from the first of `folders`
/// that holds it. The module stays loaded for the rest of the run, since what it makes lives
/// in its code. Returns null and says why in `reason` when there is no such module or it
/// cannot be loaded.
void* loadModuleEntry(std::string_view fileName, const char* entryPoint,
                      const std::vector<std::filesystem::path>& folders, std::string& reason);

/// A new `Product` from the module's `entryPoint`, a function that takes nothing and returns
/// one made with new. Null, with `reason` said as loadModuleEntry says it, when the module
/// cannot be loaded.
template <typename Product>
std::unique_ptr<Product> createFromModule(std::string_view fileName, const char* entryPoint,
                                          const std::vector<std::filesystem::path>& folders,
                                          std::string& reason) {
    void* entry = loadModuleEntry(fileName, entryPoint, folders, reason);
    if (entry == nullptr)
        return nullptr;
    return std::unique_ptr<Product>(reinterpret_cast<Product* (*)()>(entry)());
}

} // namespace orvalin
