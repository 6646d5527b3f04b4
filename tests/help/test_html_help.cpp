// The help installer on a fresh data folder per test, with archives packed by
// our own writer under the build's password.
#include "help/Crc.h"
#include "help/HtmlHelp.h"
#include "support/ArchiveTestKit.h"
#include "platform/Failure.h"
#include "platform/HelpArchiveWriter.h"
#include "support/FakeMessages.h"
#include "support/FakeSystemInfo.h"
#include "support/FaultyFileOps.h"
#include "support/HangingFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace kestrin::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::string readText(const fs::path& path)
{
    const Bytes b = readBytes(path);
    return std::string(b.begin(), b.end());
}

std::uint16_t crcOf(const std::string& text)
{
    return Crc16(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// The check file's first line with its line end: the pages' sum.
std::string sumLineOf(const fs::path& path)
{
    const std::string text = readText(path);
    return text.substr(0, text.find("\r\n") == std::string::npos ? text.size() : text.find("\r\n") + 2);
}

// How the check file lists an extracted file.
std::string listed(const std::string& name, const std::string& content)
{
    return std::to_string(crcOf(content)) + " " + std::to_string(content.size()) + " " + name + "\r\n";
}

class HtmlHelpTest : public ::testing::Test {
protected:
    TempDir dir;
    FakeMessages messages;
    PosixFileOps files;
    std::vector<bool> cursor;  // every busy-cursor change, in order

    const std::map<std::string, std::string> pages{{"kestrin.html", "<p>Overview</p>"},
                                                   {"buy.html", "<p>Buy</p>"}};
    const std::map<std::string, std::string> pictures{{"main.png", "PNG main"}};

    fs::path root() const { return dir.path(); }
    fs::path html() const { return root() / "html"; }

    void pack(const std::string& archive, const std::map<std::string, std::string>& files,
              const std::string& password = KESTRIN_HELP_PASSWORD)
    {
        HelpArchiveWriter writer(password);
        writer.useFixedHeaders(1);  // a wrong password always fails the check byte
        for (const auto& [name, text] : files)
            writer.add(name, bytesOf(text));
        writeBytes(root() / archive, writer.finish());
    }
    void packBoth()
    {
        pack("qvpgs.hgz", pages);
        pack("qvimg.hgz", pictures);
    }

    // One start of the program: a new installer, as each run has.
    HtmlHelp start()
    {
        HtmlHelp help(messages, "kestrin-editor", files);
        help.busyCursor = [this](bool on) { cursor.push_back(on); };
        help.SetupHelp(dir.folder());
        return help;
    }
    std::string pagesSumText() const
    {
        std::int32_t sum = 0;
        for (const auto& [name, text] : pages)
            sum += crcOf(text);
        return std::to_string(sum) + "\r\n";
    }
};

TEST_F(HtmlHelpTest, FirstStartExtractsBothAndWritesTheSumThenTheNextExtractsNothing)
{
    packBoth();
    const HtmlHelp first = start();

    EXPECT_TRUE(first.HelpInstalled);
    EXPECT_EQ(first.HelpHtmlFolder, dir.folder() + "html/");
    EXPECT_EQ(first.HelpImagesFolder, dir.folder() + "html/images/");
    EXPECT_EQ(folderContents(html()).size(), 2u);
    EXPECT_EQ(readText(html() / "kestrin.html"), "<p>Overview</p>");
    EXPECT_EQ(readText(html() / "images" / "main.png"), "PNG main");
    // The pages' sum first, then every file extracted, pictures too.
    EXPECT_EQ(readText(root() / "hlp.crc"), pagesSumText() + "files 3\r\n" + listed("buy.html", "<p>Buy</p>") +
                                                listed("kestrin.html", "<p>Overview</p>") +
                                                listed("images/main.png", "PNG main"));
    EXPECT_EQ(std::to_string(first.HelpPagesSum) + "\r\n", pagesSumText());
    EXPECT_THAT(cursor, ElementsAre(true, false));
    EXPECT_THAT(messages.texts(), IsEmpty());

    const HtmlHelp second = start();
    EXPECT_FALSE(second.HelpInstalled);
    EXPECT_THAT(cursor, ElementsAre(true, false));
}

TEST_F(HtmlHelpTest, ChangedHelpFilesTriggerExtractionOtherFilesDoNot)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path& html)> change;
        bool extracts;
    };
    const Case cases[] = {
        {"page edited", [](const fs::path& h) { writeBytes(h / "kestrin.html", bytesOf("edited")); }, true},
        {"page deleted", [](const fs::path& h) { fs::remove(h / "buy.html"); }, true},
        {"page added", [](const fs::path& h) { writeBytes(h / "NEW.HTML", bytesOf("new")); }, true},
        {"empty page added", [](const fs::path& h) { writeBytes(h / "e.html", {}); }, false},
        {"picture changed", [](const fs::path& h) { writeBytes(h / "images" / "main.png", bytesOf("PNG mair")); }, true},
        {"picture cut short", [](const fs::path& h) { fs::resize_file(h / "images" / "main.png", 3); }, true},
        {"picture deleted", [](const fs::path& h) { fs::remove(h / "images" / "main.png"); }, true},
        {"picture replaced by a link", [](const fs::path& h) {
             fs::rename(h / "images" / "main.png", h / "elsewhere.png");
             fs::create_symlink(h / "elsewhere.png", h / "images" / "main.png");
         }, true},
        {"picture added", [](const fs::path& h) { writeBytes(h / "images" / "p.html", bytesOf("x")); }, false},
        {".htm page added", [](const fs::path& h) { writeBytes(h / "old.htm", bytesOf("x")); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(html());
        fs::remove(root() / "hlp.crc");
        packBoth();
        start();
        c.change(html());

        const HtmlHelp next = start();

        EXPECT_EQ(next.HelpInstalled, c.extracts);
        if (c.extracts) {
            EXPECT_EQ(readText(html() / "kestrin.html"), "<p>Overview</p>");
            EXPECT_EQ(readText(html() / "images" / "main.png"), "PNG main");
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(html() / "images" / "main.png")));
        }
    }
}

