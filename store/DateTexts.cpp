/*
 * Turns day serials (whole days since 1899-12-30, the fraction being the time of day) into texts
 * in the locale's formats, and reads typed dates back into serials. Serials and calendar dates
 * meet in DateSerial and CivilFromSerial, which are built on the days-since-1970 conversions
 * below. Every writer first checks SerialInRange, so only the years 1 to 9999 are formatted.
 * DateTextWriter parses a short date format once into pieces and formats each date from them.
 * readTypedDay serves both TryParseDateText and LaterCenturyReading, and the With functions return
 * changed copies of the settings.
 */
#include "store/DateTexts.h"

#include "platform/Failure.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace kestrin {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back
// (H. Hinnant's civil calendar algorithms).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // The year is counted from March, so the leap day falls last: 2000-02-29 becomes day 365 of
    // the March-based year 1999.
    y -= m <= 2;
    // Floor division for negative years, so each 400-year era of 146097 days starts on a March 1
    // of a year divisible by 400.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count from 0000-03-01 to 1970-01-01, so 1970-01-01 gives 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

CivilDate civilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March-based year before, so they get one year added back:
    // March-based year 1999 with month 2 returns 2000-02.
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// The serial's day zero counted in days since 1970; DateSerial subtracts it, so 1970-01-01 has the
// serial 25569.
const std::int64_t kEpoch = daysFromCivil(1899, 12, 30);
constexpr double kFirstSerial = -693593.0;  // 0001-01-01
constexpr double kEndSerial = 2958466.0;    // 10000-01-01

// The decimal digits of value (never negative here), with leading zeros up to width.
void appendNumber(std::string& out, int value, int width)
{
    char digits[12];
    int n = 0;
    auto v = static_cast<unsigned>(value);
    // Digits are collected least significant first and written in reverse; width only pads and
    // never cuts, so 2024 at width 2 stays 2024 and callers pass year % 100 instead.
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    for (int pad = n; pad < width; ++pad)
        out += '0';
    while (n > 0)
        out += digits[--n];
}

// The length of the run of the letter lower, in any case, from f[i]; lower must be lowercase,
// since only f is folded. For "MMMd" from 0 and 'm' it is 3.
std::size_t runOf(const std::string& f, std::size_t i, char lower)
{
    std::size_t n = 0;
    while (i + n < f.size() && std::tolower(static_cast<unsigned char>(f[i + n])) == lower)
        ++n;
    return n;
}

// Copies a quoted literal starting at f[i]; returns the index after it.
std::size_t copyQuoted(const std::string& f, std::size_t i, std::string& out)
{
    // The opening quote, single or double, is the one that closes the literal; an unclosed literal
    // runs to the end of f.
    char quote = f[i++];
    while (i < f.size() && f[i] != quote)
        out += f[i++];
    return i < f.size() ? i + 1 : i;
}

// Appends a quoted literal starting at f[i] as it stands, quotes included;
// returns the index after it.
std::size_t keepQuoted(const std::string& f, std::size_t i, std::string& out)
{
    std::string text;
    const std::size_t end = copyQuoted(f, i, text);
    // The contents serve only to find the end; the raw span from the opening quote goes out, so a
    // rewritten format still holds it as a literal.
    out.append(f, i, end - i);
    return end;
}

// The short date format with every year run written in full and, for
// typing, every month name run written as a two-digit number; quoted
// literals are kept.
enum class MonthNames { Kept, AsNumbers };
std::string fullYearFormat(const std::string& f, MonthNames months)
{
    std::string out;
    for (std::size_t i = 0; i < f.size();) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(f[i])));
        if (f[i] == '"' || f[i] == '\'') {
            i = keepQuoted(f, i, out);
        } else if (c == 'y' || (c == 'm' && months == MonthNames::AsNumbers && runOf(f, i, 'm') > 2)) {
            out += c == 'y' ? "yyyy" : "mm";
            i += runOf(f, i, c);
        } else {
            out += f[i++];
        }
    }
    return out;
}

bool startsWithNoCase(const std::string& f, std::size_t i, const char* word)
{
    for (std::size_t k = 0; word[k]; ++k)
        if (i + k >= f.size() ||
            std::tolower(static_cast<unsigned char>(f[i + k])) != word[k])
            return false;
    return true;
}

