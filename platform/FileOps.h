#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace kestrin {

// The file operations beneath RecordFile, IniFile and the atomic file writer.
// The program uses PosixFileOps; tests wrap it to make a chosen operation fail.
// Every operation returns 0 on success and an errno value (or one of the codes
// below) on failure.

// A path that names something other than a regular file (a FIFO, a device, a
// socket): never opened for reading, since a read could wait for ever.
constexpr int kNotRegularFile = 4096;

// The reason for a failure code, for a message to the user ("No space left on
// device").
std::string FileErrorText(int code);

// A file being written: a new file beside its target, or (see openInPlace)
// the target itself. Appends may be buffered; sync() makes everything
// appended durable.
class WritableFile {
public:
    virtual ~WritableFile() = default;
    virtual int append(const std::uint8_t* data, std::size_t size) = 0;
    virtual int sync() = 0;
    // Releases the file; after a failed sync or append the contents are unknown.
    virtual int close() = 0;
};

// An existing regular file opened read-only.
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
    // later rename onto target stays on one file system), never following a
    // link planted at that name. tempPath receives its name, which
    // IsTemporaryFileName recognises. An existing target lends the new file
    // its permission bits.
    virtual int createTemp(const std::string& target, std::unique_ptr<WritableFile>& file,
                           std::string& tempPath) = 0;
    // Opens the existing regular file at path for reading; anything else
    // (a FIFO, a device) gives kNotRegularFile without waiting.
    virtual int openRead(const std::string& path, std::unique_ptr<ReadableFile>& file) = 0;
    // 0 when a replacement of path may be written: nothing is there, or a
    // file the user may write. EACCES for a write-protected file (no write
    // permission bit at all, as for a read-only file on Windows, or none that
    // applies to the user).
    virtual int checkWritable(const std::string& path) = 0;
    // Opens the existing regular file at path to be rewritten in place.
    // Nothing reaches the file before sync(), which writes everything
    // appended over the old contents and cuts the file to that length; a file
    // closed without sync() keeps its old contents.
    virtual int openInPlace(const std::string& path, std::unique_ptr<WritableFile>& file) = 0;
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
    int checkWritable(const std::string& path) override;
    int openInPlace(const std::string& path, std::unique_ptr<WritableFile>& file) override;
    int rename(const std::string& from, const std::string& to) override;
    int remove(const std::string& path) override;
    bool fileExists(const std::string& path) override;
};

// A replacement of one file under way: a temporary file beside it, or, when
// its folder refuses new files, the file itself (tempPath then empty).
struct Replacement {
    std::unique_ptr<WritableFile> file;
    std::string tempPath;
};

// Starts a replacement of target. A write-protected target gives EACCES and
// is left alone. When the folder refuses the temporary file but the target
// exists and may be written, the target is rewritten in place instead: the
// save then still happens, but is no longer atomic (a crash or a failed write
// during the final sync can leave the file torn).
int BeginReplacement(FileOps& ops, const std::string& target, Replacement& replacement);
// Makes the replacement durable and puts it in place of target. On failure
// the temporary file is removed and target keeps its previous contents
// (unless it was being rewritten in place and the failure came during sync).
int CommitReplacement(FileOps& ops, const std::string& target, Replacement& replacement);
// Drops an unfinished replacement; target keeps its previous contents.
void AbandonReplacement(FileOps& ops, Replacement& replacement);

// Writes bytes to path whole or not at all, through a replacement (above).
// Returns 0 or the failure code.
int writeFileAtomically(FileOps& ops, const std::string& path, const std::string& bytes);

// Reads the whole regular file at path into bytes. Returns 0 or the failure
// code (ENOENT for a missing file, kNotRegularFile for a FIFO or a device).
int ReadWholeFile(FileOps& ops, const std::string& path, std::string& bytes);

// True for a file name of the pattern createTemp gives its temporary files
// ("<target name>.tmp-<digits>-<digits>").
bool IsTemporaryFileName(const std::string& fileName);
// Removes the temporary files a crash left in folder: regular files whose
// names have the temporary pattern, nothing else (no link, no folder).
// Returns how many were removed.
int RemoveLeftoverTemporaryFiles(const std::string& folder);

} // namespace kestrin
