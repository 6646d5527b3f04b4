/*
 * Checks the store's date text helpers: reading typed dates against a short date format, a
 * separator and today's date, offering an earlier century for a two-digit year that lands after
 * today, and writing serial day numbers back as list, plain, edit and hint texts. Each test builds
 * its DateSettings through the local settings helper, so only the format and the separator change
 * from case to case. Serials count days from 1899-12-30, with any fraction as the time of day.
 * Serials outside years 1 to 9999 print as empty texts, and text that cannot be read makes
 * ParseDateText throw Failure while TryParseDateText returns nothing.
 */
#include "platform/Failure.h"
#include "store/DateTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kestrin;

namespace {

// Fills only the two fields the tests vary; every other DateSettings member keeps its default,
// such as the month names and the long time format that list texts use.
DateSettings settings(const char* format, const char* separator)
{
    DateSettings s;
    s.shortDateFormat = format;
    s.dateSeparator = separator;
    return s;
}

// Today's dates for the two-digit year cases: with today in 1999, 99 reads as 1999, and with today
// in 2026 the same 99 reads as 2099.
const CivilDate k1999{1999, 6, 1};
const CivilDate k2026{2026, 12, 12};

} // namespace

TEST(ParseDateText, ReadsWhatTheUserTypes)
{
    struct Case { const char* name; const char* format; const char* sep; CivilDate today; const char* text; CivilDate expected; };
    // The format sets the order of the numbers: month first for m or for no letter at all, day
    // first for d, and year first for y or e. Two numbers take today's year, and blanks, leading
    // zeros and one trailing separator are accepted. A year below 100 after its zeros are dropped
    // takes today's century, so in 2026 a 0 gives 2000 and 99 gives 2099, while 100 stays year
    // 100.
    const Case cases[] = {
        {"two-digit year, 1900s", "m/d/yy", "/", k1999, "12/25/99", {1999, 12, 25}},
        {"two-digit year, 2000s", "m/d/yy", "/", k2026, "12/25/99", {2099, 12, 25}},
        {"two numbers take this year", "m/d/yy", "/", k2026, "12/25", {2026, 12, 25}},
        {"day first", "dd.MM.yyyy", ".", k2026, "25.12.1999", {1999, 12, 25}},
        {"trailing separator", "dd.MM.yyyy", ".", k2026, "25.12.1999.", {1999, 12, 25}},
        {"day first, two numbers", "dd.MM.yyyy", ".", k2026, "5.3", {2026, 3, 5}},
        {"year first", "yyyy-mm-dd", "-", k2026, "2001-02-03", {2001, 2, 3}},
        {"year first, two numbers are month day", "yyyy-mm-dd", "-", k2026, "2-3", {2026, 2, 3}},
        {"era letter means year first", "ee/m/d", "/", k2026, "2001/2/3", {2001, 2, 3}},
        {"no letter means month first", "", "/", k2026, "2/3/2001", {2001, 2, 3}},
        {"leap day 2000", "m/d/yy", "/", k2026, "2/29/2000", {2000, 2, 29}},
        {"blanks everywhere", "m/d/yy", "/", k2026, "  12 /  25 / 1999  ", {1999, 12, 25}},
        {"leading zeros", "m/d/yy", "/", k2026, "0012/0025/01999", {1999, 12, 25}},
        {"year 0 is this century", "m/d/yy", "/", k2026, "1/1/0", {2000, 1, 1}},
        {"year 100 stays", "m/d/yy", "/", k2026, "1/1/100", {100, 1, 1}},
        {"year 9999", "m/d/yyyy", "/", k2026, "12/31/9999", {9999, 12, 31}},
    };
    for (const auto& c : cases) {
        double serial = ParseDateText(c.text, settings(c.format, c.sep), c.today);
        EXPECT_EQ(CivilFromSerial(serial), c.expected) << c.name;
        // A typed date carries no time of day, so the serial must be a whole number.
        EXPECT_EQ(serial, std::trunc(serial)) << c.name;
        // The optional reader must give the same serial as the throwing one, so the two stay in
        // step.
        EXPECT_EQ(TryParseDateText(c.text, settings(c.format, c.sep), c.today), serial) << c.name;
    }
}

