#include "platform/FileOps.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <langinfo.h>
#include <limits>
#include <locale.h>
#include <map>
#include <mutex>
#include <random>
#include <signal.h>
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

// Writes all of bytes at the file offset, going on after short writes and
// interruptions; 0 or the errno of the write that failed.
int writeFully(int fd, const std::vector<std::uint8_t>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// A descriptor open for writing and the bytes appended to it but not yet
// written; the descriptor is closed with the object at the latest.
class BufferedDescriptor : public WritableFile {
public:
    explicit BufferedDescriptor(int fd) : fd(fd) {}
    ~BufferedDescriptor() override
    {
        if (fd >= 0)
            ::close(fd);
    }

    int append(const std::uint8_t* data, std::size_t size) override
    {
        if (fd < 0)
            return EBADF;
        buffer.insert(buffer.end(), data, data + size);
        return appended();
    }

    int close() override
    {
        if (fd < 0)
            return EBADF;
        int rc = beforeClose();
        if (::close(fd) != 0 && rc == 0)
            rc = lastError();
        fd = -1;
        return rc;
    }

protected:
    // Called after each append and before the close; 0 or an errno.
    virtual int appended() = 0;
    virtual int beforeClose() = 0;

    int fd;
    std::vector<std::uint8_t> buffer;
};

// Appends are gathered and written in large pieces: a save of 501 records is
// then a handful of system calls rather than one per record.
class PosixWritableFile : public BufferedDescriptor {
public:
    using BufferedDescriptor::BufferedDescriptor;

    int sync() override
    {
        if (int rc = flush())
            return rc;
        return ::fsync(fd) == 0 ? 0 : lastError();
    }

private:
    static constexpr std::size_t kFlushAt = 64 * 1024;

    int appended() override { return buffer.size() >= kFlushAt ? flush() : 0; }
    int beforeClose() override { return flush(); }

    int flush()
    {
        int rc = writeFully(fd, buffer);
        buffer.clear();
        return rc;
    }
};

// The target itself, rewritten in place when its folder takes no new file.
// Everything is kept until sync(), so an abandoned rewrite leaves the file as
// it was. The rewrite is not atomic: a crash or a failed write during sync()
// leaves the file torn. Reserving the new length first makes a full disk fail
// before any old byte is overwritten, where the file system allows it.
class InPlaceWritableFile : public BufferedDescriptor {
public:
    using BufferedDescriptor::BufferedDescriptor;

    int sync() override
    {
        if (fd < 0)
            return EBADF;
        const auto length = static_cast<off_t>(buffer.size());
        if (length > 0 && ::fallocate(fd, 0, 0, length) != 0 && errno != EOPNOTSUPP && errno != ENOSYS)
            return lastError();
        // Nothing was written before: the file offset still stands at 0.
        if (int rc = writeFully(fd, buffer))
            return rc;
        if (::ftruncate(fd, length) != 0)
            return lastError();
        return ::fsync(fd) == 0 ? 0 : lastError();
    }

private:
    int appended() override { return 0; }
    int beforeClose() override { return 0; }
};

// Reads up to size bytes, at offset when one is given, else at the file
// offset, going on after short reads and interruptions; got receives the
// count (0 on failure).
int readFully(int fd, std::uint8_t* data, std::size_t size, const std::uint64_t* offset, std::size_t& got)
{
    got = 0;
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = offset ? ::pread(fd, data + done, size - done, static_cast<off_t>(*offset + done))
                           : ::read(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    got = done;
    return 0;
}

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
        return readFully(fd, data, size, nullptr, got);
    }

    int readAt(std::uint64_t offset, std::uint8_t* data, std::size_t size, std::size_t& got) override
    {
        return readFully(fd, data, size, &offset, got);
    }

    int size(std::uint64_t& bytes) override
    {
        bytes = 0;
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

// Opens the existing regular file at path with flags; EISDIR for a folder,
// kNotRegularFile for anything else. O_NONBLOCK: without it the open of a
// FIFO waits for the other end for ever.
int openRegular(const std::string& path, int flags, int& fd)
{
    fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return lastError();
    struct stat st {};
    int rc = ::fstat(fd, &st) != 0 ? lastError() : S_ISDIR(st.st_mode) ? EISDIR
                                                 : !S_ISREG(st.st_mode) ? kNotRegularFile : 0;
    if (rc != 0) {
        ::close(fd);
        fd = -1;
    }
    return rc;
}

int openReadable(const std::string& path, int flags, std::unique_ptr<ReadableFile>& file)
{
    file.reset();
    int fd = -1;
    if (int rc = openRegular(path, O_RDONLY | flags, fd))
        return rc;
    file = std::make_unique<PosixReadableFile>(fd);
    return 0;
}

// Creates a new file under the first free name nextName() gives, within
// attempts tries: never an existing file, never through a link planted at the
// name. EEXIST when every name was taken.
template <class NextName>
int createFresh(NextName nextName, int attempts, mode_t mode, int& fd, std::string& name)
{
    for (int attempt = 0; attempt < attempts; ++attempt) {
        name = nextName();
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0)
            return 0;
        if (errno != EEXIST)
            return lastError();
    }
    return EEXIST;
}

} // namespace

