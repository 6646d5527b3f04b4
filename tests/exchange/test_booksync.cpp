// What sync-collection leaves between two reads of a CardDAV book: the token
// and each card's etag and events, written and read back, and a new state of
// the book from the server's changes that gives what a full read gives.
#include "exchange/BookSync.h"
#include "exchange/TabFields.h"
#include "support/FakeSystemInfo.h"
#include "support/FaultyFileOps.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace kestrin::test {
namespace {

// Builds a vCard 3.0 resource from its href, name, birthday and etag; with uid true the card's UID
// is its href, and with uid false the card has no UID line at all.
CardResource card(const std::string& href, const std::string& name, const std::string& bday, const std::string& etag,
                  bool uid = true)
{
    std::string text = "BEGIN:VCARD\r\nVERSION:3.0\r\n";
    if (uid)
        text += "UID:" + href + "\r\n";
    text += "FN:" + name + "\r\nBDAY:" + bday + "\r\nEND:VCARD\r\n";
    // The first field is the href, which the tests later read back as the resource's name when
    // they compare etags.
    return {href, text, etag};
}

// "name date" of every event, in order, and the skipped entries' names.
std::vector<std::string> eventsOf(const BookContents& contents)
{
    std::vector<std::string> out;
    // Year, month and day print without padding, so 1980-03-04 comes out as "1980-3-4"; a yearless
    // date gains " no year", and the contact follows "@".
    for (const ImportedEvent& e : contents.read.events)
        out.push_back(e.name + ' ' + std::to_string(e.date.year) + '-' + std::to_string(e.date.month) + '-'
                      + std::to_string(e.date.day) + (e.hasYear ? "" : " no year") + " @" + e.contact);
    // Skipped entries come after every event, so comparing two outputs compares both the events
    // and the skips, in order.
    for (const SkippedEntry& s : contents.read.skipped)
        out.push_back("skipped " + s.name + ": " + s.reason);
    return out;
}

// The location and user hold non-ASCII letters, which must pass unchanged through the written sync
// file for find to match this book again.
const AddressBook kBook{3, BookKind::CardDav, "https://dav.example.org/äb/", "zoë", false};

TEST(BookSync, TheStateComesBackAsItWasWritten)
{
    SyncChanges first;
    first.complete = true;
    // The token holds a tab, the field separator of the sync file's lines, so the round trip below
    // only holds if writing and reading keep it intact.
    first.token = "http://radicale.org/ns/sync/ab\tc";
    // A backslash in a name, a yearless date and a five-digit year: each card gives one entry,
    // event or skipped, three in all.
    first.fetched = {card("/äb/1.vcf", "Zoë Tab\\Back", "1980-02-29", "\"e1\""),
                     card("/äb/2.vcf", "No Year", "--0304", "\"e2\"", false),
                     card("/äb/3.vcf", "Far Off", "20000-01-01", "\"e3\"")};
    // No earlier state, and complete is set: the fetched cards are the whole book.
    const SyncedBook synced = ApplySync(nullptr, kBook, first);
    ASSERT_FALSE(synced.contents.problem);
    SyncCache cache;
    cache.put(synced.state);
    // ParseBookSync sets badLine only on failure; starting at -1 makes a failure without a line
    // show up in the message.
    int badLine = -1;
    const std::optional<SyncCache> read = ParseBookSync(BookSyncText(cache), badLine);
    ASSERT_TRUE(read) << "line " << badLine;
    // Writing the parsed cache again gives the same text, so nothing is lost or reordered on the
    // way through the file.
    EXPECT_EQ(BookSyncText(*read), BookSyncText(cache));
    const BookSync* state = read->find(kBook);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->token, first.token);
    // The cards give from the file exactly what they gave when read.
    SyncChanges nothing;
    nothing.token = "t2";
    // No cards are fetched here, so the same events can only come from what the state kept of each
    // card.
    EXPECT_EQ(eventsOf(ApplySync(state, kBook, nothing).contents), eventsOf(synced.contents));
    EXPECT_EQ(eventsOf(synced.contents).size(), 3u);

    // A state is another book's once its address or user changed.
    AddressBook moved = kBook;
    moved.location = "https://dav.example.org/other/";
    // The moved book keeps id 3, yet find misses it: a state is matched by address and user, not
    // by id alone.
    EXPECT_FALSE(read->find(moved));
    FollowedBooks followed;
    followed.books = {moved};
    SyncCache kept = *read;
    // keepOnly drops the state of every book the followed list lacks; the only followed book is
    // the moved one, so nothing stays.
    kept.keepOnly(followed);
    EXPECT_TRUE(kept.books.empty());
}

