// Ages and days until in the windows: each event's tooltip in the main
// window's two lists, and the Coming Up window opened from the File menu.
#include "support/EditorFixture.h"
#include "support/PrintedText.h"
#include "support/TestFiles.h"

#include "components/ListBox.h"
#include "forms/ComingUp.h"
#include "forms/PrintList.h"
#include "platform/qt/QtSystemInfo.h"
#include "store/BdayRecord.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

#include <cmath>
#include <fstream>
#include <map>

using namespace kestrin;
using namespace kestrin::test;

namespace {

// Around the fixture's today, 12 December 2026, in the order of the data file.
const std::vector<Event> kEvents = {
    {"Anna", {1980, 12, 17}},  // in 5 days
    {"Bob", {1984, 12, 12}},   // today
    {"Carl", {2000, 12, 13}},  // tomorrow
    {"Dora", {2000, 2, 29}},   // 28 February 2027, in 78 days
    {"Emil", {2027, 1, 1}},    // the date itself still to come, in 20 days
    {"Fay", {1990, 12, 26}},   // in 14 days, the days of warning
    {"Gus", {1975, 12, 27}},   // in 15 days
    {"Hal", {1999, 12, 11}},   // yesterday: in 364 days
    {"Zoë", {1950, 12, 19}},   // in 7 days
};

// What each event's tooltip says on 12 December 2026 after its date: the
// date's year in full, and the age and when.
struct ToolTip {
    QString year;
    QString text;
};
const std::map<QString, ToolTip> kToolTips = {
    {"Anna", {"1980", "turns 46 in 5 days"}},  {"Bob", {"1984", "turns 42 today"}},
    {"Carl", {"2000", "turns 26 tomorrow"}},   {"Dora", {"2000", "turns 27 in 78 days"}},
    {"Emil", {"2027", "due in 20 days"}},      {"Fay", {"1990", "turns 36 in 14 days"}},
    {"Gus", {"1975", "turns 51 in 15 days"}},  {"Hal", {"1999", "turns 28 in 364 days"}},
    {"Zoë", {"1950", "turns 76 in 7 days"}},   {"Broken", {"", ""}},
};

// The tooltip's text is the date, ": " and what kToolTips says.
bool toolTipSays(const QString& tip, const ToolTip& want)
{
    if (want.text.isEmpty())
        return tip.isEmpty();
    const QString date = tip.section(QStringLiteral(": "), 0, 0);
    return tip == date + QStringLiteral(": ") + want.text && date.contains(want.year);
}

// Writes kEvents and, last, an event whose date field holds no number.
void writeEventsWithADamagedOne(EditorFixture& f)
{
    f.writeEvents(kEvents, 14);
    TBdayRecord damaged;
    damaged.setName("Broken");
    damaged.setDate(std::nan(""));
    std::ofstream(f.context->where.DataFileName, std::ios::binary | std::ios::app)
        .write(reinterpret_cast<const char*>(damaged.bytes.data()), kRecordSize);
}

// The tooltip a user sees resting the mouse on a row of a list.
QString toolTipAt(ListBox* list, int row)
{
    QToolTip::hideText();
    list->scrollTo(list->model()->index(row, 0));
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QHelpEvent event(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(list->viewport(), &event);
    // Taken when a tooltip shows; a tooltip shown before only fades.
    const QString text = event.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return text;
}

// Each row of the Coming Up list: its four columns, separated by " | ".
QStringList rowsOf(const TComingUpForm& window)
{
    QStringList rows;
    for (int i = 0; i < window.lvEvents->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = window.lvEvents->topLevelItem(i);
        QStringList columns;
        for (int c = 0; c < 4; ++c)
            columns << item->text(c);
        rows << columns.join(QStringLiteral(" | "));
    }
    return rows;
}

LocaleDates localeDates(const QString& locale)
{
    return QtSystemInfo::localeDatesFor(locale.toStdString());
}

const QStringList kWithinFourteenDays = {
    "Bob | 12/12/1984 | today | 42",      "Carl | 13/12/2000 | tomorrow | 26", "Anna | 17/12/1980 | in 5 days | 46",
    "Zoë | 19/12/1950 | in 7 days | 76", "Fay | 26/12/1990 | in 14 days | 36",
};

} // namespace

class TestComingUp : public QObject {
    Q_OBJECT
private slots:
    void toolTipsSayTheAgeAndWhen_data();
    void toolTipsSayTheAgeAndWhen();
    void comingUpFromTheKeyboard();
    void listsTheEventsInTheUsersDateFormat_data();
    void listsTheEventsInTheUsersDateFormat();
    void nothingComingUpIsSaid();
    void printWritesTheListedLines();
};

void TestComingUp::toolTipsSayTheAgeAndWhen_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("carl");  // Carl's tooltip the day after
    QTest::newRow("en_US") << "en_US.UTF-8" << "12/13/2000: turns 26 today";
    QTest::newRow("en_GB") << "en_GB.UTF-8" << "13/12/2000: turns 26 today";
    QTest::newRow("de_DE") << "de_DE.UTF-8" << "13.12.2000: turns 26 today";
    QTest::newRow("hu_HU") << "hu_HU.UTF-8" << "2000. 12. 13.: turns 26 today";
    QTest::newRow("ja_JP") << "ja_JP.UTF-8" << "2000/12/13: turns 26 today";
    QTest::newRow("ar_EG") << "ar_EG.UTF-8" << "13/12/2000: turns 26 today";
    QTest::newRow("C") << "C" << "12/13/2000: turns 26 today";
}

