/*
 * Reads an archive's layout without touching any member's data. findEndRecord locates the end
 * record near the file's tail, readArchiveDirectory parses the central directory it points to into
 * ArchiveMember values, and locateData follows each member's local header to where its data
 * starts. A fault of the whole archive throws ArchiveFormatError, while a member whose data cannot
 * be reached only gets its problem text set. The signatures are passed in, so the same code reads
 * archives of either signature set.
 */
#include "platform/ArchiveDirectory.h"

#include <algorithm>
#include <string>

namespace kestrin {

using namespace archive;

namespace {

// The end-record fields the directory reader needs; position is the record's absolute offset and
// serves as the upper bound of the directory.
struct EndRecord {
    std::uint64_t position = 0;
    std::uint16_t entries = 0;
    std::uint32_t directorySize = 0;
    std::uint32_t directoryOffset = 0;
};

void readExactly(ReadableFile& in, std::uint64_t offset, unsigned char* data, std::size_t n)
{
    // Any read error or short read becomes a fault of the whole archive; a zero-length read is
    // skipped, so an empty directory reads nothing.
    if (n > 0 && ReadExactlyAt(in, offset, data, n) != 0)
        throw ArchiveFormatError("the file cannot be read");
}

// The end record is the last record of the archive; a comment of at most
// 65535 bytes may follow it, so it is searched backwards over that stretch.
EndRecord findEndRecord(ReadableFile& in, std::uint32_t signature)
{
    std::uint64_t size = 0;
    if (in.size(size) != 0)
        throw ArchiveFormatError("the file cannot be read");
    if (size < kEndRecordSize)
        throw ArchiveFormatError("it is too short to be a help archive (no end record)");
    // Only the last 22 + 65535 bytes can hold the record; for a 70000-byte file the tail starts at
    // 70000 - 65557 = 4443, and a file of 100 bytes is read whole.
    const std::uint64_t tailStart = size > kEndRecordSize + 0xFFFFu ? size - kEndRecordSize - 0xFFFFu : 0;
    std::vector<unsigned char> tail(static_cast<std::size_t>(size - tailStart));
    readExactly(in, tailStart, tail.data(), tail.size());
    // Starts at the last offset where a whole record fits and moves backwards, so the record
    // nearest the end wins; pos-- > 0 reaches offset 0 without an unsigned wrap.
    for (std::size_t pos = tail.size() - kEndRecordSize + 1; pos-- > 0;) {
        const unsigned char* p = tail.data() + pos;
        // Bytes 20-21 hold the comment length; a match whose comment would run past the file is
        // taken as comment data and the search goes on.
        if (get32(p) != signature || pos + kEndRecordSize + get16(p + 20) > tail.size())
            continue;
        // Bytes 4 and 6 are the disk numbers, 8 and 10 the entry counts on this disk and in total;
        // only a single-disk archive has zeros and equal counts.
        if (get16(p + 4) != 0 || get16(p + 6) != 0 || get16(p + 8) != get16(p + 10))
            throw ArchiveFormatError("it is split over several disks, which is not supported");
        EndRecord end;
        end.position = tailStart + pos;
        end.entries = get16(p + 10);
        end.directorySize = get32(p + 12);
        end.directoryOffset = get32(p + 16);
        return end;
    }
    throw ArchiveFormatError("its end record is missing (not a help archive, or cut short)");
}

void locateData(ReadableFile& in, const ArchiveSignatures& signatures,
                std::uint64_t membersEnd, ArchiveMember& m)
{
    const std::uint64_t local = m.localHeaderOffset;
    unsigned char p[kLocalHeaderSize];
    // The 30-byte header must fit before membersEnd before it is read; the comparison is written
    // as a subtraction so a large offset cannot overflow it.
    if (local > membersEnd || membersEnd - local < kLocalHeaderSize) {
        m.problem = "its local header is missing";
        return;
    }
    readExactly(in, local, p, sizeof p);
    if (get32(p) != signatures.local) {
        m.problem = "its local header is missing";
        return;
    }
    // Data follows the local header's own name and extra field (lengths at bytes 26 and 28), which
    // may differ from the directory's; a header at 100 with a 9-byte name and no extra field puts
    // data at 139.
    const std::uint64_t data = local + kLocalHeaderSize + get16(p + 26) + get16(p + 28);
    if (data > membersEnd || membersEnd - data < m.compressedSize) {
        m.problem = "its declared size runs past the end of the archive";
        return;
    }
    m.dataOffset = data;
}

} // namespace

std::vector<ArchiveMember> readArchiveDirectory(ReadableFile& in,
                                                const ArchiveSignatures& signatures,
                                                std::size_t maxMembers)
{
    const EndRecord end = findEndRecord(in, signatures.end);
    const std::uint64_t dirStart = end.directoryOffset;
    // The directory must lie wholly before the end record.
    if (dirStart > end.position || end.position - dirStart < end.directorySize)
        throw ArchiveFormatError("its directory is truncated");
    // Checked before the directory buffer or member list is allocated.
    if (end.entries > maxMembers)
        throw ArchiveFormatError("it lists " + std::to_string(end.entries) +
                                 " members, more than the " + std::to_string(maxMembers) +
                                 " a help archive may hold");
    std::vector<unsigned char> directory(end.directorySize);
    readExactly(in, dirStart, directory.data(), directory.size());
    const std::size_t dirEnd = directory.size();

    std::vector<ArchiveMember> members;
    members.reserve(end.entries);
    std::size_t pos = 0;
    for (unsigned i = 0; i < end.entries; ++i) {
        // Each entry is 46 fixed bytes, then its name, extra field and comment; pos never passes
        // dirEnd, so dirEnd - pos cannot wrap.
        if (dirEnd - pos < kCentralHeaderSize || get32(directory.data() + pos) != signatures.central)
            throw ArchiveFormatError("its directory is truncated or damaged");
        const unsigned char* p = directory.data() + pos;
        const std::size_t nameLength = get16(p + 28);
        const std::size_t variable = nameLength + get16(p + 30) + get16(p + 32);
        if (dirEnd - pos - kCentralHeaderSize < variable)
            throw ArchiveFormatError("its directory is truncated or damaged");
        ArchiveMember m;
        m.madeBy = get16(p + 4);
        m.flags = get16(p + 8);
        m.method = get16(p + 10);
        m.modTime = get16(p + 12);
        m.modDate = get16(p + 14);
        m.crc32 = get32(p + 16);
        m.compressedSize = get32(p + 20);
        m.size = get32(p + 24);
        m.externalAttributes = get32(p + 38);
        m.localHeaderOffset = get32(p + 42);
        m.name.assign(reinterpret_cast<const char*>(p + kCentralHeaderSize), nameLength);
        members.push_back(std::move(m));
        pos += kCentralHeaderSize + variable;
    }
    // The local headers are read in file order, so the disk reads go forwards.
    std::vector<ArchiveMember*> byOffset;
    byOffset.reserve(members.size());
    for (ArchiveMember& m : members)
        byOffset.push_back(&m);
    std::sort(byOffset.begin(), byOffset.end(), [](const ArchiveMember* a, const ArchiveMember* b) {
        return a->localHeaderOffset < b->localHeaderOffset;
    });
    for (ArchiveMember* m : byOffset)
        locateData(in, signatures, dirStart, *m);

    // Two directory entries pointing into the same bytes are how a small
    // archive claims to hold far more than its size: refuse the archive.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges;
    // Members with a problem have no data offset and are left out; each range runs from the local
    // header to the end of the data.
    for (const ArchiveMember& m : members)
        if (m.problem.empty())
            ranges.emplace_back(m.localHeaderOffset, m.dataOffset + m.compressedSize);
    std::sort(ranges.begin(), ranges.end());
    // Sorted by start, any overlap shows between neighbours: if a later range starts before an
    // earlier one ends, so does the range right after that earlier one. [0,100) and [10,20) throw
    // at index 1.
    for (std::size_t i = 1; i < ranges.size(); ++i)
        if (ranges[i].first < ranges[i - 1].second)
            throw ArchiveFormatError("its members overlap each other");
    return members;
}

} // namespace kestrin
