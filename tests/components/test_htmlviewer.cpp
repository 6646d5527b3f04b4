/*
 * Exercises HtmlViewer on pages that PageFolder writes into a fresh temporary folder for each
 * test, shown in a fresh 500 by 300 viewer that init waits to see exposed and cleanup destroys
 * before the folder. Tests drive the viewer through LoadFromFile, SetHistoryIndex, FindText, Print
 * and real mouse and key events aimed at text found with pointOn. They observe it through its
 * signals and through history(), HistoryIndex(), currentFile() and DocumentTitle(). History is
 * kept newest first, so index 0 is the newest entry and going back raises the index. The two
 * printing tests check the PDF written, one by counting page objects and one by rendering it with
 * the external pdftoppm tool.
 */
#include "components/HtmlViewer.h"

#include "support/PageFolder.h"
#include "support/HangingFiles.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

using kestrin::HtmlViewer;
using kestrin::test::PageFolder;

namespace {

// A point inside the first occurrence of text, in viewport coordinates.
QPoint pointOn(HtmlViewer& viewer, const QString& text)
{
    // find searches from the start of the document and gives a null cursor when the text is
    // absent; qFatal then stops the whole run instead of failing one test.
    QTextCursor found = viewer.document()->find(text);
    if (found.isNull())
        qFatal("no '%s' in the page", qPrintable(text));
    QTextCursor middle(viewer.document());
    // Aiming at the middle of the match puts the click or hover inside the link rather than on its
    // edge, where a neighbouring character could take the event.
    middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    // cursorRect is in viewport coordinates, the same coordinates QTest uses for events sent to
    // viewport().
    return viewer.cursorRect(middle).center();
}

QString fileName(const QString& path)
{
    // Section -1 keeps what follows the last '/', so "/tmp/x/sub/inner.html" gives "inner.html"; a
    // path with no '/' comes back whole.
    return path.section(QLatin1Char('/'), -1);
}

QStringList names(const QStringList& paths)
{
    QStringList out;
    for (const QString& p : paths)
        out << fileName(p);
    return out;
}

// Returns -1 when the file cannot be opened, which never equals a page count and so fails the
// comparison that uses it.
int pdfPages(const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = in.readAll();
    // The trailing [^s] leaves out "/Type /Pages", the page-tree node, so only the page objects
    // themselves are counted. fromLatin1 turns every byte into one character, so binary streams in
    // the PDF cannot break the match.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(pdf).count(page));
}

} // namespace

class TestHtmlViewer : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void history_keepsTheNewestTenWithTheShownPageAtIndexZero();
    void history_loadingAfterGoingBackDropsTheNewerPages();
    void history_indexOutOfRangeIsIgnored();
    void history_reloadingTheNewestPageAddsNoEntry();
    void history_goingBackRestoresTitleAndScroll();

    void click_reportsTheTargetAsWrittenAndFollowsIt_data();
    void click_reportsTheTargetAsWrittenAndFollowsIt();
    void click_handledByTheOwnerIsNotFollowed();
    void keyboard_enterOnALinkFollowsItLikeAClick();
    void click_anchorScrollsWithoutNewEntry();
    void click_pictureIsShownAsAPage();
    void hover_reportsTargetAndEmptyOnLeaving();

    void load_fifoIsNoPageAndNoPicture();

    void find_honoursMatchCaseAndKeepsSelectionWhenNothingIsFound();
    void decode_pageWithoutCharsetInWindowsCodePage();

    void print_rangeIsClippedToTheDocument_data();
    void print_rangeIsClippedToTheDocument();
    void print_leavesThePageMarginsBlank();

private:
    // Fresh for each test; cleanup resets the viewer before the folder.
    std::unique_ptr<PageFolder> pages;
    std::unique_ptr<HtmlViewer> viewer;
};

void TestHtmlViewer::init()
{
    pages = std::make_unique<PageFolder>();
    viewer = std::make_unique<HtmlViewer>();
    viewer->resize(500, 300);
    viewer->show();
    // Clicks, hovers and cursorRect only work once the window is exposed and its viewport is laid
    // out.
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
}

