// iCalendar (RFC 5545) as calendars export it: the all-day events that recur
// on one date every year become events; every other event of the calendar
// is a skipped entry with its reason. Other components (to-dos, time zones,
// alarms) are passed over.
#include "store/ContentLines.h"

#include <charconv>

namespace kestrin::interchange {

namespace {

// The first RRULE part whose key (upper case) is key, or nothing.
std::optional<std::string_view> rulePart(const std::vector<std::string_view>& parts,
                                         std::string_view key)
{
    for (std::string_view part : parts) {
        const std::size_t eq = part.find('=');
        if (eq != std::string_view::npos && EqualNoCase(TrimBlanks(part.substr(0, eq)), key))
            return TrimBlanks(part.substr(eq + 1));
    }
    return std::nullopt;
}

std::optional<int> ruleNumber(std::string_view text)
{
    int value = 0;
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Why a rule does not make an event of date every year, or nothing when it does.
std::optional<std::string> yearlyRuleProblem(std::string_view rule, CivilDate date)
{
    const auto parts = SplitUnescaped(rule, ';');
    const auto frequency = rulePart(parts, "FREQ");
    if (!frequency || !EqualNoCase(*frequency, "YEARLY"))
        return "not a yearly event";
    if (const auto interval = rulePart(parts, "INTERVAL")) {
        const auto years = ruleNumber(*interval);
        if (!years || *years < 1)
            return Quote(rule) + " is not a rule of recurrence";
        if (*years > 1)
            return "recurs every " + std::to_string(*years) + " years";
    }
    const auto next = NextDay(date);
    const bool lastOfMonth = !next || next->day == 1;
    for (std::string_view part : parts) {
        const std::size_t eq = part.find('=');
        const std::string key = UpperAscii(TrimBlanks(part.substr(0, eq)));
        if (key.empty() || key == "FREQ" || key == "INTERVAL" || key == "COUNT" || key == "UNTIL"
            || key == "WKST")
            continue;
        const auto number =
            ruleNumber(eq == std::string_view::npos ? std::string_view() : TrimBlanks(part.substr(eq + 1)));
        if (key == "BYMONTH" && number == date.month)
            continue;
        // -1 is the month's last day: 29 February in a leap year.
        if (key == "BYMONTHDAY" && (number == date.day || (number == -1 && lastOfMonth)))
            continue;
        return "does not fall on the same date every year";
    }
    return std::nullopt;
}

// One VEVENT while it is read: the first of each property it needs.
struct Event {
    int line = 0;
    std::optional<ContentLine> summary, start, rule;
    bool recurrence = false;
    bool toggleOff = false;

    void take(const ContentLine& property)
    {
        if (property.name == "SUMMARY" && !summary)
            summary = property;
        else if (property.name == "DTSTART" && !start)
            start = property;
        else if (property.name == "RRULE" && !rule)
            rule = property;
        else if (property.name == "RECURRENCE-ID")
            recurrence = true;
        else if (property.name == "X-KESTRIN-DISPLAY-TOGGLE-OFF")
            toggleOff = TrimBlanks(property.value) == "1";
    }

    void finish(ResultCollector& result) const
    {
        const std::string name = summary ? UnescapeText(DecodedValue(*summary)) : std::string();
        if (recurrence)
            return result.skip(line, name, "changes one occurrence of another event");
        if (!start)
            return result.skip(line, name, "no start date");
        const std::string value(TrimBlanks(DecodedValue(*start)));
        const auto date = ParseFileDate(value);
        const auto type = start->parameter("VALUE");
        if (!date || !date->hasYear)
            return result.skipWithText(line, name, Quote(value) + " is not a date", value);
        if (date->hasTime || (type && !EqualNoCase(*type, "DATE")))
            return result.skip(line, name, "not an all-day event", *date);
        if (!rule)
            return result.skip(line, name, "not a yearly event", *date);
        if (auto problem = yearlyRuleProblem(TrimBlanks(rule->value), date->date))
            return result.skip(line, name, *problem, *date);
        if (name.empty())
            return result.skip(line, name, "no name", *date);
        result.add({name, date->date, true, toggleOff, EventKind::Other, line, {}});
    }
};

} // namespace

ReadResult ReadICalendar(std::string_view text)
{
    ResultCollector result;
    std::optional<Event> event;
    ReadComponents(text, {"VCALENDAR", "calendar", "iCalendar"}, result,
                   {.begun = [&](const ComponentStack& open, const ContentLine& begin) {
                        if (open.depth() == 2 && open.at(2) == "VEVENT")
                            event = Event{begin.line, {}, {}, {}, false, false};
                    },
                    .ended = [&](const ComponentStack& open) {
                        if (open.depth() == 1 && event) {
                            event->finish(result);
                            event.reset();
                        }
                    },
                    // Deeper lie the event's alarms: their properties are not the event's.
                    .property = [&](const ComponentStack& open, const ContentLine& property) {
                        if (open.depth() == 2 && event)
                            event->take(property);
                    }});
    return result.finish();
}

} // namespace kestrin::interchange
