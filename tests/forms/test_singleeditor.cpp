// One editor per data folder: the lock, its take-over from a dead editor,
// and a second start that brings the running editor to the front.
#include "forms/SingleEditor.h"
#include "support/FakeSystemInfo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include <atomic>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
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

} // namespace

class TestSingleEditor : public QObject {
    Q_OBJECT
private slots:
    void oneEditorPerDataFolder();
    void lockOfAnEditorThatDiedIsTakenOver();
    void secondStartBringsTheRunningEditorToTheFront();
    void editorThatDoesNotAnswerIsReported();
    void secondProgramStartEndsWithoutTouchingAFile_data();
    void secondProgramStartEndsWithoutTouchingAFile();
};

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

QTEST_MAIN(TestSingleEditor)
#include "test_singleeditor.moc"