void TestComingUp::toolTipsSayTheAgeAndWhen()
{
    QFETCH(QString, locale);
    QFETCH(QString, carl);
    EditorFixture f(localeDates(locale), {});
    writeEventsWithADamagedOne(f);
    f.showAndActivate();
    TEditBdayForm& w = *f.form;
    QCOMPARE(w.lbName->count(), int(kEvents.size()) + 1);

    // Both lists, in the file's order and again after a sort has moved the events.
    const QStringList asLoaded = f.listTexts(false);
    for (const bool sorted : {false, true}) {
        if (sorted)
            w.SortbyDate1Click();
        for (int row = 0; row < w.lbName->count(); ++row) {
            const QString name = w.lbName->text(row);
            QVERIFY2(kToolTips.count(name), qPrintable(name));
            const ToolTip& want = kToolTips.at(name);
            for (ListBox* list : {w.lbName, w.lbDate}) {
                const QString tip = toolTipAt(list, row);
                QVERIFY2(toolTipSays(tip, want), qPrintable(name + ": " + tip));
            }
        }
    }
    QVERIFY(f.listTexts(false) != asLoaded);  // the sort did move the events

    // Seen from the day the tooltip shows, not the day the lists were filled.
    f.system.day = {2026, 12, 13};
    const int carlRow = int(f.listTexts(false).indexOf("Carl"));
    const int bob = int(f.listTexts(false).indexOf("Bob"));
    QCOMPARE(toolTipAt(w.lbName, carlRow), carl);
    QVERIFY(toolTipSays(toolTipAt(w.lbDate, bob), {"1984", "turns 43 in 364 days"}));
    QVERIFY(f.messages.log.empty());
}

