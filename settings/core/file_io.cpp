#include "settings/core/file_io.h"

#include <atomic>
#include <cerrno>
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

// A name no other writer uses at the same time: the process id and a counter.
std::string temporaryName(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    return (target.parent_path() /
            ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
             std::to_string(counter.fetch_add(1))))
        .string();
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

FileContents readWholeFile(const std::string& path, std::size_t maxBytes) {
    FileContents contents;
    // O_NONBLOCK: opening a named pipe must not wait for a writer.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        contents.status =
            errno == ENOENT ? FileContents::Status::Missing : FileContents::Status::Unreadable;
        return contents;
    }
    contents.status = FileContents::Status::Unreadable;
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::size_t>(info.st_size) > maxBytes) {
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

bool writeFileAtomically(const std::string& path, std::string_view bytes, ExistingFile existing) {
    const std::filesystem::path target(path);
    const std::string temporary = temporaryName(target);
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (file.get() < 0) {
        return false;
    }
    struct stat old {};
    bool ok = true;
    if (existing == ExistingFile::Replace && ::stat(path.c_str(), &old) == 0 &&
        S_ISREG(old.st_mode)) {
        ok = ::fchmod(file.get(), old.st_mode & 07777) == 0;
    }
    ok = ok && writeAll(file.get(), bytes) && ::fsync(file.get()) == 0;
    ok = file.close() && ok;
    if (ok) {
        // link() refuses a name that exists, so Keep never replaces anything, not even a file
        // that appeared after the caller looked.
        ok = existing == ExistingFile::Replace ? ::rename(temporary.c_str(), path.c_str()) == 0
                                               : ::link(temporary.c_str(), path.c_str()) == 0;
    }
    if (!ok || existing == ExistingFile::Keep) {
        ::unlink(temporary.c_str());
    }
    if (!ok) {
        return false;
    }
    syncFolder(target.parent_path());
    return true;
}

} // namespace orvalin