std::shared_ptr<FileOps> PosixFileOps::instance()
{
    static std::shared_ptr<FileOps> ops = std::make_shared<PosixFileOps>();
    return ops;
}

int PosixFileOps::createTemp(const std::string& target, std::unique_ptr<WritableFile>& file,
                             std::string& tempPath)
{
    file.reset();
    tempPath.clear();
    static std::mt19937_64 random{std::random_device{}()};
    struct stat st {};
    const bool hasTarget = ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    const auto nextName = [&] {
        return target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(random() % 10000000000ULL);
    };
    // The file starts private and gets the old file's permissions below.
    int fd = -1;
    std::string name;
    if (int rc = createFresh(nextName, 100, hasTarget ? 0600 : 0666, fd, name))
        return rc;
    // The replacement keeps the permissions the user gave the old file.
    if (hasTarget)
        (void)::fchmod(fd, st.st_mode & 07777);
    file = std::make_unique<PosixWritableFile>(fd);
    tempPath = name;
    return 0;
}

int PosixFileOps::createNew(const std::string& path, std::unique_ptr<WritableFile>& file)
{
    file.reset();
    int fd = -1;
    std::string name;
    if (int rc = createFresh([&] { return path; }, 1, 0644, fd, name))
        return rc;
    file = std::make_unique<PosixWritableFile>(fd);
    return 0;
}

int PosixFileOps::createUnique(const std::string& folder, const std::string& prefix,
                               std::unique_ptr<WritableFile>& file, std::string& path)
{
    file.reset();
    path.clear();
    static std::mt19937_64 random(std::random_device{}() ^ static_cast<unsigned>(::getpid()));
    const auto nextName = [&] {
        char suffix[17];
        std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
        return folder + prefix + suffix + ".tmp";
    };
    int fd = -1;
    std::string name;
    if (int rc = createFresh(nextName, 16, 0644, fd, name))
        return rc;
    file = std::make_unique<PosixWritableFile>(fd);
    path = name;
    return 0;
}

int PosixFileOps::checkWritable(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;  // nothing to protect; creating the new file reports its own failure
    // No write bit at all is a read-only file, also for root, who could
    // otherwise write anything.
    if ((st.st_mode & 0222) == 0)
        return EACCES;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : lastError();
}

int PosixFileOps::openInPlace(const std::string& path, std::unique_ptr<WritableFile>& file)
{
    file.reset();
    int fd = -1;
    if (int rc = openRegular(path, O_WRONLY, fd))
        return rc;
    file = std::make_unique<InPlaceWritableFile>(fd);
    return 0;
}

int PosixFileOps::rename(const std::string& from, const std::string& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : lastError();
}

int PosixFileOps::syncFolder(const std::string& folder)
{
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return lastError();
    int rc = ::fsync(dir) == 0 ? 0 : lastError();
    ::close(dir);
    return rc;
}

int PosixFileOps::remove(const std::string& path)
{
    return ::unlink(path.c_str()) == 0 ? 0 : lastError();
}

int PosixFileOps::openRead(const std::string& path, std::unique_ptr<ReadableFile>& file)
{
    return openReadable(path, 0, file);
}

int PosixFileOps::openReadNoFollow(const std::string& path, std::unique_ptr<ReadableFile>& file)
{
    return openReadable(path, O_NOFOLLOW, file);
}