// Alt+F, U opens the window; the list has the focus, Alt+L reaches the
// look-ahead, the arrow keys change it, and Esc closes the window.
void TestComingUp::comingUpFromTheKeyboard()
{
    EditorFixture f(localeDates("en_GB.UTF-8"), {});
    f.writeEvents(kEvents, 14);
    f.showAndActivate();
    f.messages.clear();

    QStringList atOpen, after30, after90;
    QString focusedAtOpen, lookAheadAfterAltL;
    bool seen = false, closedByEsc = false;
    whenModalShown(
        [&](QWidget& modal) {
            auto* window = qobject_cast<TComingUpForm*>(&modal);
            if (!window)
                return;
            atOpen = rowsOf(*window);
            if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
                return window->reject();
            focusedAtOpen = QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "";
            QTest::keyClick(window, Qt::Key_L, Qt::AltModifier);
            lookAheadAfterAltL = QApplication::focusWidget() == window->cbDays ? window->cbDays->currentText() : "";
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            after30 = rowsOf(*window);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            after90 = rowsOf(*window);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            closedByEsc = !window->isVisible();
            if (!closedByEsc)
                window->reject();  // so that a failure cannot hang the test
        },
        &seen);
    QTest::keyClick(f.form.get(), Qt::Key_F, Qt::AltModifier);
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu == f.form->File1);
    QTest::keyClick(menu, Qt::Key_U);

    QVERIFY(seen);
    QCOMPARE(atOpen, kWithinFourteenDays);
    QCOMPARE(focusedAtOpen, "QTreeWidget");
    QCOMPARE(lookAheadAfterAltL, "14 days");
    QCOMPARE(after30, (kWithinFourteenDays
                       + QStringList{"Gus | 27/12/1975 | in 15 days | 51", "Emil | 01/01/2027 | in 20 days | 0"}));
    QCOMPARE(after90.size(), 8);
    QCOMPARE(after90.last(), "Dora | 29/02/2000 | in 78 days | 27");
    QVERIFY(closedByEsc);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(f.messages.log.empty());
}

void TestComingUp::listsTheEventsInTheUsersDateFormat_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("bob");
    QTest::addColumn<QString>("zoe");
    // The years in full, also where the main window's list shows two digits.
    QTest::newRow("en_US") << "en_US.UTF-8" << "12/12/1984" << "12/19/1950";
    QTest::newRow("en_GB") << "en_GB.UTF-8" << "12/12/1984" << "19/12/1950";
    QTest::newRow("de_DE") << "de_DE.UTF-8" << "12.12.1984" << "19.12.1950";
    QTest::newRow("hu_HU") << "hu_HU.UTF-8" << "1984. 12. 12." << "1950. 12. 19.";
    QTest::newRow("ja_JP") << "ja_JP.UTF-8" << "1984/12/12" << "1950/12/19";
    QTest::newRow("ar_EG") << "ar_EG.UTF-8" << "12/12/1984" << "19/12/1950";
    QTest::newRow("C") << "C" << "12/12/1984" << "12/19/1950";
}

void TestComingUp::listsTheEventsInTheUsersDateFormat()
{
    QFETCH(QString, locale);
    QFETCH(QString, bob);
    QFETCH(QString, zoe);
    EditorFixture f(localeDates(locale), {});
    f.writeEvents(kEvents, 30);
    f.showAndActivate();
    TComingUpForm window(*f.context, f.form.get());
    QCOMPARE(window.lookAhead(), 30);
    QCOMPARE(window.cbDays->currentText(), "30 days");
    QStringList choices;
    for (int i = 0; i < window.cbDays->count(); ++i)
        choices << window.cbDays->itemText(i);
    QCOMPARE(choices, (QStringList{"30 days", "90 days", "365 days"}));
    const QStringList rows = rowsOf(window);
    QCOMPARE(rows.size(), 7);
    QCOMPARE(rows[0], "Bob | " + bob + " | today | 42");
    QCOMPARE(rows[3], "Zoë | " + zoe + " | in 7 days | 76");
    // The printout's lines, as the window's.
    const std::vector<std::string> printed = window.listLines();
    QCOMPARE(QString::fromStdString(printed.at(0)).simplified(), "Bob " + bob + " turns 42 today");
    QCOMPARE(QString::fromStdString(printed.at(3)).simplified(), "Zoë " + zoe + " turns 76 in 7 days");
    QCOMPARE(window.lblSummary->text(), "7 events within 30 days.");
    QCOMPARE(window.lvEvents->currentItem(), window.lvEvents->topLevelItem(0));
}

