// The reminder's rules: which events are due, what each occasion shows, the
// lines it shows them in, and the state of the day it keeps.
#include "reminder/core/Reminders.h"

#include "store/DateTexts.h"
#include "store/Settings.h"
#include "support/StoreFixture.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace kestrin;
using kestrin::test::StoreFixture;

namespace {

// Joins the events in the order given as name@daysUntil, separated by commas with none before the
// first. Anna due today and Bob in three days give "Anna@0,Bob@3", and an empty list gives "",
// which is how a case says that nothing is due.
std::string names(const std::vector<DueEvent>& due)
{
    std::string out;
    for (const DueEvent& e : due)
        out += (out.empty() ? "" : ",") + e.name + "@" + std::to_string(e.when.daysUntil);
    return out;
}

// The events of a data file with the days of warning given, as the editor
// writes them; a name starting with "-" has its ToggleOff flag set.
std::vector<DueEvent> dueOf(const std::vector<std::pair<std::string, CivilDate>>& events, int warnDays,
                            CivilDate today, int* warnRead = nullptr)
{
    // Each call builds its own fixture, so no case sees the data file of an earlier one.
    StoreFixture f;
    // A leading "-" is cut off before the event is stored, so the stored name is the bare one. Its
    // flag is set later, in the raw bytes, because the event is added without one.
    for (const auto& [name, date] : events)
        f.addEvent(name[0] == '-' ? name.substr(1) : name, DateSerial(date));
    // The store is saved first so that its file exists and can be patched byte by byte below.
    f.store.SaveFile();
    // The four bytes from offset 36 get warnDays with the least significant byte first. For
    // example, 365 is written as 6D 01 00 00, and 0 as four zero bytes, which the reader must turn
    // into 14.
    std::string bytes = f.dataFileBytes();
    // The days of warning as stored, also a value the editor would not store.
    for (int i = 0; i < 4; ++i)
        bytes[36 + static_cast<std::size_t>(i)] = static_cast<char>((static_cast<std::uint32_t>(warnDays) >> (8 * i)) & 0xFF);
    // For each "-" event, the slot holding its bare name is searched for, and the byte at slot *
    // 40 + 32 is set to 1. That is byte 32 for slot 0 and byte 72 for slot 1. Matching by name
    // keeps this right whatever order the store gave the records.
    for (std::size_t i = 0; i < events.size(); ++i)
        for (int slot = 0; slot < f.store.count(); ++slot)
            if (events[i].first[0] == '-' && f.store.record(slot).Name() == events[i].first.substr(1))
                bytes[static_cast<std::size_t>(slot) * 40 + 32] = 1;
    // The patched bytes replace the saved file, and ReadDueEvents reads that file rather than the
    // store in memory.
    StoreFixture::writeBytes(f.where.DataFileName, bytes);
    std::vector<DueEvent> due;
    // days starts at -1, so a caller reading warnRead can tell whether ReadDueEvents set it.
    int days = -1;
    EXPECT_EQ(ReadDueEvents(*f.ops, f.where, today, due, days), 0);
    if (warnRead)
        *warnRead = days;
    return due;
}

// The key is the name followed by the ISO date of the next day, so Anna on 10 June 2027 gets the
// key "Anna2027-06-10". Two events with the same name and day would share one key.
DueEvent event(const std::string& name, int daysUntil, int age, CivilDate next)
{
    return {name, Anniversary{next, daysUntil, age}, name + IsoDate(next)};
}

// A plain wrapper, so that the lambdas below can format a day the same way as the keys.
std::string isoDate(CivilDate day)
{
    return IsoDate(day);
}

// Turns each text into its English with EnglishText, keeping the order of the lines.
std::vector<std::string> english(const std::vector<ReminderText>& texts)
{
    std::vector<std::string> out;
    for (const ReminderText& text : texts)
        out.push_back(EnglishText(text));
    return out;
}

} // namespace

