// The import and export commands of the File menu, run as a user runs them:
// the file dialog, the preview, the lists and the data file afterwards.
#include "components/ListBox.h"
#include "forms/Exchange.h"
#include "platform/qt/QtSystemInfo.h"
#include "support/EditorFixture.h"
#include "support/StoreFixture.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <sys/stat.h>

#include <set>

using namespace kestrin;
using namespace kestrin::test;

namespace {

// Bob is stored already; Łucja's name does not fit the data file.
const std::string kCsv = "name,date,display_toggle_off\r\n"
                         "\"Smith, Ann & Co\",1985-01-02,0\r\n"
                         "Bob,1990-05-06,0\r\n"
                         "Łucja,1970-07-08,0\r\n";

// What the preview showed: its summary and its rows, cell texts joined by " | ".
struct PreviewSeen {
    // The preview's summary label, read when the preview opened and before any button was pressed.
    QString summary;
    // One entry per row in the preview's order: column 0 (name), 1 (date) and 3 (reason), for
    // example "Bob | 5/6/1990 | skipped: ...".
    QStringList rows;
    // Column 2 of each row, kept apart from the rows, for example "birthday" or "anniversary".
    QStringList kinds;
    // Stays false if no preview appeared, so a test that expects true also proves the preview was
    // reached.
    bool importEnabled = false;
};

// Chooses path in the open dialog, then reads the preview and presses
// Import (accept) or Cancel.
void chooseFileThenPreview(const std::string& path, bool accept, PreviewSeen& seen)
{
    // Handles the next modal, which must be the file dialog; any other modal is closed so that the
    // triggered command cannot block forever. `seen` is captured by reference, so it must outlive
    // the trigger call that runs both handlers.
    whenModalShown([path, accept, &seen](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        if (!dialog) {
            modal.close();
            return;
        }
        // Registered before the dialog is accepted, so it is already waiting when the import opens
        // the preview after the dialog returns.
        whenModalShown([accept, &seen](QWidget& next) {
            // Anything other than the preview is closed unread, which leaves `seen` empty and
            // makes the test's comparisons fail.
            auto* preview = qobject_cast<ImportPreviewForm*>(&next);
            if (!preview) {
                next.close();
                return;
            }
            // Reads everything before pressing a button, because the button ends the preview.
            seen.summary = preview->Summary->text();
            for (int i = 0; i < preview->Entries->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* item = preview->Entries->topLevelItem(i);
                // Column 2 is left out here and stored in `kinds`.
                seen.rows << item->text(0) + " | " + item->text(1) + " | " + item->text(3);
                seen.kinds << item->text(2);
            }
            // Recorded before the click, while the button still belongs to a live preview.
            seen.importEnabled = preview->ImportCMD->isEnabled();
            (accept ? preview->ImportCMD : preview->CancelCMD)->click();
        });
        // Hands the path to the dialog as if the user had typed it, then accepts as pressing Open
        // would.
        dialog->selectFile(QString::fromStdString(path));
        static_cast<QDialog*>(dialog)->accept();
    });
}

} // namespace

// Each slot builds its own `EditorFixture`, so no test sees files or windows left by another.
class ExchangeTest : public QObject {
    Q_OBJECT

private slots:
    void theFileMenuEndsWithExitAfterASeparator();
    void importAddsTheAcceptedEventsOnce();
    void aCardsBirthdayAndAnniversaryArePreviewedByKind();
    void previewDatesHaveTheirYearsInFull_data();
    void previewDatesHaveTheirYearsInFull();
    void skippedRowsShowTheirDatesAndWholeReasons();
    void cancellingThePreviewChangesNothing();
    void namesTheDataFileCannotHoldAreStoredOnlyWhenTicked_data();
    void namesTheDataFileCannotHoldAreStoredOnlyWhenTicked();
    void filesThatAreNoEventFilesChangeNothing_data();
    void filesThatAreNoEventFilesChangeNothing();
    void exportWritesTheFormatOfTheChosenFilter();
};

