/*
 * Implements the ArchiveFiles interface on POSIX descriptors. FdInput and FdOutput each own one
 * descriptor and close it once, and SystemArchiveFiles opens or creates those descriptors with
 * flags chosen per purpose. Reads go through pread at explicit offsets, so no shared file position
 * is involved; new files are created with O_EXCL, so nothing already there is reused. system()
 * hands out a single instance made on its first call.
 */
#include "platform/ArchiveFiles.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrin {

namespace {

// Owns fd and closes it on destruction; copying is deleted so two objects never close the same
// descriptor.
class FdInput final : public ArchiveInput {
public:
    FdInput(int fd, std::uint64_t bytes) : fd(fd), bytes(bytes) {}
    ~FdInput() override { ::close(fd); }
    FdInput(const FdInput&) = delete;
    FdInput& operator=(const FdInput&) = delete;

    std::uint64_t size() const override { return bytes; }

    bool readAt(std::uint64_t offset, unsigned char* data, std::size_t n) override
    {
        while (n > 0) {
            // Reads at an explicit offset and loops over short reads; EINTR is retried, and 0
            // bytes means the file ended before n bytes were read.
            const ssize_t got = ::pread(fd, data, n, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;  // an error, or the file shrank
            data += got;
            n -= static_cast<std::size_t>(got);
            offset += static_cast<std::uint64_t>(got);
        }
        return true;
    }

private:
    int fd;
    std::uint64_t bytes;
};

class FdOutput final : public ArchiveOutput {
public:
    explicit FdOutput(int fd) : fd(fd) {}
    // The destructor goes through close(), which sets fd to -1, so an explicit close first does
    // not close the number a second time.
    ~FdOutput() override { close(); }
    FdOutput(const FdOutput&) = delete;
    FdOutput& operator=(const FdOutput&) = delete;

    bool write(const unsigned char* data, std::size_t n) override
    {
        while (n > 0) {
            const ssize_t done = ::write(fd, data, n);
            if (done < 0 && errno == EINTR)
                continue;
            if (done <= 0)
                return false;
            data += done;
            n -= static_cast<std::size_t>(done);
        }
        return true;
    }

    bool close() override
    {
        if (fd < 0)
            return true;
        // The result reports the close itself, where a delayed write error may appear; fd becomes
        // -1 either way.
        const bool ok = ::close(fd) == 0;
        fd = -1;
        return ok;
    }

private:
    int fd;
};

// A regular file opened read-only: no link followed, no wait on a pipe or device.
int openRegular(const std::string& path, struct stat& st)
{
    // O_NOFOLLOW makes the open fail when the last path part is a link, and O_NONBLOCK keeps a
    // FIFO from blocking the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

class SystemArchiveFiles final : public ArchiveFiles {
public:
    ReadStatus openArchive(const std::string& path, std::uint64_t maxBytes,
                           std::unique_ptr<ArchiveInput>& in) override
    {
        // The archive itself may be reached through a link (an installed
        // program's folder often is one); only pipes and devices are refused.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            return ReadStatus::CannotOpen;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return ReadStatus::CannotRead;
        }
        // The size is compared before any byte is read, so a too-large archive is never loaded.
        if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
            ::close(fd);
            return ReadStatus::TooLarge;
        }
        in = std::make_unique<FdInput>(fd, static_cast<std::uint64_t>(st.st_size));
        return ReadStatus::Ok;
    }

    std::unique_ptr<ArchiveInput> openExisting(const std::string& path) override
    {
        struct stat st {};
        const int fd = openRegular(path, st);
        if (fd < 0)
            return nullptr;
        return std::make_unique<FdInput>(fd, static_cast<std::uint64_t>(st.st_size));
    }

    std::unique_ptr<ArchiveOutput> createNew(const std::string& path) override
    {
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0)
            return nullptr;
        return std::make_unique<FdOutput>(fd);
    }

    std::unique_ptr<ArchiveOutput> createTemporary(const std::string& folder,
                                                   std::string& path) override
    {
        // Seeded once per process from random_device mixed with the process id; being static,
        // later calls continue the same sequence.
        static std::mt19937_64 names(std::random_device{}() ^ static_cast<unsigned>(::getpid()));
        for (int attempt = 0; attempt < 16; ++attempt) {
            char suffix[17];
            // Sixteen hex digits give the 64 random bits; the 17th byte holds the terminating
            // zero.
            std::snprintf(suffix, sizeof suffix, "%016llx",
                          static_cast<unsigned long long>(names()));
            path = folder + "~kestrin-extract-" + suffix + ".tmp";
            // A name that exists, a planted link included, is never opened.
            const int fd = ::open(path.c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (fd >= 0)
                return std::make_unique<FdOutput>(fd);
            // Only a name collision is retried, up to 16 times; any other error, such as a missing
            // folder or no permission, ends the attempts at once.
            if (errno != EEXIST)
                break;
        }
        // Cleared so the caller never holds a name this call did not create.
        path.clear();
        return nullptr;
    }

    bool replace(const std::string& from, const std::string& to) override
    {
        // On POSIX, rename replaces an existing target in one step.
        return std::rename(from.c_str(), to.c_str()) == 0;
    }

    void remove(const std::string& path) override { ::unlink(path.c_str()); }
};

} // namespace

ArchiveFiles& ArchiveFiles::system()
{
    // Constructed on the first call; C++ makes that initialization happen once even across
    // threads.
    static SystemArchiveFiles files;
    return files;
}

} // namespace kestrin
