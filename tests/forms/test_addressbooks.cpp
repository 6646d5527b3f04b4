// File > Address Books... as a user runs it: a folder of cards added and
// updated, the preview read and answered, the lists and the data file after.
#include "forms/AddressBooks.h"
#include "forms/BookCommands.h"
#include "support/EditorFixture.h"
#include "support/StoreFixture.h"
#include "support/VectorTextList.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

#include <cerrno>
#include <filesystem>
#include <map>

using namespace kestrin;
using namespace kestrin::test;

namespace {

std::string cardText(const std::string& uid, const std::string& name, const std::string& bday)
{
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:" + uid + "\r\nFN:" + name + "\r\nBDAY:" + bday + "\r\nEND:VCARD\r\n";
}

// What the update preview showed: its rows ("what | name | date | here now")
// and the tick of each conflict.
struct UpdateSeen {
    QString summary;
    QStringList rows;
    QList<Qt::CheckState> conflictTicks;
    bool shown = false;
};

// Reads the next update preview, ticks its conflicts when asked and presses
// Apply (accept) or Cancel.
void answerPreview(UpdateSeen& seen, bool accept, bool tickConflicts)
{
    whenModalShown(
        [&seen, accept, tickConflicts](QWidget& modal) {
            auto* preview = qobject_cast<UpdatePreviewForm*>(&modal);
            if (!preview) {
                modal.close();
                return;
            }
            seen.summary = preview->Summary->text();
            for (int i = 0; i < preview->Entries->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = preview->Entries->topLevelItem(i);
                seen.rows << item->text(0) + " | " + item->text(1) + " | " + item->text(2) + " | " + item->text(4);
                if (item->flags() & Qt::ItemIsUserCheckable) {
                    seen.conflictTicks << item->checkState(0);
                    if (tickConflicts)
                        item->setCheckState(0, Qt::Checked);
                }
            }
            (accept ? preview->ApplyCMD : preview->CancelCMD)->click();
        },
        &seen.shown);
}

} // namespace

class AddressBooksTest : public QObject {
    Q_OBJECT

private slots:
    void aFolderIsAddedAndUpdatedFromTheDialog();
    void aConflictKeepsTheUsersVersionUnlessTicked_data();
    void aConflictKeepsTheUsersVersionUnlessTicked();
    void aConflictLeftByTheCommandLineIsOfferedInTheWindow();
    void aMissingFolderChangesNothing();
    void aPlainHttpAddressIsAddedOnlyWhenTheUserSaysSo_data();
    void aPlainHttpAddressIsAddedOnlyWhenTheUserSaysSo();
    void anAddressOfAnotherSchemeIsRefused_data();
    void anAddressOfAnotherSchemeIsRefused();
    void everyAltKeyOfTheDialogLeadsToOneControl();
    void theDialogKeepsWhatOthersWroteMeanwhile_data();
    void theDialogKeepsWhatOthersWroteMeanwhile();
    void anUpdateWhoseFilesCannotBeWrittenLeavesThemAgreeing_data();
    void anUpdateWhoseFilesCannotBeWrittenLeavesThemAgreeing();
    void aFileOfBooksTooLargeIsRefusedAndKept();
    void aFolderThatLostMostOfItsCardsIsAskedAbout_data();
    void aFolderThatLostMostOfItsCardsIsAskedAbout();
};

