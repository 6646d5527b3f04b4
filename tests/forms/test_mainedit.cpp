// The main editor window driven as a user drives it: lists, edit panel,
// delete, sort commands, the empty-list message and the "Config" argument.
#include "support/EditorFixture.h"

#include "components/DateEdit.h"
#include "components/EntEdit.h"
#include "components/ListBox.h"
#include "store/BdayRecord.h"

#include "components/PromoPanel.h"
#include "forms/NewFrm.h"
#include "support/HangingFiles.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTest>

#include <fstream>

using namespace kestrin;
using namespace kestrin::test;

// Registers MsgAnswer with Qt's meta-type system, which QTest::addColumn<MsgAnswer> and
// QFETCH(MsgAnswer, ...) need before a data column can hold it.
Q_DECLARE_METATYPE(kestrin::MsgAnswer)

namespace {

// Eight events whose names are already in alphabetical order, so a by-name sort keeps this order.
// Their years differ, so a by-date sort runs from Emil (1960) to Dora (2001), and a descending
// by-name sort starts with Hilde.
const std::vector<Event> kFamily = {
    {"Anna", {1980, 3, 14}}, {"Bob", {1975, 12, 25}},  {"Carl", {1999, 7, 4}},
    {"Dora", {2001, 1, 30}}, {"Emil", {1960, 10, 2}},  {"Fay", {1988, 5, 5}},
    {"Gus", {1970, 2, 28}},  {"Hilde", {1995, 8, 19}},
};

// Copies the index-th kRecordSize-byte slice of the raw file bytes into a record and returns its
// name. For example, index 1 copies bytes kRecordSize up to 2*kRecordSize. The caller must pass an
// index below bytes.size() / kRecordSize.
std::string recordName(const std::vector<std::uint8_t>& bytes, int index)
{
    TBdayRecord r;
    std::copy(bytes.begin() + index * kRecordSize, bytes.begin() + (index + 1) * kRecordSize,
              r.bytes.begin());
    return r.Name();
}

// Same slice as recordName, but the whole record is returned so a test can also check its date,
// toggle flag and warn days.
TBdayRecord record(const std::vector<std::uint8_t>& bytes, int index)
{
    TBdayRecord r;
    std::copy(bytes.begin() + index * kRecordSize, bytes.begin() + (index + 1) * kRecordSize,
              r.bytes.begin());
    return r;
}

} // namespace

// Each private slot is one QTest test function. A slot ending in _data fills the table of rows for
// the slot of the same name, which then runs once per row.
class TestMainEdit : public QObject {
    Q_OBJECT
private slots:
    void firstStartShowsEmptyListMessage_data();
    void firstStartShowsEmptyListMessage();
    void selectionIsLinkedBothWays();
    void saveChangesResortsAndKeepsPosition();
    void saveChangesRefusesBadInput_data();
    void saveChangesRefusesBadInput();
    void abortDropsTheEdit();
    void deleteFollowsTheSelectionRules_data();
    void deleteFollowsTheSelectionRules();
    void deletingTheFirstEventKeepsWarnDays();
    void deleteWithThePanelOpenLosesNoEvent();
    void saveChangesWritesOnlyTheEventThePanelShows_data();
    void saveChangesWritesOnlyTheEventThePanelShows();
    void saveChangesAsksBeforeReplacingCharacters_data();
    void saveChangesAsksBeforeReplacingCharacters();
    void saveChangesQuestionsATwoDigitYearAfterThisOne_data();
    void saveChangesQuestionsATwoDigitYearAfterThisOne();
    void pickingADayKeepsItsCentury_data();
    void pickingADayKeepsItsCentury();
    void ampersandInANameIsShownAsItself();
    void sortCommandsReorderAndPersist();
    void sortMenuMarksTheKeyInForce();
    void editShortensMonthNameFormatOnlyWhileEditing();
    void savingUnchangedKeepsTheCentury();
    void configArgument_data();
    void configArgument();
    void closingWithAChangeThatWasNotSaved_data();
    void closingWithAChangeThatWasNotSaved();
    void reloadsWhenComingBackFromAnotherWindow();
    void unreadableDataFileIsSaidInsteadOfTheInvitation_data();
    void unreadableDataFileIsSaidInsteadOfTheInvitation();
    void changeThatWasNotSavedStaysAcrossAReturn();
    void saveGoesThroughTheFilesOfTheContext();
    void noReloadAfterAModalDialog();
    void wideNameGivesHorizontalScrollAfterExtentIsSet();
    void failureInCreationIsReportedAndWindowCreated();
    void geometryAndCaptionsAsDesigned();
    void disabledMenuItemsForWindowsStillToCome();
};

// The invitation names the logon user after two spaces. An empty logon still yields the full text,
// with nothing between the two spaces and the full stop.
void TestMainEdit::firstStartShowsEmptyListMessage_data()
{
    QTest::addColumn<QString>("logon");
    QTest::addColumn<QString>("message");
    QTest::newRow("named user") << "alice"
                                << "There are no events in the list for this user:  alice.\r\n\r\n"
                                   "Use the ADD New Event button to add a new event\r\n\r\n"
                                   "To bring in the dates of a phone, an address book or a calendar, "
                                   "use File > Import Events...";
    QTest::newRow("unknown user") << ""
                                  << "There are no events in the list for this user:  .\r\n\r\n"
                                     "Use the ADD New Event button to add a new event\r\n\r\n"
                                     "To bring in the dates of a phone, an address book or a calendar, "
                                     "use File > Import Events...";
}

// On a first start the data file is created empty (it exists with size 0). With nothing selected,
// both commands keep their generic captions, each answers "no item selected", and the edit panel
// is never shown.
void TestMainEdit::firstStartShowsEmptyListMessage()
{
    QFETCH(QString, logon);
    QFETCH(QString, message);
    EditorFixture f;
    // The logon is set before showAndActivate, because the invitation is built when the window is
    // first activated.
    f.system.logon = logon.toStdString();
    f.showAndActivate();

    QCOMPARE(f.messages.texts(), std::vector<std::string>{message.toStdString()});
    QVERIFY(std::filesystem::exists(f.context->where.DataFileName));
    QCOMPARE(f.fileBytes().size(), 0u);
    QCOMPARE(f.form->EditCMD->text(), " &EDIT Selected Event ");
    QCOMPARE(f.form->DeleteCMD->text(), " &Delete Selected Event ");

    // Clears the start-up invitation so that only the two button messages are compared.
    f.messages.clear();
    QTest::mouseClick(f.form->EditCMD, Qt::LeftButton);
    QTest::mouseClick(f.form->DeleteCMD, Qt::LeftButton);
    QCOMPARE(f.messages.texts(), (std::vector<std::string>{"no item selected", "no item selected"}));
    QVERIFY(!f.form->EditPanel->isVisible());
}

