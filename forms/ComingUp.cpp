/*
 * Shows the events coming up within a chosen number of days in a dialog, and prints them. The
 * look-ahead box offers the store's warning period together with fixed spans. Each change of the
 * box refills the list from UpcomingEvents and keeps the result in upcoming, so Print writes the
 * same events that are shown. ComingUpSummary gives the line under the list, and it is the whole
 * printout when the list is empty.
 */
#include "forms/ComingUp.h"

#include "components/Look.h"
#include "components/WindowFrame.h"
#include "forms/Guard.h"
#include "forms/PrintList.h"
#include "platform/qt/TranslatedMessage.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kestrin {

namespace {

enum Column { NameColumn, DateColumn, WhenColumn, AgeColumn };

QPushButton* makeButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setStyle(ClassicButtonStyle());
    button->setMinimumSize(90, 25);
    return button;
}

QString daysText(int days)
{
    return TranslatedMessage({QT_TRANSLATE_N_NOOP("Messages", "%n days"), {}, days, "%n day"});
}

} // namespace

std::vector<int> LookAheadChoices(int warnDays)
{
    // The warning period joins 30, 90 and 365, and sorting then removing duplicates keeps each
    // span once. For example, warnDays 30 gives 30, 90, 365, and warnDays 14 gives 14, 30, 90,
    // 365.
    std::vector<int> choices{warnDays, 30, 90, 365};
    std::sort(choices.begin(), choices.end());
    choices.erase(std::unique(choices.begin(), choices.end()), choices.end());
    return choices;
}

QString ComingUpSummary(std::size_t events, int days)
{
    // No events gets a sentence of its own instead of a zero count.
    if (events == 0)
        return TComingUpForm::tr("Nothing is coming up within %1.").arg(daysText(days));
    // %n chooses the singular or plural sentence from the event count, and the day text goes into
    // %1.
    return TranslatedMessage({QT_TRANSLATE_N_NOOP("Messages", "%n events within %1."),
                              {daysText(days).toStdString()},
                              static_cast<int>(events),
                              "%n event within %1."});
}

TComingUpForm::TComingUpForm(AppContext& context, QWidget* parent)
    : QDialog(parent), context(context)
{
    setWindowTitle(tr("Coming Up"));
    setFont(ArialFont(kPt8, true));
    SetTextColour(*this, kNavy);
    resize(440, 340);

    lblDays = new QLabel(tr("&Look ahead:"), this);
    cbDays = new QComboBox(this);
    lblDays->setBuddy(cbDays);
    for (const int days : LookAheadChoices(context.store.warnDays()))
        cbDays->addItem(daysText(days), days);
    // findData selects the warning period, which LookAheadChoices always includes.
    cbDays->setCurrentIndex(cbDays->findData(context.store.warnDays()));

    lvEvents = new QTreeWidget(this);
    lvEvents->setAccessibleName(tr("Events coming up"));
    lvEvents->setColumnCount(4);
    lvEvents->setHeaderLabels({tr("Name"), tr("Date"), tr("When"), tr("Age")});
    lvEvents->setRootIsDecorated(false);
    lvEvents->setUniformRowHeights(true);
    lvEvents->setAllColumnsShowFocus(true);
    lvEvents->setSelectionMode(QAbstractItemView::SingleSelection);
    lvEvents->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvEvents->setFont(ArialFont(kPt8, false));
    lvEvents->header()->setSectionsMovable(false);
    // The name takes the room the other columns leave; they fit their texts.
    lvEvents->header()->setStretchLastSection(false);
    lvEvents->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lvEvents->header()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    lvEvents->headerItem()->setTextAlignment(AgeColumn, Qt::AlignRight | Qt::AlignVCenter);

    lblSummary = new QLabel(this);
    PrintCMD = makeButton(tr("&Print"), this);
    CloseCMD = makeButton(tr("&Close"), this);
    CloseCMD->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(lblDays);
    top->addWidget(cbDays);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblSummary, 1);
    buttons->addWidget(PrintCMD);
    buttons->addWidget(CloseCMD);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lvEvents, 1);
    layout->addLayout(buttons);

    setTabOrder(cbDays, lvEvents);
    setTabOrder(lvEvents, PrintCMD);
    setTabOrder(PrintCMD, CloseCMD);

    const GuardedHandlers on(this, context.messages);
    // Connected after the box's first selection, so that selection does not fill the list;
    // FormCreate fills it once.
    on(cbDays, &QComboBox::currentIndexChanged, &TComingUpForm::cbDaysChange);
    on(PrintCMD, &QPushButton::clicked, &TComingUpForm::PrintCMDClick);
    on(CloseCMD, &QPushButton::clicked, &TComingUpForm::CloseCMDClick);
    RunGuarded(context.messages, [this] { FormCreate(); });
    CentreFrameOnScreen(*this);
}