void AddressBooksTest::aFolderIsAddedAndUpdatedFromTheDialog()
{
    EditorFixture f;
    f.writeEvents({{"Typed Here", {1960, 1, 1}}});
    f.showAndActivate();
    // The folder's name carries non-ASCII letters, so the path has to survive the line edit, the
    // dialog's list, the preview summary and the file of books unchanged.
    const std::filesystem::path cards = f.dir.path() / "Kontakte Łódź";
    std::filesystem::create_directory(cards);
    // cardText builds a minimal vCard 3.0 with CRLF line ends and only UID, FN and BDAY, so each
    // card differs from another only in those three values.
    StoreFixture::writeBytes((cards / "a.vcf").string(), cardText("a", "Zoë Ärmel", "1984-02-29"));
    // "--0505" is a birthday with no year; the preview lists it as skipped, shown as "--05-05",
    // and it never reaches the data file.
    StoreFixture::writeBytes((cards / "b.vcf").string(), cardText("b", "Nobody Yearless", "--0505"));

    UpdateSeen seen;
    QString rowAfterAdd;
    bool dialogShown = false;
    // The callback drives the whole modal dialog; answerPreview is set up inside it, before
    // UpdateCMD is clicked, because the preview only opens from that click while the dialog is
    // still up.
    whenModalShown(
        [&](QWidget& modal) {
            auto* dialog = qobject_cast<AddressBooksForm*>(&modal);
            if (!dialog) {
                modal.close();
                return;
            }
            dialog->LocationEdit->setText(QString::fromStdString(cards.string()));
            dialog->AddCMD->click();
            // rowAfterAdd stays empty unless Add produced exactly one row, so a missing or doubled
            // row fails the comparison below.
            if (dialog->Books->topLevelItemCount() == 1)
                rowAfterAdd = dialog->Books->topLevelItem(0)->text(0);
            answerPreview(seen, true, false);
            dialog->UpdateCMD->click();
            dialog->CloseCMD->click();
        },
        &dialogShown);
    // Triggering the menu action opens the dialog modally; the callback above runs while it is
    // open, and control returns here after CloseCMD.
    f.form->AddressBooks1->trigger();

    QVERIFY(dialogShown);
    QCOMPARE(rowAfterAdd, QString::fromStdString(cards.string()));
    QVERIFY(seen.shown);
    // The counts follow the two cards: a.vcf is added and b.vcf, lacking a year, is skipped, so "1
    // added ... 1 skipped".
    QCOMPARE(seen.summary, QString::fromStdString(cards.string())
                               + QStringLiteral(": 1 added, 0 changed, 0 removed, 0 in conflict, 1 skipped."));
    // The fourth column is empty for both rows, and dates of the added card read month/day/year,
    // so "1984-02-29" shows as "2/29/1984".
    QCOMPARE(seen.rows, (QStringList{"added | Zoë Ärmel | 2/29/1984 | ", "skipped | Nobody Yearless | --05-05 | "}));
    // The event typed by hand stays beside the added card: adding from a book joins the data file,
    // it does not replace it.
    QCOMPARE(f.fileNames(), (std::vector<std::string>{"Typed Here", "Zoë Ärmel"}));
    QCOMPARE(f.listTexts(false), (QStringList{"Typed Here", "Zoë Ärmel"}));
    // The file of books lives in the data folder and names both the followed location and the
    // card's name, so later updates can match it.
    const std::string books = StoreFixture::readBytes(f.context->where.DataFolder + kAddressBooksFileName);
    QVERIFY(books.find(cards.string()) != std::string::npos);
    QVERIFY(books.find("Zoë Ärmel") != std::string::npos);
}

void AddressBooksTest::aConflictKeepsTheUsersVersionUnlessTicked_data()
{
    // tick is whether the conflict row is ticked before Apply; stored is the name that must be
    // found among the events afterwards.
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QString>("stored");
    QTest::newRow("left unticked") << false << QStringLiteral("Ann Edited");
    QTest::newRow("ticked") << true << QStringLiteral("Ann Avery");
}