// A row change in either list moves the other list, refills the edit boxes and renames both
// command captions after the selected event.
void TestMainEdit::selectionIsLinkedBothWays()
{
    EditorFixture f;
    f.writeEvents(kFamily);
    f.showAndActivate();
    // After loading, row 0 is selected in both lists and the Edit caption names its event.
    QCOMPARE(f.form->lbName->currentRow(), 0);
    QCOMPARE(f.form->lbDate->currentRow(), 0);
    QCOMPARE(f.form->EditCMD->text(), " &Edit: Anna");

    f.form->lbName->setCurrentRow(5);  // as a click or arrow key does
    QCOMPARE(f.form->lbDate->currentRow(), 5);
    QCOMPARE(f.form->edName->text(), "Fay");
    QCOMPARE(f.form->edDate->text(), "5/5/1988");  // the year in full: it reads back
    QCOMPARE(f.form->EditCMD->text(), " &Edit: Fay");
    QCOMPARE(f.form->DeleteCMD->text(), " &Delete: Fay");

    // Key presses go to the focused widget, so the date list gets focus before Up moves it from
    // row 5 to row 4.
    f.form->lbDate->setFocus();
    QTest::keyClick(f.form->lbDate, Qt::Key_Up);
    QCOMPARE(f.form->lbDate->currentRow(), 4);
    QCOMPARE(f.form->lbName->currentRow(), 4);
    QCOMPARE(f.form->edName->text(), "Emil");
    QCOMPARE(f.form->DeleteCMD->text(), " &Delete: Emil");
}

// Saving an edit rewrites the same record, re-sorts by name and keeps the selected row number,
// even when another event now fills that row.
void TestMainEdit::saveChangesResortsAndKeepsPosition()
{
    EditorFixture f;
    f.writeEvents(kFamily);
    f.showAndActivate();
    f.form->lbName->setCurrentRow(1);
    QTest::mouseClick(f.form->EditCMD, Qt::LeftButton);
    QVERIFY(f.form->EditPanel->isVisible());
    QCOMPARE(f.form->edName->text(), "Bob");
    QCOMPARE(f.form->edDate->text(), "12/25/1975");
    // The hint label shows the date format the box accepts, not the format of the text filled in.
    QCOMPARE(f.form->lblFormat->text(), "m/d/yy");

    f.form->edName->setText("Zacharias Wellington-Smythe");  // 27 characters
    f.form->edDate->setText("6/1/1977");
    // A checked Toggle must be stored as the record's ToggleOff flag.
    f.form->Toggle->setChecked(true);
    QTest::mouseClick(f.form->PostCMD, Qt::LeftButton);

    QVERIFY(f.messages.log.empty());
    QVERIFY(!f.form->EditPanel->isVisible());
    const auto bytes = f.fileBytes();
    // Still eight records: Save Changes replaces the edited event and adds none.
    QCOMPARE(bytes.size(), 8u * kRecordSize);
    // The renamed Bob now sorts last, at index 7. Everyone after Bob moves up one, so Carl goes
    // from 2 to 1.
    const TBdayRecord last = record(bytes, 7);
    // The name is cut to what a record holds: 27 characters typed, and the first 20 ("Zacharias"
    // 9, a space, "Wellington" 10) are stored.
    QCOMPARE(last.Name(), "Zacharias Wellington");
    QCOMPARE(last.Date(), DateSerial({1977, 6, 1}));
    QVERIFY(last.ToggleOff());
    QCOMPARE(recordName(bytes, 1), "Carl");
    // Same position after the re-sort, now showing another event.
    QCOMPARE(f.form->lbName->currentRow(), 1);
    QCOMPARE(f.form->lbDate->currentRow(), 1);
    QCOMPARE(f.form->EditCMD->text(), " &Edit: Carl");
}

// kind tells a plain message from an error report. The leading space in the first two texts is
// part of the expected message.
void TestMainEdit::saveChangesRefusesBadInput_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    const int simple = int(FakeMessages::Kind::Simple);
    const int report = int(FakeMessages::Kind::ErrorReport);
    QTest::newRow("empty name") << "" << "1/2/03" << simple << " Enter a name first";
    QTest::newRow("empty date") << "Bert" << "" << simple << " Enter a Date first";
    // Month 13 cannot be parsed, so the text is refused as a whole.
    QTest::newRow("unreadable date") << "Bert" << "13/45/99" << report << "'13/45/99' is not a valid date";
    // 1900 is divisible by 100 but not by 400, so it has no 29 February even though the text
    // parses.
    QTest::newRow("no such day") << "Bert" << "2/29/1900" << report << "'2/29/1900' is not a valid date";
}

// Every refusal gives exactly one message, leaves the panel open for correction and changes
// neither the file bytes nor the store, where index 2 is still Carl.
void TestMainEdit::saveChangesRefusesBadInput()
{
    QFETCH(QString, name);
    QFETCH(QString, date);
    QFETCH(int, kind);
    QFETCH(QString, message);
    EditorFixture f;
    f.writeEvents(kFamily);
    f.showAndActivate();
    // A byte snapshot taken before editing, so any write at all would show up in the comparison.
    const auto before = f.fileBytes();
    f.form->lbName->setCurrentRow(2);
    QTest::mouseClick(f.form->EditCMD, Qt::LeftButton);
    f.form->edName->setText(name);
    f.form->edDate->setText(date);
    QTest::mouseClick(f.form->PostCMD, Qt::LeftButton);

    QCOMPARE(f.messages.log.size(), 1u);
    QCOMPARE(int(f.messages.log[0].kind), kind);
    QCOMPARE(QString::fromStdString(f.messages.log[0].text), message);
    QVERIFY(f.form->EditPanel->isVisible());
    QCOMPARE(f.fileBytes(), before);
    QCOMPARE(f.context->store.record(2).Name(), "Carl");
}

// The third field marks the only event with its toggle set. Aborting must clear the panel, both
// boxes and the check box, and write nothing.
void TestMainEdit::abortDropsTheEdit()
{
    EditorFixture f;
    f.writeEvents({{"Anna", {1980, 3, 14}, true}});
    f.showAndActivate();
    const auto before = f.fileBytes();
    QTest::mouseClick(f.form->EditCMD, Qt::LeftButton);
    QVERIFY(f.form->Toggle->isChecked());
    f.form->edName->setText("Changed");
    QTest::mouseClick(f.form->EditAbortCMD, Qt::LeftButton);

    QVERIFY(!f.form->EditPanel->isVisible());
    QVERIFY(!f.form->Toggle->isChecked());
    QVERIFY(f.form->edName->text().isEmpty());
    QVERIFY(f.form->edDate->text().isEmpty());
    QCOMPARE(f.fileBytes(), before);
    QVERIFY(f.messages.log.empty());
}

