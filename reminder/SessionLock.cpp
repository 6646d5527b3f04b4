#include "reminder/SessionLock.h"

#include "platform/FileOps.h"
#include "platform/RuntimeFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <string>

namespace kestrin {

SessionLock::SessionLock(const QString& dataFolder) : folder(QDir::cleanPath(QDir(dataFolder).absolutePath())) {}

bool SessionLock::take()
{
    std::string runtime;
    if (const int code = PrivateRuntimeFolder(runtime); code != 0) {
        error = code;
        std::fprintf(stderr, "kestrin-reminder: no private runtime folder for its lock: %s\n", FileErrorText(code).c_str());
        return false;
    }
    // One lock per data folder, named as the editor names its socket.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QByteArray key = (canonical.isEmpty() ? folder : canonical).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16);
    const std::string path = runtime + "/kestrin-reminder-" + hash.toStdString() + ".lock";
    error = lock.take(path);
    if (error != 0 && error != EWOULDBLOCK)
        std::fprintf(stderr, "kestrin-reminder: the lock file %s cannot be used: %s\n", path.c_str(),
                     FileErrorText(error).c_str());
    return error == 0;
}

} // namespace kestrin
