// libFuzzer target for the help archive reader: the input is the archive.
// Writes go nowhere, so the whole extraction path runs without touching disk.
#include "platform/HelpArchiveReader.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

class MemoryInput final : public kestrin::ArchiveInput {
public:
    MemoryInput(const std::uint8_t* data, std::size_t n) : data(data), n(n) {}
    std::uint64_t size() const override { return n; }
    bool readAt(std::uint64_t offset, unsigned char* out, std::size_t count) override
    {
        if (offset > n || n - offset < count)
            return false;
        if (count > 0)
            std::memcpy(out, data + offset, count);
        return true;
    }

private:
    const std::uint8_t* data;
    std::size_t n;
};

// Touches every byte written, so the sanitizers see a read past a buffer's end.
class NullOutput final : public kestrin::ArchiveOutput {
public:
    bool write(const unsigned char* bytes, std::size_t count) override
    {
        unsigned sum = 0;
        for (std::size_t i = 0; i < count; ++i)
            sum += bytes[i];
        return sum != 0xFFFFFFFFu;
    }
    bool close() override { return true; }
};

class InputFiles final : public kestrin::ArchiveFiles {
public:
    InputFiles(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

    ReadStatus openArchive(const std::string&, std::uint64_t maxBytes,
                           std::unique_ptr<kestrin::ArchiveInput>& in) override
    {
        if (size > maxBytes)
            return ReadStatus::TooLarge;
        in = std::make_unique<MemoryInput>(data, size);
        return ReadStatus::Ok;
    }
    // Every other member name finds an "old file": the input itself, so the
    // comparison with an existing file and its switch to writing both run.
    std::unique_ptr<kestrin::ArchiveInput> openExisting(const std::string&) override
    {
        if (++opened % 2)
            return nullptr;
        return std::make_unique<MemoryInput>(data, size);
    }
    std::unique_ptr<kestrin::ArchiveOutput> createNew(const std::string&) override
    {
        return std::make_unique<NullOutput>();
    }
    std::unique_ptr<kestrin::ArchiveOutput> createTemporary(const std::string& folder,
                                                            std::string& path) override
    {
        path = folder + "temporary";
        return std::make_unique<NullOutput>();
    }
    bool replace(const std::string&, const std::string&) override { return true; }
    void remove(const std::string&) override {}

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