void AddressBooksTest::aConflictKeepsTheUsersVersionUnlessTicked()
{
    QFETCH(bool, tick);
    QFETCH(QString, stored);
    EditorFixture f;
    f.showAndActivate();
    const std::filesystem::path cards = f.dir.path() / "cards";
    std::filesystem::create_directory(cards);
    StoreFixture::writeBytes((cards / "ann.vcf").string(), cardText("ann", "Ann Avery", "1980-03-04"));
    FollowedBooks followed;
    followed.add(BookKind::Folder, cards.string(), "");
    // The folder is followed by writing the file of books directly, without the dialog; 0 is the
    // success result.
    QCOMPARE(SaveAddressBooks(f.files, f.context->where.DataFolder + kAddressBooksFileName, followed), 0);

    UpdateSeen first;
    answerPreview(first, true, false);
    // The first update adds Ann, and the books file then remembers where her event came from.
    f.form->UpdateAddressBooksNow();
    QCOMPARE(f.fileNames(), (std::vector<std::string>{"Ann Avery"}));

    // Renamed here, and the birthday corrected on the phone.
    VectorTextList nameList, dayList;
    // Record 0 is renamed locally to "Ann Edited" with the same date; the two empty lists only
    // satisfy ApplyChanges.
    f.context->store.ApplyChanges({{0, "Ann Edited", DateSerial({1980, 3, 4}), false}},
                                  SortedLists{nameList, dayList, 0, true, {}});
    // The card's date moves from 3/4 to 3/14, so both sides have changed since the last update and
    // the card becomes a conflict.
    StoreFixture::writeBytes((cards / "ann.vcf").string(), cardText("ann", "Ann Avery", "1980-03-14"));
    UpdateSeen second;
    answerPreview(second, true, tick);
    f.form->UpdateAddressBooksNow();
    QVERIFY(second.shown);
    // A conflict is offered unticked: Apply alone does not overwrite what the user changed here.
    QCOMPARE(second.conflictTicks, (QList<Qt::CheckState>{Qt::Unchecked}));
    // The fourth column reads "(renamed or deleted)" because no event here carries the name the
    // book remembers any longer.
    QCOMPARE(second.rows, (QStringList{"conflict | Ann Avery | 3/14/1980 | (renamed or deleted)"}));
    // Ticked, the book's version is stored as a new "Ann Avery" next to the renamed event, giving
    // two events; unticked, only "Ann Edited" remains.
    QCOMPARE(f.fileNames().size(), std::size_t(tick ? 2 : 1));
    const std::vector<std::string> names = f.fileNames();
    QVERIFY(std::find(names.begin(), names.end(), stored.toStdString()) != names.end());
}

// --address-book-update keeps the user's version of a conflict and leaves
// the conflict open: each run says so and changes nothing, and the window's
// next update offers it.
void AddressBooksTest::aConflictLeftByTheCommandLineIsOfferedInTheWindow()
{
    // The window is not shown yet: the first half of the test uses the command line only.
    EditorFixture f;
    const std::filesystem::path cards = f.dir.path() / "cards";
    std::filesystem::create_directory(cards);
    StoreFixture::writeBytes((cards / "ann.vcf").string(), cardText("ann", "Ann Avery", "1980-03-04"));
    FollowedBooks followed;
    followed.add(BookKind::Folder, cards.string(), "");
    // The data folder is created by hand so SaveAddressBooks has a place to write before any
    // window has run.
    std::filesystem::create_directories(f.context->where.DataFolder);
    QCOMPARE(SaveAddressBooks(f.files, f.context->where.DataFolder + kAddressBooksFileName, followed), 0);
    CommandLine update;
    update.book = BookCommand::Update;
    // Each call runs --address-book-update exactly as the command line would, against the same
    // files, with a callback that supplies no value.
    const auto commandLine = [&] {
        return RunBookCommand(update, f.system, f.files, QStringLiteral("kestrin-editor"),
                              [] { return std::optional<QString>(); });
    };
    // Command-line output is one tab-separated line per card: what happened, the name, the ISO
    // date and a note.
    QCOMPARE(commandLine().output, QStringLiteral("added\tAnn Avery\t1980-03-04\tadded\n"));

    // Moved here, and the birthday corrected on the phone.
    f.writeEvents({{"Ann Avery", {1980, 3, 14}}});
    // Both sides now differ from what was last taken from the book: 3/14 here, 4/4 on the card.
    StoreFixture::writeBytes((cards / "ann.vcf").string(), cardText("ann", "Ann Avery", "1980-04-04"));
    // A snapshot of the data file, to prove that neither command-line run writes it.
    const auto bytes = f.fileBytes();
    // Two runs show the conflict stays open: the second run reports it exactly as the first and
    // still writes nothing.
    for (int run = 1; run <= 2; ++run) {
        const CommandLine line = commandLine();
        QCOMPARE(line.exitStatus, 0);
        QCOMPARE(line.output, QStringLiteral("conflict\tAnn Avery\t1980-04-04\tchanged here and in the address book; "
                                             "left for the editor's Update Now\n"));
        QCOMPARE(f.fileBytes(), bytes);
    }

    f.showAndActivate();
    UpdateSeen seen;
    answerPreview(seen, true, true);
    f.form->UpdateAddressBooksNow();
    QVERIFY(seen.shown);
    // The fourth column shows the version here, "Ann Avery, 3/14/1980", against the book's
    // 4/4/1980.
    QCOMPARE(seen.rows, (QStringList{"conflict | Ann Avery | 4/4/1980 | Ann Avery, 3/14/1980"}));
    QCOMPARE(seen.conflictTicks, (QList<Qt::CheckState>{Qt::Unchecked}));
    // Ticking replaces the one event rather than adding a second, since the name still matches.
    QCOMPARE(f.listTexts(true).size(), 1);
    QCOMPARE(f.fileNames(), (std::vector<std::string>{"Ann Avery"}));
    QVERIFY(f.fileBytes() != bytes);
    // Once the window has settled the conflict, the command line has nothing left to report and
    // prints nothing.
    QCOMPARE(commandLine().output, QString());
}