// Traces worth knowing: from 10 June 2027, Late on 9 June is 365 days away because 29 February
// 2028 lies between. A 29 February event counts on 28 February of a common year. A stored warning
// of 0 means 14, so 24 June is due in 14 days and 25 June is left out.
TEST(DueEvents, ComeRoundWithinTheDaysOfWarning)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, CivilDate>> events;
        int warnDays;
        CivilDate today;
        // The expected list in the form names() builds; "" means nothing is due.
        const char* due;
    };
    const Case cases[] = {
        {"one day of warning: today and tomorrow",
         {{"Today", {1980, 6, 10}}, {"Tomorrow", {1981, 6, 11}}, {"Later", {1982, 6, 12}}}, 1, {2027, 6, 10},
         "Today@0,Tomorrow@1"},
        {"a year of warning: a day 365 days away (a leap day between) included",
         {{"Late", {1990, 6, 9}}, {"Soon", {1991, 6, 12}}}, 365, {2027, 6, 10}, "Soon@2,Late@365"},
        {"a flag set: never shown", {{"-Hidden", {1980, 6, 10}}, {"Shown", {1980, 6, 11}}}, 14, {2027, 6, 10},
         "Shown@1"},
        {"29 February on 28 February of a common year", {{"Leap", {2000, 2, 29}}}, 1, {2027, 2, 28}, "Leap@0"},
        {"29 February: not yet on 27 February of a common year", {{"Leap", {2000, 2, 29}}}, 1, {2027, 2, 26},
         ""},
        {"29 February in a leap year", {{"Leap", {2000, 2, 29}}}, 1, {2028, 2, 28}, "Leap@1"},
        {"1 March in a common year: 29 February has gone", {{"Leap", {2000, 2, 29}}}, 14, {2027, 3, 1}, ""},
        {"1 March in a leap year", {{"March", {2000, 3, 1}}}, 1, {2028, 2, 29}, "March@1"},
        {"the year's end", {{"New Year", {1970, 1, 1}}, {"Eve", {1970, 12, 31}}}, 1, {2026, 12, 31},
         "Eve@0,New Year@1"},
        {"a control character in a name cannot break a line", {{"Line\nbreak\x1b", {1980, 6, 10}}}, 1,
         {2027, 6, 10}, "Line?break?@0"},
        {"days of warning stored below 1 mean 14", {{"Fortnight", {1980, 6, 24}}, {"Beyond", {1980, 6, 25}}}, 0,
         {2027, 6, 10}, "Fortnight@14"},
    };
    // Each failure reports its case by name, since the cases share one test.
    for (const Case& c : cases)
        EXPECT_EQ(names(dueOf(c.events, c.warnDays, c.today)), c.due) << c.what;
}

TEST(DueEvents, MissingEmptyAndUnreadableDataFiles)
{
    StoreFixture f;
    // The list and the day count are seeded with values the reader must overwrite. The
    // missing-file case then shows that the list is cleared and the days are reset to 14, not left
    // as they were.
    std::vector<DueEvent> due{event("kept", 0, 1, {2027, 1, 1})};
    int days = 99;
    EXPECT_EQ(ReadDueEvents(*f.ops, f.where, {2027, 1, 1}, due, days), 0) << "missing";
    EXPECT_TRUE(due.empty());
    EXPECT_EQ(days, 14);
    // Reading must not create the data file it looked for.
    EXPECT_FALSE(std::filesystem::exists(f.where.DataFileName)) << "a reader creates nothing";

    // A zero-length file also reads as no events with success, like a missing one.
    StoreFixture::writeBytes(f.where.DataFileName, "");
    due = {event("kept", 0, 1, {2027, 1, 1})};
    EXPECT_EQ(ReadDueEvents(*f.ops, f.where, {2027, 1, 1}, due, days), 0) << "empty";
    EXPECT_TRUE(due.empty());

    // With a folder put where the file should be, reading fails with EISDIR. In that case the list
    // passed in stays as it was, "kept" included.
    std::filesystem::remove(f.where.DataFileName);
    std::filesystem::create_directory(f.where.DataFileName);
    due = {event("kept", 0, 1, {2027, 1, 1})};
    EXPECT_EQ(ReadDueEvents(*f.ops, f.where, {2027, 1, 1}, due, days), EISDIR);
    EXPECT_EQ(names(due), "kept@0") << "a file that cannot be read leaves the last list";
}

