/*
 * Encodes and decodes a tab-separated line format. EscapedField and UnescapedField are inverses
 * over four escapes. LineFields splits a line at every tab without unescaping it. ReadTabLines
 * walks a whole text line by line: it checks the header and the length bound, then hands each
 * record's kind and its unescaped fields to the caller. TabFileFits applies the same length bound
 * when writing, so SaveTabFile refuses any text that ReadTabLines would reject for size.
 */
#include "exchange/TabFields.h"

#include <charconv>

namespace kestrin {

std::string EscapedField(std::string_view field)
{
    std::string out;
    for (char c : field) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::optional<std::string> UnescapedField(std::string_view field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        // A backslash as the last byte has nothing to escape, so the whole field is refused.
        if (++i == field.size())
            return std::nullopt;
        switch (field[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        // Any other escaped byte, such as \x, is refused, so only what EscapedField produces reads
        // back.
        default: return std::nullopt;
        }
    }
    return out;
}

std::vector<std::string_view> LineFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        // Each tab ends a field, so n tabs always give n+1 fields, empty ones included:
        // "a<tab><tab>b" gives a, an empty field and b, and an empty line gives one empty field.
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

std::optional<int> FieldNumber(std::string_view text)
{
    int value = 0;
    // from_chars takes no '+' and no leading space, and empty text fails. Requiring end to reach
    // the last byte also refuses trailing text such as "12x"; "-3" parses but is refused by the
    // sign check.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

bool ReadTabLines(std::string_view text, std::string_view header,
                  const std::function<bool(std::string_view kind, const std::vector<std::string>& fields)>& take,
                  int& badLine)
{
    badLine = 0;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // On a last line without a line feed, end + 1 passes text.size() and ends the loop, so a
        // text ending in a line feed yields no extra empty line.
        start = end + 1;
        // badLine follows the current line so that every early false return reports it.
        badLine = ++lineNumber;
        if (line.size() > kMaxTabLineBytes)
            return false;
        if (lineNumber == 1) {
            if (line != header)
                return false;
            continue;
        }
        if (line.empty())
            continue;
        const std::vector<std::string_view> raw = LineFields(line);
        std::vector<std::string> fields;
        // Field 0 is the kind, passed on still escaped as a view into text; only the fields after
        // it are unescaped.
        for (std::size_t i = 1; i < raw.size(); ++i) {
            auto field = UnescapedField(raw[i]);
            if (!field)
                return false;
            fields.push_back(std::move(*field));
        }
        if (!take(raw[0], fields))
            return false;
    }
    badLine = 0;
    return true;
}

bool TabFileFits(std::string_view text, std::uint64_t limit)
{
    if (text.size() > limit)
        return false;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        // The same bound ReadTabLines checks, counted without the line feed.
        if (end - start > kMaxTabLineBytes)
            return false;
        start = end + 1;
    }
    return true;
}

int SaveTabFile(FileOps& files, const std::string& path, const std::string& text, std::uint64_t limit)
{
    if (!TabFileFits(text, limit))
        return kFileTooLarge;
    return writeFileAtomically(files, path, text);
}

} // namespace kestrin
