// The event files exchanged with address books, calendars and spreadsheets:
// the readers on files in the shapes real programs write, on malformed and
// hostile files, and the writers through the readers and byte for byte.
#include "store/Interchange.h"
#include "store/InterchangeText.h"
#include "support/HeapPeak.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

using namespace kestrin;
using Texts = std::vector<std::string>;

namespace {

// The folder of the sample files, given to the build as KESTRIN_STORE_FIXTURES.
const std::string kFixtures = KESTRIN_STORE_FIXTURES;

// The most heap a read may hold at once: this many bytes per byte of the
// file, and a base for the small files.
constexpr std::size_t kHeapPerFileByte = 4;
// 1u << 20 is 1,048,576 bytes; for a 10 MB file of 10,485,760 bytes the bound is four times that
// plus this base, 42,991,616 bytes.
constexpr std::size_t kHeapBase = 1u << 20;

std::string fixture(const char* name)
{
    // An empty read fails the test with the file's name, so a missing sample shows as such rather
    // than as the read of an empty file.
    const std::string bytes = test::readText(kFixtures + "/" + name);
    EXPECT_FALSE(bytes.empty()) << name;
    return bytes;
}

// The kind as written after the date, with its leading blank; Other adds nothing.
const char* kindText(EventKind kind)
{
    switch (kind) {
    case EventKind::Birthday: return " birthday";
    case EventKind::Anniversary: return " anniversary";
    case EventKind::Other: break;
    }
    return "";
}

// "line 9: Åsa Lindqvist 1984-11-02 birthday", "--03-17" without a year,
// " off" for the toggle: a failed comparison shows what differs.
std::string describe(const ImportedEvent& e)
{
    // With a four-digit year, a year-less date drops its year: '2000-03-17' loses its first four
    // characters to '-03-17' and gains '-', giving '--03-17'.
    std::string date = IsoDate(e.date);
    if (!e.hasYear)
        date = "-" + date.substr(4);
    // The line is the file's line of the event, so a failed comparison shows where to look.
    return "line " + std::to_string(e.line) + ": " + e.name + " " + date + kindText(e.kind)
           + (e.toggleOff ? " off" : "");
}

Texts events(const ReadResult& r)
{
    Texts out;
    for (const ImportedEvent& e : r.events)
        out.push_back(describe(e));
    return out;
}

// The same form for skipped entries: line, name, then the reader's reason.
Texts skipped(const ReadResult& r)
{
    Texts out;
    for (const SkippedEntry& s : r.skipped)
        out.push_back("line " + std::to_string(s.line) + ": " + s.name + ": " + s.reason);
    return out;
}

std::string problem(const ReadResult& r)
{
    // '(none)' rather than an empty string, so a failed comparison against a message reads
    // plainly.
    return r.problem ? ProblemMessage(*r.problem) : "(none)";
}

// What every result holds, whatever the input: a problem and nothing else,
// or events within the limit with names of valid UTF-8 and real days.
void expectSound(const ReadResult& r, const std::string& what)
{
    // A refused file must yield nothing else: no events, no skipped entries and no count of more.
    if (r.problem) {
        EXPECT_TRUE(r.events.empty() && r.skipped.empty() && r.moreSkipped == 0) << what;
        EXPECT_TRUE(interchange::IsUtf8(r.problem->text)) << what;
        EXPECT_LT(r.problem->text.size(), 400u) << what;  // two quotes of 40 characters at most
    }
    // Whatever the input, the lists never exceed their limits.
    EXPECT_LE(r.events.size(), kMaxImportedEvents) << what;
    EXPECT_LE(r.skipped.size(), kMaxSkippedEntries) << what;
    for (const ImportedEvent& e : r.events) {
        EXPECT_TRUE(interchange::IsUtf8(e.name)) << what;
        // A date without year is checked in 2000, a leap year, so 29 February without year passes
        // while 30 February never does.
        EXPECT_TRUE(IsCivilDay({e.hasYear ? e.date.year : 2000, e.date.month, e.date.day}))
            << what << ": " << describe(e);
        // Lines count from 1.
        EXPECT_GE(e.line, 1) << what;
    }
    for (const SkippedEntry& s : r.skipped)
        EXPECT_TRUE(interchange::IsUtf8(s.name) && interchange::IsUtf8(s.reason)) << what;
}

// A file read without a problem gives these events and skipped entries.
void expectEntries(const ReadResult& r, const Texts& expectedEvents, const Texts& expectedSkipped,
                   const std::string& what)
{
    // Checks the problem first, so a refused file shows its message before the empty lists do.
    EXPECT_EQ(problem(r), "(none)") << what;
    EXPECT_EQ(events(r), expectedEvents) << what;
    EXPECT_EQ(skipped(r), expectedSkipped) << what;
    // Every expected result must also keep the general rules.
    expectSound(r, what);
}

std::string repeat(const std::string& text, std::size_t times)
{
    std::string out;
    // Reserves the whole size at once, since callers build strings of ten megabytes and more.
    out.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

} // namespace

// Address book exports as Apple Contacts, Android, and RFC 6350 write them:
// folded lines, pictures, quoted-printable names in UTF-8, Latin-1,
// Windows-1252 and Shift_JIS, groups, year-less dates, several dates a card.
TEST(ReadVCard, ReadsTheCardsAddressBooksWrite)
{
    struct Case {
        const char* file;
        Texts events;
        Texts skipped;
    };
    const Case cases[] = {
        {"apple-3.0.vcf",
         {"line 9: Åsa Lindqvist 1984-11-02 birthday",
          "line 10: Åsa Lindqvist 2012-06-16 anniversary",  // X-ABDATE labelled so
          "line 12: Åsa Lindqvist 2019-09-01",              // X-ABDATE labelled otherwise
          "line 37: Seán O’Brien --03-17 birthday",         // X-APPLE-OMIT-YEAR
          "line 46: Maximilian Alexander von Hohenberg-Schwarzenfels 1958-01-30 birthday",  // not "Dr."
          "line 52: Smith, John 1970-01-01 birthday"},
         {}},
        {"android-2.1.vcf",
         {"line 6: Ayşe Öztürk 1979-08-30 birthday",
          "line 12: Jürgen Müller 1965-04-12 birthday",
          "line 19: 山田花子・アレクサンドラ 2001-09-08 anniversary",  // a soft line break
          "line 43: Françoise Œuvrard 1990-05-14 birthday",          // after a photo of 2.1
          "line 68: 表 太郎 1975-07-04 birthday"},                    // 表 holds a backslash byte
         {}},
        {"rfc6350-4.0.vcf",
         {"line 5: Marie-Claire Dubois --04-12 birthday",
          "line 6: Marie-Claire Dubois 2009-08-08 anniversary",
          "line 16: Ingrid Bergström --04-29 birthday",
          "line 17: Ingrid Bergström 1996-02-29 anniversary"},  // and not again for X-ANNIVERSARY
         {"line 11: Grandpa Joe: 'circa 1930' is not a date",
          "line 30: : the card has no name"}},
    };
    // Each sample is read as a vCard and reported under its file name.
    for (const Case& c : cases)
        expectEntries(ReadEvents(fixture(c.file), EventFormat::VCard), c.events, c.skipped, c.file);
}

// An export whose CRLF line ends were converted once more (CR CR LF) reads
// as the export itself, its events on the lines an editor shows.
TEST(ReadVCard, ReadsLinesEndingInCrCrLf)
{
    // The original export is read first; its result is the expectation for the converted copy.
    const ReadResult original = ReadEvents(fixture("apple-3.0.vcf"), EventFormat::VCard);
    ASSERT_FALSE(original.events.empty());
    // Same events and skips on the same lines, so CR CR LF counts as one line end, not two.
    expectEntries(ReadEvents(fixture("apple-3.0-crcrlf.vcf"), EventFormat::VCard), events(original),
                  skipped(original), "apple-3.0-crcrlf.vcf");
}

// Exports put together into one file keep their byte order marks.
TEST(ReadVCard, ReadsFilesPutTogether)
{
    // A UTF-8 byte order mark before each copy; in the joined file the second mark sits in the
    // middle, right before the second BEGIN:VCARD.
    const std::string one = "\xEF\xBB\xBF" "BEGIN:VCARD\r\nFN:Ann\r\nBDAY:20000101\r\nEND:VCARD\r\n";
    expectEntries(ReadEvents(one + one, EventFormat::VCard),
                  {"line 3: Ann 2000-01-01 birthday", "line 7: Ann 2000-01-01 birthday"}, {}, "two files");
}

// Small cards for what the fixtures do not show: the name's fallbacks, the
// date forms, escapes, and what gives no event.
TEST(ReadVCard, NamesAndDatesOfOneCard)
{
    struct Case {
        const char* what;
        const char* card;  // between BEGIN:VCARD and END:VCARD
        Texts events;      // the line of BEGIN:VCARD is 1
        Texts skipped;
    };
    // The event's line is that of its date property. Without FN, N gives given name then family
    // name, leaving out the middle name and the prefix. Honorifics listed in N's prefix and suffix
    // are taken off FN only as whole words: 'Dr' does not shorten 'Drew'. Without N nothing is
    // taken off, so 'Mr. Bean' stays. ORG gives the name when no person is named, its first part
    // with the escaped ';' kept.
    const Case cases[] = {
        {"N when FN is empty", "FN:\r\nN:Kovács;Éva;Mária;Dr.;\r\nBDAY:19880105\r\n",
         {"line 4: Éva Kovács 1988-01-05 birthday"}, {}},
        {"the honorifics N gives", "N:Public;John;Quinlan;Mr.;Sr.\r\nFN:Mr. John Q. Public\\, Sr.\r\nBDAY:19700101\r\n",
         {"line 4: John Q. Public 1970-01-01 birthday"}, {}},
        {"several honorifics", "FN:Prof. Dr. Anna Schmidt MdB\r\nN:Schmidt;Anna;;Prof.,Dr.;MdB\r\nBDAY:19700101\r\n",
         {"line 4: Anna Schmidt 1970-01-01 birthday"}, {}},
        {"an honorific only as a whole word", "N:Drake;Drew;;Dr;\r\nFN:Drew Drake\r\nBDAY:19700101\r\n",
         {"line 4: Drew Drake 1970-01-01 birthday"}, {}},
        {"no honorifics without N", "FN:Mr. Bean\r\nBDAY:19700101\r\n", {"line 3: Mr. Bean 1970-01-01 birthday"}, {}},
        {"blanks around the name", "FN:  Bastille Day \t\r\nBDAY:17890714\r\n",
         {"line 3: Bastille Day 1789-07-14 birthday"}, {}},
        {"a blank FN is no name", "FN: \r\nN:Lee;Ann;;;\r\nBDAY:19700101\r\n", {"line 4: Ann Lee 1970-01-01 birthday"}, {}},
        {"N with several given names", "N:Nguyen;Van,An;;;\r\nBDAY:1990-02-03\r\n",
         {"line 3: Van An Nguyen 1990-02-03 birthday"}, {}},
        {"ORG when there is no person", "ORG:Bäckerei Holm\\; Filiale Nord;Verkauf\r\nANNIVERSARY:19550601\r\n",
         {"line 3: Bäckerei Holm; Filiale Nord 1955-06-01 anniversary"}, {}},
        {"escapes in FN", "FN:O\\,Neil \\\\ \\;x\\ny\r\nBDAY:2001-01-01\r\n",
         {"line 3: O,Neil \\ ;x\ny 2001-01-01 birthday"}, {}},
        {"lower case names and LF only", "fn:Ann Lee\nbday:--1231\n", {"line 3: Ann Lee --12-31 birthday"}, {}},
        {"a date and time", "FN:Ann\r\nBDAY:19960415T231000Z\r\n", {"line 3: Ann 1996-04-15 birthday"}, {}},
        {"year 0000 is no year", "FN:Ann\r\nBDAY:0000-07-01\r\n", {"line 3: Ann --07-01 birthday"}, {}},
        {"29 February without a year", "FN:Ann\r\nBDAY:--0229\r\n", {"line 3: Ann --02-29 birthday"}, {}},
        {"an empty BDAY is no date", "FN:Ann\r\nBDAY:\r\n", {}, {}},
        {"no date at all", "FN:Ann\r\nTEL:123\r\n", {}, {}},
        {"a month alone", "FN:Ann\r\nBDAY:--03\r\n", {}, {"line 3: Ann: '--03' is not a date"}},
        {"no such day", "FN:Ann\r\nBDAY:2019-02-29\r\n", {}, {"line 3: Ann: '2019-02-29' is not a date"}},
        {"another calendar", "FN:Ann\r\nBDAY;CALSCALE=chinese:20230212\r\n", {},
         {"line 3: Ann: the date is of the 'chinese' calendar"}},
        {"parameters quoted", "FN;LANGUAGE=\"de:CH\";TYPE=a,b:Ann\r\nBDAY;VALUE=date:2000-03-04\r\n",
         {"line 3: Ann 2000-03-04 birthday"}, {}},
        {"an agent's card is not this card's",
         "FN:Ann\r\nAGENT:\r\nBEGIN:VCARD\r\nFN:Bob\r\nBDAY:19700101\r\nEND:VCARD\r\nBDAY:19800101\r\n",
         {"line 8: Ann 1980-01-01 birthday"}, {}},
        {"a NUL made by quoted-printable is left out", "FN;ENCODING=QUOTED-PRINTABLE:A=00nn\r\nBDAY:19800101\r\n",
         {"line 3: Ann 1980-01-01 birthday"}, {}},
        {"not UTF-8 is Windows-1252", "FN:Ren\xE9\x80\r\nBDAY:19800101\r\n", {"line 3: René€ 1980-01-01 birthday"}, {}},
        {"an unknown character set", "FN;CHARSET=X-NOSUCH:Ren\xC3\xA9\r\nBDAY:19800101\r\n",
         {"line 3: René 1980-01-01 birthday"}, {}},
    };
    for (const Case& c : cases) {
        const std::string file = std::string("BEGIN:VCARD\r\n") + c.card + "END:VCARD\r\n";
        expectEntries(ReadEvents(file, EventFormat::VCard), c.events, c.skipped, c.what);
    }
}

// A calendar export holds time zones, meetings, one-off days, rules of
// weekdays, changed occurrences and to-dos: only all-day events on one date
// every year come out; the other events are skipped with their reason.
TEST(ReadICalendar, TakesTheYearlyAllDayEvents)
{
    // An alarm's SUMMARY inside an event does not replace the event's name, and a changed
    // occurrence is skipped rather than read as an event of its own.
    expectEntries(ReadEvents(fixture("calendar.ics"), EventFormat::ICalendar), Texts{
        "line 26: Grandma's birthday, 1982 1982-03-17",  // not its alarm's SUMMARY
        "line 63: Leap day wedding anniversary of Katarzyna and Tomasz Wiśniewski (Kasi & Tomek) "
        "2020-02-29 off",
        "line 93: Χριστούγεννα στο σπίτι 2000-12-24",
    }, Texts{
        "line 42: Team meeting: not an all-day event",
        "line 50: Moving day: not a yearly event",
        "line 56: Mother's Day: does not fall on the same date every year",
        "line 72: Family reunion: recurs every 2 years",
        "line 79: Grandma's birthday (at the lake): changes one occurrence of another event",
    }, "calendar.ics");
}

TEST(ReadICalendar, RulesAndStartsOfOneEvent)
{
    struct Case {
        const char* what;
        const char* event;  // between BEGIN:VEVENT (line 2) and END:VEVENT
        Texts events;
        Texts skipped;
    };
    // Here an event's line is that of its BEGIN:VEVENT, unlike a vCard's date line. A yearly rule
    // passes when it keeps the start's date: BYMONTHDAY=-1 from 30 April, or from 28 February of a
    // common year, names the start's own day. BYMONTH=5 from April moves it, INTERVAL=0 is no
    // rule, and a DTSTART with a time or VALUE=DATE-TIME is not all day. The toggle is set only
    // for the value 1.
    const Case cases[] = {
        {"a date without VALUE", "DTSTART:19991231\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:New Year's Eve\r\n",
         {"line 2: New Year's Eve 1999-12-31"}, {}},
        {"a rule of the same date, any case", "DTSTART;VALUE=DATE:19990704\r\nRRULE:freq=yearly;bymonth=7;bymonthday=4;interval=1;until=20300704\r\nSUMMARY:x\r\n",
         {"line 2: x 1999-07-04"}, {}},
        {"the last day of a month", "DTSTART;VALUE=DATE:20010430\r\nRRULE:FREQ=YEARLY;BYMONTHDAY=-1\r\nSUMMARY:x\r\n",
         {"line 2: x 2001-04-30"}, {}},
        {"the last day, started on a common 28 February", "DTSTART;VALUE=DATE:20230228\r\nRRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1\r\nSUMMARY:x\r\n",
         {"line 2: x 2023-02-28"}, {}},
        {"another month", "DTSTART;VALUE=DATE:20010430\r\nRRULE:FREQ=YEARLY;BYMONTH=5\r\nSUMMARY:x\r\n",
         {}, {"line 2: x: does not fall on the same date every year"}},
        {"a time in UTC", "DTSTART:20000101T000000Z\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:x\r\n",
         {}, {"line 2: x: not an all-day event"}},
        {"VALUE=DATE-TIME", "DTSTART;VALUE=DATE-TIME:20000101\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:x\r\n",
         {}, {"line 2: x: not an all-day event"}},
        {"monthly", "DTSTART;VALUE=DATE:20000101\r\nRRULE:FREQ=MONTHLY\r\nSUMMARY:x\r\n",
         {}, {"line 2: x: not a yearly event"}},
        {"a broken interval", "DTSTART;VALUE=DATE:20000101\r\nRRULE:FREQ=YEARLY;INTERVAL=0\r\nSUMMARY:x\r\n",
         {}, {"line 2: x: 'FREQ=YEARLY;INTERVAL=0' is not a rule of recurrence"}},
        {"no start", "RRULE:FREQ=YEARLY\r\nSUMMARY:x\r\n", {}, {"line 2: x: no start date"}},
        {"no such day", "DTSTART;VALUE=DATE:20010229\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:x\r\n",
         {}, {"line 2: x: '20010229' is not a date"}},
        {"no name", "DTSTART;VALUE=DATE:20000101\r\nRRULE:FREQ=YEARLY\r\n", {}, {"line 2: : no name"}},
        {"escapes and folds in SUMMARY", "DTSTART;VALUE=DATE:20000101\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:a\\, b\\;\r\n  c\\\\d\\ne\r\n",
         {"line 2: a, b; c\\d\ne 2000-01-01"}, {}},
        {"the toggle only for 1", "DTSTART;VALUE=DATE:20000101\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:x\r\nX-KESTRIN-DISPLAY-TOGGLE-OFF:0\r\n",
         {"line 2: x 2000-01-01"}, {}},
    };
    for (const Case& c : cases) {
        const std::string file = std::string("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n") + c.event
                                 + "END:VEVENT\r\nEND:VCALENDAR\r\n";
        expectEntries(ReadEvents(file, EventFormat::ICalendar), c.events, c.skipped, c.what);
    }
}

TEST(ReadCsv, ReadsWhatASpreadsheetSavesAgain)
{
    // A name such as '=1+1' is read as it stands.
    expectEntries(ReadEvents(fixture("spreadsheet.csv"), EventFormat::Csv),
                  {"line 2: Smith, John 1970-01-01", "line 3: Renée 1999-12-31 off",
                   "line 4: The \"Boss\" 2000-02-29", "line 5: =1+1 2001-01-01"},
                  {}, "spreadsheet.csv");

    struct Case {
        const char* what;
        const char* file;
        Texts events;
        Texts skipped;
    };
    const Case cases[] = {
        {"columns in another order, and one more",
         "Date,Notes,Name\r\n2000-01-02,\"a, b\",Ann\r\n", {"line 2: Ann 2000-01-02"}, {}},
        {"a quoted line break counts as a line",
         "name,date,display_toggle_off\r\n\"Ann\r\nLee\",2000-01-02,0\r\nBo,2000-01-03,1\r\n",
         {"line 2: Ann\r\nLee 2000-01-02", "line 4: Bo 2000-01-03 off"}, {}},
        {"CR line ends, no last line end", "name,date\rAnn,2000-01-02\rBo,2000-01-03",
         {"line 2: Ann 2000-01-02", "line 3: Bo 2000-01-03"}, {}},
        {"empty lines and rows", "name,date,display_toggle_off\n\n,,\nAnn,2000-01-02,\n\n",
         {"line 4: Ann 2000-01-02"}, {}},
        {"no name", "name,date\n,2000-01-02\n", {}, {"line 2: : no name"}},
        {"a leading quote that guards no formula stays", "name,date\n'Tis,2000-01-02\n''=x,2000-01-03\n",
         {"line 2: 'Tis 2000-01-02", "line 3: '=x 2000-01-03"}, {}},
        {"Windows-1252 saved by a spreadsheet", "name,date\nRen\xE9,2000-01-02\n",
         {"line 2: René 2000-01-02"}, {}},
    };
    for (const Case& c : cases)
        expectEntries(ReadEvents(c.file, EventFormat::Csv), c.events, c.skipped, c.what);
}

// A malformed file is refused whole, with the line and what is wrong there.
TEST(ReadEvents, MalformedFilesNameTheLine)
{
    using namespace std::string_literals;
    const std::string card = "BEGIN:VCARD\r\nFN:Ann\r\nBDAY:20000101\r\nEND:VCARD\r\n";
    const std::string header = "name,date,display_toggle_off\r\n";
    struct Case {
        EventFormat format;
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {EventFormat::VCard, card + "BEGIN:VCARD\r\nVERSION:3.0\r\nFN Anna\r\nEND:VCARD\r\n",
         "line 7: a property line has no ':'"},
        {EventFormat::VCard, card + "BEGIN:VCARD\r\nFN:Anna\r\nBDAY:2000-01-01\r\n",
         "line 5: 'BEGIN:VCARD' has no matching 'END:VCARD'"},
        {EventFormat::VCard, card + "END:VCARD\r\n", "line 5: 'END:VCARD' has no matching 'BEGIN:VCARD'"},
        {EventFormat::VCard, "Hello\r\n" + card, "line 1: the file does not begin with 'BEGIN:VCARD': it is no vCard file"},
        {EventFormat::VCard, "\r\n\n  \r\nBEGIN:VCALENDAR\r\n",
         "line 4: the file does not begin with 'BEGIN:VCARD': it is no vCard file"},
        {EventFormat::VCard, "", "line 1: the file does not begin with 'BEGIN:VCARD': it is no vCard file"},
        {EventFormat::VCard, card + "FN:Loose\r\n", "line 5: 'FN' stands outside 'BEGIN:VCARD' and 'END:VCARD'"},
        {EventFormat::VCard, "BEGIN:VCARD\r\n\r\n FN:x\r\nEND:VCARD\r\n", "line 3: a folded line continues no property"},
        {EventFormat::VCard, "BEGIN:VCARD\r\nFN;TYPE=\"x:Anna\r\nEND:VCARD\r\n",
         "line 2: a quoted parameter value is not closed"},
        {EventFormat::VCard, "BEGIN:VCARD\r\nF N:Anna\r\nEND:VCARD\r\n", "line 2: 'F N' is not a property name"},
        {EventFormat::VCard, "BEGIN:VCARD\r\n.:Anna\r\nEND:VCARD\r\n", "line 2: '.' is not a property name"},
        {EventFormat::VCard, "BEGIN:VCARD\r\nBEGIN:VEVENT\r\nEND:VCARD\r\n",
         "line 3: 'END:VCARD' does not close 'BEGIN:VEVENT' of line 2"},
        {EventFormat::VCard, card + "BEGIN:VEVENT\r\nEND:VEVENT\r\n", "line 5: 'BEGIN:VEVENT' where a card should begin"},
        {EventFormat::VCard, "BEGIN:VCARD\r\nBEGIN:\r\n", "line 2: 'BEGIN' names no component"},
        {EventFormat::ICalendar, "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:x\r\nEND:VCALENDAR\r\n",
         "line 4: 'END:VCALENDAR' does not close 'BEGIN:VEVENT' of line 2"},
        {EventFormat::ICalendar, card, "line 1: the file does not begin with 'BEGIN:VCALENDAR': it is no iCalendar file"},
        {EventFormat::ICalendar, "BEGIN:VCALENDAR\nVERSION:2.0\nSUMMARY:a\n b\nX\nEND:VCALENDAR\n",
         "line 5: a property line has no ':'"},
        {EventFormat::ICalendar, "BEGIN:VCALENDAR\rVERSION:2.0\r\rbad\r", "line 4: a property line has no ':'"},
        {EventFormat::ICalendar, "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\nVERSION:2.0\r\n",
         "line 3: 'VERSION' stands outside 'BEGIN:VCALENDAR' and 'END:VCALENDAR'"},
        {EventFormat::ICalendar, "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\nBEGIN:VCARD\r\n",
         "line 3: 'BEGIN:VCARD' where a calendar should begin"},
        {EventFormat::Csv, "name;date\r\nAnn;2000-01-01\r\n", "line 1: the first line is not the header 'name,date,display_toggle_off'"},
        {EventFormat::Csv, "", "line 1: the first line is not the header 'name,date,display_toggle_off'"},
        {EventFormat::Csv, "name,name,date\r\n", "line 1: the first line is not the header 'name,date,display_toggle_off'"},
        {EventFormat::Csv, header + "Anna,2019-13-40,0\r\n", "line 2: '2019-13-40' is not a date (YYYY-MM-DD)"},
        {EventFormat::Csv, header + "\"Anna\nB\",2000-01-01,0\r\nBo,01/02/2000,0\r\n",
         "line 4: '01/02/2000' is not a date (YYYY-MM-DD)"},
        {EventFormat::Csv, header + "Anna,20000101,0\r\n", "line 2: '20000101' is not a date (YYYY-MM-DD)"},
        {EventFormat::Csv, header + "Anna," + repeat("€", 100) + ",0\r\n",  // quoted in part, as UTF-8
         "line 2: '" + repeat("€", 40) + "...' is not a date (YYYY-MM-DD)"},
        {EventFormat::Csv, header + "Anna,2000-01-01,yes\r\n", "line 2: 'yes' is not 0 or 1"},
        {EventFormat::Csv, header + "Anna,2000-01-01\r\n", "line 2: 2 fields where the header has 3"},
        {EventFormat::Csv, header + "Anna,2000-01-01,0,\r\n", "line 2: 4 fields where the header has 3"},
        {EventFormat::Csv, header + "Bo,2000-01-01,0\r\n\"Anna,2000-01-01,0\r\n", "line 3: a quoted field is not closed"},
        {EventFormat::Csv, header + "\"Anna\"x,2000-01-01,0\r\n", "line 2: text after a field's closing quote"},
        {EventFormat::VCard, "BEGIN:VCARD\r\nFN:A\0nn\r\nEND:VCARD\r\n"s, "line 2: the file holds a NUL byte: it is no text file"},
        {EventFormat::Csv, header + "x\0"s, "line 2: the file holds a NUL byte: it is no text file"},
        // CR CR LF, as an export converted twice ends its lines, is one line end.
        {EventFormat::VCard, "BEGIN:VCARD\r\r\nFN:Ann\r\r\n folded\r\r\nFN Anna\r\r\nEND:VCARD\r\r\n",
         "line 4: a property line has no ':'"},
        {EventFormat::VCard, "BEGIN:VCARD\r\r\nFN:A\0nn\r\r\nEND:VCARD\r\r\n"s,
         "line 2: the file holds a NUL byte: it is no text file"},
        {EventFormat::ICalendar, "\r\r\n\r\r\nBEGIN:VCARD\r\r\n",
         "line 3: the file does not begin with 'BEGIN:VCALENDAR': it is no iCalendar file"},
        {EventFormat::Csv, "name,date,display_toggle_off\r\r\n\"Bo\r\r\nB\",2000-01-01,0\r\r\nAnna,2019-13-40,0\r\r\n",
         "line 4: '2019-13-40' is not a date (YYYY-MM-DD)"},
        {EventFormat::VCard, "\xFF\xFE" "B\0E\0"s, "line 1: the file is UTF-16 text; save it as UTF-8 and import it again"},
        {EventFormat::Csv, std::string(kMaxImportBytes + 1, 'x'),
         "the file is larger than 16 MB, more than an import reads"},
    };
    for (const Case& c : cases) {
        const ReadResult r = ReadEvents(c.file, c.format);
        // Only the first 200 bytes of the file go into a failure's note, as some cases hold
        // megabytes.
        EXPECT_EQ(problem(r), c.message) << c.file.substr(0, 200);
        // A refused file must also keep the general rules: nothing else in the result and a short
        // UTF-8 message.
        expectSound(r, c.message);
    }
}

// Files made to hurt: each is read to its end or refused with a message,
// in time and memory that grow with its size only (the test's time-out is
// the guard), and never gives more than the limit.
TEST(ReadEvents, HostileFilesEndWithAMessageOrABoundedResult)
{
    // 10,485,760 bytes of 'A' with no line end, used below as a line, a name and a field.
    const std::string tenMegabytes(10u * 1024 * 1024, 'A');
    // A fixed seed makes the same garbage every run.
    std::mt19937 random(15);
    std::string garbage(1u << 20, '\0');
    // Values 1 to 255: random() % 255 is 0 to 254, plus 1, so no byte is NUL and the NUL check
    // cannot end the read early.
    for (char& c : garbage)
        c = static_cast<char>(1 + random() % 255);
    // The first byte is a plain letter, so the file starts as no vCard and gets that message.
    garbage[0] = 'G';

    struct Case {
        const char* what;
        EventFormat format;
        std::string file;
        const char* message;  // nullptr: read without a problem
    };
    const Case cases[] = {
        {"a 10 MB line", EventFormat::VCard, tenMegabytes,
         "line 1: the file does not begin with 'BEGIN:VCARD': it is no vCard file"},
        {"a 10 MB line", EventFormat::ICalendar, tenMegabytes,
         "line 1: the file does not begin with 'BEGIN:VCALENDAR': it is no iCalendar file"},
        {"a 10 MB line", EventFormat::Csv, tenMegabytes,
         "line 1: the first line is not the header 'name,date,display_toggle_off'"},
        {"a 10 MB line of a card", EventFormat::VCard,
         "BEGIN:VCARD\r\nNOTE:" + tenMegabytes + "\r\nFN:Ann\r\nBDAY:20000101\r\nEND:VCARD\r\n", nullptr},
        {"a 10 MB name of a card", EventFormat::VCard,
         "BEGIN:VCARD\r\nFN:" + tenMegabytes + "\r\nBDAY:20000101\r\nEND:VCARD\r\n", nullptr},
        {"a 10 MB line without ':'", EventFormat::VCard, "BEGIN:VCARD\r\n" + tenMegabytes,
         "line 2: a property line has no ':'"},
        {"a 10 MB folded line", EventFormat::ICalendar, "BEGIN:VCALENDAR\r\nX-A:" + repeat("a\r\n ", 1u << 20) + "\r\n",
         "line 1: 'BEGIN:VCALENDAR' has no matching 'END:VCALENDAR'"},
        {"a 10 MB line of commas", EventFormat::Csv, "name,date\r\n" + std::string(10u << 20, ','),
         "line 2: 10485761 fields where the header has 2"},
        {"a 10 MB quoted field", EventFormat::Csv, "name,date\r\n\"" + tenMegabytes,
         "line 2: a quoted field is not closed"},
        {"binary garbage", EventFormat::VCard, garbage,
         "line 1: the file does not begin with 'BEGIN:VCARD': it is no vCard file"},
        {"binary garbage in a card", EventFormat::VCard, "BEGIN:VCARD\r\n" + garbage, nullptr},
        {"binary garbage in a calendar", EventFormat::ICalendar, "BEGIN:VCALENDAR\r\n" + garbage, nullptr},
        {"binary garbage after the header", EventFormat::Csv, "name,date\r\n" + garbage, nullptr},
        {"a million BEGIN", EventFormat::VCard, repeat("BEGIN:VCARD\r\n", 1000000),
         "line 17: components are nested more than 16 deep"},
        {"a million END", EventFormat::ICalendar, "BEGIN:VCALENDAR\r\n" + repeat("END:VEVENT\r\n", 1000000),
         "line 2: 'END:VEVENT' does not close 'BEGIN:VCALENDAR' of line 1"},
        {"100,000 cards", EventFormat::VCard,
         repeat("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nBDAY:2000-01-01\r\nEND:VCARD\r\n", 100000),
         "line 50004: the file holds more than 10000 events, more than an import reads"},
        {"100,000 dates of one card", EventFormat::VCard,
         "BEGIN:VCARD\r\n" + [] {
             std::string dates;
             // Dates that never repeat: 28 days times 12 months is 336 a year, so the last, i =
             // 99,999, falls in year 298.
             for (int i = 0; i < 100000; ++i)
                 dates += "BDAY:" + IsoDate({1 + i / 336, 1 + i / 28 % 12, 1 + i % 28}) + "\r\n";
             return dates;
         }() + "END:VCARD\r\n",
         "line 10002: the file holds more than 10000 events, more than an import reads"},
        {"100,000 events", EventFormat::ICalendar,
         "BEGIN:VCALENDAR\r\n"
             + repeat("BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20000101\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:x\r\nEND:VEVENT\r\n", 100000)
             + "END:VCALENDAR\r\n",
         "line 50002: the file holds more than 10000 events, more than an import reads"},
        {"100,000 rows", EventFormat::Csv, "name,date\r\n" + repeat("Ann,2000-01-01\r\n", 100000),
         "line 10002: the file holds more than 10000 events, more than an import reads"},
        {"100,000 cards without a date", EventFormat::VCard,
         repeat("BEGIN:VCARD\r\nFN:Ann\r\nTEL:1\r\nEND:VCARD\r\n", 100000), nullptr},
        {"5.5 million empty parameters", EventFormat::VCard,
         "BEGIN:VCARD\r\nFN:Ann\r\nBDAY" + repeat(";X=", 5500000) + ":20000101\r\nEND:VCARD\r\n",
         "line 3: a property has more than 100 parameters"},
        {"8 million bare parameters", EventFormat::ICalendar,
         "BEGIN:VCALENDAR\r\nX-A" + repeat(";B", 8000000) + ":x\r\nEND:VCALENDAR\r\n",
         "line 2: a property has more than 100 parameters"},
        {"one parameter of 8 million values", EventFormat::VCard,
         "BEGIN:VCARD\r\nFN:Ann\r\nBDAY;X=" + repeat("a,", 8000000) + "b:20000101\r\nEND:VCARD\r\n",
         "line 3: a parameter has more than 100 values"},
        {"100 parameters of 100 values each", EventFormat::VCard,
         "BEGIN:VCARD\r\nFN:Ann\r\nBDAY" + repeat(";TYPE=" + repeat("a,", 99) + "a", 100) + ":20000101\r\nEND:VCARD\r\n",
         nullptr},
    };
    // Stops unless HeapPeak reports counting, since every heap bound below depends on it.
    ASSERT_TRUE(test::HeapPeak::counting());
    for (const Case& c : cases) {
        const test::HeapPeak heap;
        const ReadResult r = ReadEvents(c.file, c.format);
        // A message is compared only where the case gives one.
        if (c.message) {
            EXPECT_EQ(problem(r), c.message) << c.what;
        }
        expectSound(r, c.what);
        // The heap a read holds at once stays within a few times the file.
        EXPECT_LE(heap.bytes(), kHeapPerFileByte * c.file.size() + kHeapBase)
            << c.what << ": " << heap.bytes() << " bytes for a file of " << c.file.size();
    }

    // A card of a 10 MB name and 5,000 dates gives 5,000 events of its name
    // cut to a length that keeps them all in a few megabytes.
    std::string dates;
    // 5,000 dates that never repeat, built as above.
    for (int i = 0; i < 5000; ++i)
        dates += "BDAY:" + IsoDate({1 + i / 336, 1 + i / 28 % 12, 1 + i % 28}) + "\r\n";
    // Each date of the card carries the ten-megabyte name.
    const ReadResult big = ReadEvents("BEGIN:VCARD\r\nFN:" + tenMegabytes + "\r\n" + dates + "END:VCARD\r\n",
                                      EventFormat::VCard);
    ASSERT_EQ(big.events.size(), 5000u);
    for (const ImportedEvent& e : big.events)
        ASSERT_EQ(e.name, std::string(kMaxImportedNameCharacters, 'A'));
}

// A whole calendar's meetings are listed up to the limit and counted past it.
TEST(ReadEvents, SkippedEntriesAreCountedPastTheList)
{
    const ReadResult r = ReadEvents(
        "BEGIN:VCALENDAR\r\n"
            + repeat("BEGIN:VEVENT\r\nDTSTART:20240101T100000Z\r\nSUMMARY:Meeting\r\nEND:VEVENT\r\n", 2500)
            + "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20000101\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Ann\r\nEND:VEVENT\r\n"
            + "END:VCALENDAR\r\n",
        EventFormat::ICalendar);
    EXPECT_EQ(problem(r), "(none)");
    EXPECT_EQ(events(r), (Texts{"line 10002: Ann 2000-01-01"}));
    // The list stops at kMaxSkippedEntries; the other meetings are only counted in moreSkipped, so
    // both together make 2,500.
    EXPECT_EQ(r.skipped.size(), kMaxSkippedEntries);
    EXPECT_EQ(r.moreSkipped, 2500 - kMaxSkippedEntries);
}

TEST(FormatOfFile, ByExtensionThenByContent)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<EventFormat> format;
    };
    // The extension decides first, in any letter case, even against the content: '.ical' holding a
    // card is a calendar. Only the last part of the path counts, so a folder named ann.vcf gives
    // nothing, and '.csv' alone is no extension. Without one the content decides, after a byte
    // order mark and blank lines and in any case; a quoted CSV header counts too.
    const Case cases[] = {
        {"/home/ann/Birthdays.ICS", "", EventFormat::ICalendar},
        {"cal.ical", "BEGIN:VCARD", EventFormat::ICalendar},  // the name says it
        {"contacts.vcf", "", EventFormat::VCard},
        {"a.b/contacts.VCard", "", EventFormat::VCard},
        {"events.Csv", "", EventFormat::Csv},
        {"export", "\xEF\xBB\xBF\r\n  begin:vcalendar\r\n", EventFormat::ICalendar},
        {"export.txt", "BEGIN:VCARD\r\n", EventFormat::VCard},
        {"export.dat", "\"name\",\"date\"\r\n", EventFormat::Csv},
        {"export.dat", "name,date,display_toggle_off\n", EventFormat::Csv},
        {"/home/ann.vcf/export", "hello", std::nullopt},
        {".csv", "", std::nullopt},
        {"photo.jpg", "\xFF\xD8\xFF\xE0", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatOfFile(c.name, c.bytes), c.format) << c.name;
}

