/*
 * Holds the reminder's logic apart from its windows. ReadDueEvents loads the event store for
 * reading only, and DueEvents turns its upcoming events into DueEvent entries with keys that start
 * with the day they come round. The per-day ReminderState is written as name=value lines and
 * parsed back strictly, and StateForDay carries the snooze and the unexpired Done keys into a new
 * day. ReminderFor decides for each Occasion whether to show and which events, MarkShown records
 * it, and ReminderLines and EventLine build untranslated ReminderText items that EnglishText fills
 * in. The reminder's own INI options are read with defaults and written in one call.
 */
#include "reminder/core/Reminders.h"

#include "platform/IniFile.h"
#include "store/DateTexts.h"
#include "store/EventStore.h"
#include "store/Settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace kestrin {

namespace {

template <typename Choice>
Choice choiceOf(std::int32_t stored)
{
    // The configure dialog keeps the low 8 bits and shows an index beyond
    // its last item as the last item.
    const auto index = static_cast<std::uint8_t>(stored & 0xFF);
    // Example: a stored 0x0105 keeps 5 and is clamped to 2, Never in both enums; -1 masks to 255,
    // also 2. Both enums rely on 2 being their last value.
    return static_cast<Choice>(std::min<std::uint8_t>(index, 2));
}

// The first line of every state text; ParseState refuses any text whose first line differs.
constexpr char kStateHeader[] = "kestrin-reminder state 1";

// Two lowercase hex digits per byte, high half first: byte 0x4A gives "4a". The output uses only
// characters validKey accepts.
std::string hexOf(const std::string& bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out += digits[byte >> 4];
        out += digits[byte & 0x0F];
    }
    return out;
}

std::optional<CivilDate> isoDay(const std::string& text)
{
    // YYYY-MM-DD exactly.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    // Each field must parse in full: "0a" stops at 'a', so the day is refused.
    auto number = [&](std::size_t from, std::size_t length) -> std::optional<int> {
        int value = 0;
        const char* first = text.data() + from;
        const auto [end, error] = std::from_chars(first, first + length, value);
        if (error != std::errc() || end != first + length)
            return std::nullopt;
        return value;
    };
    const auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (!year || !month || !day)
        return std::nullopt;
    const CivilDate date{*year, *month, *day};
    // Digits in the right places are not enough; IsCivilDay decides whether the numbers name a
    // day.
    if (!IsCivilDay(date))
        return std::nullopt;
    return date;
}

// Allows only digits, lowercase hex letters, '-' and ':', from 1 to 128 characters; any other key
// marks the state text as damaged.
bool validKey(const std::string& key)
{
    return !key.empty() && key.size() <= 128
           && std::all_of(key.begin(), key.end(), [](char c) {
                  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-' || c == ':';
              });
}

// A store that only reads shows nothing; what it would say goes to standard error.
class StandardErrorMessages : public Messages {
public:
    void showMessage(const std::string& text) override { std::fprintf(stderr, "kestrin-reminder: %s\n", text.c_str()); }
    MsgAnswer messageDialog(const std::string& text, MsgIcon, MsgButtons buttons) override
    {
        showMessage(text);
        // Each question is printed and answered with its declining button: No for YesNo, Cancel
        // for any other buttons.
        return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
    }
    void errorReport(const std::string& text) override { showMessage(errorReportText(text)); }
};

} // namespace

int ReadDueEvents(FileOps& files, const Locations& where, CivilDate today, std::vector<DueEvent>& due,
                  int& warnDays)
{
    // Nothing the store says while loading opens a window; it goes to standard error instead.
    StandardErrorMessages messages;
    const DateSettings dates;
    EventStore store(messages, where, dates, RecordFile(files));
    if (const int failure = store.LoadForReading(); failure != 0)
        return failure;
    due = DueEvents(store, today);
    warnDays = store.warnDays();
    return 0;
}

ReminderSettings ReadReminderSettings(const Settings& shared)
{
    ReminderSettings settings;
    // Both values pass through choiceOf, so any stored integer maps to one of the three choices.
    settings.startup = choiceOf<StartupChoice>(shared.readInteger(Setting::ShowOnStartup));
    settings.idle = choiceOf<IdleChoice>(shared.readInteger(Setting::ShowWhenIdle));
    return settings;
}

