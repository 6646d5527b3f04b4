// Archives made to break the reader: each must end with a clear error or a
// skipped or rejected member, and nothing may land outside the folder.
#include "support/ArchiveTestKit.h"
#include "platform/HelpArchiveReader.h"
#include "platform/HelpArchiveWriter.h"
#include "support/FakeSystemInfo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <random>

namespace kestrin::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

// Every archive here is built with this password, and extraction uses it unless a test passes
// another.
const std::string kPassword = "hostile-pw";

Bytes noise(std::size_t n)
{
    // The fixed seed gives the same bytes on every run, so offsets into these members and the
    // failures they cause repeat.
    std::mt19937 gen(3);
    Bytes b(n);
    for (auto& c : b)
        c = static_cast<unsigned char>(gen());
    return b;
}

// A fresh folder holding the archive as "a.hgz" and an empty "out/" to extract into.
struct Fixture {
    // Each Fixture owns its own temporary folder, so a case in a loop never sees the files of the
    // case before it.
    TempDir dir;
    std::string archive() const { return (dir.path() / "a.hgz").string(); }
    fs::path out() const { return dir.path() / "out"; }

    explicit Fixture(const Bytes& bytes)
    {
        writeBytes(archive(), bytes);
        // The output folder exists and is empty before extraction; tests then check it stays empty
        // or holds only the expected files.
        fs::create_directory(out());
    }
    // Default limits apply unless a test passes its own bounds.
    ExtractReport extract(const std::string& password = kPassword, ArchiveLimits limits = {}) const
    {
        return HelpArchiveReader(kHelpSignatures, limits).extractAll(archive(), password, out().string());
    }
    // The text of the Failure that extraction throws; empty when none.
    std::string failure(const std::string& password = kPassword, ArchiveLimits limits = {}) const
    {
        // A Failure yields its text; anything else thrown propagates and fails the test, and a run
        // that throws nothing returns empty text, so a HasSubstr check on the result then fails.
        try {
            extract(password, limits);
        } catch (const Failure& e) {
            return e.what();
        }
        return {};
    }
    // Every path below the fixture's folder that is not the archive or "out".
    std::vector<std::string> strays() const
    {
        std::vector<std::string> found;
        // Direct children of out are allowed; anything written beside the archive, in a subfolder
        // of out or elsewhere under the folder counts as a stray.
        for (const fs::path& p : allPaths(dir.path()))
            if (p != archive() && p != out() && p.parent_path() != out())
                found.push_back(p.string());
        return found;
    }
};

// Members are added in the given order, and the tests index RecordOffsets' local and central
// entries by that order.
Bytes archiveOf(const std::vector<std::pair<std::string, Bytes>>& members)
{
    HelpArchiveWriter writer(kPassword);
    writer.useFixedHeaders(1);  // a wrong password always fails the check byte
    for (const auto& [name, content] : members)
        writer.add(name, content);
    return writer.finish();
}

TEST(HostileArchive, StoredPathsNeverLeaveTheFolder)
{
    // Eight hostile names; the last is built with an explicit length of 9 so the embedded NUL
    // stays in the name instead of ending it.
    const Fixture f(archiveOf({{"../up.html", bytesOf("1")},
                               {"/tmp/absolute.html", bytesOf("2")},
                               {"..\\..\\back.html", bytesOf("3")},
                               {"C:\\Windows\\drive.html", bytesOf("4")},
                               {"D:relative.html", bytesOf("5")},
                               {"sub/..", bytesOf("6")},
                               {"..", bytesOf("7")},
                               {std::string("nul\0.html", 9), bytesOf("8")}}));

    const ExtractReport report = f.extract();

    // Only the three names that reduce to a plain file name are written; the two drive-lettered
    // names, "sub/..", ".." and the NUL name are skipped, not rejected.
    EXPECT_EQ(report.extracted, 3);
    EXPECT_EQ(report.skipped.size(), 5u);
    EXPECT_TRUE(report.rejected.empty());
    EXPECT_EQ(folderContents(f.out()), (std::map<std::string, Bytes>{{"up.html", bytesOf("1")},
                                                                     {"absolute.html", bytesOf("2")},
                                                                     {"back.html", bytesOf("3")}}));
    // Nothing was written anywhere under the fixture's folder except the three files in out.
    EXPECT_THAT(f.strays(), ::testing::IsEmpty());
}

