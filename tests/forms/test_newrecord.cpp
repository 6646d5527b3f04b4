// The New command and its dialog: adding with the keyboard, the 500 limit,
// Accept's date check, Cancel and the close box, and the short date format.
#include "support/EditorFixture.h"

#include "components/DateEdit.h"
#include "components/EntEdit.h"
#include "components/ListBox.h"
#include "forms/NewFrm.h"
#include "store/BdayRecord.h"

#include <QApplication>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <map>

using namespace kestrin;
using namespace kestrin::test;

// Registers MsgAnswer with Qt's meta-type system so it can be a column of the data-driven tests.
Q_DECLARE_METATYPE(kestrin::MsgAnswer)

namespace {

TNewRecordForm& asDialog(QWidget& w)
{
    // qFatal ends the whole run when another window is modal, since each handler needs this
    // dialog's controls.
    auto* dialog = qobject_cast<TNewRecordForm*>(&w);
    if (!dialog)
        qFatal("the modal window is not the new event dialog");
    return *dialog;
}

// Types text of any script, one character at a time, as a keyboard layout
// or an input method delivers it.
void typeText(QWidget* box, const QString& text)
{
    // Walking UCS-4 code points keeps a character outside the Basic Multilingual Plane in one
    // event instead of sending each half of its surrogate pair; each press carries Qt::Key_unknown
    // with the character as its text, and no release is sent.
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
        QApplication::sendEvent(box, &press);
    }
}

// Types a name and a date into the dialog as a user does.
void typeEvent(TNewRecordForm& d, const QString& name, const QString& date)
{
    // Focus goes to the name box first because Return there is expected to move focus on to the
    // date box; the date is then typed straight into the date editor's line edit.
    d.edName->setFocus();
    typeText(d.edName, name);
    QTest::keyClick(d.edName, Qt::Key_Return);
    QTest::keyClicks(d.edDate->lineEdit(), date);
}

} // namespace

class TestNewRecord : public QObject {
    Q_OBJECT
private slots:
    void addsAnEventTypedWithTheKeyboard();
    void insertOpensTheDialogFromAnyControl_data();
    void insertOpensTheDialogFromAnyControl();
    void refusesAtFiveHundredEvents_data();
    void refusesAtFiveHundredEvents();
    void acceptRefusesUnreadableDates_data();
    void acceptRefusesUnreadableDates();
    void emptyNameAddsNothing();
    void cancelAndCloseBoxAddNothing_data();
    void cancelAndCloseBoxAddNothing();
    void escapeDoesNotCloseTheDialog();
    void enterDoesNotCloseTheDialog();
    void acceptAsksBeforeReplacingCharacters();
    void aTwoDigitYearAfterThisOneIsQuestioned_data();
    void aTwoDigitYearAfterThisOneIsQuestioned();
    void dateFormatShortenedInTheDialogAndRestored_data();
    void dateFormatShortenedInTheDialogAndRestored();
    void dialogAsDesigned();
};

void TestNewRecord::addsAnEventTypedWithTheKeyboard()
{
    EditorFixture f;
    // The second argument, 21, is the days of warning that are read back from the first record
    // below.
    f.writeEvents({{"Zoe", {1990, 1, 2}}}, 21);
    f.showAndActivate();
    bool seen = false;
    QString typedName;
    whenModalShown(
        [&](QWidget& w) {
            TNewRecordForm& d = asDialog(w);
            typeEvent(d, "Anna Maria Hernandez-Ortega", "3/14/1980");
            typedName = d.edName->text();
            QCOMPARE(d.focusWidget(), d.edDate->lineEdit());  // Enter moved on
            QTest::mouseClick(d.AcceptCMD, Qt::LeftButton);
        },
        &seen);
    f.form->NewCMD->setFocus();
    // Insert on the focused New button opens the dialog, and the handler runs inside its modal
    // loop, so by the checks below the dialog has closed.
    QTest::keyClick(f.form->NewCMD, Qt::Key_Insert);

    QVERIFY(seen);
    QCOMPARE(typedName, "Anna Maria Hernandez-Ortega");  // Enter added no character
    QVERIFY(f.messages.log.empty());
    // The 27-character name is cut to its first 20 characters, "Anna Maria Hernandez"; the
    // record's first byte holds that length, 20.
    QCOMPARE(f.form->NewName, "Anna Maria Hernandez");
    QCOMPARE(f.form->NewDate, "3/14/1980");
    const auto bytes = f.fileBytes();
    // The file grows from one record to two, each kRecordSize bytes long.
    QCOMPARE(bytes.size(), 2u * kRecordSize);
    TBdayRecord first;
    // The first kRecordSize bytes are copied into a record so its fields can be read; the new
    // event is the first record.
    std::copy(bytes.begin(), bytes.begin() + kRecordSize, first.bytes.begin());
    QCOMPARE(int(first.bytes[0]), 20);  // name length
    QCOMPARE(first.Name(), "Anna Maria Hernandez");
    QCOMPARE(first.Date(), DateSerial({1980, 3, 14}));
    QCOMPARE(first.ToggleOff(), false);
    QCOMPARE(first.WarnDays(), 21);  // the days of warning stay in slot 0
    QCOMPARE(f.listTexts(false), (QStringList{"Anna Maria Hernandez", "Zoe"}));
    // The lists show the default short format, so 3/14/1980 appears as 3/14/80.
    QCOMPARE(f.listTexts(true), (QStringList{"3/14/80", "1/2/90"}));
    QCOMPARE(f.form->lbName->currentRow(), 0);
    QCOMPARE(f.form->EditCMD->text(), " &Edit: Anna Maria Hernandez");
}

