#include "reminder/core/Reminders.h"

#include "store/DateTexts.h"
#include "store/EventStore.h"
#include "store/Settings.h"

#include <algorithm>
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
    return static_cast<Choice>(std::min<std::uint8_t>(index, 2));
}

constexpr char kStateHeader[] = "kestrin-reminder state 1";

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
    if (!IsCivilDay(date))
        return std::nullopt;
    return date;
}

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
        return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
    }
    void errorReport(const std::string& text) override { showMessage(errorReportText(text)); }
};

} // namespace

int ReadDueEvents(FileOps& files, const Locations& where, CivilDate today, std::vector<DueEvent>& due,
                  int& warnDays)
{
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
    settings.startup = choiceOf<StartupChoice>(shared.readInteger(Setting::ShowOnStartup));
    settings.idle = choiceOf<IdleChoice>(shared.readInteger(Setting::ShowWhenIdle));
    return settings;
}

std::vector<DueEvent> DueEvents(const EventStore& store, CivilDate today)
{
    std::vector<DueEvent> due;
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
    std::string text = std::string(kStateHeader) + '\n';
    text += "day=" + IsoDate(state.day) + '\n';
    text += std::string("not-today=") + (state.notToday ? "1" : "0") + '\n';
    text += std::string("idle-shown=") + (state.idleShown ? "1" : "0") + '\n';
    for (const std::string& key : state.shown)
        text += "shown=" + key + '\n';
    return text;
}

std::optional<ReminderState> ParseState(const std::string& text)
{
    ReminderState state;
    bool header = false, day = false;
    std::size_t start = 0;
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
        const std::string name = line.substr(0, equals), value = line.substr(equals + 1);
        if (name == "day") {
            const auto date = isoDay(value);
            if (!date)
                return std::nullopt;
            state.day = *date;
            day = true;
        } else if (name == "not-today" || name == "idle-shown") {
            if (value != "0" && value != "1")
                return std::nullopt;
            (name == "not-today" ? state.notToday : state.idleShown) = value == "1";
        } else if (name == "shown") {
            if (!validKey(value))
                return std::nullopt;
            state.shown.insert(value);
        } else {
            return std::nullopt;
        }
    }
    if (!header || !day)
        return std::nullopt;
    return state;
}

std::optional<ReminderState> LoadState(FileOps& files, const std::string& path)
{
    // The file is small; anything much larger is not ours.
    std::string text;
    if (ReadWholeFile(files, path, text, 1 << 20) != 0)
        return std::nullopt;
    return ParseState(text);
}

int SaveState(FileOps& files, const std::string& path, const ReminderState& state)
{
    return writeFileAtomically(files, path, StateText(state));
}

ReminderState StateForDay(const std::optional<ReminderState>& stored, CivilDate today)
{
    if (stored && stored->day == today)
        return *stored;
    ReminderState fresh;
    fresh.day = today;
    return fresh;
}

bool Reminder::anyToday() const
{
    return std::any_of(events.begin(), events.end(), [](const DueEvent& e) { return e.when.daysUntil == 0; });
}

std::optional<Reminder> ReminderFor(Occasion occasion, const ReminderSettings& settings,
                                    const std::vector<DueEvent>& due, const ReminderState& state,
                                    int warnDays)
{
    if (state.notToday && occasion != Occasion::StartupNow)
        return std::nullopt;
    Reminder reminder;
    reminder.warnDays = warnDays;
    switch (occasion) {
    case Occasion::Startup:
    case Occasion::StartupNow:
        if (occasion == Occasion::Startup && settings.startup == StartupChoice::Never)
            return std::nullopt;
        if (due.empty() && settings.startup != StartupChoice::Always)
            return std::nullopt;
        reminder.events = due;
        reminder.nothingDue = due.empty();
        return reminder;
    case Occasion::IdleSpell:
        if (due.empty() || settings.idle == IdleChoice::Never)
            return std::nullopt;
        if (settings.idle == IdleChoice::OnceADay && state.idleShown)
            return std::nullopt;
        reminder.events = due;
        return reminder;
    case Occasion::Change:
        if (settings.startup == StartupChoice::Never && settings.idle == IdleChoice::Never)
            return std::nullopt;
        for (const DueEvent& e : due)
            if (!state.shown.contains(e.key))
                reminder.events.push_back(e);
        if (reminder.events.empty())
            return std::nullopt;
        return reminder;
    }
    return std::nullopt;
}

void MarkShown(ReminderState& state, const Reminder& reminder, Occasion occasion)
{
    for (const DueEvent& e : reminder.events)
        state.shown.insert(e.key);
    if (occasion == Occasion::IdleSpell)
        state.idleShown = true;
}

std::string EnglishText(const ReminderText& text)
{
    std::string pattern = text.id;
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
        if (days == 1)
            lines.push_back({QT_TRANSLATE_NOOP("Reminders", "Nothing comes up today or tomorrow."), {}, std::nullopt});
        else
            lines.push_back({QT_TRANSLATE_N_NOOP("Reminders", "Nothing comes up in the next %n days."), {}, days});
        return lines;
    }
    for (const DueEvent& e : reminder.events) {
        if (lines.size() == kMostLines) {
            const int more = static_cast<int>(reminder.events.size() - kMostLines);
            lines.push_back({QT_TRANSLATE_N_NOOP("Reminders", "and %n more"), {}, more});
            break;
        }
        const int days = e.when.daysUntil;
        const std::string age = std::to_string(e.when.age);
        if (days == 0) {
            if (e.when.age <= 0)
                lines.push_back({QT_TRANSLATE_NOOP("Reminders", "%1: due today"), {e.name}, std::nullopt});
            else
                lines.push_back({QT_TRANSLATE_NOOP("Reminders", "%1: %2 today"), {e.name, age}, std::nullopt});
            continue;
        }
        const std::string date = dateText(e.when.next);
        const bool due = e.when.age == 0;
        if (days == 1) {
            if (due)
                lines.push_back({QT_TRANSLATE_NOOP("Reminders", "%1 due tomorrow (%2)"), {e.name, date}, std::nullopt});
            else
                lines.push_back(
                    {QT_TRANSLATE_NOOP("Reminders", "%1 turns %2 tomorrow (%3)"), {e.name, age, date}, std::nullopt});
        } else if (due) {
            lines.push_back({QT_TRANSLATE_N_NOOP("Reminders", "%1 due in %n days (%2)"), {e.name, date}, days});
        } else {
            lines.push_back({QT_TRANSLATE_N_NOOP("Reminders", "%1 turns %2 in %n days (%3)"), {e.name, age, date}, days});
        }
    }
    return lines;
}

} // namespace kestrin
