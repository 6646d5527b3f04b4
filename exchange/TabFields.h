#pragma once

#include "platform/FileOps.h"

#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

// The fields of the address-book files: lines of fields separated by one
// tab, a tab, line feed, carriage return or backslash inside a field written
// \t, \n, \r, \\.
std::string EscapedField(std::string_view field);
// Nothing when a backslash starts no known escape.
std::optional<std::string> UnescapedField(std::string_view field);
// The raw (still escaped) fields of a line.
std::vector<std::string_view> LineFields(std::string_view line);
// A whole non-negative decimal number, nothing else.
std::optional<int> FieldNumber(std::string_view text);

// The longest line either file holds. Every field the program writes is
// bounded far below it: a name by the store's 20 characters or the
// reader's 1,000, a label by 200 bytes, a contact by kMaxContactBytes, a
// location as typed; escaping at most doubles a field. A line that would be
// longer is never written (see TabFileFits), so a longer one read is no
// line of the file.
constexpr std::size_t kMaxTabLineBytes = 64u * 1024u;

// Reads a file of such lines whose first line is exactly header: each other
// line that is not empty goes to take with its kind (the first field) and
// its other fields unescaped. False, with the line's number in badLine, at
// the first line that does not read (longer than kMaxTabLineBytes among
// them) or that take refuses; else badLine is 0.
bool ReadTabLines(std::string_view text, std::string_view header,
                  const std::function<bool(std::string_view kind, const std::vector<std::string>& fields)>& take,
                  int& badLine);

// True when text may be written as a file that LoadTabFile reads back with
// limit: no larger than limit, no line longer than kMaxTabLineBytes.
bool TabFileFits(std::string_view text, std::uint64_t limit);
// Writes text to path whole or not at all; kFileTooLarge, writing nothing,
// when it does not fit.
int SaveTabFile(FileOps& files, const std::string& path, const std::string& text, std::uint64_t limit);

// Reads the file at path (at most limit bytes, a larger one not read at all)
// with parse into out: 0, with out empty, when there is none; an errno value
// (kFileTooLarge for a larger file) when it cannot be read; malformed when
// parse refuses it.
template <typename T>
int LoadTabFile(FileOps& files, const std::string& path, std::uint64_t limit, T& out,
                std::optional<T> (*parse)(std::string_view, int&), int malformed)
{
    out = {};
    std::string bytes;
    if (const int rc = ReadWholeFile(files, path, bytes, limit))
        return rc == ENOENT ? 0 : rc;
    int badLine = 0;
    std::optional<T> read = parse(bytes, badLine);
    if (!read)
        return malformed;
    out = std::move(*read);
    return 0;
}

} // namespace kestrin