// Section and key names match whatever their case. Values outside 1 and 2 do not all fall back to
// the defaults. Startup 7, idle 255 and startup -1 read as Never, and 257 reads as Always. Idle
// 0x100 and "one" keep the default, OnceADay. Garbage, and keys outside [OPTIONS], leave both
// defaults.
TEST(ReminderSettings, ReadAsTheConfigureDialogShowsThem)
{
    struct Case {
        const char* file;  // nullptr: no settings file
        StartupChoice startup;
        IdleChoice idle;
    };
    const Case cases[] = {
        {nullptr, StartupChoice::WhenImpending, IdleChoice::OnceADay},
        {"[OPTIONS]\nShow On Startup=1\nShow When Idle=1\n", StartupChoice::Always, IdleChoice::Always},
        {"[options]\nshow on startup=2\nSHOW WHEN IDLE=2\n", StartupChoice::Never, IdleChoice::Never},
        {"[OPTIONS]\nShow On Startup=7\nShow When Idle=255\n", StartupChoice::Never, IdleChoice::Never},
        {"[OPTIONS]\nShow On Startup=257\nShow When Idle=0x100\n", StartupChoice::Always, IdleChoice::OnceADay},
        {"[OPTIONS]\nShow On Startup=-1\nShow When Idle=one\n", StartupChoice::Never, IdleChoice::OnceADay},
        {"\x01\xff\xfe garbage\n[OPT\nShow On Startup\n=2\n", StartupChoice::WhenImpending, IdleChoice::OnceADay},
        {"[Other]\nShow On Startup=2\n[OPTIONS]\nSort by=2\n", StartupChoice::WhenImpending, IdleChoice::OnceADay},
    };
    for (const Case& c : cases) {
        // A fresh fixture per case means a case without a file really has none.
        StoreFixture f;
        if (c.file)
            StoreFixture::writeBytes(f.where.SettingsIniName, c.file);
        const ReminderSettings read = ReadReminderSettings(Settings(SettingsFile::Shared, f.where.SettingsIniName, {}, *f.ops));
        EXPECT_EQ(read.startup, c.startup) << (c.file ? c.file : "no file");
        EXPECT_EQ(read.idle, c.idle) << (c.file ? c.file : "no file");
    }
}

