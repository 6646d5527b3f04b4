#pragma once

#include "platform/FileOps.h"
#include "platform/MessageText.h"
#include "platform/SystemInfo.h"
#include "store/Anniversary.h"
#include "store/Locations.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Marks a text counted with %n, for the translators' tools, which give it a
// singular and plural forms.
#ifndef QT_TRANSLATE_N_NOOP
#define QT_TRANSLATE_N_NOOP(scope, text) text
#endif

namespace kestrin {

class EventStore;
class Settings;

// "Show On Startup", as the configure dialog stores the index of its radio item.
enum class StartupChoice : std::uint8_t {
    WhenImpending = 0,  // "Show when Date is Impending"
    Always = 1,         // "Always Show on Startup"
    Never = 2,          // "Never Show On Startup"
};

// "Show When Idle", the radio group "Show When Idle && Date is Impending".
enum class IdleChoice : std::uint8_t {
    OnceADay = 0,  // "Once a Day"
    Always = 1,    // "Always"
    Never = 2,     // "Never"
};

struct ReminderSettings {
    StartupChoice startup = StartupChoice::WhenImpending;
    IdleChoice idle = IdleChoice::OnceADay;
};

// The two show settings of the shared settings file, read as the configure
// dialog reads them: the low 8 bits of the integer, an index beyond the last
// item meaning the last item ("Never"). A missing or unreadable file gives
// the defaults.
ReminderSettings ReadReminderSettings(const Settings& shared);

// An event to remind of.
struct DueEvent {
    std::string name;  // UTF-8, control characters as "?" (PrintableName)
    Anniversary when;
    // Names the event and the day it comes round, so that a reminder shown
    // today is known again after the data file was rewritten or re-sorted.
    std::string key;
};

// The events of the store that come round within its days of warning (today
// included), soonest first; an event whose ToggleOff flag is set is left out.
std::vector<DueEvent> DueEvents(const EventStore& store, CivilDate today);

// Reads the data file of where for reading only, as --upcoming does, and
// gives its due events for today and its days of warning. A data file that
// cannot be read gives its failure code (RecordFile::failureText) and leaves
// due and warnDays as they were; a missing one has no events.
int ReadDueEvents(FileOps& files, const Locations& where, CivilDate today, std::vector<DueEvent>& due,
                  int& warnDays);

// What was shown on which day: the reminder's own small file in the data folder.
struct ReminderState {
    CivilDate day;               // the day the rest belongs to
    bool notToday = false;       // "Not today" was chosen: nothing more this day
    bool idleShown = false;      // an idle reminder was shown this day
    bool timeShown = false;      // the reminder at the time of day was shown this day
    std::set<std::string> shown; // keys of the events shown this day
    // Keys of the events answered with "Done": never reminded of again for
    // that day of theirs. Kept across days until that day has passed.
    std::set<std::string> done;
    // "Remind me later": nothing is shown before this moment (seconds since
    // 1970, UTC), then the reminder comes again; 0 for none. Kept across days.
    std::int64_t snoozeUntil = 0;
};

// The state file's text, and back. A text that does not read (damaged, from
// another program) gives nothing; a caller then starts afresh.
std::string StateText(const ReminderState& state);
std::optional<ReminderState> ParseState(const std::string& text);

// The state file in the data folder.
constexpr char kStateFileName[] = "kestrin-reminder.state";
// Reads the state file at path; nothing when it is missing, unreadable or damaged.
std::optional<ReminderState> LoadState(FileOps& files, const std::string& path);
// Writes it whole or not at all; 0 or the failure code.
int SaveState(FileOps& files, const std::string& path, const ReminderState& state);

// The state for today: the stored one when it belongs to today, else a fresh
// one that keeps the snooze and the events answered "Done" whose day has not
// passed yet.
ReminderState StateForDay(const std::optional<ReminderState>& stored, CivilDate today);

// The reminder's own settings, in kestrin-reminder.ini in the data folder,
// section [Reminder]; never in the editor's files.
struct ReminderOptions {
    std::optional<int> timeOfDay;  // TimeOfDay "HH:MM", in minutes after midnight; empty: off
    int snoozeMinutes = 60;        // SnoozeMinutes, 1 to 1440
    bool sound = true;             // Sound 0/1: today's reminder asks for a sound
};
constexpr char kOptionsFileName[] = "kestrin-reminder.ini";
constexpr char kReminderSection[] = "Reminder";
constexpr int kMostSnoozeMinutes = 1440;
// A missing or damaged file, or a key that does not read, gives its default.
ReminderOptions ReadReminderOptions(FileOps& files, const std::string& path);
// Writes the three keys in one atomic replacement of the file; false when it
// could not be written (the file is then as it was).
bool WriteReminderOptions(FileOps& files, const std::string& path, const ReminderOptions& options);
// "HH:MM" (or "H:MM"), 00:00 to 23:59, and back.
std::optional<int> ParseTimeOfDay(const std::string& text);
std::string TimeOfDayText(int minutes);

// Why a reminder is shown.
enum class Occasion {
    Startup,      // the program's start at login
    StartupNow,   // asked for from the command line: the start-up rules, "Never" passed over
    IdleSpell,    // the user has been idle for the threshold
    Change,       // the data file or the settings changed, or the day did
    TimeOfDay,    // the time of day of the reminder's own settings came
    Snoozed,      // the time chosen with "Remind me later" came
};

// A reminder to show: the events, soonest first; empty with nothingDue when
// the start-up rules show a reminder although nothing comes up.
struct Reminder {
    std::vector<DueEvent> events;
    bool nothingDue = false;
    int warnDays = 0;
    // Some event comes round today: the notification is marked critical.
    bool anyToday() const;
};

// Whether the occasion shows a reminder, and which events it names: every
// due event not answered "Done", soonest first. A change (of the files, or of
// the day) shows one only when some event was not yet shown this day, and
// only when the settings remind at all (not "Never" for both); the time of
// day and the end of a snooze whatever the settings say. Nothing is shown on
// a day the user chose "Not today", nor before the snooze ends at now
// (seconds since 1970), but for StartupNow.
std::optional<Reminder> ReminderFor(Occasion occasion, const ReminderSettings& settings,
                                    const std::vector<DueEvent>& due, const ReminderState& state,
                                    int warnDays, std::int64_t now = 0);
// The due events not answered "Done", soonest first.
std::vector<DueEvent> OpenEvents(const std::vector<DueEvent>& due, const ReminderState& state);

// Records a shown reminder in state.
void MarkShown(ReminderState& state, const Reminder& reminder, Occasion occasion);

// The most event lines a reminder shows; the rest are counted in one more line.
constexpr std::size_t kMostLines = 10;

// A text of a reminder as the windows' side translates it: the id is the
// whole English sentence, marked with QT_TRANSLATE_NOOP("Reminders", ...),
// with %1, %2 ... where the arguments go; one with a count has %n where it
// goes and is marked with QT_TRANSLATE_N_NOOP (a translation picks its
// singular or plural form by the count).
struct ReminderText {
    const char* id;
    std::vector<std::string> args;
    std::optional<int> count;
};

// The text in English: the count for %n, the arguments for %1 ... in one pass.
std::string EnglishText(const ReminderText& text);

// The reminder's summary, "Coming up".
ReminderText ReminderSummary();
// Its lines: "Anna turns 46 in 5 days (Thu 17 Dec)", "Bob: 42 today", at most
// kMostLines of them and then "and 3 more"; "Nothing comes up in the next 14
// days." when nothing is due. dateText writes a day in the user's locale.
std::vector<ReminderText> ReminderLines(const Reminder& reminder,
                                        const std::function<std::string(CivilDate)>& dateText);
// The line of one event.
ReminderText EventLine(const DueEvent& event, const std::function<std::string(CivilDate)>& dateText);

} // namespace kestrin
