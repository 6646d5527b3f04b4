#include "exchange/BookUpdate.h"

#include "store/DateTexts.h"
#include "store/EventNames.h"
#include "store/Import.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace kestrin {

namespace {

// The memory of one event of a book: the contact and which of its dates.
using OriginKey = std::pair<std::string, std::string>;

MessageText limitReached(bool skipped)
{
    return {skipped ? QT_TRANSLATE_NOOP("Messages", "skipped: the limit of %1 events is reached")
                    : QT_TRANSLATE_NOOP("Messages", "the limit of %1 events is reached"),
            {std::to_string(kMaxEvents)}};
}

MessageText nameCut()
{
    return {QT_TRANSLATE_NOOP("Messages", "the name is cut to %1 characters"), {std::to_string(kMaxNameLength)}};
}

const char* kindWord(EventKind kind)
{
    switch (kind) {
    case EventKind::Birthday:
        return "birthday";
    case EventKind::Anniversary:
        return "anniversary";
    case EventKind::Other:
        break;
    }
    return "date";
}

// The store's events by name and day, each found at most once.
class StoredEvents {
public:
    explicit StoredEvents(const EventStore& store)
    {
        for (int i = 0; i < store.count(); ++i) {
            const TBdayRecord& rec = store.record(i);
            if (SerialInRange(rec.Date()))
                slots.insert({{rec.Name(), std::trunc(rec.Date())}, i});
        }
    }

    // The first slot not yet claimed that holds name on date; -1 for none.
    int claim(const std::string& name, CivilDate date)
    {
        const auto range = slots.equal_range({name, DateSerial(date)});
        for (auto it = range.first; it != range.second; ++it) {
            if (claimed.insert(it->second).second)
                return it->second;
        }
        return -1;
    }

    // An unclaimed slot that holds name on another day: the event the user
    // moved to another date. -1 for none.
    int claimByName(const std::string& name, CivilDate& date)
    {
        for (const auto& [key, slot] : slots) {
            if (key.first == name && !claimed.count(slot)) {
                claimed.insert(slot);
                date = CivilFromSerial(key.second);
                return slot;
            }
        }
        return -1;
    }

private:
    std::multimap<std::pair<std::string, double>, int> slots;
    std::set<int> claimed;
};

} // namespace

int UpdatePlan::count(UpdateAction action) const
{
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [action](const UpdateEntry& e) { return e.action == action; }));
}

bool UpdatePlan::changesSomething() const
{
    return std::any_of(entries.begin(), entries.end(), [](const UpdateEntry& e) {
        return e.action != UpdateAction::Skip || e.accepted || e.declined;
    });
}

std::string UpdateEntry::reasonText() const
{
    std::string text;
    for (const MessageText& reason : reasons)
        text += (text.empty() ? "" : "; ") + English(reason);
    return text;
}

const char* UpdateActionWord(UpdateAction action)
{
    switch (action) {
    case UpdateAction::Add:
        return "added";
    case UpdateAction::Change:
        return "changed";
    case UpdateAction::Remove:
        return "removed";
    case UpdateAction::Conflict:
        return "conflict";
    case UpdateAction::Skip:
        break;
    }
    return "skipped";
}

