/*
 * Tests how SetupFolders fills a Locations from the fake system's documents and executable paths.
 * It creates the data folder under documents, clears leftover temporary files and copies the two
 * archives into it. The archives come from beside the executable or from the share folder, and
 * existing copies are never replaced. DataFolderPath is checked to give the same folder without
 * creating anything. CopyFileInto is checked on its own through PosixFileOps and FaultyFileOps for
 * whole copies, named failures and no partial output. Each test builds a fresh Start, so no folder
 * or file carries over between tests.
 */
#include "platform/Failure.h"
#include "store/Locations.h"
#include "support/FakeMessages.h"
#include "support/FakeSystemInfo.h"
#include "support/FaultyFileOps.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kestrin;
using kestrin::test::FakeMessages;
using kestrin::test::FakeSystemInfo;
using kestrin::test::TempDir;
using kestrin::test::readText;
using kestrin::test::writeText;
namespace fs = std::filesystem;

namespace {

// dir must stay the first member, because app, docs and data are initialised from dir.path() in
// declaration order.
struct Start {
    TempDir dir;
    FakeSystemInfo system;
    FakeMessages messages;
    PosixFileOps files;
    Locations where;
    fs::path app = dir.path() / "app";
    fs::path docs = dir.path() / "docs";
    fs::path data = docs / "Ardwell" / "Kestrin";

    // Only the app folder is created here; docs and the data folder stay absent until the code
    // under test makes them, which the test of DataFolderPath relies on.
    Start()
    {
        fs::create_directories(app);
        system.documents = docs.string();
        system.executable = (app / "kestrin-editor").string();
    }
};

} // namespace

TEST(SetupFolders, FirstStartCreatesTheDataFolderAndCopiesTheArchives)
{
    Start s;
    // Writing into app puts the archives beside the executable set in Start, the first place
    // SetupFolders looks.
    writeText(s.app / "qvpgs.hgz", "pages");
    writeText(s.app / "qvimg.hgz", "images");
    SetupFolders(s.where, s.system, s.messages, s.files);

    // Every folder ends in "/" and every file name is joined straight onto DataFolder.
    EXPECT_EQ(s.where.AppFolder, s.app.string() + "/");
    EXPECT_EQ(s.where.DataFolder, s.data.string() + "/");
    EXPECT_EQ(s.where.DataFileName, s.data.string() + "/KESTRIN32.DAT");
    EXPECT_EQ(s.where.SettingsIniName, s.data.string() + "/kestrin.ini");
    EXPECT_EQ(s.where.ProgramIniName, s.data.string() + "/kestrin-editor.ini");
    EXPECT_EQ(readText(s.data / "qvpgs.hgz"), "pages");
    EXPECT_EQ(readText(s.data / "qvimg.hgz"), "images");
    EXPECT_TRUE(fs::exists(s.app / "qvpgs.hgz")) << "the installed copy stays";
    // An empty log shows that a normal first start reports nothing to the user.
    EXPECT_TRUE(s.messages.log.empty());
}

// Saves cut short by a crash leave temporary files; each start clears the
// data folder of them (and of nothing else), so they cannot pile up.
TEST(SetupFolders, RemovesTheTemporaryFilesOfSavesCutShort)
{
    Start s;
    fs::create_directories(s.data / "html");
    // Two real files, two temporary files beside them and one temporary file in a subfolder, so
    // both over-eager and missing removal would show.
    for (const char* name : {"KESTRIN32.DAT", "KESTRIN32.DAT.tmp-4242-123456", "kestrin.ini.tmp-4242-7",
                             "kestrin.ini", "html/page.html.tmp-1-2"})
        writeText(s.data / name, "x");
    SetupFolders(s.where, s.system, s.messages, s.files);
    EXPECT_TRUE(fs::exists(s.data / "KESTRIN32.DAT"));
    EXPECT_TRUE(fs::exists(s.data / "kestrin.ini"));
    EXPECT_FALSE(fs::exists(s.data / "KESTRIN32.DAT.tmp-4242-123456"));
    EXPECT_FALSE(fs::exists(s.data / "kestrin.ini.tmp-4242-7"));
    EXPECT_TRUE(fs::exists(s.data / "html/page.html.tmp-1-2")) << "only the data folder itself";
}

// The folder the program's start locks is the one SetupFolders then uses.
TEST(SetupFolders, DataFolderIsKnownBeforehandWithoutAWord)
{
    Start s;
    // DataFolderPath only computes the path, so the same documents setting gives the same folder
    // SetupFolders later fills.
    EXPECT_EQ(DataFolderPath(s.system), s.data.string() + "/");
    EXPECT_FALSE(fs::exists(s.docs)) << "nothing is created";
    s.system.documents.reset();
    // With no documents folder the path is built on the current folder, and unlike SetupFolders
    // nothing is logged.
    EXPECT_EQ(DataFolderPath(s.system), fs::current_path().string() + "/Ardwell/Kestrin/");
    EXPECT_TRUE(s.messages.log.empty());
}

