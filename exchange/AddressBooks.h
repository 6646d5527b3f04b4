#pragma once

#include "platform/FileOps.h"
#include "platform/SystemInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

// The address books the user follows, and the events that came from them.
// They are kept in a file of their own in the data folder, beside the data
// file, whose bytes stay as the companion program knows them. The file never
// holds a password: those stay in the desktop's secret service.

enum class BookKind {
    CardDav,  // an http or https URL: a server's base address or an address book's
    Folder,   // a local folder: every *.vcf in it
};

struct AddressBook {
    int id = 0;                // unique within the file, never reused while the file lives
    BookKind kind = BookKind::Folder;
    std::string location;      // the URL or the folder path
    std::string user;          // the user name at a CardDAV server; may be empty
    bool updateAtStart = false;
};

// An event that came from an address book: which contact's which date, what
// the book said last time (source*) and what was stored for it (stored*).
// The stored name and date find the event among the store's; when no event
// has them any more, the user edited or deleted it.
struct EventOrigin {
    int book = 0;
    std::string contact;       // the card's UID, else its resource (href or file#name)
    std::string which;         // "birthday", "anniversary", "date" and a number after the first
    std::string sourceName;    // UTF-8, as it is stored (at most 20 characters)
    CivilDate sourceDate;
    std::string storedName;    // UTF-8
    CivilDate storedDate;
};

// An update of a book whose change of the data file may not have been
// written yet: the book's origins are what is remembered once it has been,
// before what was remembered until then. The next load of the events
// settles it (SettlePending) by what the data file holds.
struct PendingUpdate {
    int book = 0;
    std::vector<EventOrigin> before;
};

struct FollowedBooks {
    std::vector<AddressBook> books;
    std::vector<EventOrigin> origins;
    std::vector<PendingUpdate> pending;  // at most one per book
    int nextId = 1;

    const AddressBook* find(int id) const;
    // Adds a book with the next id and returns it.
    AddressBook& add(BookKind kind, std::string location, std::string user);
    // Removes the book and the memory of its events (the events stay).
    bool remove(int id);
    // The origins of book.
    std::vector<EventOrigin> originsOf(int book) const;
    // Replaces what is remembered of book's events.
    void replaceOrigins(int book, const std::vector<EventOrigin>& now);
};

// The file's name in the data folder.
constexpr const char* kAddressBooksFileName = "address-books.txt";

// The file's text: UTF-8 lines of tab-separated fields, a tab, a line break
// or a backslash in a field written as \t, \n, \\.
std::string AddressBooksText(const FollowedBooks& followed);
// Reads the text back; nothing when a line is not of the file (its number in
// badLine). Unknown lines of a known kind's later version are refused too:
// a file that is not understood is never rewritten over.
std::optional<FollowedBooks> ParseAddressBooks(std::string_view text, int& badLine);

// The largest file of books read or written. What the program writes for
// the 500 events the data file holds is far less: an event line is about
// 150 bytes (2.6 KB at most, with a contact of kMaxContactBytes), so 500
// events, remembered twice while an update is pending, stay under 3 MB
// even at the most; the rest is room for the memory of dates deleted here.
// A larger file is not one this program wrote, and is not read at all.
constexpr std::uint64_t kMaxAddressBooksBytes = 8u * 1024u * 1024u;

// Reads the file at path: 0 with an empty list when there is none; an errno
// value when it cannot be read (kFileTooLarge beyond kMaxAddressBooksBytes);
// kMalformedBooksFile when it does not read.
constexpr int kMalformedBooksFile = -1000;
int LoadAddressBooks(FileOps& files, const std::string& path, FollowedBooks& followed);
// Writes the file whole or not at all; kFileTooLarge, writing nothing, when
// it would not be read back.
int SaveAddressBooks(FileOps& files, const std::string& path, const FollowedBooks& followed);
// The reason for a code of LoadAddressBooks or SaveAddressBooks.
std::string AddressBooksErrorText(int code);

// What a location typed by the user is: an http(s) URL is a CardDAV book,
// anything else a folder.
BookKind KindOfLocation(std::string_view location);

// The scheme of a location written as a URL of another kind ("ftp" of
// "ftp://host/cards", "file", "webcal"), which is neither a CardDAV book nor
// a folder; empty for an http or https URL and for a path.
std::string OtherScheme(std::string_view location);

// True for a plain http:// address of another machine: the password and the
// contacts would travel unencrypted. The loopback addresses (localhost,
// 127.0.0.0/8, ::1) never leave the machine, so they are not.
bool TravelsUnencrypted(std::string_view location);

} // namespace kestrin
