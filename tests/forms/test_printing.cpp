/*
 * Tests ListPrinter and PadToWidth by printing to PDF files and reading them back with the poppler
 * tools pdftotext and pdffonts. The helpers turn a PDF into pages of text lines with the page
 * margin removed, so the tests can compare them with the lines that were sent. The cases cover the
 * column layout, the confirmation question for a named printer, page breaks, empty jobs, and error
 * messages for paths that cannot be written. They also check that the PDF replaces whatever was at
 * its name, that disk failures keep the earlier printout, and that headed printouts carry a
 * heading, a page footer and wider margins.
 */
#include "components/Look.h"
#include "forms/PrintList.h"
#include "support/FakeMessages.h"
#include "support/FakeSystemInfo.h"
#include "support/FaultyFileOps.h"
#include "support/FullDisk.h"
#include "support/HangingFiles.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <limits>
#include <optional>

using namespace kestrin;
using kestrin::test::FakeMessages;
using kestrin::test::TempDir;

namespace {

// The text of a PDF as poppler lays it out, one string per page.
QStringList pdfPages(const QString& path)
{
    QProcess p;
    // Courier 12 pt advances 7.2 pt a character; with that pitch poppler keeps
    // every space instead of guessing columns.
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-fixed"), QStringLiteral("7.2"), path, QStringLiteral("-")});
    // On a timeout or a nonzero exit, stderr comes back as the only page, so a comparison that
    // fails shows the reason.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {QStringLiteral("<pdftotext failed: %1>").arg(QString::fromUtf8(p.readAllStandardError()))};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    // Splitting on form feeds leaves an empty piece after the last page; it is dropped so that the
    // page count is exact.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();  // after the last page's form feed
    return pages;
}

// The lines of a page without the indent poppler gives the page margin.
QStringList linesOf(const QString& page)
{
    // Trailing blank lines are dropped before the indent is measured.
    QStringList lines = page.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    // The indent is the smallest count of leading whitespace over the non-blank lines; blank lines
    // do not count. For example, "   Ann" and "     Bo" give 3, which yields "Ann" and "  Bo".
    qsizetype indent = std::numeric_limits<qsizetype>::max();
    for (const auto& l : lines) {
        const auto text = std::find_if(l.begin(), l.end(), [](QChar c) { return !c.isSpace(); });
        if (text != l.end())
            indent = std::min(indent, qsizetype(text - l.begin()));
    }
    for (auto& l : lines)
        l = l.mid(std::min(indent, l.size()));
    return lines;
}

// The left edge of the first word on the first page, in points, as poppler
// measures it.
double firstWordLeft(const QString& pdf)
{
    QProcess p;
    // -bbox writes each word with its box; -l 1 stops after the first page.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                                          QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Takes the xMin of the first word element. The result is -1 when pdftotext fails or finds no
    // word.
    const QRegularExpressionMatch word = QRegularExpression(QStringLiteral("<word xMin=\"([0-9.]+)\"")).match(html);
    return word.hasMatch() ? word.captured(1).toDouble() : -1;
}

QStringList toQt(const std::vector<std::string>& lines)
{
    QStringList out;
    for (const auto& l : lines)
        out << QString::fromStdString(l);
    return out;
}

} // namespace

// What lay at the PDF file's name before the printout: it is replaced by the
// printout as a save replaces its file, never written through, never waited on.
enum class BeforePrint { Nothing, EarlierPrintout, LinkToAFile, DanglingLink, Fifo };
// Lets BeforePrint be a QTest data column.
Q_DECLARE_METATYPE(BeforePrint)

class PrintingTest : public QObject {
    Q_OBJECT

private slots:
    void padToWidth_data();
    void padToWidth();
    void confirmsTheCurrentPrinter_data();
    void confirmsTheCurrentPrinter();
    void printsTheLinesInOrderWithDatesAtColumn30();
    void printsCourierInItsMetricTwin();
    void startsANewPageWhenTheNextLineDoesNotFit();
    void printsAnEmptyJobForNoLines();
    void reportsAJobThatCannotBeOpened();
    void currentPrinterIsThePdfFileWithoutPrinters();
    void writesThePdfFileAsASaveDoes_data();
    void writesThePdfFileAsASaveDoes();
    void failedPdfKeepsTheEarlierOne();
    void fullDiskKeepsTheEarlierPrintoutAndSaysWhy_data();
    void fullDiskKeepsTheEarlierPrintoutAndSaysWhy();
    void headedPrintoutFramesEveryPage();
};

