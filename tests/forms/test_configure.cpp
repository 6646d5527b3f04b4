// The configure dialog driven through its real controls: what reaches the
// data file and the settings file, and what the user is told.
#include "forms/ConfigureFrm.h"

#include "components/GradPanel.h"
#include "components/RadioGroup.h"
#include "components/SpinEdit.h"
#include "forms/AppContext.h"
#include "forms/HTMLpopup.h"
#include "platform/IniFile.h"
#include "forms/MainEdit.h"
#include "support/EditorFixture.h"
#include "support/FakeMessages.h"
#include "support/FakeSystemInfo.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <climits>
#include <filesystem>
#include <memory>

using namespace kestrin;
using kestrin::test::FakeMessages;
using kestrin::test::FakeSystemInfo;
using kestrin::test::TempDir;
using kestrin::test::readText;
using kestrin::test::writeText;
namespace fs = std::filesystem;

namespace {

const char* const kInvalid = "invalid setting. reverting to default";

// WarnDays as the data file's first record holds it (bytes 36..39, little-endian).
std::int32_t fileWarnDays(const std::string& path)
{
    // Fewer than 40 bytes means the file holds no complete first record, as after saving a store
    // with no events; INT_MIN is then returned, a value no test expects to match.
    const std::string bytes = readText(path);
    if (bytes.size() < 40)
        return INT_MIN;
    std::uint32_t v = 0;
    // Starts at byte 39 and shifts each earlier byte in below it, so bytes 01 02 00 00 at 36..39
    // give 0x00000201, which is 513.
    for (int i = 3; i >= 0; --i)
        v = v << 8 | std::uint8_t(bytes[36 + std::size_t(i)]);
    // The cast reinterprets the unsigned bits as signed, so bytes FF FF FF FF read as -1.
    return std::int32_t(v);
}

// A data folder of its own with two events and 30 days of warning, the data
// file dated an hour back so that a rewrite shows in its time as well.
struct Fixture {
    // Each fixture owns a fresh temporary folder, used both as the documents folder the fake
    // system reports and as the data folder.
    TempDir dir;
    FakeSystemInfo system;
    FakeMessages messages;
    PosixFileOps files;
    // Declared last, so it is destroyed before the fakes and file operations it was built from.
    std::unique_ptr<AppContext> app;

    // Passing 0 gives an empty store that still has its warning days set, which
    // daysWaitInSlotZeroWhileTheStoreIsEmpty relies on.
    explicit Fixture(int events = 2)
    {
        system.documents = dir.folder();
        app = std::make_unique<AppContext>(system, messages, files);
        // The data folder is set and the paths are updated before any event is stored, so the
        // store writes into the temporary folder.
        app->where.DataFolder = dir.folder();
        SetDataPaths(app->where);
        EventStore& store = app->store;
        for (int i = 0; i < events; ++i)
            store.StoreNewEvent(i == 0 ? "Ann" : "Bob", 45000.0 + i);
        // Thirty days differs from the default of 14 that the invalid-input tests expect, so a
        // reset to the default is visible.
        store.SetWarnDays(30);
        // With the time set an hour back, a rewrite made within the same second still changes the
        // file's time, so the tests that compare times detect any save.
        fs::last_write_time(dataFile(), fs::last_write_time(dataFile()) - std::chrono::hours(1));
    }
    const std::string& dataFile() const { return app->where.DataFileName; }
    const std::string& settingsFile() const { return app->where.SettingsIniName; }
    // By default for a main window of 473 x 382 pixels with its frame, the
    // frame the offscreen platform puts around every window.
    std::unique_ptr<TConfigureForm> open(QSize mainClientSize = {469, 378}, QMargins mainFrame = {2, 2, 2, 2})
    {
        // The defaults give an outer size of 469 + 2 + 2 by 378 + 2 + 2, which is 473 by 382, the
        // size takesMainWindowSizeWithGradientBackground expects.
        auto form = std::make_unique<TConfigureForm>(*app, mainClientSize, mainFrame);
        form->show();
        // A window that is never exposed only warns, so the test continues and fails at its own
        // checks.
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("the dialog was not shown");
        return form;
    }
};

void typeDays(TConfigureForm& form, const QString& text)
{
    // The spin box gets focus first so the key clicks reach it. Selecting all and pressing
    // backspace empties it, so the new text replaces the old value instead of adding to it.
    form.Spin1->setFocus();
    form.Spin1->selectAll();
    QTest::keyClick(form.Spin1, Qt::Key_Backspace);
    // The text is typed key by key, so the edit's own input rules apply; where a row needs text
    // those rules would refuse, the test calls setText instead.
    QTest::keyClicks(form.Spin1, text);
}

void clickAccept(TConfigureForm& form)
{
    // A real mouse click moves focus from the spin box onto the button, unlike
    // QAbstractButton::click, which the rows where focus stays in the edit use.
    QTest::mouseClick(form.AcceptCMD, Qt::LeftButton);
}

std::string iniValue(const Fixture& f, const char* key)
{
    // With "<missing>" as the default, an absent key shows up plainly in a failed comparison.
    return IniFile(f.settingsFile()).readString("OPTIONS", key, "<missing>");
}

} // namespace

