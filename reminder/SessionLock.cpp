#include "reminder/SessionLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kestrin {

SessionLock::SessionLock(const QString& dataFolder)
{
    const QString folder = QDir::cleanPath(QDir(dataFolder).absolutePath());
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QByteArray key = (canonical.isEmpty() ? folder : canonical).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16);
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    path = runtime + QStringLiteral("/kestrin-reminder-") + QString::fromLatin1(hash) + QStringLiteral(".lock");
}

bool SessionLock::take()
{
    lock = std::make_unique<QLockFile>(path);
    // Only a dead owner makes the lock stale, never its age.
    lock->setStaleLockTime(0);
    return lock->tryLock(0);
}

} // namespace kestrin
