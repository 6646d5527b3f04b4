#pragma once

#include "platform/ArchiveFormat.h"
#include "platform/FileOps.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrin {

// A structural fault of a whole archive: no end record, a truncated or
// damaged directory, members whose data overlap. The text says what is wrong;
// the reader adds which archive.
class ArchiveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One member as the central directory describes it, with where its data lies.
struct ArchiveMember {
    std::string name;  // as stored: any folder part, either separator
    std::uint16_t madeBy = 0;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint16_t modTime = 0;  // MS-DOS time
    std::uint16_t modDate = 0;  // MS-DOS date
    std::uint32_t crc32 = 0;
    std::uint32_t compressedSize = 0;  // including a 12-byte encryption header
    std::uint32_t size = 0;
    std::uint32_t externalAttributes = 0;
    std::uint32_t localHeaderOffset = 0;
    std::uint64_t dataOffset = 0;  // first byte after the local header
    // Why this member's data cannot be read (its local header is missing or its
    // declared size runs past the members' area); empty when it can.
    std::string problem;
};

// Reads the end record and the central directory of an archive and locates
// every member's data through its local header; only those records are read,
// never the members' data. Every offset and size is checked against the
// archive's length before it is used, and members whose byte ranges overlap
// make the whole archive fail, so no byte of the archive is ever extracted
// twice. A directory listing more than maxMembers entries fails before any
// of them is read. Throws ArchiveFormatError.
std::vector<ArchiveMember> readArchiveDirectory(ReadableFile& archive,
                                                const ArchiveSignatures& signatures,
                                                std::size_t maxMembers);

} // namespace kestrin