// The File menu keeps its own two items first; the commands added after them
// follow a separator, and every item has an accelerator of its own.
void ExchangeTest::theFileMenuEndsWithExitAfterASeparator()
{
    // Default editor with no events; only the menu is examined.
    EditorFixture f;
    const TEditBdayForm& w = *f.form;
    // The File menu's actions in their shown order, separator included.
    const QList<QAction*> items = w.File1->actions();
    // The separator has no named member, so its slot is filled with the action itself; the next
    // check proves it is a separator.
    QCOMPARE(items, (QList<QAction*>{w.BackupDataFile1, w.ComingUp1, w.ImportEvents1, w.ExportEvents1,
                                     w.AddressBooks1, items.value(5), w.Exit1}));
    QVERIFY(items[5]->isSeparator());
    QStringList captions;
    // Holds the lower-cased letter after each '&'. A second caption with the same letter makes
    // `insert` return false and fails with that caption.
    std::set<QChar> accelerators;
    for (QAction* a : items) {
        // Separators have no text and no accelerator.
        if (a->isSeparator())
            continue;
        captions << a->text();
        // Only the first '&' counts, as it marks the accelerator letter.
        const int amp = a->text().indexOf('&');
        QVERIFY2(amp >= 0, qPrintable(a->text()));
        // Lower-cased so that "&E" and "&e" count as the same key. In these captions the letters
        // are b, u, i, p, a and e.
        QVERIFY2(accelerators.insert(a->text().at(amp + 1).toLower()).second, qPrintable(a->text()));
    }
    QCOMPARE(captions, (QStringList{"&Backup Data File", "Coming &Up...", "&Import Events...",
                                    "Ex&port Events...", "&Address Books...", "&Exit"}));
}

// Bob is stored before the import. Accepting the preview without ticking anything stores only the
// quoted name with a comma: the duplicate is skipped and the row with Ł stays unticked.
void ExchangeTest::importAddsTheAcceptedEventsOnce()
{
    EditorFixture f;
    f.writeEvents({{"Bob", {1990, 5, 6}}});
    f.showAndActivate();
    // Drops whatever the start-up said, so the later check sees only what the import told the
    // user.
    f.messages.clear();
    const std::string path = f.dir.folder() + "phone.csv";
    // The file sits in the fixture's folder so that it goes away with the fixture.
    StoreFixture::writeBytes(path, kCsv);
    PreviewSeen seen;
    chooseFileThenPreview(path, true, seen);
    // Runs the dialog and the preview through the handlers set up above. `seen` is filled once
    // this returns.
    f.form->ImportEvents1->trigger();

    QCOMPARE(seen.summary,
             QStringLiteral("1 event will be added, 1 skipped. Names the data file cannot hold: 1 (tick those to store)."));
    // The row the data file cannot hold comes first, ahead of file order. Its reason shows the
    // name as it would be stored, with Ł written as '?'. Dates use the fixture's month/day/year
    // with the full year.
    QCOMPARE(seen.rows, (QStringList{"Łucja | 7/8/1970 | the data file cannot hold Ł: tick to store \"?ucja\"",
                                     "Smith, Ann & Co | 1/2/1985 | added",
                                     "Bob | 5/6/1990 | skipped: the same name and date are stored already"}));
    QVERIFY(seen.importEnabled);
    // A successful import shows no message box.
    QVERIFY(f.messages.texts().empty());
    // The list and the data file agree: Bob once, even though the file offered him again, plus the
    // one added row.
    QCOMPARE(f.listTexts(false), (QStringList{"Bob", "Smith, Ann & Co"}));
    QCOMPARE(f.fileNames(), (std::vector<std::string>{"Bob", "Smith, Ann & Co"}));
    // After the import the list's selection is on its first row.
    QCOMPARE(f.form->lbName->currentRow(), 0);
}

