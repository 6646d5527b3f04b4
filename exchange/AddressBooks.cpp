/*
 * Keeps the list of followed address books and the memory of the events that came from them,
 * writes it as tab-separated lines and reads it back, and judges locations the user types.
 * FollowedBooks holds three lists linked by book id: books, origins and pending updates. Removal
 * and parsing drop origins and pending updates whose book is gone, and nextId only grows.
 * AddressBooksText and ParseAddressBooks mirror each other line kind by line kind, and the load
 * and save functions wrap them with the shared tab-file helpers under kMaxAddressBooksBytes.
 */
#include "exchange/AddressBooks.h"

#include "exchange/TabFields.h"
#include "store/DateTexts.h"

#include <algorithm>
#include <cctype>

namespace kestrin {

namespace {

constexpr std::string_view kHeader = "# Kestrin Editor address books 1";

// Accepts exactly ten characters with dashes at positions 4 and 7, each part a number, and only a
// day IsCivilDay accepts; "2023-2-05" fails on its length.
std::optional<CivilDate> isoDate(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto y = FieldNumber(text.substr(0, 4)), m = FieldNumber(text.substr(5, 2)), d = FieldNumber(text.substr(8, 2));
    if (!y || !m || !d)
        return std::nullopt;
    const CivilDate date{*y, *m, *d};
    if (!IsCivilDay(date))
        return std::nullopt;
    return date;
}

std::string originLine(const char* kind, const EventOrigin& o)
{
    // The parentheses matter: kind is a const char*, and kind + '\t' alone would move the pointer
    // rather than join text. The fields follow the order originOf reads back.
    return kind + ('\t' + std::to_string(o.book)) + '\t' + EscapedField(o.contact) + '\t' + EscapedField(o.which) + '\t'
           + EscapedField(o.sourceName) + '\t' + IsoDate(o.sourceDate) + '\t' + EscapedField(o.storedName) + '\t'
           + IsoDate(o.storedDate) + '\n';
}

// Precondition: u holds the seven fields of an event or was line, as the caller checks. Only the
// book number and the two dates can make it fail.
std::optional<EventOrigin> originOf(const std::vector<std::string>& u)
{
    const auto book = FieldNumber(u[0]);
    const auto sourceDate = isoDate(u[4]);
    const auto storedDate = isoDate(u[6]);
    if (!book || !sourceDate || !storedDate)
        return std::nullopt;
    return EventOrigin{*book, u[1], u[2], u[3], *sourceDate, u[5], *storedDate};
}

PendingUpdate* pendingOf(FollowedBooks& followed, int book)
{
    const auto it = std::find_if(followed.pending.begin(), followed.pending.end(),
                                 [book](const PendingUpdate& p) { return p.book == book; });
    return it == followed.pending.end() ? nullptr : &*it;
}

} // namespace

const AddressBook* FollowedBooks::find(int id) const
{
    const auto it = std::find_if(books.begin(), books.end(), [id](const AddressBook& b) { return b.id == id; });
    return it == books.end() ? nullptr : &*it;
}

AddressBook& FollowedBooks::add(BookKind kind, std::string location, std::string user)
{
    // nextId is taken and advanced, so an id freed by remove is not handed out again; a new book
    // does not update at start.
    books.push_back({nextId++, kind, std::move(location), std::move(user), false});
    return books.back();
}

// An unknown id returns false and changes nothing; otherwise the book's origins and its pending
// update go too, so no memory points at a missing book.
bool FollowedBooks::remove(int id)
{
    const auto it = std::find_if(books.begin(), books.end(), [id](const AddressBook& b) { return b.id == id; });
    if (it == books.end())
        return false;
    books.erase(it);
    std::erase_if(origins, [id](const EventOrigin& o) { return o.book == id; });
    std::erase_if(pending, [id](const PendingUpdate& p) { return p.book == id; });
    return true;
}

std::vector<EventOrigin> FollowedBooks::originsOf(int book) const
{
    std::vector<EventOrigin> of;
    std::copy_if(origins.begin(), origins.end(), std::back_inserter(of),
                 [book](const EventOrigin& o) { return o.book == book; });
    return of;
}

// The new origins are appended at the end, so a book's lines move in the file after an update; an
// empty now just forgets the book's events.
void FollowedBooks::replaceOrigins(int book, const std::vector<EventOrigin>& now)
{
    std::erase_if(origins, [book](const EventOrigin& o) { return o.book == book; });
    origins.insert(origins.end(), now.begin(), now.end());
}

std::string AddressBooksText(const FollowedBooks& followed)
{
    std::string text(kHeader);
    text += "\nnext\t" + std::to_string(followed.nextId) + '\n';
    for (const AddressBook& b : followed.books) {
        text += "book\t" + std::to_string(b.id) + '\t' + (b.kind == BookKind::CardDav ? "carddav" : "folder") + '\t'
                + EscapedField(b.location) + '\t' + EscapedField(b.user) + '\t' + (b.updateAtStart ? "1" : "0") + '\n';
    }
    for (const EventOrigin& o : followed.origins)
        text += originLine("event", o);
    // Each pending line is followed by its was lines; the parser attaches a was line by its own
    // book number, not by its place.
    for (const PendingUpdate& p : followed.pending) {
        text += "pending\t" + std::to_string(p.book) + '\n';
        for (const EventOrigin& o : p.before)
            text += originLine("was", o);
    }
    return text;
}

// A known kind with the wrong field count falls to the last branch and fails the whole read, as do
// a bad number, an unknown word, a repeated book id and a second pending line for one book.
std::optional<FollowedBooks> ParseAddressBooks(std::string_view text, int& badLine)
{
    FollowedBooks followed;
    int highestId = 0;
    const bool read = ReadTabLines(text, kHeader, [&](std::string_view kind, const std::vector<std::string>& u) {
        if (kind == "next" && u.size() == 1) {
            const auto next = FieldNumber(u[0]);
            if (!next)
                return false;
            followed.nextId = *next;
        } else if (kind == "book" && u.size() == 5) {
            const auto id = FieldNumber(u[0]);
            if (!id || (u[1] != "carddav" && u[1] != "folder") || (u[4] != "0" && u[4] != "1")
                || followed.find(*id))
                return false;
            followed.books.push_back({*id, u[1] == "carddav" ? BookKind::CardDav : BookKind::Folder, u[2], u[3],
                                      u[4] == "1"});
            highestId = std::max(highestId, *id);
        } else if (kind == "event" && u.size() == 7) {
            const auto origin = originOf(u);
            if (!origin)
                return false;
            followed.origins.push_back(*origin);
        } else if (kind == "pending" && u.size() == 1) {
            const auto book = FieldNumber(u[0]);
            if (!book || pendingOf(followed, *book))
                return false;
            followed.pending.push_back({*book, {}});
        } else if (kind == "was" && u.size() == 7) {
            // What was remembered before the pending update of its book, after it.
            const auto origin = originOf(u);
            // A was line whose book has no pending line read before it is refused.
            PendingUpdate* pending = origin ? pendingOf(followed, origin->book) : nullptr;
            if (!pending)
                return false;
            pending->before.push_back(*origin);
        } else {
            return false;
        }
        return true;
    }, badLine);
    if (!read)
        return std::nullopt;
    // Memories of a book no longer listed are of no use.
    std::erase_if(followed.origins, [&followed](const EventOrigin& o) { return !followed.find(o.book); });
    std::erase_if(followed.pending, [&followed](const PendingUpdate& p) { return !followed.find(p.book); });
    // A file saying next 3 but listing book 7 gives nextId 8, so add never repeats a listed id.
    followed.nextId = std::max(followed.nextId, highestId + 1);
    return followed;
}

int LoadAddressBooks(FileOps& files, const std::string& path, FollowedBooks& followed)
{
    return LoadTabFile(files, path, kMaxAddressBooksBytes, followed, &ParseAddressBooks, kMalformedBooksFile);
}

int SaveAddressBooks(FileOps& files, const std::string& path, const FollowedBooks& followed)
{
    return SaveTabFile(files, path, AddressBooksText(followed), kMaxAddressBooksBytes);
}

std::string AddressBooksErrorText(int code)
{
    // kFileTooLarge reads "larger than 8 MB", kMaxAddressBooksBytes divided by 1024 * 1024; other
    // codes go to FileErrorText.
    if (code == kMalformedBooksFile)
        return "the file is not one this program wrote";
    if (code == kFileTooLarge)
        return "it is larger than " + std::to_string(kMaxAddressBooksBytes / (1024 * 1024))
               + " MB, the most this program reads or writes";
    return FileErrorText(code);
}

namespace {

// prefix in lower case.
bool startsNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

bool isLoopbackHost(std::string_view host)
{
    std::string lower(host);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "localhost" || lower == "localhost." || lower == "[::1]" || lower == "[0:0:0:0:0:0:0:1]")
        return true;
    // 127.0.0.0/8, written as four decimal numbers.
    if (!lower.starts_with("127."))
        return false;
    int parts = 0;
    for (std::size_t start = 0; start <= lower.size();) {
        std::size_t dot = lower.find('.', start);
        if (dot == std::string::npos)
            dot = lower.size();
        const std::string_view part = std::string_view(lower).substr(start, dot - start);
        const auto value = FieldNumber(part);
        if (!value || part.size() > 3 || *value > 255)
            return false;
        ++parts;
        start = dot + 1;
    }
    return parts == 4;
}

} // namespace

BookKind KindOfLocation(std::string_view location)
{
    return startsNoCase(location, "https://") || startsNoCase(location, "http://") ? BookKind::CardDav
                                                                                   : BookKind::Folder;
}

std::string OtherScheme(std::string_view location)
{
    const std::size_t end = location.find("://");
    if (end == std::string_view::npos || end == 0 || KindOfLocation(location) == BookKind::CardDav)
        return {};
    const std::string_view scheme = location.substr(0, end);
    const auto schemeCharacter = [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; };
    if (!std::isalpha(static_cast<unsigned char>(scheme.front()))
        || !std::all_of(scheme.begin(), scheme.end(), schemeCharacter))
        return {};
    return std::string(scheme);
}

bool TravelsUnencrypted(std::string_view location)
{
    if (!startsNoCase(location, "http://"))
        return false;
    std::string_view authority = location.substr(7);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority = authority.substr(at + 1);
    std::string_view host = authority;
    if (host.starts_with('[')) {
        const std::size_t close = host.find(']');
        host = close == std::string_view::npos ? host : host.substr(0, close + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    return !isLoopbackHost(host);
}

} // namespace kestrin