namespace {

// 500 events with the names that break a careless writer: quotes, commas,
// semicolons, backslashes, "&", a formula, blanks at the ends, accented and
// non-Latin letters; dates from the first day of year 1 to the last of 9999,
// 29 February among them.
std::vector<ExchangeEvent> fiveHundredEvents(bool lineBreaks)
{
    // 22 names; the number added after each repeats a name with another suffix, so 'Anna & Bob0'
    // and 'Anna & Bob1' both occur.
    const char* names[] = {
        "Anna & Bob", "\"Quoted\"", "Smith, John", "a;b", "back\\slash", "=SUM(A1:A2)", "+1", "-x",
        "@home", " lead", "trail ", "Renée Ærø", "Œuvre €", "Ελένη", "Дмитрий", "李小龍", "محمد",
        "日本語の名前", "'=x", "'Tis", "tab\there", "x,\"y\";z\\",
    };
    std::vector<ExchangeEvent> events;
    std::mt19937 random(500);
    for (int i = 0; i < 500; ++i) {
        ExchangeEvent e;
        // i = 23 gives '"Quoted"1': the second name, with 23 / 22 = 1.
        e.name = names[i % std::size(names)] + std::to_string(i / std::size(names));
        // Ten events, i = 7, 57, up to 457, also get a line break when asked for.
        if (lineBreaks && i % 50 == 7)
            e.name += "\nnext line";
        // The first and last days a store date can take.
        if (i == 0)
            e.date = {1, 1, 1};
        else if (i == 1)
            e.date = {9999, 12, 31};
        else if (i % 25 == 2)
            e.date = {4 * (1 + static_cast<int>(random() % 2000)), 2, 29};
        else
            e.date = {1 + static_cast<int>(random() % 9999), 1 + static_cast<int>(random() % 12),
                      1 + static_cast<int>(random() % 28)};
        // Century years are leap only when divisible by 400: year 1900, drawn as 4 × 475, falls
        // back to 28 February.
        if (e.date.year % 100 == 0 && e.date.year % 400 != 0 && e.date.day == 29)
            e.date.day = 28;
        e.toggleOff = random() % 3 == 0;
        events.push_back(e);
    }
    return events;
}

// Writes each event as 'name date', with ' off' for the toggle; asRead uses the same form so the
// two lists compare directly.
Texts asWritten(const std::vector<ExchangeEvent>& events)
{
    Texts out;
    for (const ExchangeEvent& e : events)
        out.push_back(e.name + " " + IsoDate(e.date) + (e.toggleOff ? " off" : ""));
    return out;
}

Texts asRead(const ReadResult& r)
{
    Texts out;
    for (const ImportedEvent& e : r.events) {
        // Everything written carries a year, so everything read must.
        EXPECT_TRUE(e.hasYear);
        out.push_back(e.name + " " + IsoDate(e.date) + (e.toggleOff ? " off" : ""));
    }
    return out;
}

// The file's lines without their CRLF, unfolded.
Texts unfolded(const std::string& file)
{
    Texts lines;
    std::size_t pos = 0;
    while (pos < file.size()) {
        // Splits at CRLF only, so a name's bare LF stays inside its line.
        const std::size_t end = file.find("\r\n", pos);
        // Text after the last CRLF fails the test: the writers end every line with CRLF.
        EXPECT_NE(end, std::string::npos) << "a line without CRLF";
        if (end == std::string::npos)
            break;
        const std::string line = file.substr(pos, end - pos);
        // A line starting with a blank continues the one before, and the blank is dropped.
        if (!line.empty() && line[0] == ' ')
            lines.back() += line.substr(1);
        else
            lines.push_back(line);
        pos = end + 2;
    }
    return lines;
}

// The lines of each VEVENT (its alarm's among them).
std::vector<Texts> eventsOf(const std::string& file)
{
    std::vector<Texts> out;
    for (const std::string& line : unfolded(file)) {
        // Each BEGIN:VEVENT opens a new list; END:VEVENT lines are left out, and lines before the
        // first event are dropped.
        if (line == "BEGIN:VEVENT")
            out.emplace_back();
        else if (!out.empty() && line != "END:VEVENT")
            out.back().push_back(line);
    }
    return out;
}

std::string propertyOf(const Texts& event, const std::string& name)
{
    for (const std::string& line : event)
        if (line.rfind(name + ":", 0) == 0 || line.rfind(name + ";", 0) == 0)
            return line;
    // An empty string means the event has no such property; tests compare against it to check
    // absence.
    return "";
}

} // namespace

