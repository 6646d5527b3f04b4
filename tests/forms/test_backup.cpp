/*
 * Tests for backing up the event store to a file the user picks. BackupDataFile takes the store, a
 * parent widget and a save-dialog runner. ScriptedDialog replaces the real dialog: it records each
 * SaveDialogSetup it is shown and returns a preset path, or nothing when no answer is set. Each
 * test builds a StoreFixture, runs the backup, then checks the dialog setup, the written bytes
 * against the fixture's array bytes, and the logged messages. The last test drives the real
 * RunSaveDialog, using a timer that inspects and accepts the modal QFileDialog.
 */
#include "support/StoreFixture.h"
#include "forms/BackupData.h"

#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include <filesystem>

using namespace kestrin;

namespace {

QString folderOf(const test::StoreFixture& f)
{
    // The folder string ends with a separator, so file names are appended to it directly.
    return QString::fromStdString(f.dir.folder());
}

// Not in name order: a backup sorted by name would put Al first, which
// writesEveryEventInItsCurrentOrder would catch.
const std::vector<std::pair<std::string, CivilDate>> kEvents = {
    {"Zelda", {1988, 3, 14}},
    {"Al", {2000, 1, 1}},
    {"Mia", {1975, 11, 30}},
};

// A save dialog that records how it was prepared and answers with a path.
struct ScriptedDialog {
    // Left unset, the runner returns no path, which the backup treats as a cancel.
    std::optional<QString> answer;
    std::vector<SaveDialogSetup> shown;
    SaveDialogRunner runner()
    {
        // Captures this, so the runner must not outlive the ScriptedDialog; each call appends one
        // setup.
        return [this](QWidget*, const SaveDialogSetup& setup) {
            shown.push_back(setup);
            return answer;
        };
    }
};

} // namespace

class BackupTest : public QObject {
    Q_OBJECT

private slots:
    void proposesTheDataFileNameWithBakInTheDataFolder();
    void writesEveryEventInItsCurrentOrder();
    void cancelWritesNothing();
    void refusesTheDataFileInAnyLetterCase_data();
    void refusesTheDataFileInAnyLetterCase();
    void usesATypedNameAsTyped();
    void replacesAnExistingFileWithoutAsking();
    void backupOfNoEventsIsEmpty();
    void changeFileExt_data();
    void changeFileExt();
    void realDialogIsPreparedAndReturnsTheChosenPath();
};

void BackupTest::proposesTheDataFileNameWithBakInTheDataFolder()
{
    test::StoreFixture f(kEvents);
    ScriptedDialog dialog;
    BackupDataFile(f.store, nullptr, dialog.runner());
    QCOMPARE(dialog.shown.size(), std::size_t{1});
    QCOMPARE(dialog.shown[0].nameFilter, QString("Backup files (*.bak)"));
    QCOMPARE(dialog.shown[0].folder, folderOf(f));
    // The proposed name is a full path: the data folder plus the data file's base name with .bak.
    QCOMPARE(dialog.shown[0].fileName, folderOf(f) + "KESTRIN32.bak");
}

void BackupTest::writesEveryEventInItsCurrentOrder()
{
    test::StoreFixture f(kEvents);
    const std::string dataBefore = test::StoreFixture::readBytes(f.where.DataFileName);
    ScriptedDialog dialog;
    dialog.answer = folderOf(f) + "KESTRIN32.bak";
    BackupDataFile(f.store, nullptr, dialog.runner());
    QVERIFY(f.messages.log.empty());
    const std::string backup = test::StoreFixture::readBytes(f.dir.folder() + "KESTRIN32.bak");
    // Three records of 40 bytes each give 120 bytes.
    QCOMPARE(backup.size(), std::size_t{3 * 40});
    QCOMPARE(backup, f.arrayBytes());
    QCOMPARE(backup.substr(1, 5), std::string("Zelda"));  // the order of recs, not sorted
    // Backing up must leave the data file byte for byte as it was.
    QCOMPARE(test::StoreFixture::readBytes(f.where.DataFileName), dataBefore);
}

void BackupTest::cancelWritesNothing()
{
    test::StoreFixture f(kEvents);
    ScriptedDialog dialog;
    BackupDataFile(f.store, nullptr, dialog.runner());
    QVERIFY(f.messages.log.empty());
    QVERIFY(!std::filesystem::exists(f.dir.folder() + "KESTRIN32.bak"));
}

void BackupTest::refusesTheDataFileInAnyLetterCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("the data file itself") << "KESTRIN32.DAT";
    QTest::newRow("lower case") << "kestrin32.dat";
    QTest::newRow("mixed case") << "Kestrin32.Dat";
}