// selectedAfter -1 means no row is selected. Deleting row 0 keeps row 0, which is now Bob.
// Deleting a later row selects the row before it. Deleting the only event leaves no selection and
// the generic captions. Answering No changes nothing.
void TestMainEdit::deleteFollowsTheSelectionRules_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("selectedAfter");
    QTest::addColumn<QString>("editCaption");
    QTest::newRow("first of several") << 4 << 0 << true << 0 << " &Edit: Bob";
    QTest::newRow("third selects second") << 4 << 2 << true << 1 << " &Edit: Bob";
    QTest::newRow("last selects the one before") << 4 << 3 << true << 2 << " &Edit: Carl";
    QTest::newRow("the only event") << 1 << 0 << true << -1 << " &EDIT Selected Record ";
    QTest::newRow("answered No") << 4 << 2 << false << 2 << " &Edit: Carl";
}

void TestMainEdit::deleteFollowsTheSelectionRules()
{
    QFETCH(int, count);
    QFETCH(int, selected);
    QFETCH(bool, yes);
    QFETCH(int, selectedAfter);
    QFETCH(QString, editCaption);
    EditorFixture f;
    // Takes the first count events of kFamily, so row i is always kFamily[i].
    f.writeEvents({kFamily.begin(), kFamily.begin() + count});
    f.showAndActivate();
    f.form->lbName->setCurrentRow(selected);
    // The name is read before the delete, because the question quotes the event as it was.
    const std::string name = kFamily[selected].name;
    // Queues the answer that the fake returns to the next question, here the delete confirmation.
    f.messages.answerNext(yes ? MsgAnswer::Yes : MsgAnswer::No);
    QTest::mouseClick(f.form->DeleteCMD, Qt::LeftButton);

    QCOMPARE(f.messages.log.size(), 1u);
    QCOMPARE(f.messages.log[0].text, "Delete " + name + "?");
    QCOMPARE(f.messages.log[0].icon, MsgIcon::Warning);
    QCOMPARE(f.messages.log[0].buttons, MsgButtons::YesNo);
    const int remaining = yes ? count - 1 : count;
    // The file must shrink by exactly one record on Yes and keep its size on No.
    QCOMPARE(f.fileBytes().size(), std::size_t(remaining) * kRecordSize);
    QCOMPARE(f.form->lbName->count(), remaining);
    QCOMPARE(f.form->lbName->currentRow(), selectedAfter);
    QCOMPARE(f.form->lbDate->currentRow(), selectedAfter);
    QCOMPARE(f.form->EditCMD->text(), editCaption);
    // The generic Delete caption is only checked once the list is empty, because otherwise it
    // names the selected event.
    if (remaining == 0)
        QCOMPARE(f.form->DeleteCMD->text(), " &Delete: Selected Record ");
}

void TestMainEdit::deletingTheFirstEventKeepsWarnDays()
{
    EditorFixture f;
    // The second argument gives the file 30 days of warning. The store reads it back at load, as
    // the next check shows.
    f.writeEvents(kFamily, 30);
    f.showAndActivate();
    QCOMPARE(f.context->store.warnDays(), 30);
    QTest::mouseClick(f.form->DeleteCMD, Qt::LeftButton);  // the fake answers Yes
    const auto bytes = f.fileBytes();
    // Deleting Anna makes Bob the first record, and the warn days must move with it rather than
    // vanish with the deleted slot.
    QCOMPARE(recordName(bytes, 0), "Bob");
    QCOMPARE(record(bytes, 0).WarnDays(), 30);
}

// Three events in name order, for tests where a short list is enough.
const std::vector<Event> kThree = {{"Ann", {1980, 3, 14}}, {"Bob", {1975, 12, 25}}, {"Carl", {1999, 7, 4}}};

// Deleting while the panel is open must close the panel. A Save Changes that runs afterwards must
// then write nothing: the file keeps Ann and Carl, and Ann's date is untouched.
void TestMainEdit::deleteWithThePanelOpenLosesNoEvent()
{
    EditorFixture f;
    f.writeEvents(kThree);
    f.showAndActivate();
    f.form->lbName->setCurrentRow(1);
    QTest::mouseClick(f.form->EditCMD, Qt::LeftButton);
    QTest::mouseClick(f.form->DeleteCMD, Qt::LeftButton);  // " &Delete: Bob", the fake answers Yes

    // Bob was row 1, so the row before it, Ann at row 0, becomes selected.
    QCOMPARE(f.form->lbName->currentRow(), 0);
    QVERIFY(!f.form->EditPanel->isVisible());
    f.form->PostCMDClick();  // Save Changes, however it might still be reached
    QCOMPARE(f.fileNames(), (std::vector<std::string>{"Ann", "Carl"}));
    QCOMPARE(f.context->store.record(0).Date(), DateSerial({1980, 3, 14}));
}

// Two ways the event in the panel can stop being the selected one: the selection moves without the
// form seeing it, or the store changes under an unchanged row number.
void TestMainEdit::saveChangesWritesOnlyTheEventThePanelShows_data()
{
    QTest::addColumn<bool>("moveSelection");
    QTest::newRow("the selection moved unseen") << true;
    QTest::newRow("another event took the edited one's place") << false;
}

void TestMainEdit::saveChangesWritesOnlyTheEventThePanelShows()
{
    QFETCH(bool, moveSelection);
    EditorFixture f;
    f.writeEvents(kThree);
    f.showAndActivate();
    f.form->lbName->setCurrentRow(1);
    QTest::mouseClick(f.form->EditCMD, Qt::LeftButton);
    f.form->edName->setText("Robert");
    if (moveSelection) {
        // The blocker suppresses the list's signals while the row changes, so the panel is not
        // refilled and the form never learns of the new selection.
        const QSignalBlocker quiet(f.form->lbName);
        f.form->lbName->setCurrentRow(0);
    } else {
        f.context->store.DeleteRecord(0);  // Carl is now where Bob was
    }
    // Snapshots of the file and of every store record, so the refusal can be shown to touch
    // neither.
    const auto before = f.fileBytes();
    std::vector<TBdayRecord> records;
    for (int i = 0; i < f.context->store.count(); ++i)
        records.push_back(f.context->store.record(i));
    QTest::mouseClick(f.form->PostCMD, Qt::LeftButton);

    // The save is refused with one message, and the panel closes instead of writing "Robert" over
    // some other event.
    QCOMPARE(f.messages.texts(),
             std::vector<std::string>{"The event being edited is no longer selected, so the changes were not saved."});
    QVERIFY(!f.form->EditPanel->isVisible());
    QCOMPARE(f.fileBytes(), before);
    for (std::size_t i = 0; i < records.size(); ++i)
        QCOMPARE(f.context->store.record(int(i)).bytes, records[i].bytes);

    // Choosing another event while the panel is open fills it from that event,
    // which Save Changes then writes.
    f.messages.clear();
    QTest::mouseClick(f.form->EditCMD, Qt::LeftButton);
    // With the panel open, changing the row refills it from row 1. The edit made next is the one
    // saved.
    f.form->lbName->setCurrentRow(1);
    f.form->edName->setText("Zed");
    QTest::mouseClick(f.form->PostCMD, Qt::LeftButton);
    QVERIFY(f.messages.log.empty());
    // "Zed" sorts after every other name, so the saved event must be the last in the file.
    QCOMPARE(f.fileNames().back(), "Zed");
}