class TestConfigure : public QObject {
    Q_OBJECT
private slots:
    void opensWithCurrentValues();
    void unchangedDaysLeaveDataFileUntouched();
    void invalidDaysStoreTheDefault_data();
    void invalidDaysStoreTheDefault();
    void validDaysAreStoredUnchanged_data();
    void validDaysAreStoredUnchanged();
    void enterNeitherAcceptsNorCancels();
    void showSettingsKeepTheirLowEightBits_data();
    void showSettingsKeepTheirLowEightBits();
    void freshStartCreatesSettingsFileWithBothKeys();
    void closingWithoutAcceptSavesNothing_data();
    void closingWithoutAcceptSavesNothing();
    void daysWaitInSlotZeroWhileTheStoreIsEmpty();
    void failedSettingsWriteKeepsDialogOpen();
    void takesMainWindowSizeWithGradientBackground();
    void menuAndTabOrder();
    void helpContentsOpensTheContentsPage();
    void helpMenuOpensTheDataLocationAndAboutDialogs();
    void mainWindowConfigureCommand();
    void configArgumentEndsProgramWhenDialogCloses();
};

void TestConfigure::opensWithCurrentValues()
{
    Fixture f;
    // The settings are written before the dialog opens, so the values must reach both the context
    // and the radio groups when it opens.
    writeText(f.settingsFile(), "[OPTIONS]\nShow On Startup=1\nShow When Idle=2\n");
    auto form = f.open();
    QCOMPARE(form->WarnDaysOnOpen, 30);
    QCOMPARE(form->Spin1->value(), 30);
    QCOMPARE(form->rgShowOnStartup->ItemIndex(), 1);
    QCOMPARE(form->rgShowWhenIdle->ItemIndex(), 2);
    QCOMPARE(f.app->ShowOnStartup, 1);
    QCOMPARE(f.app->ShowWhenIdle, 2);
    QVERIFY(f.messages.log.empty());
}

// Accepting the days of warning as they were, or changed and changed back,
// leaves the data file's bytes and time alone; the show settings are still
// written.
void TestConfigure::unchangedDaysLeaveDataFileUntouched()
{
    // The second pass changes the days to 45 and back to 30. Only the value at Accept matters, not
    // whether the edit was touched, and the data file must keep both its bytes and its time.
    for (bool changeBack : {false, true}) {
        Fixture f;
        const std::string before = readText(f.dataFile());
        const auto time = fs::last_write_time(f.dataFile());
        auto form = f.open();
        if (changeBack) {
            typeDays(*form, "45");
            typeDays(*form, "30");
        }
        // Only the idle choice changes, so finding Show On Startup written as 0 shows that
        // unchanged show settings are written too.
        form->rgShowWhenIdle->button(1)->click();
        clickAccept(*form);
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QVERIFY(readText(f.dataFile()) == before);
        QVERIFY(fs::last_write_time(f.dataFile()) == time);
        QCOMPARE(iniValue(f, "Show When Idle"), std::string("1"));
        QCOMPARE(iniValue(f, "Show On Startup"), std::string("0"));
        QVERIFY(f.messages.log.empty());
    }
}

