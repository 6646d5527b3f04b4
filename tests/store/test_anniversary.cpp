// Ages and days until: the next occurrence of an event's day, the events
// coming up within some days, and the listing a script reads.
#include "store/Anniversary.h"

#include "support/StoreAccess.h"
#include "support/StoreFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

using namespace kestrin;
using kestrin::test::StoreFixture;

namespace {

// Prints a date without zero padding, so 14 March 2026 reads 2026-3-14. The expected strings below
// are written in that form.
std::string show(CivilDate d)
{
    return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

// Puts date, days and age in one string, so a failed comparison shows all three at once. An empty
// result prints as nothing, which the damaged-input tests compare against.
std::string show(const std::optional<Anniversary>& a)
{
    if (!a)
        return "nothing";
    return show(a->next) + ", " + std::to_string(a->daysUntil) + " days, age " + std::to_string(a->age);
}

} // namespace

// Each row gives the event date, today, and the expected next occurrence, days until it and age
// then. In a common year 29 February falls on 28 February, so from 2027-3-1 the next is 2028-2-29,
// 365 days on, at age 28. An event dated after today is its own next day, at age 0.
TEST(NextAnniversary, ComesOnTheEventsDayTodayOrLater)
{
    struct Case {
        const char* what;
        CivilDate event;
        CivilDate today;
        CivilDate next;
        int days;
        int age;
    };
    // Worked row: an event on 1980-3-13, seen on 2027-3-14, has passed, so the next is 2028-3-13.
    // That span holds 2028-2-29, hence 365 days rather than 364, and the age is 2028 - 1980 = 48.
    const Case cases[] = {
        {"later this year", {1980, 3, 14}, {2026, 3, 9}, {2026, 3, 14}, 5, 46},
        {"today counts", {1980, 3, 14}, {2026, 3, 14}, {2026, 3, 14}, 0, 46},
        {"tomorrow", {1980, 3, 15}, {2026, 3, 14}, {2026, 3, 15}, 1, 46},
        {"yesterday: next year", {1980, 3, 13}, {2026, 3, 14}, {2027, 3, 13}, 364, 47},
        {"yesterday, a leap day between", {1980, 3, 13}, {2027, 3, 14}, {2028, 3, 13}, 365, 48},
        {"31 December to 1 January", {1990, 1, 1}, {2026, 12, 31}, {2027, 1, 1}, 1, 37},
        {"1 January to 31 December", {1990, 12, 31}, {2027, 1, 1}, {2027, 12, 31}, 364, 37},
        {"29 February on 28 February of a common year", {2000, 2, 29}, {2027, 2, 1}, {2027, 2, 28}, 27, 27},
        {"29 February in a leap year", {2000, 2, 29}, {2028, 2, 1}, {2028, 2, 29}, 28, 28},
        {"29 February after 28 February: the next leap year", {2000, 2, 29}, {2027, 3, 1}, {2028, 2, 29}, 365, 28},
        {"29 February today in a common year", {2000, 2, 29}, {2027, 2, 28}, {2027, 2, 28}, 0, 27},
        {"29 February tomorrow", {2000, 2, 29}, {2028, 2, 28}, {2028, 2, 29}, 1, 28},
        {"28 February after a leap day", {2000, 2, 28}, {2028, 2, 29}, {2029, 2, 28}, 365, 29},
        {"1 March after a leap day", {1999, 3, 1}, {2028, 2, 29}, {2028, 3, 1}, 1, 29},
        {"a date still to come is its own next day", {2027, 5, 1}, {2026, 12, 12}, {2027, 5, 1}, 140, 0},
        {"a leap day still to come", {2028, 2, 29}, {2026, 12, 12}, {2028, 2, 29}, 444, 0},
        {"the date itself", {2026, 12, 12}, {2026, 12, 12}, {2026, 12, 12}, 0, 0},
        {"first anniversary", {2025, 12, 13}, {2026, 12, 12}, {2026, 12, 13}, 1, 1},
        {"the first day of the calendar", {1, 1, 1}, {2026, 12, 12}, {2027, 1, 1}, 20, 2026},
        {"past the calendar's last year", {1990, 1, 1}, {9999, 12, 31}, {10000, 1, 1}, 1, 8010},
        {"before 1899-12-30", {1850, 6, 1}, {1860, 5, 31}, {1860, 6, 1}, 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Anniversary> got = NextAnniversary(DateSerial(c.event), c.today);
        // Every row holds valid dates, so an empty result stops the test rather than showing up
        // only as a text mismatch.
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(show(got), show(Anniversary{c.next, c.days, c.age}));
    }
}

TEST(NextAnniversary, TimeOfDayIsDropped)
{
    const CivilDate today{2026, 3, 14};
    // The list shows such a date as 14 March, whatever its time.
    EXPECT_EQ(show(NextAnniversary(DateSerial({1980, 3, 14}) + 0.75, today)), "2026-3-14, 0 days, age 46");
    // 0.999 of a day is still 13 March: the fraction is dropped, not rounded, so the event counts
    // as yesterday's and the next one is a year off.
    EXPECT_EQ(show(NextAnniversary(DateSerial({1980, 3, 13}) + 0.999, today)), "2027-3-13, 364 days, age 47");
    // A negative serial's fraction is a time of the day the whole part names.
    EXPECT_EQ(show(NextAnniversary(-0.5, {1900, 1, 1})), "1900-12-30, 363 days, age 1");
}

// A date serial that is not a finite value within years 1 to 9999 gives an empty result, and so
// does a today that is not a real calendar day.
TEST(NextAnniversary, DamagedDateOrTodayGivesNothing)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The last two values sit one day outside each end of the range. The first table shows that
    // 0001-01-01 itself is accepted.
    const double dates[] = {std::nan(""), inf, -inf, 1e300, -1e300,
                            std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                            DateSerial({1, 1, 1}) - 1,   // 31 December of the year 0
                            DateSerial({10000, 1, 1})};  // past 9999
    for (const double date : dates) {
        SCOPED_TRACE(date);
        EXPECT_EQ(show(NextAnniversary(date, {2026, 12, 12})), "nothing");
    }
    // These are 29 February of a common year, month 13, month 0, day 0, year 0, year 10000 and 31
    // April.
    const CivilDate todays[] = {{2026, 2, 29}, {2026, 13, 1}, {2026, 0, 1}, {2026, 1, 0}, {0, 1, 1}, {10000, 1, 1},
                                {2026, 4, 31}};
    for (const CivilDate today : todays) {
        SCOPED_TRACE(show(today));
        EXPECT_EQ(show(NextAnniversary(DateSerial({1980, 3, 14}), today)), "nothing");
    }
}

// Age 0, which an event whose date is still to come gets, switches the wording from turns N to
// due. A count of 0 reads today, 1 reads tomorrow, and any other count reads in N days.
TEST(AnniversaryText, SaysTheAgeAndWhen)
{
    struct Case {
        int age;
        int days;
        const char* text;
    };
    const Case cases[] = {
        {42, 5, "turns 42 in 5 days"}, {42, 0, "turns 42 today"},    {1, 1, "turns 1 tomorrow"},
        {100, 2, "turns 100 in 2 days"}, {7, 365, "turns 7 in 365 days"}, {0, 140, "due in 140 days"},
        {0, 0, "due today"},             {0, 1, "due tomorrow"},
    };
    // Every row passes the same next day, and none of the expected texts contains it.
    for (const Case& c : cases)
        EXPECT_EQ(AnniversaryText({{2026, 1, 1}, c.days, c.age}), c.text);
}

namespace {

// A fixed today keeps the day counts in aroundToday's comments true: 2026-12-12 to 2026-12-26 is
// 14 days.
const CivilDate kToday{2026, 12, 12};

// Events around kToday, in the store's order.
StoreFixture& aroundToday(StoreFixture& f)
{
    // The order of these calls is the store order the ties are checked against: Dora goes in
    // before Bea, and both fall tomorrow.
    f.addEvent("Fay", DateSerial({1990, 12, 26}));   // 14 days
    f.addEvent("Anna", DateSerial({1980, 12, 12}));  // today
    f.addEvent("Bob", DateSerial({1975, 12, 27}));   // 15 days
    f.addEvent("Dora", DateSerial({2001, 12, 13}));  // tomorrow
    // A NaN date has no next occurrence, so Broken is left out of every upcoming list below.
    f.addEvent("Broken", std::nan(""));
    f.addEvent("Carl", DateSerial({1999, 12, 11}));  // yesterday: 364 days
    f.addEvent("Bea", DateSerial({1960, 12, 13}));   // tomorrow, after Dora in the store
    f.addEvent("Gus", DateSerial({2027, 1, 1}));     // a date still to come: 20 days, age 0
    return f;
}

// Labels each entry with its stored name and day count, so one vector comparison checks both the
// order and the days. e.index is the entry's position in the store.
std::vector<std::string> namesOf(const StoreFixture& f, const std::vector<UpcomingEvent>& upcoming)
{
    std::vector<std::string> names;
    for (const UpcomingEvent& e : upcoming)
        names.push_back(f.store.record(e.index).Name() + " " + std::to_string(e.when.daysUntil));
    return names;
}

using Names = std::vector<std::string>;

} // namespace

// The bound is inclusive: 0 gives only Anna, and 14 brings in Fay at 14 days. A bound of -1 gives
// nothing. Ties on one day keep store order, so Dora comes before Bea. 36600 adds nobody past
// Carl, because every next occurrence here lies within a year.
TEST(UpcomingEvents, WithinTheDaysSoonestFirstTiesInStoreOrder)
{
    StoreFixture f;
    aroundToday(f);
    struct Case {
        int days;
        Names names;
    };
    // Row 363 leaves out Carl, whose date passed yesterday and so is 364 days away. Row 364 is the
    // first to take him in.
    const Case cases[] = {
        {-1, {}},
        {0, {"Anna 0"}},
        {1, {"Anna 0", "Dora 1", "Bea 1"}},
        {14, {"Anna 0", "Dora 1", "Bea 1", "Fay 14"}},
        {15, {"Anna 0", "Dora 1", "Bea 1", "Fay 14", "Bob 15"}},
        {363, {"Anna 0", "Dora 1", "Bea 1", "Fay 14", "Bob 15", "Gus 20"}},
        {364, {"Anna 0", "Dora 1", "Bea 1", "Fay 14", "Bob 15", "Gus 20", "Carl 364"}},
        {36600, {"Anna 0", "Dora 1", "Bea 1", "Fay 14", "Bob 15", "Gus 20", "Carl 364"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        EXPECT_EQ(namesOf(f, UpcomingEvents(f.store, kToday, c.days)), c.names);
    }
    // Anna was added second, so her store index is 1, and she turns 46 today. Gus is sixth in the
    // sorted result, at index 5, and his date is still to come, so his age is 0.
    const std::vector<UpcomingEvent> all = UpcomingEvents(f.store, kToday, 400);
    EXPECT_EQ(all[0].index, 1);
    EXPECT_EQ(all[0].when.age, 46);
    EXPECT_EQ(all[5].when.age, 0) << "Gus's date is still to come";
}

TEST(UpcomingEvents, EmptyStoreHasNone)
{
    StoreFixture f;
    EXPECT_TRUE(UpcomingEvents(f.store, kToday, 365).empty());
    EXPECT_EQ(UpcomingListing(f.store, kToday, 365), "");
}

// Each line holds the days, the stored date in ISO form, the age and the name, separated by tabs
// and ended by a newline. Zoë's date carries half a day, yet it prints as 2000-12-14 and counts 2
// days.
TEST(UpcomingListing, OneTabSeparatedLinePerEvent)
{
    StoreFixture f;
    aroundToday(f);
    f.addEvent("Zoë €", DateSerial({2000, 12, 14}) + 0.5);
    f.addEvent("Leap", DateSerial({2000, 2, 29}));
    // Leap is left out because, from 2026-12-12, its next day falls in February 2027, beyond 15
    // days.
    EXPECT_EQ(UpcomingListing(f.store, kToday, 15),
              "0\t1980-12-12\t46\tAnna\n"
              "1\t2001-12-13\t25\tDora\n"
              "1\t1960-12-13\t66\tBea\n"
              "2\t2000-12-14\t26\tZoë €\n"
              "14\t1990-12-26\t36\tFay\n"
              "15\t1975-12-27\t51\tBob\n");
    // The stored date is printed, not the day it falls on this year.
    EXPECT_EQ(UpcomingListing(f.store, {2027, 2, 28}, 0), "0\t2000-02-29\t27\tLeap\n");
}

// A tab, newline or other control byte in a name becomes ?, so a script that splits on tabs and
// lines still sees four fields for this event.
TEST(UpcomingListing, ControlCharactersOfANameCannotBreakTheLine)
{
    StoreFixture f;
    // A damaged file can hold any bytes in a name, those Windows-1252
    // leaves undefined (read as C1 controls) among them.
    f.addEvent("x", DateSerial({1980, 12, 12}));
    // setName converts from UTF-8, so the raw bytes are copied straight into the slot, with their
    // count written to byte 0.
    TBdayRecord& r = test::StoreAccess::records(f.store)[0];
    // The literal is split after \x9d so that the d is not read into the hex escape. The length,
    // 14, is given explicitly.
    const std::string bytes = std::string("a\tb\nc\x1b[2J\x7f\x81\x9d" "d\xe9", 14);
    r.bytes[0] = static_cast<std::uint8_t>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), r.bytes.begin() + 1);
    // Each control byte becomes one ?, the printable [2J stays as it is, and 0xE9, read as
    // Windows-1252, comes out as é.
    EXPECT_EQ(UpcomingListing(f.store, kToday, 0), "0\t1980-12-12\t46\ta?b?c?[2J???dé\n");
}

// Years are padded to four digits, and months and days to two. The time of day is dropped, and a
// value that is not a date gives an empty string.
TEST(IsoDateText, FourDigitYearAndNothingForADamagedDate)
{
    EXPECT_EQ(IsoDateText(DateSerial({2000, 2, 29})), "2000-02-29");
    EXPECT_EQ(IsoDateText(DateSerial({1, 1, 1})), "0001-01-01");
    EXPECT_EQ(IsoDateText(DateSerial({9999, 12, 31}) + 0.9), "9999-12-31");
    EXPECT_EQ(IsoDateText(std::nan("")), "");
    EXPECT_EQ(IsoDateText(1e300), "");
}

// Five bytes past the last whole record make a damaged end. Loading for reading still returns 0,
// keeps both records and the warn days, and leaves the file's bytes as they were, with no create,
// rename or folder create.
TEST(LoadForReading, ReadsTheDataFileWithoutWritingAnything)
{
    StoreFixture f({{"Anna", {1980, 12, 12}}, {"Bob", {1975, 12, 27}}});
    f.store.SetWarnDays(30);
    const std::string bytes = f.dataFileBytes();
    StoreFixture reader;
    StoreFixture::writeBytes(reader.where.DataFileName, bytes + "short");
    EXPECT_EQ(reader.store.LoadForReading(), 0) << "a short final piece is a damaged end, as for a load";
    EXPECT_EQ(reader.store.count(), 2);
    EXPECT_EQ(reader.store.record(1).Name(), "Bob");
    EXPECT_EQ(reader.store.warnDays(), 30);
    EXPECT_EQ(reader.dataFileBytes(), bytes + "short");
    EXPECT_EQ(reader.ops->creates + reader.ops->renames + reader.ops->folderCreates, 0);
    EXPECT_TRUE(reader.messages.log.empty());
}

// What a load for reading passes over is told to its caller, which says so.
TEST(LoadForReading, TellsWhatItLeftOut)
{
    // tail is the number of junk bytes after the whole records. damagedEndBytes and recordsBeyond
    // are what LeftOutByLoad should report.
    struct Case {
        const char* what;
        int records;
        std::size_t tail;
        std::uint64_t damagedEndBytes;
        std::uint64_t recordsBeyond;
    };
    // Records past kRecordSlots are counted, not loaded: 600 records leave kRecordSlots in the
    // store and report 600 - kRecordSlots beyond. A tail shorter than a record is reported in full
    // as damaged end bytes, 39 here.
    const Case cases[] = {
        {"a whole file", 3, 0, 0, 0},
        {"a short final piece", 3, 5, 5, 0},
        {"the slots full", kRecordSlots, 0, 0, 0},
        {"more records than slots", 600, 0, 0, 600 - kRecordSlots},
        {"more records and a damaged end", 600, 39, 39, 600 - kRecordSlots},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreFixture reader;
        TBdayRecord record;
        record.setName("Anna");
        record.setDate(DateSerial({1980, 12, 12}));
        std::string bytes;
        // Every record is the same Anna record, so only the count of records and the tail change
        // from case to case.
        for (int i = 0; i < c.records; ++i)
            bytes.append(reinterpret_cast<const char*>(record.bytes.data()), record.bytes.size());
        StoreFixture::writeBytes(reader.where.DataFileName, bytes + std::string(c.tail, 'x'));
        EXPECT_EQ(reader.store.LoadForReading(), 0);
        EXPECT_EQ(reader.store.count(), std::min(c.records, kRecordSlots));
        EXPECT_EQ(reader.store.LeftOutByLoad().damagedEndBytes, c.damagedEndBytes);
        EXPECT_EQ(reader.store.LeftOutByLoad().recordsBeyond, c.recordsBeyond);
    }
}

// A missing file loads as no events with the default warn days. The load creates neither the file
// nor, in the second part, its missing folders.
TEST(LoadForReading, MissingFileIsNoEventsAndStaysMissing)
{
    StoreFixture f;
    EXPECT_EQ(f.store.LoadForReading(), 0);
    EXPECT_EQ(f.store.count(), 0);
    EXPECT_EQ(f.store.warnDays(), kDefaultWarnDays);
    EXPECT_TRUE(std::filesystem::is_empty(f.dir.path()));
    // Not even a missing folder is made.
    f.where.DataFileName = f.dir.folder() + "Ardwell/Kestrin/KESTRIN32.DAT";
    EXPECT_EQ(f.store.LoadForReading(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(f.dir.path()));
    EXPECT_TRUE(f.messages.log.empty());
}

// A folder in place of the data file gives EISDIR, which LoadFailure also keeps. An open failure
// gives the code injected for it, and a read failure gives a nonzero code without any message.
TEST(LoadForReading, UnreadableFileGivesItsFailure)
{
    {
        StoreFixture f;
        std::filesystem::create_directory(f.where.DataFileName);
        EXPECT_EQ(f.store.LoadForReading(), EISDIR);
        EXPECT_EQ(f.store.LoadFailure(), EISDIR);
    }
    {
        StoreFixture f({{"Anna", {1980, 12, 12}}});
        // The failure is set for the open after the ones already counted, so the opens made while
        // building the fixture go through and only the load's open fails.
        f.ops->failOpenRead = f.ops->openReads + 1;
        f.ops->error = EACCES;
        EXPECT_EQ(f.store.LoadForReading(), EACCES);
    }
    {
        StoreFixture f({{"Anna", {1980, 12, 12}}, {"Bob", {1975, 12, 27}}});
        f.ops->failRead = f.ops->reads + 1;
        f.ops->error = EIO;
        EXPECT_NE(f.store.LoadForReading(), 0);
        EXPECT_TRUE(f.messages.log.empty());
    }
}