// A birthday typed as 12/17/80 in 2026 reads as 2080; the user is offered 1980.
TEST(LaterCenturyReading, OffersTheEarlierCenturyOnlyForATwoDigitYearAfterThisOne)
{
    struct Case {
        const char* name; const char* format; const char* sep; CivilDate today; const char* text;
        std::optional<CivilDate> read;  // nothing: no question
        // The same day and month a century earlier; it is compared only when read holds a value.
        CivilDate earlier;
    };
    // The question comes only when the year is written as two digits (leading zeros aside), that
    // year lands after today's year, and the day exists. 2/29/96 qualifies because both 1996 and
    // 2096 have a leap day. A year of today or earlier, a four-digit year, two numbers that take
    // today's year, an impossible day, or text that is no date gives no question.
    const Case cases[] = {
        {"a birthday in the eighties", "m/d/yy", "/", k2026, "12/17/80", CivilDate{2080, 12, 17}, {1980, 12, 17}},
        {"next year", "m/d/yy", "/", k2026, "1/5/27", CivilDate{2027, 1, 5}, {1927, 1, 5}},
        {"day first", "dd.MM.yy", ".", k2026, "17.12.80", CivilDate{2080, 12, 17}, {1980, 12, 17}},
        {"year first", "yy-mm-dd", "-", k2026, "80-12-17", CivilDate{2080, 12, 17}, {1980, 12, 17}},
        {"a leap day both centuries have", "m/d/yy", "/", k2026, "2/29/96", CivilDate{2096, 2, 29}, {1996, 2, 29}},
        {"leading zeros are still two digits", "m/d/yy", "/", k2026, "12/17/0080", CivilDate{2080, 12, 17},
         {1980, 12, 17}},
        {"in 1999, a year of the 1900s", "m/d/yy", "/", k1999, "12/25/99", std::nullopt, {}},
        {"this year", "m/d/yy", "/", k2026, "12/31/26", std::nullopt, {}},
        {"an earlier year of this century", "m/d/yy", "/", k2026, "3/4/05", std::nullopt, {}},
        {"four digits", "m/d/yy", "/", k2026, "12/17/2080", std::nullopt, {}},
        {"two numbers take this year", "m/d/yy", "/", k2026, "12/17", std::nullopt, {}},
        {"names no day", "m/d/yy", "/", k2026, "2/30/80", std::nullopt, {}},
        {"not a date", "m/d/yy", "/", k2026, "soon", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        const std::optional<CenturyChoice> choice = LaterCenturyReading(c.text, settings(c.format, c.sep), c.today);
        // ASSERT ends the whole test on a mismatch, so *c.read below is never taken from an empty
        // optional.
        ASSERT_EQ(choice.has_value(), c.read.has_value()) << c.name;
        if (!choice)
            continue;
        EXPECT_EQ(choice->read, *c.read) << c.name;
        EXPECT_EQ(choice->earlier, c.earlier) << c.name;
        // The question's later day is the one the text is stored as without it.
        EXPECT_EQ(CivilFromSerial(ParseDateText(c.text, settings(c.format, c.sep), c.today)), *c.read) << c.name;
    }
}

TEST(DayMonthYearText, NamesTheMonthInTheLocaleAndTheYearInFull)
{
    // Only the month names the cases use are set, at index month minus one: December at 11 and the
    // third month at 2.
    DateSettings german;
    german.longMonthNames[11] = "Dezember";
    german.longMonthNames[2] = "M\xc3\xa4rz";
    EXPECT_EQ(DayMonthYearText({1980, 12, 17}, DateSettings{}), "17 December 1980");
    EXPECT_EQ(DayMonthYearText({2080, 12, 17}, german), "17 Dezember 2080");
    EXPECT_EQ(DayMonthYearText({1904, 3, 1}, german), "1 M\xc3\xa4rz 1904");
    // Month 13 has no name, and the text is empty.
    EXPECT_EQ(DayMonthYearText({1980, 13, 1}, german), "");
}

TEST(ParseDateText, RefusesWithTheTextQuoted)
{
    struct Case { const char* format; const char* sep; const char* text; };
    // The refused texts are: days the calendar lacks (2/30, and 2/29/1900 because 1900 has no leap
    // day), trailing letters, the wrong separator, an empty or missing part, a five-digit year, a
    // month or day out of range, a lone number, a leading or doubled trailing separator, a blank
    // inside a number, and bytes that are not digits.
    const Case cases[] = {
        {"m/d/yy", "/", "2/30/2000"}, {"m/d/yy", "/", "2/29/1900"}, {"m/d/yy", "/", "12/25/99x"},
        {"m/d/yy", "/", "12-25-99"},  {"m/d/yy", "/", "12/25/"},    {"m/d/yy", "/", ""},
        {"m/d/yy", "/", "12/25/19999"}, {"m/d/yy", "/", "13/1/2000"}, {"m/d/yy", "/", "0/1/2000"},
        {"m/d/yy", "/", "1/0/2000"},  {"m/d/yy", "/", "12"},        {"m/d/yy", "/", "/12/25"},
        {"m/d/yy", "/", "12/25/1999//"}, {"m/d/yy", "/", "1 2/3"},  {"m/d/yy", "/", "12/25/1999 x"},
        {"dd.MM.yyyy", ".", "25/12/1999"}, {"m/d/yy", "/", "\xC3\xA9/1"},
    };
    // Both readers must refuse each text. The optional reader returns nothing, and the throwing
    // reader raises Failure with the text quoted unchanged, so an empty text appears as ''.
    for (const auto& c : cases) {
        EXPECT_EQ(TryParseDateText(c.text, settings(c.format, c.sep), k2026), std::nullopt) << c.text;
        try {
            ParseDateText(c.text, settings(c.format, c.sep), k2026);
            // Reached only when ParseDateText returned instead of throwing.
            ADD_FAILURE() << "read: '" << c.text << "'";
        } catch (const Failure& f) {
            EXPECT_EQ(std::string(f.what()), std::string("'") + c.text + "' is not a valid date");
        }
    }
}

TEST(DateTexts, WriteTheShortDateFormat)
{
    // Reassigned in each case below; this first value is never used for writing.
    DateSettings s = settings("m/d/yy", "/");
    const double christmas = DateSerial({1999, 12, 25});
    const double early = DateSerial({2005, 3, 7});
    struct Case { const char* format; const char* sep; double date; const char* expected; };
    // Format letters work in either case, so M/D/YYYY acts as m/d/yyyy. A slash in the format is
    // written as the separator, while '.' and '-' are kept as they are. mmm and mmmm give the
    // short and long month names, yyyy pads year 1 to 0001, and a quoted word is written as it
    // stands.
    const Case cases[] = {
        {"m/d/yy", "/", christmas, "12/25/99"},
        {"M/D/YYYY", "/", early, "3/7/2005"},
        {"mm/dd/yyyy", "-", early, "03-07-2005"},
        {"dd.mm.yyyy", ".", early, "07.03.2005"},
        {"d-mmm-yy", "/", early, "7-Mar-05"},
        {"mmmm d, yyyy", "/", early, "March 7, 2005"},
        {"yyyy/mm/dd", "/", DateSerial({1, 1, 1}), "0001/01/01"},
        {"'on' d/m", "/", early, "on 7/3"},
    };
    for (const auto& c : cases) {
        s = settings(c.format, c.sep);
        EXPECT_EQ(PlainDateText(c.date, s), c.expected) << c.format;
        EXPECT_EQ(ListDateText(c.date, s), c.expected) << "whole days show no time";
    }
}

TEST(DateTexts, OneWriterWritesEveryDateOfAList)
{
    const DateSettings s = settings("'day' d mmm yyyy", "/");
    // One writer is made from the settings and reused for every date, so its text must not depend
    // on the dates it wrote before; the last line repeats the first to check that.
    const DateTextWriter writer(s);
    EXPECT_EQ(writer.list(DateSerial({2005, 3, 7})), "day 7 Mar 2005");
    // A half-day fraction is noon: list appends the long time after the date, while plain leaves
    // it out.
    EXPECT_EQ(writer.list(DateSerial({1999, 12, 25}) + 0.5), "day 25 Dec 1999 12:00:00 PM");
    EXPECT_EQ(writer.plain(DateSerial({1999, 12, 25}) + 0.5), "day 25 Dec 1999");
    EXPECT_EQ(writer.list(DateSerial({1, 1, 1})), "day 1 Jan 0001");
    // A NaN serial gives an empty text and leaves the writer usable for the next date.
    EXPECT_EQ(writer.list(std::nan("")), "");
    EXPECT_EQ(writer.list(DateSerial({2005, 3, 7})), "day 7 Mar 2005");
}

TEST(DateTexts, ListTextShowsATimeOfDayOnlyWhenThereIsOne)
{
    DateSettings s = settings("m/d/yyyy", "/");
    const double day = DateSerial({2005, 3, 7});
    // 0.75 of a day is 18 hours, shown by the default long time format as 6:00:00 PM.
    EXPECT_EQ(ListDateText(day + 0.75, s), "3/7/2005 6:00:00 PM");
    EXPECT_EQ(PlainDateText(day + 0.75, s), "3/7/2005");
    // With hh:nn:ss the hour is padded to two digits and no AM or PM is added, so a quarter day
    // shows as 06:00:00.
    s.longTimeFormat = "hh:nn:ss";
    EXPECT_EQ(ListDateText(day + 0.25, s), "3/7/2005 06:00:00");
    // Before the epoch the fraction still counts forwards from midnight.
    EXPECT_EQ(ListDateText(-1.25, s), "12/29/1899 06:00:00");
}

TEST(DateTexts, DatesOutsideTheCalendarShowEmpty)
{
    DateSettings s;
    // -693594 is the day before 1/1/0001, and 2958466 is the day after the last serial that still
    // prints. These, NaN, both infinities and huge values all fall outside SerialInRange.
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(), -693594.0, 2958466.0, 1e300, -1e300};
    for (double d : bad) {
        EXPECT_FALSE(SerialInRange(d)) << d;
        EXPECT_EQ(PlainDateText(d, s), "") << d;
        EXPECT_EQ(ListDateText(d, s), "") << d;
    }
    // The first and last valid days still print. The default m/d/yy shows their years as 01 and
    // 99, and plain text drops the half day on the last one.
    EXPECT_EQ(PlainDateText(-693593.0, s), "1/1/01");
    EXPECT_EQ(PlainDateText(2958465.5, s), "12/31/99");
}