TEST(HostileArchive, SymbolicLinkMembersAreSkipped)
{
    // The link member's content is a path, which is what a Unix link member stores as its target.
    Bytes bytes = archiveOf({{"link.html", bytesOf("/etc/passwd")}, {"page.html", bytesOf("ok")}});
    const RecordOffsets r = recordOffsets(bytes, kHelpSignatures);
    put16At(bytes, r.central[0] + 4, 0x0314);                 // made by Unix
    // The Unix mode sits in the upper 16 bits of the external attributes, hence the shift; 0120000
    // is the link file type and 0777 its permissions.
    put32At(bytes, r.central[0] + 38, 0120777u << 16);        // a symbolic link
    const Fixture f(bytes);

    const ExtractReport report = f.extract();

    EXPECT_EQ(report.extracted, 1);
    EXPECT_THAT(report.skipped, UnorderedElementsAre("link.html"));
    // Skipping leaves no entry at all at that name, neither a link nor a file.
    EXPECT_FALSE(fs::exists(f.out() / "link.html"));
}

TEST(HostileArchive, WrongPasswordFailsNamingTheArchive)
{
    const Fixture f(archiveOf({{"a.html", bytesOf("content")}}));
    // Any password other than kPassword; with the fixed headers it cannot pass the check byte.
    const std::string text = f.failure("rmkTJVogc");
    EXPECT_THAT(text, HasSubstr(f.archive()));
    EXPECT_THAT(text, HasSubstr("password is wrong"));
    // The password is found wrong before any member is written.
    EXPECT_TRUE(folderContents(f.out()).empty());
}

TEST(HostileArchive, FlippedByteRejectsOnlyThatMemberAndKeepsTheOldFile)
{
    Bytes bytes = archiveOf({{"a.png", noise(5000)}, {"b.html", bytesOf("fine")}});
    const RecordOffsets r = recordOffsets(bytes, kHelpSignatures);
    // Past the local header, the name and the encryption header: member data.
    bytes[r.local[0] + 30 + 5 + 12 + 2500] ^= 0x01;
    const Fixture f(bytes);
    // A file already at the member's name, to show that a rejected member does not replace it.
    writeBytes(f.out() / "a.png", bytesOf("the good old picture"));

    const ExtractReport report = f.extract();

    EXPECT_EQ(report.extracted, 1);
    ASSERT_EQ(report.rejected.size(), 1u);
    // A damaged member is reported in rejected instead of throwing, and the next member is still
    // extracted.
    EXPECT_THAT(report.rejected[0], HasSubstr("a.png: its CRC-32 does not match"));
    EXPECT_EQ(readBytes(f.out() / "a.png"), bytesOf("the good old picture"));
    EXPECT_EQ(readBytes(f.out() / "b.html"), bytesOf("fine"));
}

TEST(HostileArchive, TruncatedArchivesFailWithAClearError)
{
    const Bytes whole = archiveOf({{"a.html", bytesOf(std::string(3000, 'a'))}, {"b.html", bytesOf("b")}});
    const RecordOffsets r = recordOffsets(whole, kHelpSignatures);
    struct Case {
        std::size_t keep;
        const char* expected;
    };
    // An end record needs at least 22 bytes, so 0 and 21 bytes are too short; half the archive, a
    // cut just before the end record and a cut of its last byte all lose it.
    const Case cases[] = {
        {0, "too short"},
        {21, "too short"},
        {whole.size() / 2, "end record is missing"},
        {r.end, "end record is missing"},
        {whole.size() - 1, "end record is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keep);
        // Each case keeps only the first keep bytes of the whole archive.
        const Fixture f(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.keep)));
        const std::string text = f.failure();
        EXPECT_THAT(text, HasSubstr(f.archive()));
        EXPECT_THAT(text, HasSubstr(c.expected));
        EXPECT_TRUE(folderContents(f.out()).empty());
    }
}

