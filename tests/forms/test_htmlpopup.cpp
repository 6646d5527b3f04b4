/*
 * Tests the help window. Each test builds a `Help`, which makes a fresh page folder, points an
 * `HtmlHelp` at it and passes a `QPointer` to `ShowHelpPage`. `ShowHelpPage` either creates the
 * one `THtmlPopupForm` or loads the new page into the window that already exists. The tests then
 * drive the window's menu items, its links, the keep-on-top button, find, copy, print and
 * placement. They check what the window shows, what the messages log records and what reaches the
 * settings file and the counted file calls. `Browser` stands in for the desktop so that web links
 * can be seen without opening anything.
 */
#include "forms/HTMLpopup.h"

#include "components/FindDialog.h"
#include "components/FormTopmost.h"
#include "components/HtmlViewer.h"
#include "forms/AppContext.h"
#include "help/HtmlHelp.h"
#include "platform/IniFile.h"
#include "support/FakeMessages.h"
#include "support/FakeSystemInfo.h"
#include "support/FaultyFileOps.h"

#include "support/PageFolder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace kestrin;
using kestrin::test::FakeMessages;
using kestrin::test::PageFolder;

namespace {

// The settings section and key that the keep-on-top choice is read from and written to.
const char* const section = "OPTIONS";
const char* const keepOnTopKey = "Keep HTML Form on Top";

// The help of one test: pages in a fresh data folder, the installer's state
// pointing there, the messages the user would see, and the one help window.
struct Help {
    // Members are built in declaration order, so `pages`, `messages` and `files` exist before
    // `help` is constructed from them.
    Help() : help(messages, "kestrin-editor", files)
    {
        help.HelpRoot = pages.folder().toStdString();
        help.HelpHtmlFolder = help.HelpRoot + "html/";
        help.HelpImagesFolder = help.HelpHtmlFolder + "images/";
        help.ProgramIniName = help.HelpRoot + "kestrin-editor.ini";
        // Creates html/ and html/images/ under the fresh page folder.
        QDir().mkpath(QString::fromStdString(help.HelpImagesFolder));
    }
    // Deletes a window still open at the end of the test. The `QPointer` is null if closing
    // already destroyed it.
    ~Help() { delete form.data(); }

    QString page(const QString& name, const QString& title, const QString& body)
    {
        // Pages go under html/, where the help looks for them.
        return pages.page(QStringLiteral("html/") + name, title, body);
    }
    void show(const QString& name)
    {
        // The window pointer is passed by reference, so the call can either create the window or
        // reuse it.
        ShowHelpPage(help, messages, form, help.HelpHtmlFolder + name.toStdString());
    }
    QString shown() const { return form->Viewer->currentFile().section(QLatin1Char('/'), -1); }
    // A fresh reader on each call, so it sees what is on disk at that moment.
    IniFile ini() const { return IniFile(help.ProgramIniName); }
    // Tells whether the window currently carries the stays-on-top hint.
    bool onTop() const { return form->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }
    void activate()
    {
        form->activateWindow();
        // Some tests need the window active, because its first activation applies the keep-on-top
        // choice.
        QVERIFY(QTest::qWaitForWindowActive(form.data()));
    }
    // Clicks at the middle of the first match of `text`; for "to two" that is position 3 of 0 to
    // 6. Fails, naming the text, if it is absent.
    void click(const QString& text)
    {
        HtmlViewer* viewer = form->Viewer;
        QTextCursor found = viewer->document()->find(text);
        QVERIFY2(!found.isNull(), qPrintable(text));
        QTextCursor middle(viewer->document());
        middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
        QTest::mouseClick(viewer->viewport(), Qt::LeftButton, {}, viewer->cursorRect(middle).center());
    }

    // Each `Help` gets its own fresh folder for pages and settings.
    PageFolder pages;
    FakeMessages messages;
    test::FaultyFileOps files;  // the real file system, counting each call
    HtmlHelp help;
    // Nulled when the window is destroyed, which is how the tests see that closing destroys it.
    QPointer<THtmlPopupForm> form;
};

// Counts page objects in a PDF. "[^s]" leaves out "/Type /Pages", the page tree node. Returns -1
// if there is no file, meaning nothing was printed.
int pdfPages(const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return -1;
    // Latin-1 maps each byte to one character, so binary content cannot break the count.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(in.readAll()).count(page));
}

} // namespace

// Stands in for the desktop's browser.
class Browser : public QObject {
    Q_OBJECT
public:
    // Each URL the desktop was asked to open, in order.
    QList<QUrl> opened;
public slots:
    // Named "open" to match the method name passed to `setUrlHandler`.
    void open(const QUrl& url) { opened << url; }
};

