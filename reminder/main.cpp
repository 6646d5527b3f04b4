// kestrin-reminder: reminds of the coming events of Kestrin Editor's list,
// once per session, started at login.
#include "platform/qt/QtSystemInfo.h"
#include "platform/qt/Translations.h"
#include "reminder/Autostart.h"
#include "reminder/ReminderCommandLine.h"
#include "reminder/ReminderService.h"
#include "reminder/ReminderTexts.h"
#include "reminder/SessionLock.h"
#include "reminder/SettingsWindow.h"
#include "store/Locations.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>

#include <cstdio>
#include <memory>

namespace {

int report(const kestrin::ReminderCommandLine& line)
{
    const QByteArray out = line.output.toLocal8Bit(), err = line.error.toLocal8Bit();
    std::fwrite(out.constData(), 1, static_cast<std::size_t>(out.size()), stdout);
    std::fwrite(err.constData(), 1, static_cast<std::size_t>(err.size()), stderr);
    return line.exitStatus.value_or(0);
}

// The reminder's texts and Qt's in the user's language, for app's lifetime.
void speakTheUsersLanguage(QCoreApplication& app)
{
    kestrin::InstallTranslations(app, QCoreApplication::applicationDirPath(), QStringLiteral("kestrin-reminder"));
}

bool haveDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("Kestrin Reminder"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTRIN_VERSION_TEXT));
    QCoreApplication::setOrganizationName(QStringLiteral("Ardwell Software"));
    QGuiApplication::setDesktopFileName(QStringLiteral(KESTRIN_REMINDER_ID));
    {
        // --help and --version need no display and touch no file.
        QCoreApplication early(argc, argv);
        speakTheUsersLanguage(early);
        const kestrin::ReminderCommandLine line = kestrin::ReadReminderCommandLine(QCoreApplication::arguments(), true);
        if (line.exitStatus)
            return report(line);
    }

    // Without a display the reminder can still notify over the bus; its
    // own window needs one.
    const bool display = haveDisplay();
    std::unique_ptr<QCoreApplication> app;
    if (display)
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    speakTheUsersLanguage(*app);
    const kestrin::ReminderCommandLine line = kestrin::ReadReminderCommandLine(QCoreApplication::arguments(), false);
    if (line.exitStatus)
        return report(line);
    if (line.autostart) {
        if (const QString failure = kestrin::SetAutostart(*line.autostart); !failure.isEmpty()) {
            kestrin::SayOnStandardError(failure);
            return 1;
        }
        return 0;
    }

    kestrin::QtSystemInfo system;
    if (!system.documentsFolder()) {
        kestrin::SayOnStandardError(QCoreApplication::translate(
            "Reminder", "the documents folder is not known, so the data file cannot be found."));
        return 1;
    }
    kestrin::Locations where;
    where.DataFolder = kestrin::DataFolderPath(system);
    kestrin::SetDataPaths(where);
    kestrin::PosixFileOps files;
    if (line.settings) {
        if (!display) {
            kestrin::SayOnStandardError(
                QCoreApplication::translate("Reminder", "the settings window needs a display"));
            return 1;
        }
        // The settings file needs the data folder, also before the editor first ran.
        QDir().mkpath(QString::fromStdString(where.DataFolder));
        kestrin::SettingsWindow window(files, where.DataFolder + kestrin::kOptionsFileName);
        window.exec();
        return 0;
    }
    kestrin::ReminderService service(system, files, where, line.idleThreshold);
    QObject::connect(&service, &kestrin::ReminderService::finished, app.get(), &QCoreApplication::exit,
                     Qt::QueuedConnection);

    const bool bus = QDBusConnection::sessionBus().isConnected();
    if (line.now || (!bus && !display)) {
        if (!line.now)
            kestrin::SayOnStandardError(
                QCoreApplication::translate("Reminder", "neither a display nor a session bus; the start-up reminder "
                                                        "goes to standard output and the program ends"));
        service.showNow(line.now ? kestrin::Occasion::StartupNow : kestrin::Occasion::Startup);
        return app->exec();
    }

    // One per session: a second start ends at once. A lock that cannot be
    // had at all is said; the reminder then ends too, rather than risk two.
    kestrin::SessionLock lock(QString::fromStdString(where.DataFolder));
    if (!lock.take())
        return lock.heldByAnother() ? 0 : 1;
    if (auto* gui = qobject_cast<QGuiApplication*>(app.get()))
        gui->setQuitOnLastWindowClosed(false);
    service.start();
    return app->exec();
}
