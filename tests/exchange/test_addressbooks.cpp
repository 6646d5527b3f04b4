/*
 * Tests the address-books file. FollowedBooks holds the followed books, remembered event origins
 * and pending updates. AddressBooksText writes it as tab-separated lines under a versioned header,
 * and ParseAddressBooks reads it back, reporting the number of the first bad line.
 * LoadAddressBooks and SaveAddressBooks move the file through a file-operations object:
 * FaultyFileOps counts reads and fails a chosen rename, while PosixFileOps uses real files. Round
 * trips are compared as text through sameBooks. Size limits are checked in both directions, heap
 * use during a load is measured with HeapPeak, and the last two tests check how a location string
 * is classified.
 */
#include "exchange/AddressBooks.h"
#include "exchange/TabFields.h"
#include "support/FakeSystemInfo.h"
#include "support/FaultyFileOps.h"
#include "support/HeapPeak.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kestrin::test {
namespace {

FollowedBooks sample()
{
    FollowedBooks followed;
    // The user name and location carry a tab and non-ASCII characters, so the round trip must
    // escape and restore them.
    AddressBook& server = followed.add(BookKind::CardDav, "https://dav.example.org/äb/", "zoë\tx");
    server.updateAtStart = true;
    // A backslash and a newline in the location test escaping of the escape character and of the
    // line separator.
    followed.add(BookKind::Folder, "/home/u/Контакты\\new\nline", "");
    // Book ids 1 and 2 are the ids that add gives the two books above.
    followed.origins.push_back({1, "uid\twith\\tab", "birthday", "Zoë", {1980, 2, 29}, "Zoë", {1980, 2, 29}});
    followed.origins.push_back({2, "a.vcf#名前", "anniversary2", "Bo (ann.)", {2001, 12, 31}, "Bo", {2002, 1, 1}});
    return followed;
}

// Comparing written text rather than fields covers every field, including any not checked one by
// one.
bool sameBooks(const FollowedBooks& a, const FollowedBooks& b)
{
    return AddressBooksText(a) == AddressBooksText(b);
}

TEST(AddressBooksFile, EveryFieldComesBackAsItWasWritten)
{
    const FollowedBooks written = sample();
    int badLine = -1;
    const std::optional<FollowedBooks> read = ParseAddressBooks(AddressBooksText(written), badLine);
    ASSERT_TRUE(read) << "line " << badLine;
    ASSERT_EQ(read->books.size(), 2u);
    EXPECT_EQ(read->books[0].user, "zoë\tx");
    EXPECT_TRUE(read->books[0].updateAtStart);
    EXPECT_EQ(read->books[1].location, "/home/u/Контакты\\new\nline");
    ASSERT_EQ(read->origins.size(), 2u);
    EXPECT_EQ(read->origins[0].contact, "uid\twith\\tab");
    EXPECT_EQ(read->origins[1].storedDate, (CivilDate{2002, 1, 1}));
    EXPECT_TRUE(sameBooks(*read, written));
    // A new book never takes the id of one removed.
    FollowedBooks again = *read;
    // Book ids went 1, 2; after removing 2 the next id is still 3, which the file keeps on its
    // "next" line.
    again.remove(2);
    EXPECT_EQ(again.add(BookKind::Folder, "/x", "").id, 3);
    EXPECT_EQ(again.origins.size(), 1u) << "the removed book's memories go with it";
}

TEST(AddressBooksFile, AFileThatDoesNotReadIsRefusedWithItsLine)
{
    const std::string header = "# Kestrin Editor address books 1\n";
    struct Case {
        const char* what;
        std::string text;
        int line;
    };
    const std::vector<Case> cases = {
        {"another header", "# something else\n", 1},
        {"an unknown line", header + "password\tsecret\n", 2},
        {"a book of an unknown kind", header + "book\t1\tldap\t/x\t\t0\n", 2},
        {"a book without its tick", header + "book\t1\tfolder\t/x\t\n", 2},
        {"the same id twice", header + "book\t1\tfolder\t/x\t\t0\nbook\t1\tfolder\t/y\t\t0\n", 3},
        {"a date that is no day", header + "event\t1\tu\tbirthday\tA\t1980-02-30\tA\t1980-02-28\n", 2},
        {"a broken escape", header + "book\t1\tfolder\t/x\\q\t\t0\n", 2},
        {"a memory before no pending update", header + "book\t1\tfolder\t/x\t\t0\nwas\t1\tu\tbirthday\tA\t1980-02-28\tA\t1980-02-28\n", 3},
        {"one book pending twice", header + "book\t1\tfolder\t/x\t\t0\npending\t1\npending\t1\n", 4},
        {"a line longer than any written",
         header + "book\t1\tfolder\t/" + std::string(kMaxTabLineBytes, 'x') + "\t\t0\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int badLine = 0;
        EXPECT_FALSE(ParseAddressBooks(c.text, badLine));
        EXPECT_EQ(badLine, c.line);
    }
}

TEST(AddressBooksFile, APendingUpdateComesBackAndAnOlderFileStillReads)
{
    FollowedBooks written = sample();
    // Book 2 gets a pending update with one remembered event before it, and book 1 gets one with
    // none.
    written.pending.push_back({2, {{2, "a.vcf#名前", "anniversary2", "Bo (ann.)", {2001, 12, 30}, "Bo", {2001, 12, 30}}}});
    written.pending.push_back({1, {}});
    int badLine = -1;
    const std::optional<FollowedBooks> read = ParseAddressBooks(AddressBooksText(written), badLine);
    ASSERT_TRUE(read) << "line " << badLine;
    ASSERT_EQ(read->pending.size(), 2u);
    EXPECT_EQ(read->pending[0].book, 2);
    ASSERT_EQ(read->pending[0].before.size(), 1u);
    EXPECT_EQ(read->pending[0].before[0].storedDate, (CivilDate{2001, 12, 30}));
    EXPECT_TRUE(read->pending[1].before.empty());
    EXPECT_TRUE(sameBooks(*read, written));
    FollowedBooks removed = *read;
    removed.remove(2);
    EXPECT_EQ(removed.pending.size(), 1u) << "a removed book's pending update goes with it";

    // The file as the program wrote it before pending updates: nothing pending.
    const std::string older = "# Kestrin Editor address books 1\nnext\t3\n"
                              "book\t1\tcarddav\thttps://dav.example.org/\tzoë\t1\n"
                              "event\t1\tuid-1\tbirthday\tZoë\t1980-02-29\tZoë\t1980-02-29\n";
    const std::optional<FollowedBooks> old = ParseAddressBooks(older, badLine);
    ASSERT_TRUE(old) << "line " << badLine;
    EXPECT_TRUE(old->pending.empty());
    EXPECT_EQ(old->origins.size(), 1u);
    // With nothing pending, writing the older file back must reproduce it byte for byte.
    EXPECT_EQ(AddressBooksText(*old), older) << "a settled file is of the older form";
}

// A file larger than the program writes is refused unread, and nothing
// writes one: what was written is always read back.
TEST(AddressBooksFile, AFileLargerThanTheProgramWritesIsRefusedUnread)
{
    TempDir dir;
    const std::string path = dir.folder() + kAddressBooksFileName;
    FaultyFileOps files;
    const std::string header = "# Kestrin Editor address books 1\n";
    std::string text = header;
    // Grows the text until it is one byte over kMaxAddressBooksBytes.
    while (text.size() <= kMaxAddressBooksBytes)
        text += "\n";
    std::ofstream(path, std::ios::binary) << text;
    FollowedBooks read;
    EXPECT_EQ(LoadAddressBooks(files, path, read), kFileTooLarge);
    // The refusal must come from the file's size, with no read made.
    EXPECT_EQ(files.reads, 0) << "its size tells, before a byte is read";
    EXPECT_EQ(AddressBooksErrorText(kFileTooLarge), "it is larger than 8 MB, the most this program reads or writes");
    // A change that would make a larger file, or a longer line, is not written.
    FollowedBooks many = sample();
    // A location of kMaxTabLineBytes makes a line over the limit, so the save is refused.
    many.add(BookKind::Folder, "/" + std::string(kMaxTabLineBytes, 'x'), "");
    EXPECT_EQ(SaveAddressBooks(files, path, many), kFileTooLarge);
    many.remove(3);
    many.origins.front().contact = std::string(1000, 'c');
    FollowedBooks oneMore = many;
    oneMore.origins.push_back(many.origins.front());
    // The cost of one more origin is measured as the difference between the two texts, whatever
    // its escaping adds.
    const std::size_t perOrigin = AddressBooksText(oneMore).size() - AddressBooksText(many).size();
    // kMaxAddressBooksBytes / perOrigin + 1 copies add more than kMaxAddressBooksBytes, so the
    // text must pass the limit.
    many.origins.insert(many.origins.end(), kMaxAddressBooksBytes / perOrigin + 1, many.origins.front());
    EXPECT_EQ(SaveAddressBooks(files, path, many), kFileTooLarge);
    std::ifstream written(path, std::ios::binary);
    // Neither refused save may touch the over-size file written earlier.
    EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(written), {}, text.begin(), text.end()))
        << "the file is as it was";
}