// A listed page that is gone is extracted again even where the pages' sum
// cannot tell (an empty page adds nothing to it).
TEST_F(HtmlHelpTest, MissingListedPageIsExtractedWhateverTheSum)
{
    pack("qvpgs.hgz", {{"kestrin.html", "<p>Overview</p>"}, {"blank.html", ""}});
    pack("qvimg.hgz", pictures);
    start();
    fs::remove(html() / "blank.html");
    const HtmlHelp next = start();
    EXPECT_TRUE(next.HelpInstalled);
    EXPECT_TRUE(fs::exists(html() / "blank.html"));
}

// A check file from before the files were listed holds the sum alone: the
// first start with it extracts once (changing no file) and lists them.
TEST_F(HtmlHelpTest, CheckFileWithTheSumAloneIsCompletedOnce)
{
    packBoth();
    start();
    writeBytes(root() / "hlp.crc", bytesOf(pagesSumText()));
    EXPECT_TRUE(start().HelpInstalled);
    EXPECT_EQ(sumLineOf(root() / "hlp.crc"), pagesSumText());
    EXPECT_FALSE(start().HelpInstalled);
}

// Only the start of the check file is ever read: a huge one (here 2 MB of
// nothing after a right sum) counts as damaged and is replaced.
TEST_F(HtmlHelpTest, HugeCheckFileIsReplacedUnread)
{
    packBoth();
    start();
    const std::string good = readText(root() / "hlp.crc");
    fs::resize_file(root() / "hlp.crc", 2u << 20);
    EXPECT_TRUE(start().HelpInstalled);
    EXPECT_EQ(readText(root() / "hlp.crc"), good);
}