std::string formatTime(int msOfDay, const DateSettings& s)
{
    const std::string& f = s.longTimeFormat;
    int hour = msOfDay / 3600000;
    int minute = msOfDay / 60000 % 60;
    int second = msOfDay / 1000 % 60;
    bool twelveHour = false;
    // Twelve-hour time when "am" appears anywhere in the format, so both AMPM and am/pm switch it
    // on.
    for (std::size_t i = 0; i < f.size(); ++i)
        twelveHour = twelveHour || startsWithNoCase(f, i, "am");
    std::string out;
    bool afterHour = false;
    for (std::size_t i = 0; i < f.size();) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(f[i])));
        if (f[i] == '"' || f[i] == '\'') {
            i = copyQuoted(f, i, out);
        } else if (c == 'h') {
            std::size_t n = runOf(f, i, 'h');
            // In twelve-hour time 0 and 12 show as 12, and 13 shows as 1.
            int h = twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
            appendNumber(out, h, n == 1 ? 1 : 2);
            i += n;
            // This branch continues past the reset below, so an m run after the hour, past blanks
            // and colons only, reads as minutes: "h:mm" shows 9:05.
            afterHour = true;
            continue;
        } else if (c == 'n' || (c == 'm' && afterHour)) {
            std::size_t n = runOf(f, i, c);
            appendNumber(out, minute, n == 1 ? 1 : 2);
            i += n;
        } else if (c == 's') {
            std::size_t n = runOf(f, i, 's');
            appendNumber(out, second, n == 1 ? 1 : 2);
            i += n;
        } else if (startsWithNoCase(f, i, "ampm")) {
            out += hour < 12 ? "AM" : "PM";
            i += 4;
        } else if (startsWithNoCase(f, i, "am/pm")) {
            bool upper = std::isupper(static_cast<unsigned char>(f[i])) != 0;
            out += hour < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
            i += 5;
        } else {
            out += f[i++];
        }
        // Any other character ends the hour's reach: in "h.mm" the m's are copied as letters.
        if (c != ' ' && c != ':')
            afterHour = false;
    }
    return out;
}

} // namespace

// Each empty text of the locale keeps the default; the month names are taken as the locale gives
// them.
DateSettings DateSettings::fromLocale(const LocaleDates& locale)
{
    DateSettings s;
    if (!locale.shortDateFormat.empty())
        s.shortDateFormat = locale.shortDateFormat;
    if (!locale.dateSeparator.empty())
        s.dateSeparator = locale.dateSeparator;
    if (!locale.longTimeFormat.empty())
        s.longTimeFormat = locale.longTimeFormat;
    s.shortMonthNames = locale.shortMonthNames;
    s.longMonthNames = locale.longMonthNames;
    return s;
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must be 1 to 12, as it indexes the table.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool IsCivilDay(CivilDate date)
{
    // The && order range-checks the month before DaysInMonth indexes its table with it.
    return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 && date.day >= 1
           && date.day <= DaysInMonth(date.year, date.month);
}

std::string IsoDate(CivilDate date)
{
    char text[32];
    // %04d pads short years: year 5 gives 0005-01-01.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

bool SerialInRange(double serial)
{
    // The lower bound is one below the first serial because CivilFromSerial truncates toward zero:
    // -693593.5 passes and its day is 0001-01-01.
    return std::isfinite(serial) && serial > kFirstSerial - 1.0 && serial < kEndSerial;
}

double DateSerial(CivilDate date)
{
    // Days since 1970 minus kEpoch: 1900-01-01 gives 2.
    return static_cast<double>(daysFromCivil(date.year, static_cast<unsigned>(date.month),
                                             static_cast<unsigned>(date.day)) - kEpoch);
}

CivilDate CivilFromSerial(double serial)
{
    if (!SerialInRange(serial))
        return {};
    // trunc drops the time toward zero, so -1.25 gives day -1, 1899-12-29, not -2.
    return civilFromDays(static_cast<std::int64_t>(std::trunc(serial)) + kEpoch);
}

DateTextWriter::DateTextWriter(const DateSettings& settings) : settings(settings)
{
    const std::string& f = settings.shortDateFormat;
    // Literal characters and separators in a row gather into one text piece: the last piece is
    // reused while it is text.
    auto text = [this]() -> std::string& {
        if (pieces.empty() || pieces.back().field != 0)
            pieces.push_back({0, 0, {}});
        return pieces.back().text;
    };
    for (std::size_t i = 0; i < f.size();) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(f[i])));
        if (f[i] == '"' || f[i] == '\'') {
            i = copyQuoted(f, i, text());
        } else if (c == 'd') {
            std::size_t n = runOf(f, i, 'd');
            // A day run of three or more still writes two digits.
            pieces.push_back({'d', n == 1 ? 1 : 2, {}});
            i += n;
        } else if (c == 'm') {
            std::size_t n = runOf(f, i, 'm');
            // m and mm are numbers, mmm the short month name, four or more the long one.
            if (n <= 2)
                pieces.push_back({'m', static_cast<int>(n), {}});
            else
                pieces.push_back({'n', n == 3 ? 3 : 4, {}});
            i += n;
        } else if (c == 'y') {
            std::size_t n = runOf(f, i, 'y');
            // y and yy write two digits; three or more write four.
            pieces.push_back({'y', n <= 2 ? 2 : 4, {}});
            i += n;
        } else if (f[i] == '/') {
            text() += settings.dateSeparator;
            ++i;
        } else {
            text() += f[i++];
        }
    }
}

