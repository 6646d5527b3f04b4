/*
 * Tests PrintList end to end. Each test fills a StoreFixture with events, points a ListPrinter at
 * a PDF file in the fixture's folder, runs PrintList, and then checks the messages logged and the
 * text that printedLines reads back. The cases cover events kept in their stored order, month
 * names for an mmm format, a cancelled confirmation that leaves no file, and an empty store that
 * still asks and still writes an empty PDF.
 */
#include "support/PrintedText.h"
#include "support/StoreFixture.h"
#include "forms/PrintList.h"

#include <QFile>
#include <QTest>

using namespace kestrin;
using kestrin::test::printedLines;

namespace {

QString folderOf(const test::StoreFixture& f)
{
    return QString::fromStdString(f.dir.folder());
}

} // namespace

class PrintCommandTest : public QObject {
    Q_OBJECT

private slots:
    void printsTheEventsInTheirCurrentOrder();
    void monthNamesWithAnMmmFormat();
    void cancelPrintsNothing();
    void noEventsStillAsksAndPrintsAnEmptyJob();
};

void PrintCommandTest::printsTheEventsInTheirCurrentOrder()
{
    // The events are given out of order, and the expected lines keep that order, so PrintList
    // prints them as stored and does not sort them.
    test::StoreFixture f({{"Zelda", {1988, 3, 14}}, {"ABCDEFGHIJKLMNOPQRST", {1999, 12, 25}}, {"Al", {2000, 1, 1}}});
    f.dates.shortDateFormat = "m/d/yyyy";
    const QString pdf = folderOf(f) + "KestrinList.pdf";
    ListPrinter printer(f.messages, PrinterTarget::PdfFile(pdf));
    PrintList(printer, f.store);
    // Exactly one message is logged: the question that names the PDF path.
    QCOMPARE(f.messages.texts(), std::vector<std::string>{"Use " + pdf.toStdString() + "?"});
    // Each date ends at column 30 or later, for example "Zelda" 5 + 16 spaces + "3/14/1988" 9 =
    // 30. The 20-character name still gets one space, which makes 31.
    QCOMPARE(printedLines(pdf), (QStringList{
                                    "Zelda                3/14/1988",
                                    "ABCDEFGHIJKLMNOPQRST 12/25/1999",
                                    "Al                    1/1/2000",
                                }));
}

void PrintCommandTest::monthNamesWithAnMmmFormat()
{
    test::StoreFixture f({{"Ann", {2001, 2, 3}}, {"Bo", {1999, 10, 31}}});
    f.dates.shortDateFormat = "dd-mmm-yyyy";
    // Copies the default LocaleDates month names so that mmm has names to print.
    f.dates.shortMonthNames = LocaleDates().shortMonthNames;
    const QString pdf = folderOf(f) + "KestrinList.pdf";
    ListPrinter printer(f.messages, PrinterTarget::PdfFile(pdf));
    PrintList(printer, f.store);
    QCOMPARE(printedLines(pdf), (QStringList{
                                    "Ann                03-Feb-2001",
                                    "Bo                 31-Oct-1999",
                                }));
}

void PrintCommandTest::cancelPrintsNothing()
{
    test::StoreFixture f({{"Ann", {2001, 2, 3}}});
    const QString pdf = folderOf(f) + "KestrinList.pdf";
    // The queued Cancel answers the confirmation question, so one message is logged and no PDF is
    // created.
    f.messages.answerNext(MsgAnswer::Cancel);
    ListPrinter printer(f.messages, PrinterTarget::PdfFile(pdf));
    PrintList(printer, f.store);
    QCOMPARE(f.messages.log.size(), std::size_t{1});
    QVERIFY(!QFile::exists(pdf));
}

void PrintCommandTest::noEventsStillAsksAndPrintsAnEmptyJob()
{
    // A default fixture holds no events.
    test::StoreFixture f;
    const QString pdf = folderOf(f) + "KestrinList.pdf";
    ListPrinter printer(f.messages, PrinterTarget::PdfFile(pdf));
    PrintList(printer, f.store);
    QCOMPARE(f.messages.log.size(), std::size_t{1});
    QCOMPARE(f.messages.log[0].icon, MsgIcon::Question);
    QVERIFY(QFile::exists(pdf));
    QVERIFY(printedLines(pdf).isEmpty());
}

QTEST_MAIN(PrintCommandTest)
#include "test_printcommand.moc"
