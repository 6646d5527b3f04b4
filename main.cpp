// Kestrin Editor: reads the command line, creates the main window and runs the
// message loop until it closes.
#include "components/Look.h"
#include "forms/AppContext.h"
#include "forms/BookCommands.h"
#include "forms/CommandLine.h"
#include "forms/Guard.h"
#include "forms/MainEdit.h"
#include "forms/SingleEditor.h"
#include "forms/Translations.h"
#include "platform/qt/QtMessages.h"
#include "platform/qt/QtSystemInfo.h"

#include <QApplication>
#include <QFileInfo>

namespace {

// --upcoming: the listing of the real data file, then the program ends.
int listUpcoming(const kestrin::CommandLine& line)
{
    kestrin::QtSystemInfo system;
    kestrin::PosixFileOps files;
    const QString program = QFileInfo(QCoreApplication::arguments().value(0)).fileName();
    return kestrin::ReportCommandLine(kestrin::ListUpcoming(line.upcomingDays, system, files, program));
}

// --address-book-add, -list and -update: no window.
int runBookCommand(const kestrin::CommandLine& line)
{
    kestrin::QtSystemInfo system;
    kestrin::PosixFileOps files;
    const QString program = QFileInfo(QCoreApplication::arguments().value(0)).fileName();
    return kestrin::ReportCommandLine(
        kestrin::RunBookCommand(line, system, files, program, kestrin::ReadPasswordLine));
}

} // namespace

int main(int argc, char* argv[])
{
    kestrin::SetApplicationIdentity();
    {
        // --help, --version and --upcoming need no display: they are answered
        // before the window system is reached, and --help and --version before
        // any file is touched; --upcoming only reads the data file. So is an
        // option neither the program nor the window system knows.
        QCoreApplication early(argc, argv);
        // Their texts in the user's language, as the windows'.
        kestrin::InstallTranslations(early, QCoreApplication::applicationDirPath());
        const kestrin::CommandLine line =
            kestrin::ReadCommandLine(QCoreApplication::arguments(), kestrin::QtOptions::Pending);
        if (line.exitStatus)
            return kestrin::ReportCommandLine(line);
        if (line.upcoming)
            return listUpcoming(line);
        if (line.book != kestrin::BookCommand::None)
            return runBookCommand(line);
    }

    QApplication app(argc, argv);
    // The user's language (LANGUAGE first, then the locale) before any text is made.
    kestrin::InstallTranslations(app, QCoreApplication::applicationDirPath());
    const kestrin::CommandLine line = kestrin::ReadCommandLine(QApplication::arguments(), kestrin::QtOptions::Removed);
    if (line.exitStatus)
        return kestrin::ReportCommandLine(line);

    // The application help file name; the help key opens the help contents.
    app.setProperty("helpFile", QStringLiteral("KESTRIN.HLP"));
    kestrin::InstallFontSubstitutes();

    kestrin::QtSystemInfo system;
    kestrin::QtMessages messages;

    // One editor per data folder, decided before any file is read or written.
    kestrin::SingleEditor single(QString::fromStdString(kestrin::DataFolderPath(system)));
    if (!single.lock()) {
        using Request = kestrin::SingleEditor::Request;
        if (single.heldByAnother()
            && single.bringRunningToFront(3000, line.configure ? Request::Configure : Request::Front))
            return 0;
        messages.showMessage(single.refusalText().toStdString());
        return 1;
    }

    kestrin::PosixFileOps files;
    kestrin::AppContext context(system, messages, files, line.arguments);
    context.configureAtStart = line.configure;

    kestrin::TEditBdayForm form(context);
    messages.setMainWindow(&form);
    form.show();
    form.activateWindow();
    single.answerRequests(&form);
    QObject::connect(&single, &kestrin::SingleEditor::configureRequested, &form,
                     kestrin::Guarded(messages, [&form] { form.ConfigureRequested(); }));
    QObject::connect(&single, &kestrin::SingleEditor::updateRequested, &form,
                     kestrin::Guarded(messages, [&form] { form.UpdateAddressBooksNow(); }));
    form.StartAddressBookUpdates();
    return app.exec();
}
