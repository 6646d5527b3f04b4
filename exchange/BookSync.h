#pragma once

#include "exchange/AddressBooks.h"
#include "exchange/BookContents.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

// What the last read of a CardDAV book by sync-collection (RFC 6578) left:
// the server's sync-token and, per card, its etag and what it gave. The next
// read asks the server only for what changed since the token and reads only
// those cards; the others give what they gave last time. A token and its
// cards are always kept together: they are one state of the book.
struct SyncedCard {
    std::string href;  // the card's resource, as CardResource::name
    std::string etag;
    ReadResult gave;   // its events (each with its contact) and skipped entries
};

struct BookSync {
    int book = 0;
    std::string location;  // the book's address and user when it was read: a
    std::string user;      // state is only used for the same book
    std::string token;
    std::vector<SyncedCard> cards;  // by href
};

struct SyncCache {
    std::vector<BookSync> books;

    // The state of book, when one was kept for its id, address and user.
    const BookSync* find(const AddressBook& book) const;
    void put(BookSync state);
    // Keeps only the states of the books followed.
    void keepOnly(const FollowedBooks& followed);
};

// The file's name in the data folder, beside address-books.txt.
constexpr const char* kBookSyncFileName = "address-book-sync.txt";

// The largest file of sync states read or written. A card kept takes one
// line of about 150 bytes and one more for each of its dates: a book of
// 500 dated contacts among thousands of others stays under 1 MB. The file
// is a cache: a state that would make it larger is not kept (that book is
// listed whole at each read), and a larger file is not read at all but
// rebuilt by the next read.
constexpr std::uint64_t kMaxBookSyncBytes = 8u * 1024u * 1024u;

std::string BookSyncText(const SyncCache& cache);
// Nothing when a line is not of the file (its number in badLine).
std::optional<SyncCache> ParseBookSync(std::string_view text, int& badLine);
// A missing file is an empty cache (0); an errno value when it cannot be
// read (kFileTooLarge beyond kMaxBookSyncBytes); kMalformedBooksFile when it
// does not read.
int LoadBookSync(FileOps& files, const std::string& path, SyncCache& cache);
// Written whole or not at all; kFileTooLarge, writing nothing, when it would
// not be read back.
int SaveBookSync(FileOps& files, const std::string& path, const SyncCache& cache);

// Writes cache with book's state replaced by state (none: the book's is
// dropped). A state that would make the file larger than it may be is not
// kept: the book is then listed whole at its next read, and the other
// books keep theirs. Returns SaveBookSync's code.
int KeepBookSync(FileOps& files, const std::string& path, SyncCache cache, const AddressBook& book,
                 std::optional<BookSync> state);

// What the server answered to sync-collection.
struct SyncChanges {
    bool complete = false;                // every card was listed (no token, or the token was refused)
    std::string token;                    // the new token
    std::vector<CardResource> fetched;    // changed or new cards, read whole, with their etags
    std::vector<std::string> unchanged;   // complete: listed with the etag kept, so not read
    std::vector<std::string> removed;     // gone since the token
};

struct SyncedBook {
    BookSync state;         // to keep, unless contents has a problem
    BookContents contents;  // every card's events, by href, as ReadCardResources gives them
};

// The book after the changes: before's cards (none, or not those missing
// from a complete listing) with the fetched ones read and the removed ones
// gone. A fetched card that does not read is skipped, as in a full read, its
// contacts held (those it gave last time, when it was read before); the state
// is then not to be kept, so that the next read fetches the card again.
SyncedBook ApplySync(const BookSync* before, const AddressBook& book, const SyncChanges& changes);

} // namespace kestrin