void TestNewRecord::insertOpensTheDialogFromAnyControl_data()
{
    QTest::addColumn<QString>("control");
    // Each row names the control that has focus when Shift+Insert is pressed.
    QTest::newRow("name list") << "lbName";
    QTest::newRow("date list") << "lbDate";
    QTest::newRow("close button") << "CloseCMD";
    QTest::newRow("name box of the edit panel") << "edName";
    QTest::newRow("date box of the edit panel") << "edDate";
}

void TestNewRecord::insertOpensTheDialogFromAnyControl()
{
    QFETCH(QString, control);
    EditorFixture f;
    f.writeEvents({{"Zoe", {1990, 1, 2}}});
    f.showAndActivate();
    // Opening the edit panel makes its name and date boxes visible, so they can take focus.
    QTest::mouseClick(f.form->EditCMD, Qt::LeftButton);  // the edit panel is open
    const std::map<QString, QWidget*> controls{
        {"lbName", f.form->lbName},   {"lbDate", f.form->lbDate}, {"CloseCMD", f.form->CloseCMD},
        {"edName", f.form->edName},   {"edDate", f.form->edDate->lineEdit()}};
    QWidget* focused = controls.at(control);
    focused->setFocus();
    // Confirms that focus really landed, since otherwise the keystroke would test a different
    // control.
    QCOMPARE(QApplication::focusWidget(), focused);

    int opened = 0;
    // Each dialog is cancelled, so a second opening would show as opened == 2 while the file still
    // holds only Zoe.
    whenModalShown([&](QWidget& w) { ++opened; asDialog(w).CloseCMD->click(); });
    QTest::keyClick(focused, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(opened, 1);
    QVERIFY(f.messages.log.empty());
    QCOMPARE(f.fileNames(), std::vector<std::string>{"Zoe"});
}

void TestNewRecord::refusesAtFiveHundredEvents_data()
{
    QTest::addColumn<int>("events");
    QTest::newRow("500") << 500;
    // With 501 the store still loads every event, as the count check shows, and the command is
    // refused just as it is at 500.
    QTest::newRow("501 loaded whole") << 501;
}

void TestNewRecord::refusesAtFiveHundredEvents()
{
    QFETCH(int, events);
    EditorFixture f({}, "m/d/yyyy");
    f.writeEvents(numberedEvents(events));
    f.showAndActivate();
    QCOMPARE(f.context->store.count(), events);
    const std::string limit = "This program is limited to 500 entries.\n The limit has been reached.";

    bool seen = false;
    // Any modal window is closed at once; seen stays false when the limit keeps the dialog from
    // opening.
    whenModalShown([](QWidget& w) { w.close(); }, &seen);
    QTest::mouseClick(f.form->NewCMD, Qt::LeftButton);
    f.form->lbName->setFocus();
    // Clicking New and pressing Insert on the name list are refused separately, which gives the
    // two identical limit messages.
    QTest::keyClick(f.form->lbName, Qt::Key_Insert);
    // A short wait gives any late dialog a chance to appear before seen is checked.
    QTest::qWait(30);

    QVERIFY(!seen);
    QCOMPARE(f.messages.texts(), (std::vector<std::string>{limit, limit}));
    QCOMPARE(f.context->dates.shortDateFormat, "m/d/yyyy");
    // The file keeps its size of events × kRecordSize, for example 500 × kRecordSize.
    QCOMPARE(f.fileBytes().size(), std::size_t(events) * kRecordSize);
}

void TestNewRecord::acceptRefusesUnreadableDates_data()
{
    QTest::addColumn<QString>("date");
    // With the default "/" format, the rows cover an empty date, a day that does not exist,
    // trailing letters and a foreign separator.
    QTest::newRow("nothing typed") << "";
    QTest::newRow("31st of a 30-day month") << "4/31/2020";
    QTest::newRow("trailing letter") << "12/25/99x";
    QTest::newRow("wrong separator") << "12-25-99";
}

void TestNewRecord::acceptRefusesUnreadableDates()
{
    QFETCH(QString, date);
    EditorFixture f;
    f.writeEvents({{"Zoe", {1990, 1, 2}}});
    f.showAndActivate();
    bool stayedOpen = false;
    QString nameAfter;
    whenModalShown([&](QWidget& w) {
        TNewRecordForm& d = asDialog(w);
        typeEvent(d, "Anna", date);
        QTest::mouseClick(d.AcceptCMD, Qt::LeftButton);
        // A refused date leaves the dialog open with the name kept; the message repeats the typed
        // text after "Invalid Date: ", so nothing typed gives just that prefix.
        stayedOpen = d.isVisible();
        nameAfter = d.edName->text();
        // Closing the dialog ends its modal loop, so the New command can return.
        d.close();
    });
    QTest::mouseClick(f.form->NewCMD, Qt::LeftButton);

    QVERIFY(stayedOpen);
    QCOMPARE(nameAfter, "Anna");
    QCOMPARE(f.messages.texts(), std::vector<std::string>{"Invalid Date: " + date.toStdString()});
    QCOMPARE(f.fileNames(), std::vector<std::string>{"Zoe"});
}

void TestNewRecord::emptyNameAddsNothing()
{
    EditorFixture f;
    f.writeEvents({{"Zoe", {1990, 1, 2}}});
    f.showAndActivate();
    const auto before = f.fileBytes();
    whenModalShown([](QWidget& w) {
        TNewRecordForm& d = asDialog(w);
        // The date is valid and only the name is missing, so Accept gives one message and the file
        // bytes stay the same.
        typeEvent(d, "", "1/1/01");
        QTest::mouseClick(d.AcceptCMD, Qt::LeftButton);
    });
    QTest::mouseClick(f.form->NewCMD, Qt::LeftButton);
    QCOMPARE(f.messages.texts(), std::vector<std::string>{" Enter a name first"});
    QCOMPARE(f.fileBytes(), before);
    QCOMPARE(f.context->store.count(), 1);
}

void TestNewRecord::cancelAndCloseBoxAddNothing_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<QString>("keptName");
    // Cancel clears the fields, so NewName ends empty; the close box leaves "Anna" in NewName.
    QTest::newRow("Cancel clears the fields") << false << "";
    QTest::newRow("close box keeps them") << true << "Anna";
}

