#pragma once

#include "platform/FileOps.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kestrin {

constexpr std::size_t kRecordBytes = 40;
using RecordBytes = std::array<std::uint8_t, kRecordBytes>;

// A file channel for files of 40-byte records with a pending result code, as
// the event store's routines expect: every step that fails (create, open,
// read, write, end-of-file test, close) leaves a nonzero code, a later failure
// replacing an earlier one, and takeResult() returns the code and clears it.
// No step throws.
//
// A file made with rewrite() is written beside its target and only replaces
// it on a successful close (everything written, flushed to disk, renamed in
// one step), so a reader or a crash only ever sees the old file or the new one
// whole. A rewrite in which any write failed is abandoned at close: the target
// keeps its previous contents (the failed write already left its code).
// A write-protected target is never replaced (rewrite() fails with EACCES);
// a target whose folder refuses new files is rewritten in place (see
// BeginReplacement).
class RecordFile {
public:
    static constexpr int kNotOpen = 103;      // step on a channel that is not open
    static constexpr int kShortRecord = 100;  // the file ends inside a record
    static constexpr int kNotAssigned = 102;  // create or open without a path

    // Uses the real file system.
    RecordFile();
    // Uses the caller's file operations, which must outlive the channel.
    explicit RecordFile(FileOps& ops);
    RecordFile(RecordFile&&) noexcept;
    RecordFile& operator=(RecordFile&&) noexcept;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    // An unfinished rewrite is abandoned; the target keeps its contents.
    ~RecordFile();

    // Binds a path; never fails by itself.
    void assign(const std::string& path);
    // Starts an empty replacement of the bound file, open for writing at 0.
    // A file still open on the channel is closed first.
    void rewrite();
    // Opens the bound, existing file for reading from its start.
    // A file still open on the channel is closed first.
    void reset();
    // Reads the next whole record. A failed read or a final piece shorter
    // than a record leaves a code, consumes the piece and returns false;
    // record is then unchanged.
    bool read(RecordBytes& record);
    void write(const RecordBytes& record);
    // True when the position has reached the file's length; on a channel
    // that is not open (or a failed test) true, with a code left.
    bool eof();
    // Ends the read, or commits the rewrite (see above).
    void close();

    int takeResult();
    int pendingResult() const { return pending; }
    // The code of the latest failure, kept when the pending code is taken.
    int lastFailure() const { return latest; }
    // The reason for a code of this channel, for a message to the user.
    static std::string failureText(int code);
    // The length of the file open for reading; false (with a code left) when
    // it cannot be had.
    bool fileSize(std::uint64_t& bytes);
    bool isOpen() const { return mode != Mode::Closed; }
    const std::string& path() const { return boundPath; }
    bool fileExists(const std::string& path) const;
    FileOps& fileOps() const { return *ops; }

private:
    enum class Mode { Closed, Reading, Writing };

    void fail(int code) { pending = latest = code; }
    void abandonWrite();

    FileOps* ops;
    std::string boundPath;
    Mode mode = Mode::Closed;
    int pending = 0;
    int latest = 0;

    std::unique_ptr<ReadableFile> reader;
    std::vector<std::uint8_t> readBuffer;
    std::size_t readStart = 0;
    std::uint64_t position = 0;
    std::uint64_t knownSize = 0;

    Replacement writer;
    bool writeFailed = false;
};

} // namespace kestrin
