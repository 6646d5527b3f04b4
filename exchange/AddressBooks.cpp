#include "exchange/AddressBooks.h"

#include "store/DateTexts.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>

namespace kestrin {

namespace {

constexpr std::string_view kHeader = "# Kestrin Editor address books 1";

std::string escaped(std::string_view field)
{
    std::string out;
    for (char c : field) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::optional<std::string> unescaped(std::string_view field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        if (++i == field.size())
            return std::nullopt;
        switch (field[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

std::vector<std::string_view> fieldsOf(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

std::optional<int> number(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

std::optional<CivilDate> isoDate(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto y = number(text.substr(0, 4)), m = number(text.substr(5, 2)), d = number(text.substr(8, 2));
    if (!y || !m || !d)
        return std::nullopt;
    const CivilDate date{*y, *m, *d};
    if (!IsCivilDay(date))
        return std::nullopt;
    return date;
}

} // namespace

const AddressBook* FollowedBooks::find(int id) const
{
    const auto it = std::find_if(books.begin(), books.end(), [id](const AddressBook& b) { return b.id == id; });
    return it == books.end() ? nullptr : &*it;
}

AddressBook& FollowedBooks::add(BookKind kind, std::string location, std::string user)
{
    books.push_back({nextId++, kind, std::move(location), std::move(user), false});
    return books.back();
}

bool FollowedBooks::remove(int id)
{
    const auto it = std::find_if(books.begin(), books.end(), [id](const AddressBook& b) { return b.id == id; });
    if (it == books.end())
        return false;
    books.erase(it);
    std::erase_if(origins, [id](const EventOrigin& o) { return o.book == id; });
    return true;
}

std::string AddressBooksText(const FollowedBooks& followed)
{
    std::string text(kHeader);
    text += "\nnext\t" + std::to_string(followed.nextId) + '\n';
    for (const AddressBook& b : followed.books) {
        text += "book\t" + std::to_string(b.id) + '\t' + (b.kind == BookKind::CardDav ? "carddav" : "folder") + '\t'
                + escaped(b.location) + '\t' + escaped(b.user) + '\t' + (b.updateAtStart ? "1" : "0") + '\n';
    }
    for (const EventOrigin& o : followed.origins) {
        text += "event\t" + std::to_string(o.book) + '\t' + escaped(o.contact) + '\t' + escaped(o.which) + '\t'
                + escaped(o.sourceName) + '\t' + IsoDate(o.sourceDate) + '\t' + escaped(o.storedName) + '\t'
                + IsoDate(o.storedDate) + '\n';
    }
    return text;
}

std::optional<FollowedBooks> ParseAddressBooks(std::string_view text, int& badLine)
{
    FollowedBooks followed;
    badLine = 0;
    int lineNumber = 0;
    int highestId = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        badLine = lineNumber;
        if (lineNumber == 1) {
            if (line != kHeader)
                return std::nullopt;
            continue;
        }
        if (line.empty())
            continue;
        const std::vector<std::string_view> f = fieldsOf(line);
        std::vector<std::string> u;
        for (std::size_t i = 1; i < f.size(); ++i) {
            auto field = unescaped(f[i]);
            if (!field)
                return std::nullopt;
            u.push_back(std::move(*field));
        }
        if (f[0] == "next" && u.size() == 1) {
            const auto next = number(u[0]);
            if (!next)
                return std::nullopt;
            followed.nextId = *next;
        } else if (f[0] == "book" && u.size() == 5) {
            const auto id = number(u[0]);
            if (!id || (u[1] != "carddav" && u[1] != "folder") || (u[4] != "0" && u[4] != "1")
                || followed.find(*id))
                return std::nullopt;
            followed.books.push_back({*id, u[1] == "carddav" ? BookKind::CardDav : BookKind::Folder, u[2], u[3],
                                      u[4] == "1"});
            highestId = std::max(highestId, *id);
        } else if (f[0] == "event" && u.size() == 7) {
            const auto book = number(u[0]);
            const auto sourceDate = isoDate(u[4]);
            const auto storedDate = isoDate(u[6]);
            if (!book || !sourceDate || !storedDate)
                return std::nullopt;
            followed.origins.push_back({*book, u[1], u[2], u[3], *sourceDate, u[5], *storedDate});
        } else {
            return std::nullopt;
        }
    }
    // Memories of a book no longer listed are of no use.
    std::erase_if(followed.origins, [&followed](const EventOrigin& o) { return !followed.find(o.book); });
    followed.nextId = std::max(followed.nextId, highestId + 1);
    badLine = 0;
    return followed;
}

int LoadAddressBooks(FileOps& files, const std::string& path, FollowedBooks& followed)
{
    followed = {};
    std::string bytes;
    if (const int rc = ReadWholeFile(files, path, bytes, 64u * 1024u * 1024u))
        return rc == ENOENT ? 0 : rc;
    int badLine = 0;
    std::optional<FollowedBooks> read = ParseAddressBooks(bytes, badLine);
    if (!read)
        return kMalformedBooksFile;
    followed = std::move(*read);
    return 0;
}

int SaveAddressBooks(FileOps& files, const std::string& path, const FollowedBooks& followed)
{
    return writeFileAtomically(files, path, AddressBooksText(followed));
}

std::string AddressBooksErrorText(int code)
{
    if (code == kMalformedBooksFile)
        return "the file is not one this program wrote";
    return FileErrorText(code);
}

BookKind KindOfLocation(std::string_view location)
{
    auto startsNoCase = [location](std::string_view prefix) {
        if (location.size() < prefix.size())
            return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(location[i])) != prefix[i])
                return false;
        }
        return true;
    };
    return startsNoCase("https://") || startsNoCase("http://") ? BookKind::CardDav : BookKind::Folder;
}

} // namespace kestrin