void AddressBooksTest::aMissingFolderChangesNothing()
{
    EditorFixture f;
    f.writeEvents({{"Bob", {1990, 5, 6}}});
    f.showAndActivate();
    FollowedBooks followed;
    followed.add(BookKind::Folder, f.dir.folder() + "gone", "");
    QCOMPARE(SaveAddressBooks(f.files, f.context->where.DataFolder + kAddressBooksFileName, followed), 0);
    const auto before = f.fileBytes();
    // Clearing the log makes back() the update's own message.
    f.messages.clear();
    UpdateSeen seen;
    answerPreview(seen, true, false);
    f.form->UpdateAddressBooksNow();
    // A book that cannot be read brings up no preview at all, so the data file cannot change.
    QVERIFY(!seen.shown);
    QCOMPARE(f.fileBytes(), before);
    QVERIFY(!f.messages.log.empty());
    // find()==0 checks that the message begins with this text; the reason after it may go on.
    QVERIFY2(f.messages.log.back().text.find("The address book " + f.dir.folder() + "gone could not be read: the folder "
                                             "cannot be read")
                 == 0,
             f.messages.log.back().text.c_str());
    QVERIFY(f.messages.log.back().text.find("Nothing was changed.") != std::string::npos);
}

void AddressBooksTest::aPlainHttpAddressIsAddedOnlyWhenTheUserSaysSo_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("answer");  // MsgAnswer
    QTest::addColumn<bool>("added");
    // The default answer of the question is No, so a plain http address on another machine stays
    // out unless Yes is given.
    QTest::newRow("another machine, the default answer") << "http://dav.example.org/u/" << true << int(MsgAnswer::No) << false;
    QTest::newRow("another machine, added anyway") << "http://dav.example.org/u/" << true << int(MsgAnswer::Yes) << true;
    QTest::newRow("https is not asked about") << "https://dav.example.org/u/" << false << int(MsgAnswer::No) << true;
    // https and a loopback address are added without any question.
    QTest::newRow("this machine is not asked about") << "http://127.0.0.1:5232/u/" << false << int(MsgAnswer::No) << true;
}

// Nobody types a user here: the password would go to the secret service.
void AddressBooksTest::aPlainHttpAddressIsAddedOnlyWhenTheUserSaysSo()
{
    QFETCH(QString, address);
    QFETCH(bool, asked);
    QFETCH(int, answer);
    QFETCH(bool, added);
    EditorFixture f;
    f.writeEvents({{"Typed Here", {1960, 1, 1}}});
    f.showAndActivate();
    f.messages.clear();
    // The answer is queued for the next question; in the rows that ask nothing it is simply never
    // used.
    f.messages.answerNext(MsgAnswer(answer));
    // -1 means the callback never reached the dialog.
    int rows = -1;
    bool dialogShown = false;
    whenModalShown(
        [&](QWidget& modal) {
            auto* dialog = qobject_cast<AddressBooksForm*>(&modal);
            if (!dialog) {
                modal.close();
                return;
            }
            dialog->LocationEdit->setText(address);
            dialog->AddCMD->click();
            rows = dialog->Books->topLevelItemCount();
            dialog->CloseCMD->click();
        },
        &dialogShown);
    f.form->AddressBooks1->trigger();

    QVERIFY(dialogShown);
    QCOMPARE(rows, added ? 1 : 0);
    // The question is found by its wording, since other messages may share the log.
    const auto question = std::find_if(f.messages.log.begin(), f.messages.log.end(), [](const FakeMessages::Entry& e) {
        return e.text.find("travel unencrypted") != std::string::npos;
    });
    QCOMPARE(question != f.messages.log.end(), asked);
    if (asked) {
        QCOMPARE(question->text, address.toStdString()
                                     + " is a plain http address: the password and the contacts would travel "
                                       "unencrypted, and anyone on the network between here and the server could "
                                       "read them.\n\nAdd it anyway?");
        QCOMPARE(question->buttons, MsgButtons::YesNoDefaultNo);
    }
    const std::string books = f.context->where.DataFolder + kAddressBooksFileName;
    // When nothing was added the file of books may not exist at all, so existence is checked
    // before reading it.
    QCOMPARE(std::filesystem::exists(books) && StoreFixture::readBytes(books).find(address.toStdString()) != std::string::npos,
             added);
}

