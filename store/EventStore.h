#pragma once

#include "platform/Messages.h"
#include "platform/RecordFile.h"
#include "store/BdayRecord.h"
#include "store/DateTexts.h"
#include "store/Locations.h"
#include "store/TextList.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace kestrin {

// The events in memory (recs, NumRecs, WarnDays) and the data file routines.
// File steps never throw: each leaves a pending result code on RecFile and a
// check shows a short message naming the step and the routine, then carries on.
// Only ParseDateText (in ReplaceRecord) throws, before anything changed.
class EventStore {
public:
    EventStore(Messages& messages, const Locations& where, const DateSettings& dates,
               RecordFile file = RecordFile());

    std::array<TBdayRecord, kRecordSlots> recs{};
    std::int32_t NumRecs = 0;
    std::int32_t WarnDays = 14;
    RecordFile RecFile;
    // Called before each record of a load, so the window stays responsive.
    std::function<void()> processEvents;

    // Starts an empty replacement of the file at path, leaving the channel
    // open at 0; the file at path changes only when the channel is closed
    // after every write succeeded (see RecordFile).
    bool Fmade(RecordFile& channel, const std::string& path);
    // Opens the existing file at path for reading.
    bool Fopen(RecordFile& channel, const std::string& path);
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
    // The failure code that kept the last load from reading the whole data
    // file (RecordFile::failureText gives its reason), or 0. Saves write
    // nothing while it is nonzero.
    int LoadFailure() const { return loadFailure; }
    // True when the last save did not reach the disk: the array holds a
    // change that the data file lacks.
    bool HasUnsavedChange() const { return unsavedChange; }
    // Throws Failure("'<text>' is not a valid date") before changing anything.
    void ReplaceRecord(int index, const std::string& name, const std::string& dateText,
                       bool toggleOff, CivilDate today);
    void DeleteRecord(int index);
    // Writes every record to path, whole or not at all, as SaveFile does.
    void WriteBackup(const std::string& path);

    // What an add stores: the event goes into slot NumRecs (name cut to 20
    // characters, ToggleOff false, the slot's WarnDays and filler kept) and
    // NumRecs grows by one. The caller refuses the add at kMaxEvents.
    void StoreNewEvent(const std::string& name, double date);
    // True when a file exists at path (through RecFile's file operations).
    bool FileExists(const std::string& path) const { return RecFile.fileExists(path); }

    // Takes RecFile's pending result code; a nonzero code shows message.
    // Returns true when nothing was pending.
    bool check(const std::string& message) { return check(RecFile, message); }
    bool check(RecordFile& channel, const std::string& message);
    // check() for the write of recs[index] by command: the message naming the
    // record is made only when the write failed, not for each of 501 records.
    bool checkRecordWritten(int index, const char* command);

    Messages& messages;
    const Locations& where;
    const DateSettings& dates;

private:
    // Says how many events the open data file holds when that is more than
    // the store's slots, once until a save has cut the file.
    void reportExcessRecords();

    int loadFailure = 0;           // the last load left events of the file unread
    bool unsavedChange = false;    // the last save did not reach the disk
    bool excessReported = false;   // the records past the slots were reported
    int checkedCode = 0;           // the code taken by the latest check
};

} // namespace kestrin
