// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <string>

namespace orvalin {

/// Serialises the read, change and replace of one file among running copies of the program
/// that share a data folder: an advisory lock (flock) on a lock file beside it,
/// ".<name>.lock", held while the object lives. A lock another copy holds is waited for, but
/// at most `patience`: past it the change goes on without the lock and one line on stderr says
/// so, since a copy that hangs at logout loses more than the one record the race may cost. A
/// lock file that cannot be opened (a read-only folder) is no reason to wait either: the save
/// itself then fails and says why.
class FileUpdateLock {
  public:
    static constexpr std::chrono::milliseconds kPatience{2000};

    explicit FileUpdateLock(const std::string& path,
                            std::chrono::milliseconds patience = kPatience);
    ~FileUpdateLock();
    FileUpdateLock(const FileUpdateLock&) = delete;
    FileUpdateLock& operator=(const FileUpdateLock&) = delete;

    /// The lock file's full name for the file at `path`.
    static std::string lockFileOf(const std::string& path);

    /// The lock is held: no other copy changes the file until this object ends.
    bool held() const { return held_; }

  private:
    int fd_ = -1;
    bool held_ = false;
};

} // namespace orvalin