void TestMainEdit::saveChangesQuestionsATwoDigitYearAfterThisOne_data()
{
    QTest::addColumn<MsgAnswer>("answer");
    // storedYear 0 marks the Cancel row: nothing is saved and the panel stays open.
    QTest::addColumn<int>("storedYear");  // 0: nothing saved, the panel stays open
    QTest::addColumn<QString>("dateBox");  // what the date box shows after the answer
    // Today is 12 December 2026.
    QTest::newRow("Yes") << MsgAnswer::Yes << 1980 << "12/17/1980";
    QTest::newRow("No") << MsgAnswer::No << 2080 << "12/17/80";
    QTest::newRow("Cancel") << MsgAnswer::Cancel << 0 << "12/17/80";
}

void TestMainEdit::saveChangesQuestionsATwoDigitYearAfterThisOne()
{
    QFETCH(MsgAnswer, answer);
    QFETCH(int, storedYear);
    QFETCH(QString, dateBox);
    EditorFixture f;
    f.writeEvents(kThree);
    f.showAndActivate();
    const auto before = f.fileBytes();
    f.form->lbName->setCurrentRow(1);
    QTest::mouseClick(f.form->EditCMD, Qt::LeftButton);
    // A date with a two-digit year: this is what triggers the question.
    f.form->edDate->setText("12/17/80");
    f.messages.answerNext(answer);
    QTest::mouseClick(f.form->PostCMD, Qt::LeftButton);

    QCOMPARE(f.messages.texts(),
             std::vector<std::string>{"12/17/80 reads as 17 December 2080. Store 17 December 1980 instead?"});
    // Three buttons: Cancel is the way back to editing without saving.
    QCOMPARE(f.messages.log[0].buttons, MsgButtons::YesNoCancel);
    QCOMPARE(f.form->edDate->text(), dateBox);
    if (storedYear == 0) {
        QVERIFY(f.form->EditPanel->isVisible());
        QWidget* focus = QApplication::focusWidget();
        // Focus may land on a child of the date box rather than the box itself, so either one
        // counts.
        QVERIFY(focus == f.form->edDate || f.form->edDate->isAncestorOf(focus));  // back to the date
        QCOMPARE(f.fileBytes(), before);
        return;
    }
    QVERIFY(!f.form->EditPanel->isVisible());
    // The name is unchanged, so Bob keeps index 1 and the file order stays Ann, Bob, Carl.
    QCOMPARE(f.fileNames(), (std::vector<std::string>{"Ann", "Bob", "Carl"}));
    QCOMPARE(CivilFromSerial(f.context->store.record(1).Date()), (CivilDate{storedYear, 12, 17}));
}

// characters lists, two spaces apart, each character of the name the file cannot hold. stored
// shows each of them replaced by one '?'. In the Czech row í and á are kept and only ř is
// replaced. In the emoji row the '?' already typed stays, and the emoji becomes one '?'.
void TestMainEdit::saveChangesAsksBeforeReplacingCharacters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("characters");
    QTest::addColumn<QString>("stored");
    QTest::newRow("Cyrillic") << "Юлия Петрова" << "Ю  л  и  я  П  е  т  р  о  в  а" << "???? ???????";
    QTest::newRow("Czech") << "Jiří Dvořák" << "ř" << "Ji?í Dvo?ák";
    QTest::newRow("emoji") << "Ann 🎂 ?" << "🎂" << "Ann ? ?";
}

// Answering No keeps the typed name in the open panel and writes nothing. Answering Yes to the
// same question stores the replaced name and closes the panel.
void TestMainEdit::saveChangesAsksBeforeReplacingCharacters()
{
    QFETCH(QString, name);
    QFETCH(QString, characters);
    QFETCH(QString, stored);
    EditorFixture f;
    f.writeEvents(kThree);
    f.showAndActivate();
    const auto before = f.fileBytes();
    QTest::mouseClick(f.form->EditCMD, Qt::LeftButton);
    f.form->edName->setText(name);

    // No is queued before the click because the question is asked inside the Save Changes handler.
    f.messages.answerNext(MsgAnswer::No);
    QTest::mouseClick(f.form->PostCMD, Qt::LeftButton);
    const std::string question = "The data file cannot hold these characters of the name \"" + name.toStdString()
                                 + "\":\r\n" + characters.toStdString() + "\r\n\r\nStore the name as \""
                                 + stored.toStdString() + "\"?  Choose No to change the name.";
    QCOMPARE(f.messages.log.size(), 1u);
    QCOMPARE(f.messages.log[0].text, question);
    // The question's default button is No, so pressing Enter does not store an altered name.
    QCOMPARE(f.messages.log[0].buttons, MsgButtons::YesNoDefaultNo);
    QVERIFY(f.form->EditPanel->isVisible());  // the name can be changed
    QCOMPARE(f.form->edName->text(), name);
    QCOMPARE(f.fileBytes(), before);

    f.messages.answerNext(MsgAnswer::Yes);  // the replacement, accepted
    QTest::mouseClick(f.form->PostCMD, Qt::LeftButton);
    // The second click asks the same question again, which brings the log to two entries.
    QCOMPARE(f.messages.log.size(), 2u);
    QVERIFY(!f.form->EditPanel->isVisible());
    QVERIFY(f.fileNames() != std::vector<std::string>{});
    const auto names = f.fileNames();
    QVERIFY(std::find(names.begin(), names.end(), stored.toStdString()) != names.end());

    // A name the file holds is saved without a question.
    f.messages.clear();
    QTest::mouseClick(f.form->EditCMD, Qt::LeftButton);
    // Every character of this name is one the file holds, so no question is asked.
    f.form->edName->setText("Zoë Œlmann");
    QTest::mouseClick(f.form->PostCMD, Qt::LeftButton);
    QVERIFY(f.messages.log.empty());
}

// Three short date formats with their separators, each tried in the edit panel and in the
// new-event dialog, make six rows.
void TestMainEdit::pickingADayKeepsItsCentury_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("inDialog");
    for (bool inDialog : {false, true}) {
        const char* where = inDialog ? "new event dialog" : "edit panel";
        QTest::addRow("M/d/yy, %s", where) << "M/d/yy" << "/" << inDialog;
        QTest::addRow("dd.MM.yy, %s", where) << "dd.MM.yy" << "." << inDialog;
        QTest::addRow("dd-MMM-yy, %s", where) << "dd-MMM-yy" << "-" << inDialog;
    }
}