void BackupTest::refusesTheDataFileInAnyLetterCase()
{
    QFETCH(QString, name);
    test::StoreFixture f(kEvents);
    const std::string dataBefore = test::StoreFixture::readBytes(f.where.DataFileName);
    // The in-memory array now differs from the file on disk, so if the backup wrote over the data
    // file, the next check would see it.
    f.store.DeleteRecord(0);  // a backup would now differ from the data file
    ScriptedDialog dialog;
    dialog.answer = folderOf(f) + name;
    BackupDataFile(f.store, nullptr, dialog.runner());
    QCOMPARE(f.messages.texts(), std::vector<std::string>{"Backup file has same name as the Data file"});
    QCOMPARE(f.messages.log[0].kind, test::FakeMessages::Kind::Simple);
    QCOMPARE(test::StoreFixture::readBytes(f.where.DataFileName), dataBefore);
    // On a case-sensitive file system these names would be new files; neither may have been
    // created.
    QVERIFY(!std::filesystem::exists(f.dir.folder() + "kestrin32.dat"));
    QVERIFY(!std::filesystem::exists(f.dir.folder() + "Kestrin32.Dat"));
}

void BackupTest::usesATypedNameAsTyped()
{
    test::StoreFixture f(kEvents);
    ScriptedDialog dialog;
    dialog.answer = folderOf(f) + "before-move";
    BackupDataFile(f.store, nullptr, dialog.runner());
    QCOMPARE(test::StoreFixture::readBytes(f.dir.folder() + "before-move"), f.arrayBytes());
    // A name without an extension is kept as typed; .bak is not added.
    QVERIFY(!std::filesystem::exists(f.dir.folder() + "before-move.bak"));
}

void BackupTest::replacesAnExistingFileWithoutAsking()
{
    test::StoreFixture f(kEvents);
    const std::string path = f.dir.folder() + "old.bak";
    // The 1000 bytes are longer than the 120-byte backup, so the comparison below shows the old
    // file was cut short, not just partly overwritten.
    std::ofstream(path, std::ios::binary) << std::string(1000, 'x');
    ScriptedDialog dialog;
    dialog.answer = QString::fromStdString(path);
    BackupDataFile(f.store, nullptr, dialog.runner());
    QVERIFY(f.messages.log.empty());
    QCOMPARE(test::StoreFixture::readBytes(path), f.arrayBytes());
}

void BackupTest::backupOfNoEventsIsEmpty()
{
    test::StoreFixture f;
    ScriptedDialog dialog;
    dialog.answer = folderOf(f) + "empty.bak";
    BackupDataFile(f.store, nullptr, dialog.runner());
    QVERIFY(std::filesystem::exists(f.dir.folder() + "empty.bak"));
    // An empty store still creates the file, with zero bytes.
    QCOMPARE(std::filesystem::file_size(f.dir.folder() + "empty.bak"), std::uintmax_t{0});
}

void BackupTest::changeFileExt_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("changed");
    QTest::newRow("extension replaced") << "/d/KESTRIN32.DAT" << "/d/KESTRIN32.bak";
    // Only the part after the last dot in the file name is replaced.
    QTest::newRow("last extension only") << "/d/a.b.DAT" << "/d/a.b.bak";
    QTest::newRow("none: added") << "/d/KESTRIN32" << "/d/KESTRIN32.bak";
    // A dot in a folder name is not taken as an extension, so .bak is added at the end.
    QTest::newRow("dot in a folder name") << "/d.x/KESTRIN32" << "/d.x/KESTRIN32.bak";
}

void BackupTest::changeFileExt()
{
    QFETCH(QString, path);
    QFETCH(QString, changed);
    QCOMPARE(QString::fromStdString(ChangeFileExt(path.toStdString(), ".bak")), changed);
}

void BackupTest::realDialogIsPreparedAndReturnsTheChosenPath()
{
    test::TempDir dir;
    const QString folder = QString::fromStdString(dir.folder());
    QString seenFolder, seenFilter;
    QStringList seenFiles;
    bool asksBeforeReplacing = true;
    QString suffix = "unset";
    // The zero-delay timer fires inside the modal dialog's event loop. If no QFileDialog is
    // active, nothing is recorded, and the initial values make the checks below fail.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seenFolder = dialog->directory().absolutePath();
        seenFilter = dialog->selectedNameFilter();
        seenFiles = dialog->selectedFiles();
        asksBeforeReplacing = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        suffix = dialog->defaultSuffix();
        // Accepting closes the dialog, so RunSaveDialog returns the selected file.
        static_cast<QDialog*>(dialog)->accept();
    });
    const auto chosen = RunSaveDialog(nullptr, {"Backup files (*.bak)", folder, folder + "KESTRIN32.bak"});
    // absolutePath has no trailing separator, while folder has one.
    QCOMPARE(seenFolder + "/", folder);
    QCOMPARE(seenFilter, QString("Backup files (*.bak)"));
    QCOMPARE(seenFiles, QStringList{folder + "KESTRIN32.bak"});
    QVERIFY(!asksBeforeReplacing);
    // An empty default suffix is what lets a typed name stay as typed.
    QCOMPARE(suffix, QString());
    QVERIFY(chosen.has_value());
    QCOMPARE(*chosen, folder + "KESTRIN32.bak");
}

QTEST_MAIN(BackupTest)
#include "test_backup.moc"
