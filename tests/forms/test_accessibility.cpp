// What a screen reader and a keyboard-only user meet in every window: each
// control named as a person would say it, no name of blanks, the rows of the
// main window's lists telling both halves of their event, Tab reaching every
// enabled control once in the windows' order, the help window's links working
// from the keyboard and both lists showing where the focus is.
#include "support/EditorFixture.h"
#include "support/VectorTextList.h"

#include "components/DateEdit.h"
#include "components/EntEdit.h"
#include "components/GlyphButton.h"
#include "components/HtmlViewer.h"
#include "components/LinkLabel.h"
#include "components/ListBox.h"
#include "components/RadioGroup.h"
#include "components/SpinEdit.h"
#include "forms/AboutBx.h"
#include "forms/AddressBooks.h"
#include "forms/ComingUp.h"
#include "forms/ConfigureFrm.h"
#include "forms/DataLoc.h"
#include "forms/Exchange.h"
#include "forms/HTMLpopup.h"
#include "forms/NewFrm.h"
#include "store/Import.h"
#include "store/Interchange.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <functional>
#include <memory>

using namespace kestrin;
using namespace kestrin::test;

namespace {

QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QString spokenName(QObject* object)
{
    QAccessibleInterface* face = accessible(object);
    return face ? face->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// The fixture's main window with two events, shown, and one of the program's
// windows open over it; the window a test looks at and what it holds.
struct OpenWindow {
    EditorFixture f;
    ImportPlan plan;  // what the import preview shows
    UpdatePlan update;  // what the update preview shows
    VectorTextList names, days;  // the lists the address books' dialog keeps in step
    SortedLists lists{names, days, 0, true, {}};
    std::unique_ptr<QWidget> owned;
    QWidget* window = nullptr;
    std::function<void()> dispose;
    ~OpenWindow()
    {
        if (dispose)
            dispose();
    }
};

const QStringList windowNames{"main",      "edit panel", "new event",      "configure",     "data location",
                              "about",     "coming up",  "import preview", "address books", "update preview",
                              "help"};

void openWindow(OpenWindow& w, const QString& name)
{
    EditorFixture& f = w.f;
    f.writeEvents({{"Anna", {1980, 12, 17}}, {"Bob", {1975, 7, 1}}});
    f.showAndActivate();
    QWidget* parent = f.form.get();
    if (name == "main") {
        w.window = parent;
    } else if (name == "edit panel") {
        f.form->lbName->setCurrentRow(0);
        QTest::mouseClick(f.form->EditCMD, Qt::LeftButton);
        QVERIFY(f.form->EditPanel->isVisible());
        w.window = parent;
    } else if (name == "new event") {
        w.owned = std::make_unique<TNewRecordForm>(*f.context, f.context->dates, parent);
    } else if (name == "configure") {
        w.owned = std::make_unique<TConfigureForm>(*f.context, QSize(470, 380), QMargins(), parent);
    } else if (name == "data location") {
        w.owned = std::make_unique<TDataLocForm>(f.context->where, f.context->messages, parent);
    } else if (name == "about") {
        w.owned = std::make_unique<TAboutBox>(f.system.executablePath(), f.context->dates, OsVersion(), parent);
    } else if (name == "coming up") {
        w.owned = std::make_unique<TComingUpForm>(*f.context, parent);
    } else if (name == "import preview") {
        const ReadResult read = ReadEvents("name,date,display_toggle_off\nCleo,1990-05-04,0\nAnna,1980-12-17,0\n",
                                           EventFormat::Csv);
        w.plan = PlanImport(f.context->store, read);
        w.owned = std::make_unique<ImportPreviewForm>(w.plan, f.context->dates, parent);
    } else if (name == "address books") {
        w.owned = std::make_unique<AddressBooksForm>(*f.context, w.lists, parent);
    } else if (name == "update preview") {
        // A contact whose date changed in the book while the user edited it
        // here, a new one, and one whose name the data file cannot hold.
        FollowedBooks followed;
        const int book = followed.add(BookKind::Folder, "/home/anna/Contacts", "").id;
        followed.origins.push_back({book, "uid-anna", "birthday", "Anna", {1980, 12, 16}, "Anna", {1980, 12, 16}});
        const ReadResult read = ReadEvents("BEGIN:VCARD\r\nVERSION:4.0\r\nUID:uid-anna\r\nFN:Anna\r\nBDAY:1980-12-18\r\n"
                                           "END:VCARD\r\nBEGIN:VCARD\r\nVERSION:4.0\r\nUID:uid-cleo\r\nFN:Cleo\r\n"
                                           "BDAY:1990-05-04\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:4.0\r\nUID:uid-l\r\n"
                                           "FN:Łukasz\r\nBDAY:1985-07-01\r\nEND:VCARD\r\n",
                                           EventFormat::VCard);
        w.update = PlanUpdate(f.context->store, followed, book, read);
        QCOMPARE(w.update.count(UpdateAction::Conflict), 1);
        w.owned = std::make_unique<UpdatePreviewForm>(QStringLiteral("/home/anna/Contacts"), w.update,
                                                      f.context->dates, parent);
    } else if (name == "help") {
        ShowHelpPage(*f.context, f.context->help.HelpHtmlFolder + "kestrin.html");
        THtmlPopupForm* help = f.context->HtmlPopupForm;
        QVERIFY(help);
        w.window = help;
        // Gone before the fixture whose context it refers to.
        w.dispose = [help] { delete help; };
    }
    if (w.owned) {
        w.window = w.owned.get();
        w.window->setWindowModality(Qt::ApplicationModal);  // as the program runs its dialogs
    }
    QVERIFY(w.window);
    w.window->show();
    // The main window's own activation, queued when it was shown, may take
    // the focus back once.
    for (int attempt = 0; attempt < 3 && !(QTest::qWait(50), w.window->isActiveWindow()); ++attempt) {
        w.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window));
    }
    QVERIFY(w.window->isActiveWindow());
}

