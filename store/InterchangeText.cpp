/*
 * Holds the text helpers shared by the readers and writers: UTF-8 checking and repair, a short
 * quotation of file text, line-end counting, ASCII case folding, date parsing, and
 * ResultCollector. A reader feeds the collector events and skipped entries. roomFor and add
 * enforce the event limit, and skip caps the listed entries. The first fail clears everything and
 * turns later calls into no-ops, so finish returns either data or one problem.
 */
#include "store/InterchangeText.h"

#include "platform/Ansi.h"
#include "store/DateTexts.h"

#include <algorithm>
#include <cstdint>

namespace kestrin::interchange {

namespace {

// The length of the valid UTF-8 sequence at text[i], or 0 when none starts there.
std::size_t sequenceLength(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t b = byte(i);
    if (b < 0x80)
        return 1;
    std::size_t length = 0;
    // Some lead bytes narrow the second byte's range: E0 80 80 is refused because the byte after
    // E0 must be at least A0, and F4 90 80 80 because the byte after F4 must be at most 8F.
    std::uint8_t low = 0x80, high = 0xBF;  // the second byte's range
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0)
            low = 0xA0;  // no overlong form
        else if (b == 0xED)
            high = 0x9F; // no surrogate
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0)
            low = 0x90;
        else if (b == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        // Lead bytes C0 and C1, F5 and above, and stray continuation bytes 80 to BF start no
        // sequence.
        return 0;
    }
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
    return length;
}

int digits(std::string_view text)
{
    // An empty text gives 0, and any non-digit gives -1, which is no month or day.
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// A year-less date is a valid day in a leap year.
std::optional<FileDate> monthDay(int month, int day)
{
    // Checked against the leap year 2000 so that 29 February passes; the year is kept as 0, with
    // hasYear false.
    if (!IsCivilDay({2000, month, day}))
        return std::nullopt;
    return FileDate{{0, month, day}, false, false};
}

} // namespace