void AddressBooksTest::anAddressOfAnotherSchemeIsRefused_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("scheme");
    QTest::newRow("ftp") << "ftp://dav.example.org/cards/" << "ftp";
    QTest::newRow("a file URL") << "file:///home/u/cards" << "file";
    // The scheme is echoed as typed, upper case included.
    QTest::newRow("webcal, upper case") << "WEBCAL://dav.example.org/u/" << "WEBCAL";
}

// A URL of a scheme the program cannot follow is said to be one, not taken
// for a folder of that name.
void AddressBooksTest::anAddressOfAnotherSchemeIsRefused()
{
    QFETCH(QString, address);
    QFETCH(QString, scheme);
    EditorFixture f;
    VectorTextList names, days;
    // The dialog is built but not shown modally, so AddCMDClick is called directly and its result
    // is checked at once.
    AddressBooksForm dialog(*f.context, SortedLists{names, days, 0, true, {}}, f.form.get());
    f.messages.clear();
    dialog.LocationEdit->setText(address);
    dialog.AddCMDClick();
    QCOMPARE(dialog.Books->topLevelItemCount(), 0);
    // Exactly one message: the refusal, with no question about http before it.
    QCOMPARE(f.messages.log.size(), std::size_t(1));
    QCOMPARE(f.messages.log.back().text,
             (address + " is an address of the " + scheme
              + " scheme: only http:// and https:// addresses of CardDAV address books, and folders, can be followed.")
                 .toStdString());
    // A refused address must not create the file of books.
    QVERIFY(!std::filesystem::exists(f.context->where.DataFolder + kAddressBooksFileName));

    CommandLine add;
    add.book = BookCommand::Add;
    add.bookLocation = address;
    // The command-line add gets the same refusal, sharing the dialog's wording.
    const CommandLine line = RunBookCommand(add, f.system, f.files, QStringLiteral("kestrin-editor"),
                                            [] { return std::optional<QString>(); });
    // Exit status 2, and the error is the program name, ": ", the dialog's text and a newline.
    QCOMPARE(line.exitStatus, 2);
    QCOMPARE(line.error, "kestrin-editor: " + QString::fromStdString(f.messages.log.back().text) + "\n");
    QVERIFY(!std::filesystem::exists(f.context->where.DataFolder + kAddressBooksFileName));
}

// Alt and a letter reaches one control of the dialog: no two labels or
// buttons share their underlined letter.
void AddressBooksTest::everyAltKeyOfTheDialogLeadsToOneControl()
{
    EditorFixture f;
    VectorTextList names, days;
    AddressBooksForm dialog(*f.context, SortedLists{names, days, 0, true, {}}, f.form.get());
    std::map<QChar, QString> owners;
    QStringList clashes;
    auto note = [&](const QString& text) {
        // "&[^&]" finds an ampersand followed by another character, the marked letter; a text with
        // none is skipped.
        const qsizetype amp = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
        if (amp < 0)
            return;
        // Letters are compared in lower case, since Alt+A and Alt+a are one key.
        const QChar key = text.at(amp + 1).toLower();
        // A clash is recorded with both texts before the newer one takes the key over.
        if (owners.count(key) != 0)
            clashes << owners[key] + QStringLiteral(" / ") + text;
        owners[key] = text;
    };
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        note(label->text());
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        note(button->text());
    // At least six keys must be found, so a dialog whose labels lost their marks cannot pass with
    // no clashes.
    QVERIFY(owners.size() >= 6);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u'\n')));
}

