/*
 * Tests IniFile, which reads and writes keys in bracketed sections of a profile-style text file.
 * The read tests feed a table of file texts through readString, readInteger and readBool, and
 * check both matches and the cases that fall back to the default. The write tests compare the
 * whole file text after a change, so any line the writer should leave alone is checked byte for
 * byte. FaultyFileOps stands in for file operations: it counts renames, and it can make a create,
 * a sync or a rename fail. Counting the files in the folder afterwards shows that no temporary
 * file stays.
 */
#include "platform/Failure.h"
#include "platform/IniFile.h"
#include "support/FakeSystemInfo.h"
#include "support/FaultyFileOps.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

using kestrin::Failure;
using kestrin::IniFile;
using kestrin::test::FaultyFileOps;
using kestrin::test::TempDir;
using kestrin::test::filesIn;
using kestrin::test::readText;
using kestrin::test::writeText;

TEST(IniFileRead, FollowsTheProfileRules)
{
    struct Case { const char* name; const char* file; const char* section; const char* key; const char* expected; };
    // Each case rewrites the file and builds a new IniFile. "(default)" marks a lookup that finds
    // nothing, for example a key that sits only in a second [OPTIONS] section, since only the
    // first such section is searched.
    const Case cases[] = {
        {"plain", "[OPTIONS]\nSort by=2\n", "OPTIONS", "Sort by", "2"},
        {"section and key without case", "[options]\nSORT BY=2\n", "OPTIONS", "Sort by", "2"},
        {"blanks around names and values", "  [ OPTIONS ]  \n  Sort by   =   2  \n", "OPTIONS", "Sort by", "2"},
        {"quoted value", "[OPTIONS]\nName=\" a b \"\n", "OPTIONS", "Name", " a b "},
        {"single quotes", "[OPTIONS]\nName=' x '\n", "OPTIONS", "Name", " x "},
        {"mismatched quotes kept", "[OPTIONS]\nName=\"x'\n", "OPTIONS", "Name", "\"x'"},
        {"first duplicate key wins", "[OPTIONS]\nk=1\nk=2\n", "OPTIONS", "k", "1"},
        {"first duplicate section wins", "[OPTIONS]\na=1\n[OPTIONS]\nk=2\n", "OPTIONS", "k", "(default)"},
        {"comment line", "[OPTIONS]\n;k=1\nk=2\n", "OPTIONS", "k", "2"},
        {"semicolon inside a value", "[OPTIONS]\nk=a;b\n", "OPTIONS", "k", "a;b"},
        {"text after bracket ignored", "[OPTIONS] junk\nk=3\n", "OPTIONS", "k", "3"},
        {"CR LF endings", "[OPTIONS]\r\nk=4\r\n", "OPTIONS", "k", "4"},
        {"CR endings", "[OPTIONS]\rk=5\rm=6", "OPTIONS", "m", "6"},
        {"byte-order mark", "\xEF\xBB\xBF[OPTIONS]\nk=7\n", "OPTIONS", "k", "7"},
        {"key in another section", "[OTHER]\nk=1\n[OPTIONS]\nj=1\n", "OPTIONS", "k", "(default)"},
        {"key before any section", "k=1\n[OPTIONS]\n", "OPTIONS", "k", "(default)"},
        {"empty value", "[OPTIONS]\nk=\n", "OPTIONS", "k", ""},
        {"value with equals sign", "[OPTIONS]\nk=a=b\n", "OPTIONS", "k", "a=b"},
    };
    TempDir dir;
    const auto path = dir.path() / "x.ini";
    for (const auto& c : cases) {
        writeText(path, c.file);
        EXPECT_EQ(IniFile(path.string()).readString(c.section, c.key, "(default)"), c.expected) << c.name;
    }
}

TEST(IniFileRead, MissingFileGivesDefault)
{
    TempDir dir;
    // A missing file yields the caller's default for every type, and reading it must not create
    // the file.
    IniFile ini((dir.path() / "none.ini").string());
    EXPECT_EQ(ini.readString("OPTIONS", "k", "d"), "d");
    EXPECT_EQ(ini.readInteger("OPTIONS", "k", 7), 7);
    EXPECT_TRUE(ini.readBool("OPTIONS", "k", true));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "none.ini"));
}

