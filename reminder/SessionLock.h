#pragma once

#include "platform/ProcessLock.h"

#include <QString>

namespace kestrin {

// One reminder per session and data folder: the running one holds a lock on a
// file in the user's private runtime folder, which the system releases when
// the reminder ends however it ends. The data folder itself gets no lock:
// reading stays open to the reminder, and the editor's lock is the editor's.
class SessionLock {
public:
    explicit SessionLock(const QString& dataFolder);
    // True when the lock is this reminder's. False when another running
    // reminder holds it; false too, with a line on standard error, when no
    // private runtime folder can be had or the lock file cannot be used.
    bool take();
    // After a failed take(): another reminder holds the lock.
    bool heldByAnother() const { return error == EWOULDBLOCK; }

private:
    QString folder;
    ProcessLock lock;
    int error = 0;
};

} // namespace kestrin
