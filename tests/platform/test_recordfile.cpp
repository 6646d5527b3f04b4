/*
 * Exercises RecordFile, a channel over a file of fixed-size records: assign binds a path, reset
 * opens it for reading, rewrite starts a replacement, and write and read move whole RecordBytes
 * until close finishes. Each step leaves a result code that takeResult returns and clears, so the
 * tests read it after the steps they care about. A FaultyFileOps given to the constructor makes
 * chosen file operations fail, to show that a failed or unfinished rewrite keeps the old file
 * whole and leaves no temporary file behind.
 */
#include "platform/RecordFile.h"
#include "support/FakeSystemInfo.h"
#include "support/FaultyFileOps.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

using kestrin::RecordBytes;
using kestrin::RecordFile;
using kestrin::test::FaultyFileOps;
using kestrin::test::TempDir;
using kestrin::test::filesIn;
using kestrin::test::readText;
using kestrin::test::writeText;

namespace {

// Every byte is set to fill, so r[0] alone tells which record was read back.
RecordBytes record(std::uint8_t fill)
{
    RecordBytes r;
    r.fill(fill);
    return r;
}

} // namespace

TEST(RecordFile, WritesAndReadsWholeRecords)
{
    TempDir dir;
    const auto path = (dir.path() / "r.dat").string();
    RecordFile f;
    f.assign(path);
    f.rewrite();
    for (std::uint8_t i = 1; i <= 3; ++i)
        f.write(record(i));
    f.close();
    EXPECT_EQ(f.takeResult(), 0);
    // Three records make 120 bytes, so one record is 40 bytes.
    EXPECT_EQ(std::filesystem::file_size(path), 120u);

    f.reset();
    RecordBytes r{};
    std::vector<int> seen;
    while (!f.eof() && f.read(r))
        seen.push_back(r[0]);
    f.close();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(f.takeResult(), 0);
}

TEST(RecordFile, ShortFinalPieceIsNoRecord)
{
    TempDir dir;
    const auto path = dir.path() / "r.dat";
    // 47 bytes are one whole 40-byte record and a 7-byte piece after it.
    writeText(path, std::string(40, 'a') + std::string(7, 'b'));
    RecordFile f;
    f.assign(path.string());
    f.reset();
    RecordBytes r = record(0);
    ASSERT_TRUE(f.read(r));
    EXPECT_EQ(r[0], 'a');
    EXPECT_FALSE(f.eof());
    RecordBytes untouched = record(9);
    // Reading the short piece fails, leaves the buffer as it was, records kShortRecord and
    // consumes the piece, so eof then turns true.
    EXPECT_FALSE(f.read(untouched));
    EXPECT_EQ(untouched, record(9));
    EXPECT_EQ(f.takeResult(), RecordFile::kShortRecord);
    EXPECT_TRUE(f.eof()) << "the piece is consumed";
    f.close();
    EXPECT_EQ(f.takeResult(), 0);
}

TEST(RecordFile, StepsOnAClosedChannelLeaveACode)
{
    RecordFile f;
    RecordBytes r{};
    // On a channel that is not open eof answers true but also records kNotOpen.
    EXPECT_TRUE(f.eof());
    EXPECT_EQ(f.takeResult(), RecordFile::kNotOpen);
    EXPECT_EQ(f.takeResult(), 0) << "taking the code clears it";
    EXPECT_FALSE(f.read(r));
    EXPECT_EQ(f.takeResult(), RecordFile::kNotOpen);
    f.write(r);
    EXPECT_EQ(f.takeResult(), RecordFile::kNotOpen);
    f.close();
    EXPECT_EQ(f.takeResult(), RecordFile::kNotOpen);
    f.assign("");
    EXPECT_EQ(f.takeResult(), 0) << "binding never fails";
}

TEST(RecordFile, LaterFailureReplacesEarlier)
{
    TempDir dir;
    RecordFile f;
    // Close on a channel that is not open records kNotOpen; the ENOENT from the later reset
    // replaces it, so only the last failure is kept.
    f.close();
    f.assign((dir.path() / "missing.dat").string());
    f.reset();
    EXPECT_EQ(f.takeResult(), ENOENT);
}

