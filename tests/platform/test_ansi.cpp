/*
 * Tests the conversion between UTF-8 and the single-byte Windows-1252 code page in both
 * directions, the cutting of UTF-8 text to a number of characters, and the listing of characters
 * the code page cannot hold. utf8ToAnsi turns what it cannot map into "?", and ansiToUtf8 must
 * reverse it for every single byte.
 */
#include "platform/Ansi.h"

#include <gtest/gtest.h>

using namespace kestrin;

TEST(Ansi, Utf8ToWindows1252)
{
    struct Case { const char* utf8; const char* ansi; };
    // Each case pairs the input with the expected bytes. A well-formed character without a
    // mapping, even a four-byte one, becomes a single "?", while each byte of a malformed or
    // overlong sequence becomes its own "?", so the overlong pair gives two.
    const Case cases[] = {
        {"Ann", "Ann"},
        {"Jos\xC3\xA9", "Jos\xE9"},               // é
        {"\xE2\x82\xAC" "5", "\x80" "5"},          // euro sign
        {"\xC5\x92", "\x8C"},                      // Œ
        {"\xE2\x80\x9Cq\xE2\x80\x9D", "\x93q\x94"},  // curly quotes
        {"\xD0\x96", "?"},                         // Cyrillic Zhe is outside
        {"\xF0\x9F\x8E\x82", "?"},                 // emoji
        {"a\xFF" "b", "a?b"},                      // invalid byte
        {"\xC3", "?"},                             // cut sequence
        {"\xC0\xAF", "??"},                        // overlong form
        {"\xC2\x81", "\x81"},                      // undefined byte round trip
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
}

TEST(Ansi, EveryByteRoundTrips)
{
    // All 256 byte values go through ansiToUtf8 and back, including those the code page leaves
    // undefined; the "\xC2\x81" case above shows the UTF-8 side of one of them.
    for (int b = 0; b < 256; ++b) {
        std::string one(1, static_cast<char>(b));
        EXPECT_EQ(utf8ToAnsi(ansiToUtf8(one)), one) << b;
    }
    EXPECT_EQ(ansiToUtf8("\x80\xE9"), "\xE2\x82\xAC\xC3\xA9");
}

TEST(Ansi, CutCountsCharacters)
{
    EXPECT_EQ(cutCharacters("abcdef", 3), "abc");
    EXPECT_EQ(cutCharacters("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9");
    EXPECT_EQ(cutCharacters("ab", 20), "ab");
    // Each invalid byte counts as one character, so a limit of 2 keeps both 0xFF bytes and drops
    // the "a".
    EXPECT_EQ(cutCharacters("\xFF\xFF" "a", 2), "\xFF\xFF");
    EXPECT_EQ(cutCharacters("", 5), "");
}

TEST(Ansi, CharactersOutsideAnsiAreNamedOnce)
{
    using List = std::vector<std::string>;
    // A "?" typed by the user is in the code page and is not listed, unlike the "?" that
    // conversion produces for an unmappable character.
    EXPECT_EQ(charactersOutsideAnsi("Zo\xC3\xAB \xC5\x92 \xE2\x82\xAC ?"), List{});  // ë, Œ, euro, a typed "?"
    // Each outside character is listed once, in order of first appearance: four letters with one
    // repeated yield three entries.
    EXPECT_EQ(charactersOutsideAnsi("\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0"),             // Анна
              (List{"\xD0\x90", "\xD0\xBD", "\xD0\xB0"}));
    EXPECT_EQ(charactersOutsideAnsi("Ji\xC5\x99\xC3\xAD"), List{"\xC5\x99"});        // ř, í
    EXPECT_EQ(charactersOutsideAnsi("a\xF0\x9F\x8E\x82"), List{"\xF0\x9F\x8E\x82"}); // emoji
}