void TestConfigure::invalidDaysStoreTheDefault_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("setDirectly");  // text the edit's own checks would refuse
    QTest::addColumn<bool>("byMouse");      // false: the button is pressed without leaving the edit
    QTest::newRow("zero") << "0" << false << true;
    QTest::newRow("negative") << "-5" << false << true;
    // INT_MIN is a valid 32-bit number but not a positive one, so it is treated like zero and the
    // negative values.
    QTest::newRow("smallest 32-bit") << "-2147483648" << false << true;
    QTest::newRow("cleared, focus leaves the edit") << "" << false << true;
    QTest::newRow("cleared, focus stays") << "" << false << false;
    QTest::newRow("lone minus sign") << "-" << false << true;
    QTest::newRow("not a number") << "12x" << true << false;
    // 2147483648 is INT_MAX + 1, the first value that does not fit.
    QTest::newRow("beyond 32 bits") << "2147483648" << true << false;
    QTest::newRow("beyond 32 bits, typed") << "9999999999" << false << true;
    QTest::newRow("beyond 32 bits, typed, focus stays") << "2147483648" << false << false;
    QTest::newRow("below 32 bits, typed") << "-2147483649" << false << true;
}

void TestConfigure::invalidDaysStoreTheDefault()
{
    QFETCH(QString, typed);
    QFETCH(bool, setDirectly);
    QFETCH(bool, byMouse);
    Fixture f;
    auto form = f.open();
    // The text goes straight into the spin box's inner line edit, so the spin box's checks on key
    // presses are skipped.
    if (setDirectly)
        form->Spin1->findChild<QLineEdit*>()->setText(typed);
    else
        typeDays(*form, typed);
    QCOMPARE(form->Spin1->findChild<QLineEdit*>()->text(), typed);  // taken as typed, never cut
    // Without the mouse, the button is clicked while focus is still in the edit, so the dialog has
    // to read the days before focus leaves the edit.
    if (byMouse)
        clickAccept(*form);
    else
        form->AcceptCMD->click();
    // Exactly one simple message is shown, then the default of 14 reaches the store, the record in
    // slot 0 and the file's bytes, and the dialog still closes as accepted.
    QCOMPARE(f.messages.texts(), std::vector<std::string>{kInvalid});
    QCOMPARE(f.messages.log[0].kind, FakeMessages::Kind::Simple);
    QCOMPARE(f.app->store.warnDays(), 14);
    QCOMPARE(f.app->store.record(0).WarnDays(), 14);
    QCOMPARE(fileWarnDays(f.dataFile()), 14);
    QCOMPARE(form->result(), int(QDialog::Accepted));
}

void TestConfigure::validDaysAreStoredUnchanged_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("a year") << "365" << 365;
    // INT_MAX is the top of the accepted range; one more is the "beyond 32 bits" invalid row.
    QTest::newRow("largest 32-bit") << "2147483647" << INT_MAX;
}

void TestConfigure::validDaysAreStoredUnchanged()
{
    QFETCH(QString, typed);
    QFETCH(int, expected);
    Fixture f;
    const std::string before = readText(f.dataFile());
    auto form = f.open();
    typeDays(*form, typed);
    clickAccept(*form);
    QVERIFY(f.messages.log.empty());
    QCOMPARE(f.app->store.warnDays(), expected);
    QCOMPARE(fileWarnDays(f.dataFile()), expected);
    // Only the days changed: the rest of the file is as it was.
    const std::string after = readText(f.dataFile());
    QCOMPARE(after.size(), before.size());
    // Bytes 0..35 and everything from byte 40 on must match, so only the four WarnDays bytes at
    // 36..39 may differ.
    QVERIFY(after.substr(0, 36) == before.substr(0, 36));
    QVERIFY(after.substr(40) == before.substr(40));
}

