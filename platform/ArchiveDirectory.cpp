#include "platform/ArchiveDirectory.h"

#include <algorithm>

namespace kestrin {

using namespace archive;

namespace {

struct EndRecord {
    std::size_t position = 0;
    std::uint16_t entries = 0;
    std::uint32_t directorySize = 0;
    std::uint32_t directoryOffset = 0;
};

// The end record is the last record of the archive; a comment of at most
// 65535 bytes may follow it, so it is searched backwards over that stretch.
EndRecord findEndRecord(std::span<const unsigned char> a, std::uint32_t signature)
{
    if (a.size() < kEndRecordSize)
        throw ArchiveFormatError("it is too short to be a help archive (no end record)");
    const std::size_t last = a.size() - kEndRecordSize;
    const std::size_t first = last > 0xFFFF ? last - 0xFFFF : 0;
    for (std::size_t pos = last + 1; pos-- > first;) {
        const unsigned char* p = a.data() + pos;
        if (get32(p) != signature || pos + kEndRecordSize + get16(p + 20) > a.size())
            continue;
        if (get16(p + 4) != 0 || get16(p + 6) != 0 || get16(p + 8) != get16(p + 10))
            throw ArchiveFormatError("it is split over several disks, which is not supported");
        EndRecord end;
        end.position = pos;
        end.entries = get16(p + 10);
        end.directorySize = get32(p + 12);
        end.directoryOffset = get32(p + 16);
        return end;
    }
    throw ArchiveFormatError("its end record is missing (not a help archive, or cut short)");
}

void locateData(std::span<const unsigned char> a, const ArchiveSignatures& signatures,
                std::size_t membersEnd, ArchiveMember& m)
{
    const std::size_t local = m.localHeaderOffset;
    if (local > membersEnd || membersEnd - local < kLocalHeaderSize ||
        get32(a.data() + local) != signatures.local) {
        m.problem = "its local header is missing";
        return;
    }
    const unsigned char* p = a.data() + local;
    const std::size_t data = local + kLocalHeaderSize + get16(p + 26) + get16(p + 28);
    if (data > membersEnd || membersEnd - data < m.compressedSize) {
        m.problem = "its declared size runs past the end of the archive";
        return;
    }
    m.dataOffset = data;
}

} // namespace

std::vector<ArchiveMember> readArchiveDirectory(std::span<const unsigned char> a,
                                                const ArchiveSignatures& signatures)
{
    const EndRecord end = findEndRecord(a, signatures.end);
    const std::size_t dirStart = end.directoryOffset;
    if (dirStart > end.position || end.position - dirStart < end.directorySize)
        throw ArchiveFormatError("its directory is truncated");
    const std::size_t dirEnd = dirStart + end.directorySize;

    std::vector<ArchiveMember> members;
    members.reserve(end.entries);
    std::size_t pos = dirStart;
    for (unsigned i = 0; i < end.entries; ++i) {
        if (dirEnd - pos < kCentralHeaderSize || get32(a.data() + pos) != signatures.central)
            throw ArchiveFormatError("its directory is truncated or damaged");
        const unsigned char* p = a.data() + pos;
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
        locateData(a, signatures, dirStart, m);
        members.push_back(std::move(m));
        pos += kCentralHeaderSize + variable;
    }

    // Two directory entries pointing into the same bytes are how a small
    // archive claims to hold far more than its size: refuse the archive.
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    for (const ArchiveMember& m : members)
        if (m.problem.empty())
            ranges.emplace_back(m.localHeaderOffset, m.dataOffset + m.compressedSize);
    std::sort(ranges.begin(), ranges.end());
    for (std::size_t i = 1; i < ranges.size(); ++i)
        if (ranges[i].first < ranges[i - 1].second)
            throw ArchiveFormatError("its members overlap each other");
    return members;
}

} // namespace kestrin
