/*
 * The event editor's main window: two list boxes, names and dates, kept row for row in step, an
 * edit panel laid over them, command buttons and a menu. The constructor builds the controls and
 * the menu, wraps both lists in ListTextList, connects the handlers through the guard, hooks the
 * store's message pump and the help callbacks, and then runs the folder and settings setup. A
 * queued activation reloads both lists from the store, unless a load is running or a change is
 * still unsaved. Commands that re-sort, reload or delete first abort an open edit panel, because
 * the selection moves. Saving the panel first checks that it still shows the selected event.
 */
#include "forms/MainEdit.h"

#include "components/AppIcon.h"
#include "components/BlueBands.h"
#include "components/DateEdit.h"
#include "components/EntEdit.h"
#include "components/ListBox.h"
#include "components/Look.h"
#include "components/WindowFrame.h"
#include "components/PromoPanel.h"
#include "components/Spoken.h"
#include "forms/AddressBooks.h"
#include "forms/BackupData.h"
#include "forms/ComingUp.h"
#include "forms/Commands.h"
#include "forms/ConfigureFrm.h"
#include "forms/DateCheck.h"
#include "forms/Guard.h"
#include "forms/NameCheck.h"
#include "forms/NewFrm.h"
#include "forms/PrintList.h"
#include "platform/Ansi.h"
#include "platform/qt/TranslatedMessage.h"
#include "store/Anniversary.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSplitter>
#include <QWindow>

#include <utility>

