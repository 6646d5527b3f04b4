/*
 * A help window for local HTML pages, with a panel of page links on the left, the viewer beside it
 * and a status line below. At most one window lives at a time. The caller's QPointer slot holds
 * it: ShowHelpPage builds it when the slot is empty and reuses it otherwise, and the destructor
 * clears the slot. Menu, link and viewer handlers run through the guard, so a failure is reported
 * and the window goes on. The keep-on-top option lives in HtmlHelp and is written back on each
 * change, and closing saves the window's placement.
 */
#include "forms/HTMLpopup.h"

#include "components/CaptionButtons.h"
#include "components/FindDialog.h"
#include "components/FormPlacement.h"
#include "components/FormRoller.h"
#include "components/FormTopmost.h"
#include "components/HtmlViewer.h"
#include "components/LinkLabel.h"
#include "components/Look.h"
#include "components/MenuSpacer.h"
#include "components/Spoken.h"
#include "forms/AppContext.h"
#include "forms/Guard.h"
#include "forms/PdfReplacement.h"
#include "help/HtmlHelp.h"
#include "platform/Messages.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include <QScopedValueRollback>

#include <cerrno>
#include <utility>

namespace kestrin {

namespace {

// A plain widget that is a window reads to a screen reader as a filler.
QAccessibleInterface* helpWindowAccessible(const QString& key, QObject* object)
{
    // The factory answers only for this window's class name and gives it the Window role.
    // Returning nullptr leaves every other object to Qt's own interfaces.
    if (key == QLatin1String("kestrin::THtmlPopupForm") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

// The client area the window opens with; the menu bar's height is added on top of clientHeight.
constexpr int clientWidth = 632;
constexpr int clientHeight = 414;
constexpr int panelWidth = 115;
constexpr int statusHeight = 19;
// With "all pages" the whole document prints: no help page is this long.
constexpr int allPagesLast = 9999;
// A selection longer than this many characters asks before copying.
constexpr int copyLimit = 32000;

const QColor maroon(0x80, 0x00, 0x00);

} // namespace

// The message for a help page file that does not exist, with the path put in %1, translated in the
// window's context.
std::string missingPageText(const std::string& path)
{
    return QCoreApplication::translate("kestrin::THtmlPopupForm",
                                       "The file %1 Doesn't exist\r\n\r\nContact Ardwell  (907) 555-0142")
        .arg(QString::fromStdString(path))
        .toStdString();
}

THtmlPopupForm::THtmlPopupForm(HtmlHelp& help, Messages& messages, QPointer<THtmlPopupForm>& slot)
    : help(help), messages(messages), slot(slot)
{
    // The static makes the factory install once per program, when the first window is built.
    static const bool described = (QAccessible::installFactory(helpWindowAccessible), true);
    Q_UNUSED(described);
    setObjectName(QStringLiteral("HtmlPopupForm"));
    setAttribute(Qt::WA_DeleteOnClose);  // closing frees the window
    setWindowTitle(tr(" Ardwell"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setBold(true);
    setFont(font);
    SetTextColour(*this, kNavy);

    MainMenu = new QMenuBar(this);
    // The menu bar keeps the desktop's menu font, not the window's.
    MainMenu->setFont(QApplication::font(MainMenu));
    // Every colour of it, so none comes from the window's own.
    QPalette menuColours = QApplication::palette(MainMenu);
    menuColours.setResolveMask(~QPalette::ResolveMask(0));
    MainMenu->setPalette(menuColours);
    buildMenu();

    Panel1 = new QWidget(this);
    Panel1->setFixedWidth(panelWidth);
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);
    buildLinkPanel();

    // The viewer reads pages through the help's file operations and keeps up to 10 pages of
    // history.
    Viewer = new HtmlViewer(this, help.fileOps());
    Viewer->setAccessibleName(tr("Help page"));
    Viewer->SetHistoryMaxCount(10);
    Viewer->SetDefFontName(QStringLiteral("Times New Roman"));
    Viewer->SetDefPreFontName(QStringLiteral("Courier New"));
    Viewer->SetMargins(0, 0);
    SetTextColour(*Viewer, Qt::black);  // the pages' own text, on white
    // The filter lets eventFilter see the viewer's copy keys first.
    Viewer->installEventFilter(this);

    pnlStatus = new QLabel(this);
    pnlStatus->setObjectName(QStringLiteral("pnlStatus"));
    pnlStatus->setFixedHeight(statusHeight);
    pnlStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pnlStatus->setFont(ArialFont(kPt8, false));
    QPalette status = pnlStatus->palette();
    status.setColor(QPalette::WindowText, maroon);
    pnlStatus->setPalette(status);

    // The link panel keeps its fixed width and the viewer takes all extra width; the status line
    // sits below both.
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(Panel1);
    body->addWidget(Viewer, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setMenuBar(MainMenu);
    column->addLayout(body, 1);
    column->addWidget(pnlStatus);

    FindDialog = new kestrin::FindDialog(this);
    // The placement's ini file name is set later in FormCreate, before any save can happen on
    // close.
    FormPlacement1 = new kestrin::FormPlacement(this, QStringLiteral("THtmlPopupForm"), help.fileOps());
    CaptionButtons1 = new kestrin::CaptionButtons(MainMenu);
    FormRoller1 = new kestrin::FormRoller(this, *CaptionButtons1);
    FormTopmost = new kestrin::FormTopmost(this, *CaptionButtons1);

    // Every handler runs through the guard: a failure is reported and the
    // window goes on.
    const GuardedHandlers on(this, messages);
    on(FindDialog, &kestrin::FindDialog::OnFind, &THtmlPopupForm::FindDialogFind);
    // These handlers take signal arguments, which GuardedHandlers has no place for, so they are
    // connected by hand and guarded inside.
    connect(Viewer, &HtmlViewer::OnHotSpotCovered, this, [this](const QString& target) {
        guarded([&] { ViewerHotSpotCovered(target); });
    });
    // A direct connection is needed because the viewer passes handled by reference and reads it
    // once the signal returns. A queued call could not set it in time.
    connect(
        Viewer, &HtmlViewer::OnHotSpotClick, this,
        [this](const QString& target, bool& handled) { guarded([&] { ViewerHotSpotClick(target, handled); }); },
        Qt::DirectConnection);
    on(Viewer, &HtmlViewer::OnHistoryChange, &THtmlPopupForm::ViewerHistoryChange);
    connect(Viewer, &HtmlViewer::OnMissingPage, this, [this](const QString& file) {
        guarded([&] { this->messages.showMessage(missingPageText(file.toStdString())); });
    });
    // The viewer's own context menu would copy without the size check.
    ViewerMenu = new QMenu(this);
    ViewerMenu->addAction(Copy1);
    ViewerMenu->addAction(SelectAll1);
    Viewer->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Viewer, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ViewerMenu->popup(Viewer->viewport()->mapToGlobal(at)); });
    // Not guarded here: the handler reports its own failures, or hands them
    // to the menu item that set the state.
    connect(FormTopmost, &kestrin::FormTopmost::OnTopmostChanged, this, &THtmlPopupForm::FormTopmostTopmostChanged);

    // The height is the menu bar's hint plus clientHeight, so the area below the bar opens at
    // clientWidth by clientHeight. The window is then centred in the primary screen's free area.
    resize(clientWidth, MainMenu->sizeHint().height() + clientHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    NameAfterCaptions(*this);
    // The page has the focus, as before the links could take it.
    Viewer->setFocus();
    // FormCreate runs once the menu item, the placement and the topmost helper it sets all exist;
    // a failure there is reported and construction goes on.
    guarded([this] { FormCreate(); });
    // The main window alone keeps the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    // A help window still open when the program ends goes with it.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QObject::deleteLater);
}

// A window deleted without a close, such as through deleteLater when the program quits, still
// saves its placement if shown. placementSaved stops a second save after closeEvent.
THtmlPopupForm::~THtmlPopupForm()
{
    // FormDestroy
    if (!placementSaved && isVisible())
        savePlacement();
    // Clearing the slot lets the next ShowHelpPage build a new window.
    slot = nullptr;
}

void THtmlPopupForm::buildMenu()
{
    // Exit, Print, Back and Forward are bare actions on the bar; Edit and Options are drop-down
    // menus.
    Exit1 = MainMenu->addAction(tr("E&xit       "));
    PrintHtml1 = MainMenu->addAction(tr("&Print"));
    Edit1 = MainMenu->addMenu(tr("&Edit "));
    Find1 = Edit1->addAction(tr("&Find"));
    Copy1 = Edit1->addAction(tr("&Copy"));
    // Ctrl+C first, as the menu shows it, then every other copy key of the
    // desktop (Ctrl+Insert, the Copy key): each goes through Copy1Click.
    QList<QKeySequence> copyKeys{QKeySequence(Qt::CTRL | Qt::Key_C)};
    // Keys already in the list are skipped, so no key is bound twice.
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Copy))
        if (!copyKeys.contains(key))
            copyKeys << key;
    Copy1->setShortcuts(copyKeys);
    // The shortcuts work anywhere in this window, including while the viewer has focus.
    Copy1->setShortcutContext(Qt::WindowShortcut);
    Edit1->addSeparator();
    SelectAll1 = Edit1->addAction(tr("Select &All"));
    Options1 = MainMenu->addMenu(tr("&Options"));
    KeepThisWindowonTop1 = Options1->addAction(tr("&Keep This Window  on Top"));
    KeepThisWindowonTop1->setCheckable(true);
    // Only spaces Back and Forward away from the other items.
    N1 = AddMenuSpacer(*MainMenu, 24);
    Back1 = MainMenu->addAction(tr("&Back"));
    Forward1 = MainMenu->addAction(tr("&Forward"));
    NameMenuAfterCaptions(*MainMenu);

    const GuardedHandlers on(this, messages);
    // Exit goes through Close1Click, so closing from the menu takes the same closeEvent path as
    // the close box.
    on(Exit1, &QAction::triggered, &THtmlPopupForm::Close1Click);
    on(PrintHtml1, &QAction::triggered, &THtmlPopupForm::Print1Click);
    on(Find1, &QAction::triggered, &THtmlPopupForm::Find1Click);
    on(Copy1, &QAction::triggered, &THtmlPopupForm::Copy1Click);
    on(SelectAll1, &QAction::triggered, &THtmlPopupForm::SelectAll1Click);
    on(KeepThisWindowonTop1, &QAction::triggered, &THtmlPopupForm::KeepThisWindowonTop1Click);
    on(Back1, &QAction::triggered, &THtmlPopupForm::Back1Click);
    on(Forward1, &QAction::triggered, &THtmlPopupForm::Forward1Click);
}

void THtmlPopupForm::buildLinkPanel()
{
    enum class Kind { Heading, CentredHeading, Link, Line };
    struct Item {
        int top;
        const char* name;
        const char* caption;
        Kind kind;
        void (THtmlPopupForm::*click)();
    };
    // Each row gives a control's top in the panel, its object name, its caption, its kind and, for
    // links only, the handler its click runs. Captions are marked for translation and translated
    // when built.
    static const Item items[] = {
        {0, "Label21", QT_TR_NOOP("Kestrin Help"), Kind::Heading, nullptr},
        {18, "Label12", QT_TR_NOOP("Overview"), Kind::Link, &THtmlPopupForm::Label12Click},
        {32, "Label13", QT_TR_NOOP("How it Works"), Kind::Link, &THtmlPopupForm::Label13Click},
        {45, "Label15", QT_TR_NOOP("Installation"), Kind::Link, &THtmlPopupForm::Label15Click},
        {59, "Label16", QT_TR_NOOP("Add an Event"), Kind::Link, &THtmlPopupForm::Label16Click},
        {73, "Label17", QT_TR_NOOP("Delete an Event"), Kind::Link, &THtmlPopupForm::Label17Click},
        {87, "Label18", QT_TR_NOOP("Edit an Event"), Kind::Link, &THtmlPopupForm::Label18Click},
        {101, "Label19", QT_TR_NOOP("Uninstall"), Kind::Link, &THtmlPopupForm::Label19Click},
        {116, "Label22", QT_TR_NOOP("New Computer?"), Kind::Link, &THtmlPopupForm::Label22Click},
        {130, "Label20", QT_TR_NOOP("Who We Are"), Kind::Link, &THtmlPopupForm::Label20Click},
        {150, "Shape3", "", Kind::Line, nullptr},
        {162, "Label8", QT_TR_NOOP(" Software by "), Kind::CentredHeading, nullptr},
        {174, "Label5", QT_TR_NOOP(" Ardwell "), Kind::CentredHeading, nullptr},
        {240, "Shape2", "", Kind::Line, nullptr},
        {260, "Label9", QT_TR_NOOP("How to Buy"), Kind::Link, &THtmlPopupForm::Label9Click},
        {274, "Label14", QT_TR_NOOP("How to Download"), Kind::Link, &THtmlPopupForm::Label14Click},
        {292, "Shape1", "", Kind::Line, nullptr},
        {304, "Label11", QT_TR_NOOP("Free Software"), Kind::Heading, nullptr},
        {319, "Label6", QT_TR_NOOP("Kestrin"), Kind::Link, &THtmlPopupForm::Label6Click},
        {382, "Shape4", "", Kind::Line, nullptr},
    };
    QPalette linkColours = Panel1->palette();
    linkColours.setColor(QPalette::WindowText, Qt::blue);
    QFont linkFont = ArialFont(kPt8, true);
    linkFont.setUnderline(true);
    // Lines are navy bars 107 by 2. Headings span the panel and are centred, and centred headings
    // wrap to the height heightForWidth gives. Links sit at x 8, sized to their text.
    for (const Item& item : items) {
        QWidget* control = nullptr;
        switch (item.kind) {
        case Kind::Line: {
            auto* line = new QWidget(Panel1);
            line->setGeometry(2, item.top, 107, 2);
            line->setAutoFillBackground(true);
            QPalette fill = line->palette();
            fill.setColor(QPalette::Window, kNavy);
            line->setPalette(fill);
            control = line;
            break;
        }
        case Kind::Heading:
        case Kind::CentredHeading: {
            auto* label = new QLabel(tr(item.caption), Panel1);
            if (item.kind == Kind::CentredHeading) {
                label->setWordWrap(true);
                label->setGeometry(0, item.top, panelWidth, label->heightForWidth(panelWidth));
            } else {
                label->setGeometry(0, item.top, panelWidth, label->sizeHint().height());
            }
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            control = label;
            break;
        }
        case Kind::Link: {
            auto* label = new LinkLabel(tr(item.caption), Panel1);
            label->setFont(linkFont);
            label->setPalette(linkColours);
            label->move(8, item.top);
            label->adjustSize();
            // Each link's click runs its own handler through the guard.
            connect(label, &LinkLabel::clicked, this, GuardedHandlers(this, messages).slot(item.click));
            control = label;
            break;
        }
        }
        // Every control gets its row's name, lines included.
        control->setObjectName(QString::fromLatin1(item.name));
    }
}

template <class Handler> void THtmlPopupForm::guarded(Handler&& handler)
{
    RunGuarded(messages, std::forward<Handler>(handler));
}

void THtmlPopupForm::FormCreate()
{
    // Until the first activation, topmost changes are not written back (see
    // FormTopmostTopmostChanged). So setting the stored state here does not write it again.
    FActivated = false;
    FormPlacement1->IniFileName = help.ProgramIniName;
    KeepThisWindowonTop1->setChecked(help.KeepHelpOnTop);
    FormTopmost->SetTopmost(help.KeepHelpOnTop);
}

void THtmlPopupForm::FormActivate()
{
    FActivated = true;
}

bool THtmlPopupForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    // Activation marks the window before the base class handles the event.
    return QWidget::event(event);
}

void THtmlPopupForm::closeEvent(QCloseEvent* event)
{
    // FormClose: the window is freed once closed (WA_DeleteOnClose).
    savePlacement();
    // The find dialog closes with the window.
    FindDialog->close();
    event->accept();
}

void THtmlPopupForm::savePlacement()
{
    // The flag is set before the save, so even a failed save is not tried again by the destructor.
    placementSaved = true;
    guarded([this] { FormPlacement1->SaveFormPlacement(); });
}

bool THtmlPopupForm::eventFilter(QObject* watched, QEvent* event)
{
    // The copy keys in the viewer go to the Copy item, which checks the size.
    if (watched == Viewer && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
        return true;
    // Every other event and every other key takes the normal path.
    return QWidget::eventFilter(watched, event);
}

void THtmlPopupForm::Close1Click()
{
    close();
}

QString THtmlPopupForm::pdfFileName() const
{
    // The name is appended straight to HelpRoot, with no separator put between.
    return QString::fromStdString(help.HelpRoot) + QStringLiteral("Kestrin Help.pdf");
}

void THtmlPopupForm::Print1Click()
{
    QPrinter printer(QPrinter::HighResolution);
    // With no printer installed, printing goes to the help PDF under HelpRoot instead.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFileName());
    }
    printer.setDocName(windowTitle().trimmed());
    QPrintDialog PrintDialog1(&printer, this);
    // Pages run from 1 to allPagesLast, so any range the user types fits.
    PrintDialog1.setMinMax(1, allPagesLast);
    if (PrintDialog1.exec() != QDialog::Accepted)
        return;
    // A file, the one proposed or one the user chose, is written as a save is.
    PdfReplacement pdf(help.fileOps());
    // begin and commit give 0 on success and an error code otherwise, the same kind of code as EIO
    // below.
    int rc = pdf.begin(printer);
    if (rc == 0) {
        QPagedPaintDevice& device = pdf.device(printer);
        const int printed = PrintDialog1.printRange() != QAbstractPrintDialog::AllPages
                                ? Viewer->Print(&device, printer.fromPage(), printer.toPage())
                                : Viewer->Print(&device, 1, allPagesLast);
        // A negative result from the viewer, or a printer in its error state, counts as EIO. Only
        // a print without either is committed.
        rc = printed < 0 || printer.printerState() == QPrinter::Error ? EIO : pdf.commit();
    }
    // Any failure names the target, with native separators, and the error's text.
    if (rc != 0)
        messages.messageDialog(tr("Unable to write to %1: %2")
                                   .arg(QDir::toNativeSeparators(pdf.target()),
                                        QString::fromStdString(FileErrorText(rc)))
                                   .toStdString(),
                               MsgIcon::Error, MsgButtons::Ok);
}

void THtmlPopupForm::Find1Click()
{
    FindDialog->Execute();
}

void THtmlPopupForm::FindDialogFind()
{
    const QString text = FindDialog->FindText();
    // A search that finds nothing more shows a message naming the text sought.
    if (!Viewer->FindText(text, FindDialog->MatchCase()))
        messages.messageDialog(tr("No further occurances of \"%1\"").arg(text).toStdString(),
                               MsgIcon::Information, MsgButtons::Ok);
}

void THtmlPopupForm::Copy1Click()
{
    // Up to 32000 selected characters copy at once. A longer selection copies only after the user
    // answers Ok to the warning.
    if (Viewer->SelLength() <= copyLimit ||
        messages.messageDialog(tr("Selection exceeds buffer size and may be truncated").toStdString(), MsgIcon::Warning,
                               MsgButtons::OkCancel) == MsgAnswer::Ok)
        Viewer->copy();
}

void THtmlPopupForm::SelectAll1Click()
{
    Viewer->selectAll();
}

void THtmlPopupForm::Back1Click()
{
    // History index 0 is the newest page: Back raises the index and Forward lowers it. This
    // matches ViewerHistoryChange, which enables Forward only above 0 and Back only below the last
    // entry. The title follows the page.
    Viewer->SetHistoryIndex(Viewer->HistoryIndex() + 1);
    setWindowTitle(Viewer->DocumentTitle());
}

void THtmlPopupForm::Forward1Click()
{
    Viewer->SetHistoryIndex(Viewer->HistoryIndex() - 1);
    setWindowTitle(Viewer->DocumentTitle());
}

void THtmlPopupForm::ViewerHistoryChange()
{
    const int count = Viewer->history().size();
    // An empty history leaves both items as they are.
    if (count == 0)
        return;
    Forward1->setEnabled(Viewer->HistoryIndex() > 0);
    Back1->setEnabled(Viewer->HistoryIndex() < count - 1);
}

void THtmlPopupForm::KeepThisWindowonTop1Click()
{
    // The item has already inverted its own check mark.
    help.KeepHelpOnTop = KeepThisWindowonTop1->isChecked();
    guarded([this] {
        {
            // settingTopmost is true only while SetTopmost runs and is restored on leaving the
            // block. A change event raised inside therefore leaves its failure report to this
            // handler.
            const QScopedValueRollback<bool> nested(settingTopmost, true);
            FormTopmost->SetTopmost(help.KeepHelpOnTop);
        }
        // A write that failed in the change event ends this handler too, so
        // the user hears of the failure once.
        if (std::exchange(topmostWriteFailed, false) || !help.WriteKeepHelpOnTop())
            reportKeepOnTopWriteFailure();
    });
}

void THtmlPopupForm::FormTopmostTopmostChanged(QObject*, bool topmost)
{
    // The check mark and the stored setting follow the window's actual state, whoever changed it.
    KeepThisWindowonTop1->setChecked(topmost);
    help.KeepHelpOnTop = topmost;
    // Before the first activation nothing is written, so the state set in FormCreate is not saved
    // back; a successful write also ends here.
    if (!FActivated || help.WriteKeepHelpOnTop())
        return;
    if (settingTopmost)
        topmostWriteFailed = true;  // the menu item's handler tells the user
    else
        reportKeepOnTopWriteFailure();
}

void THtmlPopupForm::reportKeepOnTopWriteFailure()
{
    ReportError(messages, help.KeepHelpOnTopWriteFailure());
}

void THtmlPopupForm::ViewerHotSpotCovered(const QString& target)
{
    // The close command shows a readable caption; any other target shows as it is, after a leading
    // space.
    const QString text = target == QLatin1String("cmd_closewindow") ? tr(" Close Popup Window")
                                                                     : target;
    pnlStatus->setText(QLatin1Char(' ') + text);
    // The status line's accessible name follows its text, so a screen reader hears the new target.
    NameAfterCaption(*pnlStatus, pnlStatus->text());
}

void THtmlPopupForm::ViewerHotSpotClick(const QString& target, bool& handled)
{
    // Only anchors and the web, mail and close targets are decided here; any other target leaves
    // handled as the viewer passed it.
    const QString trimmed = target.trimmed();
    // An anchor in the page, even with spaces around it, is left to the viewer.
    if (!trimmed.isEmpty() && trimmed.startsWith(QLatin1Char('#'))) {
        handled = false;  // the viewer scrolls to the anchor
    } else if (target.startsWith(QLatin1String("http://")) || target.startsWith(QLatin1String("https://"))
               || target.startsWith(QLatin1String("mailto:"))) {
        // Web pages and mail addresses go to the desktop's browser and mail
        // program; the viewer shows local pages only. Taken here, so the
        // viewer does not look for them as files.
        handled = true;
        // A link the desktop cannot open gives a message, and the window stays open.
        if (!QDesktopServices::openUrl(QUrl(target)))
            messages.showMessage(tr("unable to log on").toStdString());
    } else if (target == QLatin1String("cmd_closewindow")) {
        // The link the pages label "Close Popup Window". Closing frees the
        // window later, once the click is over.
        handled = true;
        close();
    }
}

void THtmlPopupForm::openLinkPage(const char* page)
{
    // Pages open through ShowHelpPage with this window's own slot, so the page loads in this
    // window.
    ShowHelpPage(help, messages, slot, help.HelpHtmlFolder + page);
}

// Each link opens its page from the help HTML folder; Label12 and Label6 open the same page.
void THtmlPopupForm::Label12Click() { openLinkPage("kestrin.html"); }
void THtmlPopupForm::Label13Click() { openLinkPage("kestrinhowitworks.html"); }
void THtmlPopupForm::Label15Click() { openLinkPage("kestrininstall.html"); }
void THtmlPopupForm::Label16Click() { openLinkPage("kestrinaddrecord.html"); }
void THtmlPopupForm::Label17Click() { openLinkPage("kestrindelrecord.html"); }
void THtmlPopupForm::Label18Click() { openLinkPage("kestrineditrecord.html"); }
void THtmlPopupForm::Label19Click() { openLinkPage("kestrinuninstall.html"); }
void THtmlPopupForm::Label22Click() { openLinkPage("kestrinnewcomputer.html"); }
void THtmlPopupForm::Label20Click() { openLinkPage("whoweare.html"); }
void THtmlPopupForm::Label9Click() { openLinkPage("buy.html"); }
void THtmlPopupForm::Label14Click() { openLinkPage("dl.html"); }
void THtmlPopupForm::Label6Click() { openLinkPage("kestrin.html"); }

void ShowHelpPage(HtmlHelp& help, Messages& messages, QPointer<THtmlPopupForm>& HtmlPopupForm,
                  const std::string& path)
{
    const QString file = QString::fromStdString(path);
    // A missing file is reported before any window is made, so a bad path never opens an empty
    // window.
    if (!QFileInfo(file).isFile()) {
        messages.showMessage(missingPageText(path));
        return;
    }
    // An open window is reused; a new one is made only when the slot is empty.
    const bool created = HtmlPopupForm.isNull();
    if (created)
        HtmlPopupForm = new THtmlPopupForm(help, messages, HtmlPopupForm);
    THtmlPopupForm* form = HtmlPopupForm;
    if (!form->Viewer->LoadFromFile(file)) {
        // A window made just now is deleted again when its page fails to load, which also empties
        // the slot; an existing window is left open.
        if (created)
            delete form;
        ReportError(messages, {QT_TRANSLATE_NOOP("Messages", "Cannot open file \"%1\""), {path}});
        return;
    }
    // A minimised window is restored; either way it is raised and given focus.
    if (form->isMinimized())
        form->showNormal();
    else
        form->show();
    form->raise();
    form->activateWindow();
}

void ShowHelpPage(AppContext& context, const std::string& path)
{
    // Takes the help, the messages and the window slot from the program context.
    ShowHelpPage(context.help, context.messages, context.HtmlPopupForm, path);
}

} // namespace kestrin