TEST(HostileArchive, DamagedDirectoriesFail)
{
    const Bytes whole = archiveOf({{"a.html", bytesOf("a")}, {"b.html", bytesOf("b")}});
    const RecordOffsets r = recordOffsets(whole, kHelpSignatures);
    struct Case {
        const char* what;
        std::size_t pos;
        std::uint32_t value;
        bool wide;
        const char* expected;
    };
    // End record fields: +4 disk number, +8 entries on this disk, +10 total entries, +12 directory
    // size, +16 directory offset; the fourth case overwrites the second central header's
    // signature.
    const Case cases[] = {
        {"more entries than the directory holds", r.end + 10, 3, false, "directory is truncated"},
        {"directory larger than the archive", r.end + 12, 0x10000, true, "directory is truncated"},
        {"directory offset past its end", r.end + 16, 0xFFFFFF00u, true, "directory is truncated"},
        {"second central header damaged", r.central[1], 0x12345678, true, "directory is truncated or damaged"},
        {"several disks", r.end + 4, 1, false, "several disks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = whole;
        if (c.wide)
            put32At(bytes, c.pos, c.value);
        else
            put16At(bytes, c.pos, static_cast<std::uint16_t>(c.value));
        // Only the total is raised to 3 by the case; this keeps entries on this disk at 3 as well,
        // so the count, not a mismatch, triggers the failure.
        if (std::string(c.what) == "more entries than the directory holds")
            put16At(bytes, r.end + 8, 3);  // keep the two counts equal
        const Fixture f(bytes);
        EXPECT_THAT(f.failure(), HasSubstr(c.expected));
        EXPECT_TRUE(folderContents(f.out()).empty());
    }
}

TEST(HostileArchive, DeclaredSizesThatLieRejectTheMember)
{
    const std::string text(4000, 'k');  // deflates well
    const Bytes whole = archiveOf({{"deflated.html", bytesOf(text)}, {"stored.png", noise(300)}});
    const RecordOffsets r = recordOffsets(whole, kHelpSignatures);
    struct Case {
        const char* what;
        int member;
        std::size_t field;  // offset in the central header
        std::uint32_t value;
        const char* expected;
    };
    // Central header fields: +20 compressed size, +24 uncompressed size, +42 local header offset.
    // The stored member's real size is 300, so 301 is one byte too many.
    const Case cases[] = {
        {"compressed size past the archive", 0, 20, 0x7FFFFFFF, "runs past the end of the archive"},
        {"size below the real one", 0, 24, 1000, "inflates past its declared size"},
        {"size above the real one", 0, 24, 5000, "shorter than its declared size"},
        {"stored size above the real one", 1, 24, 301, "stored size differs"},
        {"local header offset into nowhere", 1, 42, 0x00FFFFFF, "local header is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = whole;
        // Only the central header is changed, so each case damages exactly one member and the
        // other still extracts.
        put32At(bytes, r.central[c.member] + c.field, c.value);
        const Fixture f(bytes);
        const ExtractReport report = f.extract();
        EXPECT_EQ(report.extracted, 1);
        ASSERT_EQ(report.rejected.size(), 1u);
        EXPECT_THAT(report.rejected[0], HasSubstr(c.expected));
        // The single file is the intact member; a rejected member leaves nothing in out.
        EXPECT_EQ(folderContents(f.out()).size(), 1u);
    }
}

TEST(HostileArchive, OverlappingMembersFailTheArchive)
{
    // The second directory entry points at the first member's bytes: the
    // trick by which a small archive claims to hold far more than its size.
    Bytes bytes = archiveOf({{"a.html", bytesOf(std::string(1000, 'a'))}, {"b.html", bytesOf("b")}});
    const RecordOffsets r = recordOffsets(bytes, kHelpSignatures);
    // The second entry now points at the first member's local header, so both entries claim the
    // same bytes.
    put32At(bytes, r.central[1] + 42, static_cast<std::uint32_t>(r.local[0]));
    const Fixture f(bytes);
    EXPECT_THAT(f.failure(), HasSubstr("members overlap"));
    EXPECT_TRUE(folderContents(f.out()).empty());
}

TEST(HostileArchive, SizeBoundsStopTheArchive)
{
    const Fixture f(archiveOf({{"a.html", bytesOf(std::string(600, 'a'))},
                               {"b.html", bytesOf(std::string(600, 'b'))}}));

    // The archive size bound is checked before any member is written.
    EXPECT_THAT(f.failure(kPassword, {.maxArchiveBytes = 100, .maxTotalBytes = 1u << 20}),
                HasSubstr("larger than 100 bytes"));
    EXPECT_TRUE(folderContents(f.out()).empty());

    // 1000 lies between one member's 600 bytes and both members' 1200, so the first is written and
    // the second would exceed the bound.
    EXPECT_THAT(f.failure(kPassword, {.maxArchiveBytes = 1u << 20, .maxTotalBytes = 1000}),
                HasSubstr("would write more than 1000 bytes"));
    EXPECT_EQ(folderContents(f.out()).size(), 1u) << "what came before the bound stays";
}

// Members whose CRC-32 fails were once inflated in full without counting, so
// a small archive could make every start inflate gigabytes. Every byte a
// member yields counts, whole or damaged.
TEST(HostileArchive, DamagedMembersCountAgainstTheBudget)
{
    std::vector<std::pair<std::string, Bytes>> members;
    // Ten members of 1000 bytes each, 10000 bytes in all.
    for (int i = 0; i < 10; ++i)
        members.emplace_back("m" + std::to_string(i) + ".html", bytesOf(std::string(1000, 'x')));
    Bytes bytes = archiveOf(members);
    const RecordOffsets r = recordOffsets(bytes, kHelpSignatures);
    // +16 is the central header's CRC-32; flipping its lowest bit leaves the high byte, so the
    // password check passes while every member fails its CRC.
    for (std::size_t pos : r.central)
        put32At(bytes, pos + 16, archive::get32(&bytes[pos + 16]) ^ 1);  // keeps the check byte
    const Fixture f(bytes);

    // Four damaged members count 4000 bytes; the fifth would bring 5000, past 4500, so the bound
    // stops extraction though nothing valid was written.
    EXPECT_THAT(f.failure(kPassword, {.maxTotalBytes = 4500}),
                HasSubstr("would write more than 4500 bytes"));
    EXPECT_TRUE(folderContents(f.out()).empty());
    // With 10000 all ten members fit the budget, so each is inflated in full and rejected.
    EXPECT_EQ(f.extract(kPassword, {.maxTotalBytes = 10000}).rejected.size(), 10u);
}

TEST(HostileArchive, TooManyMembersFailBeforeAnyIsWritten)
{
    const Fixture f(archiveOf({{"a.html", bytesOf("a")}, {"b.html", bytesOf("b")}, {"c.html", bytesOf("c")}}));
    // The member count is checked against the directory before extraction, so out stays empty.
    EXPECT_THAT(f.failure(kPassword, {.maxMembers = 2}),
                HasSubstr("lists 3 members, more than the 2 a help archive may hold"));
    EXPECT_TRUE(folderContents(f.out()).empty());
    // A bound equal to the member count is allowed.
    EXPECT_EQ(f.extract(kPassword, {.maxMembers = 3}).extracted, 3);
}

// Whatever someone put in the folder beforehand (a link at the name the
// temporary file once always had, a link or a pipe at a page's name), the
// extraction writes only its own new files and never through a link.
TEST(HostileArchive, PlantedEntriesAreNeverFollowed)
{
    struct Case {
        const char* what;
        // plant receives the output folder and a victim file beside it that must never change.
        std::function<void(const fs::path& out, const fs::path& victim)> plant;
    };
    const Case cases[] = {
        {"link at the old temporary name",
         [](const fs::path& out, const fs::path& v) { fs::create_symlink(v, out / "~kestrin-extract.tmp"); }},
        {"link at the page's name",
         [](const fs::path& out, const fs::path& v) { fs::create_symlink(v, out / "a.html"); }},
        {"pipe at the page's name",
         [](const fs::path& out, const fs::path&) { ASSERT_EQ(::mkfifo((out / "a.html").c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Fixture f(archiveOf({{"a.html", bytesOf("new page")}}));
        const fs::path victim = f.dir.path() / "victim.txt";
        writeBytes(victim, bytesOf("keep"));  // as long as the page, so a compare would start
        c.plant(f.out(), victim);

        const ExtractReport report = f.extract();

        EXPECT_EQ(report.extracted, 1);
        EXPECT_EQ(readBytes(victim), bytesOf("keep"));
        // The planted link or FIFO at the page's name has been replaced by a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f.out() / "a.html")));
        EXPECT_EQ(readBytes(f.out() / "a.html"), bytesOf("new page"));
    }
}

TEST(HostileArchive, OtherFilesFailWithAClearError)
{
    TempDir dir;
    // Default-constructed, this reader rejects the standard-signature archive below, so its
    // default signatures are not the standard ones.
    HelpArchiveReader reader;
    EXPECT_THAT([&] { reader.extractAll(dir.folder() + "missing.hgz", kPassword, dir.folder()); },
                ::testing::ThrowsMessage<Failure>(HasSubstr("missing.hgz: the file cannot be opened")));

    // A standard zip archive is no help archive: its signatures differ.
    HelpArchiveWriter standard(kPassword, kStandardSignatures);
    standard.add("a.html", bytesOf("a"));
    writeBytes(dir.path() / "std.zip", standard.finish());
    EXPECT_THAT([&] { reader.extractAll(dir.folder() + "std.zip", kPassword, dir.folder()); },
                ::testing::ThrowsMessage<Failure>(HasSubstr("end record is missing")));
    // 100000 random bytes hold no end record, so the reader fails on that rather than reading
    // garbage members.
    writeBytes(dir.path() / "noise.hgz", noise(100000));
    EXPECT_THAT([&] { reader.extractAll(dir.folder() + "noise.hgz", kPassword, dir.folder()); },
                ::testing::ThrowsMessage<Failure>(HasSubstr("end record is missing")));
}

} // namespace
} // namespace kestrin::test
