#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace kestrin {

// A file opened for reading at any offset: the archive being extracted, or a
// page already in the folder that a member is compared with.
class ArchiveInput {
public:
    virtual ~ArchiveInput() = default;
    virtual std::uint64_t size() const = 0;
    // Reads exactly n bytes at offset into data. False on an error or when
    // the file holds fewer bytes there.
    virtual bool readAt(std::uint64_t offset, unsigned char* data, std::size_t n) = 0;
};

// A new file being written.
class ArchiveOutput {
public:
    virtual ~ArchiveOutput() = default;
    virtual bool write(const unsigned char* data, std::size_t n) = 0;
    // False when the file could not be closed cleanly (a full disk may only
    // show here); the file is closed either way.
    virtual bool close() = 0;
};

// The file operations the archive reader needs, behind one seam: the program
// uses system(), tests hand in a version whose n-th write or rename fails.
class ArchiveFiles {
public:
    enum class ReadStatus { Ok, CannotOpen, CannotRead, TooLarge };

    virtual ~ArchiveFiles() = default;

    // Opens the archive for reading. A file longer than maxBytes is not
    // opened and gives TooLarge; anything but a regular file gives CannotRead.
    virtual ReadStatus openArchive(const std::string& path, std::uint64_t maxBytes,
                                   std::unique_ptr<ArchiveInput>& in) = 0;
    // Opens path for a comparison when it is a regular file; nullptr for
    // anything else (missing, a link, a folder, a pipe), without following a
    // link or waiting on a pipe.
    virtual std::unique_ptr<ArchiveInput> openExisting(const std::string& path) = 0;
    // Creates path as a new file; nullptr when anything is there already (a
    // link included, which is not followed) or it cannot be created.
    virtual std::unique_ptr<ArchiveOutput> createNew(const std::string& path) = 0;
    // Creates a new file under a fresh name in folder (which ends in a
    // separator), never following or reusing an entry someone else put
    // there. path receives its name. nullptr when it cannot be created.
    virtual std::unique_ptr<ArchiveOutput> createTemporary(const std::string& folder,
                                                           std::string& path) = 0;
    // Renames from to to, replacing an existing file in one step.
    virtual bool replace(const std::string& from, const std::string& to) = 0;
    // Removes the file if it exists; failures are ignored.
    virtual void remove(const std::string& path) = 0;

    // The real file system.
    static ArchiveFiles& system();
};

} // namespace kestrin
