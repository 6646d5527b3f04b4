/*
 * Turns an address book's card files into imported events, whether they come from a folder or from
 * a server's resources. ReadFolderBook lists and reads the .vcf files, readCards runs the vCard
 * reader on each and gives every event a bounded contact, and CombineCardResults merges the
 * per-card results under the import's limits. A card that cannot be read becomes a skipped entry,
 * and its contacts are held in UnreadContacts so an update does not take them for deleted.
 */
#include "exchange/BookContents.h"

#include "store/InterchangeText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>

namespace kestrin {

namespace {

// Refuses names of four bytes or fewer, such as ".vcf" alone, and names starting with a dot;
// "Ann.VCF" counts.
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
    // The tail is '#' and the digest's 16 hex digits, most significant first: 17 bytes.
    std::string tail = "#";
    for (int shift = 60; shift >= 0; shift -= 4)
        tail += hex[(digest >> shift) & 0xF];
    // Cut at the start of a UTF-8 character.
    std::size_t keep = kMaxContactBytes - tail.size();
    // keep starts at 1024 - 17 = 1007 and backs over UTF-8 continuation bytes (10xxxxxx), so the
    // cut lands on a character's first byte and the result stays within kMaxContactBytes.
    while (keep > 0 && (static_cast<unsigned char>(contact[keep]) & 0xC0) == 0x80)
        --keep;
    contact.resize(keep);
    return contact + tail;
}

} // namespace

bool UnreadContacts::holds(const std::string& contact) const
{
    // unknown holds every contact; otherwise an exact match among the bounded UIDs, or a contact
    // built from a listed resource: resource "a.vcf" holds "a.vcf#Ann".
    if (unknown || contacts.count(contact) != 0)
        return true;
    return std::any_of(resources.begin(), resources.end(), [&contact](const std::string& resource) {
        // As boundedContact keeps it: a long one by its first bytes (its
        // digest's 17 and a UTF-8 character's 3 fewer at most).
        const std::string prefix = (resource + '#').substr(0, kMaxContactBytes - 20);
        return contact.starts_with(prefix);
    });
}

void UnreadContacts::add(const std::string& resource, const std::vector<std::string>& uids, bool everyUid)
{
    resources.push_back(resource);
    // UIDs are bounded as readCards bounds event contacts, so the exact lookup in holds finds
    // them; unknown, once set, stays set.
    for (const std::string& uid : uids)
        contacts.insert(boundedContact(uid));
    unknown = unknown || !everyUid;
}

void UnreadContacts::add(const UnreadContacts& other)
{
    contacts.insert(other.contacts.begin(), other.contacts.end());
    resources.insert(resources.end(), other.resources.begin(), other.resources.end());
    unknown = unknown || other.unknown;
}

SkippedEntry UnreadCard(const CardResource& resource, const std::string& reason, int line, UnreadContacts& unread)
{
    const CardIdentity identity = IdentifyCards(resource.bytes);
    unread.add(resource.name, identity.uids, identity.everyUid);
    return {line, identity.name.empty() ? interchange::ReplaceInvalidUtf8(resource.name) : identity.name, reason,
            std::nullopt, true, {}};
}

BookContents CombineCardResults(const std::vector<ReadResult>& cards)
{
    BookContents contents;
    contents.cards = cards.size();
    // The count is checked after each card; past kMaxImportedEvents everything gathered is dropped
    // and only the problem returned, while exactly kMaxImportedEvents still passes.
    for (const ReadResult& card : cards) {
        contents.read.events.insert(contents.read.events.end(), card.events.begin(), card.events.end());
        for (const SkippedEntry& skipped : card.skipped) {
            // Entries beyond kMaxSkippedEntries are only counted, together with each card's own
            // moreSkipped.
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

namespace {

// The cards of resources; those named in failures (by their index, with
// why) could not be read at all.
BookContents readCards(const std::vector<CardResource>& resources, const std::map<std::size_t, std::string>& failures)
{
    std::vector<ReadResult> cards;
    UnreadContacts unread;
    for (std::size_t i = 0; i < resources.size(); ++i) {
        const CardResource& resource = resources[i];
        const std::string name = interchange::ReplaceInvalidUtf8(resource.name);
        const auto failure = failures.find(i);
        ReadResult read;
        // A resource with a failure is not passed to the reader; either failure becomes one
        // skipped entry, at the reader's problem line or at 0 for a file not read.
        if (failure == failures.end())
            read = ReadEvents(resource.bytes, EventFormat::VCard);
        if (failure != failures.end() || read.problem) {
            ReadResult skipped;
            skipped.skipped.push_back(
                failure == failures.end()
                    ? UnreadCard(resource, "the card " + name + " cannot be read: " + ProblemMessage(*read.problem),
                                 read.problem->line, unread)
                    : UnreadCard(resource, "the file " + name + " cannot be read: " + failure->second, 0, unread));
            cards.push_back(std::move(skipped));
            continue;
        }
        for (ImportedEvent& event : read.events)
            event.contact = boundedContact(event.contact.empty() ? resource.name + '#' + event.name : event.contact);
        cards.push_back(std::move(read));
    }
    BookContents contents = CombineCardResults(cards);
    contents.unread = std::move(unread);
    return contents;
}

} // namespace

BookContents ReadCardResources(const std::vector<CardResource>& resources)
{
    return readCards(resources, {});
}

BookContents ReadFolderBook(FileOps& files, const std::string& folder)
{
    BookContents contents;
    std::vector<FolderEntry> entries;
    if (const int rc = files.listFolder(folder, entries)) {
        contents.problem = "the folder cannot be read: " + FileErrorText(rc);
        return contents;
    }
    // Sorted by name so the cards, and their events, come in the same order on every read.
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    std::vector<CardResource> resources;
    std::map<std::size_t, std::string> failures;
    std::uint64_t total = 0;
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + '/';
    for (const FolderEntry& entry : entries) {
        if (entry.type == FileType::Folder || !isCardFileName(entry.name))
            continue;
        CardResource resource{entry.name, {}, {}};
        // The failure is keyed by resources.size() before the push, the index readCards will see;
        // kFileTooLarge reads "larger than 10 MB".
        if (const int rc = ReadWholeFile(files, prefix + entry.name, resource.bytes, kMaxCardBytes))
            failures[resources.size()] = rc == kFileTooLarge ? "it is larger than " + std::to_string(kMaxCardBytes / (1024 * 1024)) + " MB"
                                                             : FileErrorText(rc);
        total += resource.bytes.size();
        // The running total fails the whole book once it passes four times kMaxImportBytes, before
        // any card is parsed.
        if (total > 4 * kMaxImportBytes) {
            contents.problem = "the folder's cards are larger than " + std::to_string(4 * kMaxImportBytes / (1024 * 1024)) + " MB";
            return contents;
        }
        resources.push_back(std::move(resource));
    }
    return readCards(resources, failures);
}

} // namespace kestrin