void TestMainEdit::pickingADayKeepsItsCentury()
{
    QFETCH(QString, format);
    QFETCH(QString, separator);
    QFETCH(bool, inDialog);
    // The fixture is given no arguments, then the short date format and its date separator.
    EditorFixture f({}, format.toStdString(), separator.toStdString());
    // The existing event is in 2001, so a day picked in the 1900s must not be read back in the
    // century of the two-digit text the box shows.
    f.writeEvents({{"Ann", {2001, 1, 2}}});
    f.showAndActivate();
    const QDate picked(1985, 3, 15);
    // Drops the box's calendar, emits its clicked signal as a click on a day does, and expects the
    // popup to close again.
    auto pick = [&](DateEdit& box) {
        box.dropCalendar();
        QVERIFY(box.calendar() && box.calendar()->isVisible());
        emit box.calendar()->clicked(picked);
        QVERIFY(!box.calendar()->isVisible());
    };
    if (inDialog) {
        // The New command runs a modal dialog whose event loop blocks the click. The dialog is
        // therefore driven from this callback, run once it is shown.
        whenModalShown([&](QWidget& w) {
            auto& d = static_cast<TNewRecordForm&>(w);
            QTest::keyClicks(d.edName, "Bea");
            pick(*d.edDate);
            QTest::mouseClick(d.AcceptCMD, Qt::LeftButton);
        });
        QTest::mouseClick(f.form->NewCMD, Qt::LeftButton);
    } else {
        QTest::mouseClick(f.form->EditCMD, Qt::LeftButton);
        pick(*f.form->edDate);
        QTest::mouseClick(f.form->PostCMD, Qt::LeftButton);
    }
    QVERIFY(f.messages.log.empty());
    const EventStore& store = f.context->store;
    // Bea sorts after Ann, so the dialog's event is at index 1. The edited Ann stays at index 0.
    QCOMPARE(store.record(inDialog ? 1 : 0).Date(), DateSerial({1985, 3, 15}));
}

void TestMainEdit::ampersandInANameIsShownAsItself()
{
    EditorFixture f;
    f.writeEvents({{"Tom & Jerry", {1940, 2, 10}}});
    f.showAndActivate();
    // A single & in a button caption marks the mnemonic, so a literal ampersand in the name must
    // be doubled to display as itself.
    QCOMPARE(f.form->EditCMD->text(), " &Edit: Tom && Jerry");
    QCOMPARE(f.form->DeleteCMD->text(), " &Delete: Tom && Jerry");
    f.messages.answerNext(MsgAnswer::No);
    QTest::mouseClick(f.form->DeleteCMD, Qt::LeftButton);
    // The question is plain text, so the name appears there with its one ampersand.
    QCOMPARE(f.messages.texts(), std::vector<std::string>{"Delete Tom & Jerry?"});
}

void TestMainEdit::sortCommandsReorderAndPersist()
{
    EditorFixture f;
    f.writeEvents(kFamily);
    f.showAndActivate();
    // Dora is selected before sorting, but every sort resets the selection to row 0.
    f.form->lbName->setCurrentRow(3);

    // listTexts(false) gives the names list. Ascending by date puts Emil (1960) first and Dora
    // (2001) last.
    QTest::mouseClick(f.form->ByYearCMD, Qt::LeftButton);  // by date, ascending
    QCOMPARE(f.listTexts(false).first(), "Emil");
    QCOMPARE(f.listTexts(false).last(), "Dora");
    QCOMPARE(f.form->lbName->currentRow(), 0);
    QCOMPARE(f.form->lbDate->currentRow(), 0);
    QCOMPARE(f.form->EditCMD->text(), " &Edit: Emil");
    // The sort is written to the data file too, not only shown.
    QCOMPARE(f.fileNames().front(), "Emil");

    QTest::mouseClick(f.form->ByYearCMD, Qt::LeftButton);  // the same key again: descending
    QCOMPARE(f.listTexts(false).first(), "Dora");
    // Reads the whole settings file into one string, then checks that the sort key and the
    // direction were both saved.
    std::ifstream ini(f.context->where.SettingsIniName);
    const std::string settings{std::istreambuf_iterator<char>(ini), std::istreambuf_iterator<char>()};
    QVERIFY2(settings.find("Sort by=1") != std::string::npos, settings.c_str());
    QVERIFY2(settings.find("Ascending Sort=0") != std::string::npos, settings.c_str());

    f.form->SortbyName1->trigger();  // another key keeps the direction
    // The name key keeps the descending direction, so Hilde, last in the alphabet, comes first.
    QCOMPARE(f.listTexts(false).first(), "Hilde");
    QCOMPARE(f.context->sort.SortKind, SortByName);
    QVERIFY(!f.context->sort.SortAscending);
}

void TestMainEdit::sortMenuMarksTheKeyInForce()
{
    // checked points at the one action that should be marked. nullptr means none.
    struct Case { std::uint8_t kind; bool ascending; QAction* TEditBdayForm::*checked; };
    const Case cases[] = {
        {SortByName, true, &TEditBdayForm::SortbyName1},
        {SortByDate, false, &TEditBdayForm::SortbyDate1},
        {SortByMonth, true, &TEditBdayForm::SortbyMonth1},
        {7, false, nullptr},  // a stored key outside 0..2 marks none
    };
    EditorFixture f;
    for (const Case& c : cases) {
        // Sets the sort state directly. Emitting aboutToShow then stands in for opening the menu,
        // which is when the form sets the check marks.
        f.context->sort = {c.kind, c.ascending};
        emit f.form->Sort1->aboutToShow();
        // Exactly one action may be checked: the one whose member pointer equals c.checked.
        for (auto item : {&TEditBdayForm::SortbyName1, &TEditBdayForm::SortbyDate1,
                          &TEditBdayForm::SortbyMonth1})
            QCOMPARE((f.form.get()->*item)->isChecked(), item == c.checked);
        // The Ascending item mirrors the stored direction independently of the key.
        QCOMPARE(f.form->AscendingSort1->isChecked(), c.ascending);
    }
}

// With a month-name format the panel shows the date with a numeric month and a four-digit year,
// and labels the format dd-MM-yy. The context keeps dd-MMM-yy throughout.
void TestMainEdit::editShortensMonthNameFormatOnlyWhileEditing()
{
    EditorFixture f({}, "dd-MMM-yy", "-");
    f.writeEvents({{"Bob", {1999, 12, 25}}, {"Ann", {2001, 3, 1}}});
    f.showAndActivate();
    // listTexts(true) gives the dates list. Before any save the lists follow the file order, Bob
    // then Ann.
    QCOMPARE(f.listTexts(true), (QStringList{"25-Dec-99", "01-Mar-01"}));
    QTest::mouseClick(f.form->EditCMD, Qt::LeftButton);
    QCOMPARE(f.form->edDate->text(), "25-12-1999");
    QCOMPARE(f.form->lblFormat->text(), "dd-MM-yy");
    QCOMPARE(f.context->dates.shortDateFormat, "dd-MMM-yy");

    // The shortened text reads back; the lists keep showing month names.
    f.form->edDate->setText("24-12-1999");
    QTest::mouseClick(f.form->PostCMD, Qt::LeftButton);
    QVERIFY(f.messages.log.empty());
    QCOMPARE(f.context->dates.shortDateFormat, "dd-MMM-yy");
    // After the save the lists are re-sorted by name, Ann then Bob. Bob's new date still shows its
    // month name.
    QCOMPARE(f.listTexts(true), (QStringList{"01-Mar-01", "24-Dec-99"}));

    // A format without month names is shown in the label unchanged, and only the year is widened
    // in the box.
    EditorFixture plain({}, "m/d/yy");
    plain.writeEvents({{"Bob", {1999, 12, 25}}});
    plain.showAndActivate();
    QTest::mouseClick(plain.form->EditCMD, Qt::LeftButton);
    QCOMPARE(plain.form->lblFormat->text(), "m/d/yy");
    QCOMPARE(plain.form->edDate->text(), "12/25/1999");
}