// Two vCards. The first has a basic-format birthday and a folded anniversary: the line break
// followed by a space joins "2010-06-" and "19". The second gives "--0315", with no year, so it is
// skipped.
void ExchangeTest::aCardsBirthdayAndAnniversaryArePreviewedByKind()
{
    EditorFixture f;
    f.writeEvents({{"Bob", {1990, 5, 6}}});
    f.showAndActivate();
    f.messages.clear();
    const std::string path = f.dir.folder() + "contacts.vcf";
    StoreFixture::writeBytes(path, "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann Lee\r\nBDAY:19850102\r\nANNIVERSARY:2010-06-\r\n 19\r\n"
               "END:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nFN:Carl\r\nBDAY:--0315\r\nEND:VCARD\r\n");
    PreviewSeen seen;
    chooseFileThenPreview(path, true, seen);
    f.form->ImportEvents1->trigger();
    // The card without a year counts as skipped; both events of the first card are added.
    QCOMPARE(seen.summary, QStringLiteral("2 events will be added, 1 skipped."));
    // Each card yields its birthday before its anniversary, and the preview keeps that order.
    QCOMPARE(seen.kinds, (QStringList{"birthday", "anniversary", "birthday"}));
    QCOMPARE(seen.rows.mid(0, 2), (QStringList{"Ann Lee | 1/2/1985 | added", "Ann Lee (ann.) | 6/19/2010 | added"}));
    // Only the start of the reason is fixed; the rest of the text may go on.
    QVERIFY2(seen.rows[2].startsWith("Carl | --03-15 | skipped: the file gives no year"), qPrintable(seen.rows[2]));
    // The birthday keeps the name; the anniversary is told apart from it.
    QCOMPARE(f.listTexts(false), (QStringList{"Ann Lee", "Ann Lee (ann.)", "Bob"}));
    // The list's date column is shorter than the preview's: "1/2/85" where the preview showed
    // "1/2/1985".
    QCOMPARE(f.listTexts(true).mid(0, 2), (QStringList{"1/2/85", "6/19/10"}));
}

// One row per locale: the two dates as that locale's preview must write them. The last row shows
// the C locale writing month/day/year like en_US.
void ExchangeTest::previewDatesHaveTheirYearsInFull_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("early");  // 29 February 1904
    QTest::addColumn<QString>("late");   // 29 February 2096
    QTest::newRow("en_US") << "en_US.UTF-8" << "2/29/1904" << "2/29/2096";
    QTest::newRow("en_GB") << "en_GB.UTF-8" << "29/02/1904" << "29/02/2096";
    QTest::newRow("de_DE") << "de_DE.UTF-8" << "29.02.1904" << "29.02.2096";
    QTest::newRow("nl_NL") << "nl_NL.UTF-8" << "29-02-1904" << "29-02-2096";
    QTest::newRow("hu_HU") << "hu_HU.UTF-8" << "1904. 02. 29." << "2096. 02. 29.";
    QTest::newRow("ar_EG") << "ar_EG.UTF-8" << "29/2/1904" << "29/2/2096";
    QTest::newRow("bg_BG") << "bg_BG.UTF-8" << "29.02.1904" << "29.02.2096";
    QTest::newRow("ja_JP") << "ja_JP.UTF-8" << "1904/02/29" << "2096/02/29";
    QTest::newRow("C") << "C" << "2/29/1904" << "2/29/2096";
}

// Whatever the locale, the file's ISO dates are read as the same days, and
// the preview writes them in the locale's format with the year in full, so
// that two dates a century apart never look the same.
void ExchangeTest::previewDatesHaveTheirYearsInFull()
{
    QFETCH(QString, locale);
    QFETCH(QString, early);
    QFETCH(QString, late);
    // The fixture takes its date settings from the named locale, so only the format changes from
    // row to row.
    EditorFixture f(QtSystemInfo::localeDatesFor(locale.toStdString()), {});
    f.writeEvents({{"Bob", {1990, 5, 6}}});
    f.showAndActivate();
    const std::string path = f.dir.folder() + "phone.csv";
    // The file always uses ISO dates, whatever the locale.
    StoreFixture::writeBytes(path, "name,date,display_toggle_off\r\nAnn,1904-02-29,0\r\nCy,2096-02-29,0\r\n");
    PreviewSeen seen;
    chooseFileThenPreview(path, true, seen);
    f.form->ImportEvents1->trigger();
    // The same rows in every locale; only the date text differs.
    QCOMPARE(seen.rows, (QStringList{"Ann | " + early + " | added", "Cy | " + late + " | added"}));
    QCOMPARE(f.listTexts(false), (QStringList{"Ann", "Bob", "Cy"}));
    // Compares day numbers rather than text, so the stored days are independent of the locale. The
    // three names are at indices 0 to 2 in the order the list shows them.
    QCOMPARE(f.context->store.record(0).Date(), DateSerial({1904, 2, 29}));
    QCOMPARE(f.context->store.record(2).Date(), DateSerial({2096, 2, 29}));
}

