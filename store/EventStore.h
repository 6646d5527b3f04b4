#pragma once

#include "platform/Messages.h"
#include "platform/RecordFile.h"
#include "store/BdayRecord.h"
#include "store/DateTexts.h"
#include "store/Interchange.h"
#include "store/Locations.h"
#include "store/TextList.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kestrin {

namespace test {
struct StoreAccess;
}

struct ImportPlan;

// One step of a change made of many: an event replaced (index of its slot),
// removed (remove set), or added (index -1).
struct EventChange {
    int index = -1;
    std::string name;  // UTF-8; cut to 20 characters when stored
    double date = 0;
    bool remove = false;
};

constexpr std::int32_t kDefaultWarnDays = 14;  // at start, and for a stored value below 1

// The caller's side of a command that ends with SortRecs: the two lists it
// refills, the order in force, and the caption step it runs last.
struct SortedLists {
    TextList& names;
    TextList& dates;
    std::uint8_t sortKind;
    bool ascending;
    std::function<void()> captionStep;
};

// The events in memory (recs, NumRecs, WarnDays), the data file routines and
// the commands the windows run on them. Every command that changes the
// events ends with SortRecs, which rewrites the data file.
// File steps never throw: each leaves a pending result code on RecFile and a
// check shows a short message naming the step and the routine, then carries on.
// Only ParseDateText throws, before anything changed.
class EventStore {
public:
    EventStore(Messages& messages, const Locations& where, const DateSettings& dates,
               RecordFile file = RecordFile());

    // The events are slots 0 .. count()-1. The slots from count() on keep
    // what they last held (a longer file loaded earlier, a deleted event);
    // slot 0's WarnDays field is written with the first event, also when it
    // was set while the store was empty.
    int count() const { return NumRecs; }
    // Any of the kRecordSlots slots.
    const TBdayRecord& record(int index) const { return recs[static_cast<std::size_t>(index)]; }
    // The days of warning in effect.
    std::int32_t warnDays() const { return WarnDays; }
    // Called before each record of a load, so the window stays responsive
    // while a long file loads; empty for none.
    void setMessagePump(std::function<void()> pump) { processEvents = std::move(pump); }
    // The file operations every file access of the store goes through.
    FileOps& files() const { return RecFile.fileOps(); }

    // Rewrites DataFileName with recs[0 .. NumRecs-1], whole or not at all.
    // After a load that could not open or read the whole file it writes
    // nothing and says so: the events it missed would be lost. A save that
    // does not reach the disk ends with a plain message that the change was
    // not saved, and why; the array keeps it for the next save.
    void SaveFile();
    // Reloads recs from DataFileName (creating an empty file when missing),
    // fills both lists and sets WarnDays from the first record (14 below 1).
    // A file with more records than the store holds loads its first 501 and
    // says so once: the next save removes the rest.
    void FillLists(TextList& names, TextList& dates);
    // Loads the events from DataFileName as FillLists does (its first
    // kRecordSlots records, a short final piece dropped, WarnDays from the
    // first record), for reading only: nothing is created or written, no
    // list is filled and nothing is said. A missing file loads no events.
    // Returns 0, or the failure code (RecordFile::failureText gives its
    // reason) that kept the file from being read whole; LoadFailure() then
    // gives it too, so a save writes nothing.
    int LoadForReading();
    // What the last LoadForReading left out of a file it read: the bytes of
    // a short final piece (a damaged end) and the records past the
    // kRecordSlots it keeps. Both 0 when it read the whole file.
    struct LeftOut {
        std::uint64_t damagedEndBytes = 0;
        std::uint64_t recordsBeyond = 0;
    };
    LeftOut LeftOutByLoad() const { return leftOut; }
    // The failure code that kept the last load from reading the whole data
    // file (RecordFile::failureText gives its reason), or 0. Saves write
    // nothing while it is nonzero.
    int LoadFailure() const { return loadFailure; }
    // True when the last save did not reach the disk: the array holds a
    // change that the data file lacks.
    bool HasUnsavedChange() const { return unsavedFailure != 0; }
    // Why the last save did not reach the disk (RecordFile::failureText
    // gives the reason), or 0.
    int SaveFailure() const { return unsavedFailure; }
    // Writes every record to path, whole or not at all, as SaveFile does.
    void WriteBackup(const std::string& path);

    // The commands. Each shows its own messages; the window asks the user,
    // keeps its controls and selection, and runs the command.