// Every interface below face, face included.
// Roles whose name is what the user typed or the file holds, blanks and all.
bool readsContent(QAccessible::Role role)
{
    return role == QAccessible::Cell || role == QAccessible::TreeItem || role == QAccessible::ListItem
           || role == QAccessible::EditableText;
}

void walk(QAccessibleInterface* face, const std::function<void(QAccessibleInterface*)>& visit)
{
    if (!face || !face->isValid())
        return;
    visit(face);
    for (int i = 0; i < face->childCount(); ++i)
        walk(face->child(i), visit);
}

QString describe(QAccessibleInterface* face)
{
    const QObject* object = face->object();
    return QStringLiteral("%1 \"%2\" (role %3)")
        .arg(object ? QString::fromLatin1(object->metaObject()->className()) + QLatin1Char(' ') + object->objectName()
                    : QStringLiteral("item"),
             face->text(QAccessible::Name))
        .arg(int(face->role()));
}

// Rows whose name nobody can say: the controls the keyboard reaches and the
// roles that stand for no control.
bool unfitRole(QAccessible::Role role)
{
    return role == QAccessible::Client || role == QAccessible::NoRole || role == QAccessible::Grouping
           || role == QAccessible::Pane;
}

// The controls Tab reaches from the first one, in order, until it comes back
// round (or has gone twice as far as there are controls).
QList<QWidget*> tabWalk(QWidget* window, QWidget* first, int limit)
{
    first->setFocus(Qt::TabFocusReason);
    QList<QWidget*> reached;
    QWidget* at = QApplication::focusWidget();
    while (at && reached.size() < limit) {
        reached << at;
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
        if (at == reached.first() || !window->isAncestorOf(at))
            break;
    }
    return reached;
}

QString names(const QList<QWidget*>& widgets)
{
    QStringList out;
    for (QWidget* w : widgets)
        out << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') + spokenName(w);
    return out.join(QLatin1String(", "));
}