class TestHtmlPopup : public QObject {
    Q_OBJECT

private slots:
    void showHelpPage_oneWindowThatClosingDestroys();
    void showHelpPage_missingPageGivesTheMessageAndChangesNoWindow();
    void showHelpPage_theProgramKeepsItsOneWindowInItsContext();
    void linkPanel_everyLabelOpensItsPage_data();
    void linkPanel_everyLabelOpensItsPage();

    void history_backAndForwardFollowTheViewer();
    void history_eleventhPageDropsTheOldest();

    void keepOnTop_openingWritesNothing();
    void keepOnTop_changesFromMenuAndButtonAreWritten();
    void keepOnTop_failedWriteIsReportedAndTheStateStays_data();
    void keepOnTop_failedWriteIsReportedAndTheStateStays();

    void status_showsWhereTheLinkLeads();
    void links_webAddressesGoToTheDesktop_data();
    void links_webAddressesGoToTheDesktop();
    void links_desktopFailureSaysUnableToLogOn();
    void links_closeCommandClosesTheWindow();
    void links_toAMissingPageSayWhichPage();
    void history_backOrForwardToAPageDeletedSinceSaysSo();

    void find_reportsTheTextInQuotationMarks();
    void copy_asksAboveThirtyTwoThousandCharacters_data();
    void copy_asksAboveThirtyTwoThousandCharacters();
    void print_allPagesOfTheDialogPrintsTheWholePage();
    void print_aFullDiskKeepsTheEarlierPrintout();
    void placement_positionSurvivesCloseAndReopen();
    void files_pagesAndPlacementGoThroughTheHelpFiles();
};

// A second page reuses the same window; Exit destroys it; the next page then gets a new window
// with a new history.
void TestHtmlPopup::showHelpPage_oneWindowThatClosingDestroys()
{
    Help h;
    h.page(QStringLiteral("a.html"), QStringLiteral("A"), QStringLiteral("first"));
    h.page(QStringLiteral("b.html"), QStringLiteral("B"), QStringLiteral("second"));
    h.show(QStringLiteral("a.html"));
    QVERIFY(h.form);
    THtmlPopupForm* first = h.form;
    QVERIFY(first->isVisible());
    // The first page does not set the caption; it keeps its fixed text.
    QCOMPARE(first->windowTitle(), QStringLiteral(" Ardwell"));
    QCOMPARE(first->pnlStatus->text(), QString());
    h.show(QStringLiteral("b.html"));
    QCOMPARE(h.form.data(), first);
    QCOMPARE(h.shown(), QStringLiteral("b.html"));
    QCOMPARE(first->windowTitle(), QStringLiteral(" Ardwell"));  // loading keeps the caption

    first->Exit1->trigger();
    // Polled, because the window may be destroyed only once events are processed.
    QTRY_VERIFY(h.form.isNull());
    h.show(QStringLiteral("a.html"));
    QVERIFY(h.form);
    // One entry: the new window has no history from the old one.
    QCOMPARE(h.form->Viewer->history().size(), 1);  // the history went with the old window
    QVERIFY(h.messages.log.empty());
}

void TestHtmlPopup::showHelpPage_missingPageGivesTheMessageAndChangesNoWindow()
{
    Help h;
    const std::string missing = h.help.HelpHtmlFolder + "nothere.html";
    // The full path is passed directly, with no window open yet.
    ShowHelpPage(h.help, h.messages, h.form, missing);
    QVERIFY(h.form.isNull());
    QCOMPARE(h.messages.texts(), std::vector<std::string>{"The file " + missing +
                                                           " Doesn't exist\r\n\r\nContact Ardwell  (907) 555-0142"});
    // A plain message, not an error report.
    QVERIFY(h.messages.log[0].kind == FakeMessages::Kind::Simple);

    h.page(QStringLiteral("a.html"), QStringLiteral("A"), QStringLiteral("first"));
    h.show(QStringLiteral("a.html"));
    h.messages.clear();
    // With a window open, a missing page keeps the page shown and adds nothing to the history.
    ShowHelpPage(h.help, h.messages, h.form, missing);
    QCOMPARE(h.messages.log.size(), size_t(1));
    QCOMPARE(h.shown(), QStringLiteral("a.html"));
    QCOMPARE(h.form->Viewer->history().size(), 1);
}