std::vector<DueEvent> DueEvents(const EventStore& store, CivilDate today)
{
    std::vector<DueEvent> due;
    // UpcomingEvents gives indexes into the store; each record is looked up again for its
    // ToggleOff flag and raw name bytes.
    for (const UpcomingEvent& e : UpcomingEvents(store, today, store.warnDays())) {
        const TBdayRecord& event = store.record(e.index);
        if (event.ToggleOff())
            continue;
        // The stored name bytes, not the UTF-8 text: names that differ only
        // in characters the text shows alike stay apart.
        const std::string key = IsoDate(e.when.next) + ':' + hexOf(std::string(event.NameBytes())) + ':'
                                + IsoDateText(event.Date());
        due.push_back({PrintableName(event.Name()), e.when, key});
    }
    return due;
}

std::string StateText(const ReminderState& state)
{
    // Header, day and both flags are always written; time-shown and snooze-until only when set,
    // then one line per key. Every line ends in '\n', which ParseState requires.
    std::string text = std::string(kStateHeader) + '\n';
    text += "day=" + IsoDate(state.day) + '\n';
    text += std::string("not-today=") + (state.notToday ? "1" : "0") + '\n';
    text += std::string("idle-shown=") + (state.idleShown ? "1" : "0") + '\n';
    if (state.timeShown)
        text += "time-shown=1\n";
    if (state.snoozeUntil > 0)
        text += "snooze-until=" + std::to_string(state.snoozeUntil) + '\n';
    for (const std::string& key : state.shown)
        text += "shown=" + key + '\n';
    for (const std::string& key : state.done)
        text += "done=" + key + '\n';
    return text;
}

std::optional<ReminderState> ParseState(const std::string& text)
{
    ReminderState state;
    bool header = false, day = false;
    std::size_t start = 0;
    // The first line must be the header and each later line a known name=value; one unknown name
    // or bad value refuses the whole text.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            return std::nullopt;  // cut short
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!header) {
            if (line != kStateHeader)
                return std::nullopt;
            header = true;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            return std::nullopt;
        // The value is everything after the first '=': "shown=a=b" gives "a=b", which validKey
        // refuses.
        const std::string name = line.substr(0, equals), value = line.substr(equals + 1);
        if (name == "day") {
            const auto date = isoDay(value);
            if (!date)
                return std::nullopt;
            state.day = *date;
            day = true;
        } else if (name == "not-today" || name == "idle-shown" || name == "time-shown") {
            if (value != "0" && value != "1")
                return std::nullopt;
            // A flag given twice keeps its last value; a repeated key collapses in its set.
            bool& flag = name == "not-today" ? state.notToday : name == "idle-shown" ? state.idleShown : state.timeShown;
            flag = value == "1";
        } else if (name == "shown" || name == "done") {
            if (!validKey(value))
                return std::nullopt;
            (name == "shown" ? state.shown : state.done).insert(value);
        } else if (name == "snooze-until") {
            std::int64_t until = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), until);
            // A partial, signed or negative number refuses the text: "12x" stops before 'x', and
            // "-5" parses but is below 0.
            if (error != std::errc() || end != value.data() + value.size() || until < 0)
                return std::nullopt;
            state.snoozeUntil = until;
        } else {
            return std::nullopt;
        }
    }
    // An empty text fails here, as no header was read; a header with no day line fails too.
    if (!header || !day)
        return std::nullopt;
    return state;
}

std::optional<ReminderState> LoadState(FileOps& files, const std::string& path)
{
    // The file is small; anything much larger is not ours.
    std::string text;
    // 1 << 20 is 1,048,576 bytes, the limit handed to ReadWholeFile; any non-zero result gives
    // nothing.
    if (ReadWholeFile(files, path, text, 1 << 20) != 0)
        return std::nullopt;
    return ParseState(text);
}

int SaveState(FileOps& files, const std::string& path, const ReminderState& state)
{
    // The result of writeFileAtomically is passed on as the failure code.
    return writeFileAtomically(files, path, StateText(state));
}

ReminderState StateForDay(const std::optional<ReminderState>& stored, CivilDate today)
{
    // Same day: kept whole, flags and shown keys included.
    if (stored && stored->day == today)
        return *stored;
    // A new day starts with notToday, idleShown, timeShown and shown cleared.
    ReminderState fresh;
    fresh.day = today;
    if (stored) {
        fresh.snoozeUntil = stored->snoozeUntil;
        // A key begins with the day the event comes round: one answered
        // "Done" is forgotten once that day has passed.
        const std::string todayText = IsoDate(today);
        for (const std::string& key : stored->done)
            if (key.compare(0, todayText.size(), todayText) >= 0)
                fresh.done.insert(key);
    }
    return fresh;
}

