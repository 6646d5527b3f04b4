/*
 * Reads and writes the user's autostart desktop entry for the reminder, at the path
 * AutostartEntryPath gives. AutostartOn only searches the entry's text for the lines that turn it
 * off. SetAutostart builds a whole new entry and hands it to writeFileAtomically.
 */
#include "reminder/Autostart.h"

#include "platform/FileOps.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace kestrin {

namespace {
const QString kEntryName = QStringLiteral("org.ardwell.KestrinReminder.desktop");
}

QString AutostartEntryPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("autostart/") + kEntryName);
}

bool AutostartOn()
{
    QFile entry(AutostartEntryPath());
    // With no readable user entry, the system-wide entry decides, and that counts as on.
    if (!entry.open(QIODevice::ReadOnly))
        return true;
    // Only the first 64 KiB are read, and each key must follow a newline, so a key on the entry's
    // very first line is not seen.
    const QString text = QString::fromUtf8(entry.read(1 << 16));
    return !text.contains(QStringLiteral("\nHidden=true")) && !text.contains(QStringLiteral("\nX-GNOME-Autostart-enabled=false"));
}

QString SetAutostart(bool on)
{
    const QString path = AutostartEntryPath();
    // The autostart folder may not exist yet; mkpath makes it and any missing parents.
    QDir().mkpath(QFileInfo(path).path());
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=Kestrin Reminder\n");
    if (on) {
        // This program, wherever it is installed: a path with blanks or
        // quotes is quoted as the desktop entry rules ask.
        QString program = QCoreApplication::applicationFilePath();
        // Backslashes are doubled first, so the backslashes added before the other characters are
        // not doubled again.
        program.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")).replace(u'`', QStringLiteral("\\`")).replace(u'$', QStringLiteral("\\$"));
        text += QStringLiteral("Exec=\"") + program + QStringLiteral("\"\nIcon=org.ardwell.KestrinEditor\nTerminal=false\n"
                                                                   "NoDisplay=true\nX-GNOME-Autostart-enabled=true\n");
    } else {
        text += QStringLiteral("Hidden=true\n");
    }
    PosixFileOps files;
    if (const int failure = writeFileAtomically(files, path.toStdString(), text.toStdString()); failure != 0)
        return QCoreApplication::translate("Reminder", "%1 could not be written: %2")
            .arg(path, QString::fromStdString(FileErrorText(failure)));
    return {};
}

} // namespace kestrin
