#include "platform/qt/QtSystemInfo.h"

#include <QString>

#include <gtest/gtest.h>

#include <ctime>
#include <unistd.h>

using kestrin::QtSystemInfo;

TEST(QtSystemInfo, DatePatternsBecomeTheProgramsLetters)
{
    struct Case { const char* qt; const char* ours; const char* separator; };
    const Case cases[] = {
        {"M/d/yy", "m/d/yy", "/"},
        {"dd.MM.yyyy", "dd/mm/yyyy", "."},
        {"yyyy-MM-dd", "yyyy/mm/dd", "-"},
        {"d MMM yyyy", "d mmm yyyy", "/"},
        {"dd/MM/yyyy", "dd/mm/yyyy", "/"},
        {"y. MM. dd.", "yy/ mm/ dd/", "."},
        {"dddd, d.MMMM yyyy", "d/mmmm yyyy", "."},
        {"d 'de' MMMM", "d \"de\" mmmm", "/"},
    };
    for (const auto& c : cases) {
        std::string separator;
        EXPECT_EQ(QtSystemInfo::convertDatePattern(QString::fromUtf8(c.qt), separator), c.ours) << c.qt;
        EXPECT_EQ(separator, c.separator) << c.qt;
    }
}

TEST(QtSystemInfo, TimePatternsBecomeTheProgramsLetters)
{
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
