/*
 * Checks how QtSystemInfo turns Qt's locale date and time patterns into the program's own pattern
 * letters and date separator, how it picks the locale name that governs dates from LC_ALL, LC_TIME
 * and LANG, and what it reads from the running system. The conversions and the locale choice are
 * static functions fed explicit inputs, so only the last test depends on the machine and its
 * clock.
 */
#include "platform/qt/QtSystemInfo.h"

#include <QString>

#include <gtest/gtest.h>

#include <ctime>
#include <unistd.h>

using kestrin::QtSystemInfo;

TEST(QtSystemInfo, DatePatternsBecomeTheProgramsLetters)
{
    // The separator is an out-parameter: a pattern with no separator of its own still yields "/",
    // as "d MMM yyyy" shows, and a leading weekday part such as "dddd, " is dropped from the
    // result.
    struct Case { const char* qt; const char* ours; const char* separator; };
    const Case cases[] = {
        {"M/d/yy", "M/d/yy", "/"},
        {"dd.MM.yyyy", "dd.MM.yyyy", "."},
        {"yyyy-MM-dd", "yyyy-MM-dd", "-"},
        {"d MMM yyyy", "d MMM yyyy", "/"},
        {"dd/MM/yyyy", "dd/MM/yyyy", "/"},
        {"y. MM. dd.", "yy. MM. dd.", "."},
        {"dddd, d.MMMM yyyy", "d.MMMM yyyy", "."},
        // Quoted literal text is left out with its blanks and punctuation.
        {"d 'de' MMMM", "d MMMM", "/"},
        {"d.MM.yy '\xd0\xb3'.", "d.MM.yy", "."},
        // Direction marks are no separators.
        {"d\u200F/M\u200F/yyyy", "d/M/yyyy", "/"},
        {"\u200Fyyyy\u061C-MM-dd", "yyyy-MM-dd", "-"},
    };
    for (const auto& c : cases) {
        std::string separator;
        EXPECT_EQ(QtSystemInfo::convertDatePattern(QString::fromUtf8(c.qt), separator), c.ours) << c.qt;
        EXPECT_EQ(separator, c.separator) << c.qt;
    }
}

TEST(QtSystemInfo, DatesComeFromTheTimeCategory)
{
    // A null pointer stands for an unset variable; an empty string is set but empty.
    struct Case { const char* lcAll; const char* lcTime; const char* lang; const char* name; };
    const Case cases[] = {
        {"de_DE.UTF-8", "C", "en_US.UTF-8", "de_DE.UTF-8"},
        {nullptr, "de_DE.UTF-8", "C", "de_DE.UTF-8"},
        {"", "C", "de_DE.UTF-8", "C"},
        {nullptr, nullptr, "nl_NL.UTF-8", "nl_NL.UTF-8"},
        {nullptr, "", nullptr, ""},
    };
    // The first variable that is set and not empty wins, in the order LC_ALL, LC_TIME, LANG: for
    // {"", "C", "de_DE.UTF-8"} the empty LC_ALL is passed over and LC_TIME gives "C"; when nothing
    // usable is set the result is "".
    for (const auto& c : cases)
        EXPECT_EQ(QtSystemInfo::timeLocaleName(c.lcAll, c.lcTime, c.lang), c.name);

    // The C and POSIX locales, their UTF-8 spellings and an unknown locale name all give the same
    // plain dates.
    for (const char* plain : {"", "C", "POSIX", "C.UTF-8", "C.utf8", "xx_YY.UTF-8"}) {
        const kestrin::LocaleDates dates = QtSystemInfo::localeDatesFor(plain);
        EXPECT_EQ(dates.shortDateFormat, "") << plain;  // the default m/d/yy
        EXPECT_EQ(dates.dateSeparator, "/") << plain;
    }
    const kestrin::LocaleDates german = QtSystemInfo::localeDatesFor("de_DE.UTF-8");
    EXPECT_EQ(german.shortDateFormat, "dd.MM.yy");
    EXPECT_EQ(german.dateSeparator, ".");
    EXPECT_EQ(german.longMonthNames[2], "M\xc3\xa4rz");
}

TEST(QtSystemInfo, TimePatternsBecomeTheProgramsLetters)
{
    // Minutes become "nn" so they do not clash with the month's "m", "HH" becomes "hh", "AP" and
    // "ap" become "AMPM" and "am/pm", and the zone letter " t" is dropped.
    EXPECT_EQ(QtSystemInfo::convertTimePattern("h:mm:ss AP t"), "h:nn:ss AMPM");
    EXPECT_EQ(QtSystemInfo::convertTimePattern("HH:mm:ss"), "hh:nn:ss");
    EXPECT_EQ(QtSystemInfo::convertTimePattern("h:mm ap"), "h:nn am/pm");
}

TEST(QtSystemInfo, AnswersFromTheSystem)
{
    QtSystemInfo info;
    EXPECT_FALSE(info.logonName().empty());
    if (getuid() == 0) {
        EXPECT_EQ(info.logonName(), "root");
    }

    // Today as the C library sees it; read again when midnight passed meanwhile.
    for (;;) {
        const std::time_t before = std::time(nullptr);
        const kestrin::CivilDate today = info.today();
        std::tm local{};
        localtime_r(&before, &local);
        std::tm after{};
        const std::time_t now = std::time(nullptr);
        localtime_r(&now, &after);
        if (after.tm_mday != local.tm_mday)
            continue;
        EXPECT_EQ(today.year, local.tm_year + 1900);
        EXPECT_EQ(today.month, local.tm_mon + 1);
        EXPECT_EQ(today.day, local.tm_mday);
        break;
    }
}
