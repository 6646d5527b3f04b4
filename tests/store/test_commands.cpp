// The commands the windows run: what each shows, stores and saves, and in
// which order, when a file step fails.
#include "support/StoreFixture.h"

#include "platform/Failure.h"
#include "store/Ordering.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace kestrin;
using kestrin::test::StoreFixture;
using Texts = std::vector<std::string>;

namespace {

const CivilDate kToday{2026, 1, 1};

std::string oneEvent()
{
    TBdayRecord r;
    r.setName("Zoe");
    r.setDate(DateSerial({1990, 1, 2}));
    r.setWarnDays(21);
    return std::string(reinterpret_cast<const char*>(r.bytes.data()), kRecordSize);
}

// Adds "Ann", 3/14/1980 as the New command does, counting the caption and
// the before-sort steps.
struct Add {
    int captions = 0;
    int beforeSort = 0;

    void operator()(StoreFixture& f, const std::string& name = "Ann", const std::string& date = "3/14/1980")
    {
        f.store.AddRecord(name, date, f.dates, kToday,
                          {f.names, f.dateList, SortByName, true, [this] { ++captions; }},
                          [this] { ++beforeSort; });
    }
};

} // namespace

// Each file step of an add that fails shows the messages of its routine in
// order; the add stops before storing only when the missing data file
// cannot be made.
TEST(AddRecord, FileFailuresShowTheirMessagesInOrder)
{
    const std::string kNotSaved = "Your change was not saved: No space left on device. It stays in the list "
                                  "and is saved with your next change once the problem is solved.";
    struct Case {
        const char* what;
        std::function<void(StoreFixture&)> setUp;
        Texts messages;  // "{path}" stands for the data file's path
        bool added;      // the event is in the store and the lists
        bool saved;      // the data file holds it
    };
    const Case cases[] = {
        {"no data file, and none can be made",
         [](StoreFixture& f) { f.ops->failCreate = 1; },
         {"File not rewritten in ED Fmade", "File not made in ED Fmade"}, false, false},
        {"the data file cannot be opened: the close left a code that the save reports",
         [](StoreFixture& f) {
             f.writeBytes(f.where.DataFileName, oneEvent());
             f.store.FillLists(f.names, f.dateList);
             f.ops->failOpenRead = f.ops->openReads + 1;
         },
         {"record not reset in ED Fopen", "File not opened in ED Fopen", "File not assigned in ED Fmade"}, true,
         true},
        {"the save cannot write the event",
         [](StoreFixture& f) {
             f.writeBytes(f.where.DataFileName, oneEvent());
             f.store.FillLists(f.names, f.dateList);
             f.ops->failAppend = f.ops->appends + 1;
         },
         {"ED Error writing recs[0] in SaveFile", kNotSaved}, true, false},
        {"the data file was never read: the code is left for the add's own check",
         [](StoreFixture& f) {
             f.writeBytes(f.where.DataFileName, oneEvent());
             f.ops->failOpenRead = 1;
             f.store.FillLists(f.names, f.dateList);
             f.messages.clear();
             f.ops->failOpenRead = f.ops->openReads + 1;
         },
         {"record not reset in ED Fopen", "File not opened in ED Fopen",
          "The data file {path} could not be read, so it is left unchanged.", "Error in AddRecord"},
         true, false},
    };
    for (const Case& c : cases) {
        StoreFixture f;
        c.setUp(f);
        const int before = f.store.count();
        const bool existed = std::filesystem::exists(f.where.DataFileName);
        const std::string bytes = f.dataFileBytes();
        Add add;
        add(f);

        Texts expected = c.messages;
        for (std::string& text : expected)
            if (const auto at = text.find("{path}"); at != std::string::npos)
                text.replace(at, 6, f.where.DataFileName);
        EXPECT_EQ(f.messages.texts(), expected) << c.what;
        EXPECT_EQ(f.store.count(), before + (c.added ? 1 : 0)) << c.what;
        EXPECT_EQ(add.beforeSort, c.added ? 1 : 0) << c.what;
        EXPECT_EQ(add.captions, c.added ? 1 : 0) << c.what;
        if (c.added) {
            EXPECT_EQ(f.store.record(0).Name(), "Ann") << c.what;
            EXPECT_EQ(f.store.record(0).Date(), DateSerial({1980, 3, 14})) << c.what;
            EXPECT_EQ(f.names.count(), f.store.count()) << c.what;
        }
        if (c.saved) {
            EXPECT_EQ(f.dataFileBytes(), f.arrayBytes()) << c.what;
        } else {
            EXPECT_EQ(std::filesystem::exists(f.where.DataFileName), existed) << c.what;
            EXPECT_EQ(f.dataFileBytes(), bytes) << c.what;
        }
    }
}

