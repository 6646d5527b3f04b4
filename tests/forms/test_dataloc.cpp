/*
 * These tests cover the data location dialog, which is built from a set of locations and a message
 * sink. Its memo shows the data file path after one space and is filled again on each activation.
 * Copy puts the data folder on the clipboard, keeping its letter case. Open Folder calls the
 * dialog's openFolder function, and when no program to show folders is on PATH, it reports that in
 * a message instead. Close rejects the dialog.
 */
#include "forms/DataLoc.h"
#include "support/FakeMessages.h"
#include "support/FakeSystemInfo.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace kestrin;

namespace {

Locations locationsOf(const QString& dataFile)
{
    // The folder is everything up to and including the last slash, so "/d/KESTRIN32.DAT" gives
    // "/d/".
    Locations where;
    where.DataFileName = dataFile.toStdString();
    where.DataFolder = dataFile.left(dataFile.lastIndexOf('/') + 1).toStdString();
    return where;
}

// Makes w the active window and waits until it is.
bool activate(QWidget& w)
{
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

} // namespace

class DataLocTest : public QObject {
    Q_OBJECT

private slots:
    void memoShowsThePathInItsOwnCase_data();
    void memoShowsThePathInItsOwnCase();
    void memoIsRefilledOnEveryActivation();
    void copiesTheFolderInItsOwnCase();
    void opensTheDataFolder();
    void noProgramToOpenTheFolderIsSaid();
    void closeButtonClosesTheDialog();

private:
    // One message fake is shared by every test slot, so the tests that check it clear it first.
    test::FakeMessages messages;
};

void DataLocTest::memoShowsThePathInItsOwnCase_data()
{
    QTest::addColumn<QString>("dataFile");
    // A lowered path names no file where letter cases differ.
    QTest::newRow("capitals") << "/home/Tester/Documents/Ardwell/Kestrin/KESTRIN32.DAT";
    QTest::newRow("accented capitals") << QString::fromUtf8("/home/ÉLODIE/Dokumente/ÄRDWELL/Kestrin/KESTRIN32.DAT");
    QTest::newRow("outside Windows-1252") << QString::fromUtf8("/home/Юлия/Документы/Ardwell/Kestrin/KESTRIN32.DAT");
}

void DataLocTest::memoShowsThePathInItsOwnCase()
{
    QFETCH(QString, dataFile);
    const Locations where = locationsOf(dataFile);
    TDataLocForm form(where, messages);
    form.show();
    QVERIFY(activate(form));
    // The memo shows the path after a single leading space, with its letters exactly as given.
    QCOMPARE(form.Memo1->toPlainText(), " " + dataFile);
}

void DataLocTest::memoIsRefilledOnEveryActivation()
{
    const Locations where = locationsOf("/data/Kestrin/KESTRIN32.DAT");
    TDataLocForm form(where, messages);
    form.show();
    QVERIFY(activate(form));
    form.Memo1->setFocus();
    // The memo is typed over; after another window is activated and then this one again, the memo
    // must hold the path once more.
    QTest::keyClicks(form.Memo1, "typed over");
    QVERIFY(form.Memo1->toPlainText().contains("typed over"));

    QWidget other;
    other.show();
    QVERIFY(activate(other));
    QVERIFY(activate(form));
    QCOMPARE(form.Memo1->toPlainText(), QString(" /data/Kestrin/KESTRIN32.DAT"));
}

void DataLocTest::copiesTheFolderInItsOwnCase()
{
    const QString file = QString::fromUtf8("/home/Zoë/Documents/Ardwell/Kestrin/KESTRIN32.DAT");
    const Locations where = locationsOf(file);
    TDataLocForm form(where, messages);
    form.show();
    QVERIFY(activate(form));
    QApplication::clipboard()->setText("before");
    QTest::mouseClick(form.CopyCMD, Qt::LeftButton);
    // The folder keeps its trailing slash, its capitals and its non-ASCII letters, and Edit1 stays
    // hidden.
    QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8("/home/Zoë/Documents/Ardwell/Kestrin/"));
    QVERIFY(form.Edit1->isHidden());
}

void DataLocTest::opensTheDataFolder()
{
    const Locations where = locationsOf("/srv/Users/Bob/KESTRIN32.DAT");
    TDataLocForm form(where, messages);
    QStringList opened;
    // The lambda replaces the dialog's openFolder function and records the folder it receives.
    form.openFolder = [&](const QString& folder) {
        opened << folder;
        return true;
    };
    form.show();
    // The log is cleared after show, so only messages caused by the click count.
    messages.clear();
    QTest::mouseClick(form.OpenFolderCMD, Qt::LeftButton);
    QCOMPARE(opened, QStringList{"/srv/Users/Bob/"});
    QVERIFY(messages.log.empty());
}

// A desktop without xdg-open (a bare window manager, a minimal install):
// the click must not go unanswered.
void DataLocTest::noProgramToOpenTheFolderIsSaid()
{
    test::TempDir emptyPath;
    const QByteArray path = qgetenv("PATH");
    // PATH points at an empty folder, so no folder-opening program can be found. It is restored
    // right after the click and before the checks, since a failing check returns early.
    qputenv("PATH", QFile::encodeName(QString::fromStdString(emptyPath.folder())));
    const Locations where = locationsOf("/srv/Users/Bob/KESTRIN32.DAT");
    TDataLocForm form(where, messages);
    form.show();
    messages.clear();
    QTest::mouseClick(form.OpenFolderCMD, Qt::LeftButton);
    qputenv("PATH", path);
    // The message uses \r\n line breaks and names the folder.
    QCOMPARE(messages.texts(), std::vector<std::string>{
                                   "No program to show folders was found, so the data folder could not be opened:\r\n"
                                   "/srv/Users/Bob/\r\n\r\nInstall xdg-utils and a file manager, or copy the path "
                                   "with Copy Path to Clipboard."});
    QVERIFY(form.isVisible());
}

void DataLocTest::closeButtonClosesTheDialog()
{
    const Locations where = locationsOf("/d/KESTRIN32.DAT");
    TDataLocForm form(where, messages);
    form.show();
    QVERIFY(form.isVisible());
    QTest::mouseClick(form.CloseCMD, Qt::LeftButton);
    QVERIFY(!form.isVisible());
    // Close leaves the dialog hidden with a Rejected result.
    QCOMPARE(form.result(), int(QDialog::Rejected));
}

QTEST_MAIN(DataLocTest)
#include "test_dataloc.moc"