namespace {

std::string booksPath(const EditorFixture& f)
{
    return f.context->where.DataFolder + kAddressBooksFileName;
}

FollowedBooks booksOnDisk(EditorFixture& f)
{
    FollowedBooks now;
    // On failure only a warning is given, and whatever LoadAddressBooks left in now is returned.
    if (LoadAddressBooks(f.files, booksPath(f), now) != 0)
        qWarning("the file of books does not read");
    return now;
}

// An editor with one typed event, following a folder of one card (book 1).
struct FollowingEditor : EditorFixture {
    // names and days are declared before lists, so they are built before lists refers to them;
    // members are built in declaration order.
    VectorTextList names, days;
    const SortedLists lists{names, days, 0, true, {}};
    // The default runner approves every preview without a window; a test may replace it to look at
    // the plan first.
    UpdatePreviewRunner accept = [](QWidget*, const QString&, UpdatePlan&, const DateSettings&) { return true; };

    FollowingEditor()
    {
        writeEvents({{"Typed Here", {1960, 1, 1}}});
        showAndActivate();
        const std::filesystem::path cards = dir.path() / "cards";
        std::filesystem::create_directory(cards);
        StoreFixture::writeBytes((cards / "ann.vcf").string(), cardText("ann", "Ann Avery", "1980-03-04"));
        // The existing file is read first, so the folder is added to whatever it already lists.
        FollowedBooks followed = booksOnDisk(*this);
        followed.add(BookKind::Folder, cards.string(), "");
        if (SaveAddressBooks(files, booksPath(*this), followed) != 0)
            qWarning("the file of books was not written");
    }
    // Runs an update of the given book numbers through the same command as the window, with accept
    // as the preview; the tests compare its result with the events changed, 3 for three new cards
    // and 0 when nothing changes.
    int update(const std::vector<int>& ids = {}) { return UpdateAddressBooksCommand(*context, form.get(), lists, ids, accept); }
};

} // namespace

// The dialog reads the file again before each change: a book added from the
// command line while it is open stays, and its number is not given again;
// what an update run meanwhile remembered stays too.
void AddressBooksTest::theDialogKeepsWhatOthersWroteMeanwhile_data()
{
    // change names the dialog's action; books are the book numbers left in the file after it, and
    // remembered the number of origins kept.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QList<int>>("books");
    QTest::addColumn<int>("remembered");
    QTest::newRow("tick") << "tick" << QList<int>{1, 2} << 1;
    // The new book gets 3, not 2: the number taken by the book added outside the dialog is not
    // handed out again.
    QTest::newRow("add") << "add" << QList<int>{1, 2, 3} << 1;
    // Removing book 1 drops the origin recorded for it, so none remain.
    QTest::newRow("remove") << "remove" << QList<int>{2} << 0;
}

void AddressBooksTest::theDialogKeepsWhatOthersWroteMeanwhile()
{
    QFETCH(QString, change);
    QFETCH(QList<int>, books);
    QFETCH(int, remembered);
    FollowingEditor f;
    AddressBooksForm dialog(*f.context, f.lists, f.form.get());
    // The dialog read the file when built: one book, before the outside changes below.
    QCOMPARE(dialog.Books->topLevelItemCount(), 1);

    // Meanwhile: --address-book-add, and an update the command line handed to the editor.
    FollowedBooks outside = booksOnDisk(f);
    outside.add(BookKind::Folder, (f.dir.path() / "other").string(), "");
    QCOMPARE(SaveAddressBooks(f.files, booksPath(f), outside), 0);
    // Updating book 1 adds Ann and records her origin, which the dialog never saw.
    QCOMPARE(f.update({1}), 1);
    QCOMPARE(booksOnDisk(f).origins.size(), std::size_t(1));

    if (change == "tick") {
        // Column 1 is the tick that the last check reads back as updateAtStart.
        dialog.Books->topLevelItem(0)->setCheckState(1, Qt::Checked);
    } else if (change == "add") {
        const std::filesystem::path third = f.dir.path() / "third";
        std::filesystem::create_directory(third);
        dialog.LocationEdit->setText(QString::fromStdString(third.string()));
        dialog.AddCMDClick();
    } else {
        // Removal asks first; Yes is queued so it goes ahead.
        f.messages.answerNext(MsgAnswer::Yes);
        dialog.Books->setCurrentItem(dialog.Books->topLevelItem(0));
        dialog.RemoveCMDClick();
    }
    const FollowedBooks after = booksOnDisk(f);
    QList<int> ids;
    for (const AddressBook& book : after.books)
        ids << book.id;
    // The ids in the file prove the dialog wrote its change onto the file as it is now, not onto
    // the copy it read when opened.
    QCOMPARE(ids, books);
    QCOMPARE(int(after.origins.size()), remembered);
    QCOMPARE(dialog.Books->topLevelItemCount(), int(books.size()));
    if (change == "tick")
        QVERIFY(after.find(1)->updateAtStart);
}