std::string DateTextWriter::plain(double date) const
{
    if (!SerialInRange(date))
        return {};
    const CivilDate d = CivilFromSerial(date);
    std::string out;
    for (const Piece& p : pieces) {
        switch (p.field) {
        case 'd': appendNumber(out, d.day, p.width); break;
        case 'm': appendNumber(out, d.month, p.width); break;
        // A two-digit year writes year % 100: 1980 gives 80, 2005 gives 05.
        case 'y': appendNumber(out, p.width == 2 ? d.year % 100 : d.year, p.width); break;
        case 'n':
            // The month comes from CivilFromSerial, so 1 to 12 selects index 0 to 11.
            out += (p.width == 3 ? settings.shortMonthNames
                                 : settings.longMonthNames)[static_cast<std::size_t>(d.month - 1)];
            break;
        default: out += p.text; break;
        }
    }
    return out;
}

std::string DateTextWriter::list(double date) const
{
    std::string text = plain(date);
    // plain already gave an empty text for such a serial, and no time is added to it.
    if (!SerialInRange(date))
        return text;
    // The time of day is the fraction's size, also before 1899-12-30.
    double fraction = std::fabs(date - std::trunc(date));
    if (fraction != 0.0) {
        // Rounded to whole milliseconds: a fraction of 0.25 gives 21600000, six in the morning.
        auto ms = static_cast<int>(std::llround(fraction * 86400000.0));
        // A fraction just under one can round to a full day, which would show hour 24, so it is
        // held at the day's last millisecond.
        if (ms >= 86400000)
            ms = 86400000 - 1;
        text += ' ';
        text += formatTime(ms, settings);
    }
    return text;
}

std::string PlainDateText(double date, const DateSettings& settings)
{
    return DateTextWriter(settings).plain(date);
}

std::string EditDateText(double date, const DateSettings& settings)
{
    DateSettings typing = settings;
    // Years in full and month names as numbers, so readTypedDay can read the text back.
    typing.shortDateFormat = fullYearFormat(settings.shortDateFormat, MonthNames::AsNumbers);
    return DateTextWriter(typing).plain(date);
}

std::string ListDateText(double date, const DateSettings& settings)
{
    return DateTextWriter(settings).list(date);
}

namespace {

// The day a typed text names, and whether its year was a two-digit one that
// the reading placed in the current century.
struct TypedDay {
    CivilDate date;
    bool centuryAdded = false;
};

std::optional<TypedDay> readTypedDay(const std::string& text, const DateSettings& settings, CivilDate today)
{
    // The first of d, m, y or e in the format sets the order; m first, or none of them, means
    // month, day, year.
    enum class Order { MDY, DMY, YMD } order = Order::MDY;
    for (char ch : settings.shortDateFormat) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (c == 'd') { order = Order::DMY; break; }
        if (c == 'y' || c == 'e') { order = Order::YMD; break; }
        if (c == 'm') break;
    }
    // An empty separator would match at every position, so "/" takes its place.
    const std::string sep = settings.dateSeparator.empty() ? "/" : settings.dateSeparator;