void TestNewRecord::cancelAndCloseBoxAddNothing()
{
    QFETCH(bool, closeBox);
    QFETCH(QString, keptName);
    EditorFixture f;
    f.writeEvents({{"Zoe", {1990, 1, 2}}});
    f.showAndActivate();
    const auto before = f.fileBytes();
    whenModalShown([closeBox](QWidget& w) {
        TNewRecordForm& d = asDialog(w);
        typeEvent(d, "Anna", "1/1/01");
        if (closeBox)
            d.close();
        else
            QTest::mouseClick(d.CloseCMD, Qt::LeftButton);
    });
    QTest::mouseClick(f.form->NewCMD, Qt::LeftButton);
    QVERIFY(f.messages.log.empty());
    QCOMPARE(f.fileBytes(), before);
    // NewName is read after the dialog has ended, so it shows what the dialog left behind.
    QCOMPARE(QString::fromStdString(f.form->NewName), keptName);
}

void TestNewRecord::escapeDoesNotCloseTheDialog()
{
    EditorFixture f;
    f.writeEvents({{"Zoe", {1990, 1, 2}}});
    f.showAndActivate();
    bool openAfterEscape = false;
    whenModalShown([&](QWidget& w) {
        TNewRecordForm& d = asDialog(w);
        QTest::keyClick(d.edName, Qt::Key_Escape);
        // Escape is sent both to the name box and to the dialog itself, the key that would
        // normally reject a QDialog, and the dialog must still be visible.
        QTest::keyClick(&d, Qt::Key_Escape);
        openAfterEscape = d.isVisible();
        d.close();
    });
    QTest::mouseClick(f.form->NewCMD, Qt::LeftButton);
    QVERIFY(openAfterEscape);
}

