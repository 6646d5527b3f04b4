#pragma once

#include <string>

namespace kestrin {

// A lock held by a running process on a file, which the operating system
// releases when the process ends, however it ends (a kill, a crash, a power
// cut): no lock is ever left behind to be judged stale. Two locks on the same
// file conflict even within one process. What the file holds does not matter
// (an empty file, another host's note, garbage): only a live holder counts.
//
// The lock is an open file description lock on a regular file. Whatever else
// is at the name (a link, a folder, a FIFO, a device) is neither followed nor
// waited on: take() refuses it at once.
class ProcessLock {
public:
    ProcessLock() = default;
    ~ProcessLock() { release(); }
    ProcessLock(const ProcessLock&) = delete;
    ProcessLock& operator=(const ProcessLock&) = delete;
    ProcessLock(ProcessLock&& other) noexcept;
    ProcessLock& operator=(ProcessLock&& other) noexcept;

    // Takes the lock on the file at path, creating the file (owner-only) when
    // it is missing, and writes this process's id into it for a person who
    // looks. Returns 0 when taken; EWOULDBLOCK when a live process holds it;
    // ELOOP for a link at path, EISDIR for a folder, kNotRegularFile for a
    // FIFO, socket or device; otherwise the system's code (EACCES, EROFS, ...).
    // A lock already held by this object is released first.
    int take(const std::string& path);
    // Removes the file and releases the lock; nothing when none is held.
    void release();

    bool held() const { return fd >= 0; }
    const std::string& path() const { return lockPath; }

private:
    int fd = -1;
    std::string lockPath;
};

} // namespace kestrin
