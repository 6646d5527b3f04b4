#pragma once

#include "platform/MessageText.h"
#include "platform/SystemInfo.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrin {

class EventStore;

// The next time an event's day comes round, seen from today.
struct Anniversary {
    CivilDate next;     // today or later
    int daysUntil = 0;  // 0 when next is today
    int age = 0;        // years from the event's date to next: the age turned, the anniversary reached
};

// The next occurrence of the day of date (a serial, days since 1899-12-30;
// its time of day is dropped) on or after today. A 29 February falls on
// 28 February in a common year, the day before the 1 March it would
// otherwise run into, and on 29 February again in the next leap year.
// A date after today has not come round yet: its next occurrence is the
// date itself, at age 0. A damaged date (not finite, or outside the years
// 1 to 9999) and a today that is no day of the calendar give nothing.
std::optional<Anniversary> NextAnniversary(double date, CivilDate today);

// "today", "tomorrow", "in 5 days": a message for the windows to translate,
// and the same in English.
MessageText DaysUntilMessage(int days);
std::string DaysUntilText(int days);
// What an event's tooltip says: "turns 42 in 5 days", "turns 1 tomorrow",
// "turns 42 today"; at age 0, the event's own date still to come or today,
// "due in 5 days", "due tomorrow", "due today". Each a whole sentence.
MessageText AnniversaryMessage(const Anniversary& anniversary);
std::string AnniversaryText(const Anniversary& anniversary);

// An event of the store and its next occurrence.
struct UpcomingEvent {
    int index = 0;  // the event's slot, as record(index) reads it
    Anniversary when;
};

// The events whose next occurrence is at most days away (an event exactly
// days away included), soonest first; events on the same day keep the order
// of the store, which is the order of the main window's lists. Events with
// a damaged date are left out; days below 0 give none.
std::vector<UpcomingEvent> UpcomingEvents(const EventStore& store, CivilDate today, int days);

// The date as ISO 8601, "2000-02-29"; empty for a damaged date.
std::string IsoDateText(double date);

// A name (UTF-8) as one line of text: each control character (C0, DEL, C1)
// becomes "?", so that a name can neither break a line or a field nor steer
// a terminal.
std::string PrintableName(std::string name);

// The upcoming events as lines for a script, each ended by a line feed:
// the days until the next occurrence, the event's stored date in ISO 8601,
// the age reached on that occurrence and the name (UTF-8), separated by tabs.
// Each name is written as PrintableName gives it.
std::string UpcomingListing(const EventStore& store, CivilDate today, int days);

} // namespace kestrin
