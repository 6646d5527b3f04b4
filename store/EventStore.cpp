/*
 * Keeps up to kRecordSlots fixed-size event records in the recs array and moves them between
 * memory and the data file through RecFile. A load (FillLists or LoadForReading) fills the slots
 * and sets loadFailure when it could not read the file whole. SaveFile refuses to write while that
 * code is set; otherwise it rewrites the file from slots 0 to NumRecs-1 and keeps the first
 * failure in unsavedFailure. The commands change the array through replaceEvent, DeleteRecord and
 * StoreNewEvent, then end with resort, whose SortRecs rewrites the file. Each file step leaves a
 * pending code on RecFile that check or takeResult must take before the next step can be judged.
 */
#include "store/EventStore.h"

#include "platform/Ansi.h"
#include "platform/MessageText.h"
#include "store/Import.h"
#include "store/Ordering.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <utility>
#include <vector>

namespace kestrin {

EventStore::EventStore(Messages& messages, const Locations& where, const DateSettings& dates,
                       RecordFile file)
    : messages(messages), where(where), dates(dates), RecFile(std::move(file))
{
}

// Reads and clears the channel's pending code and keeps it in checkedCode, so a caller such as
// SaveFile still has the code after the message is shown.
bool EventStore::check(RecordFile& channel, const char* message)
{
    checkedCode = channel.takeResult();
    if (checkedCode == 0)
        return true;
    ShowMessage(messages, {message, {}});
    return false;
}

bool EventStore::checkRecordWritten(int index, const char* command)
{
    checkedCode = RecFile.takeResult();
    if (checkedCode == 0)
        return true;
    ShowMessage(messages,
                {QT_TRANSLATE_NOOP("Messages", "ED Error writing recs[%1] in %2"), {std::to_string(index), command}});
    return false;
}

// The assign's code is taken first, so the rewrite's check sees only its own code. An assign
// failure shows its message but the rewrite is still tried, and only the rewrite decides the
// return value.
bool EventStore::Fmade(RecordFile& channel, const std::string& path)
{
    channel.assign(path);
    check(channel, QT_TRANSLATE_NOOP("Messages", "File not assigned in ED Fmade"));
    channel.rewrite();
    if (!check(channel, QT_TRANSLATE_NOOP("Messages", "File not rewritten in ED Fmade"))) {
        ShowMessage(messages, {QT_TRANSLATE_NOOP("Messages", "File not made in ED Fmade"), {}});
        return false;
    }
    return true;
}

bool EventStore::Fopen(RecordFile& channel, const std::string& path)
{
    channel.assign(path);
    check(channel, QT_TRANSLATE_NOOP("Messages", "File not assigned in ED Fopen"));
    channel.reset();
    if (!check(channel, QT_TRANSLATE_NOOP("Messages", "record not reset in ED Fopen"))) {
        ShowMessage(messages, {QT_TRANSLATE_NOOP("Messages", "File not opened in ED Fopen"), {}});
        return false;
    }
    return true;
}

void EventStore::SaveFile()
{
    // A load that left records unread would make this save drop them, so nothing is written until
    // a later load reads the file whole.
    if (loadFailure != 0) {
        ShowMessage(messages, {QT_TRANSLATE_NOOP("Messages", "The data file %1 could not be read, so it is left unchanged."),
                               {where.DataFileName}});
        return;
    }
    // Holds only the first nonzero code; later failures still show their messages but do not
    // replace it.
    int failure = 0;
    if (!Fmade(RecFile, where.DataFileName)) {
        failure = checkedCode;
    } else {
        // Writing goes on after a failed record, so each failed index gets its own message.
        for (int i = 0; i < NumRecs; ++i) {
            RecFile.write(recs[static_cast<std::size_t>(i)].bytes);
            if (!checkRecordWritten(i, "SaveFile") && failure == 0)
                failure = checkedCode;
        }
        // Replaces the data file only when every record was written.
        RecFile.close();
        if (!check(QT_TRANSLATE_NOOP("Messages", "ED Error closing SaveFile")) && failure == 0)
            failure = checkedCode;
    }
    // While this is nonzero, HasUnsavedChange is true and the array holds a change that the file
    // lacks.
    unsavedFailure = failure;
    if (unsavedFailure != 0) {
        // The messages above name steps; this one tells the user what it means.
        ShowMessage(messages,
                    {QT_TRANSLATE_NOOP("Messages", "Your change was not saved: %1. It stays in the list and "
                                                   "is saved with your next change once the problem is solved."),
                     {RecordFile::failureText(failure)}});
    } else {
        excessReported = false;  // the file now holds what the store holds
    }
}

// Both lists end with one row per loaded record, in slot order; after a failed read they hold what
// was read before it.
void EventStore::FillLists(TextList& names, TextList& dateList)
{
    names.clear();
    dateList.clear();
    loadFailure = 0;
    if (!RecFile.fileExists(where.DataFileName)) {
        // When the missing file cannot be made, the lists stay empty, NumRecs and WarnDays keep
        // their earlier values, and loadFailure stays 0.
        if (!Fmade(RecFile, where.DataFileName))
            return;
    }
    const bool opened = Fopen(RecFile, where.DataFileName);
    const int openFailure = opened ? 0 : RecFile.lastFailure();
    NumRecs = 0;
    // Clears any code still pending, so the result taken after the loop comes from the reads
    // alone.
    RecFile.takeResult();
    // The texts go into the lists in one step after the loop: a list that
    // takes its rows one at a time lays itself out again for each.
    const DateTextWriter dateText(dates);
    std::vector<std::string> nameTexts, dateTexts;
    // At most kRecordSlots records are read. A longer file stops here without reaching eof, and
    // reportExcessRecords relies on that.
    while (!RecFile.eof() && NumRecs < kRecordSlots) {
        if (processEvents)
            processEvents();
        // A failed read, or the final piece of a file whose length is not a
        // multiple of 40, is no record: the load ends there.
        RecordBytes piece;
        if (!RecFile.read(piece))
            break;
        TBdayRecord& rec = recs[static_cast<std::size_t>(NumRecs)];
        rec.bytes = piece;
        nameTexts.push_back(rec.Name());
        dateTexts.push_back(dateText.list(rec.Date()));
        ++NumRecs;
    }
    names.setTexts(std::move(nameTexts));
    dateList.setTexts(std::move(dateTexts));
    // A full array may mean the file holds more records than the slots; reportExcessRecords
    // measures the file to tell.
    if (opened && NumRecs == kRecordSlots)
        reportExcessRecords();
    // A short final piece is a damaged end that a save drops; any other
    // fault leaves events in the file that are not in memory.
    const int loadResult = RecFile.takeResult();
    if (loadResult != 0)
        ShowMessage(messages, {QT_TRANSLATE_NOOP("Messages", "Error in FillLists"), {}});
    // A failed open with no code from lastFailure still gets kNotOpen, so saves are refused. A
    // read ending in kShortRecord leaves loadFailure 0, so the next save drops the damaged end.
    // Any other read code blocks saves.
    if (!opened)
        loadFailure = openFailure != 0 ? openFailure : RecordFile::kNotOpen;
    else if (loadResult != RecordFile::kShortRecord)
        loadFailure = loadResult;
    RecFile.close();
    check(QT_TRANSLATE_NOOP("Messages", "Error in closeFile in FillLists"));
    // Slot 0 supplies WarnDays even when no record was read, so an empty file keeps what slot 0
    // last held, or 14 when that is below 1.
    WarnDays = recs[0].WarnDays();
    if (WarnDays < 1)
        WarnDays = kDefaultWarnDays;
}

// Unlike FillLists, a missing path (ENOENT or ENOTDIR) is no failure here: it loads no events and
// returns 0.
int EventStore::LoadForReading()
{
    NumRecs = 0;
    loadFailure = 0;
    leftOut = {};
    FileType type = FileType::None;
    const int found = files().fileType(where.DataFileName, type);
    if (found != 0 && found != ENOENT && found != ENOTDIR) {
        loadFailure = found;  // whether there is a file at all is unknown
    } else if (found == 0) {
        // Discards any earlier pending code, so only the reset's code goes into loadFailure.
        RecFile.takeResult();
        RecFile.assign(where.DataFileName);
        RecFile.reset();
        loadFailure = RecFile.takeResult();
        while (loadFailure == 0 && !RecFile.eof() && NumRecs < kRecordSlots) {
            RecordBytes piece;
            if (!RecFile.read(piece))
                break;
            recs[static_cast<std::size_t>(NumRecs++)].bytes = piece;
        }
        if (loadFailure == 0) {
            // A short final piece is a damaged end, as for FillLists.
            loadFailure = RecFile.takeResult();
            if (loadFailure == RecordFile::kShortRecord)
                loadFailure = 0;
        }
        // Both counts stay 0 unless the load succeeded and the file's size could be read.
        std::uint64_t bytes = 0;
        if (loadFailure == 0 && RecFile.fileSize(bytes)) {
            const std::uint64_t records = bytes / kRecordBytes;
            leftOut.damagedEndBytes = bytes % kRecordBytes;
            // Example with 40-byte records: a file of 20,090 bytes holds 502 records and a 10-byte
            // damaged end; with 501 loaded, recordsBeyond is 1. The min keeps the unsigned
            // difference from wrapping.
            leftOut.recordsBeyond = records - std::min<std::uint64_t>(records, static_cast<std::uint64_t>(NumRecs));
        }
        // The codes of fileSize and close are discarded: the load's result is already in
        // loadFailure, and this routine shows nothing.
        RecFile.takeResult();
        RecFile.close();
        RecFile.takeResult();
    }
    WarnDays = recs[0].WarnDays();
    if (WarnDays < 1)
        WarnDays = kDefaultWarnDays;
    return loadFailure;
}

void EventStore::reportExcessRecords()
{
    std::uint64_t bytes = 0;
    // Being at eof here means the file ended exactly at the last slot, so nothing was left out.
    if (excessReported || RecFile.eof() || !RecFile.fileSize(bytes))
        return;
    const std::uint64_t events = bytes / kRecordBytes;
    // Example: exactly kRecordSlots records followed by a short piece gives events equal to
    // kRecordSlots, so nothing is said.
    if (events <= static_cast<std::uint64_t>(kRecordSlots))
        return;  // only a damaged end follows
    excessReported = true;
    const std::string kept = std::to_string(kRecordSlots);
    ShowMessage(messages,
                {QT_TRANSLATE_NOOP("Messages", "The data file %1 holds %2 events, more than the %3 this program "
                                               "keeps. The first %3 are kept; the other %4 will be removed from "
                                               "the file at the next change, so back the file up first if you "
                                               "need them."),
                 {where.DataFileName, std::to_string(events), kept,
                  std::to_string(events - static_cast<std::uint64_t>(kRecordSlots))}});
}

void EventStore::ReplaceRecord(int index, const std::string& name, const std::string& dateText,
                               bool toggleOff, CivilDate today)
{
    replaceEvent(index, name, ParseDateText(dateText, dates, today), toggleOff);
}

// There is no range check here: ApplyChanges and ReplaceEvent check the index before they call.
void EventStore::replaceEvent(int index, const std::string& name, double date, bool toggleOff)
{
    TBdayRecord& rec = recs[static_cast<std::size_t>(index)];
    rec.setDate(date);
    rec.setName(name);
    rec.setToggleOff(toggleOff);
}

// Shifts each later slot down by one, and the old last slot keeps a copy of the last event.
// Deleting the last event moves nothing.
void EventStore::DeleteRecord(int index)
{
    for (int i = index; i <= NumRecs - 2; ++i)
        recs[static_cast<std::size_t>(i)] = recs[static_cast<std::size_t>(i) + 1];
    --NumRecs;
    // The whole-record copies also move the WarnDays field: after deleting slot 0, slot 0 holds
    // slot 1's value. Rewriting it restores the setting.
    recs[0].setWarnDays(WarnDays);
}

void EventStore::WriteBackup(const std::string& path)
{
    if (!Fmade(RecFile, path)) {
        ShowMessage(messages, {QT_TRANSLATE_NOOP("Messages", "Error in Backup File"), {}});
        return;
    }
    // Unlike SaveFile, the backup ignores loadFailure and keeps no failure code; each failed write
    // only shows its message.
    for (int i = 0; i < NumRecs; ++i) {
        RecFile.write(recs[static_cast<std::size_t>(i)].bytes);
        checkRecordWritten(i, "Backup");
    }
    RecFile.close();
    check(QT_TRANSLATE_NOOP("Messages", "ED Error closing back up File"));
}

// The slot index is not checked here: AddRecord, ImportEvents and ApplyChanges each test NumRecs
// before calling.
void EventStore::StoreNewEvent(const std::string& name, double date)
{
    TBdayRecord& rec = recs[static_cast<std::size_t>(NumRecs)];
    rec.setDate(date);
    rec.setName(name);
    rec.setToggleOff(false);
    ++NumRecs;
}

void EventStore::exchangeEvents(int a, int b)
{
    TBdayRecord::exchangeEvents(recs[static_cast<std::size_t>(a)], recs[static_cast<std::size_t>(b)]);
}

void EventStore::reorderEvents(const std::vector<int>& order)
{
    // The events are copied first because slot i may be overwritten before another entry of order
    // reads it. Every order[i] must be below NumRecs.
    const std::vector<TBdayRecord> events(recs.begin(), recs.begin() + NumRecs);
    for (std::size_t i = 0; i < order.size(); ++i)
        recs[i].takeEventFrom(events[static_cast<std::size_t>(order[i])]);
}

bool EventStore::checkTyped(const std::string& name, const std::string& dateText)
{
    if (name.empty()) {
        ShowMessage(messages, {QT_TRANSLATE_NOOP("Messages", " Enter a name first"), {}});
        return false;
    }
    if (dateText.empty()) {
        ShowMessage(messages, {QT_TRANSLATE_NOOP("Messages", " Enter a Date first"), {}});
        return false;
    }
    return true;
}

void EventStore::resort(const SortedLists& lists, const DateSettings& settings)
{
    SortRecs(*this, settings, lists.names, lists.dates, lists.sortKind, lists.ascending, lists.captionStep);
}

// Entries the plan does not store are skipped. Once NumRecs reaches kMaxEvents, every remaining
// entry is skipped too, and the return counts only the events added.
int EventStore::ImportEvents(const ImportPlan& plan, const SortedLists& lists)
{
    int added = 0;
    for (const ImportEntry& entry : plan.entries) {
        if (!entry.stored() || NumRecs >= kMaxEvents)
            continue;
        StoreNewEvent(entry.nameToStore(), DateSerial(entry.event.date));
        // StoreNewEvent always clears ToggleOff, so the imported flag is set afterwards on the
        // slot just filled.
        recs[static_cast<std::size_t>(NumRecs - 1)].setToggleOff(entry.event.toggleOff);
        ++added;
    }
    // When nothing was added there is no re-sort, and so no save.
    if (added > 0)
        resort(lists, dates);
    return added;
}

// Works in three passes so that the indices stay those of the slots before the change:
// replacements first, then removals, then additions.
int EventStore::ApplyChanges(const std::vector<EventChange>& changes, const SortedLists& lists)
{
    int made = 0;
    std::vector<int> removed;
    // An index of -1, or any other out-of-range index, is passed over here; additions are made in
    // the last pass.
    for (const EventChange& change : changes) {
        if (change.index < 0 || change.index >= NumRecs)
            continue;
        if (change.remove) {
            removed.push_back(change.index);
        } else {
            const TBdayRecord& rec = recs[static_cast<std::size_t>(change.index)];
            replaceEvent(change.index, change.name, change.date, rec.ToggleOff());
            ++made;
        }
    }
    // From the last slot down, so that each index still names its event.
    std::sort(removed.begin(), removed.end(), std::greater<int>());
    // std::unique drops only neighbouring duplicates, so it needs the sorted order. A slot named
    // twice is deleted once and counted once.
    removed.erase(std::unique(removed.begin(), removed.end()), removed.end());
    for (int index : removed) {
        DeleteRecord(index);
        ++made;
    }
    // Additions come after the removals, so the slots those free count toward the room below
    // kMaxEvents. An entry with index -1 and remove set adds nothing.
    for (const EventChange& change : changes) {
        if (change.index != -1 || change.remove || NumRecs >= kMaxEvents)
            continue;
        StoreNewEvent(change.name, change.date);
        ++made;
    }
    if (made > 0)
        resort(lists, dates);
    return made;
}

std::vector<ExchangeEvent> EventStore::ExportedEvents(int& leftOut) const
{
    std::vector<ExchangeEvent> events;
    leftOut = 0;
    for (int i = 0; i < NumRecs; ++i) {
        const TBdayRecord& rec = recs[static_cast<std::size_t>(i)];
        // An event whose serial date fails SerialInRange is counted in leftOut and not converted.
        if (!SerialInRange(rec.Date())) {
            ++leftOut;
            continue;
        }
        events.push_back({rec.Name(), CivilFromSerial(rec.Date()), rec.ToggleOff()});
    }
    return events;
}

// The file goes through writeFileAtomically, which is why the failure message can say nothing was
// written. Only the iCalendar form is given WarnDays.
bool EventStore::ExportEvents(const std::string& path, EventFormat format)
{
    int leftOut = 0;
    const std::vector<ExchangeEvent> events = ExportedEvents(leftOut);
    const std::string bytes =
        format == EventFormat::Csv ? WriteCsv(events) : WriteICalendar(events, WarnDays);
    if (int rc = writeFileAtomically(files(), path, bytes)) {
        ShowMessage(messages, {QT_TRANSLATE_NOOP("Messages", "The events could not be exported to %1: %2.\n"
                                                             "Nothing was written there."),
                               {path, FileErrorText(rc)}});
        return false;
    }
    MessageText exported{QT_TRANSLATE_N_NOOP("Messages", "%n events exported to %1."), {path},
                         static_cast<int>(events.size()), "%n event exported to %1."};
    if (leftOut > 0)
        exported.lines.push_back({QT_TRANSLATE_N_NOOP("Messages", "%n events were left out: their dates are damaged."),
                                  {}, leftOut, "%n event was left out: its date is damaged."});
    ShowMessage(messages, exported);
    return true;
}

bool EventStore::CheckEventLimit()
{
    if (NumRecs < kMaxEvents)
        return true;
    ShowMessage(messages, {QT_TRANSLATE_NOOP("Messages", "This program is limited to %1 entries.\n"
                                                         " The limit has been reached."),
                           {std::to_string(kMaxEvents)}});
    return false;
}

// Steps in order: refuse untyped input, refuse when every slot is full, make a missing data file,
// open it, parse the date, store the event, run beforeSort, re-sort, and take any code still
// pending.
void EventStore::AddRecord(const std::string& name, const std::string& dateText, const DateSettings& typing,
                           CivilDate today, const SortedLists& lists, const std::function<void()>& beforeSort)
{
    if (!checkTyped(name, dateText))
        return;
    if (NumRecs >= kRecordSlots)
        return;  // the New command refuses long before; never write past the slots
    const std::string& path = where.DataFileName;
    if (!FileExists(path) && !Fmade(RecFile, path))
        return;
    // A file that exists but cannot be opened leaves a pending code that the
    // save's first check reports; the event is added all the same.
    Fopen(RecFile, path);
    double date = 0;
    // The channel opened above is closed before the parse's exception leaves, so a bad date leaves
    // no file open and no event stored.
    try {
        date = ParseDateText(dateText, typing, today);
    } catch (...) {
        RecFile.close();
        throw;
    }
    RecFile.close();
    StoreNewEvent(name, date);
    if (beforeSort)
        beforeSort();
    resort(lists, typing);
    check(QT_TRANSLATE_NOOP("Messages", "Error in AddRecord"));
}

// Each refusal leaves the event unchanged: a bad index returns false silently, empty input returns
// false with a message, a bad date throws, and a declined name returns false.
bool EventStore::ReplaceEvent(int index, const std::string& name, const std::string& dateText, bool toggleOff,
                              CivilDate today, const std::function<bool(const std::string&)>& confirmName,
                              const SortedLists& lists)
{
    if (index < 0 || index >= NumRecs)
        return false;
    if (!checkTyped(name, dateText))
        return false;
    // A bad date fails before the user is asked about the name.
    const double date = ParseDateText(dateText, dates, today);
    // The user is shown the name cut to kMaxNameLength characters, as it will be stored. Without
    // confirmName, the name is stored without asking.
    if (confirmName && !confirmName(cutCharacters(name, kMaxNameLength)))
        return false;
    replaceEvent(index, name, date, toggleOff);
    resort(lists, dates);
    return true;
}

// An out-of-range index does nothing, not even a re-sort.
void EventStore::DeleteEvent(int index, const SortedLists& lists)
{
    if (index < 0 || index >= NumRecs)
        return;
    DeleteRecord(index);
    resort(lists, dates);
}

// Example: 0 becomes 14 with a message, while 30 is kept as it is.
void EventStore::SetWarnDays(std::int32_t days)
{
    WarnDays = days;
    if (WarnDays < 1) {
        WarnDays = kDefaultWarnDays;
        ShowMessage(messages, {QT_TRANSLATE_NOOP("Messages", "invalid setting. reverting to default"), {}});
    }
    // SaveFile is called directly, without a re-sort, and it still refuses to write while
    // loadFailure is set.
    recs[0].setWarnDays(WarnDays);
    SaveFile();
}

} // namespace kestrin
