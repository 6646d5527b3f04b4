#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrin::test {

// The whole file as bytes; empty when it cannot be read.
inline std::string readText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the file with exactly these bytes.
inline void writeText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The entries of a folder, so a test sees a temporary file left behind.
inline std::size_t filesIn(const std::filesystem::path& folder)
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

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