// Taken together, the cases show the rules. "Not today" silences every occasion except --now. A
// snooze silences every occasion except --now, while its own end shows the list whatever the
// settings are. A time of day ignores both settings but shows nothing when nothing is due. Events
// answered "Done" are dropped from every list.
TEST(ReminderFor, EachOccasionByItsSetting)
{
    const std::vector<DueEvent> someDue{event("Anna", 0, 46, {2027, 6, 10}), event("Bob", 3, 40, {2027, 6, 13})};
    const std::vector<DueEvent> noneDue;
    ReminderState fresh;
    ReminderState idleShown;
    idleShown.idleShown = true;
    ReminderState notToday;
    notToday.notToday = true;
    ReminderState annaShown;
    annaShown.shown = {someDue[0].key};
    ReminderState annaDone;
    annaDone.done = {someDue[0].key};
    ReminderState snoozed;
    // The snooze runs until 2000, and every call below passes 1000 as now, so each case with this
    // state is still snoozed.
    snoozed.snoozeUntil = 2000;  // "now" below is 1000

    using S = StartupChoice;
    using I = IdleChoice;
    struct Case {
        const char* what;
        Occasion occasion;
        S startup;
        I idle;
        // The cases hold references to the vectors and states above, so the table must not outlive
        // them.
        const std::vector<DueEvent>& due;
        const ReminderState& state;
        const char* shows;  // nullptr: nothing shown; "none" a reminder that nothing is due
    };
    // On startup, WhenImpending shows only when something is due, while Always shows the "none"
    // reminder. --now ignores Never when events are due, but with nothing due only Always shows
    // anything. A change shows the whole list once any event is missing from shown, and shows
    // nothing when both settings are Never.
    const Case cases[] = {
        {"start, impending, events due", Occasion::Startup, S::WhenImpending, I::Never, someDue, fresh, "Anna@0,Bob@3"},
        {"start, impending, nothing due", Occasion::Startup, S::WhenImpending, I::Always, noneDue, fresh, nullptr},
        {"start, always, nothing due", Occasion::Startup, S::Always, I::Never, noneDue, fresh, "none"},
        {"start, always, events due", Occasion::Startup, S::Always, I::Never, someDue, fresh, "Anna@0,Bob@3"},
        {"start, never", Occasion::Startup, S::Never, I::Always, someDue, fresh, nullptr},
        {"start after 'Not today'", Occasion::Startup, S::Always, I::Always, someDue, notToday, nullptr},
        {"--now passes 'Never' over", Occasion::StartupNow, S::Never, I::Never, someDue, fresh, "Anna@0,Bob@3"},
        {"--now, never, nothing due", Occasion::StartupNow, S::Never, I::Never, noneDue, fresh, nullptr},
        {"--now, always, nothing due", Occasion::StartupNow, S::Always, I::Never, noneDue, fresh, "none"},
        {"--now after 'Not today'", Occasion::StartupNow, S::WhenImpending, I::Never, someDue, notToday, "Anna@0,Bob@3"},
        {"idle, once a day, first spell", Occasion::IdleSpell, S::Never, I::OnceADay, someDue, fresh, "Anna@0,Bob@3"},
        {"idle, once a day, second spell", Occasion::IdleSpell, S::Never, I::OnceADay, someDue, idleShown, nullptr},
        {"idle, always, second spell", Occasion::IdleSpell, S::Never, I::Always, someDue, idleShown, "Anna@0,Bob@3"},
        {"idle, never", Occasion::IdleSpell, S::Always, I::Never, someDue, fresh, nullptr},
        {"idle, nothing due", Occasion::IdleSpell, S::Always, I::Always, noneDue, fresh, nullptr},
        {"idle after 'Not today'", Occasion::IdleSpell, S::Always, I::Always, someDue, notToday, nullptr},
        {"a change: the whole list when something is new", Occasion::Change, S::WhenImpending, I::Never, someDue, annaShown, "Anna@0,Bob@3"},
        {"a change: nothing new", Occasion::Change, S::Always, I::Always, {someDue[0]}, annaShown, nullptr},
        {"a change: both settings never", Occasion::Change, S::Never, I::Never, someDue, fresh, nullptr},
        {"a change: idle reminders alone", Occasion::Change, S::Never, I::OnceADay, someDue, annaShown, "Anna@0,Bob@3"},
        {"a change after 'Not today'", Occasion::Change, S::Always, I::Always, someDue, notToday, nullptr},
        {"an event answered 'Done' is left out", Occasion::Startup, S::WhenImpending, I::Never, someDue, annaDone, "Bob@3"},
        {"'Done' left out of an idle spell", Occasion::IdleSpell, S::Never, I::Always, someDue, annaDone, "Bob@3"},
        {"a change: 'Done' is no news", Occasion::Change, S::Always, I::Always, {someDue[0]}, annaDone, nullptr},
        {"the time of day, both settings never", Occasion::TimeOfDay, S::Never, I::Never, someDue, fresh, "Anna@0,Bob@3"},
        {"the time of day, nothing due", Occasion::TimeOfDay, S::Always, I::Always, noneDue, fresh, nullptr},
        {"the time of day after 'Not today'", Occasion::TimeOfDay, S::Always, I::Always, someDue, notToday, nullptr},
        {"a snooze's end, both settings never", Occasion::Snoozed, S::Never, I::Never, someDue, annaShown, "Anna@0,Bob@3"},
        {"start while snoozed", Occasion::Startup, S::Always, I::Always, someDue, snoozed, nullptr},
        {"idle while snoozed", Occasion::IdleSpell, S::Always, I::Always, someDue, snoozed, nullptr},
        {"a change while snoozed", Occasion::Change, S::Always, I::Always, someDue, snoozed, nullptr},
        {"the time of day while snoozed", Occasion::TimeOfDay, S::Always, I::Always, someDue, snoozed, nullptr},
        {"--now while snoozed", Occasion::StartupNow, S::Never, I::Never, someDue, snoozed, "Anna@0,Bob@3"},
    };
    for (const Case& c : cases) {
        // 14 is the days of warning that a reminder carries, and 1000 is the time compared with
        // snoozeUntil.
        const std::optional<Reminder> r = ReminderFor(c.occasion, {c.startup, c.idle}, c.due, c.state, 14, 1000);
        if (!c.shows) {
            EXPECT_FALSE(r) << c.what;
            continue;
        }
        ASSERT_TRUE(r) << c.what;
        // A reminder that nothing is due is compared as "none", so it cannot be mistaken for an
        // empty event list.
        EXPECT_EQ(r->nothingDue ? "none" : names(r->events), std::string(c.shows)) << c.what;
    }
}

