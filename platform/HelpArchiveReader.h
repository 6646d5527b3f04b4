#pragma once

#include "platform/ArchiveFormat.h"
#include "platform/Failure.h"
#include "platform/FileOps.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

// What one extraction did.
struct ExtractReport {
    int extracted = 0;                  // members written into the folder
    std::vector<std::string> skipped;   // stored names passed over on purpose (unsafe names, links)
    std::vector<std::string> rejected;  // "name: reason" for damaged members, none of them written
    std::vector<std::string> inPlace;   // the file names of the members extracted, in archive order
    // The system's code of the first failure to write a member (ENOSPC for a
    // full disk), 0 when none: the members it rejected are not damaged.
    int writeError = 0;
};

struct ArchiveLimits {
    std::uint64_t maxArchiveBytes = 64u << 20;  // longer archives are not read at all
    // Bound on the bytes one archive may inflate or decrypt into members,
    // damaged ones included: a hostile archive costs at most this much work.
    std::uint64_t maxTotalBytes = 64u << 20;
    std::size_t maxMembers = 4096;  // archives listing more are not extracted at all
};

// Extracts the members of a help archive (zip layout, own record signatures,
// traditional password encryption, stored or deflated members) into one folder.
//
// Safe by construction: only the last part of a stored name is used, names
// that would still leave the folder are skipped, links are skipped, and a
// member replaces an existing file only through a rename after its size and
// CRC-32 matched, so a damaged member never replaces a good file nor stays
// half written. Where nothing is at the name the member is created there
// directly (and removed again if it turns out damaged); a file that already
// holds a member's exact bytes is left as it is and counts as extracted.
// Members are streamed from the file through fixed buffers: memory does not
// grow with the archive. See doc/help-archive.md.
class HelpArchiveReader {
public:
    explicit HelpArchiveReader(ArchiveSignatures signatures = kHelpSignatures,
                               ArchiveLimits limits = {},
                               FileOps& files = *PosixFileOps::instance());

    // Extracts every member into destFolder (which must exist), replacing
    // files of the same name. Damaged members are left out and listed in the
    // report; the others are still extracted. Each member extracted is on
    // the disk (synced, its name too) when this returns.
    // Throws Failure("Cannot extract <archive>: <what is wrong>") when the
    // archive cannot be opened or read, its end record or directory is missing
    // or damaged, it lists more than maxMembers members, the password is
    // wrong, or its members would inflate to more than maxTotalBytes (members
    // written before that stay).
    ExtractReport extractAll(const std::string& archivePath, std::string_view password,
                             const std::string& destFolder);

    // The name a stored name is written under: its last part, "/" and "\"
    // both separating. Empty when it must be skipped: empty, ".", "..", or
    // holding a NUL or a drive letter.
    static std::string safeFileName(std::string_view storedName);

    // Removes what an extraction cut short (a kill, a crash) left in folder:
    // the regular files extractAll writes a member to before it takes the
    // member's name ("~kestrin-extract-" and 16 hexadecimal digits, ".tmp"),
    // nothing else. For a folder only one program extracts into at a time.
    // Returns how many were removed.
    static int removeUnfinished(FileOps& files, const std::string& folder);

private:
    ArchiveSignatures signatures;
    ArchiveLimits limits;
    FileOps& files;
};

} // namespace kestrin