TEST(BookSync, AFileThatDoesNotReadIsRefused)
{
    const std::string header = "# Kestrin Editor address book sync 1\n";
    const std::vector<std::pair<std::string, int>> cases = {
        {"# Kestrin Editor address books 1\n", 1},
        {header + "card\t/a.vcf\te\t0\n", 2},                                   // a card of no book
        {header + "book\t1\thttps://x/\t\tt\nevent\tA\t1980\t1\t1\t1\t0\tbirthday\t3\t\tu\n", 3},  // an event of no card
        {header + "book\t1\thttps://x/\t\tt\ncard\t/b\te\t0\ncard\t/a\te\t0\n", 4},  // cards out of order
        {header + "book\t1\thttps://x/\t\tt\nbook\t1\thttps://y/\t\tt\n", 3},   // one book twice
        {header + "book\t1\thttps://x/\t\tt\ncard\t/a\te\t0\nevent\tA\t1980\t13\t1\t1\t0\tbirthday\t3\t\tu\n", 4},
        {header + "book\t1\thttps://x/\t\tt\ncard\t/a\te\t0\nevent\tA\t1980\t1\t1\t1\t0\tbirth\t3\t\tu\n", 4},
    };
    for (const auto& [text, line] : cases) {
        int badLine = 0;
        EXPECT_FALSE(ParseBookSync(text, badLine)) << text;
        EXPECT_EQ(badLine, line) << text;
    }
}

// The cache is bounded: a larger file is not read at all, a state that
// would make one is not written, and no card's contact, however long its
// UID or resource, makes a line longer than the files hold.
TEST(BookSync, TheCacheStaysWithinItsBounds)
{
    TempDir dir;
    const std::string path = dir.folder() + kBookSyncFileName;
    FaultyFileOps files;
    std::string text = "# Kestrin Editor address book sync 1\n";
    // One byte over the limit, padded with blank lines.
    text.resize(kMaxBookSyncBytes + 1, '\n');
    std::ofstream(path, std::ios::binary) << text;
    SyncCache cache;
    EXPECT_EQ(LoadBookSync(files, path, cache), kFileTooLarge);
    // FaultyFileOps counts reads; zero shows the refusal comes from the file's size alone.
    EXPECT_EQ(files.reads, 0) << "its size tells, before a byte is read";

    SyncCache large;
    large.books.push_back({kBook.id, kBook.location, kBook.user, "token", {}});
    // An etag as long as a whole line leaves no room for the rest of its card's line, so the state
    // cannot be written.
    const std::string etag(kMaxTabLineBytes, 'e');
    large.books.back().cards.push_back({"/a.vcf", etag, {}});
    EXPECT_EQ(SaveBookSync(files, path, large), kFileTooLarge);
    // The oversized file from above is still there, which shows the refused save wrote nothing.
    EXPECT_EQ(LoadBookSync(files, path, cache), kFileTooLarge) << "nothing was written over it";

    // A book's state too large for the file is not kept; the others are.
    SyncCache others;
    others.books.push_back({7, "https://other.example.org/", "", "token-7", {{"/b.vcf", "e", {}}}});
    // KeepBookSync writes the others plus kBook's state; that state does not fit, so it is left
    // out, the others are written and the call still returns 0.
    ASSERT_EQ(KeepBookSync(files, path, others, kBook, large.books.front()), 0);
    ASSERT_EQ(LoadBookSync(files, path, cache), 0);
    EXPECT_EQ(BookSyncText(cache), BookSyncText(others));
    BookSync small = large.books.front();
    // With a short etag the same state fits and is kept beside book 7.
    small.cards.front().etag = "e1";
    ASSERT_EQ(KeepBookSync(files, path, cache, kBook, small), 0);
    ASSERT_EQ(LoadBookSync(files, path, cache), 0);
    ASSERT_EQ(cache.books.size(), 2u);
    EXPECT_TRUE(cache.find(kBook));

    // UIDs and hrefs three times the contact limit: contacts must be cut to fit, yet the two UIDs
    // differ only in their last byte.
    const std::string longUid(3 * kMaxContactBytes, 'u');
    const std::string longName(3 * kMaxContactBytes, 'h');
    const BookContents read = ReadCardResources({card(longUid, "Ann", "1980-01-02", "e1"),
                                                 card(longUid + "v", "Bea", "1981-01-02", "e2"),
                                                 card("/" + longName + ".vcf", "Cy", "1982-01-02", "e3", false)});
    ASSERT_FALSE(read.problem) << *read.problem;
    ASSERT_EQ(read.read.events.size(), 3u);
    for (const ImportedEvent& e : read.read.events)
        EXPECT_LE(e.contact.size(), kMaxContactBytes) << e.name;
    // Cutting to a prefix alone would make these two equal.
    EXPECT_NE(read.read.events[0].contact, read.read.events[1].contact) << "long contacts are told apart";
    EXPECT_EQ(read.read.events[0].contact.substr(0, 100), longUid.substr(0, 100));
    // A UID within the limit is used as it is.
    EXPECT_EQ(ReadCardResources({card("uid-1", "Ann", "1980-01-02", "e1")}).read.events[0].contact, "uid-1");
}

