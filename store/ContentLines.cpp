/*
 * Parses the content-line syntax vCard and iCalendar share. ContentLineReader splits the text into
 * physical lines, joins them into logical property lines, and parses each one's group, name,
 * parameters and value. ComponentStack tracks the BEGIN/END nesting. ReadComponents drives both:
 * it checks the first line, then passes each property to the handlers in file order and stops at
 * the first problem recorded in the ResultCollector. The remaining free functions decode a value:
 * quoted-printable, then the charset (built in for UTF-8/ASCII and Latin-1/1252, iconv for the
 * rest), and TEXT escapes.
 */
#include "store/ContentLines.h"

#include "platform/Ansi.h"

#include <iconv.h>

#include <algorithm>

namespace kestrin::interchange {

namespace {

bool isNameCharacter(char c)
{
    // ASCII letters, digits, '-' and '_'. The reader also accepts '.' in a name so that a group
    // can be split off.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
           || c == '_';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // -1 marks a character that is no hex digit.
    return -1;
}

// Quoted-printable (RFC 2045 6.7): =XX is a byte, "=" at the end a soft line
// break (the reader has joined the lines already); an "=" before anything
// else stays as it is.
std::string decodeQuotedPrintable(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A byte is decoded only when two hex digits follow. Example: "=C3=A9" gives bytes 0xC3
        // 0xA9, while "=4" at the end keeps both characters as written.
        if (text[i] == '=' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0
            && hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else if (text[i] == '=' && i + 1 == text.size()) {
            // Only an "=" that is the very last character is dropped.
            break;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Bytes in a character set the C library converts, as UTF-8; nothing when
// it knows no such set or the bytes are not in it.
std::optional<std::string> convertWithIconv(std::string_view bytes, const std::string& charset)
{
    // Only a plain set name reaches the library (no path, no option suffix).
    if (charset.empty() || charset.size() > 40)
        return std::nullopt;
    for (char c : charset)
        if (!isNameCharacter(c) && c != '.' && c != ':')
            return std::nullopt;
    // iconv_open returns (iconv_t)-1 for a set it does not know.
    iconv_t cd = iconv_open("UTF-8", charset.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // If the buffer runs short, iconv stops with input left over, and the check below then refuses
    // the result.
    std::string out(bytes.size() * 4 + 16, '\0');
    // Copied because iconv takes its input as a non-const char pointer.
    std::string in(bytes);
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // Success needs both a call that did not fail and all input consumed. A truncated multibyte
    // sequence at the end leaves inLeft above zero.
    const bool whole = done != static_cast<std::size_t>(-1) && inLeft == 0;
    iconv_close(cd);
    if (!whole)
        return std::nullopt;
    // The output is cut back to the bytes iconv actually wrote.
    out.resize(out.size() - outLeft);
    // A file of lines holds no NUL; a set that makes one (UTF-16) is not the file's.
    if (out.find('\0') != std::string::npos)
        return std::nullopt;
    return out;
}

// Bytes in a named character set as UTF-8. The sets address books write
// most are converted here; others by the C library; bytes it cannot convert
// are read as UTF-8 or Windows-1252 like a value without a set.
std::string fromCharset(std::string_view bytes, std::string_view charset)
{
    // The set name is trimmed and upper-cased, so "utf-8 " matches "UTF-8".
    const std::string name = UpperAscii(TrimBlanks(charset));
    if (name == "UTF-8" || name == "UTF8" || name == "US-ASCII" || name == "ASCII")
        return AsUtf8(bytes);
    // Windows-1252 is what ISO-8859-1 text really is wherever a byte of
    // 0x80 to 0x9F appears in it.
    if (name == "ISO-8859-1" || name == "ISO8859-1" || name == "LATIN1" || name == "WINDOWS-1252"
        || name == "CP1252")
        return ansiToUtf8(bytes);
    // A conversion also has to come out as valid UTF-8 before it is used.
    if (auto converted = convertWithIconv(bytes, name); converted && IsUtf8(*converted))
        return *converted;
    return AsUtf8(bytes);
}

std::string componentText(std::string_view verb, std::string_view name)
{
    std::string text(verb);
    text += ':';
    text += name;
    // Example: ("END", "VCARD") gives the quoted text of "END:VCARD".
    return Quote(text);
}

} // namespace

std::optional<std::string_view> ContentLine::parameter(std::string_view upperName) const
{
    // Parameter names are stored upper case, so the caller passes an upper-case name. Parameters
    // without values are passed over.
    for (const ContentParameter& p : parameters)
        if (p.name == upperName && !p.values.empty())
            return p.values.front();
    return std::nullopt;
}

bool ContentLine::encoded(std::string_view upperEncoding) const
{
    // Bare vCard 2.1 values have an empty name. The match ignores case, so ";quoted-printable"
    // counts too.
    for (const ContentParameter& p : parameters)
        if (p.name == "ENCODING" || p.name.empty())
            for (const std::string& v : p.values)
                if (EqualNoCase(v, upperEncoding))
                    return true;
    return false;
}

std::optional<std::string_view> ContentLineReader::physical()
{
    if (pos >= text.size())
        return std::nullopt;
    // Either CR or LF ends a line. LineEndLength gives how many characters the end spans, so pos
    // lands on the next line's start.
    const std::size_t end = text.find_first_of("\r\n", pos);
    std::string_view line;
    if (end == std::string_view::npos) {
        line = text.substr(pos);
        pos = text.size();
    } else {
        line = text.substr(pos, end - pos);
        pos = end + LineEndLength(text, end);
    }
    // Every physical line taken is counted, skipped empty lines and continuations included, so a
    // property's line number matches the file.
    ++lineNumber;
    return line;
}

std::optional<std::string_view> ContentLineReader::peek()
{
    // The position and count are restored, so a line can be inspected and taken only if it belongs
    // to the current property.
    const std::size_t keptPos = pos;
    const int keptLine = lineNumber;
    auto line = physical();
    pos = keptPos;
    lineNumber = keptLine;
    return line;
}

std::optional<ContentLine> ContentLineReader::next(ResultCollector& result)
{
    // Once a problem is set, nothing more is read.
    if (result.failed())
        return std::nullopt;
    std::optional<std::string_view> first;
    while ((first = physical())) {
        // Files put together (cat a.vcf b.vcf) keep each one's byte order mark.
        if (first->substr(0, 3) == "\xEF\xBB\xBF")
            first->remove_prefix(3);
        if (TrimBlanks(*first).empty())
            continue;
        // Continuations of a property are consumed below, so a blank-led line here has no property
        // before it.
        if (isBlank(first->front())) {
            result.fail(lineNumber, "a folded line continues no property");
            return std::nullopt;
        }
        break;
    }
    if (!first)
        return std::nullopt;

    ContentLine out;
    out.line = lineNumber;
    std::string logical(*first);
    // Each following line that starts with a blank is appended without that first character. An
    // empty line or the end of the text stops the joining.
    for (auto more = peek(); more && !more->empty() && isBlank(more->front()); more = peek()) {
        physical();
        logical.append(more->substr(1));
    }

    // Records the problem at the property's first line and gives nothing, so each parse error is a
    // single return.
    const auto fail = [&](std::string text) {
        result.fail(out.line, std::move(text));
        return std::nullopt;
    };
    const std::string_view l = logical;
    std::size_t i = 0;
    // Scans the name, group dots included; i stops at the first character of any other kind.
    while (i < l.size() && (isNameCharacter(l[i]) || l[i] == '.'))
        ++i;
    // Tested first, so a line without any ':' gets this message rather than a name error.
    if (l.find(':') == std::string_view::npos)
        return fail("a property line has no ':'");
    // Example: "BDAY x:1" stops at the blank, so the quoted "BDAY x" is reported as no property
    // name.
    if (i == 0 || i == l.size() || (l[i] != ';' && l[i] != ':'))
        return fail(Quote(l.substr(0, l.find_first_of(";:"))) + " is not a property name");
    std::string_view name = l.substr(0, i);
    // The group is everything before the last dot: "a.b.TEL" gives group "a.b" and name "TEL". A
    // name ending in a dot leaves the name empty.
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) {
        out.group = std::string(name.substr(0, dot));
        name = name.substr(dot + 1);
    }
    if (name.empty())
        return fail(Quote(l.substr(0, i)) + " is not a property name");
    out.name = UpperAscii(name);

    while (i < l.size() && l[i] == ';') {
        // Checked before each new parameter, so at most kMaxParameters are kept; one more fails.
        if (out.parameters.size() == kMaxParameters)
            return fail("a property has more than " + std::to_string(kMaxParameters) + " parameters");
        ++i;
        // A ';' or ':' before any '=' makes the parameter a bare value.
        const std::size_t nameEnd = l.find_first_of("=;:", i);
        if (nameEnd == std::string_view::npos)
            return fail("a property line has no ':'");
        ContentParameter parameter;
        if (l[nameEnd] != '=') {
            // vCard 2.1: ;HOME;VOICE;QUOTED-PRINTABLE
            parameter.values.emplace_back(l.substr(i, nameEnd - i));
            i = nameEnd;
        } else {
            parameter.name = UpperAscii(TrimBlanks(l.substr(i, nameEnd - i)));
            i = nameEnd;
            // Each pass reads one value, with i on the "=" or "," before it.
            do {
                if (parameter.values.size() == kMaxParameterValues)
                    return fail("a parameter has more than " + std::to_string(kMaxParameterValues) + " values");
                ++i;  // past "=" or ","
                // A quoted value runs to the next '"' and may hold ',', ';' or ':'. No escapes are
                // read inside it.
                if (i < l.size() && l[i] == '"') {
                    const std::size_t close = l.find('"', i + 1);
                    if (close == std::string_view::npos)
                        return fail("a quoted parameter value is not closed");
                    parameter.values.emplace_back(l.substr(i + 1, close - i - 1));
                    i = close + 1;
                } else {
                    // An unquoted value ends at ',', ';' or ':'.
                    const std::size_t end = l.find_first_of(",;:", i);
                    if (end == std::string_view::npos)
                        return fail("a property line has no ':'");
                    parameter.values.emplace_back(l.substr(i, end - i));
                    i = end;
                }
            } while (i < l.size() && l[i] == ',');
        }
        out.parameters.push_back(std::move(parameter));
    }
    // After the parameters only ':' may follow. Example: ;X="a"b: has 'b' here and fails.
    if (i >= l.size() || l[i] != ':')
        return fail("a property line has no ':'");
    // The value is everything after this ':', further colons included.
    out.value = std::string(l.substr(i + 1));

    if (out.encoded("QUOTED-PRINTABLE")) {
        // A soft line break: the value goes on in the next physical line.
        while (!out.value.empty() && out.value.back() == '=') {
            auto more = peek();
            if (!more || more->empty())
                break;
            physical();
            out.value.pop_back();
            out.value.append(*more);
        }
    } else if (out.encoded("BASE64")) {
        // vCard 2.1 writes a picture's lines unfolded and ends it with an empty line.
        for (auto more = peek(); more && !more->empty() && more->find(':') == std::string_view::npos;
             more = peek()) {
            physical();
            out.value.append(TrimBlanks(*more));
        }
    }
    return out;
}

bool ComponentStack::apply(const ContentLine& line, ResultCollector& result)
{
    // The component name is trimmed and upper-cased, so "begin:vcard " and "BEGIN:VCARD" match.
    const std::string name = UpperAscii(TrimBlanks(line.value));
    if (name.empty()) {
        result.fail(line.line, Quote(line.name) + " names no component");
        return false;
    }
    if (line.name == "BEGIN") {
        // The depth is checked before the push, so at most kMaxDepth components are open.
        if (open.size() == kMaxDepth) {
            result.fail(line.line, "components are nested more than " + std::to_string(kMaxDepth)
                                       + " deep");
            return false;
        }
        open.push_back({name, line.line});
        return true;
    }
    if (open.empty()) {
        result.fail(line.line, componentText("END", name) + " has no matching "
                                   + componentText("BEGIN", name));
        return false;
    }
    // An END must name the innermost open component.
    if (open.back().name != name) {
        result.fail(line.line, componentText("END", name) + " does not close "
                                   + componentText("BEGIN", open.back().name) + " of line "
                                   + std::to_string(open.back().line));
        return false;
    }
    open.pop_back();
    return true;
}

void ComponentStack::finish(ResultCollector& result) const
{
    // Only the innermost component still open is reported.
    if (!open.empty())
        result.fail(open.back().line, componentText("BEGIN", open.back().name)
                                          + " has no matching " + componentText("END", open.back().name));
}

namespace {

// True when the text's first line that is not empty begins the kind's
// component; otherwise sets the problem that the file is not of its kind.
bool beginsWith(std::string_view text, const FileKind& kind, ResultCollector& result)
{
    int number = 0;
    std::size_t pos = 0;
    std::string_view line;
    while (pos < text.size()) {
        // When no line end is found, min turns npos into the text's size.
        const std::size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
        line = TrimBlanks(text.substr(pos, end - pos));
        ++number;
        // The step is at least one, so pos always moves on and the loop ends even on a last line
        // without a line end.
        pos = end + std::max<std::size_t>(LineEndLength(text, end), 1);
        if (!line.empty())
            break;
    }
    const std::string begin = "BEGIN:" + std::string(kind.component);
    if (EqualNoCase(line, begin))
        return true;
    result.fail(std::max(number, 1), "the file does not begin with '" + begin + "': it is no "
                                         + std::string(kind.format) + " file");
    return false;
}

} // namespace

void ReadComponents(std::string_view text, const FileKind& kind, ResultCollector& result,
                    const ComponentHandlers& handlers)
{
    // A cheap first-line check, so a file of another kind is refused before any property is
    // parsed.
    if (!beginsWith(text, kind, result))
        return;
    ContentLineReader lines(text);
    ComponentStack stack;
    while (auto property = lines.next(result)) {
        if (property->name == "BEGIN" || property->name == "END") {
            // A nesting problem stops the loop; finish still runs afterwards.
            if (!stack.apply(*property, result))
                break;
            // ended is called after the pop, so the stack shows only the components still open.
            if (property->name == "END") {
                handlers.ended(stack);
                continue;
            }
            // Only the outermost component must be of the kind; components nested inside it may
            // have any name.
            if (stack.depth() == 1 && stack.at(1) != kind.component) {
                result.fail(property->line, Quote("BEGIN:" + stack.at(1)) + " where a "
                                                + std::string(kind.noun) + " should begin");
                break;
            }
            handlers.begun(stack, *property);
        } else if (stack.depth() == 0) {
            const std::string component(kind.component);
            result.fail(property->line, Quote(property->name) + " stands outside 'BEGIN:" + component
                                            + "' and 'END:" + component + "'");
            break;
        } else {
            handlers.property(stack, *property);
        }
    }
    // Also runs after a break, to report a component still open.
    stack.finish(result);
}

std::string UnescapeText(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash that is the last character is kept as written. Example: "a\,b" gives "a,b",
        // and "\n" gives a line feed.
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char c = value[++i];
            out += c == 'n' || c == 'N' ? '\n' : c;
        } else {
            out += value[i];
        }
    }
    return out;
}

std::vector<std::string_view> SplitUnescaped(std::string_view value, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // The character after a backslash is skipped, so an escaped separator never splits.
        // Example: "Doe;John\;Jr;" on ';' gives "Doe", "John\;Jr" and "".
        if (value[i] == '\\')
            ++i;
        else if (value[i] == separator) {
            parts.push_back(value.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last part is always added, so an empty value gives one empty part.
    parts.push_back(value.substr(std::min(start, value.size())));
    return parts;
}

std::string DecodedValue(const ContentLine& line)
{
    // Quoted-printable is decoded before the charset is applied, because the decoded bytes are
    // what the charset describes.
    std::string bytes = line.encoded("QUOTED-PRINTABLE") ? decodeQuotedPrintable(line.value) : line.value;
    // "=00" is no character of a name: a NUL would end it wherever it goes.
    std::erase(bytes, '\0');
    if (auto charset = line.parameter("CHARSET"))
        return fromCharset(bytes, *charset);
    return AsUtf8(bytes);
}

} // namespace kestrin::interchange
