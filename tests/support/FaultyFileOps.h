#pragma once

#include "platform/FileOps.h"

#include <cerrno>
#include <memory>
#include <string>

namespace kestrin::test {

// The real file system, constructed before the wrapper that refers to it.
struct RealFileOps {
    PosixFileOps real;
};

// Another FileOps (the real file system unless told otherwise), with chosen
// steps made to fail. Counts are 1-based and run over the life of the object:
// failAppend = 4 makes the fourth append (record 3 of a save) fail, and only
// that one. Files it hands out count their own steps here too.
class FaultyFileOps : private RealFileOps, public FileOpsWrapper {
public:
    FaultyFileOps() : FileOpsWrapper(real) {}
    explicit FaultyFileOps(FileOps& base) : FileOpsWrapper(base) {}
    FaultyFileOps(const FaultyFileOps&) = delete;
    FaultyFileOps& operator=(const FaultyFileOps&) = delete;

    int failCreate = 0;     // the n-th new file (createTemp, createNew, createUnique) fails
    int failOpenRead = 0;   // the n-th openRead or openReadNoFollow fails
    int failAppend = 0;     // the n-th append fails
    int failSync = 0;       // the n-th sync fails
    int failClose = 0;      // the n-th close of a written file fails
    int failReadClose = 0;  // the n-th close of a read file fails
    int failRead = 0;       // the n-th read or readAt call fails
    int failSize = 0;       // the n-th size query (end-of-file test) fails
    int failRename = 0;     // the n-th rename fails
    int failWritable = 0;   // the n-th checkWritable finds the file write-protected (EACCES)
    int failInPlace = 0;    // the n-th openInPlace fails
    int failFolders = 0;    // the n-th createFolders fails
    int error = ENOSPC;

    int creates = 0, openReads = 0, appends = 0, syncs = 0, closes = 0, readCloses = 0,
        reads = 0, sizes = 0, renames = 0, writableChecks = 0, inPlaceOpens = 0, folderCreates = 0;
    std::string lastTemp;  // the temporary file of the last createTemp

    int createTemp(const std::string& target, std::unique_ptr<WritableFile>& file,
                   std::string& tempPath) override;
    int createNew(const std::string& path, std::unique_ptr<WritableFile>& file) override;
    int createUnique(const std::string& folder, const std::string& prefix,
                     std::unique_ptr<WritableFile>& file, std::string& path) override;
    int openRead(const std::string& path, std::unique_ptr<ReadableFile>& file) override;
    int openReadNoFollow(const std::string& path, std::unique_ptr<ReadableFile>& file) override;
    int checkWritable(const std::string& path) override;
    int openInPlace(const std::string& path, std::unique_ptr<WritableFile>& file) override;
    int rename(const std::string& from, const std::string& to) override;
    int createFolders(const std::string& folder) override;

private:
    // Hands out files that count their steps here and fail the chosen one.
    int faultyWritable(int rc, std::unique_ptr<WritableFile>& file);
    int faultyReadable(int rc, std::unique_ptr<ReadableFile>& file);
};

} // namespace kestrin::test