void TestNewRecord::enterDoesNotCloseTheDialog()
{
    EditorFixture f;
    f.writeEvents({{"Zoe", {1990, 1, 2}}});
    f.showAndActivate();
    bool openAfterEnter = false;
    whenModalShown([&](QWidget& w) {
        TNewRecordForm& d = asDialog(w);
        typeEvent(d, "Ann", "3/14/1980");
        QTest::keyClick(d.edDate->lineEdit(), Qt::Key_Return);
        QTest::keyClick(d.edDate->lineEdit(), Qt::Key_Enter);
        // Return on each focused button must neither add an event nor clear the fields: the name
        // stays Ann and the file holds only Zoe.
        for (QPushButton* button : {d.AcceptCMD, d.CloseCMD}) {
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Return);
        }
        openAfterEnter = d.isVisible();
        QCOMPARE(d.edName->text(), "Ann");  // not cleared by Cancel either
        d.close();
    });
    QTest::mouseClick(f.form->NewCMD, Qt::LeftButton);
    QVERIFY(openAfterEnter);
    QCOMPARE(f.fileNames(), std::vector<std::string>{"Zoe"});
}

void TestNewRecord::acceptAsksBeforeReplacingCharacters()
{
    EditorFixture f;
    f.writeEvents({{"Zoe", {1990, 1, 2}}});
    f.showAndActivate();
    bool openAfterNo = false;
    QWidget* focusAfterNo = nullptr;
    QLineEdit* nameBox = nullptr;
    whenModalShown([&](QWidget& w) {
        TNewRecordForm& d = asDialog(w);
        nameBox = d.edName;
        typeEvent(d, "Юлия Петрова", "3/14/1980");
        // Answering No stores nothing, keeps the dialog open and puts focus back in the name box.
        f.messages.answerNext(MsgAnswer::No);
        QTest::mouseClick(d.AcceptCMD, Qt::LeftButton);
        openAfterNo = d.isVisible();
        focusAfterNo = d.focusWidget();
        d.edName->setText("Julia Petrova");  // the user changes the name
        // The Latin name needs no question, so the log keeps its single entry and Julia Petrova is
        // stored.
        QTest::mouseClick(d.AcceptCMD, Qt::LeftButton);
    });
    QTest::mouseClick(f.form->NewCMD, Qt::LeftButton);
    QVERIFY(openAfterNo);
    QCOMPARE(focusAfterNo, nameBox);
    QCOMPARE(f.messages.log.size(), 1u);
    QCOMPARE(f.messages.log[0].text,
             "The data file cannot hold these characters of the name \"Юлия Петрова\":\r\n"
             "Ю  л  и  я  П  е  т  р  о  в  а\r\n\r\nStore the name as \"???? ???????\"?  Choose No to change the name.");
    QCOMPARE(f.messages.log[0].icon, MsgIcon::Warning);
    QCOMPARE(f.messages.log[0].buttons, MsgButtons::YesNoDefaultNo);  // Enter changes the name, stores nothing
    QCOMPARE(f.fileNames(), (std::vector<std::string>{"Julia Petrova", "Zoe"}));

    // Accepting the replacement stores it; only the first 20 characters count.
    f.messages.clear();
    whenModalShown([&](QWidget& w) {
        TNewRecordForm& d = asDialog(w);
        // The name has 23 characters, and only its first 20, "Jiří Dvořák 12345678", count, so the
        // final ř is dropped. ř appears twice in those 20 but is listed once, while í and á are
        // kept as they are, giving "Ji?í Dvo?ák 12345678".
        typeEvent(d, "Jiří Dvořák 1234567890ř", "3/14/1980");
        QTest::mouseClick(d.AcceptCMD, Qt::LeftButton);  // the fake answers Yes
    });
    QTest::mouseClick(f.form->NewCMD, Qt::LeftButton);
    QCOMPARE(f.messages.log.size(), 1u);
    QVERIFY(f.messages.log[0].text.find("characters of the name \"Jiří Dvořák 12345678\":\r\nř\r\n")
            != std::string::npos);
    QCOMPARE(f.fileNames(), (std::vector<std::string>{"Ji?í Dvo?ák 12345678", "Julia Petrova", "Zoe"}));
}

