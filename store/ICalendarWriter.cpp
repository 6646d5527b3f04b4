// The iCalendar export, written with libical: it escapes the texts and folds
// the lines at 75 octets between whole UTF-8 characters, with CRLF line ends.
#include "store/InterchangeText.h"

#include <libical/ical.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>

namespace kestrin {

namespace {

using namespace interchange;

// Where the events' UIDs say they come from.
constexpr const char* kUidDomain = "kestrin.ardwell.example";
constexpr const char* kProductId = "-//Ardwell Software//Kestrin Editor//EN";

// A name as an iCalendar TEXT: valid UTF-8, a line break kept (libical writes
// it as \n), the other control characters, which TEXT cannot hold, left out.
std::string textValue(std::string_view name)
{
    std::string text = ReplaceInvalidUtf8(name);
    std::erase_if(text, [](char c) {
        return (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') || c == 0x7F;
    });
    return text;
}

// The same event always gets the same UID: a hash of its name (64-bit
// FNV-1a over the UTF-8 bytes) and its date.
std::string uidOf(const ExchangeEvent& event)
{
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (unsigned char c : event.name) {
        hash ^= c;
        hash *= 0x100000001b3u;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%016llx-%04d%02d%02d", static_cast<unsigned long long>(hash),
                  event.date.year, event.date.month, event.date.day);
    return text;
}

void add(icalcomponent* component, icalproperty* property)
{
    icalcomponent_add_property(component, property);
}

// DTSTART or DTEND of a day. libical 3.0 writes a date it is given as
// numbers as 00000000 after the year 3000, and 0001-01-01 without its
// VALUE=DATE; a date it reads from its text it writes as it is, in any year.
icalproperty* dateProperty(icalproperty_kind kind, CivilDate date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
    icalproperty* property = icalproperty_new(kind);
    icalproperty_set_value(property, icalvalue_new_from_string(ICAL_DATE_VALUE, text));
    return property;
}

icalcomponent* alarm(const std::string& name, int warnDays)
{
    icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
    add(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    add(alarm, icalproperty_new_description(name.c_str()));
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_null_duration();
    // Days as days (-P21D), not as weeks (-P3W), as the user set them.
    trigger.duration.days = static_cast<unsigned>(std::max(warnDays, 0));
    trigger.duration.is_neg = warnDays > 0;
    add(alarm, icalproperty_new_trigger(trigger));
    return alarm;
}

} // namespace

std::string WriteICalendar(const std::vector<ExchangeEvent>& events, int warnDays, std::time_t stamp)
{
    const std::unique_ptr<icalcomponent, void (*)(icalcomponent*)> calendar(
        icalcomponent_new(ICAL_VCALENDAR_COMPONENT), icalcomponent_free);
    add(calendar.get(), icalproperty_new_version("2.0"));
    add(calendar.get(), icalproperty_new_prodid(kProductId));
    add(calendar.get(), icalproperty_new_calscale("GREGORIAN"));

    const icaltimetype dtstamp =
        icaltime_from_timet_with_zone(stamp, 0, icaltimezone_get_utc_timezone());
    const icalrecurrencetype yearly = icalrecurrencetype_from_string("FREQ=YEARLY");
    // 29 February recurs on the last day of February.
    const icalrecurrencetype lastOfFebruary =
        icalrecurrencetype_from_string("FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1");
    std::map<std::string, int> uids;

    for (const ExchangeEvent& e : events) {
        if (!IsCivilDay(e.date))
            continue;
        const std::string name = textValue(e.name);
        std::string uid = uidOf(e);
        if (const int before = uids[uid]++; before > 0) {
            uid += '-';
            uid += std::to_string(before + 1);
        }
        uid += "@";
        uid += kUidDomain;

        icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
        add(event, icalproperty_new_uid(uid.c_str()));
        add(event, icalproperty_new_dtstamp(dtstamp));
        add(event, dateProperty(ICAL_DTSTART_PROPERTY, e.date));
        // An all-day event ends the next day; without DTEND, after 9999, it lasts one day all the same.
        if (const auto end = NextDay(e.date))
            add(event, dateProperty(ICAL_DTEND_PROPERTY, *end));
        add(event, icalproperty_new_rrule(e.date.month == 2 && e.date.day == 29 ? lastOfFebruary : yearly));
        add(event, icalproperty_new_summary(name.c_str()));
        add(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        if (e.toggleOff) {
            icalproperty* toggle = icalproperty_new_x("1");
            icalproperty_set_x_name(toggle, "X-KESTRIN-DISPLAY-TOGGLE-OFF");
            add(event, toggle);
        }
        icalcomponent_add_component(event, alarm(name, warnDays));
        icalcomponent_add_component(calendar.get(), event);
    }

    char* text = icalcomponent_as_ical_string_r(calendar.get());
    std::string out(text ? text : "");
    icalmemory_free_buffer(text);
    return out;
}

} // namespace kestrin