void PrintingTest::padToWidth_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("line");
    QTest::newRow("short name and date fill to 30")
        << "Ann" << "12/25/99" << QString("Ann") + QString(19, ' ') + "12/25/99";
    // 20 + 10 is already 30, yet one space still separates them, so the width is a minimum and
    // name and date never touch: 31 characters.
    QTest::newRow("20 + 10 characters leave one space")
        << "ABCDEFGHIJKLMNOPQRST" << "12/25/1999" << "ABCDEFGHIJKLMNOPQRST 12/25/1999";
    // 19 + 1 space + 10 gives exactly 30.
    QTest::newRow("29 characters together make exactly 30")
        << "ABCDEFGHIJKLMNOPQRS" << "12/25/1999" << "ABCDEFGHIJKLMNOPQRS 12/25/1999";
    // 30 - 6 = 24 spaces before the date.
    QTest::newRow("empty name") << "" << "1/1/00" << QString(24, ' ') + "1/1/00";
    // The name reaches PadToWidth as UTF-8, where "ë" takes two bytes. The expected 21 spaces (30
    // - 3 - 6) show that characters are counted, not bytes.
    QTest::newRow("accented letters count as one character")
        << QString::fromUtf8("Zoë") << "1/1/00" << QString::fromUtf8("Zoë") + QString(21, ' ') + "1/1/00";
}

void PrintingTest::padToWidth()
{
    QFETCH(QString, name);
    QFETCH(QString, date);
    QFETCH(QString, line);
    QCOMPARE(QString::fromStdString(PadToWidth(name.toStdString(), date.toStdString(), 30)), line);
}

void PrintingTest::confirmsTheCurrentPrinter_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("OK uses the printer") << int(MsgAnswer::Ok) << false;
    // The answer travels as an int and is cast back to MsgAnswer when fetched.
    QTest::newRow("Cancel, Esc or the close box decline it") << int(MsgAnswer::Cancel) << true;
}

void PrintingTest::confirmsTheCurrentPrinter()
{
    QFETCH(int, answer);
    QFETCH(bool, cancelled);
    FakeMessages messages;
    messages.answerNext(MsgAnswer(answer));
    // A target with a name and an empty PDF path. Constructing the printer alone logs the question
    // checked below.
    ListPrinter printer(messages, PrinterTarget{QStringLiteral("Office LaserJet"), {}});
    QCOMPARE(printer.PrinterCancelled(), cancelled);
    QCOMPARE(messages.log.size(), std::size_t{1});
    QCOMPARE(messages.log[0].text, std::string("Use Office LaserJet?"));
    QCOMPARE(messages.log[0].icon, MsgIcon::Question);
    QCOMPARE(messages.log[0].buttons, MsgButtons::OkCancel);
}

// "COURIER" is printed in Liberation Mono, the installed font with Courier's
// metrics, as the program's font substitutions ask.
void PrintingTest::printsCourierInItsMetricTwin()
{
    // The substitutions must be installed before printing for Courier to resolve to the installed
    // font.
    InstallFontSubstitutes();
    TempDir dir;
    const QString pdf = QString::fromStdString(dir.folder()) + "list.pdf";
    FakeMessages messages;
    // An empty log means no error was reported.
    ListPrinter(messages, PrinterTarget::PdfFile(pdf)).PrintLines({PadToWidth("Ann", "3/14/88", 30)});
    QVERIFY(messages.log.empty());
    QProcess p;
    // pdffonts lists the fonts used in the PDF.
    p.start(QStringLiteral("pdffonts"), {pdf});
    QVERIFY(p.waitForFinished(60000));
    const QString fonts = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(fonts.contains(QLatin1String("LiberationMono")), qPrintable(fonts));
}

