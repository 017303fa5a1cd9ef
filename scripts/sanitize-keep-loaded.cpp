// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded by scripts/sanitize-all.sh only, never built into the program: a dlclose that
// leaves the library loaded in a process that LeakSanitizer checks. The sanitizer names a
// leak's frames, and scans a library's globals for the pointers it keeps, only while the
// library is mapped; ALSA unloads its plug-ins when PortAudio ends, and what they kept would
// show up as leaks of "<unknown module>" that no suppression by library name can match.
// Every other process of the run (the private sound server, the X server) closes its
// libraries as usual: with the sound server's modules kept too, the device tests' streams
// at times started late.

#include <dlfcn.h>

extern "C" int dlclose(void* handle) {
    if (dlsym(RTLD_DEFAULT, "__lsan_do_leak_check") != nullptr)
        return 0;
    const auto next = reinterpret_cast<int (*)(void*)>(dlsym(RTLD_NEXT, "dlclose"));
    return next(handle);
}
