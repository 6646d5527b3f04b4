#pragma once

#include "platform/FileOps.h"
#include "platform/MessageText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kestrin {

// The two INI files of the program, both in the data folder.
enum class SettingsFile : std::uint8_t {
    Shared,   // Locations::SettingsIniName, "kestrin.ini": the companion program reads it too
    Program,  // Locations::ProgramIniName, named after the executable
};

enum class SettingType : std::uint8_t {
    Integer,  // decimal (or "0x" hexadecimal) text, written in decimal
    Boolean,  // read as an integer, nonzero meaning true; written "1" or "0"
    Text,     // written as it is
};

// Every key the program reads or writes, in the order of the table below.
enum class Setting : std::uint8_t {
    SortBy,
    AscendingSort,
    ShowOnStartup,
    ShowWhenIdle,
    KeepHelpOnTop,
    // The place of a window, in the section named after the window.
    PlacementFlags,
    PlacementShowCmd,
    PlacementPixelsPerInch,
    PlacementMinMaxPos,
    PlacementNormPos,
    PlacementVisible,
};

struct SettingDefinition {
    Setting setting;
    SettingsFile file;
    const char* section;  // nullptr: the section of the window, given by the caller
    const char* key;      // verbatim: the companion program reads these names
    SettingType type;
    std::int32_t number;  // the default of an Integer or a Boolean (0 or 1)
    const char* text;     // the default of a Text
};

inline constexpr char kOptionsSection[] = "OPTIONS";

// The keys, their files and their defaults. A default is the value the
// program starts with; a read that passes the value in force keeps it when the
// file has none.
inline constexpr SettingDefinition kSettingTable[] = {
    {Setting::SortBy,                 SettingsFile::Shared,  kOptionsSection, "Sort by",               SettingType::Integer, 0,  nullptr},
    {Setting::AscendingSort,          SettingsFile::Shared,  kOptionsSection, "Ascending Sort",        SettingType::Boolean, 1,  nullptr},
    {Setting::ShowOnStartup,          SettingsFile::Shared,  kOptionsSection, "Show On Startup",       SettingType::Integer, 0,  nullptr},
    {Setting::ShowWhenIdle,           SettingsFile::Shared,  kOptionsSection, "Show When Idle",        SettingType::Integer, 0,  nullptr},
    {Setting::KeepHelpOnTop,          SettingsFile::Program, kOptionsSection, "Keep HTML Form on Top", SettingType::Boolean, 1,  nullptr},
    {Setting::PlacementFlags,         SettingsFile::Program, nullptr,         "Flags",                 SettingType::Integer, 0,  nullptr},
    {Setting::PlacementShowCmd,       SettingsFile::Program, nullptr,         "ShowCmd",               SettingType::Integer, 1,  nullptr},
    {Setting::PlacementPixelsPerInch, SettingsFile::Program, nullptr,         "PixelsPerInch",         SettingType::Integer, 96, nullptr},
    {Setting::PlacementMinMaxPos,     SettingsFile::Program, nullptr,         "MinMaxPos",             SettingType::Text,    0,  "-1,-1,-1,-1"},
    {Setting::PlacementNormPos,       SettingsFile::Program, nullptr,         "NormPos",               SettingType::Text,    0,  ""},
    {Setting::PlacementVisible,       SettingsFile::Program, nullptr,         "Visible",               SettingType::Boolean, 0,  nullptr},
};

constexpr const SettingDefinition& SettingInfo(Setting setting)
{
    return kSettingTable[static_cast<std::size_t>(setting)];
}

// The defaults of the values the program keeps in its state objects.
constexpr std::int32_t DefaultInteger(Setting setting) { return SettingInfo(setting).number; }
constexpr bool DefaultBool(Setting setting) { return SettingInfo(setting).number != 0; }

// One INI file of the program, read and written by the keys of the table
// through IniFile: every call opens the file, reads or writes and closes it
// again. Reads never fail (a missing file, section or key gives the default).
// A write that fails returns false and leaves the file as it was;
// writeFailureText() is then what the general error report shows.
//
// Asking for a key of another file, or of another type, is a fault of the
// caller and stops a debug build.
class Settings {
public:
    // windowSection: the section of the window for the placement keys;
    // files: the file operations every read and write goes through.
    Settings(SettingsFile file, std::string path, std::string windowSection = {},
             FileOps& files = *PosixFileOps::instance());

    const std::string& path() const { return filePath; }

    std::int32_t readInteger(Setting setting) const;
    std::int32_t readInteger(Setting setting, std::int32_t fallback) const;
    bool readBool(Setting setting) const;
    bool readBool(Setting setting, bool fallback) const;
    std::string readText(Setting setting) const;

    [[nodiscard]] bool writeInteger(Setting setting, std::int32_t value);
    [[nodiscard]] bool writeBool(Setting setting, bool value);
    [[nodiscard]] bool writeText(Setting setting, const std::string& value);
    // Several keys of one section in one replacement of the file, in the
    // order given, each value the text of its key's type (integerText,
    // boolText).
    [[nodiscard]] bool writeAll(const std::vector<std::pair<Setting, std::string>>& values);

    static std::string integerText(std::int32_t value);
    static std::string boolText(bool value);

    // "Unable to write to <path>".
    MessageText writeFailureText() const;

private:
    std::string sectionOf(const SettingDefinition& definition) const;
    const SettingDefinition& checked(Setting setting, SettingType type) const;

    [[maybe_unused]] SettingsFile file;  // checked against each key in a debug build
    std::string filePath;
    std::string windowSection;
    FileOps* files;
};

} // namespace kestrin