UpdatePlan PlanUpdate(const EventStore& store, const FollowedBooks& followed, int book, const ReadResult& read,
                      const UnreadContacts& unread)
{
    UpdatePlan plan;
    plan.book = book;
    plan.moreSkipped = read.moreSkipped;

    StoredEvents stored(store);
    // What is remembered of the book, and the slot each remembered event
    // still holds (-1: edited or deleted here).
    std::map<OriginKey, std::pair<EventOrigin, int>> remembered;
    for (const EventOrigin& origin : followed.origins) {
        if (origin.book != book)
            continue;
        const int slot = stored.claim(origin.storedName, origin.storedDate);
        remembered.insert({{origin.contact, origin.which}, {origin, slot}});
    }

    // The import's verdict on each event: what may be stored, and as what.
    ReadResult events;
    events.events = read.events;
    const ImportPlan verdicts = PlanImport(store, events);

    int room = kMaxEvents - store.count();
    std::map<OriginKey, int> kindsSeen;
    std::set<OriginKey> present;
    for (std::size_t i = 0; i < read.events.size(); ++i) {
        const ImportedEvent& event = read.events[i];
        const ImportEntry& verdict = verdicts.entries[i];
        const std::string contact = event.contact.empty() ? "name:" + event.name : event.contact;
        const std::string kind = kindWord(event.kind);
        const int ordinal = ++kindsSeen[{contact, kind}];
        const OriginKey key{contact, ordinal == 1 ? kind : kind + std::to_string(ordinal)};
        if (!present.insert(key).second)
            continue;

        UpdateEntry entry;
        entry.name = verdict.nameToStore();
        // The contact's own name: a name cut to fit is shown whole.
        const ImportedName named = ImportedEventName(event.name, event.kind, event.label);
        entry.ownName = named.cut ? std::string(TrimNameBlanks(event.name)) : verdict.storedName;
        entry.date = event.date;
        entry.hasYear = event.hasYear;
        entry.kind = event.kind;
        entry.ask = verdict.asked();
        // The book's name is remembered as the book gives it, so that a name
        // stored with characters replaced is not taken for a change.
        const EventOrigin now{book, key.first, key.second, verdict.storedName, event.date, entry.name, event.date};
        const auto known = remembered.find(key);
        if (known != remembered.end())
            entry.previous = known->second.first;
        const bool storable = verdict.added() || verdict.asked() || verdict.verdict == ImportVerdict::Duplicate
                              || verdict.verdict == ImportVerdict::LimitReached;

        if (!storable) {
            entry.reasons = {verdict.reason};
            if (known != remembered.end()) {
                // The card's date no longer reads as the program can store it:
                // the event that came from it stays, and so does its memory.
                entry.reasons.push_back({QT_TRANSLATE_NOOP("Messages", "the event stored earlier stays"), {}});
                plan.unchanged.push_back(known->second.first);
            }
            plan.entries.push_back(std::move(entry));
            continue;
        }
        if (known == remembered.end()) {
            if (verdict.verdict == ImportVerdict::Duplicate) {
                entry.reasons = {verdict.reason};
            } else if (room <= 0) {
                entry.reasons = {limitReached(true)};
            } else {
                --room;
                entry.action = UpdateAction::Add;
                entry.reasons = {verdict.reason};  // added, with its name cut or asked about
                entry.accepted = now;
                // Not taken: remembered as deleted here, so it is not asked again.
                if (entry.ask)
                    entry.declined = now;
            }
            plan.entries.push_back(std::move(entry));
            continue;
        }

        const auto& [origin, slot] = known->second;
        if (origin.sourceName == verdict.storedName && origin.sourceDate == event.date) {
            plan.unchanged.push_back(origin);
            continue;
        }
        if (slot >= 0) {
            entry.action = UpdateAction::Change;
            entry.record = slot;
            entry.storedName = origin.storedName;
            entry.storedDate = origin.storedDate;
            entry.reasons = {{QT_TRANSLATE_NOOP("Messages", "changed in the address book"), {}}};
            if (entry.ask)
                entry.reasons.push_back(verdict.reason);
            else if (verdict.verdict == ImportVerdict::AddCut)
                entry.reasons.push_back(nameCut());
            entry.accepted = now;
            if (entry.ask) {
                // Not taken: the event here stays as it is.
                EventOrigin kept = origin;
                kept.sourceName = verdict.storedName;
                kept.sourceDate = event.date;
                entry.declined = kept;
            }
        } else {
            entry.action = UpdateAction::Conflict;
            CivilDate mine{};
            entry.record = stored.claimByName(origin.storedName, mine);
            if (entry.record >= 0) {
                entry.storedName = origin.storedName;
                entry.storedDate = mine;
                entry.reasons = {{QT_TRANSLATE_NOOP("Messages", "changed here and in the address book"), {}}};
            } else {
                entry.reasons = {{QT_TRANSLATE_NOOP("Messages", "changed in the address book, renamed or deleted here"), {}}};
                if (room <= 0)
                    entry.reasons.push_back(limitReached(false));
            }
            if (entry.ask)
                entry.reasons.push_back(verdict.reason);
            else if (verdict.verdict == ImportVerdict::AddCut)
                entry.reasons.push_back(nameCut());
            entry.accepted = now;
            EventOrigin kept = origin;
            kept.sourceName = verdict.storedName;
            kept.sourceDate = event.date;
            entry.declined = kept;
        }
        plan.entries.push_back(std::move(entry));
    }

    for (const SkippedEntry& skipped : read.skipped) {
        UpdateEntry entry;
        entry.name = skipped.name;
        entry.ownName = skipped.name;
        entry.dated = skipped.date.has_value();
        entry.date = skipped.date.value_or(CivilDate{});
        entry.hasYear = skipped.hasYear;
        entry.reasons = {{QT_TRANSLATE_NOOP("Messages", "skipped: %1"), {skipped.reason}}};
        plan.entries.push_back(std::move(entry));
    }

    std::set<std::string> contactsBefore, contactsNow;
    for (const auto& [key, known] : remembered)
        contactsBefore.insert(key.first);
    for (const OriginKey& key : present)
        contactsNow.insert(key.first);
    plan.contactsBefore = static_cast<int>(contactsBefore.size());
    plan.contactsGone = static_cast<int>(std::count_if(contactsBefore.begin(), contactsBefore.end(),
                                                       [&](const std::string& c) { return !contactsNow.count(c); }));

    for (const auto& [key, known] : remembered) {
        if (present.count(key))
            continue;
        const auto& [origin, slot] = known;
        UpdateEntry entry;
        entry.gone = true;
        entry.previous = origin;
        entry.name = origin.storedName;
        entry.date = origin.storedDate;
        entry.kind = origin.which.starts_with("birthday") ? EventKind::Birthday
                     : origin.which.starts_with("anniversary") ? EventKind::Anniversary
                                                               : EventKind::Other;
        if (unread.holds(origin.contact)) {
            // Its card did not read: the contact is not gone.
            entry.reasons = {{QT_TRANSLATE_NOOP("Messages", "kept: its card cannot be read"), {}}};
            plan.unchanged.push_back(origin);
        } else if (slot >= 0) {
            entry.action = UpdateAction::Remove;
            entry.record = slot;
            entry.storedName = origin.storedName;
            entry.storedDate = origin.storedDate;
            entry.reasons = {{QT_TRANSLATE_NOOP("Messages", "gone from the address book"), {}}};
        } else {
            // Edited or deleted here: the user's version is the user's now.
            entry.reasons = {{QT_TRANSLATE_NOOP("Messages", "kept: gone from the address book, but edited or deleted here"), {}}};
        }
        plan.entries.push_back(std::move(entry));
    }
    return plan;
}

