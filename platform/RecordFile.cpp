/*
 * Implements RecordFile as a small state machine over Closed, Reading and Writing. reset() opens a
 * reader, read() serves 40-byte records from a buffer refilled in chunks, rewrite() starts a
 * Replacement that close() commits or abandons, and each failing step stores its code through
 * fail() instead of throwing. Callers assign a path first, then reset or rewrite, then close;
 * read, write, close and fileSize on a channel in the wrong mode leave kNotOpen.
 */
#include "platform/RecordFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace kestrin {

namespace {
// Each refill asks for 4000 bytes, a hundred records.
constexpr std::size_t kReadChunk = 100 * kRecordBytes;
}

RecordFile::RecordFile() : RecordFile(*PosixFileOps::instance()) {}

RecordFile::RecordFile(FileOps& ops) : ops(&ops) {}

// ops is set first and mode starts Closed, so the assignment below abandons nothing and takes
// every other member from other.
RecordFile::RecordFile(RecordFile&& other) noexcept
    : ops(other.ops)
{
    *this = std::move(other);
}
RecordFile& RecordFile::operator=(RecordFile&& other) noexcept
{
    if (this != &other) {
        // An unfinished rewrite held by this channel is dropped before it is overwritten, so its
        // target keeps its old contents.
        if (mode == Mode::Writing)
            abandonWrite();
        ops = other.ops;
        boundPath = std::move(other.boundPath);
        mode = std::exchange(other.mode, Mode::Closed);
        pending = std::exchange(other.pending, 0);
        latest = std::exchange(other.latest, 0);
        reader = std::move(other.reader);
        readBuffer = std::move(other.readBuffer);
        readStart = other.readStart;
        position = other.position;
        knownSize = other.knownSize;
        writer = std::move(other.writer);
        writeFailed = other.writeFailed;
    }
    return *this;
}

RecordFile::~RecordFile()
{
    if (mode == Mode::Writing)
        abandonWrite();
}

void RecordFile::assign(const std::string& path)
{
    boundPath = path;
}

void RecordFile::rewrite()
{
    if (isOpen())
        close();
    if (boundPath.empty()) {
        fail(kNotAssigned);
        return;
    }
    // A failure in an earlier rewrite must not make this new one be abandoned at close.
    writeFailed = false;
    if (int rc = BeginReplacement(*ops, boundPath, writer)) {
        fail(rc);
        return;
    }
    mode = Mode::Writing;
    position = 0;
}

void RecordFile::reset()
{
    if (isOpen())
        close();
    if (boundPath.empty()) {
        fail(kNotAssigned);
        return;
    }
    if (int rc = ops->openRead(boundPath, reader)) {
        reader.reset();
        fail(rc);
        return;
    }
    mode = Mode::Reading;
    readBuffer.clear();
    readStart = 0;
    position = 0;
    knownSize = 0;
}

bool RecordFile::read(RecordBytes& record)
{
    if (mode != Mode::Reading) {
        fail(kNotOpen);
        return false;
    }
    std::size_t available = readBuffer.size() - readStart;
    // Bytes before readStart are already consumed. When less than a record remains, those bytes
    // are erased and the remainder moves to the front before the next chunk is appended behind it.
    if (available < kRecordBytes) {
        readBuffer.erase(readBuffer.begin(), readBuffer.begin() + static_cast<long>(readStart));
        readStart = 0;
        readBuffer.resize(available + kReadChunk);
        std::size_t got = 0;
        int rc = reader->read(readBuffer.data() + available, kReadChunk, got);
        readBuffer.resize(available + got);
        if (rc != 0) {
            fail(rc);
            return false;
        }
        available = readBuffer.size();
    }
    // Example: a 100-byte file gives two records, leaving 20 bytes. The third read consumes them,
    // adds 20 to position and returns false with kShortRecord.
    if (available < kRecordBytes) {
        // The last piece of a damaged file: not a record.
        position += available;
        readBuffer.clear();
        readStart = 0;
        fail(kShortRecord);
        return false;
    }
    std::memcpy(record.data(), readBuffer.data() + readStart, kRecordBytes);
    readStart += kRecordBytes;
    position += kRecordBytes;
    return true;
}

void RecordFile::write(const RecordBytes& record)
{
    if (mode != Mode::Writing) {
        fail(kNotOpen);
        return;
    }
    if (int rc = writer.file->append(record.data(), record.size())) {
        writeFailed = true;
        fail(rc);
        return;
    }
    position += kRecordBytes;
}

bool RecordFile::eof()
{
    if (mode == Mode::Writing)
        return true;  // a new file ends where it was written
    if (mode != Mode::Reading) {
        fail(kNotOpen);
        return true;
    }
    // The size is asked again only when position reaches the last known size, so a file that grew
    // while being read is still read to its new end.
    if (position < knownSize)
        return false;
    if (int rc = reader->size(knownSize)) {
        fail(rc);
        return true;
    }
    return position >= knownSize;
}

void RecordFile::close()
{
    if (mode == Mode::Closed) {
        fail(kNotOpen);
        return;
    }
    if (mode == Mode::Reading) {
        int rc = reader->close();
        reader.reset();
        readBuffer.clear();
        mode = Mode::Closed;
        if (rc)
            fail(rc);
        return;
    }
    // The failed write already left its code. Abandoning keeps the target as it was and reports
    // nothing further.
    if (writeFailed) {
        abandonWrite();
        return;
    }
    int rc = CommitReplacement(*ops, boundPath, writer);
    mode = Mode::Closed;
    if (rc != 0)
        fail(rc);
}

void RecordFile::abandonWrite()
{
    AbandonReplacement(*ops, writer);
    mode = Mode::Closed;
}

int RecordFile::takeResult()
{
    int code = pending;
    pending = 0;
    return code;
}

bool RecordFile::fileSize(std::uint64_t& bytes)
{
    if (mode != Mode::Reading) {
        fail(kNotOpen);
        return false;
    }
    if (int rc = reader->size(bytes)) {
        fail(rc);
        return false;
    }
    return true;
}

std::string RecordFile::failureText(int code)
{
    switch (code) {
    case kShortRecord:
        return "The file ends inside a record";
    case kNotAssigned:
        return "No file name";
    case kNotOpen:
        return "The file is not open";
    default:
        return FileErrorText(code);
    }
}

bool RecordFile::fileExists(const std::string& path) const
{
    return ops->fileExists(path);
}

} // namespace kestrin
