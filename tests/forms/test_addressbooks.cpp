// File > Address Books... as a user runs it: a folder of cards added and
// updated, the preview read and answered, the lists and the data file after.
#include "forms/AddressBooks.h"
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
    void aMissingFolderChangesNothing();
    void everyAltKeyOfTheDialogLeadsToOneControl();
};

void AddressBooksTest::aFolderIsAddedAndUpdatedFromTheDialog()
{
    EditorFixture f;
    f.writeEvents({{"Typed Here", {1960, 1, 1}}});
    f.showAndActivate();
    const std::filesystem::path cards = f.dir.path() / "Kontakte Łódź";
    std::filesystem::create_directory(cards);
    StoreFixture::writeBytes((cards / "a.vcf").string(), cardText("a", "Zoë Ärmel", "1984-02-29"));
    StoreFixture::writeBytes((cards / "b.vcf").string(), cardText("b", "Nobody Yearless", "--0505"));

    UpdateSeen seen;
    QString rowAfterAdd;
    bool dialogShown = false;
    whenModalShown(
        [&](QWidget& modal) {
            auto* dialog = qobject_cast<AddressBooksForm*>(&modal);
            if (!dialog) {
                modal.close();
                return;
            }
            dialog->LocationEdit->setText(QString::fromStdString(cards.string()));
            dialog->AddCMD->click();
            if (dialog->Books->topLevelItemCount() == 1)
                rowAfterAdd = dialog->Books->topLevelItem(0)->text(0);
            answerPreview(seen, true, false);
            dialog->UpdateCMD->click();
            dialog->CloseCMD->click();
        },
        &dialogShown);
    f.form->AddressBooks1->trigger();

    QVERIFY(dialogShown);
    QCOMPARE(rowAfterAdd, QString::fromStdString(cards.string()));
    QVERIFY(seen.shown);
    QCOMPARE(seen.summary, QString::fromStdString(cards.string())
                               + QStringLiteral(": 1 added, 0 changed, 0 removed, 0 in conflict, 1 skipped."));
    QCOMPARE(seen.rows, (QStringList{"added | Zoë Ärmel | 2/29/1984 | ", "skipped | Nobody Yearless | --05-05 | "}));
    QCOMPARE(f.fileNames(), (std::vector<std::string>{"Typed Here", "Zoë Ärmel"}));
    QCOMPARE(f.listTexts(false), (QStringList{"Typed Here", "Zoë Ärmel"}));
    const std::string books = StoreFixture::readBytes(f.context->where.DataFolder + kAddressBooksFileName);
    QVERIFY(books.find(cards.string()) != std::string::npos);
    QVERIFY(books.find("Zoë Ärmel") != std::string::npos);
}

void AddressBooksTest::aConflictKeepsTheUsersVersionUnlessTicked_data()
{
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
    QCOMPARE(SaveAddressBooks(f.files, f.context->where.DataFolder + kAddressBooksFileName, followed), 0);

    UpdateSeen first;
    answerPreview(first, true, false);
    f.form->UpdateAddressBooksNow();
    QCOMPARE(f.fileNames(), (std::vector<std::string>{"Ann Avery"}));

    // Renamed here, and the birthday corrected on the phone.
    VectorTextList nameList, dayList;
    f.context->store.ApplyChanges({{0, "Ann Edited", DateSerial({1980, 3, 4}), false}},
                                  SortedLists{nameList, dayList, 0, true, {}});
    StoreFixture::writeBytes((cards / "ann.vcf").string(), cardText("ann", "Ann Avery", "1980-03-14"));
    UpdateSeen second;
    answerPreview(second, true, tick);
    f.form->UpdateAddressBooksNow();
    QVERIFY(second.shown);
    QCOMPARE(second.conflictTicks, (QList<Qt::CheckState>{Qt::Unchecked}));
    QCOMPARE(second.rows, (QStringList{"conflict | Ann Avery | 3/14/1980 | (renamed or deleted)"}));
    QCOMPARE(f.fileNames().size(), std::size_t(tick ? 2 : 1));
    const std::vector<std::string> names = f.fileNames();
    QVERIFY(std::find(names.begin(), names.end(), stored.toStdString()) != names.end());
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
    f.messages.clear();
    UpdateSeen seen;
    answerPreview(seen, true, false);
    f.form->UpdateAddressBooksNow();
    QVERIFY(!seen.shown);
    QCOMPARE(f.fileBytes(), before);
    QVERIFY(!f.messages.log.empty());
    QVERIFY2(f.messages.log.back().text.find("The address book " + f.dir.folder() + "gone could not be read: the folder "
                                             "cannot be read")
                 == 0,
             f.messages.log.back().text.c_str());
    QVERIFY(f.messages.log.back().text.find("Nothing was changed.") != std::string::npos);
}

QTEST_MAIN(AddressBooksTest)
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
        const qsizetype amp = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
        if (amp < 0)
            return;
        const QChar key = text.at(amp + 1).toLower();
        if (owners.count(key) != 0)
            clashes << owners[key] + QStringLiteral(" / ") + text;
        owners[key] = text;
    };
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        note(label->text());
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        note(button->text());
    QVERIFY(owners.size() >= 6);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u'\n')));
}

#include "test_addressbooks.moc"
