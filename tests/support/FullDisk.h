#pragma once

// A disk that fills, for one scope, without a file system of its own: the
// kernel's limit on the size of the files this process writes. A write past
// it fails as on a full disk (with EFBIG, "File too large"), whoever makes
// it: the program's own writes and a library's alike.
#include <csignal>
#include <sys/resource.h>

namespace kestrin::test {

class FullDisk {
public:
    // Files may grow to bytes and no further.
    explicit FullDisk(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &previous);
        // The signal would end the process; ignored, the write fails instead.
        previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousSignal);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit previous{};
    void (*previousSignal)(int) = SIG_DFL;
};

} // namespace kestrin::test
