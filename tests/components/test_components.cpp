// The widgets of our own: the blue bands, the enter-edit, the date box's
// calendar, the list box's scroll extent and the list adapter.
#include "components/BlueBands.h"
#include "components/DateEdit.h"
#include "components/EntEdit.h"
#include "components/ListBox.h"
#include "components/ListTextList.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

using namespace kestrin;

namespace {

// Converts to the UTF-8 std::string vectors that setTexts takes, so each test row can be written
// as a QStringList.
std::vector<std::string> utf8(const QStringList& texts)
{
    std::vector<std::string> result;
    for (const QString& text : texts)
        result.push_back(text.toStdString());
    return result;
}

} // namespace

class TestComponents : public QObject {
    Q_OBJECT
private slots:
    void blueBands_data();
    void blueBands();
    void enterMovesToTheNextControl();
    void pickingADayWritesTheShortDateFormat();
    void calendarFromTheKeyboard();
    void listBoxScrollsOnlyAsFarAsItsExtent();
    void widestItemIsMeasuredInTheListsFont_data();
    void itemsLookAsTheStyleDrawsThem_data();
    void itemsLookAsTheStyleDrawsThem();
    void widestItemIsMeasuredInTheListsFont();
    void programmaticSelectionRaisesNoSignal();
    void settingAllTextsReplacesTheItemsQuietly();
    void refilledListShowsTheNewTexts_data();
    void refilledListShowsTheNewTexts();
    void toolTipsAreAskedForOnlyWhenShown();
};

// Each row gives the image height, the first row of the second band, and the blue expected in the
// bottom row. The rows imply a blue step of one per band, with bands of 1 row up to 256 rows and 2
// rows at 328 and 512: at 328, row 327 lies in band 327 / 2 = 163.
void TestComponents::blueBands_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bandHeight");
    QTest::addColumn<int>("lowestBlue");
    QTest::newRow("main window, 328") << 328 << 2 << 163;
    QTest::newRow("exactly 256") << 256 << 1 << 255;
    QTest::newRow("new event dialog, 156") << 156 << 1 << 155;
    QTest::newRow("512") << 512 << 2 << 255;
}

void TestComponents::blueBands()
{
    QFETCH(int, height);
    QFETCH(int, bandHeight);
    QFETCH(int, lowestBlue);
    QImage image(40, height, QImage::Format_RGB32);
    // Red never appears in the bands, so any pixel that PaintBlueBands left unpainted breaks the
    // colour comparisons.
    image.fill(Qt::red);
    {
        // The painter is scoped so that it ends, and the painting is done, before any pixel is
        // read.
        QPainter painter(&image);
        PaintBlueBands(painter, image.width(), image.height());
    }
    QCOMPARE(image.pixelColor(0, 0), QColor(0, 0, 0));
    // Row bandHeight is the first row of the second band, so it must be one step bluer than row 0.
    QCOMPARE(image.pixelColor(39, bandHeight), QColor(0, 0, 1));
    QCOMPARE(image.pixelColor(20, height - 1), QColor(0, 0, lowestBlue));
}

void TestComponents::enterMovesToTheNextControl()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new TEnterEdit;
    auto* second = new QLineEdit;
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    QTest::keyClicks(first, "Ann");
    QTest::keyClick(first, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), second);
    // The key is sent straight to first while second has the focus; the unchanged text shows that
    // Enter inserts no character.
    QTest::keyClick(first, Qt::Key_Enter);  // the keypad's Enter too, and no character
    QCOMPARE(first->text(), "Ann");
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), second);
    QTest::keyClicks(first, "a");  // other keys are the edit box's
    QCOMPARE(first->text(), "Anna");
}

void TestComponents::pickingADayWritesTheShortDateFormat()
{
    // dates stays alive for the whole test and is changed between picks; the box uses whatever
    // values it holds when a day is picked.
    DateSettings dates;
    dates.shortDateFormat = "dd/mm/yyyy";
    dates.dateSeparator = ".";
    DateEdit box(dates);
    box.resize(109, 21);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setText("24.12.1999");
    box.dropCalendar();
    QCalendarWidget* calendar = box.calendar();
    QVERIFY(calendar && calendar->isVisible());
    QCOMPARE(calendar->selectedDate(), QDate(1999, 12, 24));  // opens on the day typed

    emit calendar->clicked(QDate(2001, 3, 5));
    // The format's slashes give way to the date separator and "mm" reads as the month: 5 March
    // 2001 becomes "05.03.2001".
    QCOMPARE(box.text(), "05.03.2001");
    QVERIFY(!calendar->isVisible());

    dates.shortDateFormat = "m/d/yy";  // the format in force when the day is picked
    dates.dateSeparator = "/";
    box.setText("not a date");
    box.dropCalendar();
    // Text that is not a date opens the calendar on today.
    QCOMPARE(calendar->selectedDate(), QDate::currentDate());
    emit calendar->activated(QDate(1985, 3, 5));
    QCOMPARE(box.text(), "3/5/1985");  // the year in full: it reads back as 1985

    dates.shortDateFormat = "dd-MMM-yy";  // month names are never read back
    dates.dateSeparator = "-";
    box.dropCalendar();
    emit calendar->clicked(QDate(1999, 12, 24));
    // A month-name format still writes the month as digits, and the year in full, with the current
    // separator.
    QCOMPARE(box.text(), "24-12-1999");
}

