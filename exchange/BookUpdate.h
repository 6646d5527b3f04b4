#pragma once

#include "exchange/AddressBooks.h"
#include "exchange/BookContents.h"
#include "platform/MessageText.h"
#include "store/EventStore.h"
#include "store/Interchange.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrin {

// What an update from an address book does to one event.
enum class UpdateAction {
    Add,       // a new contact's date, or a new date of a contact
    Change,    // the contact's name or date changed in the book
    Remove,    // the contact, or its date, is gone from the book
    Conflict,  // changed in the book and edited or deleted here: the user's version
               // stays unless the user takes the book's
    Skip,      // nothing happens, for the reason given
};

struct UpdateEntry {
    UpdateAction action = UpdateAction::Skip;
    std::string name;          // the book's version as it would be stored (UTF-8);
                               // for a removal the stored event's name
    std::string ownName;       // the contact's own name (UTF-8, whole when the stored one
                               // is cut); empty for a removal
    CivilDate date;            // with hasYear: as ImportedEvent
    bool hasYear = true;
    bool dated = true;         // false for an entry the reader found no date in
    EventKind kind = EventKind::Other;
    std::string storedName;    // Change, Remove, Conflict: the event here, if found
    CivilDate storedDate;
    int record = -1;           // its slot, or -1 (a conflict over an event deleted here)
    std::vector<MessageText> reasons;  // why, in clauses: lower case, read joined by "; "
    bool ask = false;          // an Add or Change whose name the data file cannot hold: done,
                               // with the characters replaced, only when the user takes it
    bool take = false;         // a conflict or a question: take the book's version (off unless the user ticks it)
    // What is remembered of the event after the update, accepted; for a
    // conflict, when the user's version is kept.
    std::optional<EventOrigin> accepted;
    std::optional<EventOrigin> declined;
    // What was remembered of the event before, if anything: kept when the
    // user was not asked (the command line).
    std::optional<EventOrigin> previous;
    // The contact, or this date of it, is no longer in the book: a removal,
    // or one kept because it was edited or deleted here; previous holds it.
    bool gone = false;

    // The reasons in English, as the command line writes them.
    std::string reasonText() const;
};

struct UpdatePlan {
    int book = 0;
    std::vector<UpdateEntry> entries;       // in the order of the book, removals last
    std::vector<EventOrigin> unchanged;     // remembered events the update leaves as they are
    std::size_t moreSkipped = 0;            // skipped entries the reader only counted
    int contactsBefore = 0;                 // the contacts the book gave events from before
    int contactsGone = 0;                   // of those, the ones it gives no event from now

    int count(UpdateAction action) const;
    // True when accepting the plan would change an event, or could (a conflict).
    bool changesSomething() const;
};

// Decides what an update of book from what was read of it does, changing
// nothing. read's events carry their contact (the card's UID, or the caller's
// name for the card's resource); the import's rules decide what may be stored
// (no year, no name, characters the data file cannot hold, the 500 events),
// and the remembered origins of the book which stored event came from which
// contact's date. An event the user typed is never touched; one the user
// edited or deleted after it came in is a conflict when the book changed it
// too, else left alone. The events remembered from the contacts of cards
// that did not read (unread) stay as they are.
UpdatePlan PlanUpdate(const EventStore& store, const FollowedBooks& followed, int book, const ReadResult& read,
                      const UnreadContacts& unread = {});

// A book that suddenly gives far less than before may be a source that is
// not there for a moment (a drive not mounted, a folder before its sync
// client filled it, a server's book emptied by a failed sync) rather than
// contacts deleted: its removals wait for the user's word.
enum class BookShrink {
    None,
    Emptied,  // no cards at all (cards read), where it gave events before
    Halved,   // more than half of the contacts it gave events from, two at
              // least, give none now
};
BookShrink ShrinkOf(const UpdatePlan& plan, std::size_t cards);

// Leaves every event of the plan that is gone from the book as it is, and
// what is remembered of it, with why as the reason of each removal left:
// nothing is removed, and when the cards come back their events are still
// theirs (a ToggleOff with them).
void KeepGone(UpdatePlan& plan, BookShrink why);

// Whether the user answered the plan's questions (the preview), or was not
// asked (the command line): then a question and a conflict are left as they
// were, the user's version kept, to be asked by the next update.
enum class Answers { Given, NotAsked };

// Carries out the plan as one change of the store (one re-sort, one save),
// taking the book's version of each conflict and question whose take is set,
// and remembers the book's events in followed. Returns how many events changed.
int ApplyUpdate(EventStore& store, FollowedBooks& followed, const UpdatePlan& plan, const SortedLists& lists,
                Answers answers = Answers::Given);

// Settles every pending update of followed (see PendingUpdate) by the events
// of store, which holds what the data file holds: each remembered event
// goes with the version the data file has. True when one was pending.
bool SettlePending(FollowedBooks& followed, const EventStore& store);

// How far StoreUpdate got.
enum class UpdateStep {
    Stored,           // the events and the file of books are written
    BooksNotWritten,  // the file of books could not be written: nothing changed
    DataNotWritten,   // the data file could not be written (or was not read whole):
                      // the file of books keeps the update pending, and the
                      // store the change unsaved, as any change whose save failed
    BooksNotSettled,  // the events are written; the file of books still has the
                      // update pending, which the next load settles
};

struct StoredUpdate {
    UpdateStep step = UpdateStep::Stored;
    int changed = 0;  // events changed in the store
    int code = 0;     // the failure: a file error, or the data file's (RecordFile::failureText)
};

// Carries out the plan as ApplyUpdate does and keeps the file of books at
// booksPath in step with the data file, whatever stops it: the update is
// written to it as pending before the data file is written, and settled
// after. The file is read again first, so that what others wrote to it
// meanwhile stays; only the memory of the plan's book changes (a book no
// longer listed changes nothing: BooksNotWritten, ENOENT). followed is what
// the plan was made from, with no pending update of the plan's book
// (settled against a store that holds what the data file holds); it is
// left as the file of books is.
StoredUpdate StoreUpdate(EventStore& store, FollowedBooks& followed, const UpdatePlan& plan, const SortedLists& lists,
                         const std::string& booksPath, Answers answers = Answers::Given);

// The English word of an action as the command line writes it.
const char* UpdateActionWord(UpdateAction action);

} // namespace kestrin
