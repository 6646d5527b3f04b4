// The lock a running program holds on a file, and the private folder where
// the running programs of one user meet.
#include "platform/FileOps.h"
#include "platform/ProcessLock.h"
#include "platform/RuntimeFolder.h"
#include "support/FakeSystemInfo.h"
#include "support/HangingFiles.h"
#include "support/LocaleVariables.h"
#include "support/OtherUser.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kestrin;
using kestrin::test::ScopedEnv;
using kestrin::test::TempDir;
namespace fs = std::filesystem;

namespace {

// Whatever a crash, another host or another program left at the lock's name:
// none of it is a live holder.
struct LeftOver {
    // Used only as the suffix of the generated test name, through the lambda at the end of the
    // instantiation.
    const char* name;
    std::optional<std::string> contents;  // no file at all when empty
};

class LockLeftOvers : public testing::TestWithParam<LeftOver> {};

// A successful take replaces whatever was at the path with exactly this process's pid and a
// newline, so the whole-file comparison also proves that the leftover bytes are gone, e.g.
// "999999999\n" becomes getpid() followed by "\n". Release then removes the file.
TEST_P(LockLeftOvers, AreTakenOver)
{
    TempDir dir;
    const fs::path path = dir.path() / "program.lock";
    // With nullopt no file is written at all, so the same test covers take on a path where nothing
    // exists yet.
    if (GetParam().contents)
        test::writeText(path, *GetParam().contents);

    ProcessLock lock;
    ASSERT_EQ(lock.take(path.string()), 0);
    EXPECT_TRUE(lock.held());
    EXPECT_EQ(test::readText(path), std::to_string(::getpid()) + "\n");
    lock.release();
    EXPECT_FALSE(fs::exists(path));
}

// The garbage value uses the length-taking std::string constructor so that its embedded zero byte
// is kept; built from a plain literal, the string would stop at that byte.
INSTANTIATE_TEST_SUITE_P(
    ProcessLock, LockLeftOvers,
    testing::Values(LeftOver{"nothing", std::nullopt}, LeftOver{"empty", ""},
                    LeftOver{"garbage", std::string("\xff\x00\x13garbage", 10)},
                    LeftOver{"another_host", "4242\nkestrin-editor\nother-host.example\n"},
                    LeftOver{"a_dead_process", "999999999\n"}),
    [](const testing::TestParamInfo<LeftOver>& info) { return std::string(info.param.name); });

// Things at the lock's name that are not a lock file: refused at once, never
// followed, waited on or removed.
struct Planted {
    const char* name;
    // The second argument is the temporary folder, for the cases that must put a link target or a
    // second file beside the lock's name.
    void (*plant)(const fs::path& path, const fs::path& dir);
    // The exact value take must return: an errno value for folders and links, and the library's
    // own kNotRegularFile for the fifo and the socket.
    int code;
};

class LockPlanted : public testing::TestWithParam<Planted> {};

TEST_P(LockPlanted, IsRefusedAndLeftAlone)
{
    TempDir dir;
    const fs::path path = dir.path() / "program.lock";
    GetParam().plant(path, dir.path());
    // symlink_status does not follow links, so the type recorded here is that of the planted thing
    // itself, and the later comparison fails if take replaced, removed or followed it.
    const auto before = fs::symlink_status(path).type();

    // Opening a FIFO blocks until another process opens its other end, so the fifo case would
    // stall here rather than fail if take opened it plainly.
    test::HangGuard guard(20);
    ProcessLock lock;
    EXPECT_EQ(lock.take(path.string()), GetParam().code);
    EXPECT_FALSE(lock.held());
    // Release on a lock that was never held must change nothing, which the checks that follow rely
    // on.
    lock.release();
    EXPECT_EQ(fs::symlink_status(path).type(), before);
    // The dangling link points at "target"; its absence shows that take did not create a file
    // through the link.
    EXPECT_FALSE(fs::exists(dir.path() / "target"));
    if (fs::exists(dir.path() / "other")) {
        // The link-to-a-file case must leave the file the link points to with its text unchanged,
        // so take never wrote through the link.
        EXPECT_EQ(test::readText(dir.path() / "other"), "someone else's file");
    }
}

INSTANTIATE_TEST_SUITE_P(
    ProcessLock, LockPlanted,
    testing::Values(
        Planted{"folder", [](const fs::path& p, const fs::path&) { fs::create_directory(p); }, EISDIR},
        Planted{"fifo", [](const fs::path& p, const fs::path&) { test::makeFifo(p); }, kNotRegularFile},
        Planted{"dangling_link", [](const fs::path& p, const fs::path& d) { fs::create_symlink(d / "target", p); },
                ELOOP},
        Planted{"link_to_a_file",
                [](const fs::path& p, const fs::path& d) {
                    test::writeText(d / "other", "someone else's file");
                    fs::create_symlink(d / "other", p);
                },
                ELOOP},
        Planted{"socket",
                [](const fs::path& p, const fs::path&) {
                    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                    sockaddr_un address{};
                    address.sun_family = AF_UNIX;
                    // At most sizeof sun_path - 1 bytes are copied into the zero-filled address,
                    // so the path keeps a terminating zero byte.
                    p.string().copy(address.sun_path, sizeof address.sun_path - 1);
                    // Inside this lambda ASSERT_EQ can only return from the lambda, not from the
                    // test body.
                    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
                    ::close(fd);
                },
                kNotRegularFile}),
    [](const testing::TestParamInfo<Planted>& info) { return std::string(info.param.name); });

TEST(ProcessLock, IsHeldAgainstASecondLockUntilReleased)
{
    TempDir dir;
    const std::string path = (dir.path() / "program.lock").string();
    ProcessLock first;
    ASSERT_EQ(first.take(path), 0);
    ProcessLock second;
    // A second lock on a held path fails with EWOULDBLOCK and leaves held() false.
    EXPECT_EQ(second.take(path), EWOULDBLOCK);
    EXPECT_FALSE(second.held());
    EXPECT_EQ(test::readText(path), std::to_string(::getpid()) + "\n");  // the holder's note stays

    // The holding moves with the object: the path stays locked after the move, and only the
    // release of the moved-to lock lets the second take succeed.
    ProcessLock moved = std::move(first);
    EXPECT_EQ(second.take(path), EWOULDBLOCK);
    moved.release();
    EXPECT_EQ(second.take(path), 0);
}

// The holder is killed: the system lets go of its lock, and its file, still
// there, is taken over at once.
TEST(ProcessLock, OfAKilledProcessIsTakenOver)
{
    TempDir dir;
    const std::string path = (dir.path() / "program.lock").string();
    // The child sends a single byte through this pipe, 'y' when its take succeeded, so the parent
    // probes the lock only once it is certainly held.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    // The child holds the lock and waits in pause() until a signal arrives; SIGKILL ends it
    // without running any destructor, so release never runs and the lock file stays on disk.
    if (holder == 0) {
        ProcessLock lock;
        const char taken = lock.take(path) == 0 ? 'y' : 'n';
        [[maybe_unused]] const ssize_t sent = ::write(ready[1], &taken, 1);
        ::pause();
        ::_exit(0);
    }
    char taken = 0;
    // The read blocks until the child has written its byte.
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(taken, 'y');

    ProcessLock lock;
    // Held by another process, the lock refuses this one too, not just a second lock in the same
    // process.
    EXPECT_EQ(lock.take(path), EWOULDBLOCK);
    ::kill(holder, SIGKILL);
    int status = 0;
    ::waitpid(holder, &status, 0);
    // The killed holder's file must still exist, so the successful take shows a file left behind
    // being taken over, not a fresh one being made.
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(lock.take(path), 0);
}

// A lock file removed under its holder and made again by another: the first
// holder's release leaves the new one alone.
TEST(ProcessLock, ReleaseLeavesAReplacedFileAlone)
{
    TempDir dir;
    const std::string path = (dir.path() / "program.lock").string();
    ProcessLock first;
    ASSERT_EQ(first.take(path), 0);
    // The file is unlinked while first still holds its lock, so second's take creates a new file
    // at the same name and succeeds.
    fs::remove(path);
    ProcessLock second;
    ASSERT_EQ(second.take(path), 0);
    // Releasing first must not remove the new file at the path, as the existence check and the
    // failing third take confirm that second still holds it.
    first.release();
    ASSERT_TRUE(fs::exists(path));
    ProcessLock third;
    EXPECT_EQ(third.take(path), EWOULDBLOCK);
}

fs::path folderWithMode(const fs::path& path, fs::perms mode)
{
    // The mode is set by a separate permissions call because create_directory applies the process
    // umask; this way the folder gets exactly the requested bits.
    fs::create_directory(path);
    fs::permissions(path, mode);
    return path;
}

struct FolderCase {
    const char* name;
    fs::perms mode;
    // The expected return of CheckPrivateFolder, 0 meaning the folder counts as private.
    int code;
};

class PrivateFolders : public testing::TestWithParam<FolderCase> {};

// Read and search rights for group and others are accepted; any write right for group or others
// gives EPERM, and the sticky bit does not change that.
TEST_P(PrivateFolders, AreThoseNoOtherUserCanWrite)
{
    TempDir dir;
    const fs::path folder = folderWithMode(dir.path() / "run", GetParam().mode);
    EXPECT_EQ(CheckPrivateFolder(folder.string()), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    RuntimeFolder, PrivateFolders,
    testing::Values(FolderCase{"owner_only", fs::perms::owner_all, 0},
                    FolderCase{"others_may_read", fs::perms::owner_all | fs::perms::group_read |
                                                      fs::perms::group_exec | fs::perms::others_read |
                                                      fs::perms::others_exec,
                               0},
                    FolderCase{"group_may_write", fs::perms::owner_all | fs::perms::group_all, EPERM},
                    FolderCase{"shared", fs::perms::all, EPERM},
                    FolderCase{"shared_sticky", fs::perms::all | fs::perms::sticky_bit, EPERM}),
    [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

TEST(RuntimeFolder, LinkOrFileOrNothingIsNoPrivateFolder)
{
    TempDir dir;
    const fs::path real = folderWithMode(dir.path() / "real", fs::perms::owner_all);
    fs::create_directory_symlink(real, dir.path() / "link");
    test::writeText(dir.path() / "file", "x");
    // The link is judged by itself, not by its target, so even a link to a private folder gives
    // ENOTDIR; a regular file gives ENOTDIR and a missing path ENOENT.
    EXPECT_EQ(CheckPrivateFolder((dir.path() / "link").string()), ENOTDIR);
    EXPECT_EQ(CheckPrivateFolder((dir.path() / "file").string()), ENOTDIR);
    EXPECT_EQ(CheckPrivateFolder((dir.path() / "missing").string()), ENOENT);
}

TEST(RuntimeFolder, AnotherUsersFolderIsNotPrivate)
{
    // Empty when the process cannot act as another user; the test is then skipped.
    const auto nobody = test::anotherUser();
    if (!nobody)
        GTEST_SKIP() << "needs root to make a folder of another user";
    TempDir dir;
    const fs::path folder = folderWithMode(dir.path() / "run", fs::perms::owner_all);
    // A gid of -1 leaves the group unchanged; the mode stays owner-only, so the EPERM comes from
    // the owner alone.
    ASSERT_EQ(::chown(folder.c_str(), nobody->uid, static_cast<gid_t>(-1)), 0);
    EXPECT_EQ(CheckPrivateFolder(folder.string()), EPERM);
}

// Where the programs meet: the user's runtime folder when it is private,
// else a folder of our own in the temporary folder, never a shared one.
struct RuntimeCase {
    const char* name;
    // When set, XDG_RUNTIME_DIR names a folder created with this mode.
    std::optional<fs::perms> runtimeMode;  // $XDG_RUNTIME_DIR unset when empty
    // When set, the folder at our own name in the temporary folder exists beforehand with this
    // mode.
    std::optional<fs::perms> plantedMode;  // something already at our own folder's name
    const char* expected;                  // "runtime", "own" or "" (none)
};

class RuntimeFolders : public testing::TestWithParam<RuntimeCase> {};

TEST_P(RuntimeFolders, AreNeverShared)
{
    TempDir dir;
    // The temporary folder is world-writable with the sticky bit, a folder shared by all users, so
    // only a subfolder of our own in it may be used.
    const fs::path temp = folderWithMode(dir.path() / "tmp", fs::perms::all | fs::perms::sticky_bit);
    const fs::path own = temp / ("kestrin-" + std::to_string(::geteuid()));
    std::optional<std::string> runtime;
    if (GetParam().runtimeMode)
        runtime = folderWithMode(dir.path() / "run", *GetParam().runtimeMode).string() + "/";
    if (GetParam().plantedMode)
        folderWithMode(own, *GetParam().plantedMode);
    ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", runtime);
    ScopedEnv tempEnv("TMPDIR", temp.string());

    std::string folder;
    const int rc = PrivateRuntimeFolder(folder);
    const std::string expected = GetParam().expected;
    // With no usable folder the result is EPERM and the out-parameter is left empty.
    if (expected.empty()) {
        EXPECT_EQ(rc, EPERM);
        EXPECT_EQ(folder, "");
        return;
    }
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(folder, expected == "runtime" ? (dir.path() / "run").string() : own.string());
    EXPECT_EQ(CheckPrivateFolder(folder), 0);
    if (expected == "own") {
        // Masking drops the sticky and set-id bits, so the own folder must have exactly the
        // owner's read, write and search rights.
        EXPECT_EQ(fs::status(own).permissions() & fs::perms::mask, fs::perms::owner_all);
    }
}

INSTANTIATE_TEST_SUITE_P(
    RuntimeFolder, RuntimeFolders,
    testing::Values(RuntimeCase{"private_runtime", fs::perms::owner_all, std::nullopt, "runtime"},
                    RuntimeCase{"no_runtime", std::nullopt, std::nullopt, "own"},
                    RuntimeCase{"shared_runtime", fs::perms::all, std::nullopt, "own"},
                    RuntimeCase{"own_folder_there_already", std::nullopt, fs::perms::owner_all, "own"},
                    RuntimeCase{"own_folder_opened_to_all", fs::perms::all, fs::perms::all, ""}),
    [](const testing::TestParamInfo<RuntimeCase>& info) { return std::string(info.param.name); });

TEST(RuntimeFolder, AFolderPlantedUnderOurNameIsNotUsed)
{
    TempDir dir;
    const fs::path temp = folderWithMode(dir.path() / "tmp", fs::perms::all | fs::perms::sticky_bit);
    const fs::path own = temp / ("kestrin-" + std::to_string(::geteuid()));
    // Our name is a link to a private folder elsewhere; it is refused with ENOTDIR and not
    // followed, although its target would pass the check.
    fs::create_directory_symlink(folderWithMode(dir.path() / "elsewhere", fs::perms::owner_all), own);
    ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", std::nullopt);
    ScopedEnv tempEnv("TMPDIR", temp.string());
    std::string folder;
    EXPECT_EQ(PrivateRuntimeFolder(folder), ENOTDIR);
    EXPECT_EQ(folder, "");
}

TEST(RuntimeFolder, PeerOfThisUserIsKnown)
{
    int pair[2];
    // Both ends of the pair belong to this process, so the peer has the same user.
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    EXPECT_TRUE(PeerIsThisUser(pair[0]));
    ::close(pair[0]);
    ::close(pair[1]);
}

TEST(RuntimeFolder, PeerOfAnotherUserIsKnown)
{
    const auto nobody = test::anotherUser();
    if (!nobody)
        GTEST_SKIP() << "needs root to run a process as another user";
    TempDir dir;
    const fs::path open = folderWithMode(dir.path() / "open", fs::perms::all);
    // Others get only search rights on the test folder: the other user can reach the
    // world-writable "open" folder through it but cannot list it.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_exec);
    const fs::path path = open / "socket";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.string().copy(address.sun_path, sizeof address.sun_path - 1);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    // Connecting to a Unix socket needs write permission on its file, so the socket is opened to
    // all users.
    fs::permissions(path, fs::perms::all);

    const pid_t other = ::fork();
    if (other == 0) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // The child switches user before connecting, so the peer credentials seen by accept are
        // those of the other user.
        const bool connected = test::become(*nobody) &&
                               ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        char done = 0;
        // The read blocks until the parent closes its end, which keeps the connection alive while
        // its credentials are checked.
        [[maybe_unused]] const ssize_t got = ::read(fd, &done, 1);
        ::_exit(connected ? 0 : 1);
    }
    test::HangGuard guard(20);
    const int client = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(client, 0);
    EXPECT_FALSE(PeerIsThisUser(client));
    ::close(client);
    int status = 0;
    ::waitpid(other, &status, 0);
    // Exit code 0 means the switch of user and the connect both succeeded, so the false result
    // above comes from a peer of another user.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(listener);
}

} // namespace