void PrintingTest::printsTheLinesInOrderWithDatesAtColumn30()
{
    TempDir dir;
    const QString pdf = QString::fromStdString(dir.folder()) + "list.pdf";
    const std::vector<std::string> lines = {
        PadToWidth("Zelda", "3/14/88", 30),
        PadToWidth("ABCDEFGHIJKLMNOPQRST", "12/25/1999", 30),
        PadToWidth("Al", "1/1/00", 30),
    };
    FakeMessages messages;
    ListPrinter(messages, PrinterTarget::PdfFile(pdf)).PrintLines(lines);
    QVERIFY(messages.log.empty());
    const QStringList pages = pdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    const QStringList printed = linesOf(pages[0]);
    QCOMPARE(printed, toQt(lines));
    // The date's index plus its length being 30 means the date ends exactly at column 30.
    QCOMPARE(printed[0].indexOf("3/14/88") + 7, 30);
    QCOMPARE(printed[2].indexOf("1/1/00") + 6, 30);
}

void PrintingTest::startsANewPageWhenTheNextLineDoesNotFit()
{
    TempDir dir;
    const QString pdf = QString::fromStdString(dir.folder()) + "long.pdf";
    std::vector<std::string> lines;
    // 100 lines are more than one page holds. The month cycles 1 to 12, so the date widths vary.
    for (int i = 0; i < 100; ++i)
        lines.push_back(PadToWidth("Event " + std::to_string(i), std::to_string(i % 12 + 1) + "/1/20", 30));
    FakeMessages messages;
    ListPrinter(messages, PrinterTarget::PdfFile(pdf)).PrintLines(lines);
    QVERIFY(messages.log.empty());
    const QStringList pages = pdfPages(pdf);
    QCOMPARE(pages.size(), 2);
    const QStringList first = linesOf(pages[0]);
    const QStringList second = linesOf(pages[1]);
    // 12 pt lines on a letter or A4 page: some 50 to 65 lines a page.
    QVERIFY2(first.size() > 40 && first.size() < 70, qPrintable(QString::number(first.size())));
    // The pages joined equal the input, so no line is lost, repeated or split across the break.
    QCOMPARE(first + second, toQt(lines));
}

void PrintingTest::printsAnEmptyJobForNoLines()
{
    TempDir dir;
    const QString pdf = QString::fromStdString(dir.folder()) + "empty.pdf";
    FakeMessages messages;
    ListPrinter(messages, PrinterTarget::PdfFile(pdf)).PrintLines({});
    QVERIFY(messages.log.empty());
    QVERIFY(QFile::exists(pdf));
    // The file exists, and whatever pages it has hold only whitespace.
    QVERIFY(pdfPages(pdf).join(QString()).trimmed().isEmpty());
}

void PrintingTest::reportsAJobThatCannotBeOpened()
{
    // A folder where the PDF file should go cannot be opened for writing,
    // not even by root.
    TempDir dir;
    const QString pdf = QString::fromStdString(dir.folder()) + PrinterTarget::kPdfFileName;
    // A directory takes the PDF's name, so opening it for writing fails with "Is a directory".
    QVERIFY(QDir().mkdir(pdf));
    FakeMessages messages;
    ListPrinter(messages, PrinterTarget::PdfFile(pdf)).PrintLines({"Ann                 1/2/03"});
    QCOMPARE(messages.log.size(), std::size_t{1});
    // The message takes the form "Error Printing text.", a newline, the path, " could not be
    // written: ", the system's reason and a period.
    QCOMPARE(messages.log[0].text, "Error Printing text.\n" + pdf.toStdString() + " could not be written: Is a directory.");
    QCOMPARE(messages.log[0].icon, MsgIcon::Error);
    QCOMPARE(messages.log[0].buttons, MsgButtons::Ok);
}

void PrintingTest::currentPrinterIsThePdfFileWithoutPrinters()
{
    TempDir dir;
    const PrinterTarget target = PrinterTarget::Current(dir.folder());
    // The target depends on whether the system has printers, so both outcomes are accepted. With
    // none, the target is KestrinList.pdf in the given folder, named by its own path.
    if (!target.pdfPath.isEmpty()) {
        QCOMPARE(target.pdfPath, QString::fromStdString(dir.folder()) + "KestrinList.pdf");
        QCOMPARE(target.name, target.pdfPath);
    } else {
        QVERIFY(!target.name.isEmpty());  // a real printer, named as the system lists it
    }
}

void PrintingTest::writesThePdfFileAsASaveDoes_data()
{
    QTest::addColumn<BeforePrint>("before");
    QTest::newRow("nothing") << BeforePrint::Nothing;
    QTest::newRow("an earlier printout") << BeforePrint::EarlierPrintout;
    QTest::newRow("a link planted to another file") << BeforePrint::LinkToAFile;
    QTest::newRow("a dangling link") << BeforePrint::DanglingLink;
    QTest::newRow("a FIFO") << BeforePrint::Fifo;
}