namespace kestrin {

namespace {

// Owned by the parent and placed at fixed pixel coordinates, as every control of this form is; no
// layouts are used.
QPushButton* makeButton(QWidget* parent, const QString& caption, const QRect& place)
{
    auto* button = new QPushButton(caption, parent);
    button->setStyle(ClassicButtonStyle());
    button->setGeometry(place);
    return button;
}

// AlignVCenter is always added to the caller's horizontal alignment, so each caption centres on
// the height of its field.
QLabel* makeLabel(QWidget* parent, const QString& caption, const QRect& place, Qt::Alignment align)
{
    auto* label = new QLabel(caption, parent);
    label->setGeometry(place);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

// Auto-filled so the panel paints its own background: the edit panel lies over the lists and the
// promo panel and must hide them.
QFrame* makePanel(QWidget* parent, const QRect& place)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setAutoFillBackground(true);
    panel->setGeometry(place);
    return panel;
}

} // namespace

// The order matters: the lists must exist before they are wrapped in ListTextList, and the actions
// must exist before connectHandlers connects them.
TEditBdayForm::TEditBdayForm(AppContext& context, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowStaysOnTopHint), context(context), Client(new QWidget(this))
{
    setWindowTitle(tr("Edit Kestrin Data"));
    setWindowIcon(QIcon(KestrinIcon(32)));
    setCentralWidget(Client);
    Client->setFont(ArialFont(kPt8, true));
    SetTextColour(*Client, kNavy);

    buildControls();
    buildMenu();
    names = std::make_unique<ListTextList>(*lbName);
    dates = std::make_unique<ListTextList>(*lbDate);
    for (ListBox* list : {lbName, lbDate})
        list->setToolTips([this](int row) { return eventToolTip(row); });
    connectHandlers();
    // The menu bar's height is added so the client keeps its fixed 457x328 layout; the Close
    // button, at y 276 and 33 high, ends at 309.
    resize(457, 328 + menuBar()->sizeHint().height());

    Client->installEventFilter(this);  // the banded background
    qApp->installEventFilter(this);    // key preview: the Insert key from any control
    // Activation is worked out from focus-window changes in focusWindowChanged, not from
    // activation events.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TEditBdayForm::focusWindowChanged);
    // Only paints and timers run between the records of a load; a command
    // started then would work on a half-loaded store.
    context.store.setMessagePump([this] { loadMessages(); });
    // The help setup shows the busy cursor while it extracts and lets paints
    // run while it lists the pages.
    context.help.busyCursor = [](bool busy) {
        // restoreOverrideCursor pops one level of the override stack, so each busy call must be
        // paired with a not-busy call.
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    // Paints and timers run, but no clicks or keys, so no command can start while the help pages
    // are listed.
    context.help.processEvents = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    NewCMD->setFocus();

    // Guarded, so a failure of the setup is reported and the window is still constructed.
    RunGuarded(context.messages, [this] { FormCreate(); });
}

// The store and the help keep these callbacks, and each one captures this; clearing them keeps
// them from calling into a destroyed form.
TEditBdayForm::~TEditBdayForm()
{
    context.store.setMessagePump(nullptr);
    context.help.busyCursor = nullptr;
    context.help.processEvents = nullptr;
}

void TEditBdayForm::buildControls()
{
    QWidget* c = Client;
    ByNameCMD = makeButton(c, tr("Sort by:  Name"), {12, 5, 97, 18});
    BuMonthCMD = makeButton(c, tr("Month"), {168, 5, 41, 18});
    ByYearCMD = makeButton(c, tr("Date"), {224, 5, 41, 18});
    // The three sort buttons are not bold, unlike the client's default font.
    for (QPushButton* b : {ByNameCMD, BuMonthCMD, ByYearCMD})
        b->setFont(ArialFont(kPt8, false));

    // The divider between names and dates can be moved, but neither list can be collapsed to
    // nothing.
    Panel3 = new QSplitter(Qt::Horizontal, c);
    Panel3->setGeometry(12, 26, 253, 241);
    Panel3->setHandleWidth(3);
    Panel3->setChildrenCollapsible(false);
    lbName = new ListBox(14, Panel3);
    lbDate = new ListBox(14, Panel3);
    lbDate->setFont(CourierFont(kPt8, true));
    // Only the name list scrolls sideways; SetNameListExtent sets its width.
    lbDate->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbName->setAccessibleName(tr("Events by name"));
    lbDate->setAccessibleName(tr("Dates"));
    // A row read alone tells both halves of its event.
    lbName->setSpokenTexts([this](int row) { return tr("%1, %2").arg(lbName->text(row), lbDate->text(row)); });
    lbDate->setSpokenTexts([this](int row) { return tr("%1, %2").arg(lbDate->text(row), lbName->text(row)); });
    // 152 pixels for names and 253 - 152 - 3 = 98 for dates; the 3 is the handle width, so the
    // sizes fill the 253-pixel splitter.
    Panel3->setSizes({152, 253 - 152 - 3});

    Panel1 = new PromoPanel(c);
    Panel1->setGeometry(272, 26, 183, 105);

    // Hidden until EditCMDClick; it covers the right-hand part of the lists and the promo panel.
    EditPanel = makePanel(c, {208, 28, 249, 149});
    Toggle = new QCheckBox(tr(" Display Toggle OFF"), EditPanel);
    Toggle->setGeometry(26, 8, 151, 17);
    QLabel* nameLabel = makeLabel(EditPanel, tr("Name: "), {8, 35, 45, 14}, Qt::AlignRight);
    edName = new QLineEdit(EditPanel);
    edName->setGeometry(54, 32, 179, 22);
    LabelFor(*nameLabel, *edName, tr("Name"));
    QLabel* dateLabel = makeLabel(EditPanel, tr("Date: "), {20, 59, 33, 14}, Qt::AlignLeft);
    edDate = new DateEdit(context.dates, EditPanel);
    edDate->setGeometry(54, 56, 109, 21);
    // The caption is bound to the date control's inner line edit, which is the part that takes the
    // keyboard focus.
    LabelFor(*dateLabel, *edDate->lineEdit(), tr("Date"));
    lblFormat = new QLabel(EditPanel);
    lblFormat->setFont(ArialFont(kPt8, false));
    // Only moved, not sized: EditCMDClick sizes it with adjustSize after it sets the format hint.
    lblFormat->move(166, 59);
    PostCMD = makeButton(EditPanel, tr(" &Save Changes "), {49, 88, 151, 21});
    EditAbortCMD = makeButton(EditPanel, tr(" Abort  Edit "), {49, 112, 151, 21});
    EditPanel->hide();

    Panel2 = makePanel(c, {282, 182, 167, 85});
    NewCMD = makeButton(Panel2, tr(" &ADD New Event "), {8, 8, 151, 21});
    EditCMD = makeButton(Panel2, tr(" &EDIT Selected Event "), {8, 32, 151, 21});
    DeleteCMD = makeButton(Panel2, tr(" &Delete Selected Event "), {8, 56, 151, 21});

    CloseCMD = makeButton(c, tr(" &Close "), {10, 276, 438, 33});
    CloseCMD->setFont(ArialFont(kPt10, true));

    // Chained pair by pair, so Tab runs from NewCMD through to ByYearCMD; while the edit panel is
    // hidden its controls cannot take the focus and are passed over.
    const QList<QWidget*> order{NewCMD, EditCMD,  DeleteCMD, CloseCMD,  Toggle,     edName,
                                PostCMD, EditAbortCMD, edDate, lbName, lbDate, ByNameCMD,
                                BuMonthCMD, ByYearCMD};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    NameAfterCaptions(*this);
}

void TEditBdayForm::buildMenu()
{
    QMenuBar* bar = menuBar();
    File1 = bar->addMenu(tr("&File"));
    BackupDataFile1 = File1->addAction(tr("&Backup Data File"));
    ComingUp1 = File1->addAction(tr("Coming &Up..."));
    ImportEvents1 = File1->addAction(tr("&Import Events..."));
    ExportEvents1 = File1->addAction(tr("Ex&port Events..."));
    AddressBooks1 = File1->addAction(tr("&Address Books..."));
    // Exit stays last, apart from the commands, as in every desktop program.
    File1->addSeparator();
    Exit1 = File1->addAction(tr("&Exit"));

    Sort1 = bar->addMenu(tr("&Sort"));
    SortbyName1 = Sort1->addAction(tr("by &Name"));
    SortbyDate1 = Sort1->addAction(tr("by &Date"));
    SortbyMonth1 = Sort1->addAction(tr("By &Month"));
    Sort1->addSeparator();
    AscendingSort1 = Sort1->addAction(tr("Ascending Sort"));
    // Sort1Click sets these check marks from context.sort each time the menu opens.
    for (QAction* a : {SortbyName1, SortbyDate1, SortbyMonth1, AscendingSort1})
        a->setCheckable(true);
    SortbyName1->setChecked(true);

    // Print and Configure sit on the bar as plain actions, so a click runs the command without
    // opening a menu.
    PrintList1 = bar->addAction(tr("&Print"));
    Configure1 = bar->addAction(tr("&Configure"));

    Help1 = bar->addMenu(tr("&Help"));
    Contents1 = Help1->addAction(tr("&Contents"));
    Contents1->setShortcut(QKeySequence(Qt::Key_F1));
    WhereisMyDataFile1 = Help1->addAction(tr("&Where is My Data File?"));
    About1 = Help1->addAction(tr("&About"));
}

void TEditBdayForm::connectHandlers()
{
    // on(sender, signal, member) connects a signal to a member of this form through the guard
    // built from the program's messages.
    const GuardedHandlers on(this, context.messages);
    on(ByNameCMD, &QPushButton::clicked, &TEditBdayForm::SortbyName1Click);
    on(BuMonthCMD, &QPushButton::clicked, &TEditBdayForm::SortbyMonth1Click);
    on(ByYearCMD, &QPushButton::clicked, &TEditBdayForm::SortbyDate1Click);
    // Fired on any change of the current row, by mouse or keyboard; each handler moves the other
    // list to the same row.
    on(lbName, &ListBox::currentRowChanged, &TEditBdayForm::lbNameClick);
    on(lbDate, &ListBox::currentRowChanged, &TEditBdayForm::lbDateClick);
    on(NewCMD, &QPushButton::clicked, &TEditBdayForm::NewCMDClick);
    on(EditCMD, &QPushButton::clicked, &TEditBdayForm::EditCMDClick);
    on(DeleteCMD, &QPushButton::clicked, &TEditBdayForm::DeleteCMDClick);
    on(CloseCMD, &QPushButton::clicked, &TEditBdayForm::CloseCMDClick);
    on(PostCMD, &QPushButton::clicked, &TEditBdayForm::PostCMDClick);
    on(EditAbortCMD, &QPushButton::clicked, &TEditBdayForm::EditAbortCMDClick);
    on(Exit1, &QAction::triggered, &TEditBdayForm::Exit1Click);
    // Run as the menu opens, so its check marks show the current sort settings.
    on(Sort1, &QMenu::aboutToShow, &TEditBdayForm::Sort1Click);
    on(SortbyName1, &QAction::triggered, &TEditBdayForm::SortbyName1Click);
    on(SortbyDate1, &QAction::triggered, &TEditBdayForm::SortbyDate1Click);
    on(SortbyMonth1, &QAction::triggered, &TEditBdayForm::SortbyMonth1Click);
    on(AscendingSort1, &QAction::triggered, &TEditBdayForm::AscendingSort1Click);
    on(Configure1, &QAction::triggered, &TEditBdayForm::Configure1Click);
    on(Contents1, &QAction::triggered, &TEditBdayForm::Contents1Click);
    on(PrintList1, &QAction::triggered, &TEditBdayForm::PrintList1Click);
    on(BackupDataFile1, &QAction::triggered, &TEditBdayForm::BackupDataFile1Click);
    on(ComingUp1, &QAction::triggered, &TEditBdayForm::ComingUp1Click);
    on(ImportEvents1, &QAction::triggered, &TEditBdayForm::ImportEvents1Click);
    on(ExportEvents1, &QAction::triggered, &TEditBdayForm::ExportEvents1Click);
    on(AddressBooks1, &QAction::triggered, &TEditBdayForm::AddressBooks1Click);
    on(WhereisMyDataFile1, &QAction::triggered, &TEditBdayForm::WhereisMyDataFile1Click);
    on(About1, &QAction::triggered, &TEditBdayForm::About1Click);
}

bool TEditBdayForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Client && event->type() == QEvent::Paint) {
        // Returning false afterwards lets the paint continue to the client, and the child controls
        // then paint over the bands.
        RunGuarded(context.messages, [this] { PaintBlueBands(*Client); });
    } else if (event->type() == QEvent::KeyPress
               && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
        // The key reaches the focused control first and then, when ignored,
        // its parents: act on the first delivery only. It is passed on.
        QWidget* focused = focusWidget() ? focusWidget() : this;
        if (watched == focused && focused->window() == this)
            RunGuarded(context.messages, [this] { NewCMDClick(); });
    }
    // The base filter returns false here, so the Insert key is never consumed.
    return QMainWindow::eventFilter(watched, event);
}

void TEditBdayForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Centred on the first show only. Example: an available area of 1920x1040 has its centre at
    // (959, 519), so a 473x380 frame is moved to (723, 329).
    if (!centred && screen()) {
        centred = true;
        const QRect area = screen()->availableGeometry();
        move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
}

void TEditBdayForm::focusWindowChanged(QWindow* now)
{
    if (!now || now->type() == Qt::Popup || now->type() == Qt::ToolTip)
        return;  // the program lost the focus, or a menu or calendar dropped down
    const bool isThis = now == windowHandle();
    // Activation counts the first time and after that only when the focus comes from another
    // non-modal window of this program. Returning from a modal dialog does not reload. Returning
    // from another program does not reload either, because a null window returns above and leaves
    // the last-focus flags as they were.
    if (isThis && (!activatedOnce || (!lastFocusWasThis && !lastFocusWasModal))) {
        activatedOnce = true;
        // Run after the activation has been delivered, not inside it.
        QMetaObject::invokeMethod(
            this, [this] { RunGuarded(context.messages, [this] { FormActivate(); }); },
            Qt::QueuedConnection);
    }
    // Popups and tooltips return early and so never change these flags; opening a menu is not seen
    // as a change of window.
    lastFocusWasThis = isThis;
    lastFocusWasModal = now->modality() != Qt::NonModal;
}