void TComingUpForm::FormCreate()
{
    fillList();
    lvEvents->setFocus();
}

int TComingUpForm::lookAhead() const
{
    return cbDays->currentData().toInt();
}

void TComingUpForm::fillList()
{
    const int days = lookAhead();
    upcoming = UpcomingEvents(context.store, context.system.today(), days);
    // The dates in the list are written with full years.
    const DateSettings fullYears = WithFullYears(context.dates);
    const DateTextWriter dateText(fullYears);
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(upcoming.size()));
    for (const UpcomingEvent& e : upcoming) {
        const TBdayRecord& event = context.store.record(e.index);
        auto* item = new QTreeWidgetItem(QStringList{
            QString::fromStdString(event.Name()), QString::fromStdString(dateText.plain(event.Date())),
            TranslatedMessage(DaysUntilMessage(e.when.daysUntil)), QString::number(e.when.age)});
        item->setTextAlignment(AgeColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setToolTip(NameColumn, TranslatedMessage(AnniversaryMessage(e.when)));
        items << item;
    }
    // The items are built first, then added in one call once the old rows are cleared.
    lvEvents->clear();
    lvEvents->addTopLevelItems(items);
    for (int column = NameColumn; column <= AgeColumn; ++column)
        lvEvents->resizeColumnToContents(column);
    // The first row is made current, so the focus FormCreate gives the list lands on a row.
    if (!items.isEmpty())
        lvEvents->setCurrentItem(items.first());
    lblSummary->setText(ComingUpSummary(upcoming.size(), days));
}

std::vector<std::string> TComingUpForm::listLines() const
{
    // With nothing listed, the printout is the summary line alone.
    if (upcoming.empty())
        return {lblSummary->text().toStdString()};
    const DateSettings fullYears = WithFullYears(context.dates);
    const DateTextWriter dateText(fullYears);
    std::vector<std::string> lines;
    for (const UpcomingEvent& e : upcoming) {
        const TBdayRecord& event = context.store.record(e.index);
        // The name and date are set out to a width of 30 by PadToWidth, and the anniversary text
        // follows after two spaces.
        lines.push_back(PadToWidth(event.Name(), dateText.plain(event.Date()), 30) + "  "
                        + TranslatedMessage(AnniversaryMessage(e.when)).toStdString());
    }
    return lines;
}

void TComingUpForm::cbDaysChange()
{
    fillList();
}

void TComingUpForm::PrintCMDClick()
{
    ListPrinter printer(context.messages, PrinterTarget::Current(context.where.DataFolder), context.files);
    // Nothing is printed when the printer reports that it was cancelled.
    if (printer.PrinterCancelled())
        return;
    const CivilDate today = context.system.today();
    // The heading is the window title, with today's date in the locale's long format.
    const PrintHeading heading{windowTitle(),
                               QLocale().toString(QDate(today.year, today.month, today.day), QLocale::LongFormat)};
    printer.PrintLines(listLines(), &heading);
}

void TComingUpForm::CloseCMDClick()
{
    reject();
}

} // namespace kestrin
