// libFuzzer target for the help archive reader: the input is the archive.
// Writes go nowhere, so the whole extraction path runs without touching disk.
#include "platform/HelpArchiveReader.h"

#include <cstddef>
#include <cstdint>

namespace {

class InputFiles final : public kestrin::ArchiveFiles {
public:
    InputFiles(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

    ReadStatus readWhole(const std::string&, std::uint64_t maxBytes,
                         std::vector<unsigned char>& out) override
    {
        if (size > maxBytes)
            return ReadStatus::TooLarge;
        out.assign(data, data + size);
        return ReadStatus::Ok;
    }
    bool writeWhole(const std::string&, const unsigned char* bytes, std::size_t n) override
    {
        // Touch every byte so the sanitizers see a read past the end.
        unsigned sum = 0;
        for (std::size_t i = 0; i < n; ++i)
            sum += bytes[i];
        return sum != 0xFFFFFFFFu;
    }
    bool replace(const std::string&, const std::string&) override { return true; }
    void remove(const std::string&) override {}

private:
    const std::uint8_t* data;
    std::size_t size;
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