// The contrast ratio of two colours (WCAG 2): 1 for the same luminance, 21
// for black on white.
double contrast(QRgb a, QRgb b)
{
    const auto luminance = [](QRgb c) {
        const auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette darkPalette()
{
    QPalette dark;
    const QColor window(45, 45, 48), base(30, 30, 30), button(60, 60, 64), text(230, 230, 230);
    for (auto [role, colour] : {std::pair{QPalette::Window, window}, {QPalette::Base, base},
                                {QPalette::AlternateBase, base}, {QPalette::Button, button},
                                {QPalette::WindowText, text}, {QPalette::Text, text}, {QPalette::ButtonText, text},
                                {QPalette::Highlight, QColor(80, 80, 140)}})
        dark.setColor(role, colour);
    return dark;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void controlsAreNamed_data();
    void controlsAreNamed();
    void focusableObjectsHaveNamesAndRoles_data();
    void focusableObjectsHaveNamesAndRoles();
    void nameListRowsTellTheirDates();
    void tabReachesEveryControlInOrder_data();
    void tabReachesEveryControlInOrder();
    void helpLinksWorkFromTheKeyboard();
    void listsShowTheirFocus_data();
    void listsShowTheirFocus();
};

void TestAccessibility::controlsAreNamed_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("the name list") << "main" << "lbName" << "Events by name";
    QTest::newRow("the date list") << "main" << "lbDate" << "Dates";
    QTest::newRow("a padded button") << "main" << "NewCMD" << "ADD New Event";
    QTest::newRow("the Close button") << "main" << "CloseCMD" << "Close";
    QTest::newRow("a button whose caption changes") << "edit panel" << "EditCMD" << "Edit: Anna";
    QTest::newRow("the edited name") << "edit panel" << "edName" << "Name";
    QTest::newRow("the edited date") << "edit panel" << "edDate" << "Date";
    QTest::newRow("the edited date's box") << "edit panel" << "edDate box" << "Date";
    QTest::newRow("the calendar button") << "edit panel" << "calendar" << "Choose a day";
    QTest::newRow("the toggle") << "edit panel" << "Toggle" << "Display Toggle OFF";
    QTest::newRow("a new name") << "new event" << "edName" << "Name";
    QTest::newRow("a new date") << "new event" << "edDate" << "Date";
    QTest::newRow("the new event's Cancel") << "new event" << "CloseCMD" << "Cancel";
    QTest::newRow("the days of warning") << "configure" << "Spin1" << "Days of warning";
    QTest::newRow("the configure window") << "configure" << "window" << "Configure Kestrin";
    QTest::newRow("a padded group") << "configure" << "rgShowOnStartup" << "Show on Startup";
    QTest::newRow("the data folder's text") << "data location" << "Memo1" << "Your data is kept in:";
    QTest::newRow("the data location window") << "data location" << "window" << "Data Location";
    QTest::newRow("the coming events") << "coming up" << "lvEvents" << "Events coming up";
    QTest::newRow("the previewed events") << "import preview" << "Entries" << "Events in the file";
    QTest::newRow("the books followed") << "address books" << "Books" << "Address books followed";
    QTest::newRow("a book's address") << "address books" << "LocationEdit" << "URL or folder:";
    QTest::newRow("a book's user") << "address books" << "UserEdit" << "User name:";
    QTest::newRow("a book's password") << "address books" << "PasswordEdit" << "Password:";
    QTest::newRow("the changes of a book") << "update preview" << "Entries" << "Changes from the address book";
    QTest::newRow("the help window") << "help" << "window" << "Ardwell";
    QTest::newRow("a help topic") << "help" << "Label13" << "How it Works";
}

// Each name as a screen reader reads it, taken from the widget's own
// accessible interface; labels that stand beside a control are its buddy.
void TestAccessibility::controlsAreNamed()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, name);
    OpenWindow w;
    openWindow(w, window);
    if (QTest::currentTestFailed())
        return;
    QObject* object = nullptr;
    QLabel* label = nullptr;  // the label that names it, where the window shows one
    if (control == "window") {
        object = w.window;
    } else if (auto* main = qobject_cast<TEditBdayForm*>(w.window)) {
        const std::map<QString, QObject*> controls{
            {"lbName", main->lbName},   {"lbDate", main->lbDate},         {"NewCMD", main->NewCMD},
            {"CloseCMD", main->CloseCMD}, {"EditCMD", main->EditCMD},       {"edName", main->edName},
            {"edDate", main->edDate->lineEdit()}, {"edDate box", main->edDate},
            {"calendar", main->edDate->dropButton()}, {"Toggle", main->Toggle}};
        object = controls.at(control);
        if (control == "edName" || control == "edDate") {
            for (QLabel* l : main->EditPanel->findChildren<QLabel*>())
                if (l->buddy() == object)
                    label = l;
            QVERIFY2(label, "no label is the control's buddy");
        }
    } else if (auto* add = qobject_cast<TNewRecordForm*>(w.window)) {
        object = control == "edName"   ? static_cast<QObject*>(add->edName)
                 : control == "edDate" ? static_cast<QObject*>(add->edDate->lineEdit())
                                       : static_cast<QObject*>(add->CloseCMD);
        if (control != "CloseCMD")
            QCOMPARE(static_cast<QObject*>((control == "edName" ? add->Label1 : add->Label2)->buddy()), object);
    } else if (auto* configure = qobject_cast<TConfigureForm*>(w.window)) {
        object = control == "Spin1" ? static_cast<QObject*>(configure->Spin1) : configure->rgShowOnStartup;
        if (control == "Spin1")
            QCOMPARE(static_cast<QObject*>(configure->Label10->buddy()), object);
    } else if (auto* where = qobject_cast<TDataLocForm*>(w.window)) {
        object = where->Memo1;
        QCOMPARE(static_cast<QObject*>(where->Label1->buddy()), object);
    } else if (auto* coming = qobject_cast<TComingUpForm*>(w.window)) {
        object = coming->lvEvents;
    } else if (auto* preview = qobject_cast<PreviewDialog*>(w.window)) {
        object = preview->Entries;
    } else if (auto* books = qobject_cast<AddressBooksForm*>(w.window)) {
        const std::map<QString, QObject*> controls{
            {"Books", books->Books}, {"LocationEdit", books->LocationEdit}, {"UserEdit", books->UserEdit},
            {"PasswordEdit", books->PasswordEdit}};
        object = controls.at(control);
    } else if (auto* help = qobject_cast<THtmlPopupForm*>(w.window)) {
        object = help->findChild<LinkLabel*>(control);
    }
    QVERIFY2(object, qPrintable(control));
    QCOMPARE(spokenName(object), name);
    if (control == "window")
        QVERIFY(accessible(object)->role() == (window == "help" ? QAccessible::Window : QAccessible::Dialog));
    if (window == "help" && control != "window")
        QVERIFY(accessible(object)->role() == QAccessible::Link);
}

