#include "forms/SingleEditor.h"

#include "components/WindowFrame.h"
#include "platform/FileOps.h"
#include "platform/RuntimeFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kestrin {

namespace {

const QByteArray kRequest = "front\n";
const QByteArray kConfigureRequest = "configure\n";
const QByteArray kUpdateRequest = "update\n";
const qsizetype kLongestRequest = std::max({kRequest.size(), kConfigureRequest.size(), kUpdateRequest.size()});
const QByteArray kAnswer = "ok\n";

// The address of a local stream socket at path; false when the path is too
// long for one.
bool socketAddress(const QString& path, sockaddr_un& address)
{
    const QByteArray bytes = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (bytes.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

// A folder that takes no new file, rather than a lock held or a lock file
// that is not one.
bool refusesNewFiles(int code)
{
    return code == EACCES || code == EPERM || code == EROFS;
}

// Whether the lock at path failed for its folder rather than for a lock file
// already there: a file this user may not open (another user's, say) is that
// user's lock, and another lock elsewhere would not keep the two apart. On a
// read-only file system no one holds a lock, whatever is left there.
bool folderRefusesLock(const QString& path, int code)
{
    struct stat there {};
    return code == EROFS || (refusesNewFiles(code) && ::lstat(QFile::encodeName(path).constData(), &there) != 0);
}

int localSocket()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

// The per-user folder for the socket (and for a lock that the data folder
// cannot hold); empty when there is none no one else can write.
QString runtimeFolder()
{
    std::string folder;
    return PrivateRuntimeFolder(folder) == 0 ? QFile::decodeName(folder.c_str()) : QString();
}

} // namespace

SingleEditor::SingleEditor(const QString& dataFolder, QObject* parent)
    : QObject(parent), folder(QDir::cleanPath(QDir(dataFolder).absolutePath()))
{
}

SingleEditor::~SingleEditor()
{
    // The lock is released with lockFile.
    if (listener >= 0) {
        ::close(listener);
        ::unlink(QFile::encodeName(socketPath).constData());
    }
}

QString SingleEditor::serverName() const
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QByteArray key = (canonical.isEmpty() ? folder : canonical).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16);
    const QString runtime = runtimeFolder();
    if (runtime.isEmpty())
        return {};
    return runtime + QStringLiteral("/kestrin-editor-") + QString::fromLatin1(hash);
}

bool SingleEditor::lock()
{
    QDir().mkpath(folder);
    auto take = [this](const QString& path) {
        lockName = path;
        lockError = lockFile.take(QFile::encodeName(path).toStdString());
        return lockError == 0;
    };
    if (take(folder + QLatin1Char('/') + QLatin1String(kLockFileName)))
        return true;
    if (!folderRefusesLock(lockName, lockError))
        return false;
    // The folder takes no new file (the data file may still be writable in
    // place): one editor per folder is still kept on this computer, and with
    // no private runtime folder either the editor starts unguarded, as it
    // could not save a lock anywhere.
    const QString server = serverName();
    return server.isEmpty() || take(server + QStringLiteral(".lock")) || refusesNewFiles(lockError);
}

bool SingleEditor::heldByAnother() const
{
    return lockError == EWOULDBLOCK;
}

QString SingleEditor::refusalText() const
{
    if (heldByAnother())
        return alreadyRunningText();
    const QString reason = lockError == ELOOP ? tr("It is a link") : QString::fromStdString(FileErrorText(lockError));
    return tr("The editor cannot lock its data folder: the lock file %1 cannot be used (%2). "
              "Remove it, then start the editor again.")
        .arg(QDir::toNativeSeparators(lockName), reason);
}

bool SingleEditor::bringRunningToFront(int timeoutMs, Request request)
{
    const QByteArray& asked = request == Request::Configure ? kConfigureRequest
                              : request == Request::Update  ? kUpdateRequest
                                                            : kRequest;
    sockaddr_un address;
    const QString name = serverName();
    if (name.isEmpty() || !socketAddress(name, address))
        return false;
    const int fd = localSocket();
    if (fd < 0)
        return false;
    timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    QByteArray answer;
    // Only an editor of this user is asked (and told that it was started).
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && PeerIsThisUser(fd) &&
        ::send(fd, asked.constData(), static_cast<std::size_t>(asked.size()), MSG_NOSIGNAL) == asked.size()) {
        char buffer[16];
        while (answer.size() < kAnswer.size()) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;  // closed, or no answer within the time
            answer.append(buffer, n);
        }
    }
    ::close(fd);
    return answer.startsWith(kAnswer);
}

