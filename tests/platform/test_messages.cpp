#include "platform/Messages.h"

#include <gtest/gtest.h>

using kestrin::errorReportText;

TEST(ErrorReportText, AddsFullStopOnlyAfterCharactersSortingAfterIt)
{
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"'x' is not a valid date", "'x' is not a valid date."},
        {"Unable to write to /a/b.ini", "Unable to write to /a/b.ini."},
        {"Ends with a full stop.", "Ends with a full stop."},
        {"Ends with a comma,", "Ends with a comma,"},   // ',' sorts before '.'
        {"Ends with a dash-", "Ends with a dash-"},
        {"Ends with a slash/", "Ends with a slash/."},  // '/' sorts after '.'
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorReportText(c.in), c.out) << c.in;
}