// What loading either file holds at once is bounded by its largest size:
// a file above it is not read at all, and the largest holds a few times
// its size, however its lines are made.
TEST(AddressBooksFile, ALoadHoldsAFewTimesTheLargestFileAtMost)
{
    ASSERT_TRUE(HeapPeak::counting());
    TempDir dir;
    PosixFileOps files;
    const std::string path = dir.folder() + kAddressBooksFileName;
    const std::string header = "# Kestrin Editor address books 1\nbook\t1\tfolder\t/x\t\t0\n";
    const auto filled = [&header](const std::string& line, std::uint64_t size) {
        std::string text = header;
        while (text.size() + line.size() <= size)
            text += line;
        return text;
    };
    const std::string origin = "event\t1\tu\tbirthday\tA\t1980-01-02\tA\t1980-01-02\n";
    // The fixed parts of the line take 44 bytes, so each line is kMaxTabLineBytes - 16 bytes long
    // and still accepted.
    const std::string longLine = "event\t1\t" + std::string(kMaxTabLineBytes - 60, 'u') + "\tbirthday\tA\t1980-01-02\tA\t1980-01-02\n";
    struct Case {
        const char* what;
        std::string text;
        int loaded;
        std::size_t heapAtMost;
    };
    // The shortest events cost the most per byte, the same at any size: a
    // megabyte of them shows what the largest file costs (9 times its size),
    // in an eighth of the time.
    const std::string shortest = filled(origin, 1024 * 1024);
    const std::vector<Case> cases = {
        {"just larger than the largest", filled(longLine, kMaxAddressBooksBytes) + longLine, kFileTooLarge, 64 * 1024},
        {"a megabyte of the shortest events", shortest, 0, 12 * shortest.size()},
        {"the largest, of the longest lines", filled(longLine, kMaxAddressBooksBytes), 0, 4 * kMaxAddressBooksBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        // Measures the heap from here, and the inner scope frees what was read before the peak is
        // checked.
        const HeapPeak heap;
        {
            FollowedBooks read;
            EXPECT_EQ(LoadAddressBooks(files, path, read), c.loaded);
        }
        EXPECT_LE(heap.bytes(), c.heapAtMost) << heap.bytes() << " bytes for a file of " << c.text.size();
    }
}

TEST(AddressBooksFile, TheFileIsWrittenWholeOrNotAtAll)
{
    TempDir dir;
    const std::string path = dir.folder() + kAddressBooksFileName;
    FaultyFileOps files;
    ASSERT_EQ(SaveAddressBooks(files, path, sample()), 0);
    std::ifstream in(path, std::ios::binary);
    std::stringstream before;
    before << in.rdbuf();

    FollowedBooks changed = sample();
    changed.add(BookKind::Folder, "/more", "");
    // The save's rename fails, so it must report an error and loading must give back the first
    // save's text.
    files.failRename = 2;  // the first save made the first rename
    EXPECT_NE(SaveAddressBooks(files, path, changed), 0);
    FollowedBooks read;
    ASSERT_EQ(LoadAddressBooks(files, path, read), 0);
    EXPECT_EQ(AddressBooksText(read), before.str());

    // A missing file is no books; one that does not read is an error.
    FollowedBooks none;
    // A missing file loads as success with no books.
    EXPECT_EQ(LoadAddressBooks(files, dir.folder() + "missing.txt", none), 0);
    EXPECT_TRUE(none.books.empty());
    std::ofstream(path, std::ios::binary) << "not ours\n";
    // A file that exists but does not parse is an error, not an empty list.
    EXPECT_EQ(LoadAddressBooks(files, path, read), kMalformedBooksFile);
}

TEST(AddressBooksFile, ALocationIsAServerOnlyByItsScheme)
{
    // The scheme is matched without regard to case and must be followed by "//"; "https:/typo" is
    // therefore a folder.
    const std::vector<std::pair<const char*, BookKind>> cases = {
        {"https://dav.example.org/", BookKind::CardDav}, {"HTTP://127.0.0.1:5232/u/", BookKind::CardDav},
        {"/home/u/cards", BookKind::Folder},              {"webdav/cards", BookKind::Folder},
        {"https:/typo", BookKind::Folder},
    };
    for (const auto& [location, kind] : cases)
        EXPECT_EQ(KindOfLocation(location), kind) << location;
}

TEST(AddressBooksFile, OnlyPlainHttpToAnotherMachineTravelsUnencrypted)
{
    const std::vector<std::pair<const char*, bool>> cases = {
        {"http://dav.example.org/", true},
        {"HTTP://Dav.Example.org:8080/u/", true},
        {"http://192.168.1.20:5232/alice/", true},
        {"http://127.0.0.1.evil.example/", true},          // a name, not the loopback address
        {"http://localhost.evil.example/", true},
        {"http://127.0.0.1@dav.example.org/", true},       // user information, then the host
        {"http://[2001:db8::1]:5232/", true},
        {"http://1270.0.0.1/", true},
        {"http://127.0.0.256/", true},
        {"https://dav.example.org/", false},
        {"http://127.0.0.1:5232/alice/", false},
        {"http://127.1.2.3/", false},
        {"http://LOCALHOST:5232/", false},
        {"http://localhost/", false},
        {"http://[::1]:5232/dav/", false},
        {"http://user@localhost:5232/", false},
        {"/home/u/cards", false},
    };
    for (const auto& [location, clear] : cases)
        EXPECT_EQ(TravelsUnencrypted(location), clear) << location;
}

} // namespace
} // namespace kestrin::test
