#include "platform/HelpArchiveReader.h"

#include "platform/ArchiveDirectory.h"
#include "platform/ZipCrypto.h"

#include <zlib.h>

#include <memory>

namespace kestrin {

using namespace archive;

namespace {

// Thrown for a fault of one member; the member is rejected and extraction goes on.
struct MemberFault {
    std::string reason;
};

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

    // Inflates exactly expected bytes into out. Output past the declared size
    // is never produced: the buffer has one spare byte, and filling it stops
    // the member.
    void run(unsigned char* in, std::size_t inSize, std::vector<unsigned char>& out,
             std::size_t expected)
    {
        inflateReset(&stream);
        out.resize(expected + 1);
        stream.next_in = in;
        stream.avail_in = static_cast<uInt>(inSize);
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        const int rc = inflate(&stream, Z_FINISH);
        const std::size_t produced = out.size() - stream.avail_out;
        if (produced > expected)
            throw MemberFault{"it inflates past its declared size"};
        if (rc != Z_STREAM_END)
            throw MemberFault{"its compressed data is damaged"};
        if (produced != expected)
            throw MemberFault{"it is shorter than its declared size"};
        out.resize(expected);
    }

private:
    z_stream stream{};
};

} // namespace

HelpArchiveReader::HelpArchiveReader(ArchiveSignatures signatures, ArchiveLimits limits,
                                     ArchiveFiles& files)
    : signatures(signatures), limits(limits), files(files)
{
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
        return Failure("Cannot extract " + archivePath + ": " + what);
    };

    std::vector<unsigned char> archive;
    switch (files.readWhole(archivePath, limits.maxArchiveBytes, archive)) {
    case ArchiveFiles::ReadStatus::Ok:
        break;
    case ArchiveFiles::ReadStatus::CannotOpen:
        throw fail("the file cannot be opened");
    case ArchiveFiles::ReadStatus::CannotRead:
        throw fail("the file cannot be read");
    case ArchiveFiles::ReadStatus::TooLarge:
        throw fail("the file is larger than " + std::to_string(limits.maxArchiveBytes) + " bytes");
    }

    std::vector<ArchiveMember> members;
    try {
        members = readArchiveDirectory(archive, signatures);
    } catch (const ArchiveFormatError& e) {
        throw fail(e.what());
    }

    std::string folder = destFolder;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    const std::string temporary = folder + "~kestrin-extract.tmp";

    ExtractReport report;
    std::uint64_t budget = limits.maxTotalBytes;
    Inflater inflater;
    std::vector<unsigned char> data, plain;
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

            data.assign(archive.begin() + static_cast<std::ptrdiff_t>(m.dataOffset),
                        archive.begin() + static_cast<std::ptrdiff_t>(m.dataOffset + m.compressedSize));
            std::size_t start = 0;
            if (m.flags & kFlagEncrypted) {
                if (data.size() < kEncryptionHeaderSize)
                    throw MemberFault{"its encryption header is cut short"};
                ZipCrypto crypto(password);
                crypto.decrypt(data.data(), data.size());
                // With a data descriptor the writer did not know the CRC when it
                // wrote the header, so the check byte is the file time's high byte.
                const auto check = static_cast<unsigned char>(
                    (m.flags & kFlagDataDescriptor) ? m.modTime >> 8 : m.crc32 >> 24);
                if (data[kEncryptionHeaderSize - 1] != check)
                    throw fail("the password is wrong");
                start = kEncryptionHeaderSize;
            }

            const unsigned char* content = data.data() + start;
            const std::size_t stored = data.size() - start;
            if (m.method == kMethodStored) {
                if (stored != m.size)
                    throw MemberFault{"its stored size differs from its declared size"};
            } else {
                inflater.run(data.data() + start, stored, plain, m.size);
                content = plain.data();
            }
            const auto crc = crc32_z(crc32(0, nullptr, 0), content, m.size);
            if (crc != m.crc32)
                throw MemberFault{"its CRC-32 does not match (damaged data)"};

            if (!files.writeWhole(temporary, content, m.size)) {
                files.remove(temporary);
                throw MemberFault{"it cannot be written to " + folder};
            }
            if (!files.replace(temporary, folder + leaf)) {
                files.remove(temporary);
                throw MemberFault{"it cannot replace " + folder + leaf};
            }
            budget -= m.size;
            ++report.extracted;
        } catch (const MemberFault& fault) {
            report.rejected.push_back(m.name + ": " + fault.reason);
        }
    }
    return report;
}

} // namespace kestrin