BookShrink ShrinkOf(const UpdatePlan& plan, std::size_t cards)
{
    if (plan.contactsBefore == 0)
        return BookShrink::None;
    if (cards == 0)
        return BookShrink::Emptied;
    if (plan.contactsGone >= 2 && 2 * plan.contactsGone > plan.contactsBefore)
        return BookShrink::Halved;
    return BookShrink::None;
}

void KeepGone(UpdatePlan& plan, BookShrink why)
{
    const MessageText reason = why == BookShrink::Emptied
                                   ? MessageText{QT_TRANSLATE_NOOP("Messages", "kept: the address book has no cards now"), {}}
                                   : MessageText{QT_TRANSLATE_NOOP("Messages", "kept: the address book lost more than "
                                                                               "half its cards at once"),
                                                 {}};
    for (UpdateEntry& entry : plan.entries) {
        if (!entry.gone)
            continue;
        if (entry.action == UpdateAction::Remove) {
            entry.action = UpdateAction::Skip;
            entry.reasons = {reason};
        }
        plan.unchanged.push_back(*entry.previous);
        entry.gone = false;
    }
}

namespace {

// What accepting a plan does: the changes of the events, and what is then
// remembered of the book's events.
struct UpdateSteps {
    std::vector<EventChange> changes;
    std::vector<EventOrigin> origins;
};

UpdateSteps stepsOf(const EventStore& store, const UpdatePlan& plan, Answers answers)
{
    int room = kMaxEvents - store.count() + plan.count(UpdateAction::Remove);
    UpdateSteps steps;
    std::vector<EventChange>& changes = steps.changes;
    std::vector<EventOrigin>& origins = steps.origins;
    origins = plan.unchanged;
    for (const UpdateEntry& entry : plan.entries) {
        // Not asked (the command line): a question and a conflict stay open,
        // the event as it is here, for the next update that asks.
        if ((entry.ask || entry.action == UpdateAction::Conflict) && answers == Answers::NotAsked) {
            if (entry.previous)
                origins.push_back(*entry.previous);
            continue;
        }
        const bool declined = (entry.action == UpdateAction::Conflict || entry.ask) && !entry.take;
        const double day = DateSerial(entry.date);
        bool made = true;
        switch (entry.action) {
        case UpdateAction::Remove:
            changes.push_back({entry.record, {}, 0, true});
            break;
        case UpdateAction::Change:
            if (!declined)
                changes.push_back({entry.record, entry.name, day, false});
            break;
        case UpdateAction::Add:
        case UpdateAction::Conflict:
            if (declined)
                break;
            // An event deleted here and taken again is added like a new one,
            // while there is room: one that is not stored is not remembered.
            if (entry.record < 0 && room <= 0) {
                made = false;
                break;
            }
            if (entry.record < 0)
                --room;
            changes.push_back({entry.record, entry.name, day, false});
            break;
        case UpdateAction::Skip:
            break;
        }
        const auto& origin = declined ? entry.declined : entry.accepted;
        if (made && origin)
            origins.push_back(*origin);
    }
    return steps;
}

using OriginsByKey = std::map<OriginKey, const EventOrigin*>;

OriginsByKey byKey(const std::vector<EventOrigin>& origins)
{
    OriginsByKey keyed;
    for (const EventOrigin& o : origins)
        keyed.insert({{o.contact, o.which}, &o});
    return keyed;
}

bool sameOrigin(const EventOrigin& a, const EventOrigin& b)
{
    return a.book == b.book && a.contact == b.contact && a.which == b.which && a.sourceName == b.sourceName
           && a.sourceDate == b.sourceDate && a.storedName == b.storedName && a.storedDate == b.storedDate;
}

// What is remembered of one event of a pending update, by the event the
// data file holds: the update's memory when it holds the update's event,
// the memory from before when it holds that one. When it holds neither, the
// user changed or deleted it since, and the update's memory stays; but an
// event the update only added is not in the file, and is forgotten so that
// the next update adds it again.
const EventOrigin* settled(const EventOrigin* now, const EventOrigin* before, StoredEvents& stored)
{
    if (now && before && sameOrigin(*now, *before)) {
        stored.claim(now->storedName, now->storedDate);
        return now;
    }
    if (now && stored.claim(now->storedName, now->storedDate) >= 0)
        return now;
    if (before && stored.claim(before->storedName, before->storedDate) >= 0)
        return before;
    return before ? now : nullptr;
}

} // namespace