TEST(BookSync, TheChangesGiveWhatAFullReadGives)
{
    const std::vector<CardResource> server = {card("/b/1.vcf", "Ann", "1980-03-04", "a1"),
                                              card("/b/2.vcf", "Bob", "1975-11-30", "b1"),
                                              card("/b/3.vcf", "Cy", "1990-01-02", "c1", false)};
    SyncChanges first;
    first.complete = true;
    first.token = "t1";
    // Fetched in a different order from the server's, yet the result must equal a full read.
    first.fetched = {server[2], server[0], server[1]};  // in any order
    const SyncedBook one = ApplySync(nullptr, kBook, first);
    EXPECT_EQ(eventsOf(one.contents), eventsOf(ReadCardResources(server)));

    struct Case {
        const char* what;
        SyncChanges changes;
        std::vector<CardResource> serverAfter;
    };
    // Fields by position: complete, token, fetched cards, hrefs listed again unchanged, hrefs
    // removed.
    const std::vector<Case> cases = {
        {"one card changed", {false, "t2", {card("/b/2.vcf", "Bob", "1975-12-01", "b2")}, {}, {}},
         {server[0], card("/b/2.vcf", "Bob", "1975-12-01", "b2"), server[2]}},
        {"one removed, one new", {false, "t2", {card("/b/4.vcf", "Dee", "1970-07-07", "d1")}, {}, {"/b/1.vcf"}},
         {server[1], server[2], card("/b/4.vcf", "Dee", "1970-07-07", "d1")}},
        {"a token refused: listed again, one changed, one gone",
         {true, "t9", {card("/b/3.vcf", "Cy", "1990-01-03", "c2", false)}, {"/b/1.vcf"}, {}},
         {server[0], card("/b/3.vcf", "Cy", "1990-01-03", "c2", false)}},
        {"nothing changed", {false, "t1", {}, {}, {}}, server},
    };
    for (const Case& c : cases) {
        // Each case starts from the first state, not from the previous case's.
        const SyncedBook after = ApplySync(&one.state, kBook, c.changes);
        ASSERT_FALSE(after.contents.problem) << c.what;
        EXPECT_EQ(eventsOf(after.contents), eventsOf(ReadCardResources(c.serverAfter))) << c.what;
        // The new token is kept even when nothing changed.
        EXPECT_EQ(after.state.token, c.changes.token) << c.what;
        std::map<std::string, std::string> etags;
        for (const SyncedCard& s : after.state.cards)
            etags[s.href] = s.etag;
        std::map<std::string, std::string> expected;
        for (const CardResource& r : c.serverAfter)
            expected[r.name] = r.etag;
        // The state's etags must match the server's cards after the change: none stale, none left
        // from removed cards.
        EXPECT_EQ(etags, expected) << c.what;
    }
}

// A card changed on the server into one that does not read is skipped; the
// contact it gave last time is held, whatever its new bytes say.
TEST(BookSync, ACardThatDoesNotReadIsSkippedAndHoldsItsLastContact)
{
    SyncChanges first;
    first.complete = true;
    first.token = "t1";
    first.fetched = {card("/b/1.vcf", "Ann", "1980-03-04", "a1"), card("/b/bad.vcf", "Bea", "1981-05-06", "b1")};
    const SyncedBook before = ApplySync(nullptr, kBook, first);
    // Both cards read the first time, so no contact is held unread.
    ASSERT_TRUE(before.contents.unread.none());

    SyncChanges changes;
    changes.token = "t2";
    changes.fetched = {card("/b/1.vcf", "Ann", "1980-03-04", "a2"),
                       {"/b/bad.vcf", "BEGIN:VCARD\r\nno colon here\r\nEND:VCARD\r\n", "b2"}};
    const SyncedBook after = ApplySync(&before.state, kBook, changes);
    ASSERT_FALSE(after.contents.problem);
    const std::vector<std::string> read = eventsOf(after.contents);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], "Ann 1980-3-4 @/b/1.vcf");
    // The reason names the card's href and the line that failed.
    EXPECT_TRUE(read[1].starts_with("skipped /b/bad.vcf: the card /b/bad.vcf cannot be read: line 2: ")) << read[1];
    EXPECT_FALSE(after.contents.unread.none());
    // Only the bad card's href is held, so an update keeps that contact's events while Ann's are
    // updated as usual.
    EXPECT_TRUE(after.contents.unread.holds("/b/bad.vcf"));
    EXPECT_FALSE(after.contents.unread.holds("/b/1.vcf"));
}

} // namespace
} // namespace kestrin::test