void TestAccessibility::focusableObjectsHaveNamesAndRoles_data()
{
    QTest::addColumn<QString>("window");
    for (const QString& name : windowNames)
        QTest::newRow(qPrintable(name)) << name;
}

// The whole tree of each window: whatever the keyboard can reach has a name
// and the role of a control, no name anywhere is only blanks, and no
// caption's padding (" &Cancel ", "E&xit       " in a menu) is read.
void TestAccessibility::focusableObjectsHaveNamesAndRoles()
{
    QFETCH(QString, window);
    OpenWindow w;
    openWindow(w, window);
    if (QTest::currentTestFailed())
        return;
    QStringList faults;
    int focusable = 0;
    walk(accessible(w.window), [&](QAccessibleInterface* face) {
        const QString name = face->text(QAccessible::Name);
        if (!name.isEmpty() && name.trimmed().isEmpty())
            faults << QStringLiteral("named only by blanks: ") + describe(face);
        else if (name != name.trimmed() && !readsContent(face->role()))
            faults << QStringLiteral("read with its padding blanks: ") + describe(face);
        const QAccessible::State state = face->state();
        if (!state.focusable || state.invisible || state.disabled)
            return;
        ++focusable;
        // A cell of a table may be blank: it is read as such, with its row.
        const bool cell = face->role() == QAccessible::Cell || face->role() == QAccessible::TreeItem;
        if (name.trimmed().isEmpty() && !cell)
            faults << QStringLiteral("no name: ") + describe(face);
        if (unfitRole(face->role()))
            faults << QStringLiteral("no control's role: ") + describe(face);
    });
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY(focusable > 0);
}

