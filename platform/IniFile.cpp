/*
 * Reads and writes keys of an INI-style text file through FileOps. Each read fetches the file
 * again and scans its text with lookup(). Each write loads the file into a Document of lines that
 * keep their own endings and the BOM, then changes or inserts lines and writes the whole text
 * back, so untouched lines and comments keep their exact bytes. Section and key names match
 * case-insensitively for ASCII letters. Reads and writes alike use only the first section of a
 * name and the first matching key in it. Typed reads and writes go through the string ones.
 */
#include "platform/IniFile.h"

#include "platform/Failure.h"

#include <cerrno>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

namespace kestrin {

namespace {

struct Line {
    std::string text;
    std::string eol;  // "\r\n", "\n", "\r" or "" for a last line without one
};

// bom holds the three UTF-8 BOM bytes when the file began with them and is empty otherwise; it is
// written back ahead of the lines.
struct Document {
    std::string bom;
    std::vector<Line> lines;
};

constexpr const char* kBom = "\xEF\xBB\xBF";

// Strips spaces and tabs only; a line of nothing else becomes empty.
std::string trim(const std::string& s)
{
    auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// Only ASCII letters are folded to upper case, so "Main" matches "MAIN", while other bytes must be
// equal.
bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z')
            x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z')
            y = static_cast<unsigned char>(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

// Returns false only when the file exists but cannot be read.
bool load(FileOps& ops, const std::string& path, Document& doc)
{
    std::string text;
    // A missing file loads as an empty document, so a write creates it; any other read error fails
    // the write.
    if (int rc = ReadWholeFile(ops, path, text))
        return rc == ENOENT;
    if (text.compare(0, 3, kBom) == 0) {
        doc.bom = kBom;
        text.erase(0, 3);
    }
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            doc.lines.push_back({text.substr(start), ""});
            break;
        }
        // "\r\n" counts as one ending, a lone "\r" or "\n" as one each: "a\r\nb\n" gives
        // {"a","\r\n"} and {"b","\n"}, with no empty line after a final ending, so text plus eol
        // rebuilds the bytes.
        std::size_t eolLength = (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1;
        doc.lines.push_back({text.substr(start, end - start), text.substr(end, eolLength)});
        start = end + eolLength;
    }
    return true;
}

enum class Kind { Blank, Comment, Section, Key, Other };

// Lines are trimmed first, and only ';' starts a comment, so a '#' line is a key when it holds
// '='. A section name lies between '[' and the first ']', or the line's end, trimmed: "[ Main ]"
// names "Main". "a=b=c" is key "a" with value "b=c", and "=x" is Other.
Kind classify(const std::string& lineText, std::string& name, std::string& value)
{
    std::string t = trim(lineText);
    if (t.empty())
        return Kind::Blank;
    if (t[0] == ';')
        return Kind::Comment;
    if (t[0] == '[') {
        auto close = t.find(']');
        name = trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
        return Kind::Section;
    }
    auto eq = t.find('=');
    if (eq == std::string::npos)
        return Kind::Other;
    name = trim(t.substr(0, eq));
    value = trim(t.substr(eq + 1));
    return name.empty() ? Kind::Other : Kind::Key;
}

struct Found {
    long section = -1;     // line of the first matching section header
    long lastInSection = -1;  // last non-blank line of that section
    long key = -1;         // line of the first matching key in it
    std::string value;
};

// Stops at the next header after the matched section. lastInSection starts at the header and moves
// over comments and other lines but not blanks, so a key inserted after it lands before the blank
// lines that separate sections.
Found find(const Document& doc, const std::string& section, const std::string& key)
{
    Found f;
    for (long i = 0; i < static_cast<long>(doc.lines.size()); ++i) {
        std::string name, value;
        Kind kind = classify(doc.lines[static_cast<std::size_t>(i)].text, name, value);
        if (kind == Kind::Section) {
            if (f.section >= 0)
                break;  // the first section of that name is the only one read
            if (sameName(name, section))
                f.section = f.lastInSection = i;
            continue;
        }
        if (f.section < 0)
            continue;
        if (kind != Kind::Blank)
            f.lastInSection = i;
        if (kind == Kind::Key && f.key < 0 && sameName(name, key)) {
            f.key = i;
            f.value = value;
        }
    }
    return f;
}

std::string_view trimmed(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The value of key in the first section named section, as find() finds it,
// read straight from the file's text: one pass, no copy of a line.
std::optional<std::string_view> lookup(std::string_view text, const std::string& section, const std::string& key)
{
    bool inSection = false;
    while (!text.empty()) {
        const auto end = text.find_first_of("\r\n");
        const std::string_view t = trimmed(text.substr(0, end));
        // A "\r\n" ending leaves an empty line behind, which is skipped as blank.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (t.empty() || t[0] == ';')
            continue;
        if (t[0] == '[') {
            if (inSection)
                return std::nullopt;  // the first section of that name is the only one read
            const auto close = t.find(']');
            const std::string_view name = trimmed(t.substr(1, close == std::string_view::npos ? close : close - 1));
            inSection = sameName(name, section);
            continue;
        }
        if (!inSection)
            continue;
        const auto eq = t.find('=');
        if (eq == std::string_view::npos)
            continue;
        const std::string_view name = trimmed(t.substr(0, eq));
        if (!name.empty() && sameName(name, key))
            return trimmed(t.substr(eq + 1));
    }
    return std::nullopt;
}

// Removes one pair of matching outer quotes: 'a b' gives a b, while "x' stays as it is.
std::string unquote(const std::string& v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// New lines copy the file's first line ending; a file with none at all gets "\r\n".
std::string newLineStyle(const Document& doc)
{
    for (const auto& l : doc.lines)
        if (!l.eol.empty())
            return l.eol;
    return "\r\n";  // what the Windows profile functions write
}

} // namespace

IniFile::IniFile(std::string path) : IniFile(std::move(path), *PosixFileOps::instance()) {}

IniFile::IniFile(std::string path, FileOps& ops)
    : filePath(std::move(path)), ops(&ops)
{
}

std::string IniFile::readString(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const
{
    std::string text;
    // A missing or unreadable file gives the default, just as a missing key does; a key with an
    // empty value returns "".
    if (ReadWholeFile(*ops, filePath, text) != 0)
        return defaultValue;
    const std::optional<std::string_view> value =
        lookup(std::string_view(text).substr(text.compare(0, 3, kBom) == 0 ? 3 : 0), section, key);
    return value ? unquote(std::string(*value)) : defaultValue;
}

std::int32_t IniFile::readInteger(const std::string& section, const std::string& key,
                                  std::int32_t defaultValue) const
{
    // An empty result covers missing keys and empty values alike.
    std::string text = readString(section, key, "");
    if (text.empty())
        return defaultValue;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // "0x" alone is too short for this branch and fails as a decimal; "0x10" gives 16, and
    // "0x1FFFFFFFF" overflows and gives the default.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // Hexadecimal is a bit pattern: 0xFFFFFFFF reads as -1.
        std::uint32_t bits = 0;
        auto [end, ec] = std::from_chars(first + 2, last, bits, 16);
        if (ec != std::errc() || end != last)
            return defaultValue;
        return static_cast<std::int32_t>(bits);
    }
    // from_chars does not accept a leading '+', so it is stepped over here; "+" alone leaves first
    // == last and gives the default.
    if (*first == '+')
        ++first;
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(first, last, value, 10);
    // The whole text must parse: "12px" and the out-of-range "99999999999" both give the default.
    if (ec != std::errc() || end != last || first == last)
        return defaultValue;
    return value;
}

bool IniFile::readBool(const std::string& section, const std::string& key, bool defaultValue) const
{
    // Any non-zero integer is true; text that is not a number, such as "true", gives the default.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::writeString(const std::string& section, const std::string& key, const std::string& value)
{
    writeStrings(section, {{key, value}});
}

void IniFile::writeStrings(const std::string& section,
                           const std::vector<std::pair<std::string, std::string>>& keysAndValues)
{
    if (!tryWriteStrings(section, keysAndValues))
        throw Failure(writeFailureText());
}

bool IniFile::tryWriteStrings(const std::string& section,
                              const std::vector<std::pair<std::string, std::string>>& keysAndValues)
{
    Document doc;
    // The file is loaded again for every write, so lines written by anyone since the last call
    // stay unless a key here replaces them.
    if (!load(*ops, filePath, doc))
        return false;
    const std::string eol = newLineStyle(doc);
    // Pairs are applied in order to the same document, each find seeing earlier changes: two keys
    // for a missing section create it once and both go under it, and a key given twice ends with
    // its last value.
    for (const auto& [key, value] : keysAndValues) {
        const std::string entry = key + "=" + value;
        Found f = find(doc, section, key);
        if (f.key >= 0) {
            // The whole line is replaced, so "  Width = 3" becomes "Width=5"; only its ending is
            // kept.
            doc.lines[static_cast<std::size_t>(f.key)].text = entry;
        } else if (f.section >= 0) {
            auto at = static_cast<std::size_t>(f.lastInSection);
            // Inserting after a last line that has no ending would join the two lines, so that
            // line gets one first.
            if (doc.lines[at].eol.empty())
                doc.lines[at].eol = eol;
            doc.lines.insert(doc.lines.begin() + static_cast<long>(at) + 1, Line{entry, eol});
        } else {
            // A new section goes at the file's end, after a blank separator unless the last line
            // is already blank.
            if (!doc.lines.empty()) {
                if (doc.lines.back().eol.empty())
                    doc.lines.back().eol = eol;
                if (!trim(doc.lines.back().text).empty())
                    doc.lines.push_back({"", eol});
            }
            doc.lines.push_back({"[" + section + "]", eol});
            doc.lines.push_back({entry, eol});
        }
    }
    // Returns true only when writeFileAtomically reports 0.
    std::string bytes = doc.bom;
    for (const auto& l : doc.lines)
        bytes += l.text + l.eol;
    return writeFileAtomically(*ops, filePath, bytes) == 0;
}

MessageText IniFile::writeFailureText() const
{
    // QT_TRANSLATE_NOOP marks the text for translation in the "Messages" context without
    // translating it here; %1 is filled from filePath.
    return {QT_TRANSLATE_NOOP("Messages", "Unable to write to %1"), {filePath}};
}

void IniFile::writeInteger(const std::string& section, const std::string& key, std::int32_t value)
{
    // Written in decimal, so -1 is stored as "-1", which readInteger reads back.
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(const std::string& section, const std::string& key, bool value)
{
    // readBool reads "1" back as true and "0" as false.
    writeString(section, key, value ? "1" : "0");
}

} // namespace kestrin