    // The New command's first step: true while there is room for an event;
    // at kMaxEvents events it says that the limit has been reached.
    bool CheckEventLimit();
    // The add: appends the event typed in the new event dialog (name and date
    // text as the command keeps them) and re-sorts. An empty name or date text
    // is refused with a message; nothing is added when no slot is left or the
    // missing data file cannot be made. The date is read in typing, the
    // settings of the command, which also write the refilled date list. A
    // date text that does not read throws Failure before anything changed.
    // beforeSort runs once the event is stored, just before the re-sort.
    void AddRecord(const std::string& name, const std::string& dateText, const DateSettings& typing,
                   CivilDate today, const SortedLists& lists, const std::function<void()>& beforeSort);
    // Save Changes: replaces the name, date and ToggleOff flag of the event
    // at index and re-sorts. An empty name or date text is refused with a
    // message; a date text that does not read throws Failure before anything
    // changed. Then confirmName is asked whether the name as it will be
    // stored (its first 20 characters) may be stored; false leaves the event
    // as it was. True when the event was replaced.
    bool ReplaceEvent(int index, const std::string& name, const std::string& dateText, bool toggleOff,
                      CivilDate today, const std::function<bool(const std::string&)>& confirmName,
                      const SortedLists& lists);
    // Delete: removes the event at index and re-sorts. The caller has asked.
    void DeleteEvent(int index, const SortedLists& lists);
    // Sets the days of warning: a value below 1 becomes 14, saying so. Slot 0
    // carries them and the data file is rewritten; with no events the value
    // waits in slot 0 and reaches the file with the first event added.
    void SetWarnDays(std::int32_t days);
    // The import: stores every event the plan adds (PlanImport, made for
    // this store) in one change, one re-sort and one save, never past the
    // 500 events. Returns how many were added.
    int ImportEvents(const ImportPlan& plan, const SortedLists& lists);
    // Many replacements, removals and additions as one change: the indices
    // are those of the slots before the change, the replacements keep each
    // event's ToggleOff, additions stop at kMaxEvents; then one re-sort and
    // one save. Returns how many steps were made.
    int ApplyChanges(const std::vector<EventChange>& changes, const SortedLists& lists);
    // The events as an export writes them, in the order of the slots; an
    // event whose date is damaged (no day of the years 1 to 9999) is left
    // out and counted in leftOut.
    std::vector<ExchangeEvent> ExportedEvents(int& leftOut) const;
    // The export: writes every event to path in format, whole or not at
    // all, and says how many were written or why nothing was. True when
    // the file was written.
    bool ExportEvents(const std::string& path, EventFormat format);

    // The array steps of the commands, which leave the data file to the
    // caller's SortRecs or SaveFile.
    // Throws Failure("'<text>' is not a valid date") before changing anything.
    void ReplaceRecord(int index, const std::string& name, const std::string& dateText,
                       bool toggleOff, CivilDate today);
    void DeleteRecord(int index);
    // What an add stores: the event goes into slot NumRecs (name cut to 20
    // characters, ToggleOff false, the slot's WarnDays and filler kept) and
    // NumRecs grows by one. The caller refuses the add at kMaxEvents.
    void StoreNewEvent(const std::string& name, double date);
    // The steps of the sort routines (store/Ordering): each moves events
    // between slots, the WarnDays fields and filler bytes staying in theirs.
    // Exchanges the events of two slots.
    void exchangeEvents(int a, int b);
    // Slot i takes the event slot order[i] held, for each i of order.
    void reorderEvents(const std::vector<int>& order);

    Messages& messages;
    const Locations& where;
    const DateSettings& dates;

private:
    // Starts an empty replacement of the file at path, leaving the channel
    // open at 0; the file at path changes only when the channel is closed
    // after every write succeeded (see RecordFile).
    bool Fmade(RecordFile& channel, const std::string& path);
    // Opens the existing file at path for reading.
    bool Fopen(RecordFile& channel, const std::string& path);
    // True when a file exists at path (through RecFile's file operations).
    bool FileExists(const std::string& path) const { return RecFile.fileExists(path); }
    // Takes RecFile's pending result code; a nonzero code shows message.
    // Returns true when nothing was pending.
    // message is an id marked with QT_TRANSLATE_NOOP("Messages", ...).
    bool check(const char* message) { return check(RecFile, message); }
    bool check(RecordFile& channel, const char* message);
    // check() for the write of recs[index] by command: the message naming the
    // record is made only when the write failed, not for each of 501 records.
    bool checkRecordWritten(int index, const char* command);
    void replaceEvent(int index, const std::string& name, double date, bool toggleOff);
    // The add's and Save Changes' first refusal: an empty name, then an
    // empty date text, each with its message. True when both were typed.
    bool checkTyped(const std::string& name, const std::string& dateText);
    // The SortRecs that ends a command, its date texts in settings.
    void resort(const SortedLists& lists, const DateSettings& settings);
    // Says how many events the open data file holds when that is more than
    // the store's slots, once until a save has cut the file.
    void reportExcessRecords();

    std::array<TBdayRecord, kRecordSlots> recs{};
    std::int32_t NumRecs = 0;
    std::int32_t WarnDays = kDefaultWarnDays;
    RecordFile RecFile;
    std::function<void()> processEvents;

    int loadFailure = 0;           // the last load left events of the file unread
    LeftOut leftOut;               // what LoadForReading passed over
    int unsavedFailure = 0;        // the last save did not reach the disk, and why
    bool excessReported = false;   // the records past the slots were reported
    int checkedCode = 0;           // the code taken by the latest check

    // Tests set up slots that no command leaves behind (tests/support).
    friend struct test::StoreAccess;
};

} // namespace kestrin
