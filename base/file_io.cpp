// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/file_io.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace orvalin {
namespace {

/// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// A name no other writer uses at the same time: the process id and a counter. Leftovers of
// this form are recognised and removed at the next start.
std::string temporaryName(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    return (target.parent_path() /
            ("." + target.filename().string() + std::string(kTemporaryMark) +
             std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1))))
        .string();
}

std::error_code lastError() {
    return {errno, std::generic_category()};
}

/// The file being written before it takes its place: unnamed when the file system offers
/// that, so a crash before the end leaves nothing in the folder.
struct Temporary {
    FileDescriptor file{-1};
    std::string name; ///< empty while unnamed
};

bool openTemporary(const std::filesystem::path& target, bool unnamed, Temporary& out,
                   std::error_code& error) {
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    if (unnamed) {
        FileDescriptor file(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        if (file.get() >= 0) {
            out.file = std::move(file);
            return true;
        }
        // Without unnamed files on this file system, fall back to a named one; any other
        // failure (no permission, no space) would hit that just the same.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            error = lastError();
            return false;
        }
    }
    out.name = temporaryName(target);
    FileDescriptor file(::open(out.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (file.get() < 0) {
        error = lastError();
        out.name.clear();
        return false;
    }
    out.file = std::move(file);
    return true;
}

// Gives an unnamed file the name `name`; fails with EEXIST when that name is taken.
bool linkUnnamed(int fd, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

void syncFolder(const std::filesystem::path& folder) {
    // Makes the rename itself durable; a failure here leaves a complete file either way.
    const FileDescriptor dir(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) {
        ::fsync(dir.get());
    }
}

} // namespace

std::string fileInFolder(const std::string& folder, std::string_view name) {
    if (folder.empty() || folder.back() == '/')
        return folder + std::string(name);
    return folder + "/" + std::string(name);
}

FileContents readWholeFile(const std::string& path, std::size_t maxBytes) {
    FileContents contents;
    // O_NONBLOCK: opening a named pipe must not wait for a writer.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        contents.status =
            errno == ENOENT ? FileContents::Status::Missing : FileContents::Status::Unreadable;
        contents.error = lastError();
        return contents;
    }
    contents.status = FileContents::Status::Unreadable;
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        contents.error = lastError();
        return contents;
    }
    if (!S_ISREG(info.st_mode)) {
        contents.error = std::make_error_code(S_ISDIR(info.st_mode) ? std::errc::is_a_directory
                                                                    : std::errc::invalid_argument);
        return contents;
    }
    if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        contents.error = std::make_error_code(std::errc::file_too_large);
        return contents;
    }
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const auto got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            contents.error = lastError();
            return contents;
        }
        if (got == 0) {
            break; // the file shrank while being read; keep what is there
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    contents.status = FileContents::Status::Read;
    contents.bytes = std::move(bytes);
    return contents;
}

namespace {

enum class Attempt { Done, Failed, NoUnnamedFiles };

Attempt writeOnce(const std::string& path, std::string_view bytes, ExistingFile existing,
                  bool unnamed, std::error_code& error) {
    const std::filesystem::path target(path);
    Temporary temporary;
    if (!openTemporary(target, unnamed, temporary, error)) {
        return Attempt::Failed;
    }
    const int fd = temporary.file.get();
    struct stat old {};
    bool ok = true;
    if (existing == ExistingFile::Replace && ::stat(path.c_str(), &old) == 0 &&
        S_ISREG(old.st_mode)) {
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    }
    ok = ok && writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (!ok) {
        error = lastError();
    }
    if (ok && temporary.name.empty()) {
        // The unnamed file gets a name only now that it is complete: its final one when
        // nothing may be replaced (link() refuses a taken name, even one that appeared after
        // the caller looked), else a temporary one that the rename below takes away at once.
        const std::string name = existing == ExistingFile::Keep ? path : temporaryName(target);
        if (!linkUnnamed(fd, name)) {
            // Without /proc the unnamed file cannot be linked: write a named one instead.
            if (errno == ENOENT && ::access("/proc/self/fd", X_OK) != 0) {
                return Attempt::NoUnnamedFiles;
            }
            error = lastError();
            return Attempt::Failed;
        }
        if (existing == ExistingFile::Keep) {
            return Attempt::Done; // flushed already; there is nothing to rename
        }
        temporary.name = name;
    }
    if (!temporary.file.close() && ok) {
        ok = false;
        error = lastError();
    }
    if (ok) {
        ok = existing == ExistingFile::Replace ? ::rename(temporary.name.c_str(), path.c_str()) == 0
                                               : ::link(temporary.name.c_str(), path.c_str()) == 0;
        if (!ok) {
            error = lastError();
        }
    }
    if ((!ok || existing == ExistingFile::Keep) && !temporary.name.empty()) {
        ::unlink(temporary.name.c_str());
    }
    return ok ? Attempt::Done : Attempt::Failed;
}

} // namespace

std::string followLinks(const std::string& path, std::error_code& error) {
    namespace fs = std::filesystem;
    fs::path current(path);
    // The same bound the kernel puts on a chain of links.
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ignored;
        if (!fs::is_symlink(fs::symlink_status(current, ignored))) {
            return current.string();
        }
        const fs::path next = fs::read_symlink(current, error);
        if (error) {
            return path;
        }
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return path;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, ExistingFile existing,
                         std::error_code& error) {
    error.clear();
    // A link kept in place (to a synced folder, say) stays a link: its target is replaced.
    const std::string target = existing == ExistingFile::Replace ? followLinks(path, error) : path;
    if (error) {
        return false;
    }
    Attempt attempt = writeOnce(target, bytes, existing, true, error);
    if (attempt == Attempt::NoUnnamedFiles) {
        attempt = writeOnce(target, bytes, existing, false, error);
    }
    if (attempt != Attempt::Done) {
        return false;
    }
    syncFolder(std::filesystem::path(target).parent_path());
    return true;
}

void reportFailedSave(const std::string& path, const std::error_code& error) {
    std::fprintf(stderr, "orvalin: could not save %s: %s\n", path.c_str(), error.message().c_str());
}

std::size_t removeLeftoverTemporaryFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    std::size_t removed = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const auto mark = name.rfind(kTemporaryMark);
        if (name.size() < 2 || name.front() != '.' || mark == std::string::npos || mark < 2) {
            continue;
        }
        // ".<name>.tmp-<process>-<n>": both numbers present and nothing else after them.
        const std::string numbers = name.substr(mark + kTemporaryMark.size());
        const auto dash = numbers.find('-');
        const auto digits = [](std::string_view s) {
            return !s.empty() && s.size() <= 10 &&
                   s.find_first_not_of("0123456789") == std::string_view::npos;
        };
        if (dash == std::string::npos || !digits(std::string_view(numbers).substr(0, dash)) ||
            !digits(std::string_view(numbers).substr(dash + 1))) {
            continue;
        }
        const long process = std::stol(numbers.substr(0, dash));
        // A process that still runs may be about to rename its temporary file into place.
        const bool running = process == ::getpid() || process > INT32_MAX ||
                             ::kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH;
        std::error_code ignored;
        if (!running && fs::is_regular_file(fs::symlink_status(entry.path(), ignored)) &&
            fs::remove(entry.path(), ignored)) {
            ++removed;
        }
    }
    return removed;
}

} // namespace orvalin
