#pragma once

#include "platform/FileOps.h"
#include "platform/MessageText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kestrin {

// An INI file with the Windows profile-file rules: sections and keys matched
// without regard to case, key names kept verbatim (spaces included), values
// trimmed, every other line kept when a key is written. Each call opens the
// file, reads or writes one key and closes it again; nothing is cached.
//
// Reads never fail: a missing or unreadable file (a FIFO, say), section or key
// gives the caller's default. Writes create the file when missing and replace
// it atomically (see BeginReplacement); a write that fails, also on a
// write-protected or unreadable file, throws Failure("Unable to write to " +
// path) and leaves the file as it was.
class IniFile {
public:
    // On the real file system.
    explicit IniFile(std::string path);
    // Through the caller's file operations, which must outlive the object.
    IniFile(std::string path, FileOps& ops);

    const std::string& path() const { return filePath; }

    std::string readString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    // Decimal or "0x"/"0X" hexadecimal; any other text gives the default.
    std::int32_t readInteger(const std::string& section, const std::string& key,
                             std::int32_t defaultValue) const;
    // Read as an integer, nonzero meaning true.
    bool readBool(const std::string& section, const std::string& key, bool defaultValue) const;

    void writeString(const std::string& section, const std::string& key, const std::string& value);
    void writeInteger(const std::string& section, const std::string& key, std::int32_t value);
    // Written as "1" or "0".
    void writeBool(const std::string& section, const std::string& key, bool value);
    // Several keys of one section in one read and one replacement of the file,
    // with the same result as writing them one after the other.
    void writeStrings(const std::string& section,
                      const std::vector<std::pair<std::string, std::string>>& keysAndValues);
    // The same, returning false instead of throwing when the file cannot be written.
    [[nodiscard]] bool tryWriteStrings(const std::string& section,
                                       const std::vector<std::pair<std::string, std::string>>& keysAndValues);
    // The message of the Failure a write throws: "Unable to write to <path>".
    MessageText writeFailureText() const;

private:
    std::string filePath;
    FileOps* ops;
};

} // namespace kestrin