TEST(IniFileRead, IntegersAreDecimalOrHexElseDefault)
{
    struct Case { const char* text; int expected; };
    // Decimal with an optional sign, or hex with a 0x or 0X prefix, are accepted. 0xFFFFFFFF fits
    // in 32 bits and wraps to -1, while 2147483648 and 0x100000000 are out of range and give the
    // default, as do trailing junk, a bare prefix and a blank after the sign.
    const Case cases[] = {
        {"2", 2}, {"0x2", 2}, {"0X1f", 31}, {"258", 258}, {"-5", -5}, {"+5", 5},
        {"abc", 99}, {"", 99}, {"12abc", 99}, {"0x", 99}, {"0xg", 99}, {"1.5", 99},
        {"2147483647", 2147483647}, {"2147483648", 99}, {"0xFFFFFFFF", -1},
        {"0x100000000", 99}, {"- 5", 99},
    };
    TempDir dir;
    const auto path = dir.path() / "x.ini";
    for (const auto& c : cases) {
        writeText(path, std::string("[OPTIONS]\nk=") + c.text + "\n");
        EXPECT_EQ(IniFile(path.string()).readInteger("OPTIONS", "k", 99), c.expected) << c.text;
    }
}

TEST(IniFileRead, BooleansAreIntegersNonzeroTrue)
{
    TempDir dir;
    const auto path = dir.path() / "x.ini";
    // ini is built before the file exists, and each read sees the latest text, so nothing is
    // cached when the object is constructed.
    IniFile ini(path.string());
    writeText(path, "[OPTIONS]\nk=5\n");
    EXPECT_TRUE(ini.readBool("OPTIONS", "k", false));
    writeText(path, "[OPTIONS]\nk=0\n");
    EXPECT_FALSE(ini.readBool("OPTIONS", "k", true));
    writeText(path, "[OPTIONS]\nk=yes\n");
    // "yes" is not an integer, so readBool returns whichever default it is given.
    EXPECT_TRUE(ini.readBool("OPTIONS", "k", true));
    EXPECT_FALSE(ini.readBool("OPTIONS", "k", false));
}

TEST(IniFileWrite, ChangesOnlyItsOwnLine)
{
    struct Case { const char* name; const char* before; const char* key; const char* value; const char* after; };
    // The key is written with the caller's spelling, and a replaced line loses the blanks around
    // '='. A new file gets CR LF, while an existing file keeps its line endings and byte-order
    // mark. A new key goes after the last non-blank line of its section, and a new section is
    // added after one blank line, with the missing final newline supplied.
    const Case cases[] = {
        {"new file", "", "Sort by", "2", "[OPTIONS]\r\nSort by=2\r\n"},
        {"replace keeps everything else",
         "; note\n[OPTIONS]\nSort by = 1\nAscending Sort=1\n[Other]\nx=y\n", "SORT BY", "2",
         "; note\n[OPTIONS]\nSORT BY=2\nAscending Sort=1\n[Other]\nx=y\n"},
        {"new key goes to the end of its section",
         "[OPTIONS]\nA=1\n\n[Other]\nx=y\n", "Sort by", "0",
         "[OPTIONS]\nA=1\nSort by=0\n\n[Other]\nx=y\n"},
        {"new section appended after a blank line", "[Other]\nx=y", "Sort by", "1",
         "[Other]\nx=y\n\n[OPTIONS]\nSort by=1\n"},
        {"CR LF kept", "[OPTIONS]\r\nk=1\r\n", "k", "2", "[OPTIONS]\r\nk=2\r\n"},
        {"byte-order mark kept", "\xEF\xBB\xBF[OPTIONS]\nk=1\n", "k", "2", "\xEF\xBB\xBF[OPTIONS]\nk=2\n"},
        {"first duplicate changed", "[OPTIONS]\nk=1\nk=3\n", "k", "2", "[OPTIONS]\nk=2\nk=3\n"},
    };
    TempDir dir;
    const auto path = dir.path() / "x.ini";
    for (const auto& c : cases) {
        // An empty before means no file at all, not an empty file.
        std::filesystem::remove(path);
        if (*c.before)
            writeText(path, c.before);
        IniFile(path.string()).writeString("OPTIONS", c.key, c.value);
        EXPECT_EQ(readText(path), c.after) << c.name;
    }
    // After all cases x.ini is the only file, so no temporary file outlived any write.
    EXPECT_EQ(filesIn(dir.path()), 1u) << "no temporary file is left behind";
}

