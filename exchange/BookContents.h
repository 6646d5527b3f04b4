#pragma once

#include "platform/FileOps.h"
#include "store/Interchange.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrin {

// One card file of an address book: a resource of a CardDAV server (its
// href) or a .vcf file of a folder (its name), and its bytes.
struct CardResource {
    std::string name;
    std::string bytes;
};

// What an address book holds: its events, each with its contact (the card's
// UID, else the resource's name and the card's), or why it cannot be read.
struct BookContents {
    ReadResult read;
    std::optional<std::string> problem;  // English, e.g. "the card /a/b.vcf cannot be read: line 3: ..."
};

// Reads the cards of every resource with the import's vCard reader. One
// resource that does not read fails the whole book: its contacts would
// otherwise look deleted.
BookContents ReadCardResources(const std::vector<CardResource>& resources);

// Reads every *.vcf file (any case) of folder, not those of folders below
// it, through files. A folder that cannot be listed, or a file that cannot
// be read, fails the whole book.
BookContents ReadFolderBook(FileOps& files, const std::string& folder);

} // namespace kestrin