    std::size_t pos = 0;
    auto skipBlanks = [&] {
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
    };
    auto scanNumber = [&](int& value) {
        skipBlanks();
        std::size_t start = pos;
        value = 0;
        // A fifth significant digit is never read, so it makes the text fail.
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) && value < 1000)
            value = value * 10 + (text[pos++] - '0');
        return pos > start;
    };
    auto scanSeparator = [&] {
        skipBlanks();
        if (text.compare(pos, sep.size(), sep) != 0)
            return false;
        pos += sep.size();
        return true;
    };

    int n1 = 0, n2 = 0, n3 = 0;
    // Blanks may surround each number and separator: " 3 / 4 " reads as two numbers.
    if (!scanNumber(n1) || !scanSeparator() || !scanNumber(n2))
        return std::nullopt;
    bool three = false;
    if (scanSeparator()) {
        if (!scanNumber(n3))
            return std::nullopt;
        three = true;
        // One separator after the third number is allowed and ignored: "12/17/1980/" reads.
        scanSeparator();
    }
    skipBlanks();
    // Anything left over, such as a fourth number or a letter, makes the text name no day.
    if (pos != text.size())
        return std::nullopt;

    int day, month, year;
    if (three) {
        switch (order) {
        case Order::DMY: day = n1, month = n2, year = n3; break;
        case Order::YMD: year = n1, month = n2, day = n3; break;
        default: month = n1, day = n2, year = n3; break;
        }
    } else {
        // A two-number text takes today's year, and centuryAdded stays false for it.
        year = today.year;
        if (order == Order::DMY)
            day = n1, month = n2;
        else
            month = n1, day = n2;
    }
    bool centuryAdded = false;
    // A year of 0 to 99 goes into today's century: "80" read in 2026 becomes 2080; 100 and above
    // stay as typed, so "500" is the year 500.
    if (year >= 0 && year <= 99) {
        year += today.year / 100 * 100;
        centuryAdded = three;
    }
    // Checked last, so "2/30/2024" or a month of 13 gives nothing.
    if (!IsCivilDay({year, month, day}))
        return std::nullopt;
    return TypedDay{{year, month, day}, centuryAdded};
}

} // namespace

std::optional<double> TryParseDateText(const std::string& text, const DateSettings& settings,
                                       CivilDate today)
{
    const std::optional<TypedDay> typed = readTypedDay(text, settings, today);
    if (!typed)
        return std::nullopt;
    return DateSerial(typed->date);
}

std::optional<CenturyChoice> LaterCenturyReading(const std::string& text, const DateSettings& settings,
                                                 CivilDate today)
{
    const std::optional<TypedDay> typed = readTypedDay(text, settings, today);
    // Only a three-number text with a two-digit year placed after today's year offers the earlier
    // century.
    if (!typed || !typed->centuryAdded || typed->date.year <= today.year)
        return std::nullopt;
    const CivilDate earlier{typed->date.year - 100, typed->date.month, typed->date.day};
    // A leap day can vanish a century back: 2000-02-29 has no 1900-02-29.
    if (!IsCivilDay(earlier))
        return std::nullopt;
    return CenturyChoice{typed->date, earlier};
}

std::string DayMonthYearText(CivilDate date, const DateSettings& settings)
{
    // Also keeps the month index into the long month names in range.
    if (!IsCivilDay(date))
        return {};
    return std::to_string(date.day) + ' ' + settings.longMonthNames[static_cast<std::size_t>(date.month - 1)] + ' '
           + std::to_string(date.year);
}

double ParseDateText(const std::string& text, const DateSettings& settings, CivilDate today)
{
    if (const std::optional<double> date = TryParseDateText(text, settings, today))
        return *date;
    throw Failure(MessageText{QT_TRANSLATE_NOOP("Messages", "'%1' is not a valid date"), {text}});
}

std::string DateFormatHint(const DateSettings& settings)
{
    const std::string& f = settings.shortDateFormat;
    std::string hint;
    for (std::size_t i = 0; i < f.size();) {
        // Quoted literals keep their quotes; other letters stay as the format writes them, and
        // only '/' changes.
        if (f[i] == '"' || f[i] == '\'') {
            i = keepQuoted(f, i, hint);
        } else {
            hint += f[i] == '/' ? settings.dateSeparator : std::string(1, f[i]);
            ++i;
        }
    }
    return hint;
}

std::string ShortenDateFormat(const std::string& format)
{
    std::string lower = format;
    // Lower-cased byte by byte, so a position found in lower is the same position in format.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto p = lower.find("mmm");
    if (p == std::string::npos)
        return format;
    std::string shorter = format;
    // Erasing one letter of the run turns mmm into mm and mmmm into mmm, the long name into the
    // short one.
    shorter.erase(p, 1);
    return shorter;
}

DateSettings WithFullYears(const DateSettings& settings)
{
    DateSettings full = settings;
    // Kept leaves month name runs alone, so only the years change.
    full.shortDateFormat = fullYearFormat(settings.shortDateFormat, MonthNames::Kept);
    return full;
}

DateSettings WithShortenedFormat(const DateSettings& settings)
{
    DateSettings shortened = settings;
    shortened.shortDateFormat = ShortenDateFormat(settings.shortDateFormat);
    return shortened;
}

} // namespace kestrin