// Folder setup, data paths, sort settings and then help, in that order: the last two use paths set
// by the steps before them.
void TEditBdayForm::FormCreate()
{
    try {
        SetupFolders(context.where, context.system, context.messages, context.files);
    } catch (...) {
        // The paths must be set before any file is touched, whatever failed.
        SetDataPaths(context.where);
        // Rethrown so that the guard reports the failure; the sort and help setup are then
        // skipped.
        throw;
    }
    SetDataPaths(context.where);
    // SettingsIniName is read after SetDataPaths above has set the data paths.
    GetSortFromIni(context.sort, context.where.SettingsIniName, context.files);
    context.help.SetupHelp(context.where.DataFolder);
}

void TEditBdayForm::FormActivate()
{
    if (loading)
        return;  // an activation delivered while the load lets messages run
    // A change whose save failed lives only in the list; a reload would drop
    // it although the user was told it is saved with the next change.
    if (context.store.HasUnsavedChange())
        return;
    loading = true;
    // Clears the flag on every way out, the early returns and a failure included.
    const auto done = qScopeGuard([this] { loading = false; });
    if (EditPanel->isVisible())
        EditAbortCMDClick();  // the reload moves the selection away from the edited event

    loadMessages.restart();
    // Refills both lists from the store; the failure code read next is 0 when the file was read.
    context.store.FillLists(*names, *dates);
    const int failure = context.store.LoadFailure();
    if (failure != 0) {
        // Not the invitation to add: an add would not be saved.
        context.messages.showMessage(tr("The data file %1 could not be read: %2.\r\n\r\n"
                                        "Nothing will be saved until it can be read.")
                                         .arg(QString::fromStdString(context.where.DataFileName),
                                              QString::fromStdString(RecordFile::failureText(failure)))
                                         .toStdString());
    }
    // --configure reaches the dialog once, whatever the list holds.
    const bool configure = std::exchange(context.configureAtStart, false);
    if (lbName->count() == 0) {
        if (configure) {
            // The days of warning wait in slot 0 for the first event, so the
            // editor stays open for it.
            Configure1Click();
            return;
        }
        if (failure == 0)
            context.messages.showMessage(tr("There are no events in the list for this user:  %1.\r\n\r\n"
                                            "Use the ADD New Event button to add a new event\r\n\r\n"
                                            "To bring in the dates of a phone, an address book or a calendar, "
                                            "use File > Import Events...")
                                             .arg(QString::fromStdString(GetCurrentUserName(context.system)))
                                             .toStdString());
        return;
    }
    // Selects the first event in both lists.
    selectBoth(0);
    SetButtonCaptions();
    SetNameListExtent();
    // With events in the list, a configure request or a first argument "Config" opens the dialog
    // and then closes the editor; the empty-list branch above leaves the editor open instead.
    if (configure || context.arguments.value(0) == QLatin1String("Config")) {
        Configure1Click();
        close();
    }
}