// Whichever file an update from the window cannot write, the data file and
// the file of books agree afterwards, and the next update stores the event
// once.
void AddressBooksTest::anUpdateWhoseFilesCannotBeWrittenLeavesThemAgreeing_data()
{
    // failCreate counts file creations from now: 1 fails the first, 2 the second, 3 the third,
    // which by the row names are the file of books, the data file and the file of books again.
    QTest::addColumn<int>("failCreate");
    QTest::addColumn<QString>("message");
    // The system's words for the error, in whatever language it speaks.
    const QString noSpace = QString::fromStdString(FileErrorText(ENOSPC));
    QTest::newRow("the file of books")
        << 1 << "The list of address books BOOKS could not be saved: " + noSpace + ".\nNothing was changed.";
    QTest::newRow("the data file") << 2
                                   << "Your change was not saved: " + noSpace
                                          + ". It stays in the list and is saved with your next change once the "
                                            "problem is solved.";
    QTest::newRow("the file of books after the data file")
        << 3 << "The list of address books BOOKS could not be saved: " + noSpace + ".";
}

void AddressBooksTest::anUpdateWhoseFilesCannotBeWrittenLeavesThemAgreeing()
{
    QFETCH(int, failCreate);
    QFETCH(QString, message);
    FollowingEditor f;
    f.messages.clear();
    // creates is the number of files made so far, so adding failCreate picks the creation that
    // fails in this update.
    f.files.failCreate = f.files.creates + failCreate;
    f.update();
    // BOOKS stands in the row's text for the path, which is only known once the fixture exists.
    const std::string told = message.replace(QStringLiteral("BOOKS"), QString::fromStdString(booksPath(f))).toStdString();
    QVERIFY2(std::any_of(f.messages.log.begin(), f.messages.log.end(),
                         [&](const FakeMessages::Entry& e) { return e.text == told; }),
             told.c_str());
    // The next update, with the disk's room back.
    f.update();
    // Ann is stored once, however far the failed update got.
    QCOMPARE(f.fileNames(), (std::vector<std::string>{"Ann Avery", "Typed Here"}));
    const FollowedBooks after = booksOnDisk(f);
    // One origin and nothing pending: the file of books agrees with the data file again.
    QCOMPARE(after.origins.size(), std::size_t(1));
    QVERIFY(after.pending.empty());
}

// A file of books larger than the program writes is refused with a message
// naming it, and nothing the dialog does changes it.
void AddressBooksTest::aFileOfBooksTooLargeIsRefusedAndKept()
{
    EditorFixture f;
    f.showAndActivate();
    std::string text = "# Kestrin Editor address books 1\n";
    // After the header line, the text is padded with newlines to one byte over
    // kMaxAddressBooksBytes.
    text.resize(kMaxAddressBooksBytes + 1, '\n');
    StoreFixture::writeBytes(booksPath(f), text);
    f.messages.clear();
    VectorTextList names, days;
    AddressBooksForm dialog(*f.context, SortedLists{names, days, 0, true, {}}, f.form.get());
    QVERIFY(!f.messages.log.empty());
    // front() is the message from the dialog's constructor, given as it reads the file.
    QCOMPARE(f.messages.log.front().text, "The list of address books " + booksPath(f)
                                              + " could not be read: it is larger than 8 MB, the most this program "
                                                "reads or writes.\nNothing was changed.");
    // Add is disabled, and even a direct AddCMDClick must leave the file byte for byte as it was.
    QVERIFY(!dialog.AddCMD->isEnabled());
    dialog.LocationEdit->setText(QString::fromStdString(f.dir.folder()));
    dialog.AddCMDClick();
    QVERIFY(StoreFixture::readBytes(booksPath(f)) == text);
}