void PrintingTest::writesThePdfFileAsASaveDoes()
{
    QFETCH(BeforePrint, before);
    TempDir dir;
    const auto data = dir.path() / "data";
    const auto other = dir.path() / "other.txt";
    std::filesystem::create_directory(data);
    test::writeText(other, "a file of someone else's");
    // The PDF goes in data, while other.txt and planted.pdf lie outside it, so the checks can tell
    // a replacement from a write through a link.
    const auto pdf = data / PrinterTarget::kPdfFileName;
    switch (before) {
    case BeforePrint::Nothing:
        break;
    case BeforePrint::EarlierPrintout: {
        FakeMessages quiet;
        // A separate message log keeps this first printout's messages out of the ones checked
        // below.
        ListPrinter(quiet, PrinterTarget::PdfFile(QString::fromStdString(pdf.string()))).PrintLines({"Old"});
        break;
    }
    case BeforePrint::LinkToAFile:
        std::filesystem::create_symlink(other, pdf);
        break;
    case BeforePrint::DanglingLink:
        std::filesystem::create_symlink(dir.path() / "planted.pdf", pdf);
        break;
    case BeforePrint::Fifo:
        test::makeFifo(pdf);
        break;
    }

    test::HangGuard guard(60);
    FakeMessages messages;
    test::RealFileOps real;
    ListPrinter(messages, PrinterTarget::PdfFile(QString::fromStdString(pdf.string())), real.real)
        .PrintLines({"Ann                 1/2/03"});
    QVERIFY(messages.log.empty());
    // symlink_status looks at the name itself, so a link left in place fails this check.
    QVERIFY(std::filesystem::is_regular_file(std::filesystem::symlink_status(pdf)));
    QCOMPARE(linesOf(pdfPages(QString::fromStdString(pdf.string())).value(0)), QStringList{"Ann                 1/2/03"});
    QCOMPARE(test::readText(other), std::string("a file of someone else's"));
    QVERIFY(!std::filesystem::exists(dir.path() / "planted.pdf"));
    // Exactly one entry remains in data: the PDF.
    QCOMPARE(test::filesIn(data), std::size_t{1});  // no temporary file left
}

// A printout that cannot be made durable (the disk fills) is reported, and
// the earlier printout stays whole.
void PrintingTest::failedPdfKeepsTheEarlierOne()
{
    TempDir dir;
    const QString pdf = QString::fromStdString(dir.folder()) + PrinterTarget::kPdfFileName;
    FakeMessages messages;
    // The first print uses the default file operations and makes the earlier printout that must
    // survive.
    ListPrinter(messages, PrinterTarget::PdfFile(pdf)).PrintLines({"Earlier"});
    const std::string earlier = test::readText(pdf.toStdString());
    test::FaultyFileOps faulty;
    // The first sync fails. The expected message shows it reported as "No space left on device".
    faulty.failSync = 1;
    ListPrinter(messages, PrinterTarget::PdfFile(pdf), faulty).PrintLines({"Later"});
    QCOMPARE(messages.texts(), std::vector<std::string>{"Error Printing text.\n" + pdf.toStdString()
                                                        + " could not be written: No space left on device."});
    QCOMPARE(test::readText(pdf.toStdString()), earlier);
    // Only the earlier PDF remains in the folder.
    QCOMPARE(test::filesIn(dir.path()), std::size_t{1});
}

void PrintingTest::fullDiskKeepsTheEarlierPrintoutAndSaysWhy_data()
{
    QTest::addColumn<bool>("kernel");
    QTest::addColumn<int>("failingWrite");
    QTest::addColumn<QString>("reason");
    // failAppend chooses which append fails: the first one, or the third one after part of the
    // file is written.
    QTest::newRow("the disk fills at the first write") << false << 1 << "No space left on device";
    QTest::newRow("the disk fills half-way") << false << 3 << "No space left on device";
    // Here FaultyFileOps is set to 0 appends and the failure comes from FullDisk, with the
    // system's own reason, "File too large".
    QTest::newRow("the kernel refuses a write past the limit") << true << 0 << "File too large";
}