TEST(SetupFolders, ExistingCopiesAreNeverReplaced)
{
    Start s;
    fs::create_directories(s.data);
    // The installed copy differs in content, so any replacement of the old copy would show in the
    // read below.
    writeText(s.app / "qvpgs.hgz", "newer and larger pages");
    writeText(s.data / "qvpgs.hgz", "old");
    SetupFolders(s.where, s.system, s.messages, s.files);
    EXPECT_EQ(readText(s.data / "qvpgs.hgz"), "old");
    // qvimg.hgz exists in neither place, so its absence is not treated as an error.
    EXPECT_FALSE(fs::exists(s.data / "qvimg.hgz")) << "a missing archive is simply not copied";
    EXPECT_TRUE(s.messages.log.empty());
}

// A build tree has the archives beside the executable; an installed program
// has them in <prefix>/share/kestrin-editor/ with the executable in <prefix>/bin/.
TEST(SetupFolders, ArchivesComeFromBesideTheProgramFirstThenFromItsShareFolder)
{
    struct Case {
        const char* what;
        const char* beside;     // content beside the executable, or null
        const char* installed;  // content in ../share/kestrin-editor/, or null
        const char* copied;     // what the data folder gets, or null
    };
    // "both" shows that beside the executable wins over the share folder; "neither" shows that
    // nothing is copied and nothing is logged.
    const Case cases[] = {
        {"build tree", "beside", nullptr, "beside"},
        {"installed tree", nullptr, "installed", "installed"},
        {"both", "beside", "installed", "beside"},
        {"neither", nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start s;
        const fs::path bin = s.dir.path() / "usr" / "bin";
        const fs::path share = s.dir.path() / "usr" / "share" / "kestrin-editor";
        fs::create_directories(bin);
        fs::create_directories(share);
        // Putting the executable in usr/bin makes usr/share/kestrin-editor the share folder that
        // is tried second.
        s.system.executable = (bin / "kestrin-editor").string();
        for (const char* name : {"qvpgs.hgz", "qvimg.hgz"}) {
            // Content is the source label plus the file name, for example "besideqvpgs.hgz", so
            // copying the wrong archive under the right name also fails.
            if (c.beside)
                writeText(bin / name, std::string(c.beside) + name);
            if (c.installed)
                writeText(share / name, std::string(c.installed) + name);
        }
        SetupFolders(s.where, s.system, s.messages, s.files);
        for (const char* name : {"qvpgs.hgz", "qvimg.hgz"}) {
            if (c.copied)
                EXPECT_EQ(readText(s.data / name), std::string(c.copied) + name);
            else
                EXPECT_FALSE(fs::exists(s.data / name));
        }
        EXPECT_TRUE(s.messages.log.empty());
    }
}

TEST(SetupFolders, DocumentsPathWithSeparatorGetsNoSecondOne)
{
    Start s;
    // With a trailing separator already on documents, the data folder must still end in a single
    // "/".
    s.system.documents = s.docs.string() + "/";
    SetupFolders(s.where, s.system, s.messages, s.files);
    EXPECT_EQ(s.where.DataFolder, s.data.string() + "/");
    EXPECT_TRUE(fs::is_directory(s.data));
}

TEST(SetupFolders, UncreatableDataFolderIsPassedOverInSilence)
{
    Start s;
    // A file where documents should be makes folder creation fail, yet the paths are still set and
    // no message is logged, since there is nothing to copy.
    writeText(s.docs, "a file where the documents folder should be");
    SetupFolders(s.where, s.system, s.messages, s.files);
    EXPECT_EQ(s.where.DataFolder, s.data.string() + "/");
    EXPECT_TRUE(s.messages.log.empty());
}

TEST(SetupFolders, FailedCopyRaisesAfterThePathsAreSet)
{
    Start s;
    writeText(s.app / "qvpgs.hgz", "pages");
    // The parent exists but the data folder is a file, so creation fails quietly and the copy of
    // qvpgs.hgz is what raises.
    fs::create_directories(s.docs / "Ardwell");
    writeText(s.data, "a file in place of the data folder");
    try {
        SetupFolders(s.where, s.system, s.messages, s.files);
        FAIL() << "no failure";
    } catch (const Failure& f) {
        EXPECT_EQ(std::string(f.what()), "Error Creating " + s.data.string() + "/qvpgs.hgz");
    }
    // The paths are filled before the copy step raises, so callers can still use them after
    // catching.
    EXPECT_EQ(s.where.DataFileName, s.data.string() + "/KESTRIN32.DAT");
}

TEST(SetupFolders, UnknownDocumentsFolderIsReportedAndTheCurrentFolderUsed)
{
    Start s;
    s.system.documents.reset();
    const fs::path before = fs::current_path();
    // The current folder is moved into the temp dir so the fallback data folder lands there; it is
    // restored straight after the call.
    fs::current_path(s.dir.path());
    SetupFolders(s.where, s.system, s.messages, s.files);
    fs::current_path(before);
    // The report names the path that could not be found, which is empty here, followed by "\r\n".
    EXPECT_EQ(s.messages.texts(), std::vector<std::string>{"error getting this path: \r\n"});
    // Compared in canonical form, because the current folder as read back may be spelled
    // differently from dir.path().
    EXPECT_EQ(s.where.DataFolder, fs::canonical(s.dir.path()).string() + "/Ardwell/Kestrin/");
}

TEST(CopyFileInto, CopiesWholeFilesAndNamesFailures)
{
    TempDir dir;
    PosixFileOps ops;
    // Two 8192-byte stretches plus 5 bytes, with a 'y' at index 8192, so a skipped, repeated or
    // truncated stretch shows.
    std::string big(8192 * 2 + 5, 'x');
    big[8192] = 'y';
    writeText(dir.path() / "src.bin", big);
    fs::create_directories(dir.path() / "to");
    CopyFileInto((dir.path() / "src.bin").string(), (dir.path() / "to").string(), ops);
    EXPECT_EQ(readText(dir.path() / "to" / "src.bin"), big);

    writeText(dir.path() / "exact.bin", std::string(8192, 'e'));
    // The destination is given here with a trailing "/" and above without one; both forms must
    // give the same file path.
    CopyFileInto((dir.path() / "exact.bin").string(), dir.folder() + "to/", ops);
    EXPECT_EQ(readText(dir.path() / "to" / "exact.bin"), std::string(8192, 'e'));

    const std::string missing = (dir.path() / "missing.bin").string();
    // The inner catch checks the message and rethrows, so EXPECT_THROW still sees the Failure.
    EXPECT_THROW(
        try { CopyFileInto(missing, dir.folder(), ops); } catch (const Failure& f) {
            EXPECT_EQ(std::string(f.what()), "Error Opening " + missing);
            throw;
        },
        Failure);
}

// A copy that fails part way leaves no file behind: a cut-short archive in
// the data folder would count as copied at every later start.
TEST(CopyFileInto, FailedWriteLeavesNoPartialCopy)
{
    struct Case {
        const char* what;
        // A pointer to one FaultyFileOps member lets each case pick which file step fails.
        int kestrin::test::FaultyFileOps::*fault;
    };
    const Case cases[] = {
        {"create", &kestrin::test::FaultyFileOps::failCreate},
        {"write", &kestrin::test::FaultyFileOps::failAppend},
        {"flush", &kestrin::test::FaultyFileOps::failSync},
        {"rename", &kestrin::test::FaultyFileOps::failRename},
    };
    for (const Case& c : cases) {
        TempDir dir;
        writeText(dir.path() / "qvpgs.hgz", std::string(20000, 'z'));
        fs::create_directories(dir.path() / "to");
        kestrin::test::FaultyFileOps ops;
        ops.*c.fault = 1;
        const std::string target = dir.folder() + "to/qvpgs.hgz";
        EXPECT_THROW(
            try { CopyFileInto((dir.path() / "qvpgs.hgz").string(), dir.folder() + "to", ops); } catch (const Failure& f) {
                // Whatever step fails, the message is the same and names the final target, not any
                // temporary name.
                EXPECT_EQ(std::string(f.what()), "Error Creating " + target) << c.what;
                throw;
            },
            Failure) << c.what;
        // An empty folder means neither the target nor any temporary file is left after the
        // failure.
        EXPECT_TRUE(fs::is_empty(dir.path() / "to")) << c.what;
    }
}

TEST(Paths, AddTrailingBackslash)
{
    // An empty path gets no separator, so it stays empty rather than becoming the root.
    EXPECT_EQ(AddTrailingBackslash(""), "");
    EXPECT_EQ(AddTrailingBackslash("/a"), "/a/");
    EXPECT_EQ(AddTrailingBackslash("/a/"), "/a/");
}

TEST(Paths, UserNameComesFromTheSystem)
{
    FakeSystemInfo system;
    system.logon = "alice";
    EXPECT_EQ(GetCurrentUserName(system), "alice");
    // An empty logon name is passed through as empty, not replaced.
    system.logon = "";
    EXPECT_EQ(GetCurrentUserName(system), "");
}
