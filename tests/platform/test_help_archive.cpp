// Round trips through our own writer and reader.
#include "support/ArchiveTestKit.h"
#include "platform/HelpArchiveReader.h"
#include "platform/HelpArchiveWriter.h"
#include "support/FakeSystemInfo.h"
#include "support/FaultyFileOps.h"

#include <gtest/gtest.h>

#include <random>

namespace kestrin::test {
namespace {

// Shared by every writer and reader here; extraction has to be given the same password the archive
// was written with.
const std::string kPassword = "rT9-pass";

// The same n and seed always give the same bytes, so a failing case can be reproduced. Such data
// hardly compresses, which the round trip uses to get a member that is stored rather than
// deflated.
Bytes randomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    Bytes b(n);
    // Only the low eight bits of each 32-bit draw are kept.
    for (auto& c : b)
        c = static_cast<unsigned char>(gen());
    return b;
}

// Concatenates text times times: repeated("ab", 3) gives "ababab", and times of 0 or less gives an
// empty buffer. The output is highly repetitive, so it compresses well.
Bytes repeated(const std::string& text, int times)
{
    Bytes b;
    for (int i = 0; i < times; ++i)
        b.insert(b.end(), text.begin(), text.end());
    return b;
}

TEST(HelpArchive, RoundTripKeepsEveryMemberByteForByte)
{
    // Covers a zero-length member, a one-byte member, a compressible page and incompressible data,
    // so both storage methods and the empty edge are exercised.
    const std::map<std::string, Bytes> members = {
        {"empty.html", {}},
        {"one.html", bytesOf("x")},
        {"kestrin.html", repeated("<p>Kestrin keeps your dates.</p>\n", 2000)},  // deflated
        {"shot.png", randomBytes(70000, 7)},  // incompressible: stored
    };
    HelpArchiveWriter writer(kPassword);
    for (const auto& [name, content] : members)
        writer.add(name, content);
    TempDir dir;
    writeBytes(dir.path() / "a.hgz", writer.finish());
    std::filesystem::create_directory(dir.path() / "out");

    const ExtractReport report =
        HelpArchiveReader().extractAll((dir.path() / "a.hgz").string(), kPassword, dir.folder() + "out");

    EXPECT_EQ(report.extracted, 4);
    EXPECT_TRUE(report.rejected.empty());
    EXPECT_TRUE(report.skipped.empty());
    // Comparing whole maps checks names and contents together, and also checks that nothing beyond
    // the four members appeared in out.
    EXPECT_EQ(folderContents(dir.path() / "out"), members);
}

TEST(HelpArchive, WrittenArchiveUsesTheHelpSignaturesAndEncryption)
{
    HelpArchiveWriter writer(kPassword);
    const Bytes page = repeated("plain text that must not be readable ", 50);
    writer.add("page.html", page);
    const Bytes archive = writer.finish();

    // The expected four-byte record signatures are compared as raw bytes, so the check does not
    // depend on the reader.
    const Bytes localSignature{0x02, 0x0F, 0x03, 0x00};
    const Bytes centralSignature{0x9E, 0x0E, 0x03, 0x00};
    const Bytes endSignature{0x66, 0x0F, 0x03, 0x00};
    EXPECT_TRUE(std::equal(localSignature.begin(), localSignature.end(), archive.begin()));
    // recordOffsets finds the records by kHelpSignatures; one added member must give exactly one
    // central record.
    const RecordOffsets r = recordOffsets(archive, kHelpSignatures);
    ASSERT_EQ(r.central.size(), 1u);
    EXPECT_TRUE(std::equal(centralSignature.begin(), centralSignature.end(), archive.begin() + r.central[0]));
    EXPECT_TRUE(std::equal(endSignature.begin(), endSignature.end(), archive.begin() + r.end));
    // Bit 0 of byte 6 of the first local record is the bit this test reads as the member's
    // encryption flag.
    EXPECT_EQ(archive[6] & 1, 1) << "members are encrypted";
    // The plaintext is long and repetitive, so it would show up verbatim if it were stored
    // unencrypted; it is searched for across the whole archive.
    const std::string text(archive.begin(), archive.end());
    EXPECT_EQ(text.find("plain text"), std::string::npos);
}

TEST(HelpArchive, EncryptionHeadersDifferBetweenRuns)
{
    auto make = [] {
        HelpArchiveWriter writer(kPassword);
        writer.add("a.html", bytesOf("same content"));
        return writer.finish();
    };
    // Password, name and content are identical, so the two archives can differ only if each run
    // draws fresh encryption header bytes.
    EXPECT_NE(make(), make());
}

TEST(HelpArchive, StoredFolderPartsAreDroppedAndExistingFilesReplaced)
{
    HelpArchiveWriter writer(kPassword);
    writer.add("pages/sub/a.html", bytesOf("new a"));
    writer.add("images\\b.png", bytesOf("new b"));
    writer.add("images/", {});  // a folder entry: nothing to write, nothing to report
    TempDir dir;
    writeBytes(dir.path() / "a.hgz", writer.finish());
    // The old a.html is longer than the new content, so leftover trailing bytes would show if the
    // file were overwritten in place instead of replaced.
    writeBytes(dir.path() / "a.html", bytesOf("old a, longer than the new one"));

    const ExtractReport report =
        HelpArchiveReader().extractAll((dir.path() / "a.hgz").string(), kPassword, dir.folder());

    EXPECT_EQ(report.extracted, 2);
    EXPECT_TRUE(report.skipped.empty());
    EXPECT_EQ(readBytes(dir.path() / "a.html"), bytesOf("new a"));
    EXPECT_EQ(readBytes(dir.path() / "b.png"), bytesOf("new b"));
    // Folder parts of stored names must not create folders, and the reader's temporary file must
    // be gone after extraction.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "pages"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "~kestrin-extract.tmp"));
}

TEST(HelpArchive, EmptyArchiveExtractsNothing)
{
    TempDir dir;
    // A writer with no add() calls still yields an archive the reader accepts.
    writeBytes(dir.path() / "a.hgz", HelpArchiveWriter(kPassword).finish());
    const ExtractReport report =
        HelpArchiveReader().extractAll((dir.path() / "a.hgz").string(), kPassword, dir.folder());
    EXPECT_EQ(report.extracted, 0);
    // The archive itself is the only path left in the folder.
    EXPECT_EQ(allPaths(dir.path()).size(), 1u);
}

// A member whose file cannot be written or renamed is rejected and leaves the
// old file, or no file where there was none, and no temporary file behind;
// the members after it are still extracted.
TEST(HelpArchive, WriteFaultsRejectTheMemberAndKeepTheOldFile)
{
    struct Case {
        const char* what;
        bool oldFile;
        int failAppend;
        int failRename;
    };
    // Each case makes one of two steps fail, appending or renaming; a count of 0 leaves that step
    // working.
    for (const Case c : {Case{"write over a page", true, 1, 0}, Case{"rename over a page", true, 0, 1},
                         Case{"write of a new page", false, 1, 0}}) {
        SCOPED_TRACE(c.what);
        HelpArchiveWriter writer(kPassword);
        writer.add("a.html", bytesOf("new a"));
        writer.add("b.html", bytesOf("new b"));
        TempDir dir;
        writeBytes(dir.path() / "a.hgz", writer.finish());
        std::filesystem::create_directory(dir.path() / "out");
        if (c.oldFile)
            writeBytes(dir.path() / "out" / "a.html", bytesOf("old a"));
        FaultyFileOps files;
        files.failAppend = c.failAppend;
        files.failRename = c.failRename;

        // The FaultyFileOps is passed as the reader's third argument so that its file writes go
        // through the injected faults.
        const ExtractReport report = HelpArchiveReader(kHelpSignatures, {}, files)
                                         .extractAll((dir.path() / "a.hgz").string(), kPassword, dir.folder() + "out");

        EXPECT_EQ(report.extracted, 1);
        ASSERT_EQ(report.rejected.size(), 1u);
        // rfind with position 0 is a starts-with test: the message must begin with the member
        // name.
        EXPECT_EQ(report.rejected[0].rfind("a.html: it cannot", 0), 0u) << report.rejected[0];
        // b.html comes after a.html, so finding it shows that extraction goes on past a rejected
        // member.
        std::map<std::string, Bytes> expected{{"b.html", bytesOf("new b")}};
        if (c.oldFile)
            expected["a.html"] = bytesOf("old a");
        EXPECT_EQ(folderContents(dir.path() / "out"), expected);
    }
}

// A page that already holds the member's bytes is left alone; one that
// differs anywhere, even past the first piece read, gets the member's bytes.
TEST(HelpArchive, IdenticalFilesStayAndDifferingOnesAreReplaced)
{
    const Bytes big = randomBytes(200000, 11);
    Bytes lateChange = big;
    // XOR with 0x20 flips a single bit at offset 150000, well into the 200000-byte file.
    lateChange[150000] ^= 0x20;
    // Same bytes minus the last one, so only the length differs.
    Bytes shorter(big.begin(), big.end() - 1);
    struct Case {
        const char* what;
        Bytes old;
        int expectedReplaces;
    };
    const Case cases[] = {
        {"identical", big, 0},
        {"differs late", lateChange, 1},
        {"differs at once", randomBytes(200000, 12), 1},
        {"shorter", shorter, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HelpArchiveWriter writer(kPassword);
        writer.add("big.png", big);
        writer.add("empty.html", {});
        TempDir dir;
        writeBytes(dir.path() / "a.hgz", writer.finish());
        std::filesystem::create_directory(dir.path() / "out");
        writeBytes(dir.path() / "out" / "big.png", c.old);
        // An empty member over an existing empty file must count as identical and cause no rename.
        writeBytes(dir.path() / "out" / "empty.html", {});
        FaultyFileOps files;

        const ExtractReport report = HelpArchiveReader(kHelpSignatures, {}, files)
                                         .extractAll((dir.path() / "a.hgz").string(), kPassword, dir.folder() + "out");

        EXPECT_EQ(report.extracted, 2);
        EXPECT_TRUE(report.rejected.empty());
        // renames counts replacements: 0 for the identical page and 1 for each differing one;
        // empty.html adds none in any case.
        EXPECT_EQ(files.renames, c.expectedReplaces);
        EXPECT_EQ(readBytes(dir.path() / "out" / "big.png"), big);
        EXPECT_EQ(folderContents(dir.path() / "out").size(), 2u) << "no temporary file stays";
    }
}

// Only the text after the last slash or backslash is kept. The result is empty when that text is
// empty, "." or "..", or contains a colon, and also when the name contains a NUL byte.
TEST(HelpArchive, SafeFileNameKeepsOnlyTheLastPart)
{
    struct Case {
        std::string stored;
        std::string expected;
    };
    const Case cases[] = {
        {"kestrin.html", "kestrin.html"},
        {"a/b/c.html", "c.html"},
        {"a\\b\\c.html", "c.html"},
        {"../../etc/passwd", "passwd"},
        {"/etc/passwd", "passwd"},
        {"..\\..\\x.html", "x.html"},
        {"", ""},
        {".", ""},
        {"..", ""},
        {"a/..", ""},
        {"a\\.", ""},
        {"dir/", ""},
        {"C:evil.html", ""},
        {"C:\\Windows\\evil.html", ""},
        {"x/d:evil.html", ""},
        {std::string("a.html\0.png", 11), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HelpArchiveReader::safeFileName(c.stored), c.expected) << c.stored;
}

} // namespace
} // namespace kestrin::test
