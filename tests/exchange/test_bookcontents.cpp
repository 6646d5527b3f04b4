// The size of one card a folder book reads.
#include "exchange/BookContents.h"
#include "platform/FileOps.h"
#include "support/FakeSystemInfo.h"
#include "support/StoreFixture.h"

#include <gtest/gtest.h>

using namespace kestrin;
using namespace kestrin::test;

namespace {

// A card with a note of noteBytes bytes.
std::string cardOf(const std::string& uid, std::uint64_t noteBytes)
{
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:" + uid + "\r\nFN:Person " + uid + "\r\nBDAY:1980-02-28\r\nNOTE:"
           + std::string(noteBytes, 'x') + "\r\nEND:VCARD\r\n";
}

} // namespace

TEST(FolderBook, ACardFileLargerThanACardMayBeIsRefusedUnread)
{
    const struct {
        std::uint64_t noteBytes;
        bool read;
    } cases[] = {{kMaxCardBytes - 1024, true}, {kMaxCardBytes + 1, false}};
    for (const auto& c : cases) {
        TempDir folder;
        StoreFixture::writeBytes((folder.path() / "a.vcf").string(), cardOf("a", 10));
        StoreFixture::writeBytes((folder.path() / "big.vcf").string(), cardOf("big", c.noteBytes));
        PosixFileOps files;
        const BookContents contents = ReadFolderBook(files, folder.folder());
        if (c.read) {
            ASSERT_FALSE(contents.problem) << *contents.problem;
            EXPECT_EQ(contents.read.events.size(), 2u);
        } else {
            // Refused as a card that does not read: the others are read, and
            // the contacts of the file it came from are held.
            ASSERT_FALSE(contents.problem) << *contents.problem;
            EXPECT_EQ(contents.read.events.size(), 1u);
            ASSERT_EQ(contents.read.skipped.size(), 1u);
            EXPECT_EQ(contents.read.skipped[0].reason, "the file big.vcf cannot be read: it is larger than 10 MB");
            EXPECT_FALSE(contents.unread.none());
        }
    }
}
