/*
 * Pins the settings table against a fixed list of keys: each setting's file, section, key
 * spelling, default and one non-default value. The helpers open a Settings the way the program
 * does and move values as text through the accessor that matches each setting's type, so a single
 * loop covers integers, booleans and text. The tests check that every key lives in its file and
 * that a missing file or a key under the wrong section reads as the default. They also check that
 * a write yields exact CR LF bytes and reads back, that reads ignore case, that several writes
 * append in order, and that a failed write leaves no file.
 */
#include "store/Settings.h"
#include "support/FakeSystemInfo.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kestrin;
using kestrin::test::TempDir;
using kestrin::test::readText;
using kestrin::test::writeText;

namespace {

// Every key as the files spell it (the companion program reads these bytes),
// with its default and a value that is not its default.
struct Key {
    Setting setting;
    SettingsFile file;
    const char* section;  // as written; the placement keys take the window's
    const char* key;
    const char* defaultValue;
    // Differs from defaultValue, so a read that ignored the file could not pass a round-trip
    // check.
    const char* value;
};

// The section the placement keys are written under; open passes it as the window name.
const char* const kWindow = "THtmlPopupForm";

// The row count must match kSettingTable, which the first test asserts.
const Key kKeys[] = {
    {Setting::SortBy, SettingsFile::Shared, "OPTIONS", "Sort by", "0", "2"},
    {Setting::AscendingSort, SettingsFile::Shared, "OPTIONS", "Ascending Sort", "1", "0"},
    {Setting::ShowOnStartup, SettingsFile::Shared, "OPTIONS", "Show On Startup", "0", "2"},
    {Setting::ShowWhenIdle, SettingsFile::Shared, "OPTIONS", "Show When Idle", "0", "1"},
    {Setting::KeepHelpOnTop, SettingsFile::Program, "OPTIONS", "Keep HTML Form on Top", "1", "0"},
    {Setting::PlacementFlags, SettingsFile::Program, kWindow, "Flags", "0", "2"},
    {Setting::PlacementShowCmd, SettingsFile::Program, kWindow, "ShowCmd", "1", "3"},
    {Setting::PlacementPixelsPerInch, SettingsFile::Program, kWindow, "PixelsPerInch", "96", "144"},
    {Setting::PlacementMinMaxPos, SettingsFile::Program, kWindow, "MinMaxPos", "-1,-1,-1,-1", "0,0,1,1"},
    {Setting::PlacementNormPos, SettingsFile::Program, kWindow, "NormPos", "", "10,20,410,320"},
    {Setting::PlacementVisible, SettingsFile::Program, kWindow, "Visible", "0", "1"},
};

Settings open(const Key& k, const std::string& path)
{
    // A table entry with no section means a placement key, so the window name is passed; keys with
    // their own section get an empty window name.
    return Settings(k.file, path, SettingInfo(k.setting).section ? "" : kWindow);
}

// The value of a key through the accessor of its type, as text, or the text
// of its default when the file has none.
std::string readAsText(const Settings& settings, Setting setting)
{
    switch (SettingInfo(setting).type) {
    case SettingType::Integer: return std::to_string(settings.readInteger(setting));
    case SettingType::Boolean: return settings.readBool(setting) ? "1" : "0";
    case SettingType::Text: return settings.readText(setting);
    }
    // Reached only for a type value outside the three cases.
    return {};
}

bool writeAsText(Settings& settings, Setting setting, const std::string& text)
{
    switch (SettingInfo(setting).type) {
    case SettingType::Integer: return settings.writeInteger(setting, std::stoi(text));
    // Only "1" writes true; any other text writes false.
    case SettingType::Boolean: return settings.writeBool(setting, text == "1");
    case SettingType::Text: return settings.writeText(setting, text);
    }
    return false;
}

} // namespace

// The program's own keys never land in the file the companion program reads.
TEST(SettingsTable, EveryKeyInItsFile)
{
    // Adding a setting to the table without a row here makes this assertion fail before the
    // per-key checks run.
    ASSERT_EQ(std::size(kKeys), std::size(kSettingTable)) << "a key of the table is not pinned here";
    for (const Key& k : kKeys)
        EXPECT_EQ(SettingInfo(k.setting).file, k.file) << k.key;
}

