// What an import decides for each event of a file, and what the import and
// the export do to the store and its data file.
#include "support/StoreAccess.h"
#include "support/StoreFixture.h"
#include "support/TestFiles.h"

#include "store/Import.h"
#include "store/Ordering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <limits>

using namespace kestrin;
using kestrin::test::StoreFixture;

namespace {

// Builds an imported event from just a name, a date and whether the file gave a year; every other
// field gets one fixed value, so two cases differ only in what they set here.
ImportedEvent event(std::string name, CivilDate date, bool hasYear = true)
{
    return {std::move(name), date, hasYear, false, EventKind::Other, 1, {}, {}};
}

// Wraps events and the reader's skipped entries as a read result with no further skipped count and
// no problem, the shape a clean file's read hands to the planner.
ReadResult fileOf(std::vector<ImportedEvent> events, std::vector<SkippedEntry> skipped = {})
{
    return {std::move(events), std::move(skipped), 0, std::nullopt};
}

// Gives the import the fixture's name and date lists, sorted by name, and a callback that only
// counts its calls in captions, so a test can check how often the import asks for it.
SortedLists listsOf(StoreFixture& f, int& captions)
{
    return {f.names, f.dateList, SortByName, true, [&captions] { ++captions; }};
}

} // namespace

TEST(PlanImport, EachEventGetsItsVerdict)
{
    // Ann and Bob are stored first, so a case can meet a stored name on the same date, on another
    // date, or in other letter case.
    StoreFixture f({{"Ann", {1980, 3, 14}}, {"Bob", {1975, 7, 1}}});
    struct Case {
        const char* what;
        ImportedEvent event;
        ImportVerdict verdict;
        std::string storedName;
    };
    // Names are cut to 20 characters: 'Bartholomew Fitzgerald-Smythe' keeps 'Bartholomew
    // Fitzgera'. The cut of 'Mr. John Q. Public, Sr.' ends in a blank at character 20, which is
    // trimmed, leaving 19. A character Windows-1252 lacks matters only before the cut, so 'Ł' at
    // character 24 gives AddCut, not OutsideAnsi. 'ann' against stored 'Ann' is added, so the
    // duplicate test keeps letter case apart; blanks alone trim to no name.
    const Case cases[] = {
        {"a new event", event("Carol", {1990, 5, 6}), ImportVerdict::Add, "Carol"},
        {"the same name on another day", event("Ann", {1980, 3, 15}), ImportVerdict::Add, "Ann"},
        {"stored already", event("Ann", {1980, 3, 14}), ImportVerdict::Duplicate, "Ann"},
        {"the same name in other letter case", event("ann", {1980, 3, 14}), ImportVerdict::Add, "ann"},
        {"no year", event("Dora", {0, 2, 29}, false), ImportVerdict::NoYear, "Dora"},
        {"no name", event("", {1990, 1, 1}), ImportVerdict::NoName, ""},
        {"a line break in the name", event("Ed\nward", {1990, 1, 1}), ImportVerdict::ControlCharacter,
         "Ed\nward"},
        {"a Polish letter", event("Łucja", {1990, 1, 1}), ImportVerdict::OutsideAnsi, "Łucja"},
        {"Japanese", event("山田太郎", {1990, 1, 1}), ImportVerdict::OutsideAnsi, "山田太郎"},
        {"accents Windows-1252 holds", event("Zoë Müller-Ångström", {1990, 1, 1}), ImportVerdict::Add,
         "Zoë Müller-Ångström"},
        {"a long name", event("Bartholomew Fitzgerald-Smythe", {1961, 10, 9}), ImportVerdict::AddCut,
         "Bartholomew Fitzgera"},
        {"a character outside beyond the cut", event("Bartholomew Fitzgerald Ł", {1961, 10, 9}),
         ImportVerdict::AddCut, "Bartholomew Fitzgera"},
        {"30 February", event("Feb", {1990, 2, 30}), ImportVerdict::NotADay, "Feb"},
        {"the year 10000", event("Far", {10000, 1, 1}), ImportVerdict::NotADay, "Far"},
        {"29 February of a leap year", event("Leap", {2000, 2, 29}), ImportVerdict::Add, "Leap"},
        {"blanks at both ends", event(" Bastille Day\t", {1789, 7, 14}), ImportVerdict::Add, "Bastille Day"},
        {"a blank left by the cut", event("Mr. John Q. Public, Sr.", {1970, 1, 1}), ImportVerdict::AddCut,
         "Mr. John Q. Public,"},
        {"only blanks", event("   ", {1990, 1, 1}), ImportVerdict::NoName, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is planned as a file of its own single event, so no case meets another case's
        // event as a duplicate.
        const ImportPlan plan = PlanImport(f.store, fileOf({c.event}));
        ASSERT_EQ(plan.entries.size(), 1u);
        EXPECT_EQ(plan.entries[0].verdict, c.verdict);
        EXPECT_EQ(plan.entries[0].storedName, c.storedName);
        // Every verdict, added or skipped, must carry a reason the preview can show.
        EXPECT_FALSE(English(plan.entries[0].reason).empty());
    }
}

TEST(PlanImport, ALaterCopyInTheFileIsADuplicateAndCutNamesCompareAsStored)
{
    // The stored name is already the 20-character cut of 'Bartholomew Fitzgerald', so the file's
    // longer name must match it once cut.
    StoreFixture f({{"Bartholomew Fitzgera", {1961, 10, 9}}});
    const ImportPlan plan = PlanImport(f.store, fileOf({event("Carol", {1990, 5, 6}), event("Carol", {1990, 5, 6}),
                                                        event("Bartholomew Fitzgerald", {1961, 10, 9})}));
    ASSERT_EQ(plan.entries.size(), 3u);
    EXPECT_EQ(plan.entries[0].verdict, ImportVerdict::Add);
    // The second Carol matches the first one planned from the same file, not anything stored, so
    // the planner compares against events it has already accepted.
    EXPECT_EQ(plan.entries[1].verdict, ImportVerdict::Duplicate);
    EXPECT_EQ(plan.entries[2].verdict, ImportVerdict::Duplicate);
    // Three entries split into one add and two skips.
    EXPECT_EQ(plan.addedCount(), 1);
    EXPECT_EQ(plan.skippedCount(), 2);
}

TEST(PlanImport, TheReadersSkippedEntriesFollowTheEvents)
{
    StoreFixture f;
    SkippedEntry meeting;
    // The reader reports a skipped line with its line number, name and reason; the plan must carry
    // all three through.
    meeting.line = 7;
    meeting.name = "Team meeting";
    meeting.reason = "not a yearly event";
    ReadResult read = fileOf({event("Ann", {1980, 3, 14})}, {meeting});
    // Four more entries were skipped past the list the reader kept; they get no entries of their
    // own.
    read.moreSkipped = 4;
    const ImportPlan plan = PlanImport(f.store, read);
    // The reader's skipped entry comes after the one event, as an entry of its own.
    ASSERT_EQ(plan.entries.size(), 2u);
    EXPECT_EQ(plan.entries[1].verdict, ImportVerdict::NotAnEvent);
    EXPECT_EQ(plan.entries[1].storedName, "Team meeting");
    // The planner puts 'skipped: ' before the reader's own reason.
    EXPECT_EQ(English(plan.entries[1].reason), "skipped: not a yearly event");
    EXPECT_EQ(plan.entries[1].event.line, 7);
    EXPECT_EQ(plan.addedCount(), 1);
    // Five skipped: the listed entry plus the four counted by moreSkipped, though the plan lists
    // only two entries.
    EXPECT_EQ(plan.skippedCount(), 5);
}

TEST(PlanImport, StopsAddingAtTheLimitAndSkipsTheRest)
{
    StoreFixture f;
    // Fills the store to two below the limit, so exactly two more events fit.
    for (int i = 0; i < kMaxEvents - 2; ++i)
        f.addEvent("E" + std::to_string(i), DateSerial({1990, 1, 1}));
    const ImportPlan plan =
        PlanImport(f.store, fileOf({event("A", {1990, 1, 1}), event("B", {1990, 1, 1}), event("C", {1990, 1, 1}),
                                    event("A", {1990, 1, 1})}));
    ASSERT_EQ(plan.entries.size(), 4u);
    // A and B take the two free places and C finds the store full; the second A is reported as a
    // duplicate of the A already planned even though the store is full by then.
    EXPECT_EQ(plan.entries[0].verdict, ImportVerdict::Add);
    EXPECT_EQ(plan.entries[1].verdict, ImportVerdict::Add);
    EXPECT_EQ(plan.entries[2].verdict, ImportVerdict::LimitReached);
    EXPECT_EQ(plan.entries[3].verdict, ImportVerdict::Duplicate);
}

TEST(ImportEvents, AddsThePlannedEventsInOneSortAndOneSave)
{
    StoreFixture f({{"Bob", {1975, 7, 1}}});
    // Saves first, so the renames counted next leave out this save and the data file already holds
    // Bob.
    f.store.SaveFile();
    const int renamesBefore = f.ops->renames;
    std::vector<ImportedEvent> events{event("Zed", {1990, 5, 6}), event("Bob", {1975, 7, 1}),
                                      event("Amy", {2000, 2, 29})};
    // Amy's toggle is set in the file, to check the import stores it.
    events[2].toggleOff = true;
    const ImportPlan plan = PlanImport(f.store, fileOf(events));
    int captions = 0;
    // Bob is stored already, so of three events two are added and the count returned is two.
    EXPECT_EQ(f.store.ImportEvents(plan, listsOf(f, captions)), 2);

    // One caption call and one rename for two added events: the import sorts and saves once, not
    // once an event.
    EXPECT_EQ(captions, 1);
    EXPECT_EQ(f.ops->renames - renamesBefore, 1);
    ASSERT_EQ(f.store.count(), 3);
    // The name list comes out sorted by name, with Amy now first.
    EXPECT_EQ(f.names.items, (std::vector<std::string>{"Amy", "Bob", "Zed"}));
    EXPECT_EQ(f.store.record(0).Date(), DateSerial({2000, 2, 29}));
    EXPECT_TRUE(f.store.record(0).ToggleOff());
    EXPECT_FALSE(f.store.record(2).ToggleOff());
    // The saved file's bytes equal the records in memory, so the one save came after the last add.
    EXPECT_EQ(f.dataFileBytes(), f.arrayBytes());
    // A successful import shows no message.
    EXPECT_TRUE(f.messages.texts().empty());
}

TEST(ImportEvents, APlanWithNothingToAddChangesNothing)
{
    StoreFixture f({{"Bob", {1975, 7, 1}}});
    f.store.SaveFile();
    const std::string before = f.dataFileBytes();
    const int renamesBefore = f.ops->renames;
    int captions = 0;
    // The only event is a duplicate, so the plan adds nothing and the import returns zero.
    EXPECT_EQ(f.store.ImportEvents(PlanImport(f.store, fileOf({event("Bob", {1975, 7, 1})})), listsOf(f, captions)), 0);
    // With nothing added the import neither refreshes the caption nor saves: no rename, and the
    // data file keeps its bytes.
    EXPECT_EQ(captions, 0);
    EXPECT_EQ(f.ops->renames, renamesBefore);
    EXPECT_EQ(f.dataFileBytes(), before);
}

// What the preview says of each verdict, word for word.
TEST(PlanImport, EachVerdictSaysWhyInASentence)
{
    StoreFixture f({{"Ann", {1980, 3, 14}}});
    struct Case {
        ImportedEvent event;
        const char* reason;
    };
    // Reasons are matched word for word; for Łucja the reason offers to store '?ucja', the name
    // with Ł replaced by '?'.
    const Case cases[] = {
        {event("Carol", {1990, 5, 6}), "added"},
        {event("Bartholomew Fitzgerald-Smythe", {1961, 10, 9}), "added with the name cut to 20 characters"},
        {event("Ann", {1980, 3, 14}), "skipped: the same name and date are stored already"},
        {event("Dora", {0, 2, 29}, false), "skipped: the file gives no year"},
        {event("", {1990, 1, 1}), "skipped: the event has no name"},
        {event("Ed\nward", {1990, 1, 1}), "skipped: the name holds a line break or a control character"},
        {event("Łucja", {1990, 1, 1}), "the data file cannot hold Ł: tick to store \"?ucja\""},
        {event("Feb", {1990, 2, 30}), "skipped: the date is not a day of the years 1 to 9999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const ImportPlan plan = PlanImport(f.store, fileOf({c.event}));
        ASSERT_EQ(plan.entries.size(), 1u);
        EXPECT_EQ(English(plan.entries[0].reason), c.reason);
    }
    // A second store filled to the limit, since only a full store gives the limit reason; the
    // expected text names 500 events as that limit.
    StoreFixture full;
    for (int i = 0; i < kMaxEvents; ++i)
        full.addEvent("E" + std::to_string(i), DateSerial({1990, 1, 1}));
    // Late matches no stored event, so only the full store can refuse it.
    const ImportPlan plan = PlanImport(full.store, fileOf({event("Late", {1990, 1, 2})}));
    ASSERT_EQ(plan.entries.size(), 1u);
    EXPECT_EQ(English(plan.entries[0].reason), "skipped: the limit of 500 events is reached");
}

TEST(ExportEvents, LeavesOutDamagedDatesAndSaysSo)
{
    StoreFixture f({{"Ann", {1980, 3, 14}}, {"Bob", {1975, 7, 1}}});
    // A NaN date is the damaged date the export must leave out.
    f.addEvent("Broken", std::numeric_limits<double>::quiet_NaN());
    int leftOut = -1;
    // Returns the events it can export and sets leftOut to how many it dropped; here two of three
    // records survive.
    const std::vector<ExchangeEvent> events = f.store.ExportedEvents(leftOut);
    EXPECT_EQ(leftOut, 1);
    ASSERT_EQ(events.size(), 2u);
    // Ann comes first, and her stored date comes back as the calendar date it was stored from.
    EXPECT_EQ(events[0].name, "Ann");
    EXPECT_EQ(events[0].date, (CivilDate{1980, 3, 14}));

    const std::string path = f.dir.folder() + "out.csv";
    EXPECT_TRUE(f.store.ExportEvents(path, EventFormat::Csv));
    // The file written holds exactly what WriteCsv makes of the exported events.
    EXPECT_EQ(StoreFixture::readBytes(path), WriteCsv(events));
    // Export reports in one message, holding both the count written with the path and the count
    // left out.
    ASSERT_EQ(f.messages.texts().size(), 1u);
    EXPECT_NE(f.messages.texts()[0].find("2 events exported to " + path), std::string::npos);
    EXPECT_NE(f.messages.texts()[0].find("1 event was left out"), std::string::npos);
}

// The summary in English, word for word, for one event and for more, with
// and without events left out.
TEST(ExportEvents, TheSummarySaysHowManyInWholeSentences)
{
    // Each case stores this many good and this many damaged events and expects this summary.
    struct Case {
        int good;
        int damaged;
        const char* text;  // %s: the file
    };
    // Singular and plural differ in each sentence: '1 event was' against '2 events were', 'its
    // date' against 'their dates'; the second sentence appears only when something was left out,
    // even when nothing was exported.
    const Case cases[] = {
        {1, 0, "1 event exported to %s."},
        {2, 0, "2 events exported to %s."},
        {0, 1, "0 events exported to %s.\n1 event was left out: its date is damaged."},
        {1, 2, "1 event exported to %s.\n2 events were left out: their dates are damaged."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh store each case, so counts never carry over.
        StoreFixture f;
        for (int i = 0; i < c.good; ++i)
            f.addEvent("Ann", DateSerial({1980, 3, 14}));
        for (int i = 0; i < c.damaged; ++i)
            f.addEvent("Broken", std::numeric_limits<double>::quiet_NaN());
        const std::string path = f.dir.folder() + "out.csv";
        EXPECT_TRUE(f.store.ExportEvents(path, EventFormat::Csv));
        std::string expected = c.text;
        // Puts the path in place of %s, as the summary gives it.
        expected.replace(expected.find("%s"), 2, path);
        // The whole message list is compared, so there must be exactly one message.
        EXPECT_EQ(f.messages.texts(), std::vector<std::string>{expected});
    }
}

TEST(ExportEvents, AFailedWriteLeavesTheOldFileAndSaysWhy)
{
    StoreFixture f({{"Ann", {1980, 3, 14}}});
    const std::string path = f.dir.folder() + "out.ics";
    // An existing file at the path, to show a failed export leaves it as it was.
    StoreFixture::writeBytes(path, "old");
    // Makes the fixture's next append fail; the expected message gives 'No space left on device'
    // as the reason.
    f.ops->failAppend = f.ops->appends + 1;
    // Export returns false when its write fails.
    EXPECT_FALSE(f.store.ExportEvents(path, EventFormat::ICalendar));
    EXPECT_EQ(StoreFixture::readBytes(path), "old");
    ASSERT_EQ(f.messages.texts().size(), 1u);
    EXPECT_NE(f.messages.texts()[0].find("could not be exported to " + path + ": No space left on device"),
              std::string::npos);
}

// Every event exported comes back from the file unchanged, in either format:
// names with "&", quotes, commas and accents, 29 February, the display toggle.
TEST(ExchangeRoundTrip, FiveHundredEventsComeBackAsTheyWere)
{
    using Event = std::tuple<std::string, double, bool>;
    // Collects each record's name, date and toggle, sorted so two stores compare equal whatever
    // order they hold them in.
    auto eventsOf = [](const EventStore& store) {
        std::vector<Event> events;
        for (int i = 0; i < store.count(); ++i)
            events.emplace_back(store.record(i).Name(), store.record(i).Date(), store.record(i).ToggleOff());
        std::sort(events.begin(), events.end());
        return events;
    };
    // Names with quotes, '&', commas, semicolons, a backslash and accents; the number added after
    // each keeps all of them distinct and puts the trailing blanks inside the name.
    const char* const kNames[] = {"Zoë \"Q\" & Co, ", "Ånne-Marie; ", "O'Brien\\", "Smith, Jr. "};
    for (const EventFormat format : {EventFormat::Csv, EventFormat::ICalendar}) {
        SCOPED_TRACE(format == EventFormat::Csv ? "CSV" : "iCalendar");
        StoreFixture from;
        for (int i = 0; i < kMaxEvents; ++i) {
            // Every 50th event is 29 February of a leap year from 1904 to 1928; i = 50 gives 1908.
            // The rest take days 1 to 28, which every month has: i = 51 gives year 1951, month 4,
            // day 24.
            const CivilDate date = i % 50 == 0 ? CivilDate{1904 + 4 * (i % 7), 2, 29}
                                               : CivilDate{1900 + i % 125, 1 + i % 12, 1 + i % 28};
            from.addEvent(kNames[i % 4] + std::to_string(i), DateSerial(date));
            // Sets the toggle on every third record through the test's access to the stored
            // records, so both toggle values travel through the file.
            kestrin::test::StoreAccess::records(from.store)[static_cast<std::size_t>(i)].setToggleOff(i % 3 == 0);
        }
        const std::string path = from.dir.folder() + (format == EventFormat::Csv ? "all.csv" : "all.ics");
        ASSERT_TRUE(from.store.ExportEvents(path, format));

        StoreFixture to;
        const std::string bytes = StoreFixture::readBytes(path);
        // The format must be found again from the path and bytes written, as a real import finds
        // it.
        ASSERT_EQ(FormatOfFile(path, bytes), format);
        const ReadResult read = ReadEvents(bytes, format);
        // A problem fails the test here, showing its line and text.
        ASSERT_FALSE(read.problem) << read.problem->line << ": " << read.problem->text;
        const ImportPlan plan = PlanImport(to.store, read);
        // Every event is new to the empty store and the names are distinct, so all kMaxEvents are
        // planned as adds and none hits the limit.
        EXPECT_EQ(plan.addedCount(), kMaxEvents);
        int captions = 0;
        EXPECT_EQ(to.store.ImportEvents(plan, listsOf(to, captions)), kMaxEvents);
        // Names, dates and toggles must match exactly, dates compared as the stored numbers.
        EXPECT_EQ(eventsOf(to.store), eventsOf(from.store));
        // The data file written by the import matches the records in memory.
        EXPECT_EQ(to.dataFileBytes(), to.arrayBytes());
    }
}

// A card's birthday, anniversary and labelled dates are stored under names
// told apart, as the preview lists them and the import stores them.
TEST(PlanImport, ACardsDatesGetNamesOfTheirOwn)
{
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> storedNames;
    };
    // '(ann.)' tells a card's anniversary from its birthday. A name with a label is cut so both
    // fit in 20 characters: 'Åsa Lind' is 8 and ' (First day)' 12. 'Maximilian Alexander' is the
    // 20-character cut of the full name. The sample's year-less birthday is not added, so five
    // names come from its six events.
    const Case cases[] = {
        {"a birthday and an anniversary",
         "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Bob Tanaka\r\nBDAY:20090304\r\nANNIVERSARY:20150620\r\nEND:VCARD\r\n",
         {"Bob Tanaka", "Bob Tanaka (ann.)"}},
        {"Apple's labelled dates", test::readText(std::string(KESTRIN_STORE_FIXTURES) + "/apple-3.0.vcf"),
         {"Åsa Lindqvist", "Åsa Lindqvist (ann.)", "Åsa Lind (First day)", "Maximilian Alexander",
          "Smith, John"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreFixture f;
        const ImportPlan plan = PlanImport(f.store, ReadEvents(c.file, EventFormat::VCard));
        std::vector<std::string> names;
        // Keeps only the names of entries the plan will add, in file order.
        for (const ImportEntry& e : plan.entries)
            if (e.added())
                names.push_back(e.storedName);
        EXPECT_EQ(names, c.storedNames);
        int captions = 0;
        // The import adds exactly the entries the plan marked as added.
        EXPECT_EQ(f.store.ImportEvents(plan, listsOf(f, captions)), static_cast<int>(c.storedNames.size()));
    }
}
