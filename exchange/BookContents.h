#pragma once

#include "platform/FileOps.h"
#include "store/Interchange.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kestrin {

// One card file of an address book: a resource of a CardDAV server (its
// href) or a .vcf file of a folder (its name), and its bytes.
struct CardResource {
    std::string name;
    std::string bytes;
    std::string etag;  // a server's: the version of the card; empty for a file
};

// The contacts of the cards that did not read. An update leaves the events
// remembered from them as they are: a card that does not read is not a
// contact deleted.
struct UnreadContacts {
    std::set<std::string> contacts;      // the UIDs the cards gave, as contacts are kept
    std::vector<std::string> resources;  // their resources: a contact without UID is "resource#name"
    bool unknown = false;                // a card whose contacts are not all known: every one is held

    bool none() const { return contacts.empty() && resources.empty() && !unknown; }
    bool holds(const std::string& contact) const;
    // A resource that did not read: its contacts, as far as they are known.
    void add(const std::string& resource, const std::vector<std::string>& uids, bool everyUid);
    void add(const UnreadContacts& other);
};

// What an address book holds: its events, each with its contact (the card's
// UID, else the resource's name and the card's), or why it cannot be read.
// A card that does not read is one of read's skipped entries, its line and
// reason given, and its contacts are held in unread.
struct BookContents {
    ReadResult read;
    std::optional<std::string> problem;  // English, e.g. "the folder's cards are larger than 64 MB"
    std::size_t cards = 0;               // the card files or resources read
    UnreadContacts unread;
};

// The longest contact kept: a longer UID, or resource and name, is kept as
// its first bytes and a digest of the whole, so that the files that
// remember contacts stay within their bounds whatever a card gives.
constexpr std::size_t kMaxContactBytes = 1024;

// The largest card read: a card file, or one card of a server's answer. A
// larger file is refused before it is read.
constexpr std::uint64_t kMaxCardBytes = 10u * 1024u * 1024u;

// Reads the cards of every resource with the import's vCard reader. A
// resource that does not read is skipped (an entry naming it, its line and
// why), and its contacts are held, so that they do not look deleted.
BookContents ReadCardResources(const std::vector<CardResource>& resources);

// The skipped entry of a resource that does not read, and its contacts
// added to unread; name is the card's, or else the resource's.
SkippedEntry UnreadCard(const CardResource& resource, const std::string& reason, int line, UnreadContacts& unread);

// The contents of a book from what each of its cards gave, in order, as
// ReadCardResources gathers them: skipped entries up to kMaxSkippedEntries
// (the rest counted), and a problem beyond kMaxImportedEvents dates.
BookContents CombineCardResults(const std::vector<ReadResult>& cards);

// Reads every *.vcf file (any case) of folder, not those of folders below
// it, through files. A folder that cannot be listed fails the whole book; a
// file that cannot be read, or is larger than kMaxCardBytes, is skipped, as a
// card that does not read is.
BookContents ReadFolderBook(FileOps& files, const std::string& folder);

} // namespace kestrin
