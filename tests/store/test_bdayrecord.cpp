/*
 * Checks the fixed byte layout of TBdayRecord: a length byte, then up to twenty name bytes in
 * Windows-1252, an eight-byte little-endian double date at offset 24, a toggle byte at 32 and a
 * four-byte little-endian warn count at 36. Setters write only their own field, so the other bytes
 * of the slot keep what they held. exchangeEvents swaps the name area, date and toggle, while each
 * record keeps its own warn days and filler.
 */
#include "store/BdayRecord.h"

#include <gtest/gtest.h>

#include <cstring>

using kestrin::TBdayRecord;

// The warn count 0x01020304 puts its lowest byte, 4, at offset 36 and its highest, 1, at offset
// 39. The eight date bytes likewise run from lowest to highest, and -3 round-trips through the
// signed warn field.
TEST(BdayRecord, FieldsSitAtTheirOffsetsLittleEndian)
{
    TBdayRecord r;
    r.setName("Ann");
    r.setDate(36519.0);  // 1999-12-25: 0x40E1D4E000000000
    r.setToggleOff(true);
    r.setWarnDays(0x01020304);
    const std::uint8_t expectedDate[8] = {0, 0, 0, 0, 0xE0, 0xD4, 0xE1, 0x40};
    EXPECT_EQ(r.bytes[0], 3);
    EXPECT_EQ(std::memcmp(&r.bytes[1], "Ann", 3), 0);
    EXPECT_EQ(std::memcmp(&r.bytes[24], expectedDate, 8), 0);
    EXPECT_EQ(r.bytes[32], 1);
    EXPECT_EQ(r.bytes[36], 4);
    EXPECT_EQ(r.bytes[39], 1);
    EXPECT_EQ(r.Date(), 36519.0);
    EXPECT_TRUE(r.ToggleOff());
    EXPECT_EQ(r.WarnDays(), 0x01020304);
    r.setWarnDays(-3);
    EXPECT_EQ(r.WarnDays(), -3);
}

// Input is UTF-8, and the cut counts characters, not bytes: twenty-one two-byte é store as twenty
// single 0xE9 bytes and show again as UTF-8. A character outside Windows-1252 is stored and shown
// as ?.
TEST(BdayRecord, NamesAreCutToTwentyCharactersInWindows1252)
{
    struct Case { const char* in; const char* stored; const char* shown; };
    const Case cases[] = {
        {"abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},
        {"abcdefghijklmnopqrst", "abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},
        {"", "", ""},
        // 21 characters of two UTF-8 bytes each: the cut counts characters.
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         "\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"Zhe \xD0\x96", "Zhe ?", "Zhe ?"},
    };
    for (const auto& c : cases) {
        TBdayRecord r;
        r.setName(c.in);
        EXPECT_EQ(r.NameBytes(), c.stored) << c.in;
        EXPECT_EQ(r.Name(), c.shown) << c.in;
    }
}

// Byte 3 lies past the two name bytes, 21 is the last name byte and 36 is in the warn field. All
// keep 0x55, so a shorter name does not clear the old tail.
TEST(BdayRecord, SettingANameKeepsTheRestOfTheSlot)
{
    TBdayRecord r;
    r.bytes.fill(0x55);
    r.setName("Bo");
    EXPECT_EQ(r.bytes[0], 2);
    EXPECT_EQ(r.bytes[3], 0x55) << "name bytes after the length stay";
    EXPECT_EQ(r.bytes[21], 0x55);
    EXPECT_EQ(r.bytes[36], 0x55);
}

// A length byte of 255 is read as 20, so the name does not run into the date at offset 24.
TEST(BdayRecord, DamagedLengthReadsTwentyCharactersAtMost)
{
    TBdayRecord r;
    r.bytes.fill('x');
    r.bytes[0] = 255;
    EXPECT_EQ(r.NameBytes().size(), 20u);
    EXPECT_EQ(r.Name(), std::string(20, 'x'));
}

TEST(BdayRecord, ExchangeMovesTheEventAndLeavesWarnDaysAndFiller)
{
    TBdayRecord a, b;
    a.bytes.fill(0xAA);
    b.bytes.fill(0xBB);
    a.setName("first");
    a.setDate(1.0);
    b.setName("second one");
    b.setDate(2.0);
    b.setToggleOff(true);
    TBdayRecord::exchangeEvents(a, b);
    EXPECT_EQ(a.Name(), "second one");
    EXPECT_EQ(a.Date(), 2.0);
    EXPECT_TRUE(a.ToggleOff());
    EXPECT_EQ(b.Name(), "first");
    EXPECT_EQ(b.bytes[10], 0xAA) << "the name's tail travels with it";
    for (int i : {21, 22, 23, 33, 34, 35, 36, 39}) {
        EXPECT_EQ(a.bytes[static_cast<std::size_t>(i)], 0xAA) << i;
        EXPECT_EQ(b.bytes[static_cast<std::size_t>(i)], 0xBB) << i;
    }
}
