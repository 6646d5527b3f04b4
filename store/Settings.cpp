/*
 * Reads and writes typed settings of one INI file, checking each key against its row in
 * kSettingTable. Every read or write builds a new IniFile on the stored path and FileOps, so no
 * file content is held between calls. checked asserts that a key belongs to this object's file and
 * holds the asked type, and that a key without a section has the window section given at
 * construction. All writes go through writeAll, which sends the pairs of one section in a single
 * tryWriteStrings call.
 */
#include "store/Settings.h"

#include "platform/IniFile.h"

#include <cassert>

namespace kestrin {

namespace {

// Compares each row's setting with its index; a row out of place makes the build fail below.
constexpr bool tableInEnumOrder()
{
    std::size_t i = 0;
    for (const SettingDefinition& row : kSettingTable)
        if (static_cast<std::size_t>(row.setting) != i++)
            return false;
    return true;
}
static_assert(tableInEnumOrder(), "SettingInfo finds a key by its place in the table");

} // namespace

Settings::Settings(SettingsFile file, std::string path, std::string windowSection, FileOps& files)
    : file(file), filePath(std::move(path)), windowSection(std::move(windowSection)), files(&files)
{
}

// With NDEBUG the asserts vanish and this only looks up the row, so type is voided to stay used.
const SettingDefinition& Settings::checked(Setting setting, SettingType type) const
{
    const SettingDefinition& definition = SettingInfo(setting);
    assert(definition.file == file && "the key belongs to the other INI file");
    assert(definition.type == type && "the key holds another type");
    assert((definition.section || !windowSection.empty()) && "a placement key needs the window's section");
    (void)type;
    return definition;
}

std::string Settings::sectionOf(const SettingDefinition& definition) const
{
    // A null section marks a placement key, kept in the window's own section.
    return definition.section ? std::string(definition.section) : windowSection;
}

std::int32_t Settings::readInteger(Setting setting) const
{
    // The one-argument reads fall back to the table's default: number for integers, number != 0
    // for booleans.
    return readInteger(setting, SettingInfo(setting).number);
}

std::int32_t Settings::readInteger(Setting setting, std::int32_t fallback) const
{
    const SettingDefinition& d = checked(setting, SettingType::Integer);
    return IniFile(filePath, *files).readInteger(sectionOf(d), d.key, fallback);
}

bool Settings::readBool(Setting setting) const
{
    return readBool(setting, SettingInfo(setting).number != 0);
}

bool Settings::readBool(Setting setting, bool fallback) const
{
    const SettingDefinition& d = checked(setting, SettingType::Boolean);
    return IniFile(filePath, *files).readBool(sectionOf(d), d.key, fallback);
}

std::string Settings::readText(Setting setting) const
{
    const SettingDefinition& d = checked(setting, SettingType::Text);
    // Text reads fall back to the row's text.
    return IniFile(filePath, *files).readString(sectionOf(d), d.key, d.text);
}

bool Settings::writeInteger(Setting setting, std::int32_t value)
{
    checked(setting, SettingType::Integer);
    // The type is checked here against the caller's choice; writeAll checks again with the row's
    // own type.
    return writeAll({{setting, integerText(value)}});
}

bool Settings::writeBool(Setting setting, bool value)
{
    checked(setting, SettingType::Boolean);
    return writeAll({{setting, boolText(value)}});
}

bool Settings::writeText(Setting setting, const std::string& value)
{
    checked(setting, SettingType::Text);
    return writeAll({{setting, value}});
}

bool Settings::writeAll(const std::vector<std::pair<Setting, std::string>>& values)
{
    // An empty list touches no file and counts as written.
    if (values.empty())
        return true;
    // The section comes from the first pair; the assert below requires every other pair to share
    // it.
    const std::string section = sectionOf(SettingInfo(values.front().first));
    std::vector<std::pair<std::string, std::string>> keysAndValues;
    keysAndValues.reserve(values.size());
    for (const auto& [setting, text] : values) {
        const SettingDefinition& d = checked(setting, SettingInfo(setting).type);
        assert(sectionOf(d) == section && "one write covers one section");
        keysAndValues.emplace_back(d.key, text);
    }
    return IniFile(filePath, *files).tryWriteStrings(section, keysAndValues);
}

std::string Settings::integerText(std::int32_t value)
{
    return std::to_string(value);
}

std::string Settings::boolText(bool value)
{
    return value ? "1" : "0";
}

MessageText Settings::writeFailureText() const
{
    return IniFile(filePath, *files).writeFailureText();
}

} // namespace kestrin
