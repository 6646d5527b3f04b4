/*
 * Exercises the event store's file handling through StoreFixture, which provides a store, name and
 * date lists, a log of shown messages and fault-injecting file operations in a test folder. The
 * data file is a plain run of 40-byte records, and tests build the expected contents with fileOf
 * and compare them with the bytes on disk after FillLists loads or SaveFile writes. Slot zero of
 * the record array carries the warning days even when the store holds no events. A fault is armed
 * by setting a FaultyFileOps field to the number of the call that should fail. The tests check the
 * messages shown, and that a failed save or an unread load leaves the old file whole while the
 * change waits for the next save.
 */
#include "support/StoreFixture.h"

#include "platform/Failure.h"
#include "support/HangingFiles.h"
#include "support/StoreAccess.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace kestrin;
using kestrin::test::StoreAccess;
using kestrin::test::StoreFixture;
using Texts = std::vector<std::string>;

namespace {

// Sets only the name, date and warning days, through the record's own setters.
TBdayRecord makeRecord(const std::string& name, double date, std::int32_t warn = 0)
{
    TBdayRecord r;
    r.setName(name);
    r.setDate(date);
    r.setWarnDays(warn);
    return r;
}

// The closing message of a save that could not replace the file, carrying the reason the injected
// faults give.
const std::string kNotSaved = "Your change was not saved: No space left on device. It stays in the list and "
                              "is saved with your next change once the problem is solved.";

// Joins each record's 40 raw bytes, the layout of the data file, so expected contents can be built
// without the store.
std::string fileOf(const std::vector<TBdayRecord>& records)
{
    std::string out;
    for (const auto& r : records)
        out.append(reinterpret_cast<const char*>(r.bytes.data()), 40);
    return out;
}

std::vector<TBdayRecord> numbered(int count, std::int32_t warn = 21)
{
    std::vector<TBdayRecord> out;
    for (int i = 0; i < count; ++i)
        out.push_back(makeRecord("Event " + std::to_string(i), 36526.0 + i, i == 0 ? warn : 0));
    return out;
}

} // namespace

TEST(FillLists, MissingFileIsCreatedEmpty)
{
    StoreFixture f;
    f.store.FillLists(f.names, f.dateList);
    EXPECT_TRUE(std::filesystem::exists(f.where.DataFileName));
    // A missing file is created with no bytes. With no record read, the warning days come out as
    // 14.
    EXPECT_EQ(f.dataFileBytes(), "");
    EXPECT_EQ(f.store.count(), 0);
    EXPECT_EQ(f.store.warnDays(), 14);
    EXPECT_EQ(f.names.count(), 0);
    EXPECT_TRUE(f.messages.log.empty());
}

TEST(FillLists, EmptyFileTakesWarnDaysFromSlotZero)
{
    StoreFixture f;
    f.writeBytes(f.where.DataFileName, "");
    // Set before the load: with no records in the file, slot zero keeps what it holds and its
    // warning days are used.
    StoreAccess::records(f.store)[0].setWarnDays(30);
    f.store.FillLists(f.names, f.dateList);
    EXPECT_EQ(f.store.count(), 0);
    EXPECT_EQ(f.store.warnDays(), 30);
}

TEST(FillLists, LoadsNamesDatesAndWarnDays)
{
    StoreFixture f;
    auto records = numbered(3, 7);
    records[1].setName("Jos\xC3\xA9");
    f.writeBytes(f.where.DataFileName, fileOf(records));
    int processed = 0;
    // The pump is called once for each record loaded.
    f.store.setMessagePump([&] { ++processed; });
    f.store.FillLists(f.names, f.dateList);
    EXPECT_EQ(f.store.count(), 3);
    EXPECT_EQ(f.names.items, (Texts{"Event 0", "Jos\xC3\xA9", "Event 2"}));
    // Dates show in the default m/d/yy format, so 36526 prints as 1/1/00.
    EXPECT_EQ(f.dateList.items, (Texts{"1/1/00", "1/2/00", "1/3/00"}));
    EXPECT_EQ(f.store.warnDays(), 7);
    EXPECT_EQ(processed, 3);
    EXPECT_TRUE(f.messages.log.empty());
}