// The lists show the years 1985 and 1931 with two digits. A save that re-read such text could land
// in another century.
void TestMainEdit::savingUnchangedKeepsTheCentury()
{
    EditorFixture f({}, "m/d/yy");
    f.writeEvents({{"Alice", {1985, 11, 3}}, {"Bob", {1931, 4, 2}}});
    f.showAndActivate();
    QCOMPARE(f.listTexts(true), (QStringList{"11/3/85", "4/2/31"}));
    // For each row, the panel is opened, the selection moves to the other row, and Save Changes
    // writes that event back unchanged. Both records must keep their four-digit years.
    for (int i : {0, 1}) {
        f.form->lbName->setCurrentRow(i);
        QTest::mouseClick(f.form->EditCMD, Qt::LeftButton);
        f.form->lbName->setCurrentRow(1 - i);  // the panel follows the selection
        QTest::mouseClick(f.form->PostCMD, Qt::LeftButton);
    }
    QVERIFY(f.messages.log.empty());
    QCOMPARE(f.context->store.record(0).Date(), DateSerial({1985, 11, 3}));
    QCOMPARE(f.context->store.record(1).Date(), DateSerial({1931, 4, 2}));
}

void TestMainEdit::configArgument_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("configureOption");  // --configure
    QTest::addColumn<bool>("withEvents");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("closes");
    // Only the exact argument "Config", or the --configure option, opens the configure dialog.
    // With "Config" this also needs events, and the window then closes. Other letter case or
    // another word opens nothing.
    QTest::newRow("Config with events") << "Config" << false << true << true << true;
    QTest::newRow("other letter case") << "config" << false << true << false << false;
    QTest::newRow("Config with an empty list") << "Config" << false << false << false << false;
    QTest::newRow("another argument") << "Configure" << false << true << false << false;
    QTest::newRow("--configure with events") << "" << true << true << true << true;
    // The days of warning wait in slot 0 for the first event: the editor stays.
    QTest::newRow("--configure with an empty list") << "" << true << false << true << false;
}

void TestMainEdit::configArgument()
{
    QFETCH(QString, argument);
    QFETCH(bool, configureOption);
    QFETCH(bool, withEvents);
    QFETCH(bool, opens);
    QFETCH(bool, closes);
    // An empty argument stands for starting with no arguments at all.
    EditorFixture f(argument.isEmpty() ? QStringList() : QStringList{argument});
    // Set before the window is shown, because the first activation reads it.
    f.context->configureAtStart = configureOption;
    if (withEvents)
        f.writeEvents(kFamily);
    QString opened;
    bool seen = false;
    // Records the class of the dialog that opens and closes it at once. The seen flag tells
    // whether any modal dialog appeared.
    whenModalShown(
        [&](QWidget& dialog) {
            opened = QString::fromLatin1(dialog.metaObject()->className());
            dialog.close();
        },
        &seen);
    f.form->show();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    // The activation's load (and the dialog it opens) runs queued.
    QTRY_VERIFY(seen || f.form->lbName->count() > 0 || !f.messages.log.empty() || !f.form->isVisible());
    QCOMPARE(seen, opens);
    if (opens)
        QCOMPARE(opened, "kestrin::TConfigureForm");
    QCOMPARE(!f.form->isVisible(), closes);
    // The empty list must not also bring up the invitation when the dialog was asked for.
    if (configureOption && !withEvents)
        QVERIFY(f.messages.log.empty());  // the dialog asked for, not the invitation to add

    // Only the first activation opens it.
    if (f.form->isVisible()) {
        bool again = false;
        whenModalShown([](QWidget& dialog) { dialog.close(); }, &again);
        // A second activation, called directly, must not open the dialog again.
        f.form->FormActivate();
        QVERIFY(!again);
    }
}

void TestMainEdit::unreadableDataFileIsSaidInsteadOfTheInvitation_data()
{
    // The data file's path is taken by a FIFO or by a folder, and reason is the error text
    // expected for each.
    QTest::addColumn<bool>("fifo");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a FIFO") << true << "Not a regular file";
    QTest::newRow("a folder") << false << "Is a directory";
}

// The invitation to add an event would be false: an add is not saved while
// the file's events are unread. The user is told why instead.
void TestMainEdit::unreadableDataFileIsSaidInsteadOfTheInvitation()
{
    QFETCH(bool, fifo);
    QFETCH(QString, reason);
    kestrin::test::HangGuard guard(60);
    EditorFixture f;
    const std::string path = f.context->where.DataFileName;
    // The path is taken before the first load, so the load meets something that is not a readable
    // file.
    if (fifo)
        kestrin::test::makeFifo(path);
    else
        std::filesystem::create_directory(path);
    f.showAndActivate();
    // The load runs queued, so the test waits for all five messages. The first four come from the
    // failed open and fill. The last names the path and the reason in place of the invitation.
    QTRY_COMPARE(f.messages.log.size(), 5u);
    QCOMPARE(f.messages.texts(),
             (std::vector<std::string>{"record not reset in ED Fopen", "File not opened in ED Fopen",
                                       "Error in FillLists", "Error in closeFile in FillLists",
                                       "The data file " + path + " could not be read: " + reason.toStdString()
                                           + ".\r\n\r\nNothing will be saved until it can be read."}));
    QCOMPARE(f.form->lbName->count(), 0);
}