// A date that does not read stops the add before anything is stored, with
// the data file it opened closed again.
TEST(AddRecord, UnreadableDateThrowsAndLeavesNothingOpen)
{
    StoreFixture f;
    f.writeBytes(f.where.DataFileName, oneEvent());
    f.store.FillLists(f.names, f.dateList);
    Add add;
    try {
        add(f, "Ann", "2/30/1980");
        ADD_FAILURE() << "the add took 2/30/1980";
    } catch (const Failure& failure) {
        EXPECT_EQ(std::string(failure.what()), "'2/30/1980' is not a valid date");
    }
    EXPECT_EQ(f.ops->openReads, 2) << "the load's and the add's";
    EXPECT_EQ(f.ops->readCloses, 2) << "the data file was left open";
    EXPECT_EQ(f.store.count(), 1);
    EXPECT_EQ(add.beforeSort, 0);
    EXPECT_EQ(f.dataFileBytes(), oneEvent());
    EXPECT_TRUE(f.messages.log.empty());

    add(f, "Bea", "2/28/1980");
    EXPECT_TRUE(f.messages.log.empty());
    EXPECT_EQ(f.store.count(), 2);
    EXPECT_EQ(f.dataFileBytes(), f.arrayBytes());
}

// An empty name or date is refused before any file is touched: a missing
// data file is not even made.
TEST(AddRecord, EmptyNameOrDateIsRefusedFirst)
{
    struct Case { const char* name; const char* date; const char* message; };
    const Case cases[] = {
        {"", "3/14/1980", " Enter a name first"},
        {"", "", " Enter a name first"},
        {"Ann", "", " Enter a Date first"},
    };
    for (const Case& c : cases) {
        StoreFixture f;
        Add add;
        add(f, c.name, c.date);
        EXPECT_EQ(f.messages.texts(), Texts{c.message}) << c.name << "/" << c.date;
        EXPECT_EQ(f.store.count(), 0);
        EXPECT_FALSE(std::filesystem::exists(f.where.DataFileName));
    }
}

// The add reads the date and writes the refilled date list in the settings
// it is given, not in the store's own.
TEST(AddRecord, ReadsAndListsInTheCommandsSettings)
{
    StoreFixture f;
    f.dates.shortDateFormat = "dd-mmm-yyyy";
    f.dates.dateSeparator = "-";
    f.writeBytes(f.where.DataFileName, oneEvent());
    f.store.FillLists(f.names, f.dateList);
    EXPECT_EQ(f.dateList.items, Texts{"02-Jan-1990"});
    const DateSettings typing = WithShortenedFormat(f.dates);
    f.store.AddRecord("Ann", "14-3-1980", typing, kToday, {f.names, f.dateList, SortByName, true, {}}, {});
    EXPECT_TRUE(f.messages.log.empty());
    EXPECT_EQ(f.dateList.items, (Texts{"14-03-1980", "02-01-1990"}));
    EXPECT_EQ(f.dates.shortDateFormat, "dd-mmm-yyyy");
}

// Save Changes asks about the name only once the date reads, and a name the
// user declines leaves the event and the file as they were.
TEST(ReplaceEvent, AsksAboutTheNameOnlyForADateThatReads)
{
    StoreFixture f;
    f.writeBytes(f.where.DataFileName, oneEvent());
    f.store.FillLists(f.names, f.dateList);
    std::vector<std::string> asked;
    bool answer = false;
    const auto confirm = [&](const std::string& stored) {
        asked.push_back(stored);
        return answer;
    };
    const SortedLists lists{f.names, f.dateList, SortByName, true, {}};
    const std::string name = "Zo\xC3\xAB with a long name here";  // 25 characters

    EXPECT_THROW(f.store.ReplaceEvent(0, name, "2/30/1990", false, kToday, confirm, lists), Failure);
    EXPECT_TRUE(asked.empty()) << "asked before the date was read";

    EXPECT_FALSE(f.store.ReplaceEvent(0, name, "1/3/1990", false, kToday, confirm, lists));
    EXPECT_EQ(asked, Texts{"Zo\xC3\xAB with a long name"}) << "asked about the name as it is stored";
    EXPECT_EQ(f.store.record(0).Name(), "Zoe");
    EXPECT_EQ(f.dataFileBytes(), oneEvent());

    answer = true;
    EXPECT_TRUE(f.store.ReplaceEvent(0, name, "1/3/1990", true, kToday, confirm, lists));
    EXPECT_EQ(f.store.record(0).Name(), "Zo\xC3\xAB with a long name");
    EXPECT_EQ(f.store.record(0).Date(), DateSerial({1990, 1, 3}));
    EXPECT_TRUE(f.store.record(0).ToggleOff());
    EXPECT_EQ(f.store.record(0).WarnDays(), 21);
    EXPECT_EQ(f.dataFileBytes(), f.arrayBytes());
    EXPECT_TRUE(f.messages.log.empty());
}