// The overload that takes the program's context keeps its one window in `context.HtmlPopupForm`.
void TestHtmlPopup::showHelpPage_theProgramKeepsItsOneWindowInItsContext()
{
    kestrin::test::TempDir data;
    kestrin::test::FakeSystemInfo system;
    system.executable = "/opt/kestrin/kestrin-editor";
    FakeMessages messages;
    PosixFileOps files;
    AppContext context(system, messages, files);
    context.help.HelpRoot = data.folder();
    // Pages are read straight from the temporary folder in this test.
    context.help.HelpHtmlFolder = data.folder();
    QFile page(QString::fromStdString(data.folder() + "kestrin.html"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<title>Kestrin</title>contents");
    page.close();

    ShowHelpPage(context, context.help.HelpHtmlFolder + "kestrin.html");
    QVERIFY(context.HtmlPopupForm);
    THtmlPopupForm* window = context.HtmlPopupForm;
    ShowHelpPage(context, context.help.HelpHtmlFolder + "kestrin.html");
    // A second call reuses the window kept in the context.
    QCOMPARE(context.HtmlPopupForm.data(), window);
    QVERIFY(messages.log.empty());
    delete window;
    // Deleting the window nulls the context's pointer, which leaves it free for a new one.
    QVERIFY(context.HtmlPopupForm.isNull());
}

// Each row gives a panel label's object name, its text and the page it opens. Two labels open the
// same contents page.
void TestHtmlPopup::linkPanel_everyLabelOpensItsPage_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("page");
    QTest::newRow("Overview") << "Label12" << "Overview" << "kestrin.html";
    QTest::newRow("How it Works") << "Label13" << "How it Works" << "kestrinhowitworks.html";
    QTest::newRow("Installation") << "Label15" << "Installation" << "kestrininstall.html";
    QTest::newRow("Add an Event") << "Label16" << "Add an Event" << "kestrinaddrecord.html";
    QTest::newRow("Delete an Event") << "Label17" << "Delete an Event" << "kestrindelrecord.html";
    QTest::newRow("Edit an Event") << "Label18" << "Edit an Event" << "kestrineditrecord.html";
    QTest::newRow("Uninstall") << "Label19" << "Uninstall" << "kestrinuninstall.html";
    QTest::newRow("New Computer?") << "Label22" << "New Computer?" << "kestrinnewcomputer.html";
    QTest::newRow("Who We Are") << "Label20" << "Who We Are" << "whoweare.html";
    QTest::newRow("How to Buy") << "Label9" << "How to Buy" << "buy.html";
    QTest::newRow("How to Download") << "Label14" << "How to Download" << "dl.html";
    QTest::newRow("Kestrin") << "Label6" << "Kestrin" << "kestrin.html";
}

void TestHtmlPopup::linkPanel_everyLabelOpensItsPage()
{
    QFETCH(QString, label);
    QFETCH(QString, caption);
    QFETCH(QString, page);
    Help h;
    h.page(QStringLiteral("start.html"), QStringLiteral("Start"), QStringLiteral("start"));
    h.show(QStringLiteral("start.html"));
    auto* link = h.form->Panel1->findChild<QLabel*>(label);
    QVERIFY(link);
    QCOMPARE(link->text(), caption);

    // Before the page exists, the click reports the missing path and the shown page stays.
    QTest::mouseClick(link, Qt::LeftButton);  // the page is not there yet
    QCOMPARE(h.messages.log.size(), size_t(1));
    QVERIFY(h.messages.log[0].text.starts_with("The file " + h.help.HelpHtmlFolder + page.toStdString()));
    QCOMPARE(h.shown(), QStringLiteral("start.html"));

    // Once the page is written, the same click shows it and adds no message.
    h.page(page, caption, caption);
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(h.shown(), page);
    QCOMPARE(h.messages.log.size(), size_t(1));
}

void TestHtmlPopup::history_backAndForwardFollowTheViewer()
{
    Help h;
    h.page(QStringLiteral("p1.html"), QStringLiteral("Page One"),
           QStringLiteral("<a href=\"p2.html\">to two</a> <a href=\"p3.html\">to three</a>"));
    h.page(QStringLiteral("p2.html"), QStringLiteral("Page Two"), QStringLiteral("two"));
    h.page(QStringLiteral("p3.html"), QStringLiteral("Page Three"), QStringLiteral("three"));
    {
        // A window built directly, with no page shown, keeps both items enabled.
        QPointer<THtmlPopupForm> unused;
        THtmlPopupForm fresh(h.help, h.messages, unused);
        QVERIFY(fresh.Back1->isEnabled());  // until the first page arrives
        QVERIFY(fresh.Forward1->isEnabled());
    }
    struct State { bool back; bool forward; };
    auto state = [&h] { return State{h.form->Back1->isEnabled(), h.form->Forward1->isEnabled()}; };

    h.show(QStringLiteral("p1.html"));
    // After the first page there is nothing to go back or forward to.
    QVERIFY(!state().back && !state().forward);
    h.click(QStringLiteral("to two"));
    QCOMPARE(h.shown(), QStringLiteral("p2.html"));
    QVERIFY(state().back && !state().forward);
    // Following a link keeps the fixed caption, while Back and Forward set the page's title.
    QCOMPARE(h.form->windowTitle(), QStringLiteral(" Ardwell"));

    h.form->Back1->trigger();
    QCOMPARE(h.shown(), QStringLiteral("p1.html"));
    QVERIFY(!state().back && state().forward);
    QCOMPARE(h.form->windowTitle(), QStringLiteral("Page One"));

    h.form->Forward1->trigger();
    QCOMPARE(h.shown(), QStringLiteral("p2.html"));
    QVERIFY(state().back && !state().forward);
    QCOMPARE(h.form->windowTitle(), QStringLiteral("Page Two"));

    h.form->Back1->trigger();
    // A new link after Back drops the forward entry, leaving only p1 and p3.
    h.click(QStringLiteral("to three"));  // drops p2, which Forward would have shown
    QCOMPARE(h.shown(), QStringLiteral("p3.html"));
    QVERIFY(state().back && !state().forward);
    QCOMPARE(h.form->Viewer->history().size(), 2);
    h.form->Back1->trigger();
    QCOMPARE(h.shown(), QStringLiteral("p1.html"));
}

// Eleven pages, each linking to the next. Ten clicks reach p11, but the history holds only ten, p2
// to p11.
void TestHtmlPopup::history_eleventhPageDropsTheOldest()
{
    Help h;
    for (int i = 1; i <= 11; ++i)
        h.page(QStringLiteral("p%1.html").arg(i), QStringLiteral("Page %1").arg(i),
               QStringLiteral("<a href=\"p%1.html\">next page</a>").arg(i + 1));
    h.show(QStringLiteral("p1.html"));
    for (int i = 2; i <= 11; ++i)
        h.click(QStringLiteral("next page"));
    QCOMPARE(h.shown(), QStringLiteral("p11.html"));
    QCOMPARE(h.form->Viewer->history().size(), 10);
    // Nine steps back from p11 reach p2, the oldest entry kept, where Back is disabled.
    for (int i = 0; i < 9; ++i) {
        QVERIFY(h.form->Back1->isEnabled());
        h.form->Back1->trigger();
    }
    QCOMPARE(h.shown(), QStringLiteral("p2.html"));  // p1 is gone
    QVERIFY(!h.form->Back1->isEnabled());
    QCOMPARE(h.form->windowTitle(), QStringLiteral("Page 2"));
}

void TestHtmlPopup::keepOnTop_openingWritesNothing()
{
    Help h;
    h.page(QStringLiteral("a.html"), QStringLiteral("A"), QStringLiteral("first"));
    // On by default, with no settings file.
    QVERIFY(h.help.KeepHelpOnTop);
    h.show(QStringLiteral("a.html"));
    h.activate();
    // The first activation applies the choice to the window.
    QVERIFY(h.form->FActivated);
    QVERIFY(h.onTop());
    QVERIFY(h.form->KeepThisWindowonTop1->isChecked());
    QVERIFY(h.form->FormTopmost->button()->isChecked());
    // Applying the default writes nothing, so the settings file is not even created.
    QVERIFY(!QFile::exists(QString::fromStdString(h.help.ProgramIniName)));
}

void TestHtmlPopup::keepOnTop_changesFromMenuAndButtonAreWritten()
{
    Help h;
    h.page(QStringLiteral("a.html"), QStringLiteral("A"), QStringLiteral("first"));
    // Stores "off" before the window exists, so that it opens not on top.
    h.ini().writeString(section, keepOnTopKey, "0");
    h.help.ReadKeepHelpOnTop();
    h.show(QStringLiteral("a.html"));
    QVERIFY(!h.form->KeepThisWindowonTop1->isChecked());
    QVERIFY(!h.onTop());
    h.activate();

    struct Step { const char* how; bool expected; };
    // The menu item, the button and the button's menu bar entry toggle the same state; each step
    // expects the opposite of the one before.
    const Step steps[] = {{"menu", true}, {"button", false}, {"menu bar entry", true}, {"menu", false}};
    for (const Step& step : steps) {
        const std::string how = step.how;
        if (how == "menu")
            h.form->KeepThisWindowonTop1->trigger();
        else if (how == "button")
            h.form->FormTopmost->button()->click();
        else
            h.form->FormTopmost->menuEntry()->trigger();
        QCOMPARE(h.onTop(), step.expected);
        QCOMPARE(h.form->KeepThisWindowonTop1->isChecked(), step.expected);
        QCOMPARE(h.help.KeepHelpOnTop, step.expected);
        // A missing key would read "none" and fail, so each step must write "1" or "0".
        QCOMPARE(h.ini().readString(section, keepOnTopKey, "none"), step.expected ? "1" : "0");
    }
    QVERIFY(h.messages.log.empty());
}

void TestHtmlPopup::keepOnTop_failedWriteIsReportedAndTheStateStays_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("menu item") << true;
    QTest::newRow("button") << false;
}

