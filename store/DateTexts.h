#pragma once

#include "platform/SystemInfo.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kestrin {

// The process-wide date settings, taken from the locale at program start.
// shortDateFormat uses the letters d dd m mm mmm mmmm yy yyyy (any case) and
// "/" for the date separator. They do not change while the program runs: a
// command that wants the format shortened works on a copy (WithShortenedFormat).
struct DateSettings {
    std::string shortDateFormat = "m/d/yy";
    std::string dateSeparator = "/";
    std::string longTimeFormat = "h:nn:ss AMPM";
    std::array<std::string, 12> shortMonthNames = LocaleDates{}.shortMonthNames;
    std::array<std::string, 12> longMonthNames = LocaleDates{}.longMonthNames;

    // "m/d/yy" when the locale gives no short date format.
    static DateSettings fromLocale(const LocaleDates& locale);
};

// The date in the short date format.
std::string PlainDateText(double date, const DateSettings& settings);
// The date as the user types it back: in the short date format, but with the
// year in full and the month as a number. A two-digit year would be read back
// in the current century and month names are never read, so a text written
// with the format itself may not name the same day again.
std::string EditDateText(double date, const DateSettings& settings);
// The plain date text, followed by a blank and the time of day in the long
// time format only when the time of day is not exactly midnight.
std::string ListDateText(double date, const DateSettings& settings);
// The plain and list date texts of many dates in the same settings: the
// short date format is read once, when the writer is made, instead of once
// per date. The settings must outlive the writer.
class DateTextWriter {
public:
    explicit DateTextWriter(const DateSettings& settings);
    std::string plain(double date) const;
    std::string list(double date) const;

private:
    // A field of the format or a literal text.
    struct Piece {
        char field;  // 'd' day, 'm' month, 'y' year, 'n' month name, or 0 for text
        int width;   // digits (1, 2 or 4); for a month name 3 (short) or 4 (long)
        std::string text;
    };
    const DateSettings& settings;
    std::vector<Piece> pieces;
};

// Reads a date typed by the user: its serial, or nothing when the text names
// no day. A two-number text or a two-digit year takes the year or century of
// today.
std::optional<double> TryParseDateText(const std::string& text, const DateSettings& settings,
                                       CivilDate today);
// A typed text whose two-digit year the reading placed in a later year than
// today's ("12/17/80" read in 2026 as 17 December 2080): that day, and the
// same day a century earlier, for the user to choose from. Nothing for any
// other text (a four-digit year, a two-number text, a year not after today's,
// a text that names no day).
struct CenturyChoice {
    CivilDate read;
    CivilDate earlier;
};
std::optional<CenturyChoice> LaterCenturyReading(const std::string& text, const DateSettings& settings,
                                                 CivilDate today);
// The day as a person reads it whatever the locale's order: the day's number,
// the locale's full month name and the four-digit year ("17 December 1980").
std::string DayMonthYearText(CivilDate date, const DateSettings& settings);

// TryParseDateText for a date that must read: a text that names no day
// throws Failure("'<text>' is not a valid date").
double ParseDateText(const std::string& text, const DateSettings& settings, CivilDate today);

// The short date format as shown to the user as a hint for typing a date:
// "/" replaced by the date separator, so dd/MM/yy with "." reads dd.MM.yy.
std::string DateFormatHint(const DateSettings& settings);

// The settings with every year of the short date format written in full
// ("d.m.yy" becomes "d.m.yyyy"; month names stay): for the program's own
// windows (Coming Up, the import preview, the lists' tooltips), whose dates a
// person must be able to check whatever their century.
DateSettings WithFullYears(const DateSettings& settings);

// Deletes one character at the first "mmm" (any case) of a format:
// dd-MMM-yy becomes dd-MM-yy, mmmm becomes mmm; other formats are unchanged.
std::string ShortenDateFormat(const std::string& format);
// The settings with the short date format shortened, for the length of one
// New or Edit command: its date texts show month numbers, which read back,
// where the format shows month names.
DateSettings WithShortenedFormat(const DateSettings& settings);

// Whole days since 1899-12-30, and back. CivilFromSerial takes the day of a
// serial inside the years 1 to 9999 (see SerialInRange; others give
// 0001-01-01); the time of day is dropped.
double DateSerial(CivilDate date);
CivilDate CivilFromSerial(double serial);
// The calendar's rules: leap years, the days of a month (1 to 12) and
// whether a date names a day of the years 1 to 9999, the days a serial holds.
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool IsCivilDay(CivilDate date);
// The date as ISO 8601: "2000-02-29".
std::string IsoDate(CivilDate date);
// True for a finite serial whose day lies in the years 1 to 9999. Other
// values (a damaged file can hold any bytes) are written as an empty text.
bool SerialInRange(double serial);
} // namespace kestrin
