#pragma once

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace kestrin::test {

// Makes a FIFO at path: a file whose opening or reading could wait for ever.
inline void makeFifo(const std::filesystem::path& path)
{
    std::filesystem::remove(path);
    if (::mkfifo(path.c_str(), 0644) != 0)
        throw std::filesystem::filesystem_error("mkfifo", path, std::error_code(errno, std::generic_category()));
}

// Ends the test program when a test has not finished within the time: a
// test of a wait that must not happen fails instead of hanging.
class HangGuard {
public:
    explicit HangGuard(unsigned seconds) { ::alarm(seconds); }
    ~HangGuard() { ::alarm(0); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};

} // namespace kestrin::test
