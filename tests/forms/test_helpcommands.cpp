// The help commands of the main window and the configure dialog, and the
// main window coming back from the help window.
#include "forms/MainEdit.h"
#include "forms/HTMLpopup.h"

#include "components/HtmlViewer.h"
#include "components/ListBox.h"
#include "support/EditorFixture.h"

#include <QAction>
#include <QTest>

#include <filesystem>
#include <fstream>

using namespace kestrin;
using kestrin::test::EditorFixture;

namespace {

// Writes a small contents page where the help looks for it, so tests need not rely on the page
// extracted at creation.
void writeContentsPage(const EditorFixture& f)
{
    std::ofstream(f.context->help.HelpHtmlFolder + "kestrin.html")
        << "<html><head><title>Kestrin</title></head><body>Contents</body></html>";
}

// Only the file name after the last '/' of the page the help window shows.
QString shownPage(const EditorFixture& f)
{
    return f.context->HtmlPopupForm->Viewer->currentFile().section(QLatin1Char('/'), -1);
}

} // namespace

class TestHelpCommands : public QObject {
    Q_OBJECT

private slots:
    void creationSetsUpTheHelpInTheDataFolder();
    void contentsItemAndF1OpenTheContentsPage();
    void comingBackFromTheHelpWindowReloadsTheDataFile();
};

void TestHelpCommands::creationSetsUpTheHelpInTheDataFolder()
{
    EditorFixture f;
    const HtmlHelp& help = f.context->help;
    // The help folders sit inside the program's data folder, and creating them reported nothing.
    QCOMPARE(help.HelpHtmlFolder, f.context->where.DataFolder + "html/");
    QVERIFY(std::filesystem::is_directory(help.HelpImagesFolder));
    QCOMPARE(help.ProgramIniName, f.context->where.DataFolder + "kestrin-editor.ini");
    QVERIFY(f.messages.log.empty());
}

void TestHelpCommands::contentsItemAndF1OpenTheContentsPage()
{
    EditorFixture f;
    f.writeEvents({{"Anna", {1980, 3, 14}}});
    f.showAndActivate();
    const std::string contents = f.context->help.HelpHtmlFolder + "kestrin.html";
    // Removing the page shows that Contents reports the missing page and opens no window.
    QVERIFY(std::filesystem::exists(contents));  // extracted at creation
    std::filesystem::remove(contents);
    f.form->Contents1->trigger();
    QCOMPARE(f.messages.texts(), std::vector<std::string>{missingPageText(contents)});
    // A missing page leaves no help window behind.
    QVERIFY(f.context->HtmlPopupForm.isNull());

    writeContentsPage(f);
    f.form->Contents1->trigger();
    QVERIFY(f.context->HtmlPopupForm);
    QCOMPARE(shownPage(f), QStringLiteral("kestrin.html"));
    // Deleting the window nulls the context's pointer, so F1 below must create a new one.
    delete f.context->HtmlPopupForm.data();

    f.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    // F1 on the main window opens the same contents page as the menu item.
    QTest::keyClick(f.form.get(), Qt::Key_F1);
    QVERIFY(f.context->HtmlPopupForm);
    QCOMPARE(shownPage(f), QStringLiteral("kestrin.html"));
    delete f.context->HtmlPopupForm.data();
}

void TestHelpCommands::comingBackFromTheHelpWindowReloadsTheDataFile()
{
    EditorFixture f;
    f.writeEvents({{"Anna", {1980, 3, 14}}, {"Bert", {1975, 6, 2}}});
    f.showAndActivate();
    QCOMPARE(f.listTexts(false), (QStringList{"Anna", "Bert"}));
    writeContentsPage(f);
    f.form->Contents1->trigger();
    // The help window must be active first, so that activating the main window afterwards counts
    // as coming back to it.
    QVERIFY(QTest::qWaitForWindowActive(f.context->HtmlPopupForm.data()));

    // The companion program, or another copy of this one, changed the file.
    f.writeEvents({{"Zoe", {2000, 1, 1}}});
    f.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    // Polled, because the reload happens when the activation event is handled.
    QTRY_COMPARE(f.listTexts(false), QStringList{"Zoe"});
    QVERIFY(f.context->HtmlPopupForm);  // the help window stays open
    delete f.context->HtmlPopupForm.data();
}

QTEST_MAIN(TestHelpCommands)
#include "test_helpcommands.moc"