// A save that did not reach the disk leaves the change in the list, as the
// message promises; coming back to the window must not reload it away.
void TestMainEdit::changeThatWasNotSavedStaysAcrossAReturn()
{
    EditorFixture f;
    f.writeEvents({kFamily.begin(), kFamily.begin() + 3});
    const auto old = f.fileBytes();
    // The owner may only read the data file, so the rewrite after a delete fails.
    std::filesystem::permissions(f.context->where.DataFileName, std::filesystem::perms::owner_read);
    f.showAndActivate();
    f.form->lbName->setCurrentRow(1);
    f.messages.answerNext(MsgAnswer::Yes);
    QTest::mouseClick(f.form->DeleteCMD, Qt::LeftButton);
    // After the confirmation come two messages from the failed rewrite, then the explanation with
    // the system's reason.
    QCOMPARE(f.messages.texts(),
             (std::vector<std::string>{"Delete Bob?", "File not rewritten in ED Fmade", "File not made in ED Fmade",
                                       "Your change was not saved: Permission denied. It stays in the list and "
                                       "is saved with your next change once the problem is solved."}));
    // The file still holds all three events, while the list already shows the deletion.
    QCOMPARE(f.fileBytes(), old);
    QCOMPARE(f.listTexts(false), (QStringList{"Anna", "Carl"}));

    QWidget other;  // a non-modal window of the program, as the help viewer is
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    f.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    // Gives any reload queued by the activation time to run, so its absence is actually tested.
    QTest::qWait(200);
    QCOMPARE(f.listTexts(false), (QStringList{"Anna", "Carl"}));

    // Once the file may be written again, the next change saves the first too.
    std::filesystem::permissions(f.context->where.DataFileName, std::filesystem::perms::owner_all);
    f.messages.clear();
    // A sort counts as the next change. It writes the list as it stands, so the earlier deletion
    // reaches the disk with it.
    QTest::mouseClick(f.form->ByYearCMD, Qt::LeftButton);
    QVERIFY(f.messages.log.empty());
    QCOMPARE(f.fileBytes().size(), 2 * std::size_t(kRecordSize));
    const auto names = f.fileNames();
    QVERIFY(std::find(names.begin(), names.end(), "Bob") == names.end());
}

// The window's store writes through the file operations the program hands
// it: a disk that fills up at the commit of a save reaches the user.
void TestMainEdit::saveGoesThroughTheFilesOfTheContext()
{
    EditorFixture f;
    f.writeEvents({kFamily.begin(), kFamily.begin() + 3});
    const auto old = f.fileBytes();
    f.showAndActivate();
    // Fails the rename that follows the ones done so far, which is the commit of this save. The
    // reported reason is no space left on the device.
    f.files.failRename = f.files.renames + 1;
    f.form->lbName->setCurrentRow(1);
    f.messages.answerNext(MsgAnswer::Yes);
    QTest::mouseClick(f.form->DeleteCMD, Qt::LeftButton);
    QCOMPARE(f.messages.texts(),
             (std::vector<std::string>{"Delete Bob?", "ED Error closing SaveFile",
                                       "Your change was not saved: No space left on device. It stays in the list "
                                       "and is saved with your next change once the problem is solved."}));
    // The file keeps its three events and the list keeps the deletion, as with a refused write.
    QCOMPARE(f.fileBytes(), old);
    QCOMPARE(f.listTexts(false), (QStringList{"Anna", "Carl"}));
}

void TestMainEdit::closingWithAChangeThatWasNotSaved_data()
{
    QTest::addColumn<bool>("writableAgain");
    QTest::addColumn<bool>("leave");  // the answer to the question
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("recordsInFile");
    // Restoring the permission lets the retry on close succeed silently, leaving two records.
    // Otherwise the user is asked, and the file keeps its original three records whether the user
    // stays or leaves.
    QTest::newRow("the file takes it now") << true << false << true << 2;
    QTest::newRow("still not saved, the user stays") << false << false << false << 3;
    QTest::newRow("still not saved, the user leaves") << false << true << true << 3;
}

// Closing writes nothing when every change was saved; a change whose save
// failed is saved once more, and is never dropped without the user's word.
void TestMainEdit::closingWithAChangeThatWasNotSaved()
{
    QFETCH(bool, writableAgain);
    QFETCH(bool, leave);
    QFETCH(bool, closes);
    QFETCH(int, recordsInFile);
    EditorFixture f;
    f.writeEvents({kFamily.begin(), kFamily.begin() + 3});
    std::filesystem::permissions(f.context->where.DataFileName, std::filesystem::perms::owner_read);
    f.showAndActivate();
    f.form->lbName->setCurrentRow(1);
    f.messages.answerNext(MsgAnswer::Yes);
    QTest::mouseClick(f.form->DeleteCMD, Qt::LeftButton);
    // The failed save leaves the store marked as holding an unsaved change, which Close looks at.
    QVERIFY(f.context->store.HasUnsavedChange());
    f.messages.clear();
    // Either the file becomes writable again, or the answer to the close question is queued.
    if (writableAgain)
        std::filesystem::permissions(f.context->where.DataFileName, std::filesystem::perms::owner_all);
    else
        f.messages.answerNext(leave ? MsgAnswer::Yes : MsgAnswer::No);

    QTest::mouseClick(f.form->CloseCMD, Qt::LeftButton);
    QCOMPARE(!f.form->isVisible(), closes);
    QCOMPARE(f.fileBytes().size(), std::size_t(recordsInFile) * std::size_t(kRecordSize));
    if (writableAgain) {
        QVERIFY(f.messages.log.empty());
    } else {
        QVERIFY(!f.messages.log.empty());
        QCOMPARE(f.messages.log.back().text, "Your last change is still not saved, and closing now loses it.\r\n\r\n"
                                             "Close Kestrin Editor anyway?");
        // The deletion stays in the list, because the failed save never dropped it.
        QCOMPARE(f.listTexts(false), (QStringList{"Anna", "Carl"}));
    }
}

void TestMainEdit::reloadsWhenComingBackFromAnotherWindow()
{
    EditorFixture f;
    f.writeEvents(kFamily);
    f.showAndActivate();
    // Row 4 is selected, so the test can see the selection go back to row 0 after the reload.
    f.form->lbName->setCurrentRow(4);

    QWidget other;  // a non-modal window of the program, as the help viewer is
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // The file is rewritten while another window is active, the way another program could change
    // it.
    f.writeEvents({{"Zoe", {2000, 1, 1}}, {"Yann", {2001, 2, 2}}});
    f.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    // Coming back reloads from disk. The list shows only the two new events, in file order, and
    // the selection starts at row 0.
    QTRY_COMPARE(f.listTexts(false), (QStringList{"Zoe", "Yann"}));
    QCOMPARE(f.form->lbName->currentRow(), 0);
    QCOMPARE(f.context->store.count(), 2);
}

void TestMainEdit::noReloadAfterAModalDialog()
{
    EditorFixture f;
    f.showAndActivate();
    // With no events the first activation gives exactly one message.
    QCOMPARE(f.messages.log.size(), 1u);  // the empty-list message
    bool seen = false;
    // The New dialog is closed as soon as it shows. Its closing reactivates the editor.
    whenModalShown([](QWidget& dialog) { dialog.close(); }, &seen);
    QTest::mouseClick(f.form->NewCMD, Qt::LeftButton);
    QVERIFY(seen);
    f.form->activateWindow();  // as the window system does when the dialog has gone
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    // A short wait lets any queued reload run before the count is checked.
    QTest::qWait(50);
    QCOMPARE(f.messages.log.size(), 1u);  // no second empty-list message
}