void TestHtmlViewer::cleanup()
{
    viewer.reset();
    pages.reset();
}

void TestHtmlViewer::history_keepsTheNewestTenWithTheShownPageAtIndexZero()
{
    QSignalSpy changes(viewer.get(), &HtmlViewer::OnHistoryChange);
    QStringList loaded;
    // Eleven loads into a history that keeps ten; each one fires OnHistoryChange once, hence the
    // count of 11.
    for (int i = 1; i <= 11; ++i) {
        const QString name = QStringLiteral("p%1.html").arg(i);
        QVERIFY(viewer->LoadFromFile(pages->page(name, name, QStringLiteral("page %1").arg(i))));
        // Prepending builds the expected list newest first, p11 down to p1.
        loaded.prepend(name);
    }
    QCOMPARE(changes.count(), 11);
    QCOMPARE(viewer->HistoryIndex(), 0);
    loaded.removeLast();  // p1, the oldest, is dropped
    QCOMPARE(names(viewer->history()), loaded);
    QCOMPARE(viewer->DocumentTitle(), QStringLiteral("p11.html"));
}

void TestHtmlViewer::history_loadingAfterGoingBackDropsTheNewerPages()
{
    for (const char* n : {"a.html", "b.html", "c.html"})
        viewer->LoadFromFile(pages->page(QString::fromLatin1(n), QString::fromLatin1(n), QStringLiteral("x")));
    // History is c, b, a at indexes 0, 1, 2, so index 2 is a.html.
    viewer->SetHistoryIndex(2);  // back to a.html
    QCOMPARE(fileName(viewer->currentFile()), QStringLiteral("a.html"));
    viewer->LoadFromFile(pages->page(QStringLiteral("d.html"), QStringLiteral("d"), QStringLiteral("x")));
    // Loading from a.html drops c and b, which were newer, and puts d in front.
    QCOMPARE(names(viewer->history()), (QStringList{"d.html", "a.html"}));
    QCOMPARE(viewer->HistoryIndex(), 0);
}

void TestHtmlViewer::history_indexOutOfRangeIsIgnored()
{
    viewer->LoadFromFile(pages->page(QStringLiteral("a.html"), QStringLiteral("A"), QStringLiteral("x")));
    viewer->LoadFromFile(pages->page(QStringLiteral("b.html"), QStringLiteral("B"), QStringLiteral("x")));
    QSignalSpy changes(viewer.get(), &HtmlViewer::OnHistoryChange);
    // -1 and 2 lie just outside the two entries; none of these may move the index or fire the
    // signal.
    for (int index : {-1, 2, 99, 0}) {  // 0 is the entry already shown
        viewer->SetHistoryIndex(index);
        QCOMPARE(viewer->HistoryIndex(), 0);
    }
    QCOMPARE(changes.count(), 0);
    QCOMPARE(viewer->DocumentTitle(), QStringLiteral("B"));
    viewer->SetHistoryIndex(1);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(viewer->DocumentTitle(), QStringLiteral("A"));
}

void TestHtmlViewer::history_reloadingTheNewestPageAddsNoEntry()
{
    const QString a = pages->page(QStringLiteral("a.html"), QStringLiteral("A"), QStringLiteral("old"));
    viewer->LoadFromFile(a);
    // Rewrites the same file, so the second load of the newest entry must show the new text yet
    // keep one entry.
    pages->page(QStringLiteral("a.html"), QStringLiteral("A"), QStringLiteral("new text"));
    viewer->LoadFromFile(a);
    QCOMPARE(viewer->history().size(), 1);
    QVERIFY(viewer->toPlainText().contains(QStringLiteral("new text")));
    // A load that fails leaves both the history and the shown file as they were.
    QVERIFY(!viewer->LoadFromFile(pages->path(QStringLiteral("missing.html"))));
    QCOMPARE(viewer->history().size(), 1);
    QCOMPARE(viewer->currentFile(), a);
}

