// kestrin-screenshots: pictures of the real windows for the help pages.
//
//   kestrin-screenshots <output folder> <folder holding qvpgs.hgz and qvimg.hgz>
//
// Builds the windows offscreen on a throw-away data folder holding a few
// sample events, grabs them and writes PNG files named as the help pages
// refer to them. tests/help/test_help_pictures compares a fresh take with
// help/pages/images; `cmake --build build --target help-pictures` retakes them.
#include "components/DateEdit.h"
#include "components/EntEdit.h"
#include "components/ListBox.h"
#include "components/Look.h"
#include "forms/AppContext.h"
#include "forms/ComingUp.h"
#include "forms/ConfigureFrm.h"
#include "forms/Exchange.h"
#include "forms/MainEdit.h"
#include "forms/NewFrm.h"
#include "forms/HTMLpopup.h"
#include "platform/qt/QtSystemInfo.h"
#include "store/DateTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

using namespace kestrin;

class ShotSystem : public QtSystemInfo {
public:
    ShotSystem(std::string documents, std::string executable)
        : documents(std::move(documents)), executable(std::move(executable))
    {
    }
    std::optional<std::string> documentsFolder() override { return documents; }
    std::string executablePath() override { return executable; }
    std::string logonName() override { return "morgan"; }
    LocaleDates localeDates() override { return LocaleDates{"m/d/yyyy"}; }
    CivilDate today() override { return {2026, 12, 12}; }

private:
    std::string documents, executable;
};

class QuietMessages : public Messages {
public:
    void showMessage(const std::string& text) override { std::fprintf(stderr, "message: %s\n", text.c_str()); }
    MsgAnswer messageDialog(const std::string& text, MsgIcon, MsgButtons) override
    {
        std::fprintf(stderr, "dialog: %s\n", text.c_str());
        return MsgAnswer::Ok;
    }
    void errorReport(const std::string& text) override { std::fprintf(stderr, "error: %s\n", text.c_str()); }
};

// The pictures show the English help pages' windows and must come out the
// same on every machine and run: offscreen, in the C locale (a Japanese or
// Arabic locale picks other fonts and layouts), at one scale, with Qt's own
// style and palette whatever the user's desktop asks for.
void sameSurroundings()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    for (const char* name : {"LANGUAGE", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
                             "QT_FONT_DPI", "QT_STYLE_OVERRIDE", "QT_QPA_PLATFORMTHEME"})
        qunsetenv(name);
}

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
}

bool save(QWidget& window, const QString& file)
{
    window.show();
    settle();
    if (!window.grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

void addSampleEvents(AppContext& app)
{
    const std::pair<const char*, CivilDate> events[] = {
        {"Anna", {1961, 3, 14}},          {"Ben and Carla", {1990, 6, 2}},
        {"Grandpa Joe", {1938, 11, 30}},  {"Lucy", {2015, 1, 9}},
        {"Mum & Dad wedding", {1972, 9, 23}}, {"Tom", {1988, 12, 25}},
    };
    EventStore& store = app.store;
    for (const auto& [name, date] : events)
        store.StoreNewEvent(name, DateSerial(date));
    store.SetWarnDays(14);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: kestrin-screenshots <output folder> <archive folder>\n");
        return 2;
    }
    sameSurroundings();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrin Editor"));
    InstallFontSubstitutes();
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(out);

    QTemporaryDir documents;
    ShotSystem system(documents.path().toStdString(),
                      QDir(QString::fromLocal8Bit(argv[2])).absoluteFilePath("kestrin-editor").toStdString());
    QuietMessages messages;
    PosixFileOps files;
    AppContext app(system, messages, files);
    SetupFolders(app.where, system, messages, files);
    SetDataPaths(app.where);
    addSampleEvents(app);

    bool ok = true;
    TEditBdayForm editor(app);  // its creation sets up the help as well
    editor.show();
    editor.activateWindow();
    for (int i = 0; i < 50 && editor.lbName->count() == 0; ++i)
        settle();
    ok &= save(editor, out + "/mainwindow.png");
    {
        TNewRecordForm add(app, app.dates, &editor);
        add.edName->setText(QStringLiteral("Lucy"));
        add.edDate->setText(QStringLiteral("1/9/2015"));
        ok &= save(add, out + "/newevent.png");
        add.hide();
    }
    editor.lbName->setCurrentRow(1);
    editor.EditCMD->click();
    settle();
    ok &= save(editor, out + "/editpanel.png");
    editor.EditAbortCMD->click();

    {
        TConfigureForm configure(app, QSize(461, 363), QMargins(2, 2, 2, 2));  // 465 x 367 with its frame
        ok &= save(configure, out + "/configure.png");
    }
    {
        TComingUpForm comingUp(app, &editor);
        comingUp.cbDays->setCurrentIndex(comingUp.cbDays->findData(30));
        ok &= save(comingUp, out + "/comingup.png");
    }
    {
        // An address book's two cards: a birthday, an anniversary and a
        // birthday without a year.
        const ReadResult read = ReadEvents("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Nora Quinn\r\nBDAY:1994-04-18\r\n"
                                           "X-ANNIVERSARY:2019-08-31\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\n"
                                           "FN:Tom\r\nBDAY:1988-12-25\r\nEND:VCARD\r\nBEGIN:VCARD\r\n"
                                           "VERSION:4.0\r\nFN:Uncle Sam\r\nBDAY:--0704\r\nEND:VCARD\r\n",
                                           EventFormat::VCard);
        ImportPlan plan = PlanImport(app.store, read);
        ImportPreviewForm preview(plan, app.dates, &editor);
        ok &= save(preview, out + "/importpreview.png");
    }
    ShowHelpPage(app, app.help.HelpHtmlFolder + "kestrin.html");
    if (app.HtmlPopupForm)
        ok &= save(*app.HtmlPopupForm, out + "/helpwindow.png");
    return ok ? 0 : 1;
}
