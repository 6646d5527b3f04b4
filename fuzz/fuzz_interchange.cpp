// Reads any bytes as a vCard, an iCalendar and a CSV file. Checks that each
// result is a problem alone, or events within the limit with names of valid
// UTF-8 and real days; then writes the events read through both writers and
// checks that reading those files gives the same events again.
#include "store/Interchange.h"
#include "store/InterchangeText.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kestrin;

void require(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

void requireSound(const ReadResult& r)
{
    if (r.problem) {
        require(r.events.empty() && r.skipped.empty() && r.moreSkipped == 0, "a problem alone");
        require(interchange::IsUtf8(r.problem->text), "the problem's text is UTF-8");
        require(r.problem->text.size() < 400, "the problem's text is short");
    }
    require(r.events.size() <= kMaxImportedEvents, "events within the limit");
    require(r.skipped.size() <= kMaxSkippedEntries, "skipped entries within the limit");
    for (const ImportedEvent& e : r.events) {
        require(interchange::IsUtf8(e.name), "names are UTF-8");
        require(!e.name.empty(), "names are not empty");
        require(e.hasYear ? IsCivilDay(e.date)
                          : e.date.year == 0 && IsCivilDay({2000, e.date.month, e.date.day}),
                "dates are days");
        require(e.line >= 1, "lines count from 1");
    }
    for (const SkippedEntry& s : r.skipped)
        require(interchange::IsUtf8(s.name) && interchange::IsUtf8(s.reason), "skipped entries are UTF-8");
}

// The events a writer was given come back from its file: same names (less
// what the format cannot hold), days and toggles, in the same order.
void requireRoundTrip(const std::vector<ExchangeEvent>& events, const std::string& file, EventFormat format,
                      bool toggles)
{
    const ReadResult back = ReadEvents(file, format);
    if (back.problem || !back.skipped.empty())
        std::fprintf(stderr, "%s\n%s\n", back.problem ? ProblemMessage(*back.problem).c_str() : "",
                     back.skipped.empty() ? "" : back.skipped[0].reason.c_str());
    require(!back.problem && back.skipped.empty(), "a written file reads without a problem");
    require(back.events.size() == events.size(), "as many events back");
    for (std::size_t i = 0; i < events.size(); ++i) {
        require(back.events[i].name == events[i].name, "the same name back");
        require(back.events[i].date == events[i].date && back.events[i].hasYear, "the same day back");
        require(!toggles || back.events[i].toggleOff == events[i].toggleOff, "the same toggle back");
    }
}

// iCalendar TEXT holds no control character but tab and line break.
bool fitsICalendar(const std::string& name)
{
    for (char c : name)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') || c == 0x7F)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)FormatOfFile("fuzz", bytes);
    for (EventFormat format : {EventFormat::VCard, EventFormat::ICalendar, EventFormat::Csv}) {
        const ReadResult r = ReadEvents(bytes, format);
        requireSound(r);
        std::vector<ExchangeEvent> all, calendar;
        for (const ImportedEvent& e : r.events) {
            if (!e.hasYear)
                continue;
            all.push_back({e.name, e.date, e.toggleOff});
            if (fitsICalendar(e.name))
                calendar.push_back(all.back());
        }
        requireRoundTrip(all, WriteCsv(all), EventFormat::Csv, true);
        requireRoundTrip(calendar, WriteICalendar(calendar, 14, 0), EventFormat::ICalendar, true);
    }
    return 0;
}