void TestComponents::calendarFromTheKeyboard()
{
    DateSettings dates;
    dates.shortDateFormat = "M/d/yy";
    QWidget window;
    auto* box = new DateEdit(dates, &window);
    box->setGeometry(10, 10, 109, 21);
    window.resize(200, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setText("3/14/1985");
    box->setFocus();

    // F4 and, below, Alt+Down drop the calendar and move the focus into it, which is why the arrow
    // keys go to the focused widget.
    QTest::keyClick(box->lineEdit(), Qt::Key_F4);
    QCalendarWidget* calendar = box->calendar();
    QVERIFY(calendar && calendar->isVisible());
    QTRY_VERIFY(calendar->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!calendar->isVisible());
    QCOMPARE(box->text(), "3/14/1985");  // Esc changes nothing
    QTRY_COMPARE(QApplication::focusWidget(), box->lineEdit());

    QTest::keyClick(box->lineEdit(), Qt::Key_Down, Qt::AltModifier);
    QVERIFY(calendar->isVisible());
    QCOMPARE(calendar->selectedDate(), QDate(1985, 3, 14));
    QTRY_VERIFY(calendar->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!calendar->isVisible());
    // Right moved the selection from the 14th to the 15th, and Return writes that day in the
    // current format and gives the focus back to the edit box.
    QCOMPARE(box->text(), "3/15/1985");
    QCOMPARE(QApplication::focusWidget(), box->lineEdit());

    QTest::keyClick(box->lineEdit(), Qt::Key_Down);  // without Alt: the edit box's own key
    QVERIFY(!calendar->isVisible());
}

void TestComponents::listBoxScrollsOnlyAsFarAsItsExtent()
{
    // 14 is the row height, as the visualRect check below confirms.
    ListBox list(14);
    list.resize(100, 80);
    list.addText(QString(60, 'W'));
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Sixty W's are far wider than 100 pixels, yet the range stays at 0: only setHorizontalExtent
    // sets how far the list scrolls.
    QCOMPARE(list.horizontalScrollBar()->maximum(), 0);
    QCOMPARE(list.visualRect(list.model()->index(0, 0)).height(), 14);
    list.setHorizontalExtent(400);
    // An extent of 400 lets the list scroll by what the viewport cannot show, and each row is
    // drawn 400 wide.
    QCOMPARE(list.horizontalScrollBar()->maximum(), 400 - list.viewport()->width());
    QTRY_VERIFY(list.horizontalScrollBar()->isVisible());
    QCOMPARE(list.visualRect(list.model()->index(0, 0)).width(), 400);
    list.setHorizontalExtent(0);
    QCOMPARE(list.horizontalScrollBar()->maximum(), 0);
}

void TestComponents::widestItemIsMeasuredInTheListsFont_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("widest");
    QTest::newRow("empty list") << QStringList() << QString();
    QTest::newRow("widest first") << QStringList{"WWWWWWWW", "iiii", "Ann"} << "WWWWWWWW";
    QTest::newRow("widest last") << QStringList{"iiii", "Ann", "Maximilian Oberholz"} << "Maximilian Oberholz";
    // Widths are measured in pixels, not letters: five M's outrun eight i's.
    QTest::newRow("more letters, narrower") << QStringList{"iiiiiiii", "MMMMM"} << "MMMMM";
    QTest::newRow("characters beyond Latin-1") << QStringList{"Ann", "\u20AC\u2122\u2030 \u0152uvre"}
                                              << "\u20AC\u2122\u2030 \u0152uvre";
}

// The widest text as the list draws it: in the list's font, not the
// application's, and within the pixel or two that kerning takes off.
void TestComponents::widestItemIsMeasuredInTheListsFont()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, widest);
    ListBox list(14);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(23);
    list.setFont(font);
    list.setTexts(utf8(texts));
    const int expected = QFontMetrics(font).horizontalAdvance(widest);
    // The allowed difference of 2 pixels covers kerning, which QFontMetrics may count differently
    // from the list's drawing.
    QVERIFY2(std::abs(list.widestItemWidth() - expected) <= 2,
             qPrintable(QStringLiteral("%1 pixels instead of %2").arg(list.widestItemWidth()).arg(expected)));
}