TEST(FillLists, WarnDaysBelowOneBecomes14ButTheFieldIsKept)
{
    for (std::int32_t stored : {0, -5}) {
        StoreFixture f;
        const std::string bytes = fileOf(numbered(2, stored));
        f.writeBytes(f.where.DataFileName, bytes);
        f.store.FillLists(f.names, f.dateList);
        EXPECT_EQ(f.store.warnDays(), 14) << stored;
        // The stored 0 or -5 is used as 14, but the field keeps its value, so the save writes the
        // file back byte for byte.
        EXPECT_EQ(f.store.record(0).WarnDays(), stored);
        f.store.SaveFile();
        EXPECT_EQ(f.dataFileBytes(), bytes) << stored;
    }
}

// The store keeps 501 records; a longer file is cut at the next save, and
// the load says so once, while the user can still back the file up.
TEST(FillLists, ReadsAtMost501RecordsAndSaysSoOnceForALongerFile)
{
    struct Case {
        int count;
        std::size_t extraBytes;  // a damaged end after the records
        Texts messages;
    };
    // {path} is replaced in each case with the fixture's data file name.
    const std::string longer = "The data file {path} holds 600 events, more than the 501 this program keeps. "
                               "The first 501 are kept; the other 99 will be removed from the file at the next "
                               "change, so back the file up first if you need them.";
    // Reading stops after 501 records, so a damaged tail of less than one record after them raises
    // no error. The 600-record message counts only whole records.
    const Case cases[] = {
        {501, 0, {}},
        {501, 39, {}},
        {600, 0, {longer}},
        {600, 39, {longer}},
    };
    for (const Case& c : cases) {
        StoreFixture f;
        auto records = numbered(c.count);
        f.writeBytes(f.where.DataFileName, fileOf(records) + std::string(c.extraBytes, 'x'));
        Texts expected = c.messages;
        for (std::string& text : expected)
            text.replace(text.find("{path}"), 6, f.where.DataFileName);
        f.store.FillLists(f.names, f.dateList);
        EXPECT_EQ(f.store.count(), 501) << c.count;
        EXPECT_EQ(f.names.count(), 501);
        EXPECT_EQ(f.messages.texts(), expected) << c.count << " + " << c.extraBytes;
        // Cutting the list is not a failed load, so later saves may still write the file.
        EXPECT_EQ(f.store.LoadFailure(), 0);

        f.messages.clear();
        f.store.FillLists(f.names, f.dateList);
        EXPECT_TRUE(f.messages.log.empty()) << "said once, not at every reload";

        // The save writes only the 501 kept records, dropping the rest and any damaged tail, and a
        // reload then has nothing to report.
        f.store.SaveFile();
        records.resize(501);
        EXPECT_EQ(f.dataFileBytes(), fileOf(records)) << c.count;
        f.store.FillLists(f.names, f.dateList);
        EXPECT_TRUE(f.messages.log.empty());
    }
}

TEST(FillLists, ShortFinalPieceIsReportedAndNotCounted)
{
    StoreFixture f;
    const std::string whole = fileOf(numbered(2));
    // 13 bytes is less than one record. Slot 2 is filled with 0x11 first, so the test can see that
    // the short piece was not copied into it.
    f.writeBytes(f.where.DataFileName, whole + std::string(13, '\x7F'));
    StoreAccess::records(f.store)[2].bytes.fill(0x11);
    f.store.FillLists(f.names, f.dateList);
    EXPECT_EQ(f.messages.texts(), Texts{"Error in FillLists"});
    EXPECT_EQ(f.store.count(), 2);
    EXPECT_EQ(f.names.count(), 2);
    EXPECT_EQ(f.store.record(2).bytes[0], 0x11) << "the piece went into no slot";
    // The save drops the partial record and keeps the two whole ones.
    f.store.SaveFile();
    EXPECT_EQ(f.dataFileBytes(), whole);
}

