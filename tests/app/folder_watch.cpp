// SPDX-License-Identifier: GPL-3.0-or-later
#include "folder_watch.h"

#include <array>
#include <sys/inotify.h>
#include <unistd.h>

namespace orvalin::testing {

// Reports which files were completed in a folder, using a non-blocking inotify descriptor that the
// object owns until destruction. The kernel queues events between calls, and finished() drains
// that queue into a list of names.
FolderWatch::FolderWatch(const std::filesystem::path& folder)
    : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0)
        inotify_add_watch(fd_, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
}

FolderWatch::~FolderWatch() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::vector<std::string> FolderWatch::finished() {
    std::vector<std::string> names;
    alignas(inotify_event) std::array<char, 8192> buffer{};
    for (;;) {
        const ssize_t length = ::read(fd_, buffer.data(), buffer.size());
        // An empty queue makes the non-blocking read fail, which ends the loop.
        if (length <= 0)
            break;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            if (event->len > 0) {
                std::string name(event->name);
                if (names.empty() || names.back() != name)
                    names.push_back(std::move(name));
            }
            // Each event is a fixed header followed by len bytes of name.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return names;
}

} // namespace orvalin::testing
