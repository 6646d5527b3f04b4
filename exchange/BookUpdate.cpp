#include "exchange/BookUpdate.h"

#include "store/DateTexts.h"
#include "store/Import.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace kestrin {

namespace {

// The memory of one event of a book: the contact and which of its dates.
using OriginKey = std::pair<std::string, std::string>;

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

UpdatePlan PlanUpdate(const EventStore& store, const FollowedBooks& followed, int book, const ReadResult& read)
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
            entry.reason = English(verdict.reason);
            if (known != remembered.end()) {
                // The card's date no longer reads as the program can store it:
                // the event that came from it stays, and so does its memory.
                entry.reason += "; the event stored earlier stays";
                plan.unchanged.push_back(known->second.first);
            }
            plan.entries.push_back(std::move(entry));
            continue;
        }
        if (known == remembered.end()) {
            if (verdict.verdict == ImportVerdict::Duplicate) {
                entry.reason = English(verdict.reason);
            } else if (room <= 0) {
                entry.reason = "skipped: the limit of " + std::to_string(kMaxEvents) + " events is reached";
            } else {
                --room;
                entry.action = UpdateAction::Add;
                entry.reason = verdict.asked() ? English(verdict.reason) : "added";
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
            entry.reason = "changed in the address book";
            if (entry.ask)
                entry.reason += "; " + English(verdict.reason);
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
                entry.reason = "changed here and in the address book";
            } else {
                entry.reason = "changed in the address book, renamed or deleted here";
                if (room <= 0)
                    entry.reason += "; the limit of " + std::to_string(kMaxEvents) + " events is reached";
            }
            if (entry.ask)
                entry.reason += "; " + English(verdict.reason);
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
        entry.dated = skipped.date.has_value();
        entry.date = skipped.date.value_or(CivilDate{});
        entry.hasYear = skipped.hasYear;
        entry.reason = "skipped: " + skipped.reason;
        plan.entries.push_back(std::move(entry));
    }

    for (const auto& [key, known] : remembered) {
        if (present.count(key))
            continue;
        const auto& [origin, slot] = known;
        UpdateEntry entry;
        entry.name = origin.storedName;
        entry.date = origin.storedDate;
        entry.kind = origin.which.starts_with("birthday") ? EventKind::Birthday
                     : origin.which.starts_with("anniversary") ? EventKind::Anniversary
                                                               : EventKind::Other;
        if (slot >= 0) {
            entry.action = UpdateAction::Remove;
            entry.record = slot;
            entry.storedName = origin.storedName;
            entry.storedDate = origin.storedDate;
            entry.reason = "gone from the address book";
        } else {
            // Edited or deleted here: the user's version is the user's now.
            entry.reason = "kept: gone from the address book, but edited or deleted here";
        }
        plan.entries.push_back(std::move(entry));
    }
    return plan;
}

int ApplyUpdate(EventStore& store, FollowedBooks& followed, const UpdatePlan& plan, const SortedLists& lists,
                Answers answers)
{
    int room = kMaxEvents - store.count() + plan.count(UpdateAction::Remove);
    std::vector<EventChange> changes;
    std::vector<EventOrigin> origins = plan.unchanged;
    for (const UpdateEntry& entry : plan.entries) {
        if (entry.ask && entry.action != UpdateAction::Conflict && answers == Answers::NotAsked) {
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
    std::erase_if(followed.origins, [&plan](const EventOrigin& o) { return o.book == plan.book; });
    followed.origins.insert(followed.origins.end(), origins.begin(), origins.end());
    return changes.empty() ? 0 : store.ApplyChanges(changes, lists);
}

} // namespace kestrin
