#pragma once

#include "platform/SystemInfo.h"

#include <cstdint>
#include <ctime>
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

// What an imported event is to the person or calendar it comes from. The
// data file keeps a name and a date only, so the import names a card's
// anniversary and labelled dates apart from its birthday (see
// store/EventNames.h) from the card's name, the kind and the label.
enum class EventKind {
    Birthday,     // a vCard's BDAY
    Anniversary,  // a vCard's ANNIVERSARY (or an address book's own name for it)
    Other,        // another dated field of a card; every iCalendar and CSV event
};

// An event read from a file. The name is UTF-8 as the file gives it, not cut
// to what the data file holds (only to kMaxImportedNameCharacters) and not
// checked against its characters: deciding what becomes of it is the
// import's job, which shows the user why an event is skipped.
// The name is always valid UTF-8 (a name in another character set is
// converted, one that is no valid UTF-8 read as Windows-1252), and the date
// is a day of the years 1 to 9999 (hasYear) or a month and day that some
// year has (29 February included).
struct ImportedEvent {
    std::string name;
    CivilDate date;         // year 0 when the file gives no year (see hasYear)
    bool hasYear = true;    // false for a vCard --MMDD date
    bool toggleOff = false; // carried by the CSV and by this program's iCalendar
    EventKind kind = EventKind::Other;
    int line = 0;           // 1-based line the event is on: the CSV row's first
                            // line, the BEGIN:VEVENT, the vCard's date property
    std::string label;      // the date's label in the address book (Apple's
                            // X-ABLabel), at most kMaxImportedLabelBytes; empty when none
    std::string contact;    // the vCard's UID (empty without one): the contact
                            // an address book keeps the event under
};

// An entry of a file that gives no event, and why: a card whose birthday is
// no date, a calendar event that does not recur every year, a row without a
// name. The file is read on; these are for the import's preview. A card
// without any date is no entry at all (an address book holds many).
struct SkippedEntry {
    int line = 0;          // 1-based, as ImportedEvent::line
    std::string name;      // valid UTF-8, may be empty
    std::string reason;    // English, lower case, e.g. "not an all-day event"
    // The entry's date: its day when it names one (hasYear as for
    // ImportedEvent), else the text the file gives (valid UTF-8, at most 40
    // characters; empty when it gives none).
    std::optional<CivilDate> date;
    bool hasYear = true;
    std::string dateText;
};

// Why a file could not be read: the line (1-based) and what is wrong there;
// line 0 when the problem is the file as a whole (its size).
struct ReadProblem {
    int line = 0;
    std::string text;
};

struct ReadResult {
    std::vector<ImportedEvent> events;
    std::vector<SkippedEntry> skipped;
    std::size_t moreSkipped = 0;         // skipped entries beyond kMaxSkippedEntries
    std::optional<ReadProblem> problem;  // set: the file is malformed, events and skipped are empty
};

// The reader never reads more than this many events: a larger file is
// reported as a problem (the store holds 500, and a file of millions of
// cards must not keep the program busy).
constexpr std::size_t kMaxImportedEvents = 10000;
// It lists this many skipped entries and counts the rest (a whole calendar's
// meetings are skipped entries).
constexpr std::size_t kMaxSkippedEntries = 1000;
// Nor files larger than this.
constexpr std::uint64_t kMaxImportBytes = 16u * 1024u * 1024u;
// Names longer than this many characters are cut to it: every event of a
// card carries the card's name, and a card of one huge name and thousands
// of dates must not fill the memory. The data file holds 20.
constexpr std::size_t kMaxImportedNameCharacters = 1000;
// A date's label is kept to this many bytes (a name shows 10 characters of it).
constexpr std::size_t kMaxImportedLabelBytes = 200;

// The problem as the user reads it: "line 7: a property line has no ':'", or
// the text alone for line 0.
std::string ProblemMessage(const ReadProblem& problem);

// The format of a file from its name's extension (.ics, .ical, .icalendar,
// .ifb, .vcf, .vcard, .csv, any case), else from its first bytes
// (BEGIN:VCALENDAR, BEGIN:VCARD, a first line beginning name,date);
// nothing when neither says.
std::optional<EventFormat> FormatOfFile(std::string_view fileName, std::string_view bytes);

// What can be told of a vCard text that does not read, from its lines up to
// the first that does not: the UID of each card, and the first card's name.
struct CardIdentity {
    std::vector<std::string> uids;
    std::string name;       // the first FN, valid UTF-8; empty when none was read
    bool everyUid = false;  // a card was begun, and every card begun gave its UID
};
CardIdentity IdentifyCards(std::string_view text);

// Reads the events of a file in a format. A UTF-8 byte order mark is passed
// over; line ends are LF, CRLF, CR CR LF or CR (see LineEndLength).
//
// The file is malformed (problem set, nothing else) when it is not of its
// format as a whole: larger than kMaxImportBytes, UTF-16, holding a NUL
// byte, not beginning with BEGIN:VCARD or BEGIN:VCALENDAR, a line that is no
// property, BEGIN and END that do not match (or nest deeper than 16), text
// outside the cards or the calendar; a CSV without its header, a row of
// another number of fields, a date that is not YYYY-MM-DD, a toggle that is
// not 0, 1 or empty, an unclosed quote; and any file of more than
// kMaxImportedEvents events.
//
// One odd entry of a good file is a skipped entry and the rest is read: a
// card's date that is no day (a text, another calendar), a card with dates
// and no name, a calendar event that is not all-day or not on one date every
// year, a row without a name. Events come in the order of the file.
//
// vCard: BDAY, ANNIVERSARY (and X-ANNIVERSARY, X-EVOLUTION-ANNIVERSARY,
// X-MS-ANNIVERSARY, X-KADDRESSBOOK-X-ANNIVERSARY) and Apple's X-ABDATE (with
// the label of its group's X-ABLabel; Apple's anniversary label makes it the
// anniversary) give events of the person named by FN (without the honorific
// prefixes and suffixes N gives: "Mr. John Q. Public, Sr." is "John Q.
// Public"), else N as "Given Family", else ORG, blanks trimmed at both ends;
// the same day twice in a card gives one event. iCalendar: the VEVENTs whose DTSTART is a date
// and whose RRULE is yearly on that date (BYMONTHDAY=-1 for the last day of
// the month); the toggle from X-KESTRIN-DISPLAY-TOGGLE-OFF:1.
ReadResult ReadEvents(std::string_view bytes, EventFormat format);

// The file an export writes, with CRLF line ends. Events whose date is no
// day of the years 1 to 9999 are left out: no file can carry them.
//
// iCalendar: one all-day VEVENT a year per event (29 February recurs on the
// last day of February), its alarm warnDays days before (0 below 0), stamped
// with the time stamp (seconds since 1970, UTC; a test passes a fixed one).
// Each event's UID is derived from its name and date, so a calendar that
// imports a later export again updates the events instead of doubling them;
// an equal event again in the same list gets a numbered UID.
std::string WriteICalendar(const std::vector<ExchangeEvent>& events, int warnDays,
                           std::time_t stamp = std::time(nullptr));
// CSV: UTF-8 without a byte order mark, the header name,date,display_toggle_off,
// ISO dates, the toggle as 0 or 1. A name a spreadsheet would take for a
// formula (beginning with =, +, -, @, tab or CR) gets a leading "'", which
// the reader takes off again.
std::string WriteCsv(const std::vector<ExchangeEvent>& events);

} // namespace kestrin
