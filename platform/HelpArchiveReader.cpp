#include "platform/HelpArchiveReader.h"

#include "platform/ArchiveDirectory.h"
#include "platform/ZipCrypto.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>

namespace kestrin {

using namespace archive;

namespace {

// The start of the name a member is written under before it takes its own.
constexpr const char* kUnfinishedPrefix = "~kestrin-extract-";

// Thrown for a fault of one member; the member is rejected and extraction goes on.
struct MemberFault {
    std::string reason;
    int code = 0;  // the system's code when writing failed
};

// Members move through buffers of this size: from the archive, out of
// inflate, and from a file already at the member's name.
constexpr std::size_t kChunk = 64 * 1024;

bool isLink(const ArchiveMember& m)
{
    constexpr std::uint16_t kUnix = 3;
    constexpr std::uint32_t kTypeMask = 0170000, kLink = 0120000;
    return (m.madeBy >> 8) == kUnix && ((m.externalAttributes >> 16) & kTypeMask) == kLink;
}

// A raw deflate stream that is reset for each member instead of rebuilt.
class Inflater {
public:
    Inflater()
    {
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
            throw std::bad_alloc();
    }
    ~Inflater() { inflateEnd(&stream); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    z_stream stream{};
};

// Where one member's bytes go. While they equal the file already at the
// member's name they are only compared with it. When nothing is at the name,
// they go into a file created there new (no other process's file, no link);
// otherwise, from the first byte that differs, into a new temporary file that
// replaces the old one at commit. A member that never commits leaves no file
// behind and the old one untouched.
class MemberTarget {
public:
    MemberTarget(FileOps& files, const std::string& folder, std::string path,
                 std::uint32_t size, unsigned char* scratch)
        : files(files), folder(folder), path(std::move(path)), scratch(scratch)
    {
        // Only a regular file counts: a link is not followed, a pipe not waited on.
        occupied = files.openReadNoFollow(this->path, existing) == 0;
        std::uint64_t bytes = 0;
        if (existing && (existing->size(bytes) != 0 || bytes != size))
            existing.reset();
    }
    ~MemberTarget()
    {
        if (out) {
            out->close();
            files.remove(written);
        }
    }
    MemberTarget(const MemberTarget&) = delete;
    MemberTarget& operator=(const MemberTarget&) = delete;

    // Takes the next bytes; crcBefore is the CRC-32 of every byte before them.
    void put(const unsigned char* data, std::size_t n, std::uint32_t crcBefore)
    {
        if (existing) {
            if (ReadExactlyAt(*existing, position, scratch, n) != 0)
                return divert(crcBefore, data, n);
            if (!std::equal(data, data + n, scratch))
                return divert(crcBefore, data, n);
            position += n;
            return;
        }
        write(data, n);
    }

    // Puts the member in place; true when a file was written, false when the
    // one there already held these bytes.
    bool commit()
    {
        if (existing)
            return false;
        if (!out)
            open();
        // On the disk before the check file that lists it is written.
        int rc = out->sync();
        const int closed = out->close();
        out.reset();
        if (rc == 0)
            rc = closed;
        if (rc != 0) {
            files.remove(written);
            throw MemberFault{"it cannot be written to " + folder, rc};
        }
        if (written != path && (rc = files.rename(written, path)) != 0) {
            files.remove(written);
            throw MemberFault{"it cannot replace " + path, rc};
        }
        return true;
    }

private:
    void open()
    {
        int rc = 0;
        if (!occupied) {
            rc = files.createNew(path, out);
            written = path;
        }
        if (!out)
            rc = files.createUnique(folder, kUnfinishedPrefix, out, written);
        if (!out)
            throw MemberFault{"it cannot be written to " + folder, rc};
    }

    void write(const unsigned char* data, std::size_t n)
    {
        if (!out)
            open();
        if (n == 0)
            return;
        if (const int rc = out->append(data, n))
            throw MemberFault{"it cannot be written to " + folder, rc};
    }