TEST(RecordFile, OpeningAMissingFileFails)
{
    TempDir dir;
    RecordFile f;
    f.assign((dir.path() / "missing.dat").string());
    f.reset();
    EXPECT_NE(f.takeResult(), 0);
    EXPECT_FALSE(f.isOpen());
}

// Whatever step of a rewrite fails, the old file stays whole and no
// temporary file is left behind.
TEST(RecordFile, FailedRewriteKeepsTheOldFile)
{
    // step points at one fault counter of FaultyFileOps; codeAtClose tells whether that failure
    // still shows in the code taken after close.
    struct Case { const char* name; int FaultyFileOps::*step; bool codeAtClose; };
    const Case cases[] = {
        {"create (the channel never opened)", &FaultyFileOps::failCreate, true},
        {"second write", &FaultyFileOps::failAppend, false},
        {"sync", &FaultyFileOps::failSync, true},
        {"close", &FaultyFileOps::failClose, true},
        {"rename", &FaultyFileOps::failRename, true},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const auto path = dir.path() / "r.dat";
        writeText(path, "old file");
        auto ops = std::make_shared<FaultyFileOps>();
        (*ops).*c.step = c.step == &FaultyFileOps::failAppend ? 2 : 1;
        RecordFile f(*ops);
        f.assign(path.string());
        f.rewrite();
        int afterCreate = f.takeResult();
        f.write(record(1));
        f.write(record(2));
        f.write(record(3));
        int afterWrites = f.takeResult();
        f.close();
        int afterClose = f.takeResult();
        // Some step must report the failure; a failed write is reported at the write, so its close
        // gives 0, while a create that failed leaves the channel unopened and close reports it.
        EXPECT_NE(afterCreate + afterWrites + afterClose, 0) << c.name;
        EXPECT_EQ(afterClose != 0, c.codeAtClose) << c.name;
        EXPECT_EQ(readText(path), "old file") << c.name;
        // Only the old file remains, so the temporary file of the rewrite was removed.
        EXPECT_EQ(filesIn(dir.path()), 1u) << c.name;
    }
}

TEST(RecordFile, UnfinishedRewriteIsAbandoned)
{
    TempDir dir;
    const auto path = dir.path() / "r.dat";
    writeText(path, "old file");
    {
        RecordFile f;
        f.assign(path.string());
        f.rewrite();
        f.write(record(1));
    }
    EXPECT_EQ(readText(path), "old file");
    EXPECT_EQ(filesIn(dir.path()), 1u);
}

TEST(RecordFile, ReplacementKeepsTheFilePermissions)
{
    TempDir dir;
    const auto path = dir.path() / "r.dat";
    writeText(path, "old");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    RecordFile f;
    f.assign(path.string());
    f.rewrite();
    f.write(record(1));
    f.close();
    ASSERT_EQ(f.takeResult(), 0);
    // The replacement takes the old file's mode, here 0640, not the default mode of a new file.
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
}

TEST(RecordFile, ReadAndEndOfFileFaultsLeaveCodes)
{
    TempDir dir;
    const auto path = dir.path() / "r.dat";
    writeText(path, std::string(80, 'x'));
    auto ops = std::make_shared<FaultyFileOps>();
    ops->failRead = 1;
    // failSize makes the size lookup at eof fail: eof then answers true and records a code.
    ops->failSize = 1;
    RecordFile f(*ops);
    f.assign(path.string());
    f.reset();
    EXPECT_TRUE(f.eof());
    EXPECT_NE(f.takeResult(), 0);
    RecordBytes r{};
    EXPECT_FALSE(f.read(r));
    EXPECT_NE(f.takeResult(), 0);
    // A failed read does not close the channel; the next read succeeds and close then reports 0.
    EXPECT_TRUE(f.read(r)) << "the channel stays usable";
    f.close();
    EXPECT_EQ(f.takeResult(), 0);
}
