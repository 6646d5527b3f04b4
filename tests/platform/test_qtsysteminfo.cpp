#include "platform/qt/QtSystemInfo.h"

#include <QString>

#include <gtest/gtest.h>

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
    kestrin::CivilDate today = info.today();
    EXPECT_GE(today.year, 2000);
}