// A folder emptied for a moment, or one that lost more than half its cards
// at once, is asked about before its events go, No by default. No keeps
// every event and what is remembered of it: when the cards come back,
// nothing changes, a ToggleOff included. Yes removes them.
void AddressBooksTest::aFolderThatLostMostOfItsCardsIsAskedAbout_data()
{
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("yes");
    // Emptied, all three events the folder gave are offered for removal.
    const QString emptied = QStringLiteral("The address book CARDS has no cards now. Remove its 3 events?");
    const QString halved =
        QStringLiteral("The address book CARDS lost 2 of the 3 cards its events came from. Remove their 2 events?");
    QTest::newRow("emptied, No") << QStringList{} << emptied << false;
    QTest::newRow("emptied, Yes") << QStringList{} << emptied << true;
    QTest::newRow("two of three gone, No") << QStringList{"ann"} << halved << false;
    QTest::newRow("two of three gone, Yes") << QStringList{"ann"} << halved << true;
}

void AddressBooksTest::aFolderThatLostMostOfItsCardsIsAskedAbout()
{
    QFETCH(QStringList, left);
    QFETCH(QString, question);
    QFETCH(bool, yes);
    FollowingEditor f;
    const std::filesystem::path cards = f.dir.path() / "cards";
    const std::map<std::string, std::string> contacts = {
        {"ann", cardText("ann", "Ann Avery", "1980-03-04")},
        {"bob", cardText("bob", "Bob Brook", "1975-11-30")},
        {"cy", cardText("cy", "Cy Dale", "1990-01-02")}};
    // Writes all three cards; used first to fill the folder, then to bring the removed cards back.
    const auto putCards = [&] {
        for (const auto& [uid, text] : contacts)
            StoreFixture::writeBytes((cards / (uid + ".vcf")).string(), text);
    };
    putCards();
    // All three cards are new to the editor, so the update changes three events.
    QCOMPARE(f.update(), 3);
    // Finds an event's slot by name, or -1 when none has it.
    const auto slotOf = [&f](const std::string& name) {
        for (int i = 0; i < f.context->store.count(); ++i) {
            if (f.context->store.record(i).Name() == name)
                return i;
        }
        return -1;
    };
    // Bob's event is rewritten here so it is toggled off, a local state the last check expects to
    // survive a No.
    QVERIFY(f.context->store.ReplaceEvent(slotOf("Bob Brook"), "Bob Brook", "11/30/1975", true, f.system.day,
                                          [](const std::string&) { return true; }, f.lists));
    // Snapshots of both files, to prove No writes neither.
    const auto before = f.fileBytes();
    const std::string booksBefore = StoreFixture::readBytes(booksPath(f));

    for (const auto& [uid, text] : contacts) {
        if (!left.contains(QString::fromStdString(uid)))
            std::filesystem::remove(cards / (uid + ".vcf"));
    }
    f.messages.clear();
    f.messages.answerNext(yes ? MsgAnswer::Yes : MsgAnswer::No);
    // Stays -1 if the preview never runs; the replaced runner records the number of removals in
    // the plan.
    int previewed = -1;  // the removals the preview showed
    f.accept = [&previewed](QWidget*, const QString&, UpdatePlan& plan, const DateSettings&) {
        previewed = plan.count(UpdateAction::Remove);
        return true;
    };
    f.update();
    // Exactly one message: the question, and nothing after it.
    QCOMPARE(f.messages.log.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(f.messages.log[0].text),
             question.replace(QStringLiteral("CARDS"), QString::fromStdString(cards.string())));
    QCOMPARE(f.messages.log[0].buttons, MsgButtons::YesNoDefaultNo);
    if (yes) {
        // Yes sends the removals through the preview: three when emptied, two when Ann is left.
        QCOMPARE(previewed, 3 - int(left.size()));
        QCOMPARE(f.fileNames(), left.contains("ann") ? (std::vector<std::string>{"Ann Avery", "Typed Here"})
                                                     : (std::vector<std::string>{"Typed Here"}));
        return;
    }
    // No stops the update before any preview.
    QCOMPARE(previewed, -1);
    QVERIFY(f.fileBytes() == before);
    QVERIFY(StoreFixture::readBytes(booksPath(f)) == booksBefore);

    // The cards come back: nothing changes, and Bob stays toggled off.
    putCards();
    f.messages.clear();
    // The cards are back as they were, so the update changes nothing and says nothing.
    QCOMPARE(f.update(), 0);
    QCOMPARE(previewed, -1);
    QVERIFY(f.messages.log.empty());
    QVERIFY(f.fileBytes() == before);
    QVERIFY(f.context->store.record(slotOf("Bob Brook")).ToggleOff());
}

QTEST_MAIN(AddressBooksTest)
#include "test_addressbooks.moc"