void TestConfigure::enterNeitherAcceptsNorCancels()
{
    Fixture f;
    const std::string before = readText(f.dataFile());
    auto form = f.open();
    typeDays(*form, "20");
    // Return and Enter are pressed in the spin box and then on each button; none of them may
    // accept or cancel the dialog.
    QTest::keyClick(form->Spin1, Qt::Key_Return);
    QTest::keyClick(form->Spin1, Qt::Key_Enter);
    for (QPushButton* button : {form->AcceptCMD, form->CancelCMD}) {
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        // This is checked after the key press because a focused push button in a QDialog can
        // become the default button through autoDefault.
        QVERIFY(!button->isDefault());
    }
    QVERIFY(form->isVisible());
    // The dialog is still visible with a result of 0, so it was neither accepted nor closed.
    QCOMPARE(form->result(), 0);
    QVERIFY(f.messages.log.empty());
    QCOMPARE(f.app->store.warnDays(), 30);
    QVERIFY(readText(f.dataFile()) == before);
}

void TestConfigure::showSettingsKeepTheirLowEightBits_data()
{
    QTest::addColumn<QString>("stored");  // empty: no such key
    QTest::addColumn<int>("variable");    // the value after reading
    QTest::addColumn<int>("item");        // the item chosen
    QTest::addColumn<QString>("written"); // after Accept
    QTest::newRow("two") << "2" << 2 << 2 << "2";
    // The value is read as 3, but the groups only have items 0..2, so the last item is selected
    // and 2 is written back.
    QTest::newRow("three selects the last") << "3" << 3 << 2 << "2";
    // Only the low eight bits are kept, so 256, which is 0x100, reads as 0.
    QTest::newRow("256 reads as 0") << "256" << 0 << 0 << "0";
    // -1 has all bits set, so its low eight bits give 255; that is past the last item, so item 2
    // is selected.
    QTest::newRow("-1 reads as 255") << "-1" << 255 << 2 << "2";
    QTest::newRow("hexadecimal") << "0x1" << 1 << 1 << "1";
    // The current value on a fresh context is 0, so 0 remains when the text or the key is
    // unusable.
    QTest::newRow("not a number keeps the current value") << "many" << 0 << 0 << "0";
    QTest::newRow("missing key keeps the current value") << "" << 0 << 0 << "0";
}

void TestConfigure::showSettingsKeepTheirLowEightBits()
{
    QFETCH(QString, stored);
    QFETCH(int, variable);
    QFETCH(int, item);
    QFETCH(QString, written);
    Fixture f;
    // The unrelated Sort by key must survive, which shows that Accept rewrites only its own two
    // keys.
    std::string ini = "[OPTIONS]\nSort by=1\n";
    if (!stored.isEmpty())
        ini += "Show On Startup=" + stored.toStdString() + "\nShow When Idle=" + stored.toStdString() + "\n";
    writeText(f.settingsFile(), ini);
    auto form = f.open();
    QCOMPARE(int(f.app->ShowOnStartup), variable);
    QCOMPARE(int(f.app->ShowWhenIdle), variable);
    QCOMPARE(form->rgShowOnStartup->ItemIndex(), item);
    QCOMPARE(form->rgShowWhenIdle->ItemIndex(), item);
    clickAccept(*form);
    QCOMPARE(QString::fromStdString(iniValue(f, "Show On Startup")), written);
    QCOMPARE(QString::fromStdString(iniValue(f, "Show When Idle")), written);
    QCOMPARE(iniValue(f, "Sort by"), std::string("1"));  // other keys stay
}