// A disk that fills during the extraction is told as such, as a save tells
// it, not as damaged members; no check file is written, so the next start
// tries again.
TEST_F(HtmlHelpTest, FullDiskDuringExtractionIsToldAsSuch)
{
    packBoth();
    FaultyFileOps faulty(files);
    faulty.failAppend = 1;
    faulty.error = ENOSPC;
    HtmlHelp help(messages, "kestrin-editor", faulty);
    EXPECT_THAT([&] { help.SetupHelp(dir.folder()); },
                ::testing::ThrowsMessage<Failure>(::testing::StrEq(
                    "Cannot extract " + dir.folder() + "qvpgs.hgz into " + dir.folder() +
                    "html/: No space left on device")));
    EXPECT_FALSE(fs::exists(root() / "hlp.crc"));
    EXPECT_TRUE(start().HelpInstalled);
    EXPECT_EQ(readText(html() / "buy.html"), "<p>Buy</p>");
}

// A re-extraction killed half-way (the user logs out, the machine goes down)
// leaves the new page under a temporary name beside the old one: the next
// start removes it, and nothing else that merely looks like it.
TEST_F(HtmlHelpTest, WhatAKilledExtractionLeftIsRemovedAtTheNextStart)
{
    packBoth();
    start();
    pack("qvpgs.hgz", {{"kestrin.html", "<p>Overview, new</p>"}, {"buy.html", "<p>Buy</p>"}});
    pack("qvimg.hgz", {{"main.png", "PNG main, new"}});
    writeBytes(html() / "kestrin.html", bytesOf("edited"));  // so that the next start extracts again
    // Killed as the first new page was to take its name.
    struct KilledAtRename : FileOpsWrapper {
        using FileOpsWrapper::FileOpsWrapper;
        int rename(const std::string&, const std::string&) override { ::raise(SIGKILL); return EIO; }
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KilledAtRename killed(files);
        HtmlHelp(messages, "kestrin-editor", killed).SetupHelp(dir.folder());
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    const auto leftovers = [this] {
        std::vector<std::string> names;
        for (const fs::path& folder : {html(), html() / "images"})
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.path().filename().string().starts_with("~kestrin-extract-"))
                    names.push_back(entry.path().filename().string());
        return names;
    };
    ASSERT_EQ(leftovers().size(), 1u);
    // Names alike that no extraction writes, and one in the pictures' folder that it does.
    writeBytes(html() / "images" / "~kestrin-extract-00112233445566ff.tmp", bytesOf("cut short"));
    for (const char* name : {"~kestrin-extract-notes.tmp", "~kestrin-extract-00112233445566ff.tmp.html",
                             "~kestrin-extract-00112233445566FF.tmp"})
        writeBytes(html() / name, bytesOf("the user's"));
    fs::create_directory(html() / "~kestrin-extract-0011223344556677.tmp");

    const HtmlHelp next = start();
    EXPECT_TRUE(next.HelpInstalled);
    EXPECT_EQ(readText(html() / "kestrin.html"), "<p>Overview, new</p>");
    EXPECT_EQ(readText(html() / "images" / "main.png"), "PNG main, new");
    std::vector<std::string> kept = leftovers();
    std::sort(kept.begin(), kept.end());
    EXPECT_THAT(kept, ElementsAre("~kestrin-extract-0011223344556677.tmp", "~kestrin-extract-00112233445566FF.tmp",
                                  "~kestrin-extract-00112233445566ff.tmp.html", "~kestrin-extract-notes.tmp"));
}

TEST_F(HtmlHelpTest, PageOutsideTheArchiveStaysAndCountsInTheNewSum)
{
    packBoth();
    start();
    writeBytes(html() / "mine.html", bytesOf("abc"));
    const HtmlHelp next = start();
    EXPECT_TRUE(next.HelpInstalled);
    EXPECT_EQ(readText(html() / "mine.html"), "abc");
    EXPECT_EQ(sumLineOf(root() / "hlp.crc"), std::to_string(std::stoi(pagesSumText()) + 0x9DD6) + "\r\n");
}