// Several keys at once give the file that writing them one by one gives,
// with a single replacement of the file.
TEST(IniFileWrite, SeveralKeysInOneReplacement)
{
    // nullptr stands for no file and "" for an empty one. The others cover only another section, a
    // lowercase section name, and a byte-order mark with CR LF and a duplicate key.
    const char* befores[] = {nullptr, "", "[Other]\nx=y", "[options]\nB=old\n\n[Other]\nx=y\n",
                             "\xEF\xBB\xBF[OPTIONS]\r\nA=1\r\nA=2\r\n"};
    // "A" and "a" are the same key under case-blind matching, so the later pair must land on the
    // line the earlier one wrote; "C" gets an empty value.
    const std::vector<std::pair<std::string, std::string>> values{
        {"A", "1"}, {"B", "new"}, {"a", "3"}, {"C", ""}};
    TempDir dir;
    const auto one = dir.path() / "one.ini";
    const auto all = dir.path() / "all.ini";
    for (const char* before : befores) {
        std::filesystem::remove(one);
        std::filesystem::remove(all);
        if (before) {
            writeText(one, before);
            writeText(all, before);
        }
        for (const auto& [key, value] : values)
            IniFile(one.string()).writeString("OPTIONS", key, value);
        auto ops = std::make_shared<FaultyFileOps>();
        IniFile(all.string(), *ops).writeStrings("OPTIONS", values);
        EXPECT_EQ(readText(all), readText(one)) << (before ? before : "(no file)");
        // However many keys are written, the file is replaced by exactly one rename.
        EXPECT_EQ(ops->renames, 1);
    }
}

TEST(IniFileWrite, IntegersAndBooleansRoundTrip)
{
    TempDir dir;
    IniFile ini((dir.path() / "x.ini").string());
    ini.writeInteger("OPTIONS", "Sort by", -12);
    ini.writeBool("OPTIONS", "Ascending Sort", true);
    ini.writeBool("OPTIONS", "Off", false);
    EXPECT_EQ(ini.readInteger("OPTIONS", "Sort by", 0), -12);
    // Booleans are stored as "1" and "0".
    EXPECT_EQ(ini.readString("OPTIONS", "Ascending Sort", ""), "1");
    EXPECT_EQ(ini.readString("OPTIONS", "Off", ""), "0");
}

TEST(IniFileWrite, FailureNamesThePathAndKeepsTheOldFile)
{
    TempDir dir;
    // The parent folder does not exist, so the write fails without any injected fault, and the
    // message is checked exactly.
    const auto missing = dir.path() / "no-folder" / "x.ini";
    try {
        IniFile(missing.string()).writeInteger("OPTIONS", "k", 1);
        FAIL() << "no failure";
    } catch (const Failure& f) {
        EXPECT_EQ(std::string(f.what()), "Unable to write to " + missing.string());
    }

    const auto path = dir.path() / "x.ini";
    writeText(path, "[OPTIONS]\nk=1\n");
    for (int step = 0; step < 3; ++step) {
        auto ops = std::make_shared<FaultyFileOps>();
        (step == 0 ? ops->failCreate : step == 1 ? ops->failSync : ops->failRename) = 1;
        EXPECT_THROW(IniFile(path.string(), *ops).writeInteger("OPTIONS", "k", 2), Failure) << step;
        EXPECT_EQ(readText(path), "[OPTIONS]\nk=1\n") << step;
        EXPECT_EQ(filesIn(dir.path()), 1u) << step;
    }
}