std::optional<int> ParseTimeOfDay(const std::string& text)
{
    const std::size_t colon = text.find(':');
    // Example: "9:05" has its colon at 1 and size 4; "123:00" (colon at 3) and "9:5" (size 3) are
    // refused here.
    if (colon == std::string::npos || colon == 0 || colon > 2 || text.size() != colon + 3)
        return std::nullopt;
    int hours = 0, minutes = 0;
    const auto [hoursEnd, hoursError] = std::from_chars(text.data(), text.data() + colon, hours);
    const auto [minutesEnd, minutesError] = std::from_chars(text.data() + colon + 1, text.data() + text.size(), minutes);
    if (hoursError != std::errc() || hoursEnd != text.data() + colon || minutesError != std::errc()
        || minutesEnd != text.data() + text.size() || hours < 0 || hours > 23 || minutes < 0 || minutes > 59
        || !std::isdigit(static_cast<unsigned char>(text[0]))
        || !std::isdigit(static_cast<unsigned char>(text[colon + 1])))
        return std::nullopt;
    // "9:05" gives 9 * 60 + 5 = 545.
    return hours * 60 + minutes;
}

std::string TimeOfDayText(int minutes)
{
    char text[8];
    // 545 gives "09:05"; % 24 wraps past midnight, so 1500 gives "01:00".
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60 % 24, minutes % 60);
    return text;
}

ReminderOptions ReadReminderOptions(FileOps& files, const std::string& path)
{
    const IniFile file(path, files);
    ReminderOptions options;
    // An empty or malformed TimeOfDay leaves timeOfDay empty: no reminder at a time.
    options.timeOfDay = ParseTimeOfDay(file.readString(kReminderSection, "TimeOfDay", ""));
    const std::int32_t snooze = file.readInteger(kReminderSection, "SnoozeMinutes", options.snoozeMinutes);
    // A value outside 1..1440 keeps the default 60 rather than being clamped.
    if (snooze >= 1 && snooze <= kMostSnoozeMinutes)
        options.snoozeMinutes = snooze;
    const std::int32_t sound = file.readInteger(kReminderSection, "Sound", 1);
    // Any non-zero Sound turns it on; a missing key reads as 1.
    options.sound = sound != 0;
    return options;
}

bool WriteReminderOptions(FileOps& files, const std::string& path, const ReminderOptions& options)
{
    IniFile file(path, files);
    // The snooze is clamped on writing, 0 stored as 1 and 2000 as 1440; no time of day writes an
    // empty TimeOfDay, which reads back as off.
    return file.tryWriteStrings(kReminderSection,
                                {{"TimeOfDay", options.timeOfDay ? TimeOfDayText(*options.timeOfDay) : std::string()},
                                 {"SnoozeMinutes", std::to_string(std::clamp(options.snoozeMinutes, 1, kMostSnoozeMinutes))},
                                 {"Sound", options.sound ? "1" : "0"}});
}

bool Reminder::anyToday() const
{
    return std::any_of(events.begin(), events.end(), [](const DueEvent& e) { return e.when.daysUntil == 0; });
}

std::vector<DueEvent> OpenEvents(const std::vector<DueEvent>& due, const ReminderState& state)
{
    std::vector<DueEvent> open;
    for (const DueEvent& e : due)
        if (!state.done.contains(e.key))
            open.push_back(e);
    return open;
}

std::optional<Reminder> ReminderFor(Occasion occasion, const ReminderSettings& settings,
                                    const std::vector<DueEvent>& allDue, const ReminderState& state,
                                    int warnDays, std::int64_t now)
{
    // StartupNow ignores both "Not today" and the snooze; a snoozeUntil of 0 never blocks when now
    // is 0 or later.
    if (occasion != Occasion::StartupNow && (state.notToday || state.snoozeUntil > now))
        return std::nullopt;
    const std::vector<DueEvent> due = OpenEvents(allDue, state);
    Reminder reminder;
    reminder.warnDays = warnDays;
    switch (occasion) {
    case Occasion::TimeOfDay:
    case Occasion::Snoozed:
        // The time of day and the snooze ignore the show settings but need at least one open
        // event.
        if (due.empty())
            return std::nullopt;
        reminder.events = due;
        return reminder;
    case Occasion::Startup:
    case Occasion::StartupNow:
        if (occasion == Occasion::Startup && settings.startup == StartupChoice::Never)
            return std::nullopt;
        // Only Always shows with an empty list, as the nothingDue reminder; WhenImpending, and
        // Never under StartupNow, need an open event.
        if (due.empty() && settings.startup != StartupChoice::Always)
            return std::nullopt;
        reminder.events = due;
        reminder.nothingDue = due.empty();
        return reminder;
    case Occasion::IdleSpell:
        if (due.empty() || settings.idle == IdleChoice::Never)
            return std::nullopt;
        // Always shows on every idle spell, OnceADay only until MarkShown has set idleShown.
        if (settings.idle == IdleChoice::OnceADay && state.idleShown)
            return std::nullopt;
        reminder.events = due;
        return reminder;
    case Occasion::Change:
        if (settings.startup == StartupChoice::Never && settings.idle == IdleChoice::Never)
            return std::nullopt;
        // Something new: the whole list, never only the new part.
        if (std::all_of(due.begin(), due.end(), [&](const DueEvent& e) { return state.shown.contains(e.key); }))
            return std::nullopt;
        reminder.events = due;
        return reminder;
    }
    // Reached only for a value outside the enumerators.
    return std::nullopt;
}