int PosixFileOps::fileType(const std::string& path, FileType& type)
{
    type = FileType::None;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return lastError();
    type = S_ISREG(st.st_mode) ? FileType::Regular : S_ISDIR(st.st_mode) ? FileType::Folder : FileType::Other;
    return 0;
}

int PosixFileOps::createFolders(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return ec ? (ec.value() != 0 ? ec.value() : EIO) : 0;
}

int PosixFileOps::listFolder(const std::string& folder, std::vector<FolderEntry>& entries)
{
    namespace fs = std::filesystem;
    entries.clear();
    std::vector<FolderEntry> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code statError;
        // The entry itself, never what a link points at.
        const fs::file_status st = it->symlink_status(statError);
        FolderEntry entry{it->path().filename().string(), FileType::Other};
        if (!statError)
            entry.type = fs::is_regular_file(st) ? FileType::Regular
                         : fs::is_directory(st)  ? FileType::Folder
                         : fs::is_symlink(st)    ? FileType::Link
                                                 : FileType::Other;
        found.push_back(std::move(entry));
    }
    if (ec)
        return ec.value() != 0 ? ec.value() : EIO;
    entries = std::move(found);
    return 0;
}

namespace {

// The locale the system's reasons are read in, never the process's own
// (setlocale), which follows the environment rather than the language the
// program speaks. Each locale is made once and kept for the run.
struct SystemTexts {
    std::mutex lock;
    std::map<std::string, locale_t> made;  // by name; null: the machine lacks it
    locale_t current = nullptr;             // null: English

    static SystemTexts& instance()
    {
        static SystemTexts texts;
        return texts;
    }
    ~SystemTexts()
    {
        for (const auto& [name, locale] : made)
            if (locale)
                freelocale(locale);
    }

    // The messages of name with a UTF-8 character set; null when the machine
    // has no such locale (or no UTF-8 one to read it in).
    locale_t make(const std::string& name)
    {
        const auto found = made.find(name);
        if (found != made.end())
            return found->second;
        locale_t messages = newlocale(LC_MESSAGES_MASK, name.c_str(), nullptr);
        locale_t both = messages ? newlocale(LC_CTYPE_MASK, "C.UTF-8", messages) : nullptr;
        if (messages && !both) {
            both = newlocale(LC_CTYPE_MASK, name.c_str(), messages);
            if (both && std::strcmp(nl_langinfo_l(CODESET, both), "UTF-8") != 0) {
                freelocale(both);
                both = nullptr;
            }
            if (!both)
                freelocale(messages);
        }
        made.emplace(name, both);
        return both;
    }
};

} // namespace

std::string UseSystemTextsOf(const std::vector<std::string>& locales)
{
    SystemTexts& texts = SystemTexts::instance();
    const std::lock_guard<std::mutex> hold(texts.lock);
    for (const std::string& name : locales) {
        if (name.empty() || name == "C" || name == "POSIX")
            continue;
        if (locale_t found = texts.make(name)) {
            texts.current = found;
            return name;
        }
    }
    texts.current = nullptr;
    return {};
}

std::string FileErrorText(int code)
{
    if (code == kNotRegularFile)
        return "Not a regular file";
    if (code == kFileEndsEarly)
        return "The file ends early";
    if (code == kFileTooLarge)
        return "The file is too large";
    static const locale_t english = newlocale(LC_ALL_MASK, "C", nullptr);
    SystemTexts& texts = SystemTexts::instance();
    const std::lock_guard<std::mutex> hold(texts.lock);
    return strerror_l(code, texts.current ? texts.current : english);
}

int BeginReplacement(FileOps& ops, const std::string& target, Replacement& replacement)
{
    replacement = {};
    if (int rc = ops.checkWritable(target))
        return rc;
    int rc = ops.createTemp(target, replacement.file, replacement.tempPath);
    if (rc == 0)
        return 0;
    replacement = {};
    // The folder refuses new files, but the file itself may still be written.
    if ((rc == EACCES || rc == EPERM) && ops.fileExists(target) && ops.openInPlace(target, replacement.file) == 0)
        return 0;
    replacement = {};
    return rc;
}

