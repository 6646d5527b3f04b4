#pragma once

#include "platform/FileOps.h"
#include "store/Interchange.h"

#include <cstdint>
#include <optional>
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

// What an address book holds: its events, each with its contact (the card's
// UID, else the resource's name and the card's), or why it cannot be read.
struct BookContents {
    ReadResult read;
    std::optional<std::string> problem;  // English, e.g. "the card /a/b.vcf cannot be read: line 3: ..."
    std::size_t cards = 0;               // the card files or resources read
};

// The longest contact kept: a longer UID, or resource and name, is kept as
// its first bytes and a digest of the whole, so that the files that
// remember contacts stay within their bounds whatever a card gives.
constexpr std::size_t kMaxContactBytes = 1024;

// The largest card read: a card file, or one card of a server's answer. A
// larger file is refused before it is read.
constexpr std::uint64_t kMaxCardBytes = 10u * 1024u * 1024u;

// Reads the cards of every resource with the import's vCard reader. One
// resource that does not read fails the whole book: its contacts would
// otherwise look deleted.
BookContents ReadCardResources(const std::vector<CardResource>& resources);

// The contents of a book from what each of its cards gave, in order, as
// ReadCardResources gathers them: skipped entries up to kMaxSkippedEntries
// (the rest counted), and a problem beyond kMaxImportedEvents dates.
BookContents CombineCardResults(const std::vector<ReadResult>& cards);

// Reads every *.vcf file (any case) of folder, not those of folders below
// it, through files. A folder that cannot be listed, or a file that cannot
// be read or is larger than kMaxCardBytes, fails the whole book.
BookContents ReadFolderBook(FileOps& files, const std::string& folder);

} // namespace kestrin