void SingleEditor::answerRequests(QWidget* shown)
{
    window = shown;
    if (listener >= 0)
        return;
    sockaddr_un address;
    const QString name = serverName();
    if (name.isEmpty() || !socketAddress(name, address))
        return;  // a second start then says the editor is running
    const int fd = localSocket();
    if (fd < 0)
        return;
    // The lock is ours, so a socket left there belongs to an editor that died.
    ::unlink(address.sun_path);
    // Only this user may ask: the socket is made owner-only from the start.
    const mode_t old = ::umask(0077);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(old);
    if (!bound || ::listen(fd, 4) != 0) {
        ::close(fd);
        return;
    }
    listener = fd;
    socketPath = name;
    incoming = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(incoming, &QSocketNotifier::activated, this, &SingleEditor::acceptRequest);
}

void SingleEditor::acceptRequest()
{
    const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (client < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED)
            return;
        // The connection stays waiting (no descriptor left, say) and the
        // listener stays readable: asked again at once, it would only fail
        // again, round after round.
        incoming->setEnabled(false);
        QTimer::singleShot(serving.acceptPauseMs, incoming, [notifier = incoming] { notifier->setEnabled(true); });
        return;
    }
    if (!PeerIsThisUser(client) || clients >= serving.clientsAtOnce)
        ::close(client);  // another user's program, or one too many at once: not answered
    else
        answer(client);
}

void SingleEditor::answer(int client)
{
    // A request is one short line; whatever else arrives ends the exchange,
    // and so does a request that is not whole in time.
    ++clients;
    auto* exchange = new QObject(this);
    auto* reader = new QSocketNotifier(client, QSocketNotifier::Read, exchange);
    auto* late = new QTimer(exchange);
    late->setSingleShot(true);
    // Closed when the exchange ends, or with the editor.
    auto open = std::make_shared<int>(client);
    connect(exchange, &QObject::destroyed, [open] {
        if (*open >= 0)
            ::close(*open);
    });
    const auto end = [this, exchange, reader, late, open] {
        reader->setEnabled(false);
        late->stop();
        exchange->deleteLater();
        ::close(std::exchange(*open, -1));
        --clients;
    };
    connect(late, &QTimer::timeout, exchange, end);
    late->start(serving.requestTimeoutMs);
    auto received = std::make_shared<QByteArray>();
    connect(reader, &QSocketNotifier::activated, exchange, [this, client, received, end] {
        char buffer[16];
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (n > 0)
            received->append(buffer, n);
        if (n > 0 && !received->contains('\n') && received->size() < kLongestRequest)
            return;
        const bool configure = *received == kConfigureRequest;
        const bool update = *received == kUpdateRequest;
        if (configure || update || *received == kRequest) {
            bringToFront();
            ::send(client, kAnswer.constData(), static_cast<std::size_t>(kAnswer.size()), MSG_NOSIGNAL);
        }
        if (configure)  // after the answer: the dialog runs a loop of its own
            QMetaObject::invokeMethod(this, &SingleEditor::configureRequested, Qt::QueuedConnection);
        if (update)  // the same: the update may show its preview and wait
            QMetaObject::invokeMethod(this, &SingleEditor::updateRequested, Qt::QueuedConnection);
        end();
    });
}

void SingleEditor::bringToFront()
{
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    // A modal dialog open in the editor is what the user has to answer first.
    BringToFront(window);
}

QString SingleEditor::alreadyRunningText() const
{
    return tr("Kestrin Editor is already running with the data folder %1. "
              "Use that window, or close it before starting the editor again.")
        .arg(QDir::toNativeSeparators(folder + QLatin1Char('/')));
}

} // namespace kestrin
