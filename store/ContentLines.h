#pragma once

// The line syntax vCard and iCalendar share (RFC 6350 3.3, RFC 5545 3.1):
// folded lines, "group.NAME;PARAM=value,value:value", and the BEGIN/END
// nesting of cards and components. Internal to the store.

#include "store/InterchangeText.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin::interchange {

struct ContentParameter {
    std::string name;                 // upper case; empty for a vCard 2.1 bare value (;HOME)
    std::vector<std::string> values;  // without their quotes
};

// The parameters one property may have and the values one parameter may
// have: far more than any address book or calendar writes (a few of each),
// few enough that a file of millions of them is refused at once instead of
// filling the memory.
constexpr std::size_t kMaxParameters = 100;
constexpr std::size_t kMaxParameterValues = 100;

// One property, its folded lines joined.
struct ContentLine {
    int line = 0;            // 1-based physical line it starts on
    std::string group;       // "item1" of "item1.BDAY"; empty when none
    std::string name;        // upper case
    std::vector<ContentParameter> parameters;
    std::string value;       // as written: still escaped and encoded

    // The first value of a parameter, or nothing.
    std::optional<std::string_view> parameter(std::string_view upperName) const;
    // True for ENCODING=<encoding> or, as vCard 2.1 writes it, a bare ;<encoding>.
    bool encoded(std::string_view upperEncoding) const;
};

// Reads the property lines of a text one after the other. A physical line
// ends at a line end (LineEndLength); one that begins with a blank continues the one
// before. Beyond RFC folding it takes vCard 2.1's shapes: a quoted-printable
// value whose line ends in "=" goes on in the next physical line, and the
// lines of a base64 value that hold no ":" belong to it. Empty lines are
// passed over. The text's whole length is read once: the work is linear.
class ContentLineReader {
public:
    explicit ContentLineReader(std::string_view text) : text(text) {}
    // The next property; nothing at the end, or after a line that does not
    // read (or has more than kMaxParameters parameters, or a parameter of
    // more than kMaxParameterValues values), which sets the problem (when
    // none was set before).
    std::optional<ContentLine> next(ResultCollector& result);

private:
    // The next physical line, without its end; nothing at the end of the text.
    std::optional<std::string_view> physical();
    std::optional<std::string_view> peek();

    std::string_view text;
    std::size_t pos = 0;
    int lineNumber = 0;  // of the last physical line taken
};

// The BEGIN/END nesting of the components of a file. Nesting is bounded, so
// a file of BEGIN lines without END costs no memory.
class ComponentStack {
public:
    static constexpr std::size_t kMaxDepth = 16;

    // Applies a BEGIN or END line; false, with the problem set, when it
    // opens too deep or closes what is not open.
    bool apply(const ContentLine& line, ResultCollector& result);
    // Sets the problem when a component is still open at the end.
    void finish(ResultCollector& result) const;

    std::size_t depth() const { return open.size(); }
    // The name of the component open at a depth (1 the outermost), upper case.
    const std::string& at(std::size_t level) const { return open[level - 1].name; }

private:
    struct Open {
        std::string name;
        int line;
    };
    std::vector<Open> open;
};

// The kind of file a reader reads: its outermost components' name, what a
// message calls one, and the format's name.
struct FileKind {
    std::string_view component;  // upper case: "VCARD", "VCALENDAR"
    std::string_view noun;       // "card", "calendar"
    std::string_view format;     // "vCard", "iCalendar"
};

// What a reader does with the lines of a file, given the components open.
struct ComponentHandlers {
    std::function<void(const ComponentStack&, const ContentLine&)> begun;  // after a BEGIN
    std::function<void(const ComponentStack&)> ended;                     // after an END
    std::function<void(const ComponentStack&, const ContentLine&)> property;
};

// Reads a file of components of a kind to its end or its first problem: it
// must begin with one, and every line must stand inside one; the handlers
// see the rest.
void ReadComponents(std::string_view text, const FileKind& kind, ResultCollector& result,
                    const ComponentHandlers& handlers);

// A TEXT value with its escapes read: \\ \, \; \n \N; a backslash before any
// other character is dropped.
std::string UnescapeText(std::string_view value);
// The parts of a structured value (vCard N, ORG) between unescaped
// separators, each still escaped.
std::vector<std::string_view> SplitUnescaped(std::string_view value, char separator);
// The value of a property as UTF-8, its escapes still in: quoted-printable
// decoded (any NUL it makes left out), converted from its CHARSET, valid
// UTF-8 ensured.
std::string DecodedValue(const ContentLine& line);

} // namespace kestrin::interchange