void TestConfigure::freshStartCreatesSettingsFileWithBothKeys()
{
    Fixture f;
    // The fixture writes no settings file, so Accept must create it along with its section and
    // both keys.
    QVERIFY(!fs::exists(f.settingsFile()));
    auto form = f.open();
    QCOMPARE(form->rgShowOnStartup->ItemIndex(), 0);
    QCOMPARE(form->rgShowWhenIdle->ItemIndex(), 0);
    clickAccept(*form);
    const std::string text = readText(f.settingsFile());
    // On failure, QVERIFY2 prints the whole file text.
    QVERIFY2(text.find("[OPTIONS]") != std::string::npos, text.c_str());
    QVERIFY2(text.find("Show On Startup=0") != std::string::npos, text.c_str());
    QVERIFY2(text.find("Show When Idle=0") != std::string::npos, text.c_str());
}

void TestConfigure::closingWithoutAcceptSavesNothing_data()
{
    // How the dialog is closed: 0 is Cancel by mouse, 1 is the File, Exit action, 2 is close() and
    // 3 is the Escape key.
    QTest::addColumn<int>("how");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("File, Exit") << 1;
    QTest::newRow("close box") << 2;
    QTest::newRow("Escape") << 3;
}

void TestConfigure::closingWithoutAcceptSavesNothing()
{
    QFETCH(int, how);
    Fixture f;
    writeText(f.settingsFile(), "[OPTIONS]\nShow On Startup=1\nShow When Idle=1\n");
    const std::string data = readText(f.dataFile());
    const auto time = fs::last_write_time(f.dataFile());
    const std::string settings = readText(f.settingsFile());
    auto form = f.open();
    // All three controls are changed before closing, so any save would show in the files or the
    // context.
    typeDays(*form, "99");
    form->rgShowOnStartup->button(2)->click();
    form->rgShowWhenIdle->button(0)->click();
    switch (how) {
    case 0: QTest::mouseClick(form->CancelCMD, Qt::LeftButton); break;
    case 1: form->Exit1->trigger(); break;
    case 2: form->close(); break;
    // Escape is sent to the focused Cancel button, and QDialog turns it into a reject.
    case 3: QTest::keyClick(form->CancelCMD, Qt::Key_Escape); break;
    }
    QVERIFY(!form->isVisible());
    QCOMPARE(form->result(), int(QDialog::Rejected));
    QVERIFY(readText(f.dataFile()) == data);
    QVERIFY(fs::last_write_time(f.dataFile()) == time);
    QVERIFY(readText(f.settingsFile()) == settings);
    QCOMPARE(f.app->store.warnDays(), 30);
    QCOMPARE(f.app->ShowOnStartup, 1);
    QCOMPARE(f.app->ShowWhenIdle, 1);
}

// With no events the new days value waits in slot 0 of the records in
// memory; the rewritten file holds no record until the first event is added.
void TestConfigure::daysWaitInSlotZeroWhileTheStoreIsEmpty()
{
    // No events: the store is empty, but the fixture still sets 30 warning days.
    Fixture f(0);
    auto form = f.open();
    typeDays(*form, "21");
    clickAccept(*form);
    QCOMPARE(f.app->store.warnDays(), 21);
    QCOMPARE(f.app->store.record(0).WarnDays(), 21);
    // The rewritten file is empty, so fileWarnDays would return INT_MIN at this point.
    QCOMPARE(fs::file_size(f.dataFile()), std::uintmax_t(0));
    // Adding the first event and saving moves the waiting value of 21 into the first record on
    // disk.
    f.app->store.StoreNewEvent("Cleo", 45100.0);
    f.app->store.SaveFile();
    QCOMPARE(fileWarnDays(f.dataFile()), 21);
}

// A settings file that cannot be written (here its folder is a plain file)
// reaches the error report with its path; the dialog stays open, and the
// user can still cancel.
void TestConfigure::failedSettingsWriteKeepsDialogOpen()
{
    Fixture f;
    // A plain file named blocker in the temporary folder; the settings path under it cannot be
    // created, so the write fails.
    const std::string blocker = f.dir.folder() + "blocker";
    writeText(blocker, "not a folder");
    f.app->where.SettingsIniName = blocker + "/kestrin.ini";
    auto form = f.open();
    form->rgShowOnStartup->button(1)->click();
    clickAccept(*form);
    QCOMPARE(f.messages.log.size(), std::size_t(1));
    QCOMPARE(f.messages.log[0].kind, FakeMessages::Kind::ErrorReport);
    // The error report names the settings path that could not be written.
    QCOMPARE(f.messages.log[0].text, "Unable to write to " + f.settingsFile());
    QVERIFY(form->isVisible());
    QCOMPARE(form->result(), 0);
    // Cancel is clicked without any mouse event, and the dialog must then close.
    QMetaObject::invokeMethod(form->CancelCMD, &QPushButton::click);
    QVERIFY(!form->isVisible());
}

