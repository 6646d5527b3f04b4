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

TEST(ListForMessage, ShowsTheFirstTenThenHowManyMore)
{
    std::vector<std::string> items;
    for (int i = 1; i <= 2000; ++i)
        items.push_back("m" + std::to_string(i));
    EXPECT_EQ(kestrin::listForMessage({}), "");
    EXPECT_EQ(kestrin::listForMessage({"a", "b"}), "a\nb");
    EXPECT_EQ(kestrin::listForMessage(std::vector<std::string>(items.begin(), items.begin() + 10)),
              "m1\nm2\nm3\nm4\nm5\nm6\nm7\nm8\nm9\nm10");
    EXPECT_EQ(kestrin::listForMessage(std::vector<std::string>(items.begin(), items.begin() + 11)),
              "m1\nm2\nm3\nm4\nm5\nm6\nm7\nm8\nm9\nm10\nand 1 more");
    EXPECT_EQ(kestrin::listForMessage(items), "m1\nm2\nm3\nm4\nm5\nm6\nm7\nm8\nm9\nm10\nand 1990 more");
}

TEST(BoundedMessageText, KeepsShortTextsAndCapsLinesAndLength)
{
    auto lines = [](int n, const std::string& each) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += (i ? "\n" : "") + each;
        return text;
    };
    const std::string twenty = lines(20, "x");
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"short", "Invalid Date: 31.02.", "Invalid Date: 31.02."},
        {"twenty lines", twenty, twenty},
        {"twenty lines and a line break", twenty + "\n", twenty},
        {"twenty-one lines", lines(21, "x"), twenty + "\nand 1 more line"},
        {"2000 lines", lines(2000, "x"), twenty + "\nand 1980 more lines"},
        {"one long line", std::string(5000, 'y'), std::string(1500, 'y') + "..."},
        {"cut inside a character", std::string(1499, 'y') + "\xC3\xA9" + "z", std::string(1499, 'y') + "..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kestrin::boundedMessageText(c.in), c.out) << c.what;
}