// Starts from the default "on", so the toggle aims for "off".
void TestHtmlPopup::keepOnTop_failedWriteIsReportedAndTheStateStays()
{
    QFETCH(bool, fromMenu);
    Help h;
    h.page(QStringLiteral("a.html"), QStringLiteral("A"), QStringLiteral("first"));
    h.show(QStringLiteral("a.html"));
    h.activate();
    // A folder where the settings file belongs: no write can replace it.
    QVERIFY(QDir().mkpath(QString::fromStdString(h.help.ProgramIniName)));
    if (fromMenu)
        h.form->KeepThisWindowonTop1->trigger();
    else
        h.form->FormTopmost->button()->click();
    // Exactly one report, whichever control made the change.
    QCOMPARE(h.messages.log.size(), size_t(1));  // one failure, one report
    QVERIFY(h.messages.log[0].kind == FakeMessages::Kind::ErrorReport);
    // The window, the menu item and the help's field all show "off" even though the write failed.
    QVERIFY(!h.help.KeepHelpOnTop);
    QVERIFY(!h.onTop());
    QVERIFY(!h.form->KeepThisWindowonTop1->isChecked());
    // `rmdir` fails if anything was written inside the folder; it also removes the folder.
    QVERIFY(QDir().rmdir(QString::fromStdString(h.help.ProgramIniName)));
}