// MarkShown records what each occasion showed. The startup list makes a later change silent for
// the same events, but it does not use up the daily idle reminder.
TEST(ReminderFor, ShownEventsAreNotShownAgainForAChangeAlone)
{
    const std::vector<DueEvent> due{event("Anna", 0, 46, {2027, 6, 10})};
    ReminderState state;
    const ReminderSettings settings{StartupChoice::WhenImpending, IdleChoice::OnceADay};
    const std::optional<Reminder> atStart = ReminderFor(Occasion::Startup, settings, due, state, 14);
    ASSERT_TRUE(atStart);
    MarkShown(state, *atStart, Occasion::Startup);
    // Anna was shown at startup and nothing new is due, so a change alone brings no reminder.
    EXPECT_FALSE(ReminderFor(Occasion::Change, settings, due, state, 14));
    EXPECT_TRUE(ReminderFor(Occasion::IdleSpell, settings, due, state, 14)) << "the start does not use up the idle one";
    // Once an idle spell is marked shown, OnceADay gives no further idle reminder that day.
    MarkShown(state, *ReminderFor(Occasion::IdleSpell, settings, due, state, 14), Occasion::IdleSpell);
    EXPECT_FALSE(ReminderFor(Occasion::IdleSpell, settings, due, state, 14));
}

// An event due today shows no date: with an age it reads "name: age today", and with age 0 it
// reads "due today". Later events add the formatted day in parentheses. anyToday holds while a
// 0-day event remains. Erasing Bob and Due leaves Anna, Carl and Zoë, none of them due today.
TEST(ReminderLines, TextsOfTheEvents)
{
    auto date = [](CivilDate d) { return "<" + isoDate(d) + ">"; };
    Reminder r;
    r.events = {event("Bob", 0, 42, {2026, 12, 12}), event("Due", 0, 0, {2026, 12, 12}),
                event("Anna", 5, 46, {2026, 12, 17}), event("Carl", 1, 1, {2026, 12, 13}),
                event("Zoë & <Co>", 9, 0, {2026, 12, 21})};
    const std::vector<std::string> want{"Bob: 42 today", "Due: due today", "Anna turns 46 in 5 days (<2026-12-17>)",
                                        "Carl turns 1 tomorrow (<2026-12-13>)",
                                        "Zoë & <Co> due in 9 days (<2026-12-21>)"};
    EXPECT_EQ(english(ReminderLines(r, date)), want);
    EXPECT_EQ(EnglishText(ReminderSummary()), "Coming up");
    EXPECT_TRUE(r.anyToday());
    r.events.erase(r.events.begin(), r.events.begin() + 2);
    EXPECT_FALSE(r.anyToday());
}

