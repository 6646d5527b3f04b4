#pragma once

#include "platform/SystemInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

// The files events are exchanged in with calendars, address books and
// spreadsheets. Plain functions on bytes: no file is touched here.
enum class EventFormat {
    ICalendar,  // RFC 5545, .ics
    VCard,      // vCard 3.0 / 4.0 (RFC 2426, RFC 6350), .vcf
    Csv,        // RFC 4180, UTF-8, header name,date,display_toggle_off
};

// An event as the program exports it: the name as UTF-8 and the day.
struct ExchangeEvent {
    std::string name;
    CivilDate date;
    bool toggleOff = false;
};

// An event read from a file. The name is UTF-8 as the file gives it, not cut
// and not checked against what the data file can hold: deciding what becomes
// of it is the import's job, which shows the user why an event is skipped.
struct ImportedEvent {
    std::string name;
    CivilDate date;         // year 0 when the file gives no year (see hasYear)
    bool hasYear = true;    // false for a vCard --MMDD date
    bool toggleOff = false; // only the CSV carries it
    int line = 0;           // 1-based line of the file the event starts on
};

// Why a file could not be read: the line (1-based) and what is wrong there.
struct ReadProblem {
    int line = 0;
    std::string text;
};

struct ReadResult {
    std::vector<ImportedEvent> events;
    std::optional<ReadProblem> problem;  // set: the file is malformed, events is empty
};

// The reader never reads more than this many events: a larger file is
// reported as a problem (the store holds 500, and a file of millions of
// cards must not keep the program busy).
constexpr std::size_t kMaxImportedEvents = 10000;
// Nor files larger than this.
constexpr std::uint64_t kMaxImportBytes = 16u * 1024u * 1024u;

// The format of a file from its name's extension (.ics, .ical, .vcf, .vcard,
// .csv, any case), else from its first bytes; nothing when neither says.
std::optional<EventFormat> FormatOfFile(std::string_view fileName, std::string_view bytes);

// Reads the events of a file in a format.
ReadResult ReadEvents(std::string_view bytes, EventFormat format);

// The file an export writes. warnDays sets each iCalendar event's alarm.
std::string WriteICalendar(const std::vector<ExchangeEvent>& events, int warnDays);
std::string WriteCsv(const std::vector<ExchangeEvent>& events);

} // namespace kestrin
