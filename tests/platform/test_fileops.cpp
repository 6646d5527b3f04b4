// The file operations under every save and load: write protection, the
// in-place fallback, files that are no regular files and the temporary files
// a crash leaves behind.
#include "platform/Failure.h"
#include "platform/FileOps.h"
#include "platform/IniFile.h"
#include "platform/RecordFile.h"
#include "support/FakeSystemInfo.h"
#include "support/FaultyFileOps.h"
#include "support/HangingFiles.h"
#include "support/LocaleVariables.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kestrin;
using kestrin::test::FaultyFileOps;
using kestrin::test::HangGuard;
using kestrin::test::HasGermanSystemTexts;
using kestrin::test::LocaleVariables;
using kestrin::test::TempDir;
using kestrin::test::filesIn;
using kestrin::test::makeFifo;
using kestrin::test::readText;
using kestrin::test::writeText;
namespace fs = std::filesystem;

namespace {

// The two writers of the program: the record file channel and the writer of
// the INI files and the check file.
enum class Writer { Records, WholeFile };

int save(Writer writer, const std::shared_ptr<FileOps>& ops, const fs::path& path, const std::string& bytes)
{
    if (writer == Writer::WholeFile)
        return writeFileAtomically(*ops, path.string(), bytes);
    RecordFile channel(*ops);
    channel.assign(path.string());
    channel.rewrite();
    if (int rc = channel.takeResult())
        return rc;
    RecordBytes record{};
    for (std::size_t at = 0; at + kRecordBytes <= bytes.size(); at += kRecordBytes) {
        std::copy_n(bytes.begin() + static_cast<long>(at), kRecordBytes, record.begin());
        channel.write(record);
    }
    channel.close();
    return channel.takeResult();
}

std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The number of a process that has ended: a child's, once it is reaped.
pid_t endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// The temporary file of a save of target that a crash cut short: made by a
// process that ended before it could finish.
std::string temporaryFileOfAnEndedSave(const fs::path& target)
{
    int names[2];
    if (::pipe(names) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        std::unique_ptr<WritableFile> file;
        std::string path;
        PosixFileOps().createTemp(target.string(), file, path);
        const bool written = ::write(names[1], path.data(), path.size()) == static_cast<ssize_t>(path.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(names[1]);
    std::string path(4096, '\0');
    const ssize_t got = ::read(names[0], path.data(), path.size());
    path.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    ::close(names[0]);
    ::waitpid(child, nullptr, 0);
    return path;
}

ino_t inodeOf(const fs::path& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

// A file the user protected is never replaced, whoever runs the program:
// the rename of a new file over it would otherwise ignore the protection.
TEST(Replacement, WriteProtectedFileIsLeftAsItIs)
{
    struct Case {
        const char* name;
        bool readOnlyMode;  // chmod 0444, which even root must honour
        int failWritable;   // a file the user has no write permission for
    };
    const Case cases[] = {{"no write bit", true, 0}, {"no write permission for this user", false, 1}};
    const std::string old(80, 'o');
    for (const Case& c : cases) {
        for (Writer writer : {Writer::Records, Writer::WholeFile}) {
            TempDir dir;
            const fs::path path = dir.path() / "KESTRIN32.DAT";
            writeText(path, old);
            if (c.readOnlyMode)
                fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            auto ops = std::make_shared<FaultyFileOps>();
            ops->failWritable = c.failWritable;
            EXPECT_EQ(save(writer, ops, path, std::string(40, 'n')), EACCES) << c.name;
            EXPECT_EQ(readText(path), old) << c.name;
            EXPECT_EQ(filesIn(dir.path()), 1u) << c.name;
            EXPECT_EQ(ops->creates, 0) << c.name << ": not even a temporary file";
        }
    }
}

TEST(Replacement, WriteProtectedSettingsFileNamesThePath)
{
    TempDir dir;
    const fs::path path = dir.path() / "kestrin.ini";
    writeText(path, "[OPTIONS]\r\nSort by=1\r\n");
    fs::permissions(path, fs::perms::owner_read);
    try {
        IniFile(path.string()).writeInteger("OPTIONS", "Sort by", 2);
        FAIL() << "the protected file was written";
    } catch (const Failure& f) {
        EXPECT_EQ(std::string(f.what()), "Unable to write to " + path.string());
    }
    EXPECT_EQ(readText(path), "[OPTIONS]\r\nSort by=1\r\n");
    EXPECT_EQ(IniFile(path.string()).readInteger("OPTIONS", "Sort by", 0), 1) << "reading still works";
}

// A folder that refuses new files (no write permission on it) leaves the
// temporary file nowhere to go; a file that may itself be written is then
// rewritten in place rather than never saved again.
TEST(Replacement, FolderThatRefusesNewFilesGetsTheFileRewrittenInPlace)
{
    for (Writer writer : {Writer::Records, Writer::WholeFile}) {
        for (int refusal : {EACCES, EPERM}) {
            TempDir dir;
            const fs::path path = dir.path() / "KESTRIN32.DAT";
            writeText(path, std::string(200, 'o'));
            const ino_t inode = inodeOf(path);
            auto ops = std::make_shared<FaultyFileOps>();
            ops->failCreate = 1;
            ops->error = refusal;
            const std::string shorter = std::string(40, 'a') + std::string(40, 'b');
            EXPECT_EQ(save(writer, ops, path, shorter), 0);
            EXPECT_EQ(readText(path), shorter) << "written over the old bytes and cut to the new length";
            EXPECT_EQ(inodeOf(path), inode) << "the same file, not a new one";
            EXPECT_EQ(filesIn(dir.path()), 1u);
        }
    }
}

// In place, nothing reaches the file before every record was written: a
// failed write still leaves the old file whole.
TEST(Replacement, InPlaceRewriteWithAFailedWriteKeepsTheOldFile)
{
    TempDir dir;
    const fs::path path = dir.path() / "KESTRIN32.DAT";
    writeText(path, std::string(120, 'o'));
    auto ops = std::make_shared<FaultyFileOps>();
    ops->failCreate = 1;
    ops->error = EACCES;
    ops->failAppend = 2;
    RecordFile channel(*ops);
    channel.assign(path.string());
    channel.rewrite();
    RecordBytes record{};
    for (int i = 0; i < 3; ++i)
        channel.write(record);
    EXPECT_EQ(channel.takeResult(), EACCES) << "the second write's code";
    channel.close();
    EXPECT_EQ(readText(path), std::string(120, 'o'));
}

TEST(Replacement, NoFallbackWithoutAFileOrForOtherFailures)
{
    struct Case {
        const char* name;
        bool fileThere;
        int error;
    };
    const Case cases[] = {{"no file to rewrite", false, EACCES}, {"disk full", true, ENOSPC}};
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path path = dir.path() / "kestrin.ini";
        if (c.fileThere)
            writeText(path, "old");
        auto ops = std::make_shared<FaultyFileOps>();
        ops->failCreate = 1;
        ops->error = c.error;
        EXPECT_EQ(writeFileAtomically(*ops, path.string(), "new"), c.error) << c.name;
        EXPECT_EQ(ops->inPlaceOpens, 0) << c.name;
        EXPECT_EQ(fs::exists(path), c.fileThere) << c.name;
        if (c.fileThere) {
            EXPECT_EQ(readText(path), "old") << c.name;
        }
    }
}

// A failed call leaves no half answer behind: a caller that forgets to check
// the code finds nothing rather than the first part of a file.
TEST(FailedCalls, ClearTheirAnswers)
{
    TempDir dir;
    const fs::path path = dir.path() / "kestrin.ini";
    writeText(path, std::string(20000, 'k'));  // more than one read
    struct Case {
        const char* name;
        int FaultyFileOps::*step;
        int n;
    };
    const Case cases[] = {{"open", &FaultyFileOps::failOpenRead, 1},
                          {"second read", &FaultyFileOps::failRead, 2},
                          {"close", &FaultyFileOps::failReadClose, 1}};
    for (const Case& c : cases) {
        FaultyFileOps ops;
        ops.*c.step = c.n;
        std::string bytes = "earlier";
        EXPECT_NE(ReadWholeFile(ops, path.string(), bytes), 0) << c.name;
        EXPECT_EQ(bytes, "") << c.name;
    }

    PosixFileOps ops;
    const std::string missing = (dir.path() / "missing" / "x").string();
    std::unique_ptr<WritableFile> file;
    std::string name = "earlier";
    EXPECT_EQ(ops.createTemp(missing, file, name), ENOENT);
    EXPECT_EQ(name, "");
    name = "earlier";
    EXPECT_EQ(ops.createUnique((dir.path() / "missing").string() + "/", "x", file, name), ENOENT);
    EXPECT_EQ(name, "");
    EXPECT_EQ(file, nullptr);
    std::vector<FolderEntry> entries{{"earlier", FileType::Regular}};
    EXPECT_EQ(ops.listFolder((dir.path() / "missing").string(), entries), ENOENT);
    EXPECT_TRUE(entries.empty());
    FileType type = FileType::Regular;
    EXPECT_EQ(ops.fileType(missing, type), ENOENT);
    EXPECT_EQ(type, FileType::None);
}

// A FIFO (or a device) where a file is expected must not stop the program:
// opening a FIFO for reading waits for a writer, reading a device never ends.
TEST(NonRegularFiles, AreUnreadableAtOnce)
{
    HangGuard guard(30);
    TempDir dir;
    const fs::path fifo = dir.path() / "KESTRIN32.DAT";
    makeFifo(fifo);
    const fs::path device = dir.path() / "device";
    fs::create_symlink("/dev/zero", device);
    PosixFileOps ops;
    for (const fs::path& path : {fifo, device}) {
        std::string bytes = "x";
        EXPECT_EQ(ReadWholeFile(ops, path.string(), bytes), kNotRegularFile) << path;
        EXPECT_EQ(bytes, "");

        RecordFile channel;
        channel.assign(path.string());
        channel.reset();
        EXPECT_EQ(channel.takeResult(), kNotRegularFile) << path;
        EXPECT_FALSE(channel.isOpen());
    }
    EXPECT_EQ(RecordFile::failureText(kNotRegularFile), "Not a regular file");
    EXPECT_EQ(FileErrorText(ENOSPC), "No space left on device");
}

// The system's reason for a failure reads in the language asked for, where
// the machine has a locale of it, and in English otherwise; never in the
// language of the process's own locale, which follows the environment and
// not the language the program speaks.
TEST(SystemTexts, ReadInTheLanguageAskedForElseInEnglish)
{
    const std::string english = "No space left on device";
    const std::string german = HasGermanSystemTexts() ? "Auf dem Gerät ist kein Speicherplatz mehr verfügbar" : english;
    const std::string germanLocale = HasGermanSystemTexts() ? "de_DE.UTF-8" : "";
    struct Case {
        const char* environment;  // LANG, the process's locale taken from it
        std::vector<std::string> asked;
        std::string used, reason;
    } cases[] = {
        {"de_DE.UTF-8", {}, "", english},
        {"de_DE.UTF-8", {"C"}, "", english},
        {"C.UTF-8", {"de_DE.UTF-8"}, germanLocale, german},
        {"de_DE.UTF-8", {"xx_YY.UTF-8", "de_DE.UTF-8"}, germanLocale, german},
        {"de_DE.UTF-8", {"xx_YY.UTF-8"}, "", english},
    };
    for (const Case& c : cases) {
        const LocaleVariables locale(c.environment);
        std::string asked;
        for (const std::string& name : c.asked)
            asked += name + " ";
        EXPECT_EQ(UseSystemTextsOf(c.asked), c.used) << c.environment << ", asked " << asked;
        EXPECT_EQ(FileErrorText(ENOSPC), c.reason) << c.environment << ", asked " << asked;
    }
    UseSystemTextsOf({});
    EXPECT_EQ(FileErrorText(ENOSPC), english);
}

TEST(NonRegularFiles, SettingsFileReadsItsDefaultsAndRefusesWrites)
{
    HangGuard guard(30);
    TempDir dir;
    const fs::path path = dir.path() / "kestrin.ini";
    makeFifo(path);
    IniFile ini(path.string());
    EXPECT_EQ(ini.readInteger("OPTIONS", "Sort by", 2), 2);
    EXPECT_THROW(ini.writeInteger("OPTIONS", "Sort by", 1), Failure);
    EXPECT_TRUE(fs::is_fifo(path)) << "left as it is";
}

// Only what the saves themselves leave behind is removed: regular files
// with the temporary name pattern, never a link, a folder, a FIFO or a file
// of the user's whose name merely looks alike.
TEST(LeftoverTemporaryFiles, OnlyOurOwnAreRemoved)
{
    TempDir dir;
    const fs::path folder = dir.path();
    // A temporary file as a save makes it, then cut short by a crash.
    const std::string madeByASave = temporaryFileOfAnEndedSave(folder / "KESTRIN32.DAT");
    EXPECT_TRUE(IsTemporaryFileName(fs::path(madeByASave).filename().string())) << madeByASave;

    const std::string ended = std::to_string(endedProcess());
    for (const std::string& name : {std::string("KESTRIN32.DAT"), "kestrin.ini.tmp-" + ended + "-4711",
                                    "qvpgs.hgz.tmp-" + ended + "-0", std::string("notes.tmp-1"),
                                    std::string("x.tmp-1-2a"), std::string(".tmp-1-2"), std::string("x.tmp--2"),
                                    std::string("x.tmp-1-"), std::string("keep-target")})
        writeText(folder / name, "bytes");
    fs::create_directory(folder / "folder.tmp-1-2");
    fs::create_symlink(folder / "keep-target", folder / "link.tmp-1-2");
    makeFifo(folder / "fifo.tmp-1-2");

    PosixFileOps ops;
    EXPECT_EQ(RemoveLeftoverTemporaryFiles(ops, folder.string()), 3);
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"KESTRIN32.DAT", "notes.tmp-1", "x.tmp-1-2a", ".tmp-1-2",
                                                       "x.tmp--2", "x.tmp-1-", "keep-target", "folder.tmp-1-2",
                                                       "link.tmp-1-2", "fifo.tmp-1-2"}));
    EXPECT_EQ(readText(folder / "keep-target"), "bytes");
}

