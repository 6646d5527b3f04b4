/*
 * Tests the message text helpers. errorReportText decides on a final full stop; FillPlaceholders
 * substitutes numbered arguments; English picks the singular or plural sentence of a MessageText
 * and appends its further lines. listForMessage and boundedMessageText shorten long lists and long
 * texts so that messages stay readable.
 */
#include "platform/MessageText.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

using kestrin::errorReportText;
using kestrin::MessageText;

// The full stop is added only when the last character compares greater than '.': '/' (0x2F) gets
// one, while ',' (0x2C) and '-' (0x2D) do not. Empty text stays empty.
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

// A message of the core reads in English exactly as the sentence it was
// glued from before it had an id: each placeholder once, in one pass.
TEST(FillPlaceholders, PutsEachArgumentInItsPlaceOnce)
{
    struct Case {
        const char* pattern;
        std::vector<std::string> args;
        const char* out;
    };
    // Substitution is a single pass: "100%2" brought in by an argument is not scanned again. A
    // placeholder with no argument, or a lone %, stays literal, and the same placeholder may
    // repeat.
    const Case cases[] = {
        {"This program is limited to %1 entries.\n The limit has been reached.", {"500"},
         "This program is limited to 500 entries.\n The limit has been reached."},
        {"%2 before %1", {"one", "two"}, "two before one"},
        {"the first %3 are kept; the other %3", {"a", "b", "500"}, "the first 500 are kept; the other 500"},
        {"an argument's own %2 stays: %1", {"100%2", "x"}, "an argument's own x stays: 100%2"},
        {"no argument for %2", {"a"}, "no argument for %2"},
        {"100% sure, %1", {"yes"}, "100% sure, yes"},
        {"ends in %", {}, "ends in %"},
        {" Enter a name first", {}, " Enter a name first"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kestrin::FillPlaceholders(c.pattern, c.args), c.out) << c.pattern;
}

// A message with a number reads its English sentence for one or for more,
// with the number for %n, and its further lines after it.
TEST(EnglishMessage, ChoosesTheSentenceForTheCountAndAddsItsLines)
{
    struct Case {
        MessageText message;
        const char* text;
    };
    // A count of 1 picks the singular sentence, while 0 and 21 pick the plural. Without a count,
    // %n stays literal, and a %n inside an argument is not replaced. Each further line is chosen
    // by its own count and joined with a newline.
    const Case cases[] = {
        {{"in %n days", {}, 1, "in %n day"}, "in 1 day"},
        {{"in %n days", {}, 0, "in %n day"}, "in 0 days"},
        {{"in %n days", {}, 21, "in %n day"}, "in 21 days"},
        {{"%n of %1 read", {"%n"}, 3}, "3 of %n read"},
        {{"no count: 100%n", {}}, "no count: 100%n"},
        {{"%n events exported to %1.", {"a%1b"}, 1, "%n event exported to %1.",
          {{"%n events were left out.", {}, 2, "%n event was left out."}}},
         "1 event exported to a%1b.\n2 events were left out."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kestrin::English(c.message), c.text);
}

TEST(ListForMessage, ShowsTheFirstTenThenHowManyMore)
{
    std::vector<std::string> items;
    for (int i = 1; i <= 2000; ++i)
        items.push_back("m" + std::to_string(i));
    // The first ten items are joined by newlines, and anything beyond is summarised: 2000 items
    // give "and 1990 more".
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
    // Joins n copies of each with newlines, with no trailing newline.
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
    // Text is capped at twenty lines plus a summary line, singular for one: 2000 lines give "and
    // 1980 more lines", and a trailing newline is dropped. A longer line is cut to 1500 characters
    // plus "...". The cut never splits a character, so 1499 'y's followed by a two-byte character
    // keep only the 'y's.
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