void TestHtmlPopup::status_showsWhereTheLinkLeads()
{
    Help h;
    h.page(QStringLiteral("a.html"), QStringLiteral("A"),
           QStringLiteral("<p>plain words</p><p><a href=\"kestrinhowitworks.html\">how it works</a></p>"
                          "<p><a href=\"cmd_closewindow\">close me</a></p>"));
    h.show(QStringLiteral("a.html"));
    QVERIFY(QTest::qWaitForWindowExposed(h.form.data()));
    HtmlViewer* viewer = h.form->Viewer;
    // The viewer point over the middle of the first match of `text`.
    auto pointOn = [viewer](const QString& text) {
        QTextCursor c = viewer->document()->find(text);
        c.setPosition((c.selectionStart() + c.selectionEnd()) / 2);
        return viewer->cursorRect(c).center();
    };
    // Back to plain words after each link, which shows that leaving a link clears the status. A
    // file link shows a space and its name; the close command shows two spaces and a caption.
    const struct { const char* over; const char* status; } cases[] = {
        {"how it works", " kestrinhowitworks.html"},
        {"plain words", " "},
        {"close me", "  Close Popup Window"},
        {"plain words", " "},
    };
    for (const auto& c : cases) {
        QTest::mouseMove(viewer->viewport(), pointOn(QString::fromLatin1(c.over)));
        // Polled, because the status follows mouse-move events as they are handled.
        QTRY_COMPARE(h.form->pnlStatus->text(), QString::fromLatin1(c.status));
    }
}

// In these rows, only the lower-case http, https and mailto schemes at the very start go to the
// desktop.
void TestHtmlPopup::links_webAddressesGoToTheDesktop_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("toDesktop");
    QTest::newRow("web page") << "http://example.com/a.html" << true;
    QTest::newRow("secure web page") << "https://example.com/b.html" << true;
    QTest::newRow("mail address") << "mailto:help@example.com" << true;
    QTest::newRow("capital letters") << "HTTP://EXAMPLE.COM/" << false;
    QTest::newRow("leading blank") << " http://example.com/" << false;
    QTest::newRow("anchor") << "#top" << false;
    QTest::newRow("blanks only") << "   " << false;
}