TEST(SettingsTable, MissingFileOrEmptySectionGivesTheDefault)
{
    TempDir dir;
    // This file is never created, so each read must fall back to the default.
    const std::string missing = (dir.path() / "missing.ini").string();
    for (const Key& k : kKeys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(readAsText(open(k, missing), k.setting), k.defaultValue);
        const std::string empty = (dir.path() / "empty.ini").string();
        // The key sits under [Other], not under its own section, which stays empty; a reader that
        // ignored section boundaries would return value instead of the default.
        writeText(empty, std::string("[") + k.section + "]\r\n[Other]\r\n" + k.key + "=" + k.value + "\r\n");
        EXPECT_EQ(readAsText(open(k, empty), k.setting), k.defaultValue);
    }
}

// What a write leaves in a new file is exactly what the companion program
// reads: the section and the key as spelled, CR LF line ends.
TEST(SettingsTable, WriteGivesTheExactBytesAndReadsBack)
{
    for (const Key& k : kKeys) {
        SCOPED_TRACE(k.key);
        // A fresh folder per key, so the file holds exactly the one section and key that the write
        // created.
        TempDir dir;
        const std::string path = (dir.path() / "settings.ini").string();
        Settings settings = open(k, path);
        ASSERT_TRUE(writeAsText(settings, k.setting, k.value));
        EXPECT_EQ(readText(path), std::string("[") + k.section + "]\r\n" + k.key + "=" + k.value + "\r\n");
        // Reads back through the same Settings object that did the write.
        EXPECT_EQ(readAsText(settings, k.setting), k.value);
    }
}

TEST(SettingsTable, KeysAndSectionsReadWithoutCase)
{
    TempDir dir;
    const std::string path = (dir.path() / "kestrin.ini").string();
    // LF-only line ends, mixed case, and spaces around "=" on the third key all have to be
    // accepted.
    writeText(path, "[options]\nSORT BY=2\nascending sort=0\nSHOW ON STARTUP = 1\n");
    const Settings settings(SettingsFile::Shared, path);
    EXPECT_EQ(settings.readInteger(Setting::SortBy), 2);
    EXPECT_FALSE(settings.readBool(Setting::AscendingSort));
    EXPECT_EQ(settings.readInteger(Setting::ShowOnStartup), 1);
    // ShowWhenIdle is absent from the file, so the second argument comes back instead of the table
    // default.
    EXPECT_EQ(settings.readInteger(Setting::ShowWhenIdle, 7), 7) << "a missing key gives the caller's value";
}

TEST(SettingsTable, SeveralKeysInOneWriteKeepTheirOrder)
{
    TempDir dir;
    const std::string path = (dir.path() / "kestrin.ini").string();
    // The section already exists with another key; new keys must go after it rather than into a
    // second section.
    writeText(path, "[OPTIONS]\r\nShow When Idle=1\r\n");
    Settings settings(SettingsFile::Shared, path);
    ASSERT_TRUE(settings.writeAll({{Setting::SortBy, Settings::integerText(1)},
                                   {Setting::AscendingSort, Settings::boolText(false)}}));
    // The key order follows the writeAll list, and the existing line is kept first.
    EXPECT_EQ(readText(path), "[OPTIONS]\r\nShow When Idle=1\r\nSort by=1\r\nAscending Sort=0\r\n");
}

TEST(SettingsTable, FailedWriteIsAValueAndLeavesNoFile)
{
    TempDir dir;
    // The parent folder does not exist, so creating the file has to fail.
    const std::string path = (dir.path() / "no-folder" / "kestrin.ini").string();
    Settings settings(SettingsFile::Shared, path);
    EXPECT_FALSE(settings.writeInteger(Setting::SortBy, 1));
    EXPECT_FALSE(std::filesystem::exists(path));
    // The failure text names the full path that could not be written.
    EXPECT_EQ(English(settings.writeFailureText()), "Unable to write to " + path);
}