// Rows the import skips show their dates too, also those the reader found
// no event in, and no reason is cut short, however long.
void ExchangeTest::skippedRowsShowTheirDatesAndWholeReasons()
{
    // Four calendar events: a yearly all-day event with a long name the data file cannot hold, a
    // timed event, an all-day event without a yearly rule, and one whose start is no date.
    EditorFixture f;
    f.showAndActivate();
    const std::string path = f.dir.folder() + "calendar.ics";
    StoreFixture::writeBytes(path, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                                   "BEGIN:VEVENT\r\nSUMMARY:Łucja Żółć-Brzęczyszczykiewicz\r\nDTSTART;VALUE=DATE:19800314\r\n"
                                   "RRULE:FREQ=YEARLY\r\nEND:VEVENT\r\n"
                                   "BEGIN:VEVENT\r\nSUMMARY:Team meeting\r\nDTSTART:20240105T100000Z\r\nEND:VEVENT\r\n"
                                   "BEGIN:VEVENT\r\nSUMMARY:Town fair\r\nDTSTART;VALUE=DATE:20230610\r\nEND:VEVENT\r\n"
                                   "BEGIN:VEVENT\r\nSUMMARY:Old feast\r\nDTSTART:circa 1930\r\nEND:VEVENT\r\n"
                                   "END:VCALENDAR\r\n");
    // The rows as the preview showed them. `reasonsWhole` and `cut` record whether any reason did
    // not fit.
    QStringList rows;
    bool reasonsWhole = false;
    QString cut;
    // Replaces the file dialog: the import receives the path at once.
    f.form->importDialog = [&path](QWidget*, const QString&) { return QString::fromStdString(path); };
    // Replaces the preview with a real `ImportPreviewForm` that is shown and measured but never
    // accepted.
    f.form->importPreview = [&](QWidget* parent, ImportPlan& plan, const DateSettings& dates) {
        ImportPreviewForm preview(plan, dates, parent);
        preview.show();
        // Geometry is only real once the window is exposed. If it never is, the rows stay empty
        // and the comparison below fails.
        if (!QTest::qWaitForWindowExposed(&preview))
            return false;
        // Stays true unless some row fails the check below, where `cut` keeps that row's reason.
        reasonsWhole = true;
        for (int i = 0; i < preview.Entries->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = preview.Entries->topLevelItem(i);
            rows << item->text(0) + " | " + item->text(1) + " | " + item->text(3);
            // Where the row lies in the view; compared with the viewport's width and with the
            // height its reason needs.
            const QRect cell = preview.Entries->visualItemRect(item);
            // The reason column's width, which the reason wraps within.
            const int reasonWidth = preview.Entries->header()->sectionSize(3);
            // The reason whole on the lines its row has, wrapped at its column.
            const QRect needed = preview.Entries->fontMetrics().boundingRect(
                QRect(0, 0, reasonWidth - 8, 10000), Qt::TextWordWrap, item->text(3));
            // The row fails if it reaches past the viewport's right edge, or if it is shorter than
            // its wrapped reason.
            if (cell.right() > preview.Entries->viewport()->width() || cell.height() < needed.height()) {
                reasonsWhole = false;
                cut = item->text(3);
            }
        }
        // Returning false is the same as Cancel, so nothing from the calendar is stored.
        return false;
    };
    f.form->ImportEvents1->trigger();
    QCOMPARE(rows, (QStringList{
                       "Łucja Żółć-Brzęczysz | 3/14/1980 | the data file cannot hold Ł Ż ł ć ę: tick to store "
                       "\"?ucja ?ó?\?-Brz?czysz\"",
                       "Team meeting | 1/5/2024 | skipped: not an all-day event",
                       "Town fair | 6/10/2023 | skipped: not a yearly event",
                       "Old feast | circa 1930 | skipped: 'circa 1930' is not a date",
                   }));
    QVERIFY2(reasonsWhole, qPrintable(cut));
    // The preview returned false, so the list stays empty.
    QCOMPARE(f.listTexts(false), QStringList{});
}