void TEditBdayForm::ConfigureRequested()
{
    // While any modal dialog is open the request is dropped.
    if (QApplication::activeModalWidget())
        return;  // brought to the front already: it is answered first
    Configure1Click();
}

// The dates list takes the index that the names list actually ended up with, not the requested
// one, so the two lists always agree.
void TEditBdayForm::selectBoth(int index)
{
    names->setCurrentIndex(index);
    dates->setCurrentIndex(names->currentIndex());
}

std::string TEditBdayForm::selectedName() const
{
    const int row = lbName->currentRow();
    // Empty when no row is selected.
    return row >= 0 ? lbName->text(row).toStdString() : std::string();
}

QString TEditBdayForm::eventToolTip(int row) const
{
    QString tip;
    // Asked for by the list's model inside Qt's event loop, which no failure may cross.
    RunGuarded(context.messages, [&] {
        // A row outside the store, or a date with no next anniversary, leaves the tip empty.
        if (row < 0 || row >= context.store.count())
            return;
        const double date = context.store.record(row).Date();
        const std::optional<Anniversary> next = NextAnniversary(date, context.system.today());
        if (next)
            tip = tr("%1: %2").arg(QString::fromStdString(PlainDateText(date, WithFullYears(context.dates))),
                                   TranslatedMessage(AnniversaryMessage(*next)));
    });
    return tip;
}

void TEditBdayForm::lbNameClick()
{
    // Keeps the date list on the same row, then refills the edit fields with the program's full
    // date settings.
    dates->setCurrentIndex(lbName->currentRow());
    fillEditFields(context.dates);
    SetButtonCaptions();
}