// The disk fills while the PDF is written: the earlier printout stays whole,
// no temporary file is left, and the message says which file and why.
void PrintingTest::fullDiskKeepsTheEarlierPrintoutAndSaysWhy()
{
    QFETCH(bool, kernel);
    QFETCH(int, failingWrite);
    QFETCH(QString, reason);
    TempDir dir;
    const QString pdf = QString::fromStdString(dir.folder()) + PrinterTarget::kPdfFileName;
    FakeMessages messages;
    ListPrinter(messages, PrinterTarget::PdfFile(pdf)).PrintLines({"Earlier"});
    const std::string earlier = test::readText(pdf.toStdString());
    // Makes sure the earlier printout has real content, so the final comparison shows it was kept
    // whole.
    QVERIFY(earlier.size() > 2000);
    test::FaultyFileOps faulty;
    faulty.failAppend = failingWrite;
    {
        // FullDisk exists only in the kernel row and only inside this block. It is gone before the
        // file is read back below.
        std::optional<test::FullDisk> full;
        if (kernel)
            full.emplace(1000);
        ListPrinter(messages, PrinterTarget::PdfFile(pdf), faulty).PrintLines({"Later"});
    }
    QCOMPARE(messages.texts(), std::vector<std::string>{"Error Printing text.\n" + pdf.toStdString()
                                                        + " could not be written: " + reason.toStdString() + "."});
    QCOMPARE(test::readText(pdf.toStdString()), earlier);
    QCOMPARE(test::filesIn(dir.path()), std::size_t{1});
}

// A printout of one of the program's own windows: every page headed by the
// window's title and the date, numbered at its foot, inside 2 cm margins.
void PrintingTest::headedPrintoutFramesEveryPage()
{
    TempDir dir;
    const QString headed = QString::fromStdString(dir.folder()) + "headed.pdf";
    const QString plain = QString::fromStdString(dir.folder()) + "plain.pdf";
    std::vector<std::string> lines;
    for (int i = 0; i < 100; ++i)
        lines.push_back(PadToWidth("Event " + std::to_string(i), "1/1/20", 30));
    FakeMessages messages;
    // The date text is non-ASCII, so the check on each heading also shows that accented characters
    // survive.
    const PrintHeading heading{QStringLiteral("Coming Up"), QString::fromUtf8("Sábado, 12 de diciembre de 2026")};
    ListPrinter(messages, PrinterTarget::PdfFile(headed)).PrintLines(lines, &heading);
    // The same lines printed without a heading serve as the control for the margin check.
    ListPrinter(messages, PrinterTarget::PdfFile(plain)).PrintLines(lines);
    QVERIFY(messages.log.empty());

    const QStringList pages = pdfPages(headed);
    QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));
    QStringList body;
    for (int page = 0; page < pages.size(); ++page) {
        QStringList printed = linesOf(pages[page]);
        // Leading blank lines are removed so that the heading comes first.
        while (!printed.isEmpty() && printed.first().trimmed().isEmpty())
            printed.removeFirst();
        // More than 3 lines means the heading, the footer and at least two more lines.
        QVERIFY(printed.size() > 3);
        const QString top = printed.takeFirst();
        // The title opens the heading line and the date closes it.
        QVERIFY2(top.startsWith("Coming Up") && top.endsWith(heading.printedOn), qPrintable(top));
        // The last line is the footer "Page n of count", with n starting at 1.
        QCOMPARE(printed.takeLast().trimmed(), QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages.size()));
        // Body lines are trimmed and blank ones are skipped, so only their text is compared across
        // pages.
        for (const QString& line : printed)
            if (!line.trimmed().isEmpty())
                body << line.trimmed();
    }
    QStringList expected = toQt(lines);
    for (QString& line : expected)
        line = line.trimmed();
    // The body lines from all pages, in order, equal the input lines, trimmed the same way.
    QCOMPARE(body, expected);
    // 2 cm is 56.7 points; the plain list keeps the printer's own margins.
    QVERIFY2(firstWordLeft(headed) >= 56.0, qPrintable(QString::number(firstWordLeft(headed))));
    QVERIFY2(firstWordLeft(plain) < 56.0, qPrintable(QString::number(firstWordLeft(plain))));
}

QTEST_MAIN(PrintingTest)
#include "test_printing.moc"
