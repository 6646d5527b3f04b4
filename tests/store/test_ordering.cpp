/*
 * Tests how stored records are ordered and how the chosen order is remembered. SortRecs sorts the
 * store by name, date or month text, refills the name and date lists, saves the data file, selects
 * the first row and calls the caption step. SortRecordArray must give exactly the array
 * ExchangeSortRecordArray gives. RunSortCommand picks a key or flips the direction, sorts and
 * writes both to the settings file. GetSortFromIni reads them back, keeping current values for
 * missing or unreadable entries. StoreFixture supplies the store, lists, date format and files,
 * and StoreAccess reaches the raw records.
 */
#include "support/StoreFixture.h"

#include "platform/Failure.h"
#include "platform/IniFile.h"
#include "store/Ordering.h"
#include "support/StoreAccess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace kestrin;
using kestrin::test::StoreAccess;
using kestrin::test::StoreFixture;
using Texts = std::vector<std::string>;

namespace {

struct Event { const char* name; CivilDate date; };

// One record per event, added in the listed order, with each date turned into a serial by
// DateSerial.
void fill(StoreFixture& f, std::initializer_list<Event> events)
{
    for (const auto& e : events)
        f.addEvent(e.name, DateSerial(e.date));
}

// Runs SortRecs without a caption step and returns the refilled name list, whose order mirrors the
// sorted store.
Texts sortedNames(StoreFixture& f, std::uint8_t key, bool ascending)
{
    SortRecs(f.store, f.names, f.dateList, key, ascending, {});
    return f.names.items;
}

} // namespace

TEST(SortRecs, ByNameFoldsOnlyAToZ)
{
    StoreFixture f;
    // Names equal once letter case is folded keep their input order: "Ann" (added 5th) stays
    // before "ann" (6th) and "bob" (2nd) before "BOB" (4th).
    fill(f, {{"Zoe", {1, 1, 1}}, {"bob", {1, 1, 2}}, {"Anna", {1, 1, 3}}, {"BOB", {1, 1, 4}},
             {"Ann", {1, 1, 5}}, {"ann", {1, 1, 6}}, {"\xC3\xA9mile", {1, 1, 7}}, {"\xC3\x89mile", {1, 1, 8}}});
    // Upper-case accented letters (0xC9) sort before lower-case ones (0xE9).
    EXPECT_EQ(sortedNames(f, SortByName, true),
              (Texts{"Ann", "ann", "Anna", "bob", "BOB", "Zoe", "\xC3\x89mile", "\xC3\xA9mile"}));
    // Descending reverses the key order, but ties still keep their input order, so "bob" stays
    // before "BOB" and "Ann" before "ann".
    EXPECT_EQ(sortedNames(f, SortByName, false),
              (Texts{"\xC3\xA9mile", "\xC3\x89mile", "Zoe", "bob", "BOB", "Anna", "Ann", "ann"}));
}

TEST(SortRecs, ByDateAndByMonthText)
{
    StoreFixture f;
    f.dates.shortDateFormat = "m/d/yyyy";
    fill(f, {{"a", {1980, 10, 2}}, {"b", {1975, 2, 1}}, {"c", {1991, 1, 1}}, {"d", {1990, 3, 3}},
             {"e", {1991, 1, 5}}});
    EXPECT_EQ(sortedNames(f, SortByDate, true), (Texts{"b", "a", "d", "c", "e"}));
    // Month order compares date texts as strings, so "10/2/1980" comes before "2/1/1975" because
    // '1' sorts before '2'.
    EXPECT_EQ(sortedNames(f, SortByMonth, true), (Texts{"c", "e", "a", "b", "d"}));
    EXPECT_EQ(f.dateList.items, (Texts{"1/1/1991", "1/5/1991", "10/2/1980", "2/1/1975", "3/3/1990"}));
    f.dates.shortDateFormat = "mm/dd/yyyy";
    // With zero-padded texts the order changes: "02/01/1975" < "03/03/1990" < "10/02/1980", so b
    // and d now come before a.
    EXPECT_EQ(sortedNames(f, SortByMonth, true), (Texts{"c", "e", "b", "d", "a"}));
}

TEST(SortRecs, RefillsSavesSelectsAndRunsTheCaptionStep)
{
    StoreFixture f;
    int captions = 0;
    SortRecs(f.store, f.names, f.dateList, SortByName, true, [&] { ++captions; });
    // An empty store still creates the data file, with no bytes in it.
    EXPECT_EQ(f.dataFileBytes(), "");
    EXPECT_TRUE(std::filesystem::exists(f.where.DataFileName));
    // With no rows, both lists are left with nothing selected.
    EXPECT_EQ(f.names.currentIndex(), -1);
    EXPECT_EQ(f.dateList.currentIndex(), -1);
    EXPECT_EQ(captions, 1);

    f.addEvent("b", 2.0);
    f.addEvent("a", 1.0);
    SortRecs(f.store, f.names, f.dateList, SortByName, true, [&] { ++captions; });
    EXPECT_EQ(f.names.items, (Texts{"a", "b"}));
    // The date list follows the sorted names: a holds serial 1.0 and b holds 2.0.
    EXPECT_EQ(f.dateList.items, (Texts{"12/31/99", "1/1/00"}));
    EXPECT_EQ(f.names.currentIndex(), 0);
    EXPECT_EQ(f.dateList.currentIndex(), 0);
    // After a sort, the saved file holds the same bytes as the in-memory record array.
    EXPECT_EQ(f.dataFileBytes(), f.arrayBytes());
    EXPECT_EQ(captions, 2);
}

