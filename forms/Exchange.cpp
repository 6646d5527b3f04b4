/*
 * Runs the export and import commands between the data store and event files, and builds the
 * preview shown before an import is stored. Each command takes its file dialogs and preview as
 * runner functions, so callers can replace the real ones. An import goes from choosing a file to
 * reading its bytes, detecting the format, parsing, planning, previewing and storing. Every
 * failing step shows a message and returns 0 before the store is touched. All user text is
 * translated under the "kestrin::Exchange" context.
 */
#include "forms/Exchange.h"

#include "forms/AppContext.h"
#include "platform/Ansi.h"
#include "platform/FileOps.h"
#include "platform/MessageText.h"
#include "platform/qt/TranslatedMessage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTreeWidget>

namespace kestrin {

namespace {

// Every text here is translated in one context, so the strings marked with QT_TRANSLATE_NOOP under
// that context are the ones found.
QString exchangeText(const char* text)
{
    return QCoreApplication::translate("kestrin::Exchange", text);
}

// Made when asked for, after the user's language is installed.
QString iCalendarFilter()
{
    return exchangeText(QT_TRANSLATE_NOOP("kestrin::Exchange", "iCalendar files (*.ics)"));
}

QString csvFilter()
{
    return exchangeText(QT_TRANSLATE_NOOP("kestrin::Exchange", "CSV files (*.csv)"));
}

// Dialogs open in the documents folder when the system reports one, else in the home folder.
QString startFolder(AppContext& context)
{
    const std::optional<std::string> documents = context.system.documentsFolder();
    return documents ? QString::fromStdString(*documents) : QDir::homePath();
}

// The date as the preview shows it (see PreviewDateText), and the file's own
// text when it names no day.
QString previewDateText(const ImportEntry& entry, const DateTextWriter& fullYears)
{
    const ImportedEvent& event = entry.event;
    // An entry that is no event and has month 0 names no day, so the raw date text from the file
    // is shown instead.
    if (entry.verdict == ImportVerdict::NotAnEvent && event.date.month == 0)
        return QString::fromStdString(entry.dateText);
    return PreviewDateText(event.date, event.hasYear, fullYears);
}

// A name the file gives for an entry that is no event is shown up to the
// length a stored name could have and a little more: it may be any length.
QString previewName(const ImportEntry& entry)
{
    constexpr std::size_t kShown = 40;
    const std::string shown = cutCharacters(entry.storedName, kShown);
    // The name is cut to 40 characters, and "..." is appended only when the cut made it shorter.
    return QString::fromStdString(shown) + (shown.size() < entry.storedName.size() ? QStringLiteral("...") : QString());
}

} // namespace

QString PreviewDateText(CivilDate date, bool hasYear, const DateTextWriter& fullYears)
{
    if (!hasYear) {
        // The ISO date of a year with every day, without its year: --MM-DD.
        return QStringLiteral("--") + QString::fromStdString(IsoDate({2000, date.month, date.day})).mid(5);
    }
    // A dated entry that IsCivilDay rejects shows as "?" and never reaches the date writer.
    if (!IsCivilDay(date))
        return QStringLiteral("?");
    return QString::fromStdString(fullYears.plain(DateSerial(date)));
}

QString PreviewKindText(EventKind kind)
{
    switch (kind) {
    case EventKind::Birthday:
        return exchangeText(QT_TRANSLATE_NOOP("kestrin::Exchange", "birthday"));
    case EventKind::Anniversary:
        return exchangeText(QT_TRANSLATE_NOOP("kestrin::Exchange", "anniversary"));
    case EventKind::Other:
        break;
    }
    return {};
}

namespace {

// Whole sentences, one for one event and one for more, as English and German count.
QString summaryText(int added, int skipped)
{
    // Exactly one added event takes the singular sentence; zero and two or more take the plural
    // one.
    if (added == 1)
        return ImportPreviewForm::tr("1 event will be added, %1 skipped.").arg(skipped);
    return ImportPreviewForm::tr("%1 events will be added, %2 skipped.").arg(added).arg(skipped);
}

} // namespace

EventFormat ExportFormatOf(const QString& path, EventFormat chosenFilter)
{
    // A typed extension wins over the filter, in any letter case. For example, "list.CSV" saved
    // with the iCalendar filter still gives CSV.
    if (path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        return EventFormat::Csv;
    if (path.endsWith(QStringLiteral(".ics"), Qt::CaseInsensitive))
        return EventFormat::ICalendar;
    return chosenFilter;
}

std::optional<ExportChoice> RunExportDialog(QWidget* parent, const QString& folder)
{
    QFileDialog dialog(parent, exchangeText(QT_TRANSLATE_NOOP("kestrin::Exchange", "Export Events")), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({iCalendarFilter(), csvFilter()});
    dialog.setDefaultSuffix(QStringLiteral("ics"));
    dialog.selectFile(QStringLiteral("Kestrin events.ics"));
    // Switching the filter switches the suffix added to a bare name, so a name typed after
    // choosing CSV ends in .csv.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter == csvFilter() ? QStringLiteral("csv") : QStringLiteral("ics"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The filter is recognised by comparing its translated text with csvFilter(); any other filter
    // counts as iCalendar.
    const EventFormat filter = dialog.selectedNameFilter() == csvFilter() ? EventFormat::Csv : EventFormat::ICalendar;
    const QString path = dialog.selectedFiles().constFirst();
    return ExportChoice{path, ExportFormatOf(path, filter)};
}

std::optional<QString> RunImportDialog(QWidget* parent, const QString& folder)
{
    const QString path = QFileDialog::getOpenFileName(
        parent, exchangeText(QT_TRANSLATE_NOOP("kestrin::Exchange", "Import Events")), folder,
        exchangeText(QT_TRANSLATE_NOOP("kestrin::Exchange",
                                       "Event files (*.ics *.vcf *.csv);;iCalendar files (*.ics);;vCard files (*.vcf);;"
                                       "CSV files (*.csv);;All files (*)")));
    // getOpenFileName returns an empty path when cancelled, and that becomes nothing.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

bool RunImportPreview(QWidget* parent, ImportPlan& plan, const DateSettings& dates)
{
    ImportPreviewForm form(plan, dates, parent);
    return form.exec() == QDialog::Accepted;
}

void ExportEventsCommand(AppContext& context, QWidget* parent, const ExportDialogRunner& ask)
{
    const std::optional<ExportChoice> choice = ask(parent, startFolder(context));
    // A cancelled dialog returns before anything is written.
    if (!choice)
        return;
    context.store.ExportEvents(choice->path.toStdString(), choice->format);
}

int ImportEventsCommand(AppContext& context, QWidget* parent, const SortedLists& lists,
                        const ImportDialogRunner& ask, const ImportPreviewRunner& preview)
{
    const std::optional<QString> chosen = ask(parent, startFolder(context));
    if (!chosen)
        return 0;
    const std::string path = chosen->toStdString();
    std::string bytes;
    // The read is capped at kMaxImportBytes. Any nonzero code stops the import with a message
    // giving the path and the code's text.
    if (int rc = ReadWholeFile(context.files, path, bytes, kMaxImportBytes)) {
        context.messages.showMessage(
            FillPlaceholders(exchangeText(QT_TRANSLATE_NOOP("kestrin::Exchange",
                                                            "The file %1 could not be read: %2.\nNothing was imported."))
                                 .toStdString(),
                             {path, FileErrorText(rc)}));
        return 0;
    }
    // The format is judged from the file's name together with its contents; a file that fits no
    // format stops here.
    const std::optional<EventFormat> format = FormatOfFile(QFileInfo(*chosen).fileName().toStdString(), bytes);
    if (!format) {
        context.messages.showMessage(FillPlaceholders(
            exchangeText(QT_TRANSLATE_NOOP("kestrin::Exchange",
                                           "The file %1 is not an iCalendar, vCard or CSV file.\nNothing was imported."))
                .toStdString(),
            {path}));
        return 0;
    }
    const ReadResult read = ReadEvents(bytes, *format);
    if (read.problem) {
        context.messages.showMessage(
            FillPlaceholders(exchangeText(QT_TRANSLATE_NOOP("kestrin::Exchange",
                                                            "The file %1 cannot be imported: %2\nNothing was imported."))
                                 .toStdString(),
                             {path, ProblemMessage(*read.problem)}));
        return 0;
    }
    // A file holding only skipped entries still reaches the preview, where the user sees why each
    // was skipped. Only a file with neither events nor skipped entries stops here.
    if (read.events.empty() && read.skipped.empty()) {
        context.messages.showMessage(FillPlaceholders(
            exchangeText(QT_TRANSLATE_NOOP("kestrin::Exchange",
                                           "The file %1 holds no birthdays, anniversaries or yearly events."))
                .toStdString(),
            {path}));
        return 0;
    }
    // The plan is built against the current store and passes through the preview before
    // ImportEvents stores it. A declined preview adds nothing and returns 0.
    ImportPlan plan = PlanImport(context.store, read);
    if (!preview(parent, plan, context.dates))
        return 0;
    return context.store.ImportEvents(plan, lists);
}

ImportPreviewForm::ImportPreviewForm(ImportPlan& plan, const DateSettings& dates, QWidget* parent)
    : PreviewDialog(parent)
{
    const int added = plan.addedCount();
    const int asked = plan.askedCount();
    QString summary = summaryText(added, plan.skippedCount());
    // Names the data file cannot hold are mentioned in the summary only when there are some.
    if (asked > 0)
        summary += u' ' + tr("Names the data file cannot hold: %1 (tick those to store).").arg(asked);

    QList<QTreeWidgetItem*> rows;
    // Dates are written with full years whatever the user's short format, and one writer serves
    // every row.
    const DateSettings fullYears = WithFullYears(dates);
    const DateTextWriter dateText(fullYears);
    // The questions first, then what is added, then what is skipped.
    for (int group : {0, 1, 2}) {
        for (ImportEntry& entry : plan.entries) {
            // Each pass keeps one group: asked entries are 0, added ones 1, the rest 2. Three
            // passes over the same list keep the file's order inside each group.
            if (group != (entry.asked() ? 0 : entry.added() ? 1 : 2))
                continue;
            auto* row = new QTreeWidgetItem(QStringList{previewName(entry), previewDateText(entry, dateText),
                                                        PreviewKindText(entry.event.kind),
                                                        TranslatedMessage(entry.reason)});
            // Asked rows are made tickable with entry.take and the replacement name they would be
            // stored as.
            if (entry.asked())
                makeTickable(row, entry.take,
                             tr("Tick to store the name as \"%1\"").arg(QString::fromStdString(entry.replacement)));
            rows.append(row);
        }
    }
    // The flag after the button caption is true only when some entry is added or asked about.
    setUp({tr("Import Preview"), summary, tr("Events in the file"),
           {tr("Name"), tr("Date"), tr("Kind"), tr("What happens")}, tr("&Import"), added + asked > 0},
          rows, plan.moreSkipped);
    // ImportCMD names the accept button that setUp has made.
    ImportCMD = AcceptCMD;
}

} // namespace kestrin
