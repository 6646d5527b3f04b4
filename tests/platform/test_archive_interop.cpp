// Interoperability with Info-ZIP, the reference implementation of the zip
// format's traditional encryption: its archives, with the help signatures put
// in, must read back; our packer's archives, with the standard signatures put
// back, must pass unzip.
#include "support/ArchiveTestKit.h"
#include "platform/HelpArchiveReader.h"
#include "support/FakeSystemInfo.h"

#include <gtest/gtest.h>

#include <random>

namespace kestrin::test {
namespace {

namespace fs = std::filesystem;

std::map<std::string, Bytes> samplePages()
{
    std::mt19937 gen(42);
    Bytes noise(30000);
    for (auto& c : noise)
        c = static_cast<unsigned char>(gen());
    std::string page = "<html><head><title>Help</title></head><body>\n";
    for (int i = 0; i < 400; ++i)
        page += "<p>Line " + std::to_string(i) + " of a help page.</p>\n";
    return {{"empty.html", {}}, {"page.html", bytesOf(page)}, {"noise.png", noise}};
}

void writeAll(const fs::path& folder, const std::map<std::string, Bytes>& files)
{
    fs::create_directories(folder);
    for (const auto& [name, content] : files)
        writeBytes(folder / name, content);
}

TEST(ArchiveInterop, ReadsInfoZipArchivesWithTheHelpSignatures)
{
    // zip sets the data-descriptor flag for encrypted members, so the password
    // check byte is the file time's; -0 stores instead of deflating.
    for (const std::string options : {"", "-0"}) {
        SCOPED_TRACE("zip " + options);
        TempDir dir;
        const auto pages = samplePages();
        writeAll(dir.path() / "in", pages);
        ASSERT_EQ(runIn(dir.path() / "in", "zip -q -X " + options + " -P 'Zip pw!' ../std.zip *"), 0);
        writeBytes(dir.path() / "help.hgz",
                   withSignatures(readBytes(dir.path() / "std.zip"), kStandardSignatures, kHelpSignatures));
        fs::create_directory(dir.path() / "out");

        const ExtractReport report = HelpArchiveReader().extractAll(
            (dir.path() / "help.hgz").string(), "Zip pw!", (dir.path() / "out").string());

        EXPECT_EQ(report.extracted, 3);
        EXPECT_TRUE(report.rejected.empty());
        EXPECT_EQ(folderContents(dir.path() / "out"), pages);
        EXPECT_THROW(HelpArchiveReader().extractAll((dir.path() / "help.hgz").string(), "zip pw!",
                                                    (dir.path() / "out").string()),
                     Failure);
    }
}

TEST(ArchiveInterop, UnzipAcceptsThePackersArchivesWithStandardSignatures)
{
    TempDir dir;
    const auto pages = samplePages();
    writeAll(dir.path() / "in", pages);
    ASSERT_EQ(runIn(dir.path() / "in", std::string("'") + KESTRIN_PACKER + "' ../help.hgz *"), 0);
    const Bytes packed = readBytes(dir.path() / "help.hgz");
    writeBytes(dir.path() / "std.zip", withSignatures(packed, kHelpSignatures, kStandardSignatures));

    ASSERT_EQ(runIn(dir.path(), std::string("unzip -q -o -j -P '") + KESTRIN_HELP_PASSWORD +
                                    "' std.zip -d out"),
              0);
    EXPECT_EQ(folderContents(dir.path() / "out"), pages);
    // unzip -t checks every CRC; with another password it must refuse.
    EXPECT_NE(runIn(dir.path(), "unzip -t -P wrong std.zip"), 0);
}

} // namespace
} // namespace kestrin::test
