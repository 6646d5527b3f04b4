#include "exchange/BookContents.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace kestrin {

namespace {

bool isCardFileName(const std::string& name)
{
    if (name.size() <= 4 || name.front() == '.')
        return false;
    std::string extension = name.substr(name.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".vcf";
}

// A contact within kMaxContactBytes: a longer one as its first bytes and
// the FNV-1a digest of the whole, which tells long contacts apart.
std::string boundedContact(std::string contact)
{
    if (contact.size() <= kMaxContactBytes)
        return contact;
    std::uint64_t digest = 14695981039346656037ull;
    for (unsigned char c : contact) {
        digest ^= c;
        digest *= 1099511628211ull;
    }
    static const char hex[] = "0123456789abcdef";
    std::string tail = "#";
    for (int shift = 60; shift >= 0; shift -= 4)
        tail += hex[(digest >> shift) & 0xF];
    // Cut at the start of a UTF-8 character.
    std::size_t keep = kMaxContactBytes - tail.size();
    while (keep > 0 && (static_cast<unsigned char>(contact[keep]) & 0xC0) == 0x80)
        --keep;
    contact.resize(keep);
    return contact + tail;
}

} // namespace

BookContents CombineCardResults(const std::vector<ReadResult>& cards)
{
    BookContents contents;
    contents.cards = cards.size();
    for (const ReadResult& card : cards) {
        contents.read.events.insert(contents.read.events.end(), card.events.begin(), card.events.end());
        for (const SkippedEntry& skipped : card.skipped) {
            if (contents.read.skipped.size() < kMaxSkippedEntries)
                contents.read.skipped.push_back(skipped);
            else
                ++contents.read.moreSkipped;
        }
        contents.read.moreSkipped += card.moreSkipped;
        if (contents.read.events.size() > kMaxImportedEvents) {
            contents = {};
            contents.problem = "the address book holds more than " + std::to_string(kMaxImportedEvents) + " dates";
            return contents;
        }
    }
    return contents;
}

BookContents ReadCardResources(const std::vector<CardResource>& resources)
{
    std::vector<ReadResult> cards;
    for (const CardResource& resource : resources) {
        ReadResult read = ReadEvents(resource.bytes, EventFormat::VCard);
        if (read.problem) {
            BookContents failed;
            failed.problem = "the card " + resource.name + " cannot be read: " + ProblemMessage(*read.problem);
            return failed;
        }
        for (ImportedEvent& event : read.events)
            event.contact = boundedContact(event.contact.empty() ? resource.name + '#' + event.name : event.contact);
        cards.push_back(std::move(read));
    }
    return CombineCardResults(cards);
}

BookContents ReadFolderBook(FileOps& files, const std::string& folder)
{
    BookContents contents;
    std::vector<FolderEntry> entries;
    if (const int rc = files.listFolder(folder, entries)) {
        contents.problem = "the folder cannot be read: " + FileErrorText(rc);
        return contents;
    }
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    std::vector<CardResource> resources;
    std::uint64_t total = 0;
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + '/';
    for (const FolderEntry& entry : entries) {
        if (entry.type == FileType::Folder || !isCardFileName(entry.name))
            continue;
        CardResource resource{entry.name, {}, {}};
        if (const int rc = ReadWholeFile(files, prefix + entry.name, resource.bytes, kMaxCardBytes)) {
            contents.problem = rc == kFileTooLarge ? "the file " + entry.name + " is larger than "
                                                         + std::to_string(kMaxCardBytes / (1024 * 1024)) + " MB"
                                                   : "the file " + entry.name + " cannot be read: " + FileErrorText(rc);
            return contents;
        }
        total += resource.bytes.size();
        if (total > 4 * kMaxImportBytes) {
            contents.problem = "the folder's cards are larger than " + std::to_string(4 * kMaxImportBytes / (1024 * 1024)) + " MB";
            return contents;
        }
        resources.push_back(std::move(resource));
    }
    return ReadCardResources(resources);
}

} // namespace kestrin
