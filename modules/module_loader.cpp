// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/module_loader.h"

#include <dlfcn.h>
#include <system_error>

namespace orvalin {

// Looks for a module in each folder in turn and opens the first file with that name. The folders
// come from the running program's own path, so the working directory plays no part; if that path
// can't be read the list is empty.
std::vector<std::filesystem::path> moduleFolders() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    const std::filesystem::path bin = program.parent_path();
    return {bin, bin.parent_path() / "lib" / "orvalin"};
}

void* loadModuleEntry(std::string_view fileName, const char* entryPoint,
                      const std::vector<std::filesystem::path>& folders, std::string& reason) {
    for (const std::filesystem::path& folder : folders) {
        const std::filesystem::path file = folder / fileName;
        if (!std::filesystem::exists(file))
            continue;
        // RTLD_NOW resolves the module's undefined symbols here, so a missing one fails now with a
        // reason. A file that exists but won't load ends the search.
        void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            reason = dlerror();
            return nullptr;
        }
        void* entry = dlsym(module, entryPoint);
        if (entry == nullptr)
            reason = file.string() + " has no " + entryPoint;
        return entry;
    }
    reason = std::string(fileName) + " was not found";
    return nullptr;
}

} // namespace orvalin