void TestHtmlPopup::links_webAddressesGoToTheDesktop()
{
    QFETCH(QString, target);
    QFETCH(bool, toDesktop);
    Browser browser;
    // Sends these schemes to `browser`. The handlers are unset before any check, so a failing
    // check cannot leave them pointing at a destroyed object.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &browser, "open");
    Help h;
    h.page(QStringLiteral("a.html"), QStringLiteral("A"),
           QStringLiteral("<a name=\"top\"></a><a href=\"%1\">the link</a>").arg(target.toHtmlEscaped()));
    h.show(QStringLiteral("a.html"));
    h.click(QStringLiteral("the link"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    // Exactly one request with the URL as written, or none.
    QCOMPARE(browser.opened, toDesktop ? QList<QUrl>{QUrl(target)} : QList<QUrl>{});
    QCOMPARE(h.shown(), QStringLiteral("a.html"));  // the viewer never loads a web page
    QCOMPARE(h.form->Viewer->history().size(), 1);
    QVERIFY(h.messages.log.empty());
}

void TestHtmlPopup::links_desktopFailureSaysUnableToLogOn()
{
    Help h;  // no browser: the offscreen desktop cannot open anything
    h.page(QStringLiteral("a.html"), QStringLiteral("A"),
           QStringLiteral("<a href=\"https://example.com/\">the link</a>"));
    h.show(QStringLiteral("a.html"));
    // Accepts whatever warning the platform prints when it fails to open the URL.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
    h.click(QStringLiteral("the link"));
    // The desktop's failure reaches the user as one message.
    QCOMPARE(h.messages.texts(), std::vector<std::string>{"unable to log on"});
}

void TestHtmlPopup::links_closeCommandClosesTheWindow()
{
    Help h;
    h.page(QStringLiteral("a.html"), QStringLiteral("A"), QStringLiteral("<a href=\"cmd_closewindow\">close</a>"));
    h.show(QStringLiteral("a.html"));
    h.click(QStringLiteral("close"));
    // Polled, because the window goes once events are handled.
    QTRY_VERIFY(h.form.isNull());
}

void TestHtmlPopup::links_toAMissingPageSayWhichPage()
{
    Help h;
    h.page(QStringLiteral("a.html"), QStringLiteral("A"),
           QStringLiteral("<a href=\"gone.html\">the link</a> <a href=\"cmd_closewindow\">close</a>"));
    h.show(QStringLiteral("a.html"));
    h.click(QStringLiteral("the link"));
    // The message gives the missing page's full path in the help folder.
    QCOMPARE(h.messages.texts(), std::vector<std::string>{missingPageText(h.help.HelpHtmlFolder + "gone.html")});
    QCOMPARE(h.shown(), QStringLiteral("a.html"));
    QCOMPARE(h.form->Viewer->history().size(), 1);
    // The close command is no page: it closes the window and says nothing.
    h.click(QStringLiteral("close"));
    QTRY_VERIFY(h.form.isNull());
    // Still only the one message from the missing page.
    QCOMPARE(h.messages.log.size(), size_t(1));
}

void TestHtmlPopup::history_backOrForwardToAPageDeletedSinceSaysSo()
{
    Help h;
    h.page(QStringLiteral("a.html"), QStringLiteral("Page A"), QStringLiteral("first"));
    h.page(QStringLiteral("b.html"), QStringLiteral("Page B"), QStringLiteral("second"));
    h.page(QStringLiteral("c.html"), QStringLiteral("Page C"), QStringLiteral("third"));
    // Showing all three in turn builds the history a, b, c, so Back then leaves b in the middle.
    for (const char* name : {"a.html", "b.html", "c.html"})
        h.show(QString::fromLatin1(name));
    h.form->Back1->trigger();
    QCOMPARE(h.shown(), QStringLiteral("b.html"));
    for (const char* name : {"a.html", "c.html"})
        QVERIFY(QFile::remove(QString::fromStdString(h.help.HelpHtmlFolder + name)));

    struct Step {
        QAction* item;
        const char* gone;
    };
    // Back then Forward, each towards a page deleted since: each reports it, and the window stays
    // on b at history index 1 with b's title and text.
    for (const Step& step : {Step{h.form->Back1, "a.html"}, Step{h.form->Forward1, "c.html"}}) {
        h.messages.log.clear();
        step.item->trigger();
        QCOMPARE(h.messages.texts(), std::vector<std::string>{missingPageText(h.help.HelpHtmlFolder + step.gone)});
        QCOMPARE(h.shown(), QStringLiteral("b.html"));
        QCOMPARE(h.form->Viewer->HistoryIndex(), 1);
        QCOMPARE(h.form->windowTitle(), QStringLiteral("Page B"));
        QVERIFY(h.form->Viewer->toPlainText().contains(QStringLiteral("second")));
    }
}

void TestHtmlPopup::find_reportsTheTextInQuotationMarks()
{
    Help h;
    // With match case, "alpha" matches only at index 11, after "Alpha beta ".
    h.page(QStringLiteral("a.html"), QStringLiteral("A"), QStringLiteral("<p>Alpha beta alpha</p>"));
    h.show(QStringLiteral("a.html"));
    h.form->Find1->trigger();
    FindDialog* find = h.form->FindDialog;
    QVERIFY(find->isVisible());
    find->textEdit()->setText(QStringLiteral("alpha"));
    find->matchCaseBox()->setChecked(true);
    find->findNextButton()->click();
    QCOMPARE(h.form->Viewer->textCursor().selectionStart(), 11);
    QVERIFY(h.messages.log.empty());

    // No second match: one information message with only OK. The previous selection stays, and the
    // dialog stays open.
    find->findNextButton()->click();
    QCOMPARE(h.messages.log.size(), size_t(1));
    const FakeMessages::Entry& told = h.messages.log[0];
    QCOMPARE(told.text, std::string("No further occurances of \"alpha\""));
    QVERIFY(told.icon == MsgIcon::Information && told.buttons == MsgButtons::Ok);
    QCOMPARE(h.form->Viewer->textCursor().selectionStart(), 11);  // the selection stays
    QVERIFY(find->isVisible());
}

// 32000 characters copy without a question; 32001 ask first. Cancel copies nothing, and OK copies
// everything.
void TestHtmlPopup::copy_asksAboveThirtyTwoThousandCharacters_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("answerOk");
    QTest::addColumn<bool>("warned");
    QTest::addColumn<int>("copied");
    const QString menu = QStringLiteral("menu"), ctrlC = QStringLiteral("Ctrl+C"),
                  ctrlInsert = QStringLiteral("Ctrl+Insert"), contextMenu = QStringLiteral("context menu");
    QTest::newRow("32000, menu") << 32000 << menu << true << false << 32000;
    QTest::newRow("32001, menu, Cancel") << 32001 << menu << false << true << 0;
    QTest::newRow("32001, menu, OK") << 32001 << menu << true << true << 32001;
    QTest::newRow("32001, Ctrl+C, Cancel") << 32001 << ctrlC << false << true << 0;
    QTest::newRow("12, Ctrl+C") << 12 << ctrlC << true << false << 12;
    QTest::newRow("32001, Ctrl+Insert, Cancel") << 32001 << ctrlInsert << false << true << 0;
    QTest::newRow("12, Ctrl+Insert") << 12 << ctrlInsert << true << false << 12;
    QTest::newRow("32001, context menu, Cancel") << 32001 << contextMenu << false << true << 0;
}

void TestHtmlPopup::copy_asksAboveThirtyTwoThousandCharacters()
{
    QFETCH(int, selected);
    QFETCH(QString, how);
    QFETCH(bool, answerOk);
    QFETCH(bool, warned);
    QFETCH(int, copied);
    Help h;
    // 40000 characters, enough for any selection in the table.
    h.page(QStringLiteral("big.html"), QStringLiteral("Big"), QString(40000, QLatin1Char('x')));
    h.show(QStringLiteral("big.html"));
    HtmlViewer* viewer = h.form->Viewer;
    QTextCursor cursor(viewer->document());
    // Selects from position 0 to `selected`.
    cursor.setPosition(selected, QTextCursor::KeepAnchor);
    viewer->setTextCursor(cursor);
    // Cleared, so that a length of 0 means nothing was copied.
    QApplication::clipboard()->clear();
    // The answer the next question will get.
    h.messages.answerNext(answerOk ? MsgAnswer::Ok : MsgAnswer::Cancel);
    if (how == QLatin1String("menu")) {
        h.form->Copy1->trigger();
    } else if (how == QLatin1String("context menu")) {
        // The viewer's context menu holds the Copy item itself.
        QVERIFY(h.form->ViewerMenu->actions().contains(h.form->Copy1));
        QCOMPARE(viewer->contextMenuPolicy(), Qt::CustomContextMenu);
        // Triggers the context menu's first item as a click on it would; the row's expectations
        // require it to act as Copy.
        h.form->ViewerMenu->actions().first()->trigger();
    } else {
        // Active and focused, so that the key reaches the viewer.
        h.activate();
        viewer->setFocus();
        QTest::keyClick(viewer, how == QLatin1String("Ctrl+C") ? Qt::Key_C : Qt::Key_Insert, Qt::ControlModifier);
    }
    QCOMPARE(h.messages.log.size(), size_t(warned ? 1 : 0));
    if (warned) {
        QCOMPARE(h.messages.log[0].text, std::string("Selection exceeds buffer size and may be truncated"));
        QVERIFY(h.messages.log[0].icon == MsgIcon::Warning);
        QVERIFY(h.messages.log[0].buttons == MsgButtons::OkCancel);
    }
    QCOMPARE(QApplication::clipboard()->text().size(), copied);
}

void TestHtmlPopup::print_allPagesOfTheDialogPrintsTheWholePage()
{
    // A printer would receive real output, so the test runs only when printing goes to a file.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("a printer is installed; this test prints only to a file");
    Help h;
    h.page(QStringLiteral("a.html"), QStringLiteral("A"),
           QStringLiteral("<p style=\"page-break-after: always\">one</p>"
                          "<p style=\"page-break-after: always\">two</p><p>three</p>"));
    h.show(QStringLiteral("a.html"));
    const QString pdf = h.form->pdfFileName();
    // The printout goes inside the help's root folder.
    QVERIFY(pdf.startsWith(QString::fromStdString(h.help.HelpRoot)));

    // The user leaves the dialog as it opens, then cancels it the second time.
    for (bool accept : {true, false}) {
        // Removed, so that -1 after a cancel shows nothing was written.
        QFile::remove(pdf);
        bool answered = false;
        QTimer answer;
        // The dialog's `exec` blocks, so a timer polls every 20 ms for the modal print dialog,
        // checks that it offers all pages, and accepts or rejects it.
        connect(&answer, &QTimer::timeout, this, [&answered, accept] {
            if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                answered = true;
                QCOMPARE(dialog->printRange(), QAbstractPrintDialog::AllPages);
                accept ? dialog->accept() : dialog->reject();
            }
        });
        answer.start(20);
        h.form->PrintHtml1->trigger();
        answer.stop();
        // Shows the dialog really appeared, so the page count is not from a skipped dialog.
        QVERIFY(answered);
        // Two page breaks give 3 pages; a cancel leaves no file.
        QCOMPARE(pdfPages(pdf), accept ? 3 : -1);
    }
}

