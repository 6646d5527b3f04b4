/*
 * Keeps one reminder per data folder by taking a process lock on a file in the private runtime
 * folder, its name derived from the folder's path.
 */
#include "reminder/SessionLock.h"

#include "platform/FileOps.h"
#include "platform/RuntimeFolder.h"
#include "reminder/ReminderTexts.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <string>

namespace kestrin {

SessionLock::SessionLock(const QString& dataFolder) : folder(QDir::cleanPath(QDir(dataFolder).absolutePath())) {}

bool SessionLock::take()
{
    std::string runtime;
    if (const int code = PrivateRuntimeFolder(runtime); code != 0) {
        error = code;
        SayOnStandardError(QCoreApplication::translate("Reminder", "no private runtime folder for its lock: %1")
                               .arg(QString::fromStdString(FileErrorText(code))));
        return false;
    }
    // One lock per data folder, named as the editor names its socket.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist, so the cleaned absolute path is
    // hashed instead; for an existing folder, every spelling of its path gives one key.
    const QByteArray key = (canonical.isEmpty() ? folder : canonical).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16);
    const std::string path = runtime + "/kestrin-reminder-" + hash.toStdString() + ".lock";
    error = lock.take(path);
    // EWOULDBLOCK, another reminder holding the lock, is left unsaid; heldByAnother reports it.
    if (error != 0 && error != EWOULDBLOCK)
        SayOnStandardError(QCoreApplication::translate("Reminder", "the lock file %1 cannot be used: %2")
                               .arg(QString::fromStdString(path), QString::fromStdString(FileErrorText(error))));
    return error == 0;
}

} // namespace kestrin