int CommitReplacement(FileOps& ops, const std::string& target, Replacement& replacement)
{
    int rc = replacement.file->sync();
    int closed = replacement.file->close();
    if (rc == 0)
        rc = closed;
    replacement.file.reset();
    if (rc == 0 && !replacement.tempPath.empty()) {
        rc = ops.rename(replacement.tempPath, target);
        // Makes the new name itself durable; a failure here cannot undo the rename.
        if (rc == 0)
            (void)ops.syncFolder(folderOf(target));
    }
    if (rc != 0 && !replacement.tempPath.empty())
        ops.remove(replacement.tempPath);
    replacement.tempPath.clear();
    return rc;
}

void AbandonReplacement(FileOps& ops, Replacement& replacement)
{
    if (replacement.file)
        replacement.file->close();
    replacement.file.reset();
    if (!replacement.tempPath.empty())
        ops.remove(replacement.tempPath);
    replacement.tempPath.clear();
}

int writeFileAtomically(FileOps& ops, const std::string& path, const std::string& bytes)
{
    Replacement replacement;
    if (int rc = BeginReplacement(ops, path, replacement))
        return rc;
    if (int rc = replacement.file->append(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) {
        AbandonReplacement(ops, replacement);
        return rc;
    }
    return CommitReplacement(ops, path, replacement);
}

int ReadWholeFile(FileOps& ops, const std::string& path, std::string& bytes, std::uint64_t limit)
{
    bytes.clear();
    std::unique_ptr<ReadableFile> file;
    if (int rc = ops.openRead(path, file))
        return rc;
    // A file already larger than the limit is refused unread; one that grows
    // while it is read is stopped at the limit below.
    if (std::uint64_t size = 0; file->size(size) == 0 && size > limit) {
        file->close();
        return kFileTooLarge;
    }
    std::string read;
    std::uint8_t chunk[8192];
    for (;;) {
        std::size_t got = 0;
        if (int rc = file->read(chunk, sizeof chunk, got)) {
            file->close();
            return rc;
        }
        if (got == 0)
            break;
        if (got > limit - read.size()) {
            file->close();
            return kFileTooLarge;
        }
        read.append(reinterpret_cast<const char*>(chunk), got);
    }
    if (int rc = file->close())
        return rc;
    bytes = std::move(read);
    return 0;
}

int ReadExactlyAt(ReadableFile& file, std::uint64_t offset, std::uint8_t* data, std::size_t size)
{
    std::size_t got = 0;
    if (int rc = file.readAt(offset, data, size, got))
        return rc;
    return got == size ? 0 : kFileEndsEarly;
}

bool IsTemporaryFileName(const std::string& fileName)
{
    const auto at = fileName.rfind(".tmp-");
    if (at == std::string::npos || at == 0)
        return false;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = at + 5;
    const std::size_t pidStart = i;
    while (i < fileName.size() && isDigit(fileName[i]))
        ++i;
    if (i == pidStart || i >= fileName.size() || fileName[i] != '-')
        return false;
    const std::size_t numberStart = ++i;
    while (i < fileName.size() && isDigit(fileName[i]))
        ++i;
    return i > numberStart && i == fileName.size();
}

namespace {

// True when the process that made the temporary file fileName (of the
// IsTemporaryFileName pattern) still runs: it may be writing the file now.
bool writerLives(const std::string& fileName)
{
    const auto at = fileName.rfind(".tmp-");
    long long pid = 0;
    for (std::size_t i = at + 5; i < fileName.size() && fileName[i] != '-'; ++i) {
        pid = pid * 10 + (fileName[i] - '0');
        if (pid > std::numeric_limits<pid_t>::max())
            return false;  // no process has such a number
    }
    if (pid <= 0)
        return false;
    // EPERM: a process of another user's has that number.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

int RemoveRegularFiles(FileOps& ops, const std::string& folder,
                       const std::function<bool(const std::string&)>& chosen)
{
    std::vector<FolderEntry> entries;
    if (ops.listFolder(folder, entries) != 0)
        return 0;
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + '/';
    int removed = 0;
    for (const FolderEntry& entry : entries)
        if (entry.type == FileType::Regular && chosen(entry.name) && ops.remove(prefix + entry.name) == 0)
            ++removed;
    return removed;
}

int RemoveLeftoverTemporaryFiles(FileOps& ops, const std::string& folder)
{
    return RemoveRegularFiles(ops, folder,
                              [](const std::string& name) { return IsTemporaryFileName(name) && !writerLives(name); });
}

} // namespace kestrin
