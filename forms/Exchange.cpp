#include "forms/Exchange.h"

#include "components/Look.h"
#include "components/WindowFrame.h"
#include "forms/AppContext.h"
#include "platform/Ansi.h"
#include "platform/FileOps.h"
#include "platform/MessageText.h"
#include "platform/qt/TranslatedMessage.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kestrin {

namespace {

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
    return QString::fromStdString(shown) + (shown.size() < entry.storedName.size() ? QStringLiteral("...") : QString());
}

} // namespace

QString PreviewDateText(CivilDate date, bool hasYear, const DateTextWriter& fullYears)
{
    if (!hasYear) {
        // The ISO date of a year with every day, without its year: --MM-DD.
        return QStringLiteral("--") + QString::fromStdString(IsoDate({2000, date.month, date.day})).mid(5);
    }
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
    if (added == 1)
        return ImportPreviewForm::tr("1 event will be added, %1 skipped.").arg(skipped);
    return ImportPreviewForm::tr("%1 events will be added, %2 skipped.").arg(added).arg(skipped);
}

} // namespace

EventFormat ExportFormatOf(const QString& path, EventFormat chosenFilter)
{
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
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter == csvFilter() ? QStringLiteral("csv") : QStringLiteral("ics"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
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
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

bool RunImportPreview(QWidget* parent, const ImportPlan& plan, const DateSettings& dates)
{
    ImportPreviewForm form(plan, dates, parent);
    return form.exec() == QDialog::Accepted;
}

void ExportEventsCommand(AppContext& context, QWidget* parent, const ExportDialogRunner& ask)
{
    const std::optional<ExportChoice> choice = ask(parent, startFolder(context));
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
    if (int rc = ReadWholeFile(context.files, path, bytes, kMaxImportBytes)) {
        context.messages.showMessage(
            FillPlaceholders(exchangeText(QT_TRANSLATE_NOOP("kestrin::Exchange",
                                                            "The file %1 could not be read: %2.\nNothing was imported."))
                                 .toStdString(),
                             {path, FileErrorText(rc)}));
        return 0;
    }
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
    if (read.events.empty() && read.skipped.empty()) {
        context.messages.showMessage(FillPlaceholders(
            exchangeText(QT_TRANSLATE_NOOP("kestrin::Exchange",
                                           "The file %1 holds no birthdays, anniversaries or yearly events."))
                .toStdString(),
            {path}));
        return 0;
    }
    const ImportPlan plan = PlanImport(context.store, read);
    if (!preview(parent, plan, context.dates))
        return 0;
    return context.store.ImportEvents(plan, lists);
}

ImportPreviewForm::ImportPreviewForm(const ImportPlan& plan, const DateSettings& dates, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Import Preview"));
    setFont(ArialFont(kPt10, false));

    const int added = plan.addedCount();
    const int skipped = plan.skippedCount();
    Summary = new QLabel(summaryText(added, skipped),
                         this);

    Entries = new QTreeWidget(this);
    Entries->setAccessibleName(tr("Events in the file"));
    Entries->setRootIsDecorated(false);
    Entries->setUniformRowHeights(true);
    // A reason wider than the screen wraps onto more lines; no text is cut
    // short with "...".
    Entries->setWordWrap(true);
    Entries->setTextElideMode(Qt::ElideNone);
    Entries->setHeaderLabels({tr("Name"), tr("Date"), tr("Kind"), tr("What happens")});
    QList<QTreeWidgetItem*> rows;
    const DateSettings fullYears = WithFullYears(dates);
    const DateTextWriter dateText(fullYears);
    for (bool addedRows : {true, false}) {
        for (const ImportEntry& entry : plan.entries) {
            if (entry.added() != addedRows)
                continue;
            rows.append(new QTreeWidgetItem(QStringList{previewName(entry), previewDateText(entry, dateText),
                                                        PreviewKindText(entry.event.kind),
                                                        TranslatedMessage(entry.reason)}));
        }
    }
    if (plan.moreSkipped > 0)
        rows.append(new QTreeWidgetItem(QStringList{
            QString(), QString(), QString(),
            tr("and %1 more entries skipped").arg(plan.moreSkipped)}));
    Entries->addTopLevelItems(rows);
    Entries->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Entries->header()->setStretchLastSection(true);
    if (!rows.isEmpty())
        Entries->setCurrentItem(rows.first());

    auto* buttons = new QDialogButtonBox(this);
    ImportCMD = buttons->addButton(tr("&Import"), QDialogButtonBox::AcceptRole);
    CancelCMD = buttons->addButton(QDialogButtonBox::Cancel);
    ImportCMD->setEnabled(added > 0);
    ImportCMD->setDefault(added > 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Summary);
    layout->addWidget(Entries);
    layout->addWidget(buttons);
    const int wanted = wantedWidth();
    const int room = screen() ? screen()->availableGeometry().width() : wanted;
    // Rows of one height lay out thousands of rows at once; only a dialog
    // too narrow for a reason needs rows of more lines, laid out again.
    if (wanted > room) {
        Entries->setUniformRowHeights(false);
        Entries->doItemsLayout();
    }
    resize(std::max(640, std::min(wanted, room)), 380);
    Entries->setFocus();
    CentreFrameOnScreen(*this);
}

int ImportPreviewForm::wantedWidth()
{
    // Every column at the width of its widest text, the last one too.
    QHeaderView* header = Entries->header();
    header->setStretchLastSection(false);
    header->resizeSections(QHeaderView::ResizeToContents);
    int columns = 0;
    for (int column = 0; column < Entries->columnCount(); ++column)
        columns += header->sectionSize(column);
    header->setStretchLastSection(true);
    const QMargins margins = layout()->contentsMargins();
    return columns + 2 * Entries->frameWidth() + Entries->verticalScrollBar()->sizeHint().width() + margins.left()
           + margins.right();
}

} // namespace kestrin