void TEditBdayForm::lbDateClick()
{
    names->setCurrentIndex(lbDate->currentRow());
    fillEditFields(context.dates);
    SetButtonCaptions();
}

// Remembers the row and a copy of its record, so PostCMDClick can tell whether the panel still
// matches the selection.
void TEditBdayForm::fillEditFields(const DateSettings& typing)
{
    const int i = lbName->currentRow();
    if (i < 0 || i >= context.store.count())
        return;
    const TBdayRecord& event = context.store.record(i);
    edName->setText(QString::fromStdString(event.Name()));
    edDate->setText(QString::fromStdString(EditDateText(event.Date(), typing)));
    Toggle->setChecked(event.ToggleOff());
    panelIndex = i;
    panelRecord = event;
}

bool TEditBdayForm::panelShowsSelectedEvent() const
{
    const int i = lbName->currentRow();
    // True only while the panel is open on the row that was filled, that row is in range, and the
    // stored bytes there still equal the copy. This catches a moved selection and also another
    // event re-sorted into the same row.
    return EditPanel->isVisible() && i == panelIndex && i >= 0 && i < context.store.count()
           && context.store.record(i).bytes == panelRecord.bytes;
}

void TEditBdayForm::SetButtonCaptions()
{
    const int row = lbName->currentRow();
    const auto caption = [](QPushButton* button, const QString& text) {
        button->setText(text);
        NameAfterCaption(*button, text);
    };
    // With no selection the captions fall back to generic wording.
    if (row < 0) {
        caption(EditCMD, tr(" &EDIT Selected Record "));
        caption(DeleteCMD, tr(" &Delete: Selected Record "));
        return;
    }
    // An "&" of the name is shown as itself, not taken as an accelerator mark.
    QString name = lbName->text(row);
    // For example, "Tom & Jerry" becomes "Tom && Jerry", which the button shows with a single
    // ampersand.
    name.replace(QLatin1Char('&'), QLatin1String("&&"));
    caption(EditCMD, tr(" &Edit: %1").arg(name));
    caption(DeleteCMD, tr(" &Delete: %1").arg(name));
}

void TEditBdayForm::SetNameListExtent()
{
    // Lets the name list scroll sideways as far as its widest name.
    lbName->setHorizontalExtent(lbName->widestItemWidth());
}

void TEditBdayForm::NewCMDClick()
{
    if (!context.store.CheckEventLimit())
        return;
    // The same shortened format is given to the dialog and to AddRecord, so the date is read in
    // the form it was asked for.
    const DateSettings typing = WithShortenedFormat(context.dates);
    int result = QDialog::Rejected;
    {
        TNewRecordForm dialog(context, typing, this);
        result = dialog.exec();
        NewName = cutCharacters(dialog.edName->text().toStdString(), kMaxNameLength);
        NewDate = cutCharacters(dialog.edDate->text().toStdString(), kMaxNameLength);
    }
    if (result != QDialog::Accepted)
        return;
    AddRecord(typing);
    SetNameListExtent();
}

SortedLists TEditBdayForm::sortedLists()
{
    // Bundles both lists, the current sort kind and direction, and the caption refresh, for the
    // store operations that re-sort.
    return {*names, *dates, context.sort.SortKind, context.sort.SortAscending, [this] { SetButtonCaptions(); }};
}

void TEditBdayForm::AddRecord(const DateSettings& typing)
{
    // The callback given to the store aborts an open edit panel, because the re-sort moves the
    // selection.
    context.store.AddRecord(NewName, NewDate, typing, context.system.today(), sortedLists(), [this] {
        if (EditPanel->isVisible())
            EditAbortCMDClick();  // the re-sort moves the selection away from the edited event
    });
}

void TEditBdayForm::EditCMDClick()
{
    const int i = lbName->currentRow();
    if (i < 0 || i >= context.store.count()) {
        context.messages.showMessage(tr("no item selected").toStdString());
        return;
    }
    const DateSettings typing = WithShortenedFormat(context.dates);
    // Filled with the shortened format, so the date text matches the hint shown in lblFormat.
    fillEditFields(typing);
    lblFormat->setText(QString::fromStdString(DateFormatHint(typing)));
    lblFormat->adjustSize();
    EditPanel->show();
    EditPanel->raise();
    SetNameListExtent();
    edName->setFocus();
}

