// One editor per data folder: the lock, its take-over from a dead editor,
// and a second start that brings the running editor to the front.
#include "forms/SingleEditor.h"
#include "support/FakeSystemInfo.h"
#include "support/HangingFiles.h"
#include "support/OtherUser.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <vector>
#include <unistd.h>

using namespace kestrin;
using kestrin::test::TempDir;

namespace {

QString folderIn(const TempDir& dir, const char* name)
{
    return QString::fromStdString((dir.path() / name).string());
}

// The id of a process that has ended.
qint64 deadProcessId()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// What is at the lock file's name before an editor starts.
enum class AtLockName { File, Folder, DanglingLink, Fifo };

// The address of the local socket at path.
sockaddr_un addressOf(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    QFile::encodeName(path).toStdString().copy(address.sun_path, sizeof address.sun_path - 1);
    return address;
}

// A client of the socket at path, connected (waiting until the editor makes
// room in its queue); -1 when it could not connect.
int connectTo(const QString& path)
{
    const sockaddr_un address = addressOf(path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// Connects count clients beside the editor's event loop, which has to
// accept them; each sends what it is given (nothing at all when empty).
std::vector<int> clientsOf(const QString& path, int count, const QByteArray& sent = {})
{
    std::vector<int> clients(static_cast<std::size_t>(count), -1);
    std::atomic<bool> done{false};
    std::thread connecting([&] {
        for (int& fd : clients) {
            fd = connectTo(path);
            if (fd >= 0 && !sent.isEmpty())
                [[maybe_unused]] const ssize_t n = ::send(fd, sent.constData(), std::size_t(sent.size()), MSG_NOSIGNAL);
        }
        done = true;
    });
    const bool connected = QTest::qWaitFor([&] { return done.load(); }, 60000);
    connecting.join();
    if (!connected)
        return {};
    return clients;
}

// The editor has closed its end of fd: nothing more to read.
bool closedByEditor(int fd)
{
    char byte = 0;
    pollfd ready{fd, POLLIN, 0};
    return ::poll(&ready, 1, 0) == 1 && ::recv(fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK) == 0;
}

int countClosed(const std::vector<int>& clients)
{
    return int(std::count_if(clients.begin(), clients.end(), closedByEditor));
}

void closeAll(const std::vector<int>& clients)
{
    for (const int fd : clients)
        ::close(fd);
}

// A second start of the editor on folder, beside this event loop: 1 when the
// running editor answered.
int askRunningEditor(const QString& folder)
{
    std::atomic<int> outcome{-1};
    std::thread second([&] {
        SingleEditor other(folder);
        outcome = !other.lock() && other.bringRunningToFront(10000) ? 1 : 0;
    });
    [[maybe_unused]] const bool ended = QTest::qWaitFor([&] { return outcome != -1; }, 30000);  // else join waits
    second.join();
    return outcome;
}

// Lets this process open no new descriptor while it lives.
class NoDescriptorLeft {
public:
    NoDescriptorLeft()
    {
        ::getrlimit(RLIMIT_NOFILE, &before);
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        rlimit none = before;
        none.rlim_cur = rlim_t(lowestFree);
        ::setrlimit(RLIMIT_NOFILE, &none);
    }
    ~NoDescriptorLeft() { ::setrlimit(RLIMIT_NOFILE, &before); }
    NoDescriptorLeft(const NoDescriptorLeft&) = delete;
    NoDescriptorLeft& operator=(const NoDescriptorLeft&) = delete;

private:
    rlimit before{};
};

// An editor of a data folder of its own that answers second starts within
// limits; its window starts minimized.
struct ServingEditor {
    explicit ServingEditor(const SingleEditor::ServingLimits& limits) : running(folder)
    {
        running.setServingLimits(limits);
        window.showMinimized();
    }
    bool start()
    {
        if (!running.lock())
            return false;
        running.answerRequests(&window);
        return true;
    }

    TempDir dir;
    const QString folder = folderIn(dir, "data");
    SingleEditor running;
    QWidget window;
};

} // namespace

Q_DECLARE_METATYPE(AtLockName)

class TestSingleEditor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void oneEditorPerDataFolder();
    void lockOfAnEditorThatDiedIsTakenOver();
    void lockFileLeftOverIsTakenOver_data();
    void lockFileLeftOverIsTakenOver();
    void secondStartAsksOnlyAnEditorOfThisUser();
    void editorAnswersOnlyThisUser();
    void secondStartBringsTheRunningEditorToTheFront();
    void editorThatDoesNotAnswerIsReported();
    void secondProgramStartEndsWithoutTouchingAFile_data();
    void secondProgramStartEndsWithoutTouchingAFile();
    void idleClientsAreDroppedAndARealRequestIsStillAnswered();
    void clientsBeyondTheLimitAreClosedAtOnce();
    void editorWithNoDescriptorLeftWaitsInsteadOfSpinning();
    void lockFileOfAnotherUserKeepsTheFolderLocked_data();
    void lockFileOfAnotherUserKeepsTheFolderLocked();

private:
    TempDir runtime;  // the user's runtime folder for these tests
};

void TestSingleEditor::initTestCase()
{
    const QString folder = folderIn(runtime, "run");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
}

void TestSingleEditor::oneEditorPerDataFolder()
{
    TempDir dir;
    auto first = std::make_unique<SingleEditor>(folderIn(dir, "data/"));
    QVERIFY(first->lock());
    QVERIFY(QFile::exists(folderIn(dir, "data/kestrin-editor.lock")));

    SingleEditor second(folderIn(dir, "data"));
    QVERIFY2(!second.lock(), "the same folder, written another way");
    SingleEditor elsewhere(folderIn(dir, "other"));
    QVERIFY(elsewhere.lock());

    first.reset();  // the editor ends
    QVERIFY(!QFile::exists(folderIn(dir, "data/kestrin-editor.lock")));
    QVERIFY(second.lock());
}

void TestSingleEditor::lockOfAnEditorThatDiedIsTakenOver()
{
    TempDir dir;
    const QString folder = folderIn(dir, "data");
    const QString lockPath = folder + "/kestrin-editor.lock";
    QByteArray contents;
    {
        SingleEditor running(folder);
        QVERIFY(running.lock());
        QFile lockFile(lockPath);
        QVERIFY(lockFile.open(QIODevice::ReadOnly));
        contents = lockFile.readAll();
    }
    // The same lock, left by an editor that was killed: its process is gone.
    contents.replace(0, contents.indexOf('\n'), QByteArray::number(deadProcessId()));
    QFile lockFile(lockPath);
    QVERIFY(lockFile.open(QIODevice::WriteOnly));
    lockFile.write(contents);
    lockFile.close();

    SingleEditor next(folder);
    QVERIFY(next.lock());
}

void TestSingleEditor::lockFileLeftOverIsTakenOver_data()
{
    QTest::addColumn<AtLockName>("atName");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("taken");
    QTest::newRow("empty (killed before its first write)") << AtLockName::File << QByteArray() << true;
    QTest::newRow("garbage") << AtLockName::File << QByteArray("\xff\xfe garbage\n\n\n") << true;
    QTest::newRow("another host's lock")
        << AtLockName::File << QByteArray("1\nkestrin-editor\nfar-away.example\n4a6c\n") << true;
    // Not a lock file: refused at once with a message naming it.
    QTest::newRow("folder") << AtLockName::Folder << QByteArray() << false;
    QTest::newRow("dangling link") << AtLockName::DanglingLink << QByteArray() << false;
    QTest::newRow("FIFO") << AtLockName::Fifo << QByteArray() << false;
}

void TestSingleEditor::lockFileLeftOverIsTakenOver()
{
    QFETCH(AtLockName, atName);
    QFETCH(QByteArray, contents);
    QFETCH(bool, taken);
    TempDir dir;
    const QString folder = folderIn(dir, "data");
    const QString lockPath = folder + "/kestrin-editor.lock";
    QVERIFY(QDir().mkpath(folder));
    switch (atName) {
    case AtLockName::File: {
        QFile file(lockPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        break;
    }
    case AtLockName::Folder:
        QVERIFY(QDir().mkpath(lockPath));
        break;
    case AtLockName::DanglingLink:
        QVERIFY(QFile::link(folder + "/gone", lockPath));
        break;
    case AtLockName::Fifo:
        kestrin::test::makeFifo(lockPath.toStdString());
        break;
    }

    kestrin::test::HangGuard guard(20);
    SingleEditor editor(folder);
    QCOMPARE(editor.lock(), taken);
    if (taken)
        return;
    QVERIFY(!editor.heldByAnother());
    QVERIFY2(editor.refusalText().startsWith(
                 "The editor cannot lock its data folder: the lock file " + lockPath + " cannot be used ("),
             qPrintable(editor.refusalText()));
    QVERIFY(!QFile::exists(folder + "/gone"));
}

// Whoever else listens at the socket's name is not asked (nor told that the
// editor was started).
void TestSingleEditor::secondStartAsksOnlyAnEditorOfThisUser()
{
    const auto nobody = kestrin::test::anotherUser();
    if (!nobody)
        QSKIP("needs root to run a listener as another user");
    TempDir dir;
    const QString folder = folderIn(dir, "data");
    SingleEditor running(folder);
    QVERIFY(running.lock());  // locked, and another user's program listens in its place
    const sockaddr_un address = addressOf(running.serverName());
    ::unlink(address.sun_path);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QCOMPARE(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        if (!kestrin::test::become(*nobody) || ::listen(listener, 1) != 0)
            ::_exit(1);
        for (;;) {
            const int client = ::accept(listener, nullptr, nullptr);
            char request[16];
            [[maybe_unused]] const ssize_t got = ::recv(client, request, sizeof request, 0);
            [[maybe_unused]] const ssize_t sent = ::send(client, "ok\n", 3, MSG_NOSIGNAL);
            ::close(client);
        }
    }
    ::close(listener);

    SingleEditor second(folder);
    QVERIFY(!second.lock());
    QVERIFY(second.heldByAnother());
    const bool answered = second.bringRunningToFront(2000);
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    ::unlink(address.sun_path);
    QVERIFY(!answered);
}

// A program of another user that reaches the socket (its folder and the
// socket opened to all by mistake) gets no answer and moves no window.
void TestSingleEditor::editorAnswersOnlyThisUser()
{
    const auto nobody = kestrin::test::anotherUser();
    if (!nobody)
        QSKIP("needs root to connect as another user");
    TempDir dir;
    const QString folder = folderIn(dir, "data");
    SingleEditor running(folder);
    QVERIFY(running.lock());
    QWidget window;
    window.showMinimized();
    running.answerRequests(&window);
    const QString name = running.serverName();
    const QString runtime = QFileInfo(name).path();
    QFile::setPermissions(name, QFileDevice::Permissions(0x6666));
    QFile::setPermissions(runtime, QFile::permissions(runtime) | QFileDevice::ExeOther);
    QString parent = QFileInfo(runtime).path();
    QFile::setPermissions(parent, QFile::permissions(parent) | QFileDevice::ExeOther);

    const sockaddr_un address = addressOf(name);
    int pipeEnds[2];
    QCOMPARE(::pipe(pipeEnds), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        char outcome = 'x';  // could not ask
        timeval limit{3, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        if (kestrin::test::become(*nobody) &&
            ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            ::send(fd, "front\n", 6, MSG_NOSIGNAL) == 6) {
            char answer[4] = {};
            outcome = ::recv(fd, answer, 3, 0) == 3 && std::memcmp(answer, "ok\n", 3) == 0 ? 'a' : 'n';
        }
        [[maybe_unused]] const ssize_t sent = ::write(pipeEnds[1], &outcome, 1);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    char outcome = 0;
    const auto told = [&] {
        pollfd ready{pipeEnds[0], POLLIN, 0};
        return outcome != 0 || (::poll(&ready, 1, 0) == 1 && ::read(pipeEnds[0], &outcome, 1) == 1);
    };
    QTRY_VERIFY_WITH_TIMEOUT(told(), 10000);
    ::close(pipeEnds[0]);
    ::waitpid(other, nullptr, 0);
    QCOMPARE(outcome, 'n');
    QVERIFY(window.isMinimized());
}

void TestSingleEditor::secondStartBringsTheRunningEditorToTheFront()
{
    TempDir dir;
    const QString folder = folderIn(dir, "data");
    SingleEditor running(folder);
    QVERIFY(running.lock());
    QWidget window;
    window.showMinimized();
    running.answerRequests(&window);
    QVERIFY(window.isMinimized());

    // The second start waits for the answer, so it runs beside this event loop.
    std::atomic<int> outcome{-1};
    std::thread second([&] {
        SingleEditor other(folder);
        outcome = !other.lock() && other.bringRunningToFront(5000) ? 1 : 0;
    });
    QTRY_VERIFY_WITH_TIMEOUT(outcome != -1, 10000);
    second.join();
    QCOMPARE(outcome.load(), 1);
    QVERIFY(!window.isMinimized());
    QVERIFY(window.isVisible());
}

void TestSingleEditor::editorThatDoesNotAnswerIsReported()
{
    TempDir dir;
    const QString folder = folderIn(dir, "data");
    SingleEditor running(folder);
    QVERIFY(running.lock());  // locked, but not listening yet

    SingleEditor second(folder);
    QVERIFY(!second.lock());
    QVERIFY(!second.bringRunningToFront(200));
    QCOMPARE(second.alreadyRunningText(),
             "Kestrin Editor is already running with the data folder " + folder
                 + "/. Use that window, or close it before starting the editor again.");
}

void TestSingleEditor::secondProgramStartEndsWithoutTouchingAFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("configure");  // the running editor is asked for its configure dialog
    QTest::newRow("no arguments") << QStringList() << false;
    QTest::newRow("Config") << QStringList{"Config"} << false;
    // The desktop entry's "Configure Reminders" action.
    QTest::newRow("--configure") << QStringList{"--configure"} << true;
}

// The real program, started while an editor runs on its data folder: it
// asks that editor to the front and ends, reading and writing nothing.
void TestSingleEditor::secondProgramStartEndsWithoutTouchingAFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, configure);
    TempDir dir;
    const QString home = folderIn(dir, "home");
    const QString folder = home + "/Documents/Ardwell/Kestrin";
    SingleEditor running(folder);
    QVERIFY(running.lock());
    QWidget window;
    window.showMinimized();
    running.answerRequests(&window);
    bool configureAsked = false;
    connect(&running, &SingleEditor::configureRequested, this, [&] { configureAsked = true; });

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.start(KESTRIN_EDITOR_PATH, arguments);
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(program.state() == QProcess::NotRunning, 30000);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(!window.isMinimized());
    QTRY_COMPARE(configureAsked, configure);  // signalled after the answer, from the event loop
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"kestrin-editor.lock"});
}