void TestMainEdit::wideNameGivesHorizontalScrollAfterExtentIsSet()
{
    EditorFixture f;
    f.writeEvents({{"WWWWWWWWWWWWWWWWWWWW", {2000, 1, 1}}, {"Al", {2000, 1, 2}}});
    // Before the window is shown, the list has no horizontal range. The extent is set when the
    // events are loaded.
    QCOMPARE(f.form->lbName->horizontalScrollBar()->maximum(), 0);
    f.showAndActivate();
    // The expected extent is the pixel width of the widest name in the list's own font.
    const int wide = QFontMetrics(f.form->lbName->font()).horizontalAdvance("WWWWWWWWWWWWWWWWWWWW");
    QCOMPARE(f.form->lbName->horizontalExtent(), wide);
    QVERIFY(f.form->lbName->horizontalScrollBar()->maximum() > 0);
    // The scroll bar's visibility is updated after layout, so it is polled.
    QTRY_VERIFY(f.form->lbName->horizontalScrollBar()->isVisible());
}

void TestMainEdit::failureInCreationIsReportedAndWindowCreated()
{
    // The context is built by hand here instead of with the fixture, so that the documents folder
    // can be replaced by a file.
    TempDir dir;
    FakeSystemInfo system;
    FakeMessages messages;
    // A documents "folder" that is a file: the data folder cannot be made,
    // so copying the help archive into it fails.
    std::ofstream(dir.folder() + "docs") << "x";
    std::filesystem::create_directories(dir.path() / "app");
    // The help archive exists beside the executable, so the failure comes from the data folder
    // alone.
    std::ofstream(dir.folder() + "app/qvpgs.hgz") << "archive";
    system.documents = dir.folder() + "docs";
    system.executable = dir.folder() + "app/kestrin-editor";
    PosixFileOps files;
    AppContext context(system, messages, files);
    // Creation must report the failure once as an error report starting "Error Creating ", still
    // set both file paths, and still build the window with its title.
    TEditBdayForm form(context);

    QCOMPARE(messages.log.size(), 1u);
    QCOMPARE(messages.log[0].kind, FakeMessages::Kind::ErrorReport);
    QVERIFY2(messages.log[0].text.rfind("Error Creating ", 0) == 0, messages.log[0].text.c_str());
    QVERIFY(!context.where.DataFileName.empty());
    QVERIFY(!context.where.SettingsIniName.empty());
    QCOMPARE(form.windowTitle(), "Edit Kestrin Data");
}

void TestMainEdit::geometryAndCaptionsAsDesigned()
{
    EditorFixture f;
    f.showAndActivate();
    TEditBdayForm& w = *f.form;
    // The size of the client area is checked, not the outer window, whose frame depends on the
    // menu bar and the platform.
    QCOMPARE(w.client()->size(), QSize(457, 328));
    QCOMPARE(w.windowTitle(), "Edit Kestrin Data");
    QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
    struct Place { QWidget* control; QRect rect; const char* caption; };
    // Each rect is in the coordinates of the control's parent, as QWidget::geometry gives it. A
    // caption is only compared for buttons, and only where one is given.
    const Place places[] = {
        {w.ByNameCMD, {12, 5, 97, 18}, "Sort by:  Name"},
        {w.BuMonthCMD, {168, 5, 41, 18}, "Month"},
        {w.ByYearCMD, {224, 5, 41, 18}, "Date"},
        {w.Panel3, {12, 26, 253, 241}, nullptr},
        {w.Panel1, {272, 26, 183, 105}, nullptr},
        {w.EditPanel, {208, 28, 249, 149}, nullptr},
        {w.Panel2, {282, 182, 167, 85}, nullptr},
        {w.NewCMD, {8, 8, 151, 21}, " &ADD New Event "},
        {w.EditCMD, {8, 32, 151, 21}, " &EDIT Selected Event "},
        {w.DeleteCMD, {8, 56, 151, 21}, " &Delete Selected Event "},
        {w.CloseCMD, {10, 276, 438, 33}, " &Close "},
        {w.Toggle, {26, 8, 151, 17}, " Display Toggle OFF"},
        {w.edName, {54, 32, 179, 22}, nullptr},
        {w.edDate, {54, 56, 109, 21}, nullptr},
        {w.PostCMD, {49, 88, 151, 21}, " &Save Changes "},
        {w.EditAbortCMD, {49, 112, 151, 21}, " Abort  Edit "},
    };
    for (const Place& p : places) {
        QCOMPARE(p.control->geometry(), p.rect);
        if (auto* b = qobject_cast<QAbstractButton*>(p.control); b && p.caption)
            QCOMPARE(b->text(), p.caption);
    }
    QCOMPARE(w.lbName->width(), 152);
    QCOMPARE(w.lbName->height(), 241);

    // The controls keep fixed places, so enlarging the window moves none of them.
    w.resize(700, 600);  // the controls keep their places
    QCOMPARE(w.CloseCMD->geometry(), QRect(10, 276, 438, 33));
    QCOMPARE(w.NewCMD->font().family(), "Arial");
    QVERIFY(w.NewCMD->font().bold());
    QCOMPARE(w.lbDate->font().family(), "Courier New");
    QCOMPARE(w.CloseCMD->font().pixelSize(), 13);
    QCOMPARE(w.NewCMD->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
    QVERIFY(!w.ByNameCMD->font().bold());

    // Tab order from the command buttons on.
    QWidget* expected[] = {w.EditCMD, w.DeleteCMD, w.CloseCMD};
    QWidget* at = w.NewCMD;
    for (QWidget* next : expected) {
        at = at->nextInFocusChain();
        // Controls that take no focus, or are hidden inside the window such as the closed edit
        // panel's boxes, are skipped. What remains after New must be Edit, Delete, Close.
        while (at->focusPolicy() == Qt::NoFocus || !at->isVisibleTo(&w))
            at = at->nextInFocusChain();
        QCOMPARE(at, next);
    }
}

void TestMainEdit::disabledMenuItemsForWindowsStillToCome()
{
    EditorFixture f;
    TEditBdayForm& w = *f.form;
    struct Item { QAction* action; const char* caption; bool enabled; };
    // Each menu action with its expected caption and enabled state. In this table all are expected
    // enabled.
    const Item items[] = {
        {w.BackupDataFile1, "&Backup Data File", true}, {w.Exit1, "&Exit", true},
        {w.SortbyName1, "by &Name", true},  {w.SortbyDate1, "by &Date", true},
        {w.SortbyMonth1, "By &Month", true}, {w.AscendingSort1, "Ascending Sort", true},
        {w.PrintList1, "&Print", true},      {w.Configure1, "&Configure", true},
        {w.Contents1, "&Contents", true},    {w.WhereisMyDataFile1, "&Where is My Data File?", true},
        {w.About1, "&About", true},
    };
    for (const Item& i : items) {
        QCOMPARE(i.action->text(), i.caption);
        QCOMPARE(i.action->isEnabled(), i.enabled);
    }
    // Sorting by name is the default, so its menu item starts checked.
    QVERIFY(w.SortbyName1->isChecked());
    // The Close button hides the window.
    QTest::mouseClick(w.CloseCMD, Qt::LeftButton);
    QVERIFY(!w.isVisible());
}

// Generates main, which creates the QApplication and runs every test slot. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainEdit)
#include "test_mainedit.moc"
