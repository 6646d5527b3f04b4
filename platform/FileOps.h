#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kestrin {

// Every file access of the program's core goes through FileOps: the record
// file, the INI files, the atomic file writer, the help archives and their
// pages, the data folder. main() makes one PosixFileOps and hands it down; a
// port of the core to another system implements this interface. Tests wrap it
// (FileOpsWrapper) to make a chosen step fail.
//
// Every operation returns 0 on success and an errno value (or one of the
// codes below) on failure; a port maps its system's codes onto these.
// On failure every out-parameter is cleared: a file handle is null, a text or
// a list is empty, a count or a size is 0, a type is FileType::None. The
// caller never sees half an answer.

// A path that names something other than a regular file (a FIFO, a device, a
// socket): never opened for reading, since a read could wait for ever.
constexpr int kNotRegularFile = 4096;
// A read at an offset that reached the end of the file before the bytes asked for.
constexpr int kFileEndsEarly = 4097;
// A file larger than the reader was willing to take.
constexpr int kFileTooLarge = 4098;

// The reason for a failure code, for a message to the user ("No space left on
// device"), in the language UseSystemTextsOf chose: English until then.
std::string FileErrorText(int code);

// The language of the system's reasons FileErrorText gives: that of the first
// of locales (C library locale names, "de_DE.UTF-8") this machine has, so a
// reason reads in the language of the sentence around it; English for an
// empty list or when the machine has none of them. Returns the locale used,
// "" for English. The texts come in UTF-8 whatever the locale's own encoding.
std::string UseSystemTextsOf(const std::vector<std::string>& locales);

// A file being written: a new file, or (see openInPlace) an existing file
// rewritten. Appends may be buffered, so a failure to write may only show at
// sync() or close(); sync() makes everything appended durable.
class WritableFile {
public:
    virtual ~WritableFile() = default;
    virtual int append(const std::uint8_t* data, std::size_t size) = 0;
    virtual int sync() = 0;
    // Writes what is still buffered and releases the file; after a failed
    // sync or append the contents are unknown.
    virtual int close() = 0;
};

// An existing regular file opened read-only.
class ReadableFile {
public:
    virtual ~ReadableFile() = default;
    // Reads up to size bytes at the current position into data; got receives
    // the count (0 at the end; 0 on failure, whatever was read before it).
    virtual int read(std::uint8_t* data, std::size_t size, std::size_t& got) = 0;
    // Reads up to size bytes at offset without moving the position of read();
    // got receives the count, less than size only at the end of the file.
    virtual int readAt(std::uint64_t offset, std::uint8_t* data, std::size_t size, std::size_t& got) = 0;
    // The file's length now.
    virtual int size(std::uint64_t& bytes) = 0;
    virtual int close() = 0;
};

// What a path names. FileType::None is only the cleared value of a failed query.
enum class FileType { None, Regular, Folder, Link, Other };

// One entry of a folder, with the type of the entry itself (a link is a
// Link, not what it points at).
struct FolderEntry {
    std::string name;
    FileType type = FileType::None;
};

class FileOps {
public:
    virtual ~FileOps() = default;

    // Writing.

    // Creates a new, empty, uniquely named file in the folder of target (so a
    // later rename onto target stays on one file system), never following a
    // link planted at that name. tempPath receives its name, which
    // IsTemporaryFileName recognises. An existing target lends the new file
    // its permission bits.
    virtual int createTemp(const std::string& target, std::unique_ptr<WritableFile>& file,
                           std::string& tempPath) = 0;
    // Creates path as a new, empty file (permissions 0644 less the umask).
    // EEXIST when anything is there already, a link included, which is not
    // followed.
    virtual int createNew(const std::string& path, std::unique_ptr<WritableFile>& file) = 0;
    // Creates a new, empty file named folder + prefix + 16 random hex digits
    // + ".tmp" (folder ends in a separator), never following or reusing an
    // entry someone else put there; path receives its name.
    virtual int createUnique(const std::string& folder, const std::string& prefix,
                             std::unique_ptr<WritableFile>& file, std::string& path) = 0;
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
    // Replaces to with from in one step: a reader sees the old file or the
    // new one. The new name is durable only after syncFolder.
    virtual int rename(const std::string& from, const std::string& to) = 0;
    // Makes the names in folder (a rename into it) durable.
    virtual int syncFolder(const std::string& folder) = 0;
    virtual int remove(const std::string& path) = 0;

    // Reading.

    // Opens the existing regular file at path for reading, through a link if
    // path is one; anything else (a FIFO, a device) gives kNotRegularFile
    // without waiting, a folder EISDIR.
    virtual int openRead(const std::string& path, std::unique_ptr<ReadableFile>& file) = 0;
    // As openRead, but a link at path itself is not followed (ELOOP): for a
    // file in a folder someone else may have written to.
    virtual int openReadNoFollow(const std::string& path, std::unique_ptr<ReadableFile>& file) = 0;
    // What path names, through a link if path is one; ENOENT when nothing.
    virtual int fileType(const std::string& path, FileType& type) = 0;
    // True when path names a thing of that type (through a link).
    bool is(const std::string& path, FileType type)
    {
        FileType found = FileType::None;
        return fileType(path, found) == 0 && found == type;
    }
    // True when something other than a folder is at path (through a link).
    bool fileExists(const std::string& path)
    {
        FileType found = FileType::None;
        return fileType(path, found) == 0 && found != FileType::Folder;
    }

    // Folders.