    // The member differs from the old file within data: the bytes before
    // data, found equal, are copied from the old file, checked against the
    // member's own CRC-32 of them, and writing goes on with data.
    void divert(std::uint32_t crcBefore, const unsigned char* data, std::size_t n)
    {
        const std::unique_ptr<ReadableFile> old = std::move(existing);
        std::uint32_t copied = crc32(0, nullptr, 0);
        for (std::uint64_t at = 0; at < position;) {
            const auto piece = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, position - at));
            if (ReadExactlyAt(*old, at, scratch, piece) != 0)
                throw MemberFault{"the file at its name changed while it was extracted"};
            copied = crc32_z(copied, scratch, piece);
            write(scratch, piece);
            at += piece;
        }
        if (copied != crcBefore)
            throw MemberFault{"the file at its name changed while it was extracted"};
        write(data, n);
    }

    FileOps& files;
    const std::string& folder;
    const std::string path;
    unsigned char* scratch;  // kChunk bytes
    std::unique_ptr<ReadableFile> existing;
    bool occupied = false;       // a regular file was at the name
    std::uint64_t position = 0;  // bytes found equal in the old file
    std::unique_ptr<WritableFile> out;
    std::string written;  // the file out writes: the name itself or a temporary file
};

} // namespace

HelpArchiveReader::HelpArchiveReader(ArchiveSignatures signatures, ArchiveLimits limits,
                                     FileOps& files)
    : signatures(signatures), limits(limits), files(files)
{
}