// Ticking stores both names, the row with Ł in its stored form; leaving it alone stores only the
// other one.
void ExchangeTest::namesTheDataFileCannotHoldAreStoredOnlyWhenTicked_data()
{
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("ticked") << true << QStringList{"?ucja", "Anna"};
    QTest::newRow("left alone") << false << QStringList{"Anna"};
}

// The preview asks about a name the data file cannot hold: its row comes
// first, says what the name would become, and is stored only when ticked.
void ExchangeTest::namesTheDataFileCannotHoldAreStoredOnlyWhenTicked()
{
    QFETCH(bool, tick);
    QFETCH(QStringList, stored);
    EditorFixture f;
    f.showAndActivate();
    const std::string path = f.dir.folder() + "phone.csv";
    // Bare LF line endings here, where other tests use CRLF.
    StoreFixture::writeBytes(path, "name,date,display_toggle_off\nAnna,1980-12-17,0\nŁucja,1990-05-04,0\n");
    QString firstRow;
    // Starts as a state the preview should never offer, so the comparison fails unless the row set
    // one.
    Qt::CheckState offered = Qt::PartiallyChecked;
    bool importable = false;
    f.form->importDialog = [&path](QWidget*, const QString&) { return QString::fromStdString(path); };
    f.form->importPreview = [&](QWidget* parent, ImportPlan& plan, const DateSettings& dates) {
        ImportPreviewForm preview(plan, dates, parent);
        // Row 0 is the name the data file cannot hold, even though it is the file's second row.
        QTreeWidgetItem* row = preview.Entries->topLevelItem(0);
        firstRow = row->text(0) + " | " + row->text(3);
        // Read before any tick, to show that such a row is offered unticked.
        offered = row->checkState(0);
        importable = preview.ImportCMD->isEnabled();
        if (tick)
            row->setCheckState(0, Qt::Checked);
        // The preview is never shown. Returning true lets the import go on with the plan as the
        // preview left it.
        preview.accept();
        return true;
    };
    f.form->ImportEvents1->trigger();
    QCOMPARE(firstRow, QStringLiteral("Łucja | the data file cannot hold Ł: tick to store \"?ucja\""));
    // Unticked by default, so nothing the data file would change is stored unless the user asks.
    QCOMPARE(offered, Qt::Unchecked);
    QVERIFY(importable);
    QCOMPARE(f.listTexts(false), stored);
}

void ExchangeTest::cancellingThePreviewChangesNothing()
{
    EditorFixture f;
    f.writeEvents({{"Bob", {1990, 5, 6}}});
    f.showAndActivate();
    // The data file's exact bytes, compared after the cancel.
    const std::vector<std::uint8_t> before = f.fileBytes();
    const std::string path = f.dir.folder() + "phone.csv";
    StoreFixture::writeBytes(path, kCsv);
    PreviewSeen seen;
    chooseFileThenPreview(path, false, seen);
    f.form->ImportEvents1->trigger();
    // Three rows prove that the preview was reached before Cancel was pressed.
    QCOMPARE(seen.rows.size(), 3);
    QCOMPARE(f.listTexts(false), QStringList{"Bob"});
    // Byte for byte the same: a cancel does not even rewrite the file.
    QCOMPARE(f.fileBytes(), before);
}

// Each row names the kind of bad file and a piece of the message that must appear.
void ExchangeTest::filesThatAreNoEventFilesChangeNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("a malformed CSV") << "malformed" << "chosen cannot be imported: line 3: ";
    QTest::newRow("binary garbage") << "garbage" << "is not an iCalendar, vCard or CSV file";
    // The header plus `kMaxImportBytes` of filler is larger than the limit by the header's length.
    QTest::newRow("larger than an import reads") << "huge" << "could not be read: The file is too large";
    // Opening a FIFO for reading would wait for a writer that never comes.
    QTest::newRow("a FIFO, which would never end") << "fifo" << "could not be read: Not a regular file";
    // Only the start is checked, because the system's reason for a folder varies.
    QTest::newRow("a folder") << "folder" << "could not be read: ";
    // The "chosen" path is left uncreated for this row.
    QTest::newRow("a missing file") << "missing" << "could not be read: No such file or directory";
}

