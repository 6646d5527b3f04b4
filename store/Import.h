#pragma once

#include "platform/MessageText.h"
#include "store/Interchange.h"

#include <string>
#include <vector>

namespace kestrin {

class EventStore;

// What becomes of one event read from an import file.
enum class ImportVerdict {
    Add,             // stored as it is
    AddCut,          // stored with its name cut to the first 20 characters
    Duplicate,       // the same name and day are stored already, or come earlier in the file
    NoYear,          // the file gives no year; the data file needs one
    NoName,          // the name is empty
    ControlCharacter,// the name holds a line break, a tab or another control character
    OutsideAnsi,     // the name holds characters the data file cannot hold: the user is
                     // asked whether to store it with them replaced (replacement)
    NotADay,         // the date names no day of the years 1 to 9999
    LimitReached,    // the store is full
    NotAnEvent,      // the reader found no event in the entry (a card's date that is no day,
                     // a calendar event that does not recur yearly)
};

// One event of the file, as the preview lists it.
struct ImportEntry {
    ImportedEvent event;
    std::string storedName;  // the name as it will be stored (ImportedEventName: at most
                             // 20 characters, an anniversary or a labelled date marked;
                             // for NotAnEvent the name the file gives)
    ImportVerdict verdict = ImportVerdict::Add;
    MessageText reason;      // for the preview: what happens to the event and why
    std::string dateText;    // for NotAnEvent without a day: the date as the file gives it
    std::string replacement; // OutsideAnsi: the name as the data file would hold it
    bool take = false;       // OutsideAnsi: the user chose to store the replacement

    bool added() const { return verdict == ImportVerdict::Add || verdict == ImportVerdict::AddCut; }
    // The user is asked whether the event is stored.
    bool asked() const { return verdict == ImportVerdict::OutsideAnsi; }
    // Added, or asked and taken.
    bool stored() const { return added() || (asked() && take); }
    // The name as the data file will hold it.
    const std::string& nameToStore() const { return asked() ? replacement : storedName; }
};

// Every event of a file with its verdict, then the entries the reader
// skipped, each in the order of the file.
struct ImportPlan {
    std::vector<ImportEntry> entries;
    std::size_t moreSkipped = 0;  // skipped entries the reader only counted

    int addedCount() const;
    int askedCount() const;
    int skippedCount() const
    {
        return static_cast<int>(entries.size() + moreSkipped) - addedCount() - askedCount();
    }
};

// Decides what an import of the events would do to the store, changing
// nothing: each event is added unless it has no year, no name, a day outside
// the years 1 to 9999, is stored already (the same stored name and day) or
// came earlier in the file, or the store would hold more than its 500
// events. A name the data file cannot hold is asked about: stored with its
// characters replaced only when the user takes it (a place is kept for it).
// The entries the reader skipped are listed after the events, as they are.
ImportPlan PlanImport(const EventStore& store, const ReadResult& read);

} // namespace kestrin
