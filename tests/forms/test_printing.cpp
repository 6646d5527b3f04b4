#include "components/Look.h"
#include "forms/PrintList.h"
#include "support/FakeMessages.h"
#include "support/FakeSystemInfo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <limits>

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
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {QStringLiteral("<pdftotext failed: %1>").arg(QString::fromUtf8(p.readAllStandardError()))};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();  // after the last page's form feed
    return pages;
}

// The lines of a page without the indent poppler gives the page margin.
QStringList linesOf(const QString& page)
{
    QStringList lines = page.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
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

QStringList toQt(const std::vector<std::string>& lines)
{
    QStringList out;
    for (const auto& l : lines)
        out << QString::fromStdString(l);
    return out;
}

} // namespace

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
};

void PrintingTest::padToWidth_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("line");
    QTest::newRow("short name and date fill to 30")
        << "Ann" << "12/25/99" << QString("Ann") + QString(19, ' ') + "12/25/99";
    QTest::newRow("20 + 10 characters leave one space")
        << "ABCDEFGHIJKLMNOPQRST" << "12/25/1999" << "ABCDEFGHIJKLMNOPQRST 12/25/1999";
    QTest::newRow("29 characters together make exactly 30")
        << "ABCDEFGHIJKLMNOPQRS" << "12/25/1999" << "ABCDEFGHIJKLMNOPQRS 12/25/1999";
    QTest::newRow("empty name") << "" << "1/1/00" << QString(24, ' ') + "1/1/00";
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
    QTest::newRow("Cancel, Esc or the close box decline it") << int(MsgAnswer::Cancel) << true;
}

void PrintingTest::confirmsTheCurrentPrinter()
{
    QFETCH(int, answer);
    QFETCH(bool, cancelled);
    FakeMessages messages;
    messages.answerNext(MsgAnswer(answer));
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
    InstallFontSubstitutes();
    TempDir dir;
    const QString pdf = QString::fromStdString(dir.folder()) + "list.pdf";
    FakeMessages messages;
    ListPrinter(messages, PrinterTarget::PdfFile(pdf)).PrintLines({PadToWidth("Ann", "3/14/88", 30)});
    QVERIFY(messages.log.empty());
    QProcess p;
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
    QCOMPARE(printed[0].indexOf("3/14/88") + 7, 30);
    QCOMPARE(printed[2].indexOf("1/1/00") + 6, 30);
}

void PrintingTest::startsANewPageWhenTheNextLineDoesNotFit()
{
    TempDir dir;
    const QString pdf = QString::fromStdString(dir.folder()) + "long.pdf";
    std::vector<std::string> lines;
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
    QVERIFY(pdfPages(pdf).join(QString()).trimmed().isEmpty());
}

void PrintingTest::reportsAJobThatCannotBeOpened()
{
    // A folder where the PDF file should go cannot be opened for writing,
    // not even by root.
    TempDir dir;
    const QString pdf = QString::fromStdString(dir.folder()) + PrinterTarget::kPdfFileName;
    QVERIFY(QDir().mkdir(pdf));
    FakeMessages messages;
    ListPrinter(messages, PrinterTarget::PdfFile(pdf)).PrintLines({"Ann                 1/2/03"});
    QCOMPARE(messages.log.size(), std::size_t{1});
    QCOMPARE(messages.log[0].text, std::string("Error Printing text."));
    QCOMPARE(messages.log[0].icon, MsgIcon::Error);
    QCOMPARE(messages.log[0].buttons, MsgButtons::Ok);
}

void PrintingTest::currentPrinterIsThePdfFileWithoutPrinters()
{
    TempDir dir;
    const PrinterTarget target = PrinterTarget::Current(dir.folder());
    if (!target.pdfPath.isEmpty()) {
        QCOMPARE(target.pdfPath, QString::fromStdString(dir.folder()) + "KestrinList.pdf");
        QCOMPARE(target.name, target.pdfPath);
    } else {
        QVERIFY(!target.name.isEmpty());  // a real printer, named as the system lists it
    }
}

QTEST_MAIN(PrintingTest)
#include "test_printing.moc"
