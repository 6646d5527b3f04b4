#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace kestrin {

// One reminder per session and data folder: the running one holds a lock in
// the user's runtime folder; the lock of a reminder that died is taken over.
class SessionLock {
public:
    explicit SessionLock(const QString& dataFolder);
    // False when another running reminder holds the lock.
    bool take();

private:
    QString path;
    std::unique_ptr<QLockFile> lock;
};

} // namespace kestrin