TEST(DateTexts, SerialsCountFromTheEndOf1899)
{
    EXPECT_EQ(DateSerial({1899, 12, 30}), 0.0);
    EXPECT_EQ(DateSerial({2000, 1, 1}), 36526.0);
    EXPECT_EQ(DateSerial({1, 1, 1}), -693593.0);
    // The time fraction is dropped: 36526.9 is still 1/1/2000.
    EXPECT_EQ(CivilFromSerial(36526.9), (CivilDate{2000, 1, 1}));
    EXPECT_EQ(CivilFromSerial(1e300), (CivilDate{1, 1, 1})) << "no overflow on damaged dates";
    // Round trip across the whole valid range in steps of 997 days, from 1/1/0001 up to, but not
    // including, 2958466.
    for (double d = -693593; d < 2958466; d += 997)
        EXPECT_EQ(DateSerial(CivilFromSerial(d)), d);
}

TEST(DateTexts, LocaleWithoutFormatGivesMonthDayYear)
{
    // A locale that gives no short format falls back to m/d/yy.
    LocaleDates none;
    EXPECT_EQ(DateSettings::fromLocale(none).shortDateFormat, "m/d/yy");
    LocaleDates german;
    // The locale's slash is written as its own separator, so dd/mm/yyyy with '.' prints
    // 07.03.2005.
    german.shortDateFormat = "dd/mm/yyyy";
    german.dateSeparator = ".";
    DateSettings s = DateSettings::fromLocale(german);
    EXPECT_EQ(s.shortDateFormat, "dd/mm/yyyy");
    EXPECT_EQ(PlainDateText(DateSerial({2005, 3, 7}), s), "07.03.2005");
}