TEST_F(HtmlHelpTest, SinglePageAbcGivesTheKnownSum)
{
    pack("qvpgs.hgz", {{"abc.html", "abc"}});
    pack("qvimg.hgz", {});
    start();
    EXPECT_EQ(readText(root() / "hlp.crc"), "40406\r\nfiles 1\r\n40406 3 abc.html\r\n");
}

// A start without the archives must not record the empty help as complete:
// the start after they arrive extracts them.
TEST_F(HtmlHelpTest, MissingArchivesAreNamedAndExtractedOnceTheyArrive)
{
    start();
    EXPECT_THAT(messages.texts(), ElementsAre("qvpgs.hgz doesn't exist", "qvimg.hgz doesn't exist"));
    EXPECT_FALSE(fs::exists(root() / "hlp.crc"));

    messages.clear();
    pack("qvimg.hgz", pictures);
    start();
    EXPECT_THAT(messages.texts(), ElementsAre("qvpgs.hgz doesn't exist"));
    EXPECT_EQ(readText(html() / "images" / "main.png"), "PNG main");
    EXPECT_FALSE(fs::exists(root() / "hlp.crc"));

    messages.clear();
    packBoth();
    const HtmlHelp arrived = start();
    EXPECT_THAT(messages.texts(), IsEmpty());
    EXPECT_TRUE(arrived.HelpInstalled);
    EXPECT_EQ(readText(html() / "kestrin.html"), "<p>Overview</p>");
    EXPECT_EQ(sumLineOf(root() / "hlp.crc"), pagesSumText());
}

TEST_F(HtmlHelpTest, DamagedCheckFileCountsAsChanged)
{
    for (const std::string content : {"", "\r\n", " \r\n", "\t\r\n", "abc\r\n", "12x\r\n", "99999999999\r\n"}) {
        SCOPED_TRACE(content);
        packBoth();
        fs::remove_all(html());
        writeBytes(root() / "kestrin-editor.ini", bytesOf("[OPTIONS]\r\nKeep HTML Form on Top=0\r\n"));
        writeBytes(root() / "hlp.crc", bytesOf(content));

        const HtmlHelp help = start();

        EXPECT_TRUE(help.HelpInstalled);
        EXPECT_EQ(sumLineOf(root() / "hlp.crc"), pagesSumText());
        EXPECT_FALSE(help.KeepHelpOnTop) << "the setting is still read";
    }
}

// A FIFO at the check file or among the pages must not stop the start for
// ever: the check file counts as damaged and is replaced, the page is passed
// over in the sum.
TEST_F(HtmlHelpTest, FifoAtTheCheckFileOrAPageStopsNothing)
{
    HangGuard guard(60);
    packBoth();
    makeFifo(root() / "hlp.crc");
    const HtmlHelp first = start();
    EXPECT_TRUE(first.HelpInstalled);
    EXPECT_EQ(sumLineOf(root() / "hlp.crc"), pagesSumText());

    makeFifo(html() / "fifo.html");
    const HtmlHelp second = start();
    EXPECT_FALSE(second.HelpInstalled) << "the sum of the pages is unchanged";
    EXPECT_TRUE(fs::is_fifo(html() / "fifo.html"));
}

