#include "forms/DataLoc.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace kestrin;

namespace {

Locations locationsOf(const QString& dataFile)
{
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
    void memoShowsThePathWithOnlyAToZLowered_data();
    void memoShowsThePathWithOnlyAToZLowered();
    void memoIsRefilledOnEveryActivation();
    void copiesTheFolderInItsOwnCase();
    void opensTheDataFolder();
    void closeButtonClosesTheDialog();
};

void DataLocTest::memoShowsThePathWithOnlyAToZLowered_data()
{
    QTest::addColumn<QString>("dataFile");
    QTest::addColumn<QString>("memo");
    QTest::newRow("capitals lowered")
        << "/home/Tester/Documents/Ardwell/Kestrin/KESTRIN32.DAT"
        << " /home/tester/documents/ardwell/kestrin/kestrin32.dat";
    QTest::newRow("accented capitals kept")
        << QString::fromUtf8("/home/ÉLODIE/Dokumente/ÄRDWELL/Kestrin/KESTRIN32.DAT")
        << QString::fromUtf8(" /home/Élodie/dokumente/Ärdwell/kestrin/kestrin32.dat");
}

void DataLocTest::memoShowsThePathWithOnlyAToZLowered()
{
    QFETCH(QString, dataFile);
    QFETCH(QString, memo);
    const Locations where = locationsOf(dataFile);
    TDataLocForm form(where);
    form.show();
    QVERIFY(activate(form));
    QCOMPARE(form.Memo1->toPlainText(), memo);
}

void DataLocTest::memoIsRefilledOnEveryActivation()
{
    const Locations where = locationsOf("/data/Kestrin/KESTRIN32.DAT");
    TDataLocForm form(where);
    form.show();
    QVERIFY(activate(form));
    form.Memo1->setFocus();
    QTest::keyClicks(form.Memo1, "typed over");
    QVERIFY(form.Memo1->toPlainText().contains("typed over"));

    QWidget other;
    other.show();
    QVERIFY(activate(other));
    QVERIFY(activate(form));
    QCOMPARE(form.Memo1->toPlainText(), QString(" /data/kestrin/kestrin32.dat"));
}

void DataLocTest::copiesTheFolderInItsOwnCase()
{
    const QString file = QString::fromUtf8("/home/Zoë/Documents/Ardwell/Kestrin/KESTRIN32.DAT");
    const Locations where = locationsOf(file);
    TDataLocForm form(where);
    form.show();
    QVERIFY(activate(form));
    QApplication::clipboard()->setText("before");
    QTest::mouseClick(form.CopyCMD, Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8("/home/Zoë/Documents/Ardwell/Kestrin/"));
    QVERIFY(form.Edit1->isHidden());
}

void DataLocTest::opensTheDataFolder()
{
    const Locations where = locationsOf("/srv/Users/Bob/KESTRIN32.DAT");
    TDataLocForm form(where);
    QStringList opened;
    form.openFolder = [&](const QString& folder) { opened << folder; };
    form.show();
    QTest::mouseClick(form.OpenFolderCMD, Qt::LeftButton);
    QCOMPARE(opened, QStringList{"/srv/Users/Bob/"});
}

void DataLocTest::closeButtonClosesTheDialog()
{
    const Locations where = locationsOf("/d/KESTRIN32.DAT");
    TDataLocForm form(where);
    form.show();
    QVERIFY(form.isVisible());
    QTest::mouseClick(form.CloseCMD, Qt::LeftButton);
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Rejected));
}

QTEST_MAIN(DataLocTest)
#include "test_dataloc.moc"
