#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/ProcessLock.h"

class QSocketNotifier;
class QWidget;

namespace kestrin {

// One editor per data folder: two editors saving the same data file would
// each write back their own events and drop the other's. The running editor
// holds a lock on a file in the data folder, which the system releases when
// the editor ends however it ends, and listens on a socket in the user's
// private runtime folder for a second start, which asks it to come to the
// front instead of starting a window of its own. Both ends check that the
// other runs as the same user. The companion program takes no lock on the
// data folder: reading stays open to it.
class SingleEditor : public QObject {
    Q_OBJECT
public:
    // The lock file's name in the data folder.
    static constexpr const char* kLockFileName = "kestrin-editor.lock";

    explicit SingleEditor(const QString& dataFolder, QObject* parent = nullptr);
    ~SingleEditor() override;

    // Takes the lock of the data folder, creating the folder when it is
    // missing. False when another running editor holds it, or when something
    // other than a regular file (a folder, a link, a FIFO) is at the lock
    // file's name, and when a lock file is there that this user may not open
    // (another user's editor of a shared folder). A folder that takes no new
    // file is locked in the user's runtime folder instead.
    bool lock();
    // After a failed lock(): true when another editor holds the lock (rather
    // than the lock file being unusable).
    bool heldByAnother() const;
    // After a failed lock(): what the user is told (the editor is running,
    // or the lock file that cannot be used and why).
    QString refusalText() const;
    // What a second start asks of the running editor.
    enum class Request {
        Front,      // come to the front
        Configure,  // come to the front and open the configure dialog
        Update,     // come to the front and update the address books
    };
    // Asks the editor holding the lock to come to the front; true when it
    // answered within the time given.
    bool bringRunningToFront(int timeoutMs = 3000, Request request = Request::Front);
    // From now on a second start brings window (or the dialog it shows) to
    // the front; one asking for the configure dialog is also signalled with
    // configureRequested, one asking for an update with updateRequested,
    // after it has had its answer.
    void answerRequests(QWidget* window);

    // How the editor serves second starts: a request not whole within
    // requestTimeoutMs ends the exchange; beyond clientsAtOnce exchanges at
    // once a new one is closed unanswered; when the system refuses to hand
    // over a waiting connection (no descriptor left), the socket is left
    // alone for acceptPauseMs. Tests shorten them.
    struct ServingLimits {
        int requestTimeoutMs = 5000;
        int clientsAtOnce = 16;
        int acceptPauseMs = 1000;
    };
    // Before answerRequests().
    void setServingLimits(const ServingLimits& limits) { serving = limits; }

    // What a second start says when the running editor does not answer.
    QString alreadyRunningText() const;
    // The socket a running editor of this data folder listens on; empty when
    // the user has no private runtime folder.
    QString serverName() const;

signals:
    void configureRequested();
    void updateRequested();

private:
    void bringToFront();
    void acceptRequest();
    void answer(int client);

    QString folder;
    ProcessLock lockFile;
    int lockError = 0;       // why the last lock() failed
    QString lockName;        // the lock file it tried
    int listener = -1;       // the local socket second starts connect to
    QString socketPath;      // its name, removed when the editor ends
    QSocketNotifier* incoming = nullptr;  // tells of a second start at the listener
    ServingLimits serving;
    int clients = 0;         // exchanges open
    QPointer<QWidget> window;
};

} // namespace kestrin
