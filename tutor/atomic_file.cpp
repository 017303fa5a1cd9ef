/*
 * Saves and loads whole files through POSIX descriptors. A save fills a temporary sibling of the
 * target, flushes and closes it, and only then gives it the final name, so a failure on the way
 * leaves the target untouched. A load checks type and size on the open descriptor before it
 * allocates memory. Failures are reported only through the return value.
 */
#include "tutor/atomic_file.hpp"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace orvalin {

namespace {

// write() may take only part of the data, so the loop goes on from where it stopped and retries
// after a signal. A result of 0 counts as failure, which prevents an endless loop. An empty span
// succeeds without a write.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

bool writeFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                         ExistingFile existing) {
    // A bare file name has no parent path and means the current folder. The temporary file must
    // share the target's folder because rename and link do not work across file systems.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::string hidden = ".";
    hidden += file.filename().string();
    hidden += ".XXXXXX";
    std::string temp = (folder / hidden).string();
    // mkstemp replaces the six X characters in place, so from here on temp holds the real name.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    // mkstemp creates the file 0600; give it the usual permissions of a user's file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022 the mode becomes 0644. The chain stops at the first failure, and the
    // flush comes before the target name is switched.
    bool ok = ::fchmod(fd, 0666 & ~mask) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    // close stands on the left so that it runs even after a failure; its own error also fails the
    // save.
    ok = (::close(fd) == 0) && ok;
    if (ok) {
        if (existing == ExistingFile::Replace)
            ok = ::rename(temp.c_str(), file.c_str()) == 0;
        else // link() refuses an existing name, so a file that appeared meanwhile survives
            ok = ::link(temp.c_str(), file.c_str()) == 0;
    }
    // After a successful link the file has two names, and this removes the temporary one. After a
    // successful rename that name is already gone.
    if (!ok || existing == ExistingFile::Keep)
        ::unlink(temp.c_str());
    return ok;
}

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& file,
                                                       std::size_t maxBytes) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::vector<std::uint8_t>> result;
    struct stat info {};
    // Checking the open descriptor rather than the path ensures that the file checked is the one
    // read, even if the path is replaced meanwhile.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::uint64_t>(info.st_size) <= maxBytes) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        bool failed = false;
        while (done < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                failed = true;
                break;
            }
            if (got == 0)
                break; // the file shrank meanwhile: take what is there
            done += static_cast<std::size_t>(got);
        }
        // A read error discards the partial data. An empty file yields an empty vector, which
        // callers can tell from no result.
        if (!failed) {
            bytes.resize(done);
            result = std::move(bytes);
        }
    }
    ::close(fd);
    return result;
}

} // namespace orvalin
