/*
 * Works out when each stored event's day next comes round, and turns that into messages and a
 * tab-separated listing. NextAnniversary maps a serial date and today to an Anniversary.
 * UpcomingEvents runs it over every slot of an EventStore, keeps those within the horizon and
 * orders them by days until. UpcomingListing then formats each of those as a line, using
 * IsoDateText and PrintableName for the date and name fields. The Message functions build
 * translatable MessageText values, and the Text functions render those values in English through
 * English.
 */
#include "store/Anniversary.h"

#include "store/DateTexts.h"
#include "store/EventStore.h"

#include <algorithm>

namespace kestrin {

namespace {

// The day of the event in year: a 29 February is kept on the last day of
// February in a common year, so that it never moves into March.
CivilDate dayInYear(CivilDate event, int year)
{
    // Example: event 2000-02-29 in 2023 gives DaysInMonth(2023, 2) = 28, so min(29, 28) yields
    // 2023-02-28; in 2024 the day stays 29.
    return {year, event.month, std::min(event.day, DaysInMonth(year, event.month))};
}

int daysBetween(CivilDate from, CivilDate to)
{
    // Whole days from one calendar day to the other, negative when to is earlier.
    return static_cast<int>(DateSerial(to) - DateSerial(from));
}

} // namespace

std::optional<Anniversary> NextAnniversary(double date, CivilDate today)
{
    // Both guards run first, so CivilFromSerial and DateSerial only see dates they can represent.
    if (!SerialInRange(date) || !IsCivilDay(today))
        return std::nullopt;
    const CivilDate event = CivilFromSerial(date);
    // An event still in the future counts down to its own date at age 0.
    if (DateSerial(event) > DateSerial(today))
        return Anniversary{event, daysBetween(today, event), 0};
    // This year's occurrence, or next year's once it has passed. Example: event 1980-05-10 and
    // today 2024-06-01 give 2024-05-10 < today, so 2025-05-10, age 45. An occurrence equal to
    // today is kept, giving daysUntil 0.
    CivilDate next = dayInYear(event, today.year);
    if (DateSerial(next) < DateSerial(today))
        next = dayInYear(event, today.year + 1);
    return Anniversary{next, daysBetween(today, next), next.year - event.year};
}

MessageText DaysUntilMessage(int days)
{
    // Only 0 and 1 have their own words; any other count goes through the plural form, with days
    // filling %n.
    if (days == 0)
        return {QT_TRANSLATE_NOOP("Messages", "today"), {}};
    if (days == 1)
        return {QT_TRANSLATE_NOOP("Messages", "tomorrow"), {}};
    return {QT_TRANSLATE_N_NOOP("Messages", "in %n days"), {}, days, "in %n day"};
}

std::string DaysUntilText(int days)
{
    return English(DaysUntilMessage(days));
}

MessageText AnniversaryMessage(const Anniversary& anniversary)
{
    const int days = anniversary.daysUntil;
    // Age 0 arises only when the event's own date is today or later, so the wording is "due"
    // rather than "turns".
    if (anniversary.age == 0) {
        if (days == 0)
            return {QT_TRANSLATE_NOOP("Messages", "due today"), {}};
        if (days == 1)
            return {QT_TRANSLATE_NOOP("Messages", "due tomorrow"), {}};
        return {QT_TRANSLATE_N_NOOP("Messages", "due in %n days"), {}, days, "due in %n day"};
    }
    // The age fills %1; the day count still fills %n in the plural form.
    const std::vector<std::string> age{std::to_string(anniversary.age)};
    if (days == 0)
        return {QT_TRANSLATE_NOOP("Messages", "turns %1 today"), age};
    if (days == 1)
        return {QT_TRANSLATE_NOOP("Messages", "turns %1 tomorrow"), age};
    return {QT_TRANSLATE_N_NOOP("Messages", "turns %1 in %n days"), age, days, "turns %1 in %n day"};
}

std::string AnniversaryText(const Anniversary& anniversary)
{
    return English(AnniversaryMessage(anniversary));
}

std::vector<UpcomingEvent> UpcomingEvents(const EventStore& store, CivilDate today, int days)
{
    std::vector<UpcomingEvent> upcoming;
    // A damaged date makes NextAnniversary give nothing, so that slot is skipped. Because
    // daysUntil is never negative, a negative days keeps every slot out.
    for (int i = 0; i < store.count(); ++i) {
        const std::optional<Anniversary> when = NextAnniversary(store.record(i).Date(), today);
        if (when && when->daysUntil <= days)
            upcoming.push_back({i, *when});
    }
    // A stable sort, so events on the same day stay in slot order.
    std::stable_sort(upcoming.begin(), upcoming.end(), [](const UpcomingEvent& a, const UpcomingEvent& b) {
        return a.when.daysUntil < b.when.daysUntil;
    });
    return upcoming;
}

std::string IsoDateText(double date)
{
    // The range check comes first, so CivilFromSerial never sees a damaged date.
    return SerialInRange(date) ? IsoDate(CivilFromSerial(date)) : std::string();
}

// Works in two passes. The first replaces single bytes and leaves every byte of 0x80 and above
// alone, so UTF-8 sequences stay whole for the second pass. The second pass replaces each C1 pair,
// 0xC2 followed by 0x80 to 0x9F, with one "?"; this shortens the string, and i then moves past the
// inserted "?".
std::string PrintableName(std::string name)
{
    for (char& c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            c = '?';
    }
    // The C1 controls (U+0080 to U+009F), two bytes each in UTF-8.
    for (std::size_t i = 0; i + 1 < name.size(); ++i)
        if (static_cast<unsigned char>(name[i]) == 0xC2 && static_cast<unsigned char>(name[i + 1]) < 0xA0)
            name.replace(i, 2, "?");
    return name;
}

std::string UpcomingListing(const EventStore& store, CivilDate today, int days)
{
    std::string out;
    // Each line holds daysUntil, the event's stored date (not the coming occurrence), the age at
    // that occurrence and the name.
    for (const UpcomingEvent& e : UpcomingEvents(store, today, days)) {
        const TBdayRecord& event = store.record(e.index);
        out += std::to_string(e.when.daysUntil) + '\t' + IsoDateText(event.Date()) + '\t'
               + std::to_string(e.when.age) + '\t' + PrintableName(event.Name()) + '\n';
    }
    return out;
}

} // namespace kestrin