// Any bytes load: a damaged length shows 20 characters, a date outside the
// calendar shows an empty text, and the record is written back as it was.
TEST(FillLists, DamagedRecordsLoadAndSurviveASave)
{
    const double damaged[] = {std::nan(""), std::numeric_limits<double>::infinity(), -1e18, 3e6, 1e308};
    std::vector<TBdayRecord> records;
    for (double d : damaged) {
        TBdayRecord r;
        // Byte values count up from 0xC0, so the length byte is 192, far above the 20-character
        // limit on names.
        for (std::size_t i = 0; i < 40; ++i)
            r.bytes[i] = static_cast<std::uint8_t>(0xC0 + i);  // length byte 192
        r.setDate(d);
        records.push_back(r);
    }
    StoreFixture f;
    const std::string bytes = fileOf(records);
    f.writeBytes(f.where.DataFileName, bytes);
    f.store.FillLists(f.names, f.dateList);
    // ASSERT ends the test if any record was skipped, because the loop below indexes five list
    // items.
    ASSERT_EQ(f.store.count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(f.names.items[static_cast<std::size_t>(i)].size(), 40u) << "20 two-byte characters";
        EXPECT_EQ(f.dateList.items[static_cast<std::size_t>(i)], "") << i;
    }
    f.store.SaveFile();
    EXPECT_EQ(f.dataFileBytes(), bytes);
    EXPECT_TRUE(f.messages.log.empty());
}

TEST(FillLists, UnopenableFileShowsFourMessagesAndLeavesTheStoreEmpty)
{
    StoreFixture f;
    f.writeBytes(f.where.DataFileName, fileOf(numbered(3)));
    // A stale count of 3 is set first, so the test shows that a failed open resets it to 0 and
    // empties the list.
    StoreAccess::setCount(f.store, 3);
    // The first open for reading fails, which gives the messages of the open, the load and the
    // close, in that order.
    f.ops->failOpenRead = 1;
    f.store.FillLists(f.names, f.dateList);
    EXPECT_EQ(f.messages.texts(), (Texts{"record not reset in ED Fopen", "File not opened in ED Fopen",
                                         "Error in FillLists", "Error in closeFile in FillLists"}));
    EXPECT_EQ(f.store.count(), 0);
    EXPECT_EQ(f.names.count(), 0);
}

TEST(FillLists, UncreatableFileStopsTheLoad)
{
    StoreFixture f;
    // The folder does not exist, so the data file cannot be created.
    f.where.DataFileName = f.dir.folder() + "no-folder/KESTRIN32.DAT";
    StoreAccess::setCount(f.store, 4);
    StoreAccess::setWarnDays(f.store, 9);
    f.names.add("stale");
    f.store.FillLists(f.names, f.dateList);
    EXPECT_EQ(f.messages.texts(), (Texts{"File not rewritten in ED Fmade", "File not made in ED Fmade"}));
    // When the file cannot be made, the count and warning days stay as they were, but the name
    // list is still emptied.
    EXPECT_EQ(f.store.count(), 4);
    EXPECT_EQ(f.store.warnDays(), 9);
    EXPECT_EQ(f.names.count(), 0);
}

TEST(FillLists, ReadAndCloseFaultsAreReported)
{
    StoreFixture f;
    f.writeBytes(f.where.DataFileName, fileOf(numbered(3)));
    // The read and the closing of the file each fail once; each gives its own message, and no
    // records are counted.
    f.ops->failRead = 1;
    f.ops->failReadClose = 1;
    f.store.FillLists(f.names, f.dateList);
    EXPECT_EQ(f.messages.texts(), (Texts{"Error in FillLists", "Error in closeFile in FillLists"}));
    EXPECT_EQ(f.store.count(), 0);
}

// A load that could not open or read the file leaves its events on disk
// only: a save after it (an add, a delete, a sort) must not replace them.
TEST(FillLists, FailedLoadKeepsTheFileFromLaterSaves)
{
    struct Case {
        const char* what;
        // The FaultyFileOps field that makes this load fail, applied to the fixture's ops through
        // .*.
        int test::FaultyFileOps::*fault;
    };
    const Case cases[] = {
        {"open", &test::FaultyFileOps::failOpenRead},
        {"read", &test::FaultyFileOps::failRead},
        {"size", &test::FaultyFileOps::failSize},
    };
    for (const Case& c : cases) {
        StoreFixture f;
        const std::string bytes = fileOf(numbered(3));
        f.writeBytes(f.where.DataFileName, bytes);
        (*f.ops).*c.fault = 1;
        f.store.FillLists(f.names, f.dateList);
        f.messages.clear();
        f.addEvent("New", 40000.0);
        // The store will not write over a file it could not read, and says that the file is left
        // unchanged.
        f.store.SaveFile();
        EXPECT_EQ(f.dataFileBytes(), bytes) << c.what;
        EXPECT_EQ(f.messages.texts(),
                  Texts{"The data file " + f.where.DataFileName + " could not be read, so it is left unchanged."})
            << c.what;

        // Once a load reads the whole file, saves write again.
        f.messages.clear();
        f.store.FillLists(f.names, f.dateList);
        ASSERT_EQ(f.store.count(), 3) << c.what;
        f.addEvent("New", 40000.0);
        f.store.SaveFile();
        // The clean reload brought back 3 records, so with the new event the save writes 4 records
        // of 40 bytes, 160 in all.
        EXPECT_EQ(f.dataFileBytes().size(), 160u) << c.what;
        EXPECT_TRUE(f.messages.log.empty()) << c.what;
    }
}

