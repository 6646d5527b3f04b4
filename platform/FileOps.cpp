#include "platform/FileOps.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kestrin {

namespace {

int lastError()
{
    return errno != 0 ? errno : EIO;
}

std::string folderOf(const std::string& path)
{
    auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Appends are gathered and written in large pieces: a save of 501 records is
// then a handful of system calls rather than one per record.
class PosixWritableFile : public WritableFile {
public:
    explicit PosixWritableFile(int fd) : fd(fd) {}
    ~PosixWritableFile() override
    {
        if (fd >= 0)
            ::close(fd);
    }

    int append(const std::uint8_t* data, std::size_t size) override
    {
        if (fd < 0)
            return EBADF;
        buffer.insert(buffer.end(), data, data + size);
        return buffer.size() >= kFlushAt ? flush() : 0;
    }

    int sync() override
    {
        if (int rc = flush())
            return rc;
        return ::fsync(fd) == 0 ? 0 : lastError();
    }

    int close() override
    {
        if (fd < 0)
            return EBADF;
        int rc = flush();
        if (::close(fd) != 0 && rc == 0)
            rc = lastError();
        fd = -1;
        return rc;
    }

private:
    static constexpr std::size_t kFlushAt = 64 * 1024;

    int flush()
    {
        std::size_t done = 0;
        while (done < buffer.size()) {
            ssize_t n = ::write(fd, buffer.data() + done, buffer.size() - done);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                int rc = lastError();
                buffer.clear();
                return rc;
            }
            done += static_cast<std::size_t>(n);
        }
        buffer.clear();
        return 0;
    }

    int fd;
    std::vector<std::uint8_t> buffer;
};

class PosixReadableFile : public ReadableFile {
public:
    explicit PosixReadableFile(int fd) : fd(fd) {}
    ~PosixReadableFile() override
    {
        if (fd >= 0)
            ::close(fd);
    }

    int read(std::uint8_t* data, std::size_t size, std::size_t& got) override
    {
        got = 0;
        while (got < size) {
            ssize_t n = ::read(fd, data + got, size - got);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return lastError();
            }
            if (n == 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        return 0;
    }

    int size(std::uint64_t& bytes) override
    {
        struct stat st {};
        if (::fstat(fd, &st) != 0)
            return lastError();
        bytes = static_cast<std::uint64_t>(st.st_size);
        return 0;
    }

    int close() override
    {
        if (fd < 0)
            return EBADF;
        int rc = ::close(fd) == 0 ? 0 : lastError();
        fd = -1;
        return rc;
    }

private:
    int fd;
};

} // namespace

std::shared_ptr<FileOps> PosixFileOps::instance()
{
    static std::shared_ptr<FileOps> ops = std::make_shared<PosixFileOps>();
    return ops;
}

int PosixFileOps::createTemp(const std::string& target, std::unique_ptr<WritableFile>& file,
                             std::string& tempPath)
{
    static std::atomic<unsigned> counter{0};
    struct stat st {};
    const bool hasTarget = ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto tick = static_cast<unsigned long>(
            std::chrono::steady_clock::now().time_since_epoch().count());
        std::string name = target + ".tmp-" + std::to_string(::getpid()) + "-" +
                           std::to_string((tick + counter++) % 1000000);
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return lastError();
        }
        // The replacement keeps the permissions the user gave the old file.
        if (hasTarget)
            (void)::fchmod(fd, st.st_mode & 07777);
        file = std::make_unique<PosixWritableFile>(fd);
        tempPath = name;
        return 0;
    }
    return EEXIST;
}

int PosixFileOps::openRead(const std::string& path, std::unique_ptr<ReadableFile>& file)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return lastError();
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return EISDIR;
    }
    file = std::make_unique<PosixReadableFile>(fd);
    return 0;
}

int PosixFileOps::rename(const std::string& from, const std::string& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
        return lastError();
    // Make the new name itself durable; a failure here cannot undo the rename.
    int dir = ::open(folderOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return 0;
}

int PosixFileOps::remove(const std::string& path)
{
    return ::unlink(path.c_str()) == 0 ? 0 : lastError();
}

bool PosixFileOps::fileExists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

int writeFileAtomically(FileOps& ops, const std::string& path, const std::string& bytes)
{
    std::unique_ptr<WritableFile> file;
    std::string temp;
    if (int rc = ops.createTemp(path, file, temp))
        return rc;
    int rc = file->append(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    if (rc == 0)
        rc = file->sync();
    int closed = file->close();
    if (rc == 0)
        rc = closed;
    if (rc == 0)
        rc = ops.rename(temp, path);
    if (rc != 0)
        ops.remove(temp);
    return rc;
}

} // namespace kestrin
