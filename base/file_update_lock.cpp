// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/file_update_lock.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace orvalin {
namespace {

// How often a lock held by another copy is tried again: a record is written in a few
// milliseconds, so the wait is short and costs nothing measurable.
constexpr std::chrono::milliseconds kRetry{5};

void sleepFor(std::chrono::milliseconds duration) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
    timespec pause{static_cast<std::time_t>(seconds.count()),
                   static_cast<long>(std::chrono::nanoseconds(duration - seconds).count())};
    // nanosleep() writes the time left back into pause, so a signal neither cuts the sleep short
    // nor starts it afresh.
    while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

} // namespace

// "/data/a.txt" gives "/data/.a.txt.lock"; without a slash the whole path counts as the name.
std::string FileUpdateLock::lockFileOf(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::size_t nameBegin = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, nameBegin) + "." + path.substr(nameBegin) + ".lock";
}

FileUpdateLock::FileUpdateLock(const std::string& path, std::chrono::milliseconds patience) {
    const std::string lockFile = lockFileOf(path);
    // O_CLOEXEC matters for the lock too: flock() ties it to the open file, so a program started
    // with an inherited descriptor would keep it held.
    fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd_ < 0)
        return;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            return;
        // Checked after the attempt, so even a patience of zero gets one try.
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        sleepFor(kRetry);
    }
    std::fprintf(stderr,
                 "orvalin: %s stayed locked by another copy of Orvalin for %lld ms; changing it "
                 "without the lock\n",
                 path.c_str(), static_cast<long long>(patience.count()));
}

// The lock file stays on disk: if it were deleted, one copy could hold the old file and another a
// new one of the same name.
FileUpdateLock::~FileUpdateLock() {
    if (fd_ >= 0)
        ::close(fd_); // releases the lock
}

} // namespace orvalin