TEST(ReminderLines, AtMostTenThenHowManyMore)
{
    auto date = [](CivilDate) { return std::string("d"); };
    // With 10 events there is no extra line. With 11 there are ten lines then "and 1 more". With
    // 25 there are ten lines then "and 15 more".
    for (const std::size_t count : {std::size_t{10}, std::size_t{11}, std::size_t{25}}) {
        Reminder r;
        for (std::size_t i = 0; i < count; ++i)
            r.events.push_back(event("E" + std::to_string(i), 2, 3, {2027, 1, 3}));
        const std::vector<std::string> lines = english(ReminderLines(r, date));
        // The last event line is number shown - 1, so for 25 events it is E9, not E24.
        const std::size_t shown = std::min(count, kMostLines);
        ASSERT_EQ(lines.size(), count > kMostLines ? shown + 1 : shown) << count;
        EXPECT_EQ(lines[shown - 1], "E" + std::to_string(shown - 1) + " turns 3 in 2 days (d)");
        if (count > kMostLines) {
            EXPECT_EQ(lines.back(), "and " + std::to_string(count - kMostLines) + " more");
        }
    }
}

// The English of a text: the count for %n, the arguments in one pass, so
// that what looks like a placeholder in a name or a count stays.
TEST(ReminderLines, EnglishOfAText)
{
    struct Case {
        const char* what;
        ReminderText text;
        const char* english;
    };
    // The count replaces %n first. The arguments are then put in one pass, so "%n %2" given as %1
    // comes out as it is. Without a count, %n stays literal.
    const Case cases[] = {
        {"no arguments", {"Coming up", {}, std::nullopt}, "Coming up"},
        {"a count", {"and %n more", {}, 3}, "and 3 more"},
        {"a count and arguments", {"%1 turns %2 in %n days (%3)", {"Anna", "46", "d"}, 5}, "Anna turns 46 in 5 days (d)"},
        {"placeholders in an argument", {"%1 turns %2 in %n days (%3)", {"%n %2", "%3", "%1"}, 2},
         "%n %2 turns %3 in 2 days (%1)"},
        {"no count given", {"and %n more", {}, std::nullopt}, "and %n more"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnglishText(c.text), c.english) << c.what;
}

// The "nothing" line depends on the days of warning: 14 gives "the next 14 days", and 1 gives
// "today or tomorrow".
TEST(ReminderLines, NothingComesUp)
{
    auto date = [](CivilDate) { return std::string(); };
    Reminder r;
    r.nothingDue = true;
    r.warnDays = 14;
    EXPECT_EQ(english(ReminderLines(r, date)), std::vector<std::string>{"Nothing comes up in the next 14 days."});
    r.warnDays = 1;
    EXPECT_EQ(english(ReminderLines(r, date)), std::vector<std::string>{"Nothing comes up today or tomorrow."});
}

// Loading what was saved gives back the same day, flags and shown keys. For the same day,
// StateForDay keeps it all. For another day, it drops notToday and shown and takes the new day.
TEST(ReminderState, KeptAcrossARunAndForItsDayOnly)
{
    StoreFixture f;
    const std::string path = f.where.DataFolder + kStateFileName;
    ReminderState state;
    state.day = {2028, 2, 29};
    state.notToday = true;
    state.shown = {"2028-02-29:416e6e61:1980-02-29", "2028-03-01:426f62:1990-03-01"};
    ASSERT_EQ(SaveState(*f.ops, path, state), 0);
    const std::optional<ReminderState> read = LoadState(*f.ops, path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->day, state.day);
    EXPECT_TRUE(read->notToday);
    EXPECT_FALSE(read->idleShown);
    EXPECT_EQ(read->shown, state.shown);
    EXPECT_TRUE(StateForDay(read, {2028, 2, 29}).notToday);
    const ReminderState tomorrow = StateForDay(read, {2028, 3, 1});
    EXPECT_FALSE(tomorrow.notToday);
    EXPECT_TRUE(tomorrow.shown.empty());
    EXPECT_EQ(tomorrow.day, (CivilDate{2028, 3, 1}));
}

// The next day clears timeShown but keeps the snooze. It keeps a "Done" key only while the day
// that key starts with has not passed. The 2026-12-14 key is gone on the 15th, and the 2026-12-20
// key lasts through the 20th and is gone on the 21st.
TEST(ReminderState, ANewDayKeepsTheSnoozeAndWhatIsDoneUntilItsDay)
{
    StoreFixture f;
    const std::string path = f.where.DataFolder + kStateFileName;
    ReminderState state;
    state.day = {2026, 12, 14};
    state.timeShown = true;
    state.snoozeUntil = 1797292800;
    state.done = {"2026-12-14:416e6e61:1980-12-14", "2026-12-20:426f62:1990-12-20"};
    ASSERT_EQ(SaveState(*f.ops, path, state), 0);
    const std::optional<ReminderState> read = LoadState(*f.ops, path);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->timeShown);
    EXPECT_EQ(read->snoozeUntil, state.snoozeUntil);
    EXPECT_EQ(read->done, state.done);
    const ReminderState tomorrow = StateForDay(read, {2026, 12, 15});
    EXPECT_FALSE(tomorrow.timeShown);
    EXPECT_EQ(tomorrow.snoozeUntil, state.snoozeUntil);
    EXPECT_EQ(tomorrow.done, std::set<std::string>{"2026-12-20:426f62:1990-12-20"}) << "a day passed is forgotten";
    EXPECT_EQ(StateForDay(read, {2026, 12, 20}).done.size(), 1u);
    EXPECT_TRUE(StateForDay(read, {2026, 12, 21}).done.empty());
}

