#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kestrin {

// The file operations the archive reader needs, behind one seam: the program
// uses system(), tests hand in a version whose n-th write or rename fails.
class ArchiveFiles {
public:
    enum class ReadStatus { Ok, CannotOpen, CannotRead, TooLarge };

    virtual ~ArchiveFiles() = default;

    // Reads the whole file into out. A file longer than maxBytes is not read
    // and gives TooLarge.
    virtual ReadStatus readWhole(const std::string& path, std::uint64_t maxBytes,
                                 std::vector<unsigned char>& out) = 0;
    // Creates or truncates path and writes the bytes. Returns false on any
    // failure, including the close; a partly written file may remain then.
    virtual bool writeWhole(const std::string& path, const unsigned char* data,
                            std::size_t size) = 0;
    // Renames from to to, replacing an existing file in one step.
    virtual bool replace(const std::string& from, const std::string& to) = 0;
    // Removes the file if it exists; failures are ignored.
    virtual void remove(const std::string& path) = 0;

    // The real file system.
    static ArchiveFiles& system();
};

} // namespace kestrin
