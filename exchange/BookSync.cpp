/*
 * Keeps, per followed CardDAV book, the sync token and what each card gave last time, so a sync's
 * changes can be applied to what was read before. SyncCache entries match a book by id, location
 * and user together. ApplySync merges changes into the previous cards, BookSyncText and
 * ParseBookSync store the cache as tab-separated lines, and KeepBookSync saves one book's new
 * state or drops it.
 */
#include "exchange/BookSync.h"

#include "exchange/TabFields.h"

#include <algorithm>
#include <map>

namespace kestrin {

namespace {

constexpr std::string_view kHeader = "# Kestrin Editor address book sync 1";

std::string dateFields(CivilDate date)
{
    return std::to_string(date.year) + '\t' + std::to_string(date.month) + '\t' + std::to_string(date.day);
}

// Checks only that month is 1 to 12 and day 1 to 31.
std::optional<CivilDate> dateOf(const std::string& y, const std::string& m, const std::string& d)
{
    const auto year = FieldNumber(y), month = FieldNumber(m), day = FieldNumber(d);
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > 31)
        return std::nullopt;
    return CivilDate{*year, *month, *day};
}

const char* kindWord(EventKind kind)
{
    switch (kind) {
    case EventKind::Birthday: return "birthday";
    case EventKind::Anniversary: return "anniversary";
    case EventKind::Other: break;
    }
    // Other, and any value outside the three enumerators, is written as "other".
    return "other";
}

std::optional<EventKind> kindOf(const std::string& word)
{
    if (word == "birthday")
        return EventKind::Birthday;
    if (word == "anniversary")
        return EventKind::Anniversary;
    if (word == "other")
        return EventKind::Other;
    return std::nullopt;
}

std::optional<bool> flagOf(const std::string& word)
{
    if (word == "0" || word == "1")
        return word == "1";
    return std::nullopt;
}

} // namespace

const BookSync* SyncCache::find(const AddressBook& book) const
{
    const auto it = std::find_if(books.begin(), books.end(), [&book](const BookSync& s) {
        // All three must match: once the user changes a book's location or user name, its old
        // state is not found.
        return s.book == book.id && s.location == book.location && s.user == book.user;
    });
    return it == books.end() ? nullptr : &*it;
}

void SyncCache::put(BookSync state)
{
    // At most one state per book id: an older one is replaced.
    std::erase_if(books, [&state](const BookSync& s) { return s.book == state.book; });
    books.push_back(std::move(state));
}

void SyncCache::keepOnly(const FollowedBooks& followed)
{
    // Drops states of books no longer followed and of books whose location or user changed.
    std::erase_if(books, [&followed](const BookSync& s) {
        const AddressBook* book = followed.find(s.book);
        return !book || book->location != s.location || book->user != s.user;
    });
}

std::string BookSyncText(const SyncCache& cache)
{
    std::string text(kHeader);
    text += '\n';
    for (const BookSync& b : cache.books) {
        text += "book\t" + std::to_string(b.book) + '\t' + EscapedField(b.location) + '\t' + EscapedField(b.user) + '\t'
                + EscapedField(b.token) + '\n';
        for (const SyncedCard& c : b.cards) {
            text += "card\t" + EscapedField(c.href) + '\t' + EscapedField(c.etag) + '\t'
                    + std::to_string(c.gave.moreSkipped) + '\n';
            for (const ImportedEvent& e : c.gave.events) {
                text += "event\t" + EscapedField(e.name) + '\t' + dateFields(e.date) + '\t' + (e.hasYear ? "1" : "0")
                        + '\t' + (e.toggleOff ? "1" : "0") + '\t' + kindWord(e.kind) + '\t' + std::to_string(e.line)
                        + '\t' + EscapedField(e.label) + '\t' + EscapedField(e.contact) + '\n';
            }
            for (const SkippedEntry& s : c.gave.skipped) {
                text += "skipped\t" + std::to_string(s.line) + '\t' + EscapedField(s.name) + '\t'
                        + EscapedField(s.reason) + '\t' + (s.date ? dateFields(*s.date) : std::string("\t\t")) + '\t'
                        + (s.hasYear ? "1" : "0") + '\t' + EscapedField(s.dateText) + '\n';
            }
        }
    }
    return text;
}