void TestAccessibility::nameListRowsTellTheirDates()
{
    EditorFixture f({}, "M/d/yyyy");
    f.writeEvents({{"Anna", {1980, 12, 17}}, {"Bob & Co", {1975, 7, 1}}});
    f.showAndActivate();
    QAccessibleInterface* names = accessible(f.form->lbName);
    QAccessibleInterface* dates = accessible(f.form->lbDate);
    QVERIFY(names && dates);
    QStringList nameRows, dateRows;
    walk(names, [&](QAccessibleInterface* face) {
        if (face->role() == QAccessible::ListItem)
            nameRows << face->text(QAccessible::Name);
    });
    walk(dates, [&](QAccessibleInterface* face) {
        if (face->role() == QAccessible::ListItem)
            dateRows << face->text(QAccessible::Name);
    });
    QCOMPARE(nameRows, (QStringList{"Anna, 12/17/1980", "Bob & Co, 7/1/1975"}));
    QCOMPARE(dateRows, (QStringList{"12/17/1980, Anna", "7/1/1975, Bob & Co"}));
    // The rows on screen still show only their own half.
    QCOMPARE(f.listTexts(false), (QStringList{"Anna", "Bob & Co"}));
}

void TestAccessibility::tabReachesEveryControlInOrder_data()
{
    QTest::addColumn<QString>("window");
    for (const QString& name : windowNames)
        QTest::newRow(qPrintable(name)) << name;
}

// From the window's first control, Tab goes through every enabled control
// once, in the window's order, and comes back to the first.
void TestAccessibility::tabReachesEveryControlInOrder()
{
    QFETCH(QString, window);
    OpenWindow w;
    openWindow(w, window);
    if (QTest::currentTestFailed())
        return;
    QList<QWidget*> order;
    if (auto* main = qobject_cast<TEditBdayForm*>(w.window)) {
        order = {main->NewCMD, main->EditCMD, main->DeleteCMD, main->CloseCMD};
        if (main->EditPanel->isVisible())
            order << QList<QWidget*>{main->Toggle, main->edName, main->PostCMD, main->EditAbortCMD,
                                     main->edDate->lineEdit()};
        order << QList<QWidget*>{main->lbName, main->lbDate, main->ByNameCMD, main->BuMonthCMD, main->ByYearCMD};
    } else if (auto* add = qobject_cast<TNewRecordForm*>(w.window)) {
        order = {add->edName, add->edDate->lineEdit(), add->AcceptCMD, add->CloseCMD};
    } else if (auto* configure = qobject_cast<TConfigureForm*>(w.window)) {
        // A group of radio buttons is one stop: its chosen item; the arrow
        // keys choose within it.
        order = {configure->Spin1, configure->AcceptCMD, configure->CancelCMD,
                 configure->rgShowOnStartup->button(configure->rgShowOnStartup->ItemIndex()),
                 configure->rgShowWhenIdle->button(configure->rgShowWhenIdle->ItemIndex())};
    } else if (auto* where = qobject_cast<TDataLocForm*>(w.window)) {
        order = {where->Memo1, where->OpenFolderCMD, where->CopyCMD, where->CloseCMD};
    } else if (auto* about = qobject_cast<TAboutBox*>(w.window)) {
        order = {about->OKButton};
    } else if (auto* coming = qobject_cast<TComingUpForm*>(w.window)) {
        order = {coming->cbDays, coming->lvEvents, coming->PrintCMD, coming->CloseCMD};
    } else if (auto* books = qobject_cast<AddressBooksForm*>(w.window)) {
        // Remove and Update Now are enabled only with a book to act on.
        order = {books->Books,    books->LocationEdit, books->BrowseCMD, books->UserEdit,
                 books->PasswordEdit, books->AddCMD,   books->CloseCMD};
    } else if (auto* preview = qobject_cast<PreviewDialog*>(w.window)) {
        QList<QWidget*> buttons{preview->AcceptCMD, preview->CancelCMD};
        std::sort(buttons.begin(), buttons.end(), [](QWidget* a, QWidget* b) {
            return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
        });
        order = QList<QWidget*>{preview->Entries} + buttons;
    } else if (auto* help = qobject_cast<THtmlPopupForm*>(w.window)) {
        // The topics from the top of the panel down, then the page.
        for (const char* link : {"Label12", "Label13", "Label15", "Label16", "Label17", "Label18", "Label19",
                                 "Label22", "Label20", "Label9", "Label14", "Label6"})
            order << help->findChild<LinkLabel*>(QLatin1String(link));
        order << help->Viewer;
    }
    QVERIFY(!order.isEmpty() && !order.contains(nullptr));
    const QList<QWidget*> reached = tabWalk(w.window, order.first(), 2 * int(order.size()) + 2);
    QVERIFY2(reached == order, qPrintable(QStringLiteral("reached: %1\nwanted:  %2").arg(names(reached), names(order))));
}