// The disk fills while the help's printout is written: the earlier one stays
// whole and the message says which file was not written and why.
void TestHtmlPopup::print_aFullDiskKeepsTheEarlierPrintout()
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("a printer is installed; this test prints only to a file");
    Help h;
    h.page(QStringLiteral("a.html"), QStringLiteral("A"), QStringLiteral("<p>one</p>"));
    h.show(QStringLiteral("a.html"));
    const QString pdf = h.form->pdfFileName();
    QTimer answer;
    // Accepts each print dialog while the timer runs.
    connect(&answer, &QTimer::timeout, this, [] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    answer.start(20);
    h.form->PrintHtml1->trigger();
    QCOMPARE(pdfPages(pdf), 1);
    QFile earlierFile(pdf);
    QVERIFY(earlierFile.open(QIODevice::ReadOnly));
    const QByteArray earlier = earlierFile.readAll();
    earlierFile.close();

    // The failure point is set from the appends counted so far, so the first printout is
    // unaffected and the second fails while it is being written.
    h.files.failAppend = h.files.appends + 2;
    h.form->PrintHtml1->trigger();
    answer.stop();
    QCOMPARE(h.messages.texts(), std::vector<std::string>{"Unable to write to " + pdf.toStdString()
                                                          + ": No space left on device"});
    QVERIFY(earlierFile.open(QIODevice::ReadOnly));
    QCOMPARE(earlierFile.readAll(), earlier);
    // No temporary file from the failed printout is left beside it.
    QCOMPARE(QDir(QString::fromStdString(h.help.HelpRoot)).entryList({QStringLiteral("*.tmp-*")}, QDir::Files),
             QStringList{});
}