void TestComponents::itemsLookAsTheStyleDrawsThem_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<int>("extent");
    QTest::newRow("names, focused") << "Arial" << true << true << false << false << 0;
    QTest::newRow("dates, not focused") << "Courier New" << false << true << false << false << 0;
    QTest::newRow("disabled") << "Arial" << true << false << false << false << 0;
    QTest::newRow("dark palette") << "Arial" << true << true << true << false << 0;
    QTest::newRow("right to left") << "Arial" << true << true << false << true << 0;
    QTest::newRow("wider than the list") << "Arial" << true << true << false << false << 300;
}

// The list draws its items itself, more cheaply than the style's general
// item layout; they must come out as the style would draw them, pixel for
// pixel, in every state.
void TestComponents::itemsLookAsTheStyleDrawsThem()
{
    QFETCH(QString, family);
    QFETCH(bool, focused);
    QFETCH(bool, enabled);
    QFETCH(bool, dark);
    QFETCH(bool, rightToLeft);
    QFETCH(int, extent);
    // A plain QStyledItemDelegate draws through the style; sizeHint is fixed so that its rows take
    // the list's own geometry of 14 pixels high and extent wide.
    struct StyleDrawn : QStyledItemDelegate {
        QSize size;
        QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return size; }
    };
    QWidget window;
    window.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    auto* list = new ListBox(14, &window);
    auto* other = new QLineEdit(&window);
    list->setGeometry(0, 0, 152, 120);
    other->setGeometry(0, 130, 152, 20);
    QFont font(family);
    font.setPixelSize(11);
    font.setBold(true);
    list->setFont(font);
    if (dark) {
        QPalette palette = list->palette();
        palette.setColor(QPalette::Base, QColor(30, 30, 30));
        palette.setColor(QPalette::Text, QColor(230, 230, 230));
        palette.setColor(QPalette::Highlight, QColor(61, 174, 233));
        list->setPalette(palette);
    }
    // The texts cover an ampersand, characters beyond Latin-1, an empty row and a row wider than
    // the list.
    list->setTexts({"Ann", "Bob & Joan Fitzgerald", "\u00C9milie \u20AC", "", "WWWWWWWWWWWWWWWWWWWW"});
    list->setHorizontalExtent(extent);
    list->setCurrentRow(1);
    list->setEnabled(enabled);
    window.resize(160, 160);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    (focused ? static_cast<QWidget*>(list) : other)->setFocus();
    // Lets the change of focus repaint before the viewport is grabbed.
    QCoreApplication::processEvents();
    const QImage ours = list->viewport()->grab().toImage();
    auto* styleDrawn = new StyleDrawn;
    styleDrawn->setParent(list);  // a view does not own its delegate
    styleDrawn->size = {extent, 14};
    list->setItemDelegate(styleDrawn);
    const QImage theirs = list->viewport()->grab().toImage();
    // The same viewport is grabbed twice, first as the list draws it and then as the style
    // delegate draws it, so any differing pixel fails the test.
    QCOMPARE(ours, theirs);
}

// setCurrentIndex through ListTextList selects without emitting currentRowChanged; setCurrentRow
// called on the widget directly does emit it.
void TestComponents::programmaticSelectionRaisesNoSignal()
{
    ListBox widget(14);
    ListTextList list(widget);
    QSignalSpy changes(&widget, &ListBox::currentRowChanged);
    list.add("a");
    list.add("b");
    list.setCurrentIndex(1);
    QCOMPARE(list.currentIndex(), 1);
    QVERIFY(widget.selectionModel()->isRowSelected(1));
    list.clear();
    QCOMPARE(list.count(), 0);
    QCOMPARE(list.currentIndex(), -1);
    // Selecting index 0 in an empty list leaves the index at -1.
    list.setCurrentIndex(0);  // nothing to select in an empty list
    QCOMPARE(list.currentIndex(), -1);
    QCOMPARE(changes.count(), 0);
    widget.addText("c");
    widget.setCurrentRow(0);  // the user's doing
    QCOMPARE(changes.count(), 1);
}