// The help window's topics: Tab reaches them from the page's start, Enter
// opens a topic's page, and the topic with the focus shows it.
void TestAccessibility::helpLinksWorkFromTheKeyboard()
{
    OpenWindow w;
    openWindow(w, QStringLiteral("help"));
    if (QTest::currentTestFailed())
        return;
    auto* help = qobject_cast<THtmlPopupForm*>(w.window);
    QVERIFY(help);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(help->Viewer));
    auto* topic = help->findChild<LinkLabel*>(QStringLiteral("Label16"));  // "Add an Event"
    QVERIFY(topic);
    const QImage before = topic->grab().toImage();
    topic->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(topic));
    const QImage focused = topic->grab().toImage();
    QVERIFY2(before != focused, "the topic with the focus looks as it did without it");
    for (const char* page : {"kestrinaddrecord.html", "whoweare.html"}) {
        QFile file(QString::fromStdString(w.f.context->help.HelpHtmlFolder) + QLatin1String(page));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><head><title>A topic</title></head><body><p>A topic.</p></body></html>");
    }
    QTest::keyClick(topic, Qt::Key_Return);
    QTRY_VERIFY(help->Viewer->currentFile().endsWith(QLatin1String("kestrinaddrecord.html")));
    // A screen reader presses a topic the same way.
    auto* overview = help->findChild<LinkLabel*>(QStringLiteral("Label20"));  // "Who We Are"
    QAccessibleInterface* face = accessible(overview);
    QVERIFY(face && face->actionInterface());
    QVERIFY(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(help->Viewer->currentFile().endsWith(QLatin1String("whoweare.html")));
}

void TestAccessibility::listsShowTheirFocus_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("dateList");
    QTest::newRow("names") << false << false;
    QTest::newRow("dates") << false << true;
    QTest::newRow("dark palette, names") << true << false;
    QTest::newRow("dark palette, dates") << true << true;
}

// A list with the keyboard focus looks different from the same list without
// it, and the difference stands out from what it is drawn on (a contrast of
// at least 3 to 1, what is asked of a focus indicator).
void TestAccessibility::listsShowTheirFocus()
{
    QFETCH(bool, dark);
    QFETCH(bool, dateList);
    const QPalette before = QApplication::palette();
    const auto restore = qScopeGuard([before] { QApplication::setPalette(before); });
    if (dark)
        QApplication::setPalette(darkPalette());
    EditorFixture f;
    f.writeEvents({{"Anna", {1980, 12, 17}}, {"Bob", {1975, 7, 1}}, {"Cleo", {1990, 5, 4}}});
    f.showAndActivate();
    ListBox* list = dateList ? f.form->lbDate : f.form->lbName;
    f.form->lbName->setCurrentRow(1);
    f.form->NewCMD->setFocus();
    QTRY_VERIFY(!list->hasFocus());
    const QImage without = list->viewport()->grab().toImage();
    list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(list->hasFocus());
    QCOMPARE(list->currentRow(), 1);
    const QImage with = list->viewport()->grab().toImage();
    QCOMPARE(with.size(), without.size());
    double best = 1;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            best = std::max(best, contrast(with.pixel(x, y), without.pixel(x, y)));
    QVERIFY2(best >= 3.0, qPrintable(QStringLiteral("the focus changes the list by a contrast of %1 at most").arg(best)));
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
