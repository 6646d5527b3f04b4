#include "support/FaultyFileOps.h"

namespace kestrin::test {

namespace {

class FaultyWritable : public WritableFile {
public:
    FaultyWritable(FaultyFileOps& ops, std::unique_ptr<WritableFile> inner)
        : ops(ops), inner(std::move(inner)) {}
    int append(const std::uint8_t* data, std::size_t size) override
    {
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
        if (++ops.reads == ops.failRead)
            return EIO;
        return inner->read(data, size, got);
    }
    int size(std::uint64_t& bytes) override
    {
        if (++ops.sizes == ops.failSize)
            return EIO;
        return inner->size(bytes);
    }
    int close() override
    {
        int rc = inner->close();
        if (++ops.readCloses == ops.failReadClose)
            return EIO;
        return rc;
    }

private:
    FaultyFileOps& ops;
    std::unique_ptr<ReadableFile> inner;
};

} // namespace

int FaultyFileOps::createTemp(const std::string& target, std::unique_ptr<WritableFile>& file,
                              std::string& tempPath)
{
    if (++creates == failCreate)
        return error;
    std::unique_ptr<WritableFile> inner;
    if (int rc = real.createTemp(target, inner, tempPath))
        return rc;
    lastTemp = tempPath;
    file = std::make_unique<FaultyWritable>(*this, std::move(inner));
    return 0;
}

int FaultyFileOps::openRead(const std::string& path, std::unique_ptr<ReadableFile>& file)
{
    if (++openReads == failOpenRead)
        return EACCES;
    std::unique_ptr<ReadableFile> inner;
    if (int rc = real.openRead(path, inner))
        return rc;
    file = std::make_unique<FaultyReadable>(*this, std::move(inner));
    return 0;
}

int FaultyFileOps::checkWritable(const std::string& path)
{
    if (++writableChecks == failWritable)
        return EACCES;
    return real.checkWritable(path);
}

int FaultyFileOps::openInPlace(const std::string& path, std::unique_ptr<WritableFile>& file)
{
    if (++inPlaceOpens == failInPlace)
        return error;
    std::unique_ptr<WritableFile> inner;
    if (int rc = real.openInPlace(path, inner))
        return rc;
    file = std::make_unique<FaultyWritable>(*this, std::move(inner));
    return 0;
}

int FaultyFileOps::rename(const std::string& from, const std::string& to)
{
    if (++renames == failRename)
        return error;
    return real.rename(from, to);
}

} // namespace kestrin::test
