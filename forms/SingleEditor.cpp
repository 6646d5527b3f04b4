#include "forms/SingleEditor.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

namespace kestrin {

namespace {

const QByteArray kRequest = "front\n";
const QByteArray kAnswer = "ok\n";

// The per-user folder for the socket (and for a lock that the data folder
// cannot hold).
QString runtimeFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

} // namespace

SingleEditor::SingleEditor(const QString& dataFolder, QObject* parent)
    : QObject(parent), folder(QDir::cleanPath(QDir(dataFolder).absolutePath()))
{
}

SingleEditor::~SingleEditor() = default;  // the server closes, the lock is released

QString SingleEditor::serverName() const
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QByteArray key = (canonical.isEmpty() ? folder : canonical).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16);
    return runtimeFolder() + QStringLiteral("/kestrin-editor-") + QString::fromLatin1(hash);
}

bool SingleEditor::lock()
{
    QDir().mkpath(folder);
    auto take = [this](const QString& path) {
        lockFile = std::make_unique<QLockFile>(path);
        // Only a dead owner makes a lock stale, never its age: an editor may
        // stay open for days.
        lockFile->setStaleLockTime(0);
        return lockFile->tryLock(0);
    };
    if (take(folder + QLatin1Char('/') + QLatin1String(kLockFileName)))
        return true;
    if (lockFile->error() == QLockFile::LockFailedError)
        return false;
    // The folder takes no new file (the data file may still be writable in
    // place): one editor per folder is still kept on this computer.
    return take(serverName() + QStringLiteral(".lock")) || lockFile->error() != QLockFile::LockFailedError;
}

bool SingleEditor::bringRunningToFront(int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kRequest);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (socket.bytesAvailable() < kAnswer.size()) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    return socket.readAll().startsWith(kAnswer);
}

void SingleEditor::answerRequests(QWidget* shown)
{
    window = shown;
    if (server)
        return;
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = serverName();
    // The lock is ours, so a socket left there belongs to an editor that died.
    QLocalServer::removeServer(name);
    if (!server->listen(name))
        return;  // a second start then says the editor is running
    connect(server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine())
                    return;
                if (socket->readLine() == kRequest) {
                    bringToFront();
                    socket->write(kAnswer);
                }
                socket->disconnectFromServer();
            });
        }
    });
}

void SingleEditor::bringToFront()
{
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    // A modal dialog open in the editor is what the user has to answer first.
    QWidget* target = QApplication::activeModalWidget();
    if (!target)
        target = window;
    target->show();
    target->raise();
    target->activateWindow();
}

QString SingleEditor::alreadyRunningText() const
{
    return QStringLiteral("Kestrin Editor is already running with the data folder %1. "
                          "Use that window, or close it before starting the editor again.")
        .arg(QDir::toNativeSeparators(folder + QLatin1Char('/')));
}

} // namespace kestrin