bool IsUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = sequenceLength(bytes, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string AsUtf8(std::string_view bytes)
{
    // If any byte is invalid, the whole text is converted from the ANSI code page, not just the
    // bad bytes.
    return IsUtf8(bytes) ? std::string(bytes) : ansiToUtf8(bytes);
}

std::string ReplaceInvalidUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = sequenceLength(bytes, i);
        // Each byte that starts no valid sequence becomes one three-byte replacement, and reading
        // resumes at the next byte: C3 41 gives the replacement, then "A".
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(bytes.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::string Quote(std::string_view text)
{
    constexpr std::size_t kShown = 40;
    // A window of enough bytes for kShown characters and one more, not
    // ending inside a UTF-8 sequence.
    std::size_t window = std::min(text.size(), 4 * (kShown + 1));
    // Backs off over at most three continuation bytes so the window ends on a character boundary;
    // the window is at most 164 bytes.
    for (int k = 0; k < 3 && window < text.size() && (static_cast<std::uint8_t>(text[window]) & 0xC0) == 0x80; ++k)
        --window;
    const std::string utf8 = AsUtf8(text.substr(0, window));
    const std::string cut = cutCharacters(utf8, kShown);
    // For example, 50 ASCII characters show the first 40 then ...', while 30 characters show all
    // 30 in plain quotes.
    return "'" + cut + (cut.size() < utf8.size() || window < text.size() ? "...'" : "'");
}

std::size_t LineEndLength(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return 0;
    if (text[pos] == '\n')
        return 1;
    if (text[pos] != '\r')
        return 0;
    std::size_t end = pos;
    // A run of CRs is one line end only when it stays within kMaxCarriageReturns and an LF
    // follows. Otherwise the first CR alone counts and the others are read on. CR CR LF is 3 bytes
    // when the limit allows two CRs.
    while (end < text.size() && end - pos < kMaxCarriageReturns && text[end] == '\r')
        ++end;
    return end < text.size() && text[end] == '\n' ? end - pos + 1 : 1;
}

int CountLineEnds(std::string_view text)
{
    int count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t end = LineEndLength(text, i);
        count += end > 0;
        // Stepping at least one byte moves the loop past bytes that end no line: "a\r\nb\n" counts
        // 2.
        i += std::max<std::size_t>(end, 1);
    }
    return count;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

std::string UpperAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::optional<CivilDate> NextDay(CivilDate date)
{
    const CivilDate next = CivilFromSerial(DateSerial(date) + 1);
    // There is no day after 31 December 9999, so the caller gets nothing instead of a day out of
    // range.
    if (!IsCivilDay(next) || next.year < date.year)
        return std::nullopt;
    return next;
}

std::optional<FileDate> ParseFileDate(std::string_view text)
{
    bool hasTime = false;
    // A time part after T is dropped and only noted in hasTime, and a trailing T gives no date:
    // 19850412T103000 is 12 April 1985 with hasTime.
    if (const std::size_t t = text.find_first_of("Tt"); t != std::string_view::npos) {
        if (t + 1 >= text.size())
            return std::nullopt;
        hasTime = true;
        text = text.substr(0, t);
    }
    std::optional<FileDate> date;
    if (text.size() >= 2 && text.substr(0, 2) == "--") {
        // --MMDD or --MM-DD: no year.
        const std::string_view rest = text.substr(2);
        if (rest.size() == 4)
            date = monthDay(digits(rest.substr(0, 2)), digits(rest.substr(2, 2)));
        else if (rest.size() == 5 && rest[2] == '-')
            date = monthDay(digits(rest.substr(0, 2)), digits(rest.substr(3, 2)));
    } else {
        int year = -1, month = -1, day = -1;
        if (text.size() == 8) {
            year = digits(text.substr(0, 4));
            month = digits(text.substr(4, 2));
            day = digits(text.substr(6, 2));
        } else if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
            year = digits(text.substr(0, 4));
            month = digits(text.substr(5, 2));
            day = digits(text.substr(8, 2));
        }
        // Year 0000 means no year, so 00000229 gives 29 February without one. Texts of other
        // lengths keep the parts at -1 and give no date.
        if (year == 0)
            date = monthDay(month, day);
        else if (IsCivilDay({year, month, day}))
            date = FileDate{{year, month, day}, true, false};
    }
    if (date)
        date->hasTime = hasTime;
    return date;
}

bool ResultCollector::roomFor(std::size_t pending, int line)
{
    if (failed())
        return false;
    // pending checks a batch at once: with 9999 events read, roomFor(2) fails while roomFor(1)
    // passes.
    if (result.events.size() + pending > kMaxImportedEvents) {
        fail(line, "the file holds more than " + std::to_string(kMaxImportedEvents)
                       + " events, more than an import reads");
        return false;
    }
    return true;
}

bool ResultCollector::add(ImportedEvent event)
{
    if (!roomFor(1, event.line))
        return false;
    // The check counts bytes and the cut counts characters, so only names longer in bytes than the
    // limit are cut, to that many characters.
    if (event.name.size() > kMaxImportedNameCharacters)
        event.name = cutCharacters(event.name, kMaxImportedNameCharacters);
    result.events.push_back(std::move(event));
    return true;
}

void ResultCollector::skip(int line, std::string name, std::string reason)
{
    if (failed())
        return;
    // Past kMaxSkippedEntries, entries are only counted in moreSkipped, with no line, name or
    // reason kept.
    if (result.skipped.size() == kMaxSkippedEntries)
        ++result.moreSkipped;
    else {
        SkippedEntry& entry = result.skipped.emplace_back();
        entry.line = line;
        entry.name = name.size() > kMaxImportedNameCharacters ? cutCharacters(name, kMaxImportedNameCharacters)
                                                               : std::move(name);
        entry.reason = std::move(reason);
    }
}

void ResultCollector::skip(int line, std::string name, std::string reason, const FileDate& date)
{
    const std::size_t before = result.skipped.size();
    skip(line, std::move(name), std::move(reason));
    // The date is attached only when an entry was listed, not when it was only counted or the
    // collector has failed.
    if (result.skipped.size() > before) {
        result.skipped.back().date = date.date;
        result.skipped.back().hasYear = date.hasYear;
    }
}

void ResultCollector::skipWithText(int line, std::string name, std::string reason, std::string_view dateText)
{
    const std::size_t before = result.skipped.size();
    skip(line, std::move(name), std::move(reason));
    if (result.skipped.size() > before) {
        const std::string quoted = Quote(dateText);  // 40 characters at most, in quotes
        // Strips Quote's opening and closing quote but keeps its "..." when the text was cut.
        result.skipped.back().dateText = quoted.substr(1, quoted.size() - 2);
    }
}

void ResultCollector::countSkipped(std::size_t count)
{
    if (!failed())
        result.moreSkipped += count;
}

void ResultCollector::fail(int line, std::string text)
{
    // The first problem is kept, and a later fail changes nothing.
    if (failed())
        return;
    result.problem = ReadProblem{line, std::move(text)};
    result.events.clear();
    result.skipped.clear();
    result.moreSkipped = 0;
}

ReadResult ResultCollector::finish()
{
    return std::move(result);
}

} // namespace kestrin::interchange