TEST(DateTexts, ShortenDateFormatDropsOneMonthLetter)
{
    EXPECT_EQ(ShortenDateFormat("dd-MMM-yy"), "dd-MM-yy");
    EXPECT_EQ(ShortenDateFormat("mmmm d, yyyy"), "mmm d, yyyy");
    EXPECT_EQ(ShortenDateFormat("m/d/yy"), "m/d/yy");
    // One month letter is removed from a run of three or more, in either case, and a lone m is
    // left alone. In MmM the first letter goes, which leaves mM.
    EXPECT_EQ(ShortenDateFormat("MmM"), "mM");
}

// The program's own windows write every year in full, keeping the rest of
// the format: dates a century apart never read the same.
TEST(DateTexts, FullYearsTellTheCenturies)
{
    struct Case { const char* format; const char* sep; CivilDate date; const char* expected; };
    // Any year field becomes four digits, even a single y, and year 33 prints as 0033. Month
    // names, other punctuation and quoted text are left as they were.
    const Case cases[] = {
        {"m/d/yy", "/", {1904, 2, 29}, "2/29/1904"},
        {"m/d/yy", "/", {2096, 2, 29}, "2/29/2096"},
        {"dd.MM.yy", ".", {33, 4, 2}, "02.04.0033"},
        {"dd-MMM-yy", "-", {1999, 12, 25}, "25-Dec-1999"},  // month names stay
        {"yyyy. MM. dd.", ".", {1985, 3, 15}, "1985. 03. 15."},
        {"'yy' d/m/y", "/", {1985, 3, 15}, "yy 15/3/1985"},  // a quoted literal stays
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlainDateText(DateSerial(c.date), WithFullYears(settings(c.format, c.sep))), c.expected) << c.format;
}

