/*
 * Plans an import without changing the store. It gathers the store's events as keys of stored name
 * bytes and whole day, then gives each read event a verdict in file order, checking the year, day,
 * name and control characters before duplicates and free places. An accepted key joins the set and
 * takes a place, so a later equal event in the same file becomes a duplicate. The reader's skipped
 * entries follow as NotAnEvent.
 */
#include "store/Import.h"

#include "platform/Ansi.h"
#include "store/BdayRecord.h"
#include "store/DateTexts.h"
#include "store/EventNames.h"
#include "store/EventStore.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace kestrin {

namespace {

// An event as the data file would hold it: the name's stored bytes and the day.
using StoredKey = std::pair<std::string, double>;

StoredKey keyOf(std::string_view nameBytes, double serial)
{
    // The serial is truncated so a stored date with a fraction still matches its day: 45000.75 and
    // 45000 give the same key.
    return {std::string(nameBytes), std::trunc(serial)};
}

bool hasControlCharacter(std::string_view name)
{
    // Bytes are compared unsigned, so UTF-8 bytes of 0x80 and up never count, while tab, CR and LF
    // do.
    return std::any_of(name.begin(), name.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

std::string quoted(const std::vector<std::string>& characters)
{
    std::string text;
    // Joins with single spaces and none before the first: {"a", "b"} gives "a b".
    for (const std::string& c : characters)
        text += (text.empty() ? "" : " ") + c;
    return text;
}

} // namespace

int ImportPlan::addedCount() const
{
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [](const ImportEntry& e) { return e.added(); }));
}

int ImportPlan::askedCount() const
{
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [](const ImportEntry& e) { return e.asked(); }));
}

ImportPlan PlanImport(const EventStore& store, const ReadResult& read)
{
    const std::vector<ImportedEvent>& events = read.events;
    std::set<StoredKey> known;
    for (int i = 0; i < store.count(); ++i) {
        const TBdayRecord& rec = store.record(i);
        // Records whose date serial is out of range give no key, so their name and day are not
        // treated as stored.
        if (SerialInRange(rec.Date()))
            known.insert(keyOf(rec.NameBytes(), rec.Date()));
    }
    // Clamped at 0, so a store already over kMaxEvents takes nothing more instead of holding a
    // negative count.
    int room = std::max(0, kMaxEvents - store.count());

    ImportPlan plan;
    plan.entries.reserve(events.size() + read.skipped.size());
    for (const ImportedEvent& event : events) {
        const ImportedName named = ImportedEventName(event.name, event.kind, event.label);
        ImportEntry entry{event, named.name, ImportVerdict::Add, {}, {}, {}, false};
        auto skip = [&entry](ImportVerdict verdict, MessageText reason) {
            entry.verdict = verdict;
            entry.reason = std::move(reason);
        };
        const std::vector<std::string> outside = charactersOutsideAnsi(entry.storedName);
        // The first failing check decides: an event with no year and an empty name reports only
        // the missing year.
        if (!event.hasYear) {
            skip(ImportVerdict::NoYear, {QT_TRANSLATE_NOOP("Messages", "skipped: the file gives no year"), {}});
        } else if (!IsCivilDay(event.date)) {
            skip(ImportVerdict::NotADay,
                 {QT_TRANSLATE_NOOP("Messages", "skipped: the date is not a day of the years 1 to 9999"), {}});
        } else if (entry.storedName.empty()) {
            skip(ImportVerdict::NoName, {QT_TRANSLATE_NOOP("Messages", "skipped: the event has no name"), {}});
        } else if (hasControlCharacter(entry.storedName)) {
            skip(ImportVerdict::ControlCharacter,
                 {QT_TRANSLATE_NOOP("Messages", "skipped: the name holds a line break or a control character"), {}});
        } else {
            // A name the data file cannot hold is stored, when the user
            // takes it, as the data file would hold it.
            const std::string replacement = outside.empty() ? std::string() : ansiToUtf8(utf8ToAnsi(entry.storedName));
            // The key uses the ANSI bytes the data file would store, so two names that convert to
            // the same bytes count as one event.
            const StoredKey key = keyOf(utf8ToAnsi(entry.storedName), DateSerial(event.date));
            if (known.count(key) != 0) {
                skip(ImportVerdict::Duplicate,
                     {QT_TRANSLATE_NOOP("Messages", "skipped: the same name and date are stored already"), {}});
            } else if (room == 0) {
                skip(ImportVerdict::LimitReached,
                     {QT_TRANSLATE_NOOP("Messages", "skipped: the limit of %1 events is reached"),
                      {std::to_string(kMaxEvents)}});
            } else {
                // An OutsideAnsi event also takes its key and a place here, before the user
                // decides, so the plan never hands out more places than the store has.
                known.insert(key);
                --room;
                // Outside characters win over a cut: a name that is both cut and outside ANSI is
                // reported only as OutsideAnsi.
                if (!outside.empty()) {
                    entry.verdict = ImportVerdict::OutsideAnsi;
                    entry.replacement = replacement;
                    entry.reason = {QT_TRANSLATE_NOOP("Messages", "the data file cannot hold %1: tick to store \"%2\""),
                                    {quoted(outside), replacement}};
                } else if (named.cut) {
                    entry.verdict = ImportVerdict::AddCut;
                    entry.reason = {QT_TRANSLATE_NOOP("Messages", "added with the name cut to %1 characters"),
                                    {std::to_string(kMaxNameLength)}};
                } else {
                    entry.reason = {QT_TRANSLATE_NOOP("Messages", "added"), {}};
                }
            }
        }
        plan.entries.push_back(std::move(entry));
    }
    for (const SkippedEntry& skipped : read.skipped) {
        // A skipped entry without a day gets the date 0-0-0; its date text is carried in the entry
        // for the preview instead.
        ImportedEvent unread{skipped.name, skipped.date.value_or(CivilDate{0, 0, 0}), skipped.hasYear, false,
                             EventKind::Other, skipped.line, {}, {}};
        plan.entries.push_back({std::move(unread), skipped.name, ImportVerdict::NotAnEvent,
                                {QT_TRANSLATE_NOOP("Messages", "skipped: %1"), {skipped.reason}}, skipped.dateText, {},
                                false});
    }
    plan.moreSkipped = read.moreSkipped;
    return plan;
}

} // namespace kestrin
