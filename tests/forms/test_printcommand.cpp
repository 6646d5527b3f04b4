#include "support/StoreFixture.h"
#include "forms/PrintList.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace kestrin;

namespace {

QString folderOf(const test::StoreFixture& f)
{
    return QString::fromStdString(f.dir.folder());
}

// The printed text, each line without trailing blanks and without the indent
// poppler gives the page margin.
QStringList printedLines(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-fixed"), QStringLiteral("7.2"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {QStringLiteral("<pdftotext failed>")};
    QStringList lines;
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty() && l.trimmed() != QStringLiteral("\f"))
            lines << l;
    qsizetype indent = 1000;
    for (const QString& l : lines)
        indent = std::min(indent, l.size() - QString(l).remove(QRegularExpression("^\\s+")).size());
    for (QString& l : lines)
        l = l.mid(indent).remove(QRegularExpression("\\s+$"));
    return lines;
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
    test::StoreFixture f({{"Zelda", {1988, 3, 14}}, {"ABCDEFGHIJKLMNOPQRST", {1999, 12, 25}}, {"Al", {2000, 1, 1}}});
    f.dates.shortDateFormat = "m/d/yyyy";
    const QString pdf = folderOf(f) + "KestrinList.pdf";
    ListPrinter printer(f.messages, PrinterTarget::PdfFile(pdf));
    PrintList(printer, f.store);
    QCOMPARE(f.messages.texts(), std::vector<std::string>{"Use " + pdf.toStdString() + "?"});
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
    f.messages.answerNext(MsgAnswer::Cancel);
    ListPrinter printer(f.messages, PrinterTarget::PdfFile(pdf));
    PrintList(printer, f.store);
    QCOMPARE(f.messages.log.size(), std::size_t{1});
    QVERIFY(!QFile::exists(pdf));
}

void PrintCommandTest::noEventsStillAsksAndPrintsAnEmptyJob()
{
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