// The temporary file of a save still under way, in this process or another
// running one (a second program saving into the same folder), is left to
// it; the one of a process that has ended is removed, and so is one whose
// number no process can have.
TEST(LeftoverTemporaryFiles, ThoseOfRunningProcessesAreLeftAlone)
{
    TempDir dir;
    const fs::path folder = dir.path();
    std::unique_ptr<WritableFile> own;
    std::string ownPath;
    ASSERT_EQ(PosixFileOps().createTemp((folder / "KESTRIN32.DAT").string(), own, ownPath), 0);

    // Another program saving: it has made its file and writes on until told to end.
    int ready[2], end[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(end), 0);
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
        std::unique_ptr<WritableFile> file;
        std::string path;
        const int rc = PosixFileOps().createTemp((folder / "kestrin.ini").string(), file, path);
        const char done = rc == 0 ? '1' : '0';
        if (::write(ready[1], &done, 1) != 1)
            ::_exit(1);
        char any = 0;
        static_cast<void>(::read(end[0], &any, 1));
        ::_exit(0);
    }
    char done = 0;
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ASSERT_EQ(done, '1');
    const std::string othersPath = (folder / ("kestrin.ini.tmp-" + std::to_string(saver) + "-17")).string();
    std::set<std::string> before = namesIn(folder);
    writeText(othersPath, "bytes");
    writeText(folder / "x.tmp-99999999999999999999-1", "no process has this number");
    writeText(folder / "x.tmp-0-1", "nor this one");

    PosixFileOps ops;
    EXPECT_EQ(RemoveLeftoverTemporaryFiles(ops, folder.string()), 2);
    before.insert(fs::path(othersPath).filename().string());
    EXPECT_EQ(namesIn(folder), before);
    EXPECT_EQ(before.size(), 3u) << "this process's file and the other program's two";

    // The other program ends without finishing: its files are leftovers now.
    ASSERT_EQ(::write(end[1], "x", 1), 1);
    ASSERT_EQ(::waitpid(saver, nullptr, 0), saver);
    for (int fd : {ready[0], ready[1], end[0], end[1]})
        ::close(fd);
    EXPECT_EQ(RemoveLeftoverTemporaryFiles(ops, folder.string()), 2);
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{fs::path(ownPath).filename().string()}));
    EXPECT_EQ(own->close(), 0);
}

// A temporary file is always a new file of its own: a name taken by a file or
// a planted link is passed over, and the link's target is never written.
TEST(TemporaryFiles, AreNewFilesWithUniqueNames)
{
    TempDir dir;
    const std::string target = (dir.path() / "kestrin.ini").string();
    std::set<std::string> names;
    for (int i = 0; i < 20; ++i) {
        std::unique_ptr<WritableFile> file;
        std::string name;
        ASSERT_EQ(PosixFileOps().createTemp(target, file, name), 0);
        EXPECT_EQ(fs::path(name).parent_path(), dir.path());
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(name)));
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 20u);
}