int HelpArchiveReader::removeUnfinished(FileOps& files, const std::string& folder)
{
    return RemoveRegularFiles(files, folder, [](std::string_view name) {
        const std::string_view prefix = kUnfinishedPrefix, suffix = ".tmp";
        if (name.size() != prefix.size() + 16 + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
            return false;
        const std::string_view digits = name.substr(prefix.size(), 16);
        return std::all_of(digits.begin(), digits.end(),
                           [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
    });
}

std::string HelpArchiveReader::safeFileName(std::string_view storedName)
{
    if (storedName.find('\0') != std::string_view::npos)
        return {};
    if (storedName.size() >= 2 && storedName[1] == ':')
        return {};  // "C:..." names a drive, whatever follows
    const auto slash = storedName.find_last_of("/\\");
    const std::string_view leaf =
        slash == std::string_view::npos ? storedName : storedName.substr(slash + 1);
    if (leaf.empty() || leaf == "." || leaf == ".." || leaf.find(':') != std::string_view::npos)
        return {};
    return std::string(leaf);
}

ExtractReport HelpArchiveReader::extractAll(const std::string& archivePath,
                                            std::string_view password,
                                            const std::string& destFolder)
{
    auto fail = [&](const std::string& what) {
        return Failure(MessageText{QT_TRANSLATE_NOOP("Messages", "Cannot extract %1: %2"), {archivePath, what}});
    };

    // The archive itself may be reached through a link (an installed
    // program's folder often is one); only pipes, devices and folders are refused.
    std::unique_ptr<ReadableFile> archive;
    if (int rc = files.openRead(archivePath, archive))
        throw fail(rc == kNotRegularFile || rc == EISDIR ? "the file cannot be read" : "the file cannot be opened");
    std::uint64_t archiveBytes = 0;
    if (archive->size(archiveBytes) != 0)
        throw fail("the file cannot be read");
    if (archiveBytes > limits.maxArchiveBytes)
        throw fail("the file is larger than " + std::to_string(limits.maxArchiveBytes) + " bytes");

    std::vector<ArchiveMember> members;
    try {
        members = readArchiveDirectory(*archive, signatures, limits.maxMembers);
    } catch (const ArchiveFormatError& e) {
        throw fail(e.what());
    }

    std::string folder = destFolder;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';

    ExtractReport report;
    std::uint64_t budget = limits.maxTotalBytes;
    Inflater inflater;
    z_stream& z = inflater.stream;
    // Left uninitialised: a small archive touches only the start of each
    // buffer, and pages never touched cost neither time nor memory.
    const auto in = std::make_unique_for_overwrite<unsigned char[]>(kChunk);
    const auto out = std::make_unique_for_overwrite<unsigned char[]>(kChunk);
    const auto scratch = std::make_unique_for_overwrite<unsigned char[]>(kChunk);
    for (const ArchiveMember& m : members) {
        const std::string leaf = safeFileName(m.name);
        if (leaf.empty() || isLink(m)) {
            // A folder entry ("images/") is no file to skip: nothing to report.
            if (!(m.name.size() > 0 && (m.name.back() == '/' || m.name.back() == '\\')))
                report.skipped.push_back(m.name);
            continue;
        }
        try {
            if (!m.problem.empty())
                throw MemberFault{m.problem};
            if ((m.flags & kFlagStrongEncryption) ||
                (m.method != kMethodStored && m.method != kMethodDeflated))
                throw MemberFault{"it uses a method that is not supported"};
            if (m.size > budget)
                throw fail("it would write more than " + std::to_string(limits.maxTotalBytes) +
                           " bytes");

            std::uint64_t at = m.dataOffset;
            std::uint64_t left = m.compressedSize;  // bytes of the member still unread
            std::size_t ready = 0, used = 0;        // decrypted bytes in `in`, and how many taken
            std::optional<ZipCrypto> crypto;
            // The next piece of the member's stored bytes, decrypted.
            auto readPiece = [&] {
                const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, left));
                if (ReadExactlyAt(*archive, at, in.get(), n) != 0)
                    throw fail("the file cannot be read");
                if (crypto)
                    crypto->decrypt(in.get(), n);
                at += n;
                left -= n;
                ready = n;
                used = 0;
            };
            std::uint64_t contentSize = left;
            if (m.flags & kFlagEncrypted) {
                if (left < kEncryptionHeaderSize)
                    throw MemberFault{"its encryption header is cut short"};
                crypto.emplace(password);
                readPiece();  // the header and the first data, in one read
                // With a data descriptor the writer did not know the CRC when it
                // wrote the header, so the check byte is the file time's high byte.
                const auto check = static_cast<unsigned char>(
                    (m.flags & kFlagDataDescriptor) ? m.modTime >> 8 : m.crc32 >> 24);
                if (in[kEncryptionHeaderSize - 1] != check)
                    throw fail("the password is wrong");
                used = kEncryptionHeaderSize;
                contentSize -= kEncryptionHeaderSize;
            }
            if (m.method == kMethodStored && contentSize != m.size)
                throw MemberFault{"its stored size differs from its declared size"};

            MemberTarget target(files, folder, folder + leaf, m.size, scratch.get());
            std::uint32_t crc = crc32(0, nullptr, 0);
            std::uint64_t produced = 0;
            // Every byte a member yields counts against the budget, whether
            // or not the member turns out whole.
            auto take = [&](const unsigned char* data, std::size_t n) {
                produced += n;
                budget -= std::min<std::uint64_t>(budget, n);
                if (produced > m.size)
                    throw MemberFault{"it inflates past its declared size"};
                target.put(data, n, crc);
                crc = crc32_z(crc, data, n);
            };

            if (m.method == kMethodStored) {
                for (;;) {
                    if (ready > used)
                        take(in.get() + used, ready - used);
                    if (left == 0)
                        break;
                    readPiece();
                }
            } else {
                inflateReset(&z);
                z.next_in = in.get() + used;
                z.avail_in = static_cast<uInt>(ready - used);
                for (;;) {
                    if (z.avail_in == 0 && left > 0) {
                        readPiece();
                        z.next_in = in.get();
                        z.avail_in = static_cast<uInt>(ready);
                    }
                    // Never more room than one byte past the declared size:
                    // producing that byte is enough to reject the member.
                    const auto room =
                        static_cast<uInt>(std::min<std::uint64_t>(kChunk, m.size + 1 - produced));
                    z.next_out = out.get();
                    z.avail_out = room;
                    const int rc = inflate(&z, Z_NO_FLUSH);
                    if (room > z.avail_out)
                        take(out.get(), room - z.avail_out);
                    if (rc == Z_STREAM_END)
                        break;
                    const bool stuck = rc == Z_BUF_ERROR && z.avail_in == 0 && left == 0;
                    if ((rc != Z_OK && rc != Z_BUF_ERROR) || stuck)
                        throw MemberFault{"its compressed data is damaged"};
                }
                if (produced != m.size)
                    throw MemberFault{"it is shorter than its declared size"};
            }
            if (crc != m.crc32)
                throw MemberFault{"its CRC-32 does not match (damaged data)"};
            target.commit();
            ++report.extracted;
            report.inPlace.push_back(leaf);
        } catch (const MemberFault& fault) {
            report.rejected.push_back(m.name + ": " + fault.reason);
            if (fault.code != 0 && report.writeError == 0)
                report.writeError = fault.code;
        }
    }
    // The new names, too, are on the disk before anything lists them.
    if (report.extracted > 0)
        (void)files.syncFolder(folder);
    return report;
}

} // namespace kestrin