void TestHtmlViewer::history_goingBackRestoresTitleAndScroll()
{
    QString tall;
    for (int i = 0; i < 200; ++i)
        tall += QStringLiteral("<p>line %1</p>").arg(i);
    viewer->LoadFromFile(pages->page(QStringLiteral("tall.html"), QStringLiteral("Tall"), tall));
    // Lets the layout finish so the scroll bar's range reaches 400 before the value is set.
    QCoreApplication::processEvents();
    viewer->verticalScrollBar()->setValue(400);
    viewer->LoadFromFile(pages->page(QStringLiteral("b.html"), QStringLiteral("B"), QStringLiteral("x")));
    // Index 1 is tall.html, behind b.html; going back must bring back its scroll position as well
    // as its title.
    viewer->SetHistoryIndex(1);
    QCOMPARE(viewer->DocumentTitle(), QStringLiteral("Tall"));
    QCOMPARE(viewer->verticalScrollBar()->value(), 400);
}

void TestHtmlViewer::click_reportsTheTargetAsWrittenAndFollowsIt_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("shownAfter");  // file name; empty: the first page stays
    QTest::addColumn<QString>("missing");     // the file reported missing, if any

    // The target goes into href verbatim and must come back verbatim in OnHotSpotClick,
    // backslashes and fragment included. A missing page is reported as a full path in the folder
    // with the fragment removed. Web and mail targets, and blanks, are neither loaded nor
    // reported. A command name that no handler claims is reported as a missing page.
    QTest::newRow("page beside the shown one") << "other.html" << "other.html" << "";
    QTest::newRow("page in a sub-folder") << "sub/inner.html" << "inner.html" << "";
    QTest::newRow("windows separators") << "sub\\inner.html" << "inner.html" << "";
    QTest::newRow("missing page") << "nothere.html" << "" << "nothere.html";
    QTest::newRow("missing page in a sub-folder") << "sub/gone.html#top" << "" << "sub/gone.html";
    QTest::newRow("web address is never loaded") << "http://example.com/other.html" << "" << "";
    QTest::newRow("secure web address is never loaded") << "https://example.com/" << "" << "";
    QTest::newRow("mail address is never loaded") << "mailto:help@example.com" << "" << "";
    QTest::newRow("blanks only") << "   " << "" << "";
    QTest::newRow("command name, not handled") << "cmd_closewindow" << "" << "cmd_closewindow";
}

void TestHtmlViewer::click_reportsTheTargetAsWrittenAndFollowsIt()
{
    QFETCH(QString, target);
    QFETCH(QString, shownAfter);
    QFETCH(QString, missing);
    pages->page(QStringLiteral("other.html"), QStringLiteral("Other"), QStringLiteral("other"));
    pages->page(QStringLiteral("sub/inner.html"), QStringLiteral("Inner"), QStringLiteral("inner"));
    const QString first = pages->page(QStringLiteral("first.html"), QStringLiteral("First"),
                                      QStringLiteral("<a href=\"%1\">the link</a>").arg(target.toHtmlEscaped()));
    viewer->LoadFromFile(first);
    QStringList clicked;
    connect(viewer.get(), &HtmlViewer::OnHotSpotClick, this,
            [&clicked](const QString& t, bool& handled) { clicked << t; QVERIFY(!handled); });
    QSignalSpy reported(viewer.get(), &HtmlViewer::OnMissingPage);
    QTest::mouseClick(viewer->viewport(), Qt::LeftButton, {}, pointOn(*viewer, QStringLiteral("the link")));
    QCOMPARE(clicked, QStringList{target});
    QCOMPARE(reported.size(), missing.isEmpty() ? 0 : 1);
    if (!missing.isEmpty())
        QCOMPARE(reported[0][0].toString(), pages->path(missing));
    QCOMPARE(fileName(viewer->currentFile()), shownAfter.isEmpty() ? QStringLiteral("first.html") : shownAfter);
    // A followed link adds exactly one history entry; anything else leaves only the first page.
    QCOMPARE(viewer->history().size(), shownAfter.isEmpty() ? 1 : 2);
}