TEST_F(HtmlHelpTest, ArchiveErrorsEndSetupWithTheCursorRestoredAndNoCheckFile)
{
    pack("qvpgs.hgz", pages, "not the password");
    pack("qvimg.hgz", pictures);
    HtmlHelp help(messages, "kestrin-editor", files);
    help.busyCursor = [this](bool on) { cursor.push_back(on); };

    EXPECT_THAT([&] { help.SetupHelp(dir.folder()); },
                ::testing::ThrowsMessage<Failure>(HasSubstr("qvpgs.hgz: the password is wrong")));
    EXPECT_THAT(cursor, ElementsAre(true, false));
    EXPECT_FALSE(help.HelpInstalled);
    EXPECT_FALSE(fs::exists(root() / "hlp.crc"));

    // A damaged member: the others are extracted, the failure names the member.
    pack("qvpgs.hgz", pages);
    HelpArchiveWriter writer(KESTRIN_HELP_PASSWORD);
    writer.add("a.png", bytesOf("picture a"));
    writer.add("b.png", bytesOf("picture b"));
    Bytes bytes = writer.finish();
    bytes[30 + 5 + 12 + 3] ^= 0x40;  // inside a.png's data
    writeBytes(root() / "qvimg.hgz", bytes);
    EXPECT_THAT([&] { start(); }, ::testing::ThrowsMessage<Failure>(HasSubstr("a.png")));
    EXPECT_EQ(readText(html() / "images" / "b.png"), "picture b");
    EXPECT_FALSE(fs::exists(html() / "images" / "a.png"));
    EXPECT_FALSE(fs::exists(root() / "hlp.crc"));
}

// Damage in the pages archive must not keep the pictures from being
// extracted; the damage of both comes as one failure, naming at most ten
// members of each.
TEST_F(HtmlHelpTest, DamagedArchivesDoNotStopEachOtherAndAreReportedTogether)
{
    auto damaged = [](const std::string& prefix, int count, const std::string& good) {
        HelpArchiveWriter writer(KESTRIN_HELP_PASSWORD);
        writer.add(good, bytesOf("fine"));
        for (int i = 0; i < count; ++i)
            writer.add(prefix + std::to_string(i), bytesOf("damaged " + std::to_string(i)));
        Bytes bytes = writer.finish();
        const RecordOffsets r = recordOffsets(bytes, kHelpSignatures);
        for (std::size_t i = 1; i < r.central.size(); ++i)
            put32At(bytes, r.central[i] + 16, archive::get32(&bytes[r.central[i] + 16]) ^ 1);
        return bytes;
    };
    writeBytes(root() / "qvpgs.hgz", damaged("p", 25, "kestrin.html"));
    writeBytes(root() / "qvimg.hgz", damaged("i", 2, "main.png"));

    std::string text;
    try {
        start();
    } catch (const Failure& e) {
        text = e.what();
    }

    EXPECT_EQ(readText(html() / "kestrin.html"), "fine");
    EXPECT_EQ(readText(html() / "images" / "main.png"), "fine");
    const std::string crc = ": its CRC-32 does not match (damaged data)";
    std::string expected = "Cannot extract " + dir.folder() + "qvpgs.hgz: 25 damaged members:";
    for (int i = 0; i < 10; ++i)
        expected += "\np" + std::to_string(i) + crc;
    expected += "\nand 15 more\nCannot extract " + dir.folder() + "qvimg.hgz: 2 damaged members:\ni0" +
                crc + "\ni1" + crc;
    EXPECT_EQ(text, expected);
    EXPECT_THAT(messages.texts(), IsEmpty());
    EXPECT_FALSE(fs::exists(root() / "hlp.crc"));
}

TEST_F(HtmlHelpTest, UncreatableFolderIsNamedWithItsReason)
{
    FaultyFileOps faulty(files);
    faulty.failFolders = 2;  // the pictures' folder
    HtmlHelp help(messages, "kestrin-editor", faulty);
    EXPECT_THAT([&] { help.SetupHelp(dir.folder()); },
                ::testing::ThrowsMessage<Failure>(::testing::StrEq(
                    "Cannot create folder " + dir.folder() + "html/images/: No space left on device")));
    EXPECT_TRUE(fs::is_directory(html()));
    EXPECT_FALSE(fs::exists(html() / "images"));
}