void TestNewRecord::aTwoDigitYearAfterThisOneIsQuestioned_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<MsgAnswer>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("storedYear");  // 0: nothing stored, the dialog stays open
    // The year 80 is later than the current two-digit year 26, so 12/17/80 reads as 2080 and the
    // question offers 1980; 12/31/26 is this year and a four-digit year is taken as typed, so
    // neither asks anything.
    const QString us = QStringLiteral("12/17/80 reads as 17 December 2080. Store 17 December 1980 instead?");
    const QString german = QStringLiteral("17.12.80 reads as 17 December 2080. Store 17 December 1980 instead?");
    // Today is 12 December 2026.
    QTest::newRow("Yes stores the earlier century") << "m/d/yy" << "/" << "12/17/80" << MsgAnswer::Yes << us << 1980;
    QTest::newRow("No keeps the later one") << "m/d/yy" << "/" << "12/17/80" << MsgAnswer::No << us << 2080;
    // Cancel stores nothing, keeps the dialog open and returns focus to the date box.
    QTest::newRow("Cancel goes back to the date") << "m/d/yy" << "/" << "12/17/80" << MsgAnswer::Cancel << us << 0;
    // The date is typed with blanks around it; it is still accepted, and the question quotes it
    // without them, as 17.12.80.
    QTest::newRow("day first, Yes") << "dd.MM.yy" << "." << " 17.12.80 " << MsgAnswer::Yes << german << 1980;
    QTest::newRow("this year asks nothing") << "m/d/yy" << "/" << "12/31/26" << MsgAnswer::No << QString() << 2026;
    QTest::newRow("a full year asks nothing") << "m/d/yy" << "/" << "12/17/2080" << MsgAnswer::No << QString()
                                              << 2080;
}

void TestNewRecord::aTwoDigitYearAfterThisOneIsQuestioned()
{
    QFETCH(QString, format);
    QFETCH(QString, separator);
    QFETCH(QString, typed);
    QFETCH(MsgAnswer, answer);
    QFETCH(QString, question);
    QFETCH(int, storedYear);
    // The fixture takes the short format and its separator, so the same check also runs with a
    // day-first format.
    EditorFixture f({}, format.toStdString(), separator.toStdString());
    f.writeEvents({{"Zoe", {1990, 1, 2}}});
    f.showAndActivate();
    const auto before = f.fileBytes();
    bool openAfterAnswer = false;
    QWidget* focusAfterAnswer = nullptr;
    QLineEdit* dateBox = nullptr;
    whenModalShown([&](QWidget& w) {
        TNewRecordForm& d = asDialog(w);
        dateBox = d.edDate->lineEdit();
        typeEvent(d, "Anna", typed);
        f.messages.answerNext(answer);
        QTest::mouseClick(d.AcceptCMD, Qt::LeftButton);
        openAfterAnswer = d.isVisible();
        focusAfterAnswer = d.focusWidget();
        // Only a dialog left open, as after Cancel, still needs closing here.
        if (openAfterAnswer)
            QTest::mouseClick(d.CloseCMD, Qt::LeftButton);
    });
    QTest::mouseClick(f.form->NewCMD, Qt::LeftButton);

    if (question.isEmpty()) {
        QVERIFY(f.messages.log.empty());
    } else {
        QCOMPARE(f.messages.log.size(), 1u);
        QCOMPARE(QString::fromStdString(f.messages.log[0].text), question);
        QCOMPARE(f.messages.log[0].buttons, MsgButtons::YesNoCancel);
    }
    if (storedYear == 0) {
        QVERIFY(openAfterAnswer);
        QCOMPARE(focusAfterAnswer, dateBox);
        QCOMPARE(f.fileBytes(), before);
        return;
    }
    QVERIFY(!openAfterAnswer);
    QCOMPARE(f.fileNames(), (std::vector<std::string>{"Anna", "Zoe"}));
    // The day is 17 in every stored row except the 12/31/26 row, hence the test on 2026.
    QCOMPARE(CivilFromSerial(f.context->store.record(0).Date()), (CivilDate{storedYear, 12, storedYear == 2026 ? 31 : 17}));
}