// What kept a load from reading the file, so the window can say why.
TEST(FillLists, RemembersWhyTheFileCouldNotBeRead)
{
    struct Case {
        const char* what;
        int test::FaultyFileOps::*fault;
        // The errno value LoadFailure should return, or 0 when the load read the file.
        int failure;
    };
    const Case cases[] = {
        {"open", &test::FaultyFileOps::failOpenRead, EACCES},
        {"read", &test::FaultyFileOps::failRead, EIO},
        {"size", &test::FaultyFileOps::failSize, EIO},
        {"nothing", nullptr, 0},
    };
    for (const Case& c : cases) {
        StoreFixture f;
        f.writeBytes(f.where.DataFileName, fileOf(numbered(3)));
        // A null fault leaves the file operations as they are.
        if (c.fault)
            (*f.ops).*c.fault = 1;
        f.store.FillLists(f.names, f.dateList);
        EXPECT_EQ(f.store.LoadFailure(), c.failure) << c.what;
    }
}

TEST(FillLists, FifoAtTheDataFileIsAnUnreadableFile)
{
    // Guards the run against a load that waits on the FIFO instead of returning.
    test::HangGuard guard(30);
    StoreFixture f;
    test::makeFifo(f.where.DataFileName);
    f.store.FillLists(f.names, f.dateList);
    EXPECT_EQ(f.messages.texts(), (Texts{"record not reset in ED Fopen", "File not opened in ED Fopen",
                                         "Error in FillLists", "Error in closeFile in FillLists"}));
    // A FIFO at the data path counts as a failed open with kNotRegularFile, so the later save
    // leaves the FIFO in place instead of writing a regular file over it.
    EXPECT_EQ(f.store.LoadFailure(), kNotRegularFile);
    f.messages.clear();
    f.addEvent("New", 40000.0);
    f.store.SaveFile();
    EXPECT_EQ(f.messages.texts(),
              Texts{"The data file " + f.where.DataFileName + " could not be read, so it is left unchanged."});
    EXPECT_TRUE(std::filesystem::is_fifo(f.where.DataFileName));
}

TEST(SaveFile, WritesTheRecordsInOrder)
{
    StoreFixture f;
    for (int i = 0; i < 3; ++i)
        f.addEvent("E" + std::to_string(i), 100.0 * i);
    f.store.SaveFile();
    // The file holds exactly the array's bytes: 3 records of 40 bytes.
    EXPECT_EQ(f.dataFileBytes(), f.arrayBytes());
    EXPECT_EQ(f.dataFileBytes().size(), 120u);
    EXPECT_TRUE(f.messages.log.empty());
}

// The one failed write is reported with its index and the save goes on with
// the others, but the data file is only replaced by a complete new file: the
// old one stays whole and the array keeps the change for the next save.
TEST(SaveFile, FailedWriteIsReportedOnceAndKeepsTheOldFile)
{
    StoreFixture f;
    const std::string old = fileOf(numbered(10));
    f.writeBytes(f.where.DataFileName, old);
    f.store.FillLists(f.names, f.dateList);
    StoreAccess::records(f.store)[5].setName("Changed");
    // The fourth append fails, which is recs[3] since records count from 0.
    f.ops->failAppend = 4;
    f.store.SaveFile();
    EXPECT_EQ(f.messages.texts(), (Texts{"ED Error writing recs[3] in SaveFile", kNotSaved}));
    EXPECT_EQ(f.ops->appends, 10) << "records 4 to 9 were still written";
    EXPECT_EQ(f.dataFileBytes(), old);
    // Only the data file is left in the folder, so the partly written new file was not kept.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.dir.path()), {}), 1);

    f.messages.clear();
    // The fault is used up, so this save writes the changed array.
    f.store.SaveFile();
    EXPECT_TRUE(f.messages.log.empty());
    EXPECT_EQ(f.dataFileBytes(), f.arrayBytes());
}