TEST_F(HtmlHelpTest, InstallHelpRunsOncePerRunAndNeedsTheFolder)
{
    HtmlHelp help(messages, "kestrin-editor", files);
    help.InstallHelp();
    EXPECT_THAT(messages.texts(), ElementsAre("Set HTML location first!"));

    packBoth();
    help.SetupHelp(dir.folder());
    ASSERT_TRUE(help.HelpInstalled);
    fs::remove(html() / "kestrin.html");
    help.InstallHelp();
    EXPECT_FALSE(fs::exists(html() / "kestrin.html"));
}

TEST_F(HtmlHelpTest, SumHelpPagesListsHtmlFilesOnly)
{
    HtmlHelp help(messages, "kestrin-editor", files);
    help.HelpHtmlFolder = dir.folder() + "pages";  // no separator: one is added
    fs::create_directories(root() / "pages" / "dir.html");
    writeBytes(root() / "pages" / "abc.html", bytesOf("abc"));
    writeBytes(root() / "pages" / ".hidden.html", bytesOf("abc"));
    writeBytes(root() / "pages" / "Upper.HTML", bytesOf("123456789"));
    writeBytes(root() / "pages" / "empty.html", {});
    writeBytes(root() / "pages" / "page.htm", bytesOf("abc"));
    writeBytes(root() / "pages" / "page.html.bak", bytesOf("abc"));
    int events = 0;
    help.processEvents = [&] { ++events; };

    EXPECT_EQ(help.SumHelpPages(), 2 * 0x9DD6 + 0x31C3);
    EXPECT_EQ(events, 7);

    help.HelpHtmlFolder = dir.folder() + "missing/";
    EXPECT_EQ(help.SumHelpPages(), 0);
}

TEST_F(HtmlHelpTest, KeepHelpOnTopReadsAndWritesTheProgramIni)
{
    struct Case {
        const char* ini;  // nullptr: no file
        bool expected;
    };
    const Case cases[] = {
        {nullptr, true},
        {"[OPTIONS]\r\n", true},
        {"[options]\r\nkeep html form on top=0\r\n", false},
        {"[OPTIONS]\r\nKeep HTML Form on Top=5\r\n", true},
        {"[OPTIONS]\r\nKeep HTML Form on Top=yes\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini ? c.ini : "no file");
        TempDir data;
        if (c.ini)
            writeBytes(data.path() / "kestrin-editor.ini", bytesOf(c.ini));
        HtmlHelp help(messages, "kestrin-editor", files);
        help.SetupHelp(data.folder());
        EXPECT_EQ(help.ProgramIniName, data.folder() + "kestrin-editor.ini");
        EXPECT_EQ(help.KeepHelpOnTop, c.expected);
    }

    HtmlHelp help(messages, "Kestrin.exe", files);
    help.SetupHelp(dir.folder());
    help.KeepHelpOnTop = false;
    EXPECT_TRUE(help.WriteKeepHelpOnTop());
    EXPECT_EQ(readText(root() / "Kestrin.ini"), "[OPTIONS]\r\nKeep HTML Form on Top=0\r\n");
    help.KeepHelpOnTop = true;
    help.ReadKeepHelpOnTop();
    EXPECT_FALSE(help.KeepHelpOnTop);
}

// The help window tells the user of a write that failed; the installer only
// says so and where.
TEST_F(HtmlHelpTest, KeepHelpOnTopWriteFailureIsAValue)
{
    HtmlHelp help(messages, "kestrin-editor", files);
    help.SetupHelp(dir.folder());
    fs::create_directory(help.ProgramIniName);  // a folder where the file belongs
    EXPECT_FALSE(help.WriteKeepHelpOnTop());
    EXPECT_EQ(English(help.KeepHelpOnTopWriteFailure()), "Unable to write to " + dir.folder() + "kestrin-editor.ini");
}

} // namespace
} // namespace kestrin::test