void TestConfigure::takesMainWindowSizeWithGradientBackground()
{
    Fixture f;
    auto form = f.open();
    // The outer size, frame included, is the main window's; the gradient
    // panel fills the client area below the menu.
    QCOMPARE(form->frameGeometry().size(), QSize(473, 382));
    // Should the main window's frame not be known, the dialog's own stands in.
    QCOMPARE(f.open({469, 378}, {})->frameGeometry().size(), QSize(473, 382));
    // The menu's height offsets the panel: it must start right below the menu and fill the rest of
    // the dialog.
    const int menu = form->MainMenu1->height();
    QVERIFY(menu > 0);
    QCOMPARE(form->GradPanel1->geometry(), QRect(0, menu, form->width(), form->height() - menu));
    // The gradient runs vertically from navy (0, 0, 128) to blue (0, 0, 255).
    QCOMPARE(form->GradPanel1->BeginColor(), RGBColor(0, 0, 128));
    QCOMPARE(form->GradPanel1->EndColor(), RGBColor(0, 0, 255));
    QCOMPARE(form->GradPanel1->GradientStyle(), TGradientStyle::gsVertical);
    const QImage shot = form->grab().toImage();
    // Between the controls the navy-to-blue gradient shows.
    const QRgb top = shot.pixel(5, form->MainMenu1->height() + 5);
    const QRgb bottom = shot.pixel(5, shot.height() - 5);
    QVERIFY(qRed(top) == 0 && qGreen(top) == 0 && qBlue(top) < 140);
    QVERIFY(qRed(bottom) == 0 && qGreen(bottom) == 0 && qBlue(bottom) > 240);
}