void TestComingUp::nothingComingUpIsSaid()
{
    EditorFixture f;
    f.writeEvents({{"Hal", {1999, 12, 11}}, {"Dora", {2000, 2, 29}}}, 1);
    f.showAndActivate();
    TComingUpForm window(*f.context, f.form.get());
    QCOMPARE(window.lookAhead(), 1);
    QCOMPARE(window.lvEvents->topLevelItemCount(), 0);
    QCOMPARE(window.lblSummary->text(), "Nothing is coming up within 1 day.");
    QCOMPARE(window.listLines(), std::vector<std::string>{"Nothing is coming up within 1 day."});
    window.cbDays->setCurrentIndex(window.cbDays->findData(90));
    QCOMPARE(window.lblSummary->text(), "1 event within 90 days.");
    window.cbDays->setCurrentIndex(window.cbDays->findData(365));
    QCOMPARE(rowsOf(window).size(), 2);
    QCOMPARE(window.lblSummary->text(), "2 events within 365 days.");
}

void TestComingUp::printWritesTheListedLines()
{
    EditorFixture f(localeDates("en_GB.UTF-8"), {});
    const PrinterTarget target = PrinterTarget::Current(f.context->where.DataFolder);
    if (target.pdfPath.isEmpty())
        QSKIP("this machine has a printer; the test prints only to the PDF file");
    f.writeEvents(kEvents, 14);
    f.showAndActivate();
    f.messages.clear();
    TComingUpForm window(*f.context, f.form.get());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.PrintCMD, Qt::LeftButton);
    QCOMPARE(f.messages.texts(), std::vector<std::string>{"Use " + target.pdfPath.toStdString() + "?"});
    QCOMPARE(f.messages.log[0].icon, MsgIcon::Question);
    // Headed by the window's title and the date printed, numbered at the foot.
    QStringList printed = printedLines(target.pdfPath);
    QCOMPARE(printed.takeFirst().simplified(), QStringLiteral("Coming Up Saturday, 12 December 2026"));
    QCOMPARE(printed.takeLast().trimmed(), QStringLiteral("Page 1 of 1"));
    QCOMPARE(printed, (QStringList{
                                                "Bob                 12/12/1984  turns 42 today",
                                                "Carl                13/12/2000  turns 26 tomorrow",
                                                "Anna                17/12/1980  turns 46 in 5 days",
                                                "Zoë                 19/12/1950  turns 76 in 7 days",
                                                "Fay                 26/12/1990  turns 36 in 14 days",
                                            }));

    // Declined, nothing is printed; with nothing coming up the line saying so is.
    QFile::remove(target.pdfPath);
    f.messages.answerNext(MsgAnswer::Cancel);
    QTest::mouseClick(window.PrintCMD, Qt::LeftButton);
    QVERIFY(!QFile::exists(target.pdfPath));
    f.system.day = {2027, 6, 1};
    window.cbDays->setCurrentIndex(window.cbDays->findData(30));
    QCOMPARE(window.lvEvents->topLevelItemCount(), 0);
    QTest::mouseClick(window.PrintCMD, Qt::LeftButton);
    printed = printedLines(target.pdfPath);
    QCOMPARE(printed.size(), 3);
    QCOMPARE(printed[1], QStringLiteral("Nothing is coming up within 30 days."));
    QCOMPARE(printed[0].simplified(), QStringLiteral("Coming Up Tuesday, 1 June 2027"));
    QVERIFY(window.isVisible());

    // The disk fills while the next printout is written: the last one stays
    // whole, and the message says which file was not written and why.
    const std::string last = test::readText(target.pdfPath.toStdString());
    f.messages.clear();
    f.files.failAppend = f.files.appends + 2;
    QTest::mouseClick(window.PrintCMD, Qt::LeftButton);
    QCOMPARE(f.messages.texts(),
             (std::vector<std::string>{"Use " + target.pdfPath.toStdString() + "?",
                                       "Error Printing text.\n" + target.pdfPath.toStdString()
                                           + " could not be written: No space left on device."}));
    QCOMPARE(test::readText(target.pdfPath.toStdString()), last);
    QVERIFY(window.isVisible());
}

QTEST_MAIN(TestComingUp)
#include "test_comingup.moc"