void TestHtmlPopup::placement_positionSurvivesCloseAndReopen()
{
    Help h;
    h.page(QStringLiteral("a.html"), QStringLiteral("A"), QStringLiteral("first"));
    h.show(QStringLiteral("a.html"));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint centred = h.form->pos();
    // The window first opens centred on the screen.
    QVERIFY(screen.contains(h.form->frameGeometry().center()));
    // An offset from the screen's corner; it must differ from the centred position for the check
    // to mean anything.
    const QPoint place = screen.topLeft() + QPoint(23, 29);
    QVERIFY(place != centred);
    h.form->move(place);
    h.form->Exit1->trigger();
    QTRY_VERIFY(h.form.isNull());
    const IniFile ini(h.help.ProgramIniName);
    // Closing wrote the position under the form's own section.
    QVERIFY(ini.readString("THtmlPopupForm", "NormPos", "") != "");

    h.show(QStringLiteral("a.html"));
    // The reopened window takes the saved position instead of centring.
    QCOMPARE(h.form->pos(), place);
}

void TestHtmlPopup::files_pagesAndPlacementGoThroughTheHelpFiles()
{
    Help h;
    h.page(QStringLiteral("a.html"), QStringLiteral("A"), QStringLiteral("first"));
    h.page(QStringLiteral("b.html"), QStringLiteral("B"), QStringLiteral("second"));
    h.show(QStringLiteral("a.html"));
    // Read attempts through the counted file calls so far.
    const int readsBefore = h.files.openReads;
    h.show(QStringLiteral("b.html"));
    QCOMPARE(h.shown(), QStringLiteral("b.html"));
    // Showing a page reads it through the help's file calls.
    QVERIFY2(h.files.openReads > readsBefore, "the page was read past the help's files");

    const int renamesBefore = h.files.renames;
    h.form->Exit1->trigger();
    QTRY_VERIFY(h.form.isNull());
    // The placement is saved on close by renaming a file through the same calls.
    QVERIFY2(h.files.renames > renamesBefore, "the placement was written past the help's files");
    QVERIFY(h.messages.log.empty());
}

// Creates the application object and runs every private slot of `TestHtmlPopup`.
QTEST_MAIN(TestHtmlPopup)
#include "test_htmlpopup.moc"
