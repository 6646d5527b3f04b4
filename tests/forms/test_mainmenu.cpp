// The main window's Print, Backup Data File, Where is My Data File? and About
// commands, run from its menu as a user runs them.
#include "forms/AboutBx.h"
#include "forms/DataLoc.h"
#include "forms/PrintList.h"
#include "support/EditorFixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>

#include <fstream>
#include <iterator>

using namespace kestrin;
using namespace kestrin::test;

namespace {

// Reads the whole file in binary mode into one string, so the backup and the data file can be
// compared byte for byte; a file that cannot be opened gives an empty string.
std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gets the PDF's text by running the pdftotext tool with layout kept and "-" as the output, which
// sends the text to standard output, and waits at most 60 seconds; if the tool is absent or fails,
// the result is empty.
QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class MainMenuTest : public QObject {
    Q_OBJECT

private slots:
    void printWritesThePdfWithoutAPrinter();
    void backupWritesTheChosenFile();
    void whereIsMyDataFileShowsThePath();
    void aboutShowsTheAboutBox();
};

void MainMenuTest::printWritesThePdfWithoutAPrinter()
{
    EditorFixture f;
    const PrinterTarget target = PrinterTarget::Current(f.context->where.DataFolder);
    // An empty PDF path means the print would go to a real printer, so the test skips instead.
    if (target.pdfPath.isEmpty())
        QSKIP("this machine has a printer; the test prints only to the PDF file");
    f.writeEvents({{"Bob", {1990, 5, 6}}, {"Ann", {1985, 1, 2}}});
    f.showAndActivate();
    // Clears what loading reported, so the comparison sees only what the Print command says.
    f.messages.clear();
    f.form->PrintList1->trigger();
    const std::string pdf = f.context->where.DataFolder + "KestrinList.pdf";
    QCOMPARE(f.messages.texts(), std::vector<std::string>{"Use " + pdf + "?"});
    const QString text = pdfText(QString::fromStdString(pdf));
    // In the order of the lists, which is that of the file until a sort.
    QCOMPARE(f.listTexts(false), (QStringList{"Bob", "Ann"}));
    // Checking that Bob is found, and is found before Ann, shows the PDF follows the list order
    // rather than the alphabet; on failure the whole extracted text is printed.
    QVERIFY2(text.indexOf("Bob") >= 0 && text.indexOf("Bob") < text.indexOf("Ann"), qPrintable(text));
}

void MainMenuTest::backupWritesTheChosenFile()
{
    EditorFixture f;
    f.writeEvents({{"Bob", {1990, 5, 6}}, {"Ann", {1985, 1, 2}}});
    f.showAndActivate();
    f.messages.clear();
    QString proposed;
    bool seen = false;
    // Any modal window other than the file dialog is closed, so the command cannot wait forever;
    // seen records that some modal window appeared.
    whenModalShown(
        [&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            if (!dialog) {
                modal.close();
                return;
            }
            // The file the dialog selects before anyone acts is the proposed backup path, and
            // accepting keeps it as the target.
            proposed = dialog->selectedFiles().value(0);
            static_cast<QDialog*>(dialog)->accept();
        },
        &seen);
    f.form->BackupDataFile1->trigger();
    QVERIFY(seen);
    const std::string expected = f.context->where.DataFolder + "KESTRIN32.bak";
    QCOMPARE(proposed.toStdString(), expected);
    QVERIFY(f.messages.log.empty());
    // The backup must equal the data file byte for byte.
    QCOMPARE(slurp(expected), slurp(f.context->where.DataFileName));
}

void MainMenuTest::whereIsMyDataFileShowsThePath()
{
    EditorFixture f;
    f.writeEvents({{"Ann", {1985, 1, 2}}});
    f.showAndActivate();
    QString memo;
    whenModalShown([&](QWidget& modal) {
        // The memo is filled when the dialog becomes the active window.
        if (auto* form = qobject_cast<TDataLocForm*>(&modal)) {
            // Activating the dialog triggers the fill, and qWaitFor polls up to five seconds for
            // the memo to become non-empty; memo stays empty if that never happens.
            form->activateWindow();
            if (QTest::qWaitFor([form] { return !form->Memo1->toPlainText().isEmpty(); }, 5000))
                memo = form->Memo1->toPlainText();
        }
        modal.close();
    });
    f.form->WhereisMyDataFile1->trigger();
    QCOMPARE(memo, " " + QString::fromStdString(f.context->where.DataFileName));  // a path that names the file
}

void MainMenuTest::aboutShowsTheAboutBox()
{
    EditorFixture f;
    f.writeEvents({{"Ann", {1985, 1, 2}}});
    f.showAndActivate();
    QString version;
    whenModalShown([&](QWidget& modal) {
        if (auto* box = qobject_cast<TAboutBox*>(&modal))
            version = box->lblversion->text();
        modal.close();
    });
    f.form->About1->trigger();
    // Only the prefix is checked, so the test does not depend on the version number itself.
    QVERIFY(version.startsWith("Version "));
}

QTEST_MAIN(MainMenuTest)
#include "test_mainmenu.moc"
