#include "platform/ProcessLock.h"

#include "platform/FileOps.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kestrin {

namespace {

// Locks the whole file for the open file description fd, without waiting.
int lockWhole(int fd)
{
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0;
    while (::fcntl(fd, F_OFD_SETLK, &whole) != 0) {
        if (errno == EINTR)
            continue;
        return errno == EACCES || errno == EAGAIN ? EWOULDBLOCK : errno;
    }
    return 0;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

ProcessLock::ProcessLock(ProcessLock&& other) noexcept
    : fd(std::exchange(other.fd, -1)), lockPath(std::move(other.lockPath))
{
}

ProcessLock& ProcessLock::operator=(ProcessLock&& other) noexcept
{
    if (this != &other) {
        release();
        fd = std::exchange(other.fd, -1);
        lockPath = std::move(other.lockPath);
    }
    return *this;
}

int ProcessLock::take(const std::string& path)
{
    release();
    // A holder removes the file before it lets go (release()), so a file
    // opened just before that removal can be locked once it is gone from the
    // folder: the lock then counts only while the name still leads to it.
    for (int attempt = 0; attempt < 16; ++attempt) {
        // O_NONBLOCK: opening a FIFO never waits for a writer.
        const int opened = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (opened < 0)
            return errno == ENXIO ? kNotRegularFile : errno;  // ENXIO: a socket
        struct stat file {};
        if (::fstat(opened, &file) != 0 || !S_ISREG(file.st_mode)) {
            const int code = S_ISDIR(file.st_mode) ? EISDIR : kNotRegularFile;
            ::close(opened);
            return code;
        }
        if (const int rc = lockWhole(opened)) {
            ::close(opened);
            return rc;
        }
        struct stat named {};
        if (::lstat(path.c_str(), &named) != 0 || !sameFile(file, named)) {
            ::close(opened);
            continue;  // released and removed meanwhile: try the name again
        }
        const std::string note = std::to_string(::getpid()) + "\n";
        if (::ftruncate(opened, 0) == 0) {
            // The note is for a person only; the lock holds without it.
            [[maybe_unused]] const ssize_t written = ::pwrite(opened, note.data(), note.size(), 0);
        }
        fd = opened;
        lockPath = path;
        return 0;
    }
    return EWOULDBLOCK;
}

void ProcessLock::release()
{
    if (fd < 0)
        return;
    // Removed while still held, so that no one locks a file about to vanish
    // (see take()); a file that was replaced meanwhile is not ours to remove.
    struct stat file {};
    struct stat named {};
    if (::fstat(fd, &file) == 0 && ::lstat(lockPath.c_str(), &named) == 0 && sameFile(file, named))
        ::unlink(lockPath.c_str());
    ::close(fd);
    fd = -1;
    lockPath.clear();
}

} // namespace kestrin