// Without a file there is no time of day, the snooze is 60 minutes and the sound is on. A time
// needs two-digit minutes and an hour below 24, so 7:05 gives 425 while 9:5 and 24:00 give none. A
// snooze outside 1 to 1440 falls back to 60. Sound=x keeps the sound on, and section names match
// whatever their case.
TEST(ReminderOptions, ReadWrittenAndDamaged)
{
    StoreFixture f;
    const std::string path = f.where.DataFolder + kOptionsFileName;
    struct Case {
        const char* file;  // nullptr: no file
        std::optional<int> timeOfDay;
        int snooze;
        bool sound;
    };
    const Case cases[] = {
        {nullptr, std::nullopt, 60, true},
        {"[Reminder]\nTimeOfDay=09:30\nSnoozeMinutes=15\nSound=0\n", 9 * 60 + 30, 15, false},
        {"[reminder]\ntimeofday=7:05\n", 7 * 60 + 5, 60, true},
        {"[Reminder]\nTimeOfDay=\nSnoozeMinutes=1440\n", std::nullopt, 1440, true},
        {"[Reminder]\nTimeOfDay=24:00\nSnoozeMinutes=0\nSound=x\n", std::nullopt, 60, true},
        {"[Reminder]\nTimeOfDay=9:5\nSnoozeMinutes=1441\n", std::nullopt, 60, true},
        {"[Reminder]\nTimeOfDay=-1:00\nSnoozeMinutes=-5\n", std::nullopt, 60, true},
        {"[Other]\nTimeOfDay=09:30\n", std::nullopt, 60, true},
        {"\xff\xfe\x00[Rem\x01TimeOfDay=09:30", std::nullopt, 60, true},
    };
    for (const Case& c : cases) {
        // The file from the previous case is removed, so each case reads only its own text or
        // none.
        std::remove(path.c_str());
        if (c.file)
            StoreFixture::writeBytes(path, c.file);
        const ReminderOptions read = ReadReminderOptions(*f.ops, path);
        EXPECT_EQ(read.timeOfDay, c.timeOfDay) << (c.file ? c.file : "no file");
        EXPECT_EQ(read.snoozeMinutes, c.snooze) << (c.file ? c.file : "no file");
        EXPECT_EQ(read.sound, c.sound) << (c.file ? c.file : "no file");
    }
    ReminderOptions options;
    // 23:59 is stored as 23 * 60 + 59 = 1439 minutes and must read back the same.
    options.timeOfDay = 23 * 60 + 59;
    options.snoozeMinutes = 5;
    options.sound = false;
    ASSERT_TRUE(WriteReminderOptions(*f.ops, path, options));
    const ReminderOptions back = ReadReminderOptions(*f.ops, path);
    EXPECT_EQ(back.timeOfDay, options.timeOfDay);
    EXPECT_EQ(back.snoozeMinutes, 5);
    EXPECT_FALSE(back.sound);
    // A failed write leaves the file as it was.
    const std::string before = StoreFixture::readBytes(path);
    // failRename is set to the next rename's number, so this write's rename fails. The file must
    // then keep its old bytes, and the call returns false.
    f.ops->failRename = f.ops->renames + 1;
    options.snoozeMinutes = 30;
    EXPECT_FALSE(WriteReminderOptions(*f.ops, path, options));
    EXPECT_EQ(StoreFixture::readBytes(path), before);
}