TEST(SortRecs, WarnDaysAndFillerStayInTheirSlots)
{
    StoreFixture f;
    // The whole of each slot is marked and slot 0 gets 30 warn days before addEvent puts z and a
    // into the two slots.
    StoreAccess::records(f.store)[0].bytes.fill(0x10);
    StoreAccess::records(f.store)[1].bytes.fill(0x20);
    StoreAccess::records(f.store)[0].setWarnDays(30);
    f.addEvent("z", 1.0);
    f.addEvent("a", 2.0);
    SortRecs(f.store, f.names, f.dateList, SortByName, true, {});
    // After sorting, a moves into slot 0, but the warn days and byte 22 stay with the slot rather
    // than following the record.
    EXPECT_EQ(f.store.record(0).Name(), "a");
    EXPECT_EQ(f.store.record(0).WarnDays(), 30);
    EXPECT_EQ(f.store.record(0).bytes[22], 0x10);
    EXPECT_EQ(f.store.record(1).bytes[22], 0x20);
}

TEST(SortRecs, UnknownKeyKeepsTheOrder)
{
    StoreFixture f;
    fill(f, {{"b", {2000, 1, 1}}, {"a", {1999, 1, 1}}});
    // Key 7 is outside the known keys, so neither direction changes the order.
    EXPECT_EQ(sortedNames(f, 7, true), (Texts{"b", "a"}));
    EXPECT_EQ(sortedNames(f, 7, false), (Texts{"b", "a"}));
}

// The faster sort must give exactly the exchange sort's array, bytes and all.
TEST(SortRecs, MatchesTheExchangeSortOnRandomStores)
{
    const double odd[] = {std::nan(""), -std::nan(""), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(), -0.0, 0.0, 0.5, -1e20, 5e6};
    const char* names[] = {"ann", "ANN", "Ann", "bob", "b", "", "\xC3\xA9", "\xC3\x89", "Zed", "zed"};
    std::mt19937 random(12345);
    for (int round = 0; round < 60; ++round) {
        StoreFixture f;
        // Alternating formats change the month texts that key 3 compares.
        f.dates.shortDateFormat = round % 2 ? "m/d/yyyy" : "dd-mmm-yy";
        const bool withNaN = round % 3 == 0;
        // The first six rounds use 0 to 5 records to cover empty and tiny stores; later rounds use
        // 2 to 121.
        const int n = round < 6 ? round : static_cast<int>(random() % 120) + 2;
        for (int i = 0; i < n; ++i) {
            TBdayRecord& r = StoreAccess::records(f.store)[static_cast<std::size_t>(i)];
            // Every byte is randomised, so any byte the two sorts move differently shows in the
            // comparison.
            for (auto& b : r.bytes)
                b = static_cast<std::uint8_t>(random());
            r.setName(names[random() % 10]);
            if (random() % 7 == 0)
                r.bytes[0] = static_cast<std::uint8_t>(21 + random() % 200);
            double date = 36000.0 + static_cast<double>(random() % 40);
            if (random() % 5 == 0)
                date = odd[random() % (withNaN ? 9 : 7) + (withNaN ? 0 : 2)];
            r.setDate(date);
        }
        StoreAccess::setCount(f.store, n);
        for (std::uint8_t key = 0; key <= 3; ++key) {
            for (bool ascending : {true, false}) {
                auto& records = StoreAccess::records(f.store);
                // Both sorts start from the same copy of the records, so any difference comes from
                // the sort alone.
                const auto start = records;
                ExchangeSortRecordArray(f.store, key, ascending);
                const auto expected = records;
                records = start;
                SortRecordArray(f.store, key, ascending);
                ASSERT_TRUE(records == expected)
                    << "round " << round << " key " << int(key) << " ascending " << ascending;
            }
        }
    }
}

