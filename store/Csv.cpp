// The CSV file of events (RFC 4180): written here, and read back as this
// program writes it or a spreadsheet saves it again.
#include "store/InterchangeText.h"

#include <algorithm>
#include <array>

namespace kestrin {

namespace interchange {

namespace {

constexpr std::string_view kHeader = "name,date,display_toggle_off";

// A field a spreadsheet would take for a formula, past any leading "'".
bool looksLikeFormula(std::string_view field)
{
    const std::size_t first = field.find_first_not_of('\'');
    return first != std::string_view::npos && std::string_view("=+-@\t\r").find(field[first]) != std::string_view::npos;
}

// One record of the file: its fields and the line it starts on.
struct Record {
    int line = 0;
    std::size_t count = 0;            // of fields
    std::vector<std::string> fields;  // the first ones, as many as the reader keeps
};

// Splits the text into records. Line ends are LineEndLength's; inside quotes
// they belong to the field (and still count as lines).
class RecordReader {
public:
    explicit RecordReader(std::string_view text) : text(text) {}

    // The next record into record, of which it keeps maxFields fields at
    // most (a line of commas is no reason to hold millions of fields); false
    // at the end or on a problem, which is then set.
    bool next(Record& record, std::size_t maxFields, ResultCollector& result)
    {
        if (pos >= text.size())
            return false;
        record.line = line;
        record.count = 0;
        record.fields.clear();
        for (;;) {
            std::string field;
            if (pos < text.size() && text[pos] == '"') {
                if (!quoted(field, result))
                    return false;
            } else {
                const std::size_t end = std::min(text.find_first_of(",\r\n", pos), text.size());
                field.assign(text.substr(pos, end - pos));
                pos = end;
            }
            if (record.count++ < maxFields)
                record.fields.push_back(std::move(field));
            if (pos < text.size() && text[pos] == ',') {
                ++pos;
                continue;
            }
            skipLineEnd();
            return true;
        }
    }

private:
    // A quoted field from its opening quote on.
    bool quoted(std::string& field, ResultCollector& result)
    {
        const int opened = line;
        ++pos;
        for (;;) {
            const std::size_t quote = text.find('"', pos);
            if (quote == std::string_view::npos) {
                result.fail(opened, "a quoted field is not closed");
                return false;
            }
            const std::string_view part = text.substr(pos, quote - pos);
            countLines(part);
            field.append(part);
            pos = quote + 1;
            if (pos < text.size() && text[pos] == '"') {
                field += '"';
                ++pos;
                continue;
            }
            if (pos < text.size() && text[pos] != ',' && text[pos] != '\r' && text[pos] != '\n') {
                result.fail(line, "text after a field's closing quote");
                return false;
            }
            return true;
        }
    }

    void countLines(std::string_view part)
    {
        line += CountLineEnds(part);
    }

    void skipLineEnd()
    {
        pos += LineEndLength(text, pos);
        ++line;
    }

    std::string_view text;
    std::size_t pos = 0;
    int line = 1;
};

// The column of each header name, or nothing when the line is no header.
std::optional<std::array<std::size_t, 3>> columns(const std::vector<std::string>& header)
{
    constexpr std::size_t kNone = std::size_t(-1);
    std::array<std::size_t, 3> found{kNone, kNone, kNone};
    const std::array<std::string_view, 3> names{"name", "date", "display_toggle_off"};
    for (std::size_t i = 0; i < header.size(); ++i) {
        for (std::size_t k = 0; k < names.size(); ++k) {
            if (EqualNoCase(TrimBlanks(header[i]), names[k])) {
                if (found[k] != kNone)
                    return std::nullopt;
                found[k] = i;
            }
        }
    }
    if (found[0] == kNone || found[1] == kNone)
        return std::nullopt;
    return found;
}

} // namespace

ReadResult ReadCsv(std::string_view text)
{
    ResultCollector result;
    RecordReader reader(text);
    Record record;
    // A spreadsheet may add columns of its own; the three are found by name.
    constexpr std::size_t kMaxHeaderFields = 64;
    std::optional<std::array<std::size_t, 3>> column;
    if (reader.next(record, kMaxHeaderFields, result) && record.count <= kMaxHeaderFields)
        column = columns(record.fields);
    if (!column) {
        result.fail(1, "the first line is not the header '" + std::string(kHeader) + "'");
        return result.finish();
    }
    const std::size_t width = record.fields.size();
    while (reader.next(record, width, result)) {
        const bool blank = std::all_of(record.fields.begin(), record.fields.end(),
                                       [](const std::string& f) { return TrimBlanks(f).empty(); });
        if (blank && (record.count == 1 || record.count == width))
            continue;  // an empty line, or one of empty fields
        if (record.count != width) {
            result.fail(record.line, std::to_string(record.count) + " fields where the header has "
                                         + std::to_string(width));
            break;
        }
        std::string_view name = record.fields[(*column)[0]];
        if (!name.empty() && name.front() == '\'' && looksLikeFormula(name))
            name.remove_prefix(1);
        const std::string_view dateText = TrimBlanks(record.fields[(*column)[1]]);
        const auto date = ParseFileDate(dateText);
        if (dateText.size() != 10 || !date || !date->hasYear || date->hasTime) {
            result.fail(record.line, Quote(dateText) + " is not a date (YYYY-MM-DD)");
            break;
        }
        bool toggleOff = false;
        if ((*column)[2] != std::size_t(-1)) {
            const std::string_view toggle = TrimBlanks(record.fields[(*column)[2]]);
            if (toggle != "" && toggle != "0" && toggle != "1") {
                result.fail(record.line, Quote(toggle) + " is not 0 or 1");
                break;
            }
            toggleOff = toggle == "1";
        }
        if (name.empty())
            result.skip(record.line, {}, "no name", *date);
        else if (!result.add({AsUtf8(name), date->date, true, toggleOff, EventKind::Other, record.line, {}}))
            break;
    }
    return result.finish();
}

} // namespace interchange

std::string WriteCsv(const std::vector<ExchangeEvent>& events)
{
    using namespace interchange;
    std::string out(kHeader);
    out += "\r\n";
    for (const ExchangeEvent& event : events) {
        if (!IsCivilDay(event.date))
            continue;
        std::string name = ReplaceInvalidUtf8(event.name);
        if (looksLikeFormula(name))
            name.insert(0, 1, '\'');
        const bool quote = name.find_first_of(",\"\r\n") != std::string::npos
                           || (!name.empty() && (name.front() == ' ' || name.back() == ' '));
        if (quote) {
            out += '"';
            for (char c : name) {
                if (c == '"')
                    out += '"';
                out += c;
            }
            out += '"';
        } else {
            out += name;
        }
        out += ',';
        out += IsoDate(event.date);
        out += event.toggleOff ? ",1\r\n" : ",0\r\n";
    }
    return out;
}

} // namespace kestrin