std::optional<SyncCache> ParseBookSync(std::string_view text, int& badLine)
{
    SyncCache cache;
    const bool read = ReadTabLines(text, kHeader, [&](std::string_view kind, const std::vector<std::string>& u) {
        // card, event and skipped lines belong to the last book and card read; one with none
        // before it falls to the last branch and fails the read.
        BookSync* book = cache.books.empty() ? nullptr : &cache.books.back();
        SyncedCard* card = book && !book->cards.empty() ? &book->cards.back() : nullptr;
        if (kind == "book" && u.size() == 4) {
            const auto id = FieldNumber(u[0]);
            if (!id || std::any_of(cache.books.begin(), cache.books.end(), [&](const BookSync& b) { return b.book == *id; }))
                return false;
            cache.books.push_back({*id, u[1], u[2], u[3], {}});
        } else if (kind == "card" && u.size() == 3 && book) {
            const auto more = FieldNumber(u[2]);
            if (!more || (card && card->href >= u[0]))  // in order, each once
                return false;
            book->cards.push_back({u[0], u[1], {}});
            book->cards.back().gave.moreSkipped = static_cast<std::size_t>(*more);
        } else if (kind == "event" && u.size() == 10 && card) {
            const auto date = dateOf(u[1], u[2], u[3]);
            const auto hasYear = flagOf(u[4]), toggleOff = flagOf(u[5]);
            const auto eventKind = kindOf(u[6]);
            const auto at = FieldNumber(u[7]);
            if (!date || !hasYear || !toggleOff || !eventKind || !at)
                return false;
            card->gave.events.push_back({u[0], *date, *hasYear, *toggleOff, *eventKind, *at, u[8], u[9]});
        } else if (kind == "skipped" && u.size() == 8 && card) {
            const auto at = FieldNumber(u[0]);
            const auto hasYear = flagOf(u[6]);
            const bool dated = !u[3].empty() || !u[4].empty() || !u[5].empty();
            const auto date = dated ? dateOf(u[3], u[4], u[5]) : std::nullopt;
            if (!at || !hasYear || (dated && !date))
                return false;
            card->gave.skipped.push_back({*at, u[1], u[2], date, *hasYear, u[7]});
        } else {
            return false;
        }
        return true;
    }, badLine);
    if (!read)
        return std::nullopt;
    return cache;
}

int LoadBookSync(FileOps& files, const std::string& path, SyncCache& cache)
{
    return LoadTabFile(files, path, kMaxBookSyncBytes, cache, &ParseBookSync, kMalformedBooksFile);
}

int SaveBookSync(FileOps& files, const std::string& path, const SyncCache& cache)
{
    return SaveTabFile(files, path, BookSyncText(cache), kMaxBookSyncBytes);
}

int KeepBookSync(FileOps& files, const std::string& path, SyncCache cache, const AddressBook& book,
                 std::optional<BookSync> state)
{
    // cache is a copy, so the caller's stays as it was; a missing state forgets the book.
    const auto forget = [&cache, &book] {
        std::erase_if(cache.books, [&book](const BookSync& s) { return s.book == book.id; });
    };
    const bool keeping = state.has_value();
    if (keeping)
        cache.put(std::move(*state));
    else
        forget();
    int rc = SaveBookSync(files, path, cache);
    // When the file with the new state would pass kMaxBookSyncBytes, the book's state is dropped
    // and the rest saved, so the book has no cached state next time.
    if (rc == kFileTooLarge && keeping) {
        forget();
        rc = SaveBookSync(files, path, cache);
    }
    return rc;
}

SyncedBook ApplySync(const BookSync* before, const AddressBook& book, const SyncChanges& changes)
{
    SyncedBook result;
    result.state = {book.id, book.location, book.user, changes.token, {}};
    std::map<std::string, SyncedCard> cards;
    // Previous cards are keyed by href; the std::map keeps them sorted, the order both the
    // combined contents and the saved file use, which ParseBookSync checks.
    if (before) {
        for (const SyncedCard& card : before->cards)
            cards.emplace(card.href, card);
    }
    if (changes.complete) {
        // What was not listed is gone.
        std::map<std::string, SyncedCard> listed;
        // With cards a, b and c before and only a listed, b and c go; fetched cards are added back
        // below.
        for (const std::string& href : changes.unchanged) {
            if (const auto it = cards.find(href); it != cards.end())
                listed.insert(*it);
        }
        cards = std::move(listed);
    }
    for (const std::string& href : changes.removed)
        cards.erase(href);
    UnreadContacts unread;
    for (const CardResource& resource : changes.fetched) {
        // Each fetched card is read alone; a problem, such as more than kMaxImportedEvents dates
        // in one card, ends the sync with that problem and no cards in the state.
        BookContents read = ReadCardResources({resource});
        if (read.problem) {
            result.contents.problem = read.problem;
            return result;
        }
        if (!read.unread.none()) {
            // The card read last time tells its contacts.
            if (const auto last = cards.find(resource.name); last != cards.end()) {
                for (const ImportedEvent& event : last->second.gave.events)
                    read.unread.contacts.insert(event.contact);
                // The previous events' contacts are known, so only they, and the card's UIDs, are
                // held rather than every contact.
                read.unread.unknown = false;
            }
            unread.add(read.unread);
        }
        // A fetched card replaces its previous version even when it fails, keeping then only its
        // skipped entry.
        cards[resource.name] = {resource.name, resource.etag, std::move(read.read)};
    }
    // The book's contents as a full read gives them: the cards in order.
    std::vector<ReadResult> gave;
    for (auto& [href, card] : cards) {
        gave.push_back(card.gave);
        result.state.cards.push_back(std::move(card));
    }
    result.contents = CombineCardResults(gave);
    // unread covers only cards fetched now; cards kept from before give their stored events and
    // skipped entries.
    result.contents.unread = std::move(unread);
    return result;
}

} // namespace kestrin