TEST(ReminderState, AFailedWriteKeepsTheLastState)
{
    StoreFixture f;
    const std::string path = f.where.DataFolder + kStateFileName;
    ReminderState state;
    state.day = {2027, 1, 1};
    ASSERT_EQ(SaveState(*f.ops, path, state), 0);
    const std::string before = StoreFixture::readBytes(path);
    state.notToday = true;
    // As with the options, the rename fails and the state on disk stays the one saved before
    // notToday was set.
    f.ops->failRename = f.ops->renames + 1;
    EXPECT_NE(SaveState(*f.ops, path, state), 0);
    EXPECT_EQ(StoreFixture::readBytes(path), before);
}

// Each text is rejected whole. The reasons are: an empty text, no day, an impossible day, a
// missing final newline, another version, a non-boolean flag, a key of path characters, an unknown
// key, a sign on the year, a negative or non-numeric snooze, time-shown=2, or binary bytes.
TEST(ReminderState, DamagedTextsAreNoState)
{
    const char* const damaged[] = {
        "",
        "kestrin-reminder state 1\n",                                   // no day
        "kestrin-reminder state 1\nday=2027-02-29\n",                    // no such day
        "kestrin-reminder state 1\nday=2027-01-01",                      // cut short
        "kestrin-reminder state 2\nday=2027-01-01\n",                    // another version
        "kestrin-reminder state 1\nday=2027-01-01\nnot-today=yes\n",
        "kestrin-reminder state 1\nday=2027-01-01\nshown=../../etc\n",
        "kestrin-reminder state 1\nday=2027-01-01\ncolour=blue\n",
        "kestrin-reminder state 1\nday=+027-01-01\n",
        "kestrin-reminder state 1\nday=2027-01-01\nsnooze-until=-5\n",
        "kestrin-reminder state 1\nday=2027-01-01\nsnooze-until=12ab\n",
        "kestrin-reminder state 1\nday=2027-01-01\ndone=../../etc\n",
        "kestrin-reminder state 1\nday=2027-01-01\ntime-shown=2\n",
        "\xff\xfe\x00\x01",
    };
    for (const char* text : damaged)
        EXPECT_FALSE(ParseState(text)) << text;
    // The header line and a valid day, each ending in a newline, are enough for a state.
    EXPECT_TRUE(ParseState("kestrin-reminder state 1\nday=2027-01-01\n"));
}