void TestHtmlViewer::click_handledByTheOwnerIsNotFollowed()
{
    pages->page(QStringLiteral("other.html"), QStringLiteral("Other"), QStringLiteral("other"));
    viewer->LoadFromFile(pages->page(QStringLiteral("first.html"), QStringLiteral("First"),
                                     QStringLiteral("<a href=\"other.html\">the link</a>")));
    // Setting handled to true must keep the viewer from loading the target.
    connect(viewer.get(), &HtmlViewer::OnHotSpotClick, this, [](const QString&, bool& handled) { handled = true; });
    QTest::mouseClick(viewer->viewport(), Qt::LeftButton, {}, pointOn(*viewer, QStringLiteral("the link")));
    QCOMPARE(fileName(viewer->currentFile()), QStringLiteral("first.html"));
}

void TestHtmlViewer::keyboard_enterOnALinkFollowsItLikeAClick()
{
    pages->page(QStringLiteral("other.html"), QStringLiteral("Other"), QStringLiteral("other"));
    viewer->LoadFromFile(pages->page(QStringLiteral("first.html"), QStringLiteral("First"),
                                     QStringLiteral("<p>text <a href=\"other.html\">the link</a></p>")));
    QStringList clicked;
    connect(viewer.get(), &HtmlViewer::OnHotSpotClick, this, [&clicked](const QString& t, bool&) { clicked << t; });
    // Key events only reach the viewer once its window is active and it has focus.
    viewer->activateWindow();
    viewer->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(viewer.get()));
    // Tab moves the selection onto the first link, and Return then acts on the selected link.
    QTest::keyClick(viewer.get(), Qt::Key_Tab);
    QCOMPARE(viewer->textCursor().selectedText(), QStringLiteral("the link"));
    QTest::keyClick(viewer.get(), Qt::Key_Return);
    QCOMPARE(clicked, QStringList{QStringLiteral("other.html")});
    QCOMPARE(fileName(viewer->currentFile()), QStringLiteral("other.html"));
}

void TestHtmlViewer::click_anchorScrollsWithoutNewEntry()
{
    QString body = QStringLiteral("<a href=\"#end\">to the end</a>");
    for (int i = 0; i < 200; ++i)
        body += QStringLiteral("<p>line %1</p>").arg(i);
    body += QStringLiteral("<p><a name=\"end\"></a>the end</p>");
    viewer->LoadFromFile(pages->page(QStringLiteral("long.html"), QStringLiteral("Long"), body));
    // A newly loaded page starts at the top, so any later value above 0 comes from the click.
    QCOMPARE(viewer->verticalScrollBar()->value(), 0);
    QSignalSpy changes(viewer.get(), &HtmlViewer::OnHistoryChange);
    // A fragment-only target scrolls within the page and must fire no OnHistoryChange.
    QTest::mouseClick(viewer->viewport(), Qt::LeftButton, {}, pointOn(*viewer, QStringLiteral("to the end")));
    QVERIFY(viewer->verticalScrollBar()->value() > 0);
    QCOMPARE(changes.count(), 0);
}

void TestHtmlViewer::click_pictureIsShownAsAPage()
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    // folder() is joined directly to a relative name, so it ends with a separator.
    QVERIFY(QDir().mkpath(pages->folder() + QStringLiteral("images")));
    QVERIFY(image.save(pages->path(QStringLiteral("images/dot.png"))));
    viewer->LoadFromFile(pages->page(QStringLiteral("first.html"), QStringLiteral("First"),
                                     QStringLiteral("<a href=\"images/dot.png\">the picture</a>")));
    QTest::mouseClick(viewer->viewport(), Qt::LeftButton, {}, pointOn(*viewer, QStringLiteral("the picture")));
    QCOMPARE(fileName(viewer->currentFile()), QStringLiteral("dot.png"));
    QCOMPARE(viewer->DocumentTitle(), QStringLiteral("dot.png"));
    // Showing the picture as a page registers it as an image resource under its file URL.
    const QVariant picture = viewer->document()->resource(
        QTextDocument::ImageResource, QUrl::fromLocalFile(pages->path(QStringLiteral("images/dot.png"))));
    QVERIFY(!picture.isNull());
}

