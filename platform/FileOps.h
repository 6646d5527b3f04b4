#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace kestrin {

// The file operations beneath RecordFile and the atomic file writer. The
// program uses PosixFileOps; tests wrap it to make a chosen operation fail.
// Every operation returns 0 on success and an errno value on failure.

// A new file being written beside its target. Appends may be buffered; sync()
// makes everything appended durable.
class WritableFile {
public:
    virtual ~WritableFile() = default;
    virtual int append(const std::uint8_t* data, std::size_t size) = 0;
    virtual int sync() = 0;
    // Releases the file; after a failed sync or append the contents are unknown.
    virtual int close() = 0;
};

// An existing file opened read-only.
class ReadableFile {
public:
    virtual ~ReadableFile() = default;
    // Reads up to size bytes into data; got receives the count (0 at the end).
    virtual int read(std::uint8_t* data, std::size_t size, std::size_t& got) = 0;
    virtual int size(std::uint64_t& bytes) = 0;
    virtual int close() = 0;
};

class FileOps {
public:
    virtual ~FileOps() = default;

    // Creates a new, empty, uniquely named file in the folder of target (so a
    // later rename onto target stays on one file system). tempPath receives
    // its name. An existing target lends the new file its permission bits.
    virtual int createTemp(const std::string& target, std::unique_ptr<WritableFile>& file,
                           std::string& tempPath) = 0;
    virtual int openRead(const std::string& path, std::unique_ptr<ReadableFile>& file) = 0;
    // Replaces to with from in one step: a reader sees the old file or the new one.
    virtual int rename(const std::string& from, const std::string& to) = 0;
    virtual int remove(const std::string& path) = 0;
    virtual bool fileExists(const std::string& path) = 0;
};

// The real file system. One shared instance serves the whole program.
class PosixFileOps : public FileOps {
public:
    static std::shared_ptr<FileOps> instance();

    int createTemp(const std::string& target, std::unique_ptr<WritableFile>& file,
                   std::string& tempPath) override;
    int openRead(const std::string& path, std::unique_ptr<ReadableFile>& file) override;
    int rename(const std::string& from, const std::string& to) override;
    int remove(const std::string& path) override;
    bool fileExists(const std::string& path) override;
};

// Writes bytes to path whole or not at all: a temporary file in the same
// folder, flushed to disk, then renamed over path. On failure path keeps its
// previous contents and the temporary file is removed. Returns 0 or errno.
int writeFileAtomically(FileOps& ops, const std::string& path, const std::string& bytes);

} // namespace kestrin