TEST(WriteCsv, WritesTheHeaderQuotesAndGuardsFormulas)
{
    const std::vector<ExchangeEvent> events = {
        {"Anna", {2000, 2, 29}, false},
        {"Smith, John", {1970, 1, 1}, true},
        {"The \"Boss\"", {1, 1, 1}, false},
        {"=HYPERLINK(\"x\")", {9999, 12, 31}, false},
        {"two\r\nlines", {1999, 12, 31}, false},
        {" padded", {2001, 5, 6}, false},
        {"Never", {2001, 2, 29}, false},  // no such day: left out
        {"Ren\xE9", {2002, 3, 4}, false},  // not UTF-8: replaced
    };
    // The header is always first and each line ends in CRLF. Fields with a comma, quote, line
    // break or leading blank are quoted, inner quotes doubled. The formula '=HYPERLINK(...)' gets
    // a leading quote, then quoting for its inner quotes. The toggle is written 0 or 1. The
    // impossible day is left out, and the byte 0xE9 that is not UTF-8 becomes U+FFFD, written EF
    // BF BD.
    EXPECT_EQ(WriteCsv(events), "name,date,display_toggle_off\r\n"
                                "Anna,2000-02-29,0\r\n"
                                "\"Smith, John\",1970-01-01,1\r\n"
                                "\"The \"\"Boss\"\"\",0001-01-01,0\r\n"
                                "\"'=HYPERLINK(\"\"x\"\")\",9999-12-31,0\r\n"
                                "\"two\r\nlines\",1999-12-31,0\r\n"
                                "\" padded\",2001-05-06,0\r\n"
                                "Ren\xEF\xBF\xBD,2002-03-04,0\r\n");
    // No events still give the header line.
    EXPECT_EQ(WriteCsv({}), "name,date,display_toggle_off\r\n");
}