TEST(DateTexts, EditTextReadsBackAsTheSameDay)
{
    struct Case { const char* format; const char* sep; CivilDate date; const char* expected; bool readable; };
    // The edit text writes month names as two-digit numbers and years in four digits, so reading
    // it back gives the same day. readable marks the cases where that round trip is checked.
    const Case cases[] = {
        {"m/d/yy", "/", {1985, 3, 15}, "3/15/1985", true},
        {"dd.MM.yy", ".", {1931, 4, 2}, "02.04.1931", true},
        {"dd/mm/yy", ".", {2085, 3, 15}, "15.03.2085", true},
        {"dd-MMM-yy", "-", {1999, 12, 25}, "25-12-1999", true},
        {"yyyy. MM. dd.", ".", {1985, 3, 15}, "1985. 03. 15.", true},
        {"mmmm d, yyyy", "/", {2005, 3, 7}, "03 7, 2005", false},  // no separator: unreadable anyway
        {"'yy' d/m/yy", "/", {1985, 3, 15}, "yy 15/3/1985", false},
    };
    // Today matters only for two-digit years, and the edit texts write four.
    const CivilDate today{2026, 12, 12};
    for (const auto& c : cases) {
        const DateSettings s = settings(c.format, c.sep);
        const double date = DateSerial(c.date);
        EXPECT_EQ(EditDateText(date, s), c.expected) << c.format;
        if (c.readable) {
            EXPECT_EQ(ParseDateText(EditDateText(date, s), s, today), date) << c.format;
        }
    }
}

TEST(DateTexts, HintShowsTheSeparatorTyped)
{
    // The hint is the format with each slash written as the separator, so a format that already
    // uses the separator comes back unchanged.
    EXPECT_EQ(DateFormatHint(settings("dd/MM/yy", ".")), "dd.MM.yy");
    EXPECT_EQ(DateFormatHint(settings("dd.MM.yy", ".")), "dd.MM.yy");
    EXPECT_EQ(DateFormatHint(settings("dd-MM-yy", "-")), "dd-MM-yy");
    EXPECT_EQ(DateFormatHint(settings("m/d/yy", "/")), "m/d/yy");
    EXPECT_EQ(DateFormatHint(settings("yyyy/mm/dd", "-")), "yyyy-mm-dd");
}