void TestComponents::settingAllTextsReplacesTheItemsQuietly()
{
    ListBox widget(14);
    ListTextList list(widget);
    list.add("old");
    list.setCurrentIndex(0);
    // The spy starts after the first selection, so it counts only what setTexts raises.
    QSignalSpy changes(&widget, &ListBox::currentRowChanged);
    // setTexts replaces every item, drops the selection and emits nothing.
    list.setTexts({"x", "y", "z"});
    QCOMPARE(list.count(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(widget.text(i), QString(QChar('x' + i)));
    QCOMPARE(list.currentIndex(), -1);
    QVERIFY(!widget.selectionModel()->hasSelection());
    QCOMPARE(changes.count(), 0);
    list.setTexts({});
    QCOMPARE(list.count(), 0);
}

// A list shown with a selection and refilled, with as many rows (a sort),
// fewer or more, looks and reads exactly as a list filled afresh.
void TestComponents::refilledListShowsTheNewTexts_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("same rows, new order") << QStringList{"Ann", "Bob", "Carla"} << QStringList{"Carla", "Ann", "Bob"};
    QTest::newRow("one row fewer") << QStringList{"Ann", "Bob", "Carla"} << QStringList{"Bob", "Carla"};
    QTest::newRow("two rows more") << QStringList{"Ann", "Bob"} << QStringList{"Zoe", "Ann", "Bob", "Yves"};
    QTest::newRow("emptied") << QStringList{"Ann", "Bob"} << QStringList{};
}

void TestComponents::refilledListShowsTheNewTexts()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    // fresh is filled only once, with the after texts, and so gives the reference picture for
    // refilled.
    ListBox refilled(14), fresh(14);
    ListTextList refilledTexts(refilled), freshTexts(fresh);
    for (ListBox* box : {&refilled, &fresh}) {
        box->resize(120, 80);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
    }
    refilledTexts.setTexts(utf8(before));
    // A selection at row 1 is in place before the refill, so the test also shows that the refill
    // clears it.
    refilledTexts.setCurrentIndex(1);
    QCoreApplication::processEvents();
    refilledTexts.setTexts(utf8(after));
    freshTexts.setTexts(utf8(after));
    QCoreApplication::processEvents();
    QCOMPARE(refilled.count(), int(after.size()));
    for (int row = 0; row < refilled.count(); ++row)
        QCOMPARE(refilled.text(row), after[row]);
    QCOMPARE(refilledTexts.currentIndex(), -1);
    QVERIFY(!refilled.selectionModel()->hasSelection());
    // What reached the screen, not a fresh rendering: a row whose change
    // the view was not told of keeps its old pixels there.
    const auto onScreen = [](ListBox& box) { return box.screen()->grabWindow(box.winId()).toImage(); };
    // Retried because the window system may take several event rounds to show the refilled rows.
    QTRY_COMPARE(onScreen(refilled), onScreen(fresh));
}

// A row's tooltip comes from the program's function when the user hovers
// over the row; filling the list asks for none.
void TestComponents::toolTipsAreAskedForOnlyWhenShown()
{
    ListBox widget(14);
    ListTextList list(widget);
    widget.resize(120, 80);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    list.setTexts({"Ann", "Bob", "Carla"});
    // Sends the same ToolTip help event that hovering would, straight to the viewport, at the
    // centre of the row.
    const auto hover = [&widget](int row) {
        QToolTip::hideText();
        const QPoint at = widget.visualRect(widget.model()->index(row, 0)).center();
        QHelpEvent event(QEvent::ToolTip, at, widget.viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(widget.viewport(), &event);
        // Taken when a tooltip shows; a tooltip shown before only fades.
        return event.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(hover(1), QString());  // no tooltip until the program gives one

    QList<int> asked;
    // The function records each row it is asked for and gives no text for row 2, so the test can
    // tell when tooltips are requested and how an empty text is treated.
    widget.setToolTips([&asked](int row) {
        asked << row;
        return row == 2 ? QString() : QStringLiteral("tip %1").arg(row);
    });
    list.setTexts({"Zoe", "Ann", "Bob"});
    list.setTexts({"Ann", "Bob", "Zoe", "Yves"});
    QCoreApplication::processEvents();
    // The function set before both refills has not been called yet: it is asked only when a
    // tooltip is about to show.
    QCOMPARE(asked, QList<int>{});  // neither a refill nor a paint asks for tooltips
    QCOMPARE(hover(1), QStringLiteral("tip 1"));
    QCOMPARE(hover(3), QStringLiteral("tip 3"));
    QCOMPARE(hover(2), QString());  // an empty text shows none
    // Tooltips leave the display role as it was: row 0 still reads as its text.
    QCOMPARE(widget.model()->index(0, 0).data(Qt::DisplayRole).toString(), QStringLiteral("Ann"));
    QToolTip::hideText();
}

QTEST_MAIN(TestComponents)
#include "test_components.moc"