void TEditBdayForm::PostCMDClick()
{
    const int i = lbName->currentRow();
    if (!panelShowsSelectedEvent()) {
        // The selection moved to another event behind the panel's back:
        // writing the fields there would overwrite that event.
        EditAbortCMDClick();
        context.messages.showMessage(
            (i < 0 ? tr("no item selected")
                   : tr("The event being edited is no longer selected, so the changes were not saved."))
                .toStdString());
        return;
    }
    const auto confirmName = [this](const std::string& stored) {
        if (ConfirmStorableName(context.messages, stored))
            return true;
        edName->setFocus();
        return false;
    };
    // The century is confirmed only when a name is entered; with an empty name the typed date goes
    // to ReplaceEvent unchanged.
    if (!edName->text().isEmpty()) {
        const std::optional<std::string> date =
            ConfirmTypedCentury(context.messages, edDate->text().toStdString(), context.dates, context.system.today());
        // No date means the confirmation was declined: the focus goes back to the date field and
        // the panel stays open.
        if (!date) {
            edDate->setFocus();
            return;
        }
        // The confirmed text replaces the typed one before ReplaceEvent reads the field.
        edDate->setText(QString::fromStdString(*date));
    }
    // On a false result the panel stays open. When the name is refused, confirmName has already
    // put the focus back on the name field.
    if (!context.store.ReplaceEvent(i, edName->text().toStdString(), edDate->text().toStdString(),
                                    Toggle->isChecked(), context.system.today(), confirmName, sortedLists()))
        return;
    // Row i is selected again after the re-sort, and the dates list then follows it.
    names->setCurrentIndex(i);
    EditPanel->hide();
    SetButtonCaptions();
    dates->setCurrentIndex(names->currentIndex());
    lbName->setFocus();
}

void TEditBdayForm::EditAbortCMDClick()
{
    Toggle->setChecked(false);
    edName->clear();
    edDate->clear();
    EditPanel->hide();
    // -1 makes panelShowsSelectedEvent false until the next fill.
    panelIndex = -1;
}

void TEditBdayForm::DeleteCMDClick()
{
    const int k = lbName->currentRow();
    if (k < 0 || k >= context.store.count()) {
        context.messages.showMessage(tr("no item selected").toStdString());
        return;
    }
    if (context.messages.messageDialog(tr("Delete %1?").arg(QString::fromStdString(selectedName())).toStdString(),
                                       MsgIcon::Warning,
                                       MsgButtons::YesNo)
        != MsgAnswer::Yes)
        return;
    if (EditPanel->isVisible())
        EditAbortCMDClick();  // the delete moves the selection away from the edited event
    context.store.DeleteEvent(k, sortedLists());
    // The row before the deleted one is selected: deleting row 3 selects row 2, and deleting row 0
    // selects row 0, now the next event.
    selectBoth(k >= 1 ? k - 1 : 0);
    SetButtonCaptions();
}