int ApplyUpdate(EventStore& store, FollowedBooks& followed, const UpdatePlan& plan, const SortedLists& lists,
                Answers answers)
{
    const UpdateSteps steps = stepsOf(store, plan, answers);
    followed.replaceOrigins(plan.book, steps.origins);
    return steps.changes.empty() ? 0 : store.ApplyChanges(steps.changes, lists);
}

bool SettlePending(FollowedBooks& followed, const EventStore& store)
{
    if (followed.pending.empty())
        return false;
    for (const PendingUpdate& pending : followed.pending) {
        StoredEvents stored(store);
        const std::vector<EventOrigin> now = followed.originsOf(pending.book);
        const OriginsByKey nowByKey = byKey(now), beforeByKey = byKey(pending.before);
        std::set<OriginKey> keys;
        for (const auto* keyed : {&nowByKey, &beforeByKey}) {
            for (const auto& [key, origin] : *keyed)
                keys.insert(key);
        }
        std::vector<EventOrigin> kept;
        for (const OriginKey& key : keys) {
            const auto n = nowByKey.find(key), b = beforeByKey.find(key);
            if (const EventOrigin* origin = settled(n == nowByKey.end() ? nullptr : n->second,
                                                    b == beforeByKey.end() ? nullptr : b->second, stored))
                kept.push_back(*origin);
        }
        followed.replaceOrigins(pending.book, kept);
    }
    followed.pending.clear();
    return true;
}

StoredUpdate StoreUpdate(EventStore& store, FollowedBooks& followed, const UpdatePlan& plan, const SortedLists& lists,
                         const std::string& booksPath, Answers answers)
{
    FileOps& files = store.files();
    const UpdateSteps steps = stepsOf(store, plan, answers);
    // The file may have changed while the book was read or the preview
    // shown (a book added from the command line): the update changes its
    // own book's memory in the file as it is now.
    FollowedBooks after;
    if (const int rc = LoadAddressBooks(files, booksPath, after))
        return {UpdateStep::BooksNotWritten, 0, rc};
    if (!after.find(plan.book))
        return {UpdateStep::BooksNotWritten, 0, ENOENT};
    after.replaceOrigins(plan.book, steps.origins);
    std::erase_if(after.pending, [&plan](const PendingUpdate& p) { return p.book == plan.book; });
    if (steps.changes.empty()) {
        if (const int rc = SaveAddressBooks(files, booksPath, after))
            return {UpdateStep::BooksNotWritten, 0, rc};
        followed = std::move(after);
        return {};
    }
    // A data file that was not read whole is not written.
    if (store.LoadFailure() != 0)
        return {UpdateStep::DataNotWritten, 0, store.LoadFailure()};
    // The change is remembered as pending before the data file is written,
    // so that whatever stops the update, the next load knows which memory
    // the data file's events go with.
    FollowedBooks pending = after;
    pending.pending.push_back({plan.book, followed.originsOf(plan.book)});
    if (const int rc = SaveAddressBooks(files, booksPath, pending))
        return {UpdateStep::BooksNotWritten, 0, rc};
    followed = std::move(pending);
    const int changed = store.ApplyChanges(steps.changes, lists);
    if (store.HasUnsavedChange())
        return {UpdateStep::DataNotWritten, changed, store.SaveFailure()};
    followed = std::move(after);
    if (const int rc = SaveAddressBooks(files, booksPath, followed))
        return {UpdateStep::BooksNotSettled, changed, rc};
    return {UpdateStep::Stored, changed, 0};
}

} // namespace kestrin