void TestConfigure::menuAndTabOrder()
{
    Fixture f;
    auto form = f.open();
    // The title starts with a space, & marks a mnemonic letter, and && shows a literal ampersand.
    QCOMPARE(form->windowTitle(), QString(" Configure Kestrin"));
    QCOMPARE(form->Exit1->text(), QString("E&xit"));
    for (QAction* help : {form->WhereisMyData1, form->AboutKestrin1})
        QVERIFY(help->isEnabled());
    QCOMPARE(form->AcceptCMD->text(), QString(" &Accept  Settings"));
    QCOMPARE(form->rgShowWhenIdle->title(), QString("Show When Idle && Date is Impending"));

    // The dialog must be active for focusWidget to report its widgets; the spin box starts with
    // focus, and Tab then goes to Accept, Cancel and the first start-up choice.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QCOMPARE(QApplication::focusWidget(), form->Spin1);
    const QWidget* expected[] = {form->AcceptCMD, form->CancelCMD, form->rgShowOnStartup->button(0)};
    for (const QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void TestConfigure::helpMenuOpensTheDataLocationAndAboutDialogs()
{
    Fixture f;
    auto form = f.open();
    struct Item {
        QAction* action;
        const char* dialogClass;
    };
    for (const Item& item : {Item{form->WhereisMyData1, "kestrin::TDataLocForm"},
                             Item{form->AboutKestrin1, "kestrin::TAboutBox"}}) {
        QString opened;
        // The timer is queued before trigger. trigger runs the modal dialog's own event loop,
        // where the timer fires, records the class name and closes the dialog, which lets trigger
        // return.
        QTimer::singleShot(0, form.get(), [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        item.action->trigger();
        // The class name includes the kestrin namespace.
        QCOMPARE(opened, QString::fromLatin1(item.dialogClass));
    }
    QVERIFY(f.messages.log.empty());
}

void TestConfigure::helpContentsOpensTheContentsPage()
{
    Fixture f;
    // The help folder points inside the temporary folder, where no pages exist yet.
    f.app->help.HelpHtmlFolder = f.dir.folder() + "html/";
    const std::string contents = f.app->help.HelpHtmlFolder + "kestrin.html";
    auto form = f.open();
    QVERIFY(form->HelpContents1->isEnabled());
    // Without the page, a message that starts with its path is shown and no popup is created.
    form->HelpContents1->trigger();  // no pages yet
    QCOMPARE(f.messages.log.size(), size_t(1));
    QVERIFY(f.messages.log[0].text.starts_with("The file " + contents + " Doesn't exist"));
    QVERIFY(f.app->HtmlPopupForm.isNull());

    fs::create_directories(f.app->help.HelpHtmlFolder);
    writeText(contents, "<title>Kestrin</title>Contents");
    form->HelpContents1->trigger();
    QVERIFY(f.app->HtmlPopupForm);
    QVERIFY(f.app->HtmlPopupForm->isVisible());
    // The popup and the dialog are not ancestors of each other, and the dialog is window modal.
    QVERIFY(!f.app->HtmlPopupForm->isAncestorOf(form.get()) && !form->isAncestorOf(f.app->HtmlPopupForm));
    QCOMPARE(form->windowModality(), Qt::WindowModal);
    // The popup is deleted here, before the fixture's context goes away.
    delete f.app->HtmlPopupForm.data();
}

// The main window's Configure command opens the dialog at the main window's
// outer size; what is accepted there reaches the data file.
void TestConfigure::mainWindowConfigureCommand()
{
    kestrin::test::EditorFixture f;
    // Two events with 14 days of warning are written before the main window is shown.
    f.writeEvents({{"Ann", {2000, 5, 1}}, {"Bob", {1990, 7, 2}}}, 14);
    f.showAndActivate();
    QVERIFY(f.form->Configure1->isEnabled());
    bool seen = false;
    QSize dialogSize;
    // The callback receives the modal dialog that is shown; any dialog other than the configure
    // one is closed so that trigger returns.
    kestrin::test::whenModalShown(
        [&](QWidget& dialog) {
            auto* form = qobject_cast<TConfigureForm*>(&dialog);
            if (!form) {
                dialog.close();
                return;
            }
            dialogSize = form->frameGeometry().size();
            typeDays(*form, "45");
            clickAccept(*form);
        },
        &seen);
    f.form->Configure1->trigger();
    QVERIFY(seen);
    // The dialog's outer size must equal the main window's outer size.
    QCOMPARE(dialogSize, f.form->frameGeometry().size());
    QCOMPARE(f.context->store.warnDays(), 45);
    QCOMPARE(fileWarnDays(f.context->where.DataFileName), 45);
    QVERIFY(f.form->isVisible());
    QVERIFY(f.messages.log.empty());
}

// Started with "Config" and events, the program opens the dialog at once and
// ends when it closes, here after an accept that changed the days.
void TestConfigure::configArgumentEndsProgramWhenDialogCloses()
{
    // The program is started with the Config argument.
    kestrin::test::EditorFixture f({"Config"});
    f.writeEvents({{"Ann", {2000, 5, 1}}}, 14);
    bool seen = false;
    // The callback is registered before showAndActivate, because with Config the dialog opens
    // while the program starts.
    kestrin::test::whenModalShown(
        [](QWidget& dialog) {
            if (auto* form = qobject_cast<TConfigureForm*>(&dialog)) {
                typeDays(*form, "60");
                clickAccept(*form);
            } else {
                dialog.close();
            }
        },
        &seen);
    f.showAndActivate();
    QVERIFY(seen);
    // Once the dialog closes, the main window is no longer visible, and the accepted 60 days are
    // in the file.
    QVERIFY(!f.form->isVisible());
    QCOMPARE(fileWarnDays(f.context->where.DataFileName), 60);
}

QTEST_MAIN(TestConfigure)
#include "test_configure.moc"
