// libFuzzer target for the help archive reader: the input is the archive.
// Writes go nowhere, so the whole extraction path runs without touching disk.
#include "platform/HelpArchiveReader.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

class MemoryInput final : public kestrin::ReadableFile {
public:
    MemoryInput(const std::uint8_t* data, std::size_t n) : data(data), n(n) {}
    int read(std::uint8_t* out, std::size_t count, std::size_t& got) override
    {
        return readAt(position, out, count, got) == 0 ? (position += got, 0) : EIO;
    }
    int readAt(std::uint64_t offset, std::uint8_t* out, std::size_t count, std::size_t& got) override
    {
        got = 0;
        if (offset > n)
            return 0;
        got = std::min<std::size_t>(count, static_cast<std::size_t>(n - offset));
        if (got > 0)
            std::memcpy(out, data + offset, got);
        return 0;
    }
    int size(std::uint64_t& bytes) override
    {
        bytes = n;
        return 0;
    }
    int close() override { return 0; }

private:
    const std::uint8_t* data;
    std::size_t n;
    std::uint64_t position = 0;
};

// Touches every byte written, so the sanitizers see a read past a buffer's end.
class NullOutput final : public kestrin::WritableFile {
public:
    int append(const std::uint8_t* bytes, std::size_t count) override
    {
        unsigned sum = 0;
        for (std::size_t i = 0; i < count; ++i)
            sum += bytes[i];
        return sum != 0xFFFFFFFFu ? 0 : EIO;
    }
    int sync() override { return 0; }
    int close() override { return 0; }
};

// The input is the archive; every file the extraction opens or writes stays
// in memory. Calls the extraction never makes go to the real file system.
class InputFiles final : public kestrin::FileOpsWrapper {
public:
    InputFiles(const std::uint8_t* data, std::size_t size)
        : FileOpsWrapper(*kestrin::PosixFileOps::instance()), data(data), size(size) {}

    int openRead(const std::string&, std::unique_ptr<kestrin::ReadableFile>& in) override
    {
        in = std::make_unique<MemoryInput>(data, size);
        return 0;
    }
    // Every other member name finds an "old file": the input itself, so the
    // comparison with an existing file and its switch to writing both run.
    int openReadNoFollow(const std::string&, std::unique_ptr<kestrin::ReadableFile>& in) override
    {
        in.reset();
        if (++opened % 2)
            return ENOENT;
        in = std::make_unique<MemoryInput>(data, size);
        return 0;
    }
    int createNew(const std::string&, std::unique_ptr<kestrin::WritableFile>& out) override
    {
        out = std::make_unique<NullOutput>();
        return 0;
    }
    int createUnique(const std::string& folder, const std::string& prefix,
                     std::unique_ptr<kestrin::WritableFile>& out, std::string& path) override
    {
        path = folder + prefix + "temporary";
        out = std::make_unique<NullOutput>();
        return 0;
    }
    int rename(const std::string&, const std::string&) override { return 0; }
    int remove(const std::string&) override { return 0; }

private:
    const std::uint8_t* data;
    std::size_t size;
    unsigned opened = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InputFiles files(data, size);
    // Small bounds keep each run fast; the checks are the same at any size.
    kestrin::HelpArchiveReader reader(kestrin::kHelpSignatures, {1u << 20, 4u << 20}, files);
    try {
        reader.extractAll("fuzz.hgz", KESTRIN_HELP_PASSWORD, "/nonexistent/");
    } catch (const kestrin::Failure&) {
    }
    return 0;
}