// Programs that connect and send nothing, or half a request, are dropped
// after the time for a request; a second start then still gets its answer.
void TestSingleEditor::idleClientsAreDroppedAndARealRequestIsStillAnswered()
{
    ServingEditor editor({300, 8, 100});
    QVERIFY(editor.start());

    const std::vector<int> idle = clientsOf(editor.running.serverName(), 250);
    QCOMPARE(int(idle.size()), 250);
    QVERIFY(std::find(idle.begin(), idle.end(), -1) == idle.end());
    const std::vector<int> partial = clientsOf(editor.running.serverName(), 1, "fro");
    QCOMPARE(int(partial.size()), 1);
    QTRY_COMPARE_WITH_TIMEOUT(countClosed(idle), 250, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(countClosed(partial), 1, 30000);
    closeAll(idle);
    closeAll(partial);
    QVERIFY2(editor.window.isMinimized(), "half a request moves no window");

    QCOMPARE(askRunningEditor(editor.folder), 1);
    QVERIFY(!editor.window.isMinimized());
}

// Beyond the clients served at once, a new one is closed unanswered at once;
// a served one that leaves makes room for the next.
void TestSingleEditor::clientsBeyondTheLimitAreClosedAtOnce()
{
    ServingEditor editor({600000, 8, 100});  // no time-out within the test
    QVERIFY(editor.start());

    const std::vector<int> clients = clientsOf(editor.running.serverName(), 20);
    QCOMPARE(int(clients.size()), 20);
    QTRY_COMPARE_WITH_TIMEOUT(countClosed(clients), 12, 30000);
    QCOMPARE(askRunningEditor(editor.folder), 0);  // every place taken
    QVERIFY(editor.window.isMinimized());
    QCOMPARE(countClosed(clients), 12);

    // The waiting ones give up: the editor sees each leave and closes it.
    for (const int fd : clients)
        ::shutdown(fd, SHUT_WR);
    QTRY_COMPARE_WITH_TIMEOUT(countClosed(clients), 20, 30000);
    closeAll(clients);
    QCOMPARE(askRunningEditor(editor.folder), 1);
    QVERIFY(!editor.window.isMinimized());
}

// With no descriptor left for a waiting connection, the editor leaves its
// socket alone for a while instead of asking it again and again; once one
// is free again, the waiting start gets its answer.
void TestSingleEditor::editorWithNoDescriptorLeftWaitsInsteadOfSpinning()
{
    ServingEditor editor({5000, 8, 200});
    QVERIFY(editor.start());
    auto* listener = editor.running.findChild<QSocketNotifier*>();
    QVERIFY(listener);
    // With no descriptor left, the sanitizer cannot check a call on an object
    // it meets the first time: it has met this one.
    QVERIFY(listener->isEnabled());
    int reports = 0;  // how often the waiting connection was reported
    connect(listener, &QSocketNotifier::activated, this, [&reports] { ++reports; });

    const int client = connectTo(editor.running.serverName());  // queued at the socket, not yet accepted
    QVERIFY(client >= 0);
    QCOMPARE(::send(client, "front\n", 6, MSG_NOSIGNAL), 6);
    {
        NoDescriptorLeft full;
        QTest::qWait(500);
    }
    QVERIFY2(reports < 50, qPrintable(QString::number(reports) + " reports of the waiting connection"));
    QByteArray answer;
    const auto answered = [&] {
        char buffer[4];
        const ssize_t n = ::recv(client, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0)
            answer.append(buffer, n);
        return n == 0 || answer.size() >= 3;  // closed, or the whole answer
    };
    QTRY_VERIFY_WITH_TIMEOUT(answered(), 30000);
    QCOMPARE(answer, QByteArray("ok\n"));
    ::close(client);
    QVERIFY(!editor.window.isMinimized());
}

void TestSingleEditor::lockFileOfAnotherUserKeepsTheFolderLocked_data()
{
    QTest::addColumn<bool>("shared");  // the data folder is open to all, and another user's editor runs on it
    QTest::addColumn<bool>("refused");
    QTest::newRow("another user's editor holds the lock") << true << true;
    // Read-only to this user: locked in the user's runtime folder instead.
    QTest::newRow("a folder that takes no new file") << false << false;
}

// A data folder that two users share: while one runs the editor on it, the
// other's start is refused rather than locked elsewhere.
void TestSingleEditor::lockFileOfAnotherUserKeepsTheFolderLocked()
{
    QFETCH(bool, shared);
    QFETCH(bool, refused);
    const auto nobody = kestrin::test::anotherUser();
    if (!nobody)
        QSKIP("needs root to start the editor as another user");
    TempDir dir;
    const QString home = folderIn(dir, "home");
    const QString folder = home + "/Documents/Ardwell/Kestrin";
    QVERIFY(QDir().mkpath(folder));
    const auto all = QFileDevice::Permissions(0x7777);
    const auto readAll = QFileDevice::Permissions(0x7555);
    for (QString open = folder; open.size() >= int(dir.path().string().size()); open = QFileInfo(open).path())
        QVERIFY(QFile::setPermissions(open, open == folder && shared ? all : readAll));
    const QString runtime = folderIn(dir, "run");
    QVERIFY(QDir().mkpath(runtime));
    QCOMPARE(::chown(QFile::encodeName(runtime).constData(), nobody->uid, nobody->gid), 0);
    std::unique_ptr<SingleEditor> running;
    if (shared) {
        running = std::make_unique<SingleEditor>(folder);
        QVERIFY(running->lock());
        QCOMPARE(QFile::permissions(folder + "/kestrin-editor.lock") & all,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    }

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("XDG_RUNTIME_DIR", runtime);
    environment.insert("LC_ALL", "C.UTF-8");
    environment.insert("LANGUAGE", "");
    program.setProcessEnvironment(environment);
    const kestrin::test::OtherUser user = *nobody;
    program.setChildProcessModifier([user] {
        if (!kestrin::test::become(user))
            ::_exit(99);
    });
    program.start(KESTRIN_EDITOR_PATH, {"--address-book-update"});
    QVERIFY(program.waitForStarted());
    QVERIFY(program.waitForFinished(60000));
    const QString said = QString::fromUtf8(program.readAllStandardError());
    const QString refusal = "kestrin-editor: The editor cannot lock its data folder: the lock file " + folder
                            + "/kestrin-editor.lock cannot be used (Permission denied). Remove it, then start "
                              "the editor again.\n";
    QCOMPARE(said, refused ? refusal : QString());  // else nothing to update, and nothing to say
    QCOMPARE(program.exitCode(), refused ? 1 : 0);
}

QTEST_MAIN(TestSingleEditor)
#include "test_singleeditor.moc"