void TestNewRecord::dateFormatShortenedInTheDialogAndRestored_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("accepted") << "accept";
    QTest::newRow("cancelled") << "cancel";
    QTest::newRow("the add fails") << "fail";
}

void TestNewRecord::dateFormatShortenedInTheDialogAndRestored()
{
    QFETCH(QString, ending);
    // The short format spells the month with mmm; inside the dialog it is shortened to the numeric
    // dd-mm-yyyy.
    EditorFixture f({}, "dd-mmm-yyyy", "-");
    // 1 June 2024 falls in a leap year, so "29-2", which is completed with this year, means 29
    // February 2024.
    f.system.day = {2024, 6, 1};
    f.writeEvents({{"Zoe", {1990, 1, 2}}});
    f.showAndActivate();
    QString hint;
    std::string formatInDialog, sharedFormatInDialog;
    whenModalShown([&](QWidget& w) {
        TNewRecordForm& d = asDialog(w);
        hint = d.lblFormat->text();
        formatInDialog = d.dateSettings().shortDateFormat;
        // Both formats are read while the dialog is open, to show the shortening applies only to
        // the dialog's copy.
        sharedFormatInDialog = f.context->dates.shortDateFormat;
        typeEvent(d, "Leap", "29-2");  // two numbers: day and month of this year
        if (ending == "cancel") {
            QTest::mouseClick(d.CloseCMD, Qt::LeftButton);
            return;
        }
        QTest::mouseClick(d.AcceptCMD, Qt::LeftButton);
        if (ending == "fail")
            f.system.day = {2025, 1, 1};  // by the time the add reads the date, 29-2 no longer exists
    });
    QTest::mouseClick(f.form->NewCMD, Qt::LeftButton);

    QCOMPARE(hint, "dd-mm-yyyy");
    QCOMPARE(formatInDialog, "dd-mm-yyyy");
    QCOMPARE(sharedFormatInDialog, "dd-mmm-yyyy");  // the command works on a copy
    // The shared format is back to dd-mmm-yyyy after each of the three endings.
    QCOMPARE(f.context->dates.shortDateFormat, "dd-mmm-yyyy");
    if (ending == "accept") {
        QVERIFY(f.messages.log.empty());
        QCOMPARE(f.fileNames(), (std::vector<std::string>{"Leap", "Zoe"}));
        // The lists the add refills are written in the command's format.
        QCOMPARE(f.listTexts(true), (QStringList{"29-02-2024", "02-01-1990"}));
        QCOMPARE(f.context->store.record(0).Date(), DateSerial({2024, 2, 29}));
    } else if (ending == "fail") {
        QCOMPARE(f.messages.log.size(), 1u);
        QCOMPARE(f.messages.log[0].kind, FakeMessages::Kind::ErrorReport);
        // The error report quotes the date as it was typed.
        QCOMPARE(f.messages.log[0].text, "'29-2' is not a valid date");
        QCOMPARE(f.fileNames(), std::vector<std::string>{"Zoe"});
        QCOMPARE(f.context->store.count(), 1);
    } else {
        QVERIFY(f.messages.log.empty());
        QCOMPARE(f.fileNames(), std::vector<std::string>{"Zoe"});
    }
}

void TestNewRecord::dialogAsDesigned()
{
    EditorFixture f;
    // The dialog is built directly from the fixture's context and date settings, so its size,
    // geometry, captions, tool-window flag and default format hint can be checked without running
    // the command.
    TNewRecordForm d(*f.context, f.context->dates);
    QCOMPARE(d.windowTitle(), "Enter a new record");
    QCOMPARE(d.size(), QSize(260, 156));
    QVERIFY(d.windowFlags() & Qt::Tool);
    QCOMPARE(d.edName->geometry(), QRect(64, 4, 167, 22));
    QCOMPARE(d.edDate->geometry(), QRect(64, 36, 109, 21));
    QCOMPARE(d.AcceptCMD->geometry(), QRect(55, 76, 151, 33));
    QCOMPARE(d.CloseCMD->geometry(), QRect(57, 116, 149, 33));
    QCOMPARE(d.AcceptCMD->text(), "&Accept");
    QCOMPARE(d.CloseCMD->text(), " &Cancel ");
    QCOMPARE(d.Label1->text(), "Name: ");
    QCOMPARE(d.Label1->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(d.lblFormat->text(), "m/d/yy");
}

QTEST_MAIN(TestNewRecord)
#include "test_newrecord.moc"
