/*
 * Wraps the real file operations from base() so that a test can make one chosen call of a kind
 * fail. Each operation increments its counter and returns the injected error when the counter
 * equals the matching fail number; otherwise it forwards to base(). Files opened successfully are
 * wrapped in FaultyWritable or FaultyReadable, which count their appends, syncs, reads, sizes and
 * closes on the same FaultyFileOps. Counts therefore run across every file opened through one
 * instance, not per file.
 */
#include "support/FaultyFileOps.h"

namespace kestrin::test {

namespace {

class FaultyWritable : public WritableFile {
public:
    FaultyWritable(FaultyFileOps& ops, std::unique_ptr<WritableFile> inner)
        : ops(ops), inner(std::move(inner)) {}
    int append(const std::uint8_t* data, std::size_t size) override
    {
        // The counter is incremented before the compare: from 0, failAppend set to 2 lets the
        // first append through and fails the second.
        if (++ops.appends == ops.failAppend)
            return ops.error;
        return inner->append(data, size);
    }
    int sync() override
    {
        if (++ops.syncs == ops.failSync)
            return ops.error;
        return inner->sync();
    }
    int close() override
    {
        // The inner file is always closed first, so an injected failure still releases it and only
        // changes the result.
        int rc = inner->close();
        if (++ops.closes == ops.failClose)
            return ops.error;
        return rc;
    }

private:
    FaultyFileOps& ops;
    std::unique_ptr<WritableFile> inner;
};

class FaultyReadable : public ReadableFile {
public:
    FaultyReadable(FaultyFileOps& ops, std::unique_ptr<ReadableFile> inner)
        : ops(ops), inner(std::move(inner)) {}
    int read(std::uint8_t* data, std::size_t size, std::size_t& got) override
    {
        got = 0;
        // read and readAt share one counter, so failRead picks the n-th read of either kind.
        if (++ops.reads == ops.failRead)
            return EIO;
        return inner->read(data, size, got);
    }
    int readAt(std::uint64_t offset, std::uint8_t* data, std::size_t size, std::size_t& got) override
    {
        // got is cleared so that a failed read reports no bytes.
        got = 0;
        if (++ops.reads == ops.failRead)
            return EIO;
        return inner->readAt(offset, data, size, got);
    }
    int size(std::uint64_t& bytes) override
    {
        bytes = 0;
        if (++ops.sizes == ops.failSize)
            return EIO;
        return inner->size(bytes);
    }
    int close() override
    {
        int rc = inner->close();
        // Closes of read files have their own counter, separate from closes of written files.
        if (++ops.readCloses == ops.failReadClose)
            return EIO;
        return rc;
    }

private:
    FaultyFileOps& ops;
    std::unique_ptr<ReadableFile> inner;
};

} // namespace

int FaultyFileOps::faultyWritable(int rc, std::unique_ptr<WritableFile>& file)
{
    // Wraps only on success; a failed open returns base()'s code with file as base() left it.
    if (rc == 0)
        file = std::make_unique<FaultyWritable>(*this, std::move(file));
    return rc;
}

int FaultyFileOps::faultyReadable(int rc, std::unique_ptr<ReadableFile>& file)
{
    if (rc == 0)
        file = std::make_unique<FaultyReadable>(*this, std::move(file));
    return rc;
}

int FaultyFileOps::createTemp(const std::string& target, std::unique_ptr<WritableFile>& file,
                              std::string& tempPath)
{
    // Outputs are cleared first, so an injected failure returns an empty file and path.
    file.reset();
    tempPath.clear();
    // createTemp, createNew and createUnique share one counter, so failCreate counts all three
    // together.
    if (++creates == failCreate)
        return error;
    if (int rc = faultyWritable(base().createTemp(target, file, tempPath), file))
        return rc;
    // Recorded only once the temporary file exists.
    lastTemp = tempPath;
    return 0;
}

int FaultyFileOps::createNew(const std::string& path, std::unique_ptr<WritableFile>& file)
{
    file.reset();
    if (++creates == failCreate)
        return error;
    return faultyWritable(base().createNew(path, file), file);
}

int FaultyFileOps::createUnique(const std::string& folder, const std::string& prefix,
                                std::unique_ptr<WritableFile>& file, std::string& path)
{
    file.reset();
    path.clear();
    if (++creates == failCreate)
        return error;
    return faultyWritable(base().createUnique(folder, prefix, file, path), file);
}

int FaultyFileOps::openRead(const std::string& path, std::unique_ptr<ReadableFile>& file)
{
    file.reset();
    // Read opens fail with EACCES rather than the configured error; openRead and openReadNoFollow
    // share this counter.
    if (++openReads == failOpenRead)
        return EACCES;
    return faultyReadable(base().openRead(path, file), file);
}

int FaultyFileOps::openReadNoFollow(const std::string& path, std::unique_ptr<ReadableFile>& file)
{
    file.reset();
    if (++openReads == failOpenRead)
        return EACCES;
    return faultyReadable(base().openReadNoFollow(path, file), file);
}

int FaultyFileOps::checkWritable(const std::string& path)
{
    // Also a fixed EACCES, counted separately from the opens.
    if (++writableChecks == failWritable)
        return EACCES;
    return base().checkWritable(path);
}

int FaultyFileOps::openInPlace(const std::string& path, std::unique_ptr<WritableFile>& file)
{
    file.reset();
    if (++inPlaceOpens == failInPlace)
        return error;
    return faultyWritable(base().openInPlace(path, file), file);
}

int FaultyFileOps::rename(const std::string& from, const std::string& to)
{
    // A failed rename never reaches base(), so the files stay as they were before the call.
    if (++renames == failRename)
        return error;
    return base().rename(from, to);
}

int FaultyFileOps::createFolders(const std::string& folder)
{
    if (++folderCreates == failFolders)
        return error;
    return base().createFolders(folder);
}

} // namespace kestrin::test