// The import never stores anything from a file it cannot read as a whole,
// and never waits on one that has no end; a malformed one is named by its line.
void ExchangeTest::filesThatAreNoEventFilesChangeNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    EditorFixture f;
    f.writeEvents({{"Bob", {1990, 5, 6}}});
    f.showAndActivate();
    f.messages.clear();
    const std::vector<std::uint8_t> before = f.fileBytes();
    // Left as it is for "missing", so that the path names nothing.
    std::string path = f.dir.folder() + "chosen";
    if (kind == "malformed") {
        StoreFixture::writeBytes(path, "name,date,display_toggle_off\r\nAnn,1985-01-02,0\r\nCarl,1985-13-40,0\r\n");
    } else if (kind == "garbage") {
        std::string bytes;
        for (int i = 0; i < 100000; ++i)
            bytes += static_cast<char>((i * 7919 + 13) % 251 + 1);
        StoreFixture::writeBytes(path, bytes);
    } else if (kind == "huge") {
        // One byte of filler per allowed byte, plus the header, so the file is just over the
        // limit.
        StoreFixture::writeBytes(path, "name,date,display_toggle_off\r\n" + std::string(kMaxImportBytes, 'x'));
    } else if (kind == "fifo") {
        // Creates the FIFO at the chosen path; the import must refuse it rather than open it and
        // wait.
        QVERIFY(::mkfifo(path.c_str(), 0600) == 0);
    } else if (kind == "folder") {
        // A folder chosen in place of a file.
        path = f.dir.folder();
    }
    bool previewed = false;
    f.form->importDialog = [&path](QWidget*, const QString&) { return QString::fromStdString(path); };
    // The preview must never be reached, because every kind here fails before it.
    f.form->importPreview = [&previewed](QWidget*, ImportPlan&, const DateSettings&) {
        previewed = true;
        return true;
    };
    f.form->ImportEvents1->trigger();
    QVERIFY(!previewed);
    const std::vector<std::string> texts = f.messages.texts();
    // Exactly one message, which must give both the reason and that nothing was imported.
    QCOMPARE(texts.size(), std::size_t(1));
    QVERIFY2(texts[0].find(message.toStdString()) != std::string::npos, texts[0].c_str());
    QVERIFY2(texts[0].find("Nothing was imported") != std::string::npos, texts[0].c_str());
    QCOMPARE(f.listTexts(false), QStringList{"Bob"});
    // Whatever failed, the data file is byte for byte as before.
    QCOMPARE(f.fileBytes(), before);
}

// Two events are stored; the second has its third field set, which the expected CSV also carries.
void ExchangeTest::exportWritesTheFormatOfTheChosenFilter()
{
    EditorFixture f;
    f.writeEvents({{"Bob", {1990, 5, 6}}, {"Ann", {1985, 1, 2}, true}});
    f.showAndActivate();
    f.messages.clear();
    // A name typed without an extension; the chosen filter supplies ".csv".
    const std::string typed = f.dir.folder() + "mine";
    whenModalShown([&typed](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        if (!dialog) {
            modal.close();
            return;
        }
        // Selects the CSV filter, then emits the signal as a user's choice of filter would, so
        // anything listening to it sees CSV chosen.
        dialog->selectNameFilter(QStringLiteral("CSV files (*.csv)"));
        emit dialog->filterSelected(QStringLiteral("CSV files (*.csv)"));
        dialog->selectFile(QString::fromStdString(typed));
        static_cast<QDialog*>(dialog)->accept();
    });
    f.form->ExportEvents1->trigger();
    // Reads the file at the typed name plus the extension the filter supplied.
    const std::string written = StoreFixture::readBytes(typed + ".csv");
    // The expected bytes come from `WriteCsv` over the same events in stored order, so this checks
    // which writer was used, not the CSV details.
    QCOMPARE(written, WriteCsv({{"Bob", {1990, 5, 6}, false}, {"Ann", {1985, 1, 2}, true}}));
    // The only message counts the events and names the file with its extension.
    QCOMPARE(f.messages.texts(), std::vector<std::string>{"2 events exported to " + typed + ".csv."});
}

// Creates the application object and runs every private slot of `ExchangeTest`.
QTEST_MAIN(ExchangeTest)
#include "test_exchange.moc"