void TestHtmlViewer::hover_reportsTargetAndEmptyOnLeaving()
{
    viewer->LoadFromFile(pages->page(QStringLiteral("first.html"), QStringLiteral("First"),
                                     QStringLiteral("<p>plain words</p><p><a href=\"kestrinhowitworks.html\">a link</a></p>")));
    // Hovering is reported on entering and on leaving a link; QTRY waits because hover events may
    // be delivered late.
    QSignalSpy covered(viewer.get(), &HtmlViewer::OnHotSpotCovered);
    QTest::mouseMove(viewer->viewport(), pointOn(*viewer, QStringLiteral("a link")));
    QTRY_COMPARE(covered.count(), 1);
    QCOMPARE(covered.at(0).at(0).toString(), QStringLiteral("kestrinhowitworks.html"));
    QTest::mouseMove(viewer->viewport(), pointOn(*viewer, QStringLiteral("plain words")));
    QTRY_COMPARE(covered.count(), 2);
    // Leaving a link reports an empty target.
    QCOMPARE(covered.at(1).at(0).toString(), QString());
}

// A FIFO among the pages must not stop the viewer for ever: as a page it
// does not load, as a picture of a page it is left out.
void TestHtmlViewer::load_fifoIsNoPageAndNoPicture()
{
    kestrin::test::HangGuard guard(60);
    const QString shown = pages->page(QStringLiteral("a.html"), QStringLiteral("A"), QStringLiteral("first"));
    QVERIFY(viewer->LoadFromFile(shown));
    kestrin::test::makeFifo(pages->path(QStringLiteral("fifo.html")).toStdString());
    // Opening a FIFO with no writer for reading would block; the load must fail and the shown page
    // must stay.
    QVERIFY(!viewer->LoadFromFile(pages->path(QStringLiteral("fifo.html"))));
    QCOMPARE(viewer->DocumentTitle(), QStringLiteral("A"));

    kestrin::test::makeFifo(pages->path(QStringLiteral("pic.png")).toStdString());
    // The page referring to the FIFO as a picture must still load.
    QVERIFY(viewer->LoadFromFile(
        pages->page(QStringLiteral("b.html"), QStringLiteral("B"), QStringLiteral("<img src=\"pic.png\">"))));
    QCOMPARE(viewer->DocumentTitle(), QStringLiteral("B"));
    QVERIFY(!viewer->LoadFromFile(pages->path(QStringLiteral("pic.png"))));
}

void TestHtmlViewer::find_honoursMatchCaseAndKeepsSelectionWhenNothingIsFound()
{
    viewer->LoadFromFile(pages->page(QStringLiteral("f.html"), QStringLiteral("F"),
                                     QStringLiteral("<p>Alpha beta alpha</p>")));
    // The second argument is true, so matching is case-sensitive. In "Alpha beta alpha", "Alpha"
    // takes 0 to 4 and "beta" 6 to 9, so the lower-case match starts at 11.
    QVERIFY(viewer->FindText(QStringLiteral("alpha"), true));
    QCOMPARE(viewer->textCursor().selectionStart(), 11);  // the lower-case one
    QCOMPARE(viewer->SelLength(), 5);
    // Nothing lies after the match, so the search fails and the selection stays where it was.
    QVERIFY(!viewer->FindText(QStringLiteral("alpha"), true));
    QCOMPARE(viewer->textCursor().selectionStart(), 11);
    QCOMPARE(viewer->SelLength(), 5);

    viewer->moveCursor(QTextCursor::Start);
    // Case-insensitive from the start, so "Alpha" at 0 is found first.
    QVERIFY(viewer->FindText(QStringLiteral("alpha"), false));
    QCOMPARE(viewer->textCursor().selectionStart(), 0);
}