void MarkShown(ReminderState& state, const Reminder& reminder, Occasion occasion)
{
    // Keys are added for every occasion, so a later Change fires only for an event not yet in
    // shown.
    for (const DueEvent& e : reminder.events)
        state.shown.insert(e.key);
    if (occasion == Occasion::IdleSpell)
        state.idleShown = true;
    if (occasion == Occasion::TimeOfDay)
        state.timeShown = true;
}

std::string EnglishText(const ReminderText& text)
{
    std::string pattern = text.id;
    // Each %n becomes the count before FillPlaceholders fills %1 and on: "and %n more" with count
    // 3 gives "and 3 more". Without a count, %n stays.
    if (text.count)
        for (std::size_t at = pattern.find("%n"); at != std::string::npos; at = pattern.find("%n", at))
            pattern.replace(at, 2, std::to_string(*text.count));
    return FillPlaceholders(pattern, text.args);
}

ReminderText ReminderSummary()
{
    return {QT_TRANSLATE_NOOP("Reminders", "Coming up"), {}, std::nullopt};
}

std::vector<ReminderText> ReminderLines(const Reminder& reminder,
                                        const std::function<std::string(CivilDate)>& dateText)
{
    std::vector<ReminderText> lines;
    if (reminder.events.empty()) {
        const int days = reminder.warnDays;
        // A warning of one day gets its own sentence; any other count goes into the %n form.
        if (days == 1)
            lines.push_back({QT_TRANSLATE_NOOP("Reminders", "Nothing comes up today or tomorrow."), {}, std::nullopt});
        else
            lines.push_back({QT_TRANSLATE_N_NOOP("Reminders", "Nothing comes up in the next %n days."), {}, days});
        return lines;
    }
    for (const DueEvent& e : reminder.events) {
        // Example: 13 events give 10 event lines and "and 3 more", 11 lines in all; exactly 10
        // events give no extra line.
        if (lines.size() == kMostLines) {
            const int more = static_cast<int>(reminder.events.size() - kMostLines);
            lines.push_back({QT_TRANSLATE_N_NOOP("Reminders", "and %n more"), {}, more});
            break;
        }
        lines.push_back(EventLine(e, dateText));
    }
    return lines;
}

ReminderText EventLine(const DueEvent& e, const std::function<std::string(CivilDate)>& dateText)
{
    const int days = e.when.daysUntil;
    const std::string age = std::to_string(e.when.age);
    if (days == 0) {
        // Today, an age of 0 or less reads "due today" instead of an age.
        if (e.when.age <= 0)
            return {QT_TRANSLATE_NOOP("Reminders", "%1: due today"), {e.name}, std::nullopt};
        return {QT_TRANSLATE_NOOP("Reminders", "%1: %2 today"), {e.name, age}, std::nullopt};
    }
    // dateText is called only for later days; today's lines carry no date.
    const std::string date = dateText(e.when.next);
    const bool due = e.when.age == 0;
    if (days == 1) {
        if (due)
            return {QT_TRANSLATE_NOOP("Reminders", "%1 due tomorrow (%2)"), {e.name, date}, std::nullopt};
        return {QT_TRANSLATE_NOOP("Reminders", "%1 turns %2 tomorrow (%3)"), {e.name, age, date}, std::nullopt};
    }
    if (due)
        return {QT_TRANSLATE_N_NOOP("Reminders", "%1 due in %n days (%2)"), {e.name, date}, days};
    return {QT_TRANSLATE_N_NOOP("Reminders", "%1 turns %2 in %n days (%3)"), {e.name, age, date}, days};
}

} // namespace kestrin
