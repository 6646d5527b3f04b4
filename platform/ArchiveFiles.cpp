#include "platform/ArchiveFiles.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrin {

namespace {

class SystemArchiveFiles final : public ArchiveFiles {
public:
    ReadStatus readWhole(const std::string& path, std::uint64_t maxBytes,
                         std::vector<unsigned char>& out) override
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return ReadStatus::CannotOpen;
        ReadStatus status = ReadStatus::Ok;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            status = ReadStatus::CannotRead;
        } else if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
            status = ReadStatus::TooLarge;
        } else {
            out.resize(static_cast<std::size_t>(st.st_size));
            std::size_t done = 0;
            while (done < out.size()) {
                const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0) {
                    status = ReadStatus::CannotRead;  // an error, or the file shrank
                    break;
                }
                done += static_cast<std::size_t>(n);
            }
        }
        ::close(fd);
        return status;
    }

    bool writeWhole(const std::string& path, const unsigned char* data, std::size_t size) override
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        std::size_t done = 0;
        bool ok = true;
        while (done < size) {
            const ssize_t n = ::write(fd, data + done, size - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ok = false;
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        // A full disk may only show at close on some file systems.
        if (::close(fd) != 0)
            ok = false;
        return ok;
    }

    bool replace(const std::string& from, const std::string& to) override
    {
        return std::rename(from.c_str(), to.c_str()) == 0;
    }

    void remove(const std::string& path) override { ::unlink(path.c_str()); }
};

} // namespace

ArchiveFiles& ArchiveFiles::system()
{
    static SystemArchiveFiles files;
    return files;
}

} // namespace kestrin