void TEditBdayForm::closeEvent(QCloseEvent* event)
{
    EventStore& store = context.store;
    // One save is tried. If the change is still unsaved, the user is asked, and anything but Yes
    // ignores the close and keeps the window open.
    if (store.HasUnsavedChange()) {
        RunGuarded(context.messages, [&store] { store.SaveFile(); });
        if (store.HasUnsavedChange()
            && context.messages.messageDialog(tr("Your last change is still not saved, and closing now loses it."
                                                 "\r\n\r\nClose Kestrin Editor anyway?")
                                                  .toStdString(),
                                              MsgIcon::Warning, MsgButtons::YesNo)
                   != MsgAnswer::Yes) {
            event->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(event);
}

void TEditBdayForm::CloseCMDClick()
{
    close();
}

void TEditBdayForm::Exit1Click()
{
    close();
}

void TEditBdayForm::Sort1Click()
{
    // SortKind 0, 1 and 2 map to name, date and month, in the order of this list; a value out of
    // range leaves none of them checked.
    const QList<QAction*> keys{SortbyName1, SortbyDate1, SortbyMonth1};
    for (QAction* a : keys)
        a->setChecked(false);
    if (context.sort.SortKind < keys.size())
        keys[context.sort.SortKind]->setChecked(true);
    AscendingSort1->setChecked(context.sort.SortAscending);
}

void TEditBdayForm::runSortCommand(SortCommand command)
{
    if (EditPanel->isVisible())
        EditAbortCMDClick();  // the re-sort moves the selection away from the edited event
    // Re-sorts both lists and passes the settings file name to RunSortCommand.
    RunSortCommand(command, context.sort, context.store, *names, *dates, [this] { SetButtonCaptions(); },
                   context.where.SettingsIniName);
}

void TEditBdayForm::SortbyName1Click()
{
    runSortCommand(SortCommand::ByName);
}

void TEditBdayForm::SortbyDate1Click()
{
    runSortCommand(SortCommand::ByDate);
}

void TEditBdayForm::SortbyMonth1Click()
{
    runSortCommand(SortCommand::ByMonth);
}

void TEditBdayForm::AscendingSort1Click()
{
    runSortCommand(SortCommand::Ascending);
}

void TEditBdayForm::Configure1Click()
{
    // A new dialog for each opening, at this window's outer size; it is
    // destroyed when it closes, also when it fails.
    TConfigureForm dialog(context, size(), FrameMargins(*this), this);
    dialog.exec();
}

void TEditBdayForm::Contents1Click()
{
    ShowHelpContents(context);
}

void TEditBdayForm::PrintList1Click()
{
    ListPrinter printer(context.messages, PrinterTarget::Current(context.where.DataFolder), context.files);
    PrintList(printer, context.store);
}

void TEditBdayForm::BackupDataFile1Click()
{
    BackupDataFile(context.store, this);
}

void TEditBdayForm::ComingUp1Click()
{
    TComingUpForm dialog(context, this);
    dialog.exec();
}

void TEditBdayForm::ImportEvents1Click()
{
    if (EditPanel->isVisible())
        EditAbortCMDClick();  // the import re-sorts the events under the edited one
    // Only a positive result moves the selection back to the first event.
    if (ImportEventsCommand(context, this, sortedLists(), importDialog, importPreview) > 0) {
        selectBoth(0);
        SetButtonCaptions();
        SetNameListExtent();
    }
}

void TEditBdayForm::ExportEvents1Click()
{
    ExportEventsCommand(context, this, exportDialog);
}

void TEditBdayForm::AddressBooks1Click()
{
    if (EditPanel->isVisible())
        EditAbortCMDClick();  // an update re-sorts the events under the edited one
    // Built before the dialog and kept alive for as long as the dialog runs.
    const SortedLists lists = sortedLists();
    AddressBooksForm dialog(context, lists, this);
    dialog.exec();
    // A positive change count refreshes the selection, the captions and the list width.
    if (dialog.changed > 0)
        afterEventsChanged();
}

void TEditBdayForm::UpdateAddressBooksNow()
{
    // Only one update runs at a time: when one is already running, it is brought to the front and
    // nothing new starts.
    if (context.bookUpdates.bringRunningToFront())
        return;  // one update at a time: the running one came to the front
    if (EditPanel->isVisible())
        EditAbortCMDClick();
    if (UpdateAddressBooksCommand(context, this, sortedLists(), {}) > 0)
        afterEventsChanged();
}

void TEditBdayForm::StartAddressBookUpdates()
{
    // The lists are passed as a function that builds them on each call. The completion callback
    // aborts an open edit panel before it refreshes the selection.
    StartUpdatesAtStart(
        context, this, [this] { return sortedLists(); },
        [this] {
            if (EditPanel->isVisible())
                EditAbortCMDClick();
            afterEventsChanged();
        });
}

void TEditBdayForm::afterEventsChanged()
{
    // Selects the first event, refreshes the captions and widens the name list for the changed
    // events.
    selectBoth(0);
    SetButtonCaptions();
    SetNameListExtent();
}

void TEditBdayForm::WhereisMyDataFile1Click()
{
    ShowDataLocation(context, this);
}

void TEditBdayForm::About1Click()
{
    ShowAbout(context, this);
}

} // namespace kestrin