TEST(SaveFile, FailuresShowTheirMessagesAndKeepTheOldFile)
{
    struct Case { const char* name; int test::FaultyFileOps::*step; Texts messages; };
    // Each step of writing the new file fails once in turn. The create fault also brings the two
    // Fmade messages, while the sync, close and rename faults share the closing message.
    const Case cases[] = {
        {"create", &test::FaultyFileOps::failCreate,
         {"File not rewritten in ED Fmade", "File not made in ED Fmade", kNotSaved}},
        {"flush to disk", &test::FaultyFileOps::failSync, {"ED Error closing SaveFile", kNotSaved}},
        {"close", &test::FaultyFileOps::failClose, {"ED Error closing SaveFile", kNotSaved}},
        {"rename", &test::FaultyFileOps::failRename, {"ED Error closing SaveFile", kNotSaved}},
    };
    for (const auto& c : cases) {
        StoreFixture f;
        const std::string old = fileOf(numbered(2));
        f.writeBytes(f.where.DataFileName, old);
        f.addEvent("New", 1.0);
        (*f.ops).*c.step = 1;
        f.store.SaveFile();
        EXPECT_EQ(f.messages.texts(), c.messages) << c.name;
        EXPECT_EQ(f.dataFileBytes(), old) << c.name;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.dir.path()), {}), 1) << c.name;
    }
}

// The user protected the file: it stays as it was, and the user is told
// that the change was not saved, and why.
TEST(SaveFile, WriteProtectedDataFileIsLeftAsItIs)
{
    StoreFixture f;
    const std::string old = fileOf(numbered(2));
    f.writeBytes(f.where.DataFileName, old);
    // Read-only access makes creating the new file fail with Permission denied, which the final
    // message quotes.
    std::filesystem::permissions(f.where.DataFileName, std::filesystem::perms::owner_read);
    f.store.FillLists(f.names, f.dateList);
    ASSERT_EQ(f.store.count(), 2) << "a protected file still loads";
    f.addEvent("New", 1.0);
    f.store.SaveFile();
    EXPECT_EQ(f.messages.texts(),
              (Texts{"File not rewritten in ED Fmade", "File not made in ED Fmade",
                     "Your change was not saved: Permission denied. It stays in the list and is saved with "
                     "your next change once the problem is solved."}));
    EXPECT_EQ(f.dataFileBytes(), old);
    // The change stays in the array and is marked unsaved until a save succeeds.
    EXPECT_TRUE(f.store.HasUnsavedChange());

    std::filesystem::permissions(f.where.DataFileName, std::filesystem::perms::owner_all);
    f.messages.clear();
    f.store.SaveFile();
    EXPECT_TRUE(f.messages.log.empty());
    EXPECT_EQ(f.dataFileBytes(), f.arrayBytes()) << "the next save writes the change";
    EXPECT_FALSE(f.store.HasUnsavedChange());
}

TEST(SaveFile, FailureLeftPendingIsReportedWhenThePathIsBound)
{
    StoreFixture f;
    StoreAccess::file(f.store).close();  // a close on a closed channel, as after a failed open
    f.store.SaveFile();
    // The closed channel's pending failure is reported once the save binds the path, and the save
    // still creates the file.
    EXPECT_EQ(f.messages.texts(), Texts{"File not assigned in ED Fmade"});
    EXPECT_TRUE(std::filesystem::exists(f.where.DataFileName)) << "the save goes on";
}

TEST(WriteBackup, WritesTheSameFormatAndReportsItsOwnFailures)
{
    StoreFixture f;
    const std::string backup = f.dir.folder() + "backup.dat";
    f.store.WriteBackup(backup);
    EXPECT_EQ(f.readBytes(backup), "") << "an empty store backs up as 0 bytes";

    f.addEvent("B", 2.0);
    f.addEvent("A", 1.0);
    f.store.WriteBackup(backup);
    EXPECT_EQ(f.readBytes(backup), f.arrayBytes());
    EXPECT_TRUE(f.messages.log.empty());

    // Fails the second append from now, which is the record at index 1.
    f.ops->failAppend = f.ops->appends + 2;
    f.store.WriteBackup(backup);
    EXPECT_EQ(f.messages.texts(), Texts{"ED Error writing recs[1] in Backup"});
    f.messages.clear();
    // Fails the next rename, so this backup does not replace the last one.
    f.ops->failRename = f.ops->renames + 1;
    f.store.WriteBackup(backup);
    EXPECT_EQ(f.messages.texts(), Texts{"ED Error closing back up File"});
    f.messages.clear();
    // An unreachable folder fails the create, so the backup adds its own message after the two
    // Fmade messages.
    f.store.WriteBackup(f.dir.folder() + "no-folder/backup.dat");
    EXPECT_EQ(f.messages.texts(), (Texts{"File not rewritten in ED Fmade", "File not made in ED Fmade",
                                         "Error in Backup File"}));
    // None of the failed backups changed the last good backup file.
    EXPECT_EQ(f.readBytes(backup), f.arrayBytes());
}

