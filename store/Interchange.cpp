/*
 * Guesses a file's format from its name or first bytes, and guards the way into the format
 * readers. ReadEvents refuses a file that is oversized, UTF-16 or holds a NUL byte, strips a UTF-8
 * byte order mark, and hands the rest to the reader of the given format. ProblemMessage puts the
 * line before a problem's text when the problem has a line.
 */
#include "store/Interchange.h"

#include "store/InterchangeText.h"

#include <algorithm>

namespace kestrin {

namespace {

using namespace interchange;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The 1-based line of the byte at pos.
int lineOf(std::string_view text, std::size_t pos)
{
    // Counts the line ends before pos: a byte on the third line has two before it and gives 3.
    return 1 + CountLineEnds(text.substr(0, pos));
}

std::string_view withoutByteOrderMark(std::string_view bytes)
{
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        bytes.remove_prefix(kByteOrderMark.size());
    return bytes;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

} // namespace

std::string ProblemMessage(const ReadProblem& problem)
{
    if (problem.line <= 0)
        return problem.text;
    return "line " + std::to_string(problem.line) + ": " + problem.text;
}

std::optional<EventFormat> FormatOfFile(std::string_view fileName, std::string_view bytes)
{
    // Only '/' separates directories here; the base name is the text after the last one.
    const std::size_t slash = fileName.find_last_of('/');
    const std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    // dot > 0 keeps a name that begins with its only dot, such as ".ics", from counting as an
    // extension.
    if (const std::size_t dot = base.find_last_of('.'); dot != std::string_view::npos && dot > 0) {
        const std::string_view extension = base.substr(dot + 1);
        if (EqualNoCase(extension, "ics") || EqualNoCase(extension, "ical")
            || EqualNoCase(extension, "ifb") || EqualNoCase(extension, "icalendar"))
            return EventFormat::ICalendar;
        if (EqualNoCase(extension, "vcf") || EqualNoCase(extension, "vcard"))
            return EventFormat::VCard;
        if (EqualNoCase(extension, "csv"))
            return EventFormat::Csv;
    }
    std::string_view text = withoutByteOrderMark(bytes);
    // Leading blanks and line ends are passed over; a file holding only those leaves an empty text
    // that matches nothing.
    text.remove_prefix(std::min(text.find_first_not_of(" \t\r\n"), text.size()));
    if (startsWithNoCase(text, "BEGIN:VCALENDAR"))
        return EventFormat::ICalendar;
    if (startsWithNoCase(text, "BEGIN:VCARD"))
        return EventFormat::VCard;
    std::string first(text.substr(0, std::min(text.find_first_of("\r\n"), text.size())));
    // Quotes are removed so that a quoted header such as "name","date" is recognised too.
    std::erase(first, '"');
    if (startsWithNoCase(first, "name,date"))
        return EventFormat::Csv;
    return std::nullopt;
}

ReadResult ReadEvents(std::string_view bytes, EventFormat format)
{
    ReadResult refused;
    if (bytes.size() > kMaxImportBytes) {
        refused.problem = ReadProblem{0, "the file is larger than "
                                             + std::to_string(kMaxImportBytes / (1024 * 1024))
                                             + " MB, more than an import reads"};
        return refused;
    }
    // The UTF-16 marks are checked on the raw bytes, before the UTF-8 mark is stripped.
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
        refused.problem = ReadProblem{1, "the file is UTF-16 text; save it as UTF-8 and import it again"};
        return refused;
    }
    const std::string_view text = withoutByteOrderMark(bytes);
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        // The NUL's line is counted in the text after the byte order mark, whose bytes hold no
        // line end.
        refused.problem = ReadProblem{lineOf(text, nul), "the file holds a NUL byte: it is no text file"};
        return refused;
    }
    switch (format) {
    case EventFormat::ICalendar:
        return ReadICalendar(text);
    case EventFormat::VCard:
        return ReadVCard(text);
    case EventFormat::Csv:
        return ReadCsv(text);
    }
    // Reached only for a format value outside the enumeration; the result then has no events and
    // no problem.
    return refused;
}

} // namespace kestrin
