#pragma once

#include "forms/PreviewDialog.h"
#include "store/DateTexts.h"
#include "store/Import.h"
#include "store/Interchange.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace kestrin {

struct AppContext;
struct SortedLists;

// The file an export goes to and the format it is written in.
struct ExportChoice {
    QString path;
    EventFormat format = EventFormat::ICalendar;
};

// Asks where to export to, starting in folder; nothing when cancelled.
using ExportDialogRunner = std::function<std::optional<ExportChoice>(QWidget* parent, const QString& folder)>;
// Asks which file to import, starting in folder; nothing when cancelled.
using ImportDialogRunner = std::function<std::optional<QString>(QWidget* parent, const QString& folder)>;
// Shows what an import would do; true when the user accepts it.
using ImportPreviewRunner = std::function<bool(QWidget* parent, ImportPlan& plan, const DateSettings& dates)>;

// The real dialogs: a save dialog offering iCalendar and CSV (the format
// follows the chosen filter, or a typed .ics or .csv name, and the
// filter's extension is added to a name without one), an open dialog for
// event files, and the preview below.
std::optional<ExportChoice> RunExportDialog(QWidget* parent, const QString& folder);
std::optional<QString> RunImportDialog(QWidget* parent, const QString& folder);
bool RunImportPreview(QWidget* parent, ImportPlan& plan, const DateSettings& dates);

// The format a chosen export path asks for: CSV for a name ending in .csv
// (any case), else the format of the chosen filter.
EventFormat ExportFormatOf(const QString& path, EventFormat chosenFilter);

// The export command: asks for a file and writes every event to it.
void ExportEventsCommand(AppContext& context, QWidget* parent, const ExportDialogRunner& ask = RunExportDialog);

// The import command: asks for a file, reads it (a file that cannot be
// read or is malformed gives a message naming the line and changes
// nothing), shows the preview and, when accepted, adds the events in one
// change. Returns how many events were added.
int ImportEventsCommand(AppContext& context, QWidget* parent, const SortedLists& lists,
                        const ImportDialogRunner& ask = RunImportDialog,
                        const ImportPreviewRunner& preview = RunImportPreview);

// A date as the previews show it: in the short date format with the year in
// full (fullYears writes WithFullYears of the user's settings; the preview is
// where a person checks the century), --MM-DD when there is no year, "?" for
// no day of the years 1 to 9999.
QString PreviewDateText(CivilDate date, bool hasYear, const DateTextWriter& fullYears);
// "birthday", "anniversary", or empty for another kind of event.
QString PreviewKindText(EventKind kind);

// The import preview: one row per event of the file, name, date and what
// becomes of it: the names the data file cannot hold first, each with a tick
// to store it with those characters replaced (off at first), then the added
// ones, then the skipped; Import accepts, Cancel or Esc changes nothing.
class ImportPreviewForm : public PreviewDialog {
    Q_OBJECT

public:
    ImportPreviewForm(ImportPlan& plan, const DateSettings& dates, QWidget* parent = nullptr);

    QPushButton* ImportCMD;
};

} // namespace kestrin