TEST(DeleteRecord, ClosesTheGapAndCarriesWarnDaysInSlotZero)
{
    StoreFixture f;
    f.writeBytes(f.where.DataFileName, fileOf(numbered(3, 21)));
    f.store.FillLists(f.names, f.dateList);
    // The next record moves into slot 0, but the warning days, 21, stay with slot zero.
    f.store.DeleteRecord(0);
    EXPECT_EQ(f.store.count(), 2);
    EXPECT_EQ(f.store.record(0).Name(), "Event 1");
    EXPECT_EQ(f.store.record(0).WarnDays(), 21);
    EXPECT_EQ(f.store.record(1).Name(), "Event 2");

    // Deleting the rest leaves a file of 0 bytes, while slot zero keeps 21 for the next event
    // added.
    f.store.DeleteRecord(1);
    f.store.DeleteRecord(0);
    f.store.SaveFile();
    EXPECT_EQ(f.dataFileBytes(), "") << "the last delete leaves 0 bytes";
    EXPECT_EQ(f.store.record(0).WarnDays(), 21) << "the days wait in slot 0";
    f.addEvent("Next", 5.0);
    f.store.SaveFile();
    TBdayRecord written;
    // Reads back the first record written, to check that the new event carries the kept warning
    // days.
    std::memcpy(written.bytes.data(), f.dataFileBytes().data(), 40);
    EXPECT_EQ(written.WarnDays(), 21);
    EXPECT_EQ(written.Name(), "Next");
}

TEST(ReplaceRecord, ChangesNameDateAndFlagOnly)
{
    StoreFixture f;
    // Slot 0 is filled with 0x33 so that bytes ReplaceRecord must not touch can be seen afterward.
    StoreAccess::records(f.store)[0].bytes.fill(0x33);
    StoreAccess::setCount(f.store, 1);
    // The name is cut to 20 characters, the date text is read against 2026 so 99 becomes 2099, and
    // true sets the toggle-off flag.
    f.store.ReplaceRecord(0, "A name longer than twenty", "12/25/99", true, {2026, 1, 1});
    const TBdayRecord& r = f.store.record(0);
    EXPECT_EQ(r.Name(), "A name longer than t");
    EXPECT_EQ(r.Date(), DateSerial({2099, 12, 25}));
    EXPECT_TRUE(r.ToggleOff());
    EXPECT_EQ(r.bytes[21], 0x33);
    EXPECT_EQ(r.bytes[36], 0x33);

    const auto before = r.bytes;
    // A date that cannot be read throws before any byte changes, so the record is exactly as
    // before.
    EXPECT_THROW(f.store.ReplaceRecord(0, "Other", "12/45/99", false, {2026, 1, 1}), Failure);
    EXPECT_EQ(r.bytes, before);
}

TEST(StoreNewEvent, FillsTheNextSlotKeepingItsWarnDaysAndFiller)
{
    StoreFixture f;
    // Filler in slot 0 shows what StoreNewEvent keeps: the name, date and flag change, while bytes
    // 22, 34 and 37 stay 0x44.
    StoreAccess::records(f.store)[0].bytes.fill(0x44);
    f.store.StoreNewEvent("New event", 36526.0);
    EXPECT_EQ(f.store.count(), 1);
    const TBdayRecord& r = f.store.record(0);
    EXPECT_EQ(r.Name(), "New event");
    EXPECT_EQ(r.Date(), 36526.0);
    // A new event starts with its toggle-off flag clear.
    EXPECT_FALSE(r.ToggleOff());
    EXPECT_EQ(r.bytes[22], 0x44);
    EXPECT_EQ(r.bytes[34], 0x44);
    EXPECT_EQ(r.bytes[37], 0x44);
}
