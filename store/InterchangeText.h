#pragma once

// What the readers and writers of store/Interchange.h share: text as UTF-8,
// the dates the files write, and the collection of a reader's result with its
// limits. Internal to the store.

#include "store/DateTexts.h"
#include "store/Interchange.h"

#include <optional>
#include <string>
#include <string_view>

namespace kestrin::interchange {

// True for a text of whole, shortest-form UTF-8 sequences.
bool IsUtf8(std::string_view bytes);
// A text read from a file as UTF-8: valid UTF-8 stays as it is; any other
// text is taken as Windows-1252 (what a file that is not UTF-8 most often is),
// in which every byte is a character.
std::string AsUtf8(std::string_view bytes);
// A text to write as UTF-8: each byte that is not part of a valid sequence
// becomes U+FFFD.
std::string ReplaceInvalidUtf8(std::string_view bytes);
// A text of the file as a message quotes it: valid UTF-8, at most 40
// characters (longer ones cut, with "..."), in single quotes.
std::string Quote(std::string_view text);

// Line ends as a text editor counts them: LF, CRLF, and CR CR LF (a file
// with CRLF ends converted once more, as phones' exports often are) each end
// one line; a CR that no LF follows (within kMaxCarriageReturns) ends one too.
constexpr std::size_t kMaxCarriageReturns = 4;
// The length of the line end that begins at text[pos]; 0 when none does.
std::size_t LineEndLength(std::string_view text, std::size_t pos);
// The lines a text ends, as LineEndLength reads them.
int CountLineEnds(std::string_view text);

// ASCII case-insensitive comparison.
bool EqualNoCase(std::string_view a, std::string_view b);
std::string UpperAscii(std::string_view text);
// The text without blanks (space, tab) at either end.
std::string_view TrimBlanks(std::string_view text);

// The day after date (a valid day); nothing after 9999-12-31.
std::optional<CivilDate> NextDay(CivilDate date);

// A date as vCard and iCalendar files write it: YYYYMMDD, YYYY-MM-DD, and
// without a year --MMDD or --MM-DD (hasYear false, year 0), each optionally
// followed by a time of day after "T". Nothing when the text names no whole
// day (also for a year 0000 with a month and day: some address books write
// it for "no year", so it reads as a day without a year).
struct FileDate {
    CivilDate date;
    bool hasYear = true;
    bool hasTime = false;
};
std::optional<FileDate> ParseFileDate(std::string_view text);

// Gathers a reader's result: events up to kMaxImportedEvents, skipped
// entries up to kMaxSkippedEntries (the rest only counted), or the first
// problem, after which every event and skipped entry is dropped.
class ResultCollector {
public:
    // Adds an event; false when the file holds more than the reader reads,
    // which is then the problem.
    bool add(ImportedEvent event);
    // True when pending more events still fit beside those added; otherwise
    // the file holds too many, which becomes the problem.
    bool roomFor(std::size_t pending, int line);
    void skip(int line, std::string name, std::string reason);
    // Skips an entry that names a day (a calendar event that does not recur).
    void skip(int line, std::string name, std::string reason, const FileDate& date);
    // Skips an entry whose date is the text dateText, which names no day.
    void skipWithText(int line, std::string name, std::string reason, std::string_view dateText);
    // Counts skipped entries that are not listed.
    void countSkipped(std::size_t count);
    // Sets the problem, unless one is set already.
    void fail(int line, std::string text);
    bool failed() const { return result.problem.has_value(); }
    std::size_t eventCount() const { return result.events.size(); }
    ReadResult finish();

private:
    ReadResult result;
};

// The reader of each format, on a text without its byte order mark, no
// larger than kMaxImportBytes and without NUL bytes.
ReadResult ReadVCard(std::string_view text);
ReadResult ReadICalendar(std::string_view text);
ReadResult ReadCsv(std::string_view text);

} // namespace kestrin::interchange