TEST(WriteCsv, ReadsBackTheSameEvents)
{
    const auto events = fiveHundredEvents(true);
    // Names with line breaks included, which CSV must quote.
    const std::string file = WriteCsv(events);
    const ReadResult r = ReadEvents(file, EventFormat::Csv);
    EXPECT_EQ(problem(r), "(none)");
    EXPECT_EQ(asRead(r), asWritten(events));
    // The name has no extension, so the format must come from the content.
    EXPECT_EQ(FormatOfFile("events", file), EventFormat::Csv);
}

TEST(WriteICalendar, ReadsBackTheSameEvents)
{
    const auto events = fiveHundredEvents(true);
    // 14 days of warning and a stamp in seconds since 1970; neither shows in what is read back.
    const std::string file = WriteICalendar(events, 14, 1700000000);
    const ReadResult r = ReadEvents(file, EventFormat::ICalendar);
    EXPECT_EQ(problem(r), "(none)");
    EXPECT_EQ(asRead(r), asWritten(events));
    // Every written event is yearly and all day, so the reader skips none.
    EXPECT_TRUE(r.skipped.empty());
    EXPECT_EQ(FormatOfFile("events", file), EventFormat::ICalendar);
}

// Each event: all day, yearly, its UID from name and date, stamped with the
// time given, its alarm the days of warning before, the toggle only when set.
TEST(WriteICalendar, WritesOneYearlyAllDayEventEach)
{
    const std::vector<ExchangeEvent> events = {
        {"Ann", {1990, 7, 14}, false},
        {"Leap, Day; \\ \"x\"", {2000, 2, 29}, true},
        {"Ann", {1990, 7, 14}, false},   // the same again
        {"Ann", {1990, 7, 15}, false},
        {"Ann ", {1990, 7, 14}, false},
        {"Bad", {1990, 2, 30}, false},  // no such day: left out
        {"ctrl\x01\x1F\r", {1990, 1, 1}, false},
        {"First", {1, 1, 1}, false},
        {"Last", {9999, 12, 31}, false},
    };
    // 21 days of warning, so each alarm triggers 21 days before.
    const std::string file = WriteICalendar(events, 21, 1700000000);
    const Texts lines = unfolded(file);
    ASSERT_GE(lines.size(), 4u);
    // The calendar opens with BEGIN, VERSION and PRODID, and END:VCALENDAR is last.
    EXPECT_EQ(Texts(lines.begin(), lines.begin() + 3),
              (Texts{"BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Ardwell Software//Kestrin Editor//EN"}));
    EXPECT_EQ(lines.back(), "END:VCALENDAR");

    const auto written = eventsOf(file);
    // Nine events in, eight written: the impossible 30 February is left out, so the later indexes
    // shift down by one.
    ASSERT_EQ(written.size(), 8u);
    // The full layout of one event: the UID is copied from the event itself since only how UIDs
    // relate is tested below; DTEND is the next day; the alarm displays the name 21 days before;
    // no toggle line when the toggle is off.
    EXPECT_EQ(written[0], (Texts{
        "UID:" + propertyOf(written[0], "UID").substr(4),
        "DTSTAMP:20231114T221320Z",
        "DTSTART;VALUE=DATE:19900714",
        "DTEND;VALUE=DATE:19900715",
        "RRULE:FREQ=YEARLY",
        "SUMMARY:Ann",
        "TRANSP:TRANSPARENT",
        "BEGIN:VALARM",
        "ACTION:DISPLAY",
        "DESCRIPTION:Ann",
        "TRIGGER:-P21D",
        "END:VALARM",
    }));
    EXPECT_EQ(propertyOf(written[1], "SUMMARY"), "SUMMARY:Leap\\, Day\\; \\\\ \"x\"");
    // The end of 29 February is 1 March.
    EXPECT_EQ(propertyOf(written[1], "DTEND"), "DTEND;VALUE=DATE:20000301");
    const std::string rule = propertyOf(written[1], "RRULE");
    // 29 February recurs on the last day of February, so common years still get the event; the two
    // parts are checked, not their order.
    EXPECT_TRUE(rule.find("BYMONTH=2") != std::string::npos && rule.find("BYMONTHDAY=-1") != std::string::npos)
        << rule;
    EXPECT_EQ(propertyOf(written[1], "X-KESTRIN-DISPLAY-TOGGLE-OFF"), "X-KESTRIN-DISPLAY-TOGGLE-OFF:1");
    EXPECT_EQ(propertyOf(written[0], "X-KESTRIN-DISPLAY-TOGGLE-OFF"), "");
    // Control characters, CR among them, are taken out of the name.
    EXPECT_EQ(propertyOf(written[5], "SUMMARY"), "SUMMARY:ctrl");
    // The first and last days a date of the store can be: the end of 9999 has no next day.
    EXPECT_EQ(propertyOf(written[6], "DTSTART"), "DTSTART;VALUE=DATE:00010101");
    // Year 1 is written with four digits, and its DTEND is the next day.
    EXPECT_EQ(propertyOf(written[6], "DTEND"), "DTEND;VALUE=DATE:00010102");
    EXPECT_EQ(propertyOf(written[7], "DTSTART"), "DTSTART;VALUE=DATE:99991231");
    EXPECT_EQ(propertyOf(written[7], "DTEND"), "");

    // The same event gets the same UID in any list; other events others; an
    // equal one in the same list a numbered one.
    std::vector<std::string> uids;
    for (const Texts& e : written)
        uids.push_back(propertyOf(e, "UID"));
    // All eight UIDs differ, even 'Ann ' with a trailing blank against 'Ann'.
    EXPECT_EQ(std::set<std::string>(uids.begin(), uids.end()).size(), uids.size());
    // The second equal Ann gets '-2' put before the '@' of the first one's UID.
    EXPECT_EQ(uids[2], uids[0].substr(0, uids[0].find('@')) + "-2" + uids[0].substr(uids[0].find('@')));
    // The same two events in the other order, with 3 days of warning and stamp 0.
    const auto alone = eventsOf(WriteICalendar({events[1], events[0]}, 3, 0));
    // UIDs follow the event, not its place in the list, the warning or the stamp.
    EXPECT_EQ(propertyOf(alone[0], "UID"), uids[1]);
    EXPECT_EQ(propertyOf(alone[1], "UID"), uids[0]);
    EXPECT_EQ(propertyOf(alone[1], "TRIGGER"), "TRIGGER:-P3D");
    // Stamp 0 is written as the start of 1970 in UTC.
    EXPECT_EQ(propertyOf(alone[1], "DTSTAMP"), "DTSTAMP:19700101T000000Z");
}