TEST(SortCommands, ChooseKeyOrFlipDirectionAndRememberIt)
{
    StoreFixture f;
    fill(f, {{"b", {1990, 1, 1}}, {"a", {1995, 1, 1}}, {"c", {1980, 1, 1}}});
    SortState state;
    IniFile ini(f.where.SettingsIniName);
    auto run = [&](SortCommand c) {
        RunSortCommand(c, state, f.store, f.names, f.dateList, {}, f.where.SettingsIniName);
        return f.names.items;
    };
    // Choosing name first gives descending, so the default state must already be name ascending.
    EXPECT_EQ(run(SortCommand::ByName), (Texts{"c", "b", "a"})) << "name again flips";
    EXPECT_FALSE(state.SortAscending);
    EXPECT_EQ(run(SortCommand::ByName), (Texts{"a", "b", "c"}));
    EXPECT_TRUE(state.SortAscending);
    // From name ascending, choosing date keeps ascending: c (1980), b (1990), a (1995).
    EXPECT_EQ(run(SortCommand::ByDate), (Texts{"c", "b", "a"})) << "a new key keeps the direction";
    EXPECT_EQ(state.SortKind, SortByDate);
    // Ascending flips the direction and keeps the key, so dates now run a (1995), b, c.
    EXPECT_EQ(run(SortCommand::Ascending), (Texts{"a", "b", "c"}));
    EXPECT_EQ(state.SortKind, SortByDate);
    // The last command's state is stored: kind 1 for date and 0 for descending.
    EXPECT_EQ(ini.readString("OPTIONS", "Sort by", ""), "1");
    EXPECT_EQ(ini.readString("OPTIONS", "Ascending Sort", ""), "0");
    EXPECT_EQ(f.dataFileBytes(), f.arrayBytes());
}

TEST(SortCommands, AscendingKeepsAnUnknownKey)
{
    StoreFixture f;
    // Kind 9 is not a known key.
    SortState state{9, true};
    RunSortCommand(SortCommand::Ascending, state, f.store, f.names, f.dateList, {}, f.where.SettingsIniName);
    EXPECT_EQ(state.SortKind, 9);
    RunSortCommand(SortCommand::ByMonth, state, f.store, f.names, f.dateList, {}, f.where.SettingsIniName);
    EXPECT_EQ(state.SortKind, SortByMonth);
    // The earlier Ascending flipped the direction to false, and choosing a new key keeps it.
    EXPECT_FALSE(state.SortAscending);
}

TEST(SortCommands, SettingsWriteFailureComesAfterTheSave)
{
    StoreFixture f;
    f.addEvent("b", 1.0);
    f.addEvent("a", 2.0);
    SortState state;
    // The settings file sits in a folder that does not exist, so writing it fails.
    const std::string ini = f.dir.folder() + "no-folder/kestrin.ini";
    try {
        RunSortCommand(SortCommand::ByDate, state, f.store, f.names, f.dateList, {}, ini);
        FAIL() << "no failure";
    } catch (const Failure& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + ini);
    }
    // The date sort (b 1.0 before a 2.0) and the save both happened before the settings write
    // raised.
    EXPECT_EQ(f.names.items, (Texts{"b", "a"}));
    EXPECT_EQ(f.dataFileBytes(), f.arrayBytes());
}

TEST(GetSortFromIni, StoredOrderAppliesAtTheNextChange)
{
    StoreFixture f;
    f.writeBytes(f.where.SettingsIniName, "[OPTIONS]\r\nSort by=2\r\nAscending Sort=0\r\n");
    SortState state;
    GetSortFromIni(state, f.where.SettingsIniName, *f.ops);
    fill(f, {{"a", {1991, 1, 5}}, {"b", {1980, 10, 2}}, {"c", {1975, 2, 1}}});
    SortRecs(f.store, f.names, f.dateList, state.SortKind, state.SortAscending, {});
    // Kind 2 descending compares month texts "1/5/91", "10/2/80" and "2/1/75" in reverse, giving
    // this order.
    EXPECT_EQ(f.dateList.items, (Texts{"2/1/75", "10/2/80", "1/5/91"}));
}

TEST(GetSortFromIni, ReadsKindAndDirectionWithCurrentValuesAsDefaults)
{
    struct Case { const char* sortBy; const char* ascending; int kind; bool asc; };
    // "0x2" is read as 2, "258" as 2 and "-1" as 255, as if wrapped into a byte; "abc", "x" and
    // missing entries keep the current values; any non-zero direction such as "5" means ascending.
    const Case cases[] = {
        {"0x2", "5", 2, true}, {"abc", "0", 1, false}, {"258", "1", 2, true},
        {nullptr, nullptr, 1, false}, {"-1", "x", 255, false},
    };
    for (const auto& c : cases) {
        StoreFixture f;
        IniFile ini(f.where.SettingsIniName);
        if (c.sortBy)
            ini.writeString("OPTIONS", "Sort by", c.sortBy);
        if (c.ascending)
            ini.writeString("OPTIONS", "Ascending Sort", c.ascending);
        SortState state{1, false};
        GetSortFromIni(state, f.where.SettingsIniName, *f.ops);
        EXPECT_EQ(state.SortKind, c.kind) << (c.sortBy ? c.sortBy : "missing");
        EXPECT_EQ(state.SortAscending, c.asc) << (c.ascending ? c.ascending : "missing");
        // Unreadable values are passed over without a message.
        EXPECT_TRUE(f.messages.log.empty());
    }
}