    // Creates folder and every missing folder above it; 0 when it is there already.
    virtual int createFolders(const std::string& folder) = 0;
    // The entries of folder, "." and ".." left out, in no particular order.
    virtual int listFolder(const std::string& folder, std::vector<FolderEntry>& entries) = 0;
};

// A FileOps that hands every call to another one: the base of a FileOps that
// changes only a few calls (a test's faulty one).
class FileOpsWrapper : public FileOps {
public:
    explicit FileOpsWrapper(FileOps& target) : target(target) {}
    FileOps& base() const { return target; }

    int createTemp(const std::string& path, std::unique_ptr<WritableFile>& file,
                   std::string& tempPath) override
    {
        return target.createTemp(path, file, tempPath);
    }
    int createNew(const std::string& path, std::unique_ptr<WritableFile>& file) override
    {
        return target.createNew(path, file);
    }
    int createUnique(const std::string& folder, const std::string& prefix,
                     std::unique_ptr<WritableFile>& file, std::string& path) override
    {
        return target.createUnique(folder, prefix, file, path);
    }
    int checkWritable(const std::string& path) override { return target.checkWritable(path); }
    int openInPlace(const std::string& path, std::unique_ptr<WritableFile>& file) override
    {
        return target.openInPlace(path, file);
    }
    int rename(const std::string& from, const std::string& to) override { return target.rename(from, to); }
    int syncFolder(const std::string& folder) override { return target.syncFolder(folder); }
    int remove(const std::string& path) override { return target.remove(path); }
    int openRead(const std::string& path, std::unique_ptr<ReadableFile>& file) override
    {
        return target.openRead(path, file);
    }
    int openReadNoFollow(const std::string& path, std::unique_ptr<ReadableFile>& file) override
    {
        return target.openReadNoFollow(path, file);
    }
    int fileType(const std::string& path, FileType& type) override { return target.fileType(path, type); }
    int createFolders(const std::string& folder) override { return target.createFolders(folder); }
    int listFolder(const std::string& folder, std::vector<FolderEntry>& entries) override
    {
        return target.listFolder(folder, entries);
    }

private:
    FileOps& target;
};

// The real file system (POSIX).
class PosixFileOps : public FileOps {
public:
    // One shared instance, for the few places no FileOps is handed to.
    static std::shared_ptr<FileOps> instance();

    int createTemp(const std::string& target, std::unique_ptr<WritableFile>& file,
                   std::string& tempPath) override;
    int createNew(const std::string& path, std::unique_ptr<WritableFile>& file) override;
    int createUnique(const std::string& folder, const std::string& prefix,
                     std::unique_ptr<WritableFile>& file, std::string& path) override;
    int checkWritable(const std::string& path) override;
    int openInPlace(const std::string& path, std::unique_ptr<WritableFile>& file) override;
    int rename(const std::string& from, const std::string& to) override;
    int syncFolder(const std::string& folder) override;
    int remove(const std::string& path) override;
    int openRead(const std::string& path, std::unique_ptr<ReadableFile>& file) override;
    int openReadNoFollow(const std::string& path, std::unique_ptr<ReadableFile>& file) override;
    int fileType(const std::string& path, FileType& type) override;
    int createFolders(const std::string& folder) override;
    int listFolder(const std::string& folder, std::vector<FolderEntry>& entries) override;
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
// Makes the replacement durable and puts it in place of target, the one
// commit of every save: sync the file, close it, rename it onto target, sync
// the folder (a failure of that last step cannot undo the rename and is not
// reported); a file rewritten in place is only synced and closed. On
// failure the temporary file is removed and target keeps its
// previous contents (unless it was being rewritten in place and the failure
// came during sync).
int CommitReplacement(FileOps& ops, const std::string& target, Replacement& replacement);
// Drops an unfinished replacement; target keeps its previous contents.
void AbandonReplacement(FileOps& ops, Replacement& replacement);

// Writes bytes to path whole or not at all, through a replacement (above).
// Returns 0 or the failure code.
int writeFileAtomically(FileOps& ops, const std::string& path, const std::string& bytes);

// Reads the whole regular file at path into bytes. Returns 0 or the failure
// code (ENOENT for a missing file, kNotRegularFile for a FIFO or a device,
// kFileTooLarge for a file of more than limit bytes: not read at all when
// its size says so, else read no further than the limit).
int ReadWholeFile(FileOps& ops, const std::string& path, std::string& bytes,
                  std::uint64_t limit = UINT64_MAX);

// Reads exactly size bytes at offset: 0, the failure code, or kFileEndsEarly
// when the file holds fewer bytes there (data then holds no promise).
int ReadExactlyAt(ReadableFile& file, std::uint64_t offset, std::uint8_t* data, std::size_t size);

// Removes the regular files of folder whose names chosen accepts; no link,
// no folder, nothing else. Returns how many were removed.
int RemoveRegularFiles(FileOps& ops, const std::string& folder,
                       const std::function<bool(const std::string&)>& chosen);

// True for a file name of the pattern createTemp gives its temporary files
// ("<target name>.tmp-<digits>-<digits>").
bool IsTemporaryFileName(const std::string& fileName);
// Removes the temporary files a crash left in folder: regular files whose
// names have the temporary pattern, nothing else (no link, no folder), and
// only those of a process that has ended: one that still runs (another
// program's save of the same folder, the reminder's) may be writing its file.
// Returns how many were removed.
int RemoveLeftoverTemporaryFiles(FileOps& ops, const std::string& folder);

} // namespace kestrin