void TestHtmlViewer::decode_pageWithoutCharsetInWindowsCodePage()
{
    // No charset is declared, and the high bytes are not valid UTF-8 on their own; the expected
    // text is what the Windows code page of the test's name gives.
    const QByteArray bytes("<html><head><title>Old</title></head><body>it\x92s \xe9t\xe9</body></html>");
    viewer->LoadFromFile(pages->file(QStringLiteral("old.html"), bytes));
    QCOMPARE(viewer->toPlainText(), QStringLiteral("it\u2019s \u00e9t\u00e9"));
}

void TestHtmlViewer::print_rangeIsClippedToTheDocument_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("printed");
    // Two forced breaks make three pages. Row 1..9999 prints all three, row 2..2 prints one, and
    // row 3..7 prints only page 3, the last one that exists.
    QTest::newRow("all pages") << 1 << 9999 << 3;
    QTest::newRow("second page only") << 2 << 2 << 1;
    QTest::newRow("past the end") << 3 << 7 << 1;
}

void TestHtmlViewer::print_rangeIsClippedToTheDocument()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, printed);
    const QString body = QStringLiteral(
        "<p style=\"page-break-after: always\">one</p>"
        "<p style=\"page-break-after: always\">two</p><p>three</p>");
    viewer->LoadFromFile(pages->page(QStringLiteral("long.html"), QStringLiteral("Long"), body));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(pages->path(QStringLiteral("out.pdf")));
    // Print returns how many pages it printed, and that number must match the page objects found
    // in the PDF.
    QCOMPARE(viewer->Print(&printer, from, to), printed);
    QCOMPARE(pdfPages(printer.outputFileName()), printed);
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
    // The margins are read back from the printer after Print, so Print must leave the layout at 20
    // mm on every side.
    QCOMPARE(margins, QMarginsF(20, 20, 20, 20));
}

// "How it Works" has pictures and tables that cross page breaks; whatever
// crosses one is cut at the page's edge, never drawn into the margins.
void TestHtmlViewer::print_leavesThePageMarginsBlank()
{
    // KESTRIN_SOURCE_DIR comes from the build and points at the source tree's help pages.
    viewer->LoadFromFile(QStringLiteral(KESTRIN_SOURCE_DIR "/help/pages/kestrinhowitworks.html"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(pages->path(QStringLiteral("how.pdf")));
    const int printed = viewer->Print(&printer, 1, 9999);
    QVERIFY(printed >= 2);

    constexpr int dpi = 50;
    QProcess render;
    // pdftoppm must be on the path. With prefix "page" and -gray it writes one page-N.pgm file per
    // page into the folder.
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                              printer.outputFileName(), pages->path(QStringLiteral("page"))});
    QVERIFY(render.waitForFinished(60000));
    QCOMPARE(render.exitCode(), 0);
    // Sorted by name, one image per printed page.
    const QStringList shots = QDir(pages->folder()).entryList({QStringLiteral("page-*.pgm")}, QDir::Files, QDir::Name);
    QCOMPARE(shots.size(), printed);
    // 2 cm at 50 dpi is 39 pixels; the pixel row at the body's edge may take
    // a little of the last line's smoothing.
    const int margin = int(2.0 / 2.54 * dpi) - 1;
    for (const QString& name : shots) {
        const QImage page(pages->path(name));
        QVERIFY2(!page.isNull(), qPrintable(name));
        // Checks the top 38 rows and the bottom 38 rows of each page; side margins are not
        // checked. A pixel darker than 250 of 255 counts as ink.
        for (int y : {0, page.height() - margin}) {
            for (int row = y; row < y + margin; ++row)
                for (int x = 0; x < page.width(); ++x)
                    if (qGray(page.pixel(x, row)) < 250)
                        QFAIL(qPrintable(QStringLiteral("%1: ink at %2,%3 in the %4 margin")
                                             .arg(name).arg(x).arg(row)
                                             .arg(y == 0 ? QStringLiteral("top") : QStringLiteral("bottom"))));
        }
    }
}

// QTEST_MAIN creates the QApplication that widgets need. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestHtmlViewer)
#include "test_htmlviewer.moc"
