/*
 * Builds a zip-layout archive in memory with the caller's record signatures. add() checksums,
 * compresses and encrypts each member at once, appends its local header and data to body, and
 * records an Entry with the header's offset. finish() copies body and appends one central
 * directory entry per Entry, then the end record. add may be called any number of times before
 * finish, and finish leaves the writer unchanged. Every size and offset is checked against 32 bits
 * and the member count against 16 bits, the widths of the fields that hold them.
 */
#include "platform/HelpArchiveWriter.h"

#include "platform/ZipCrypto.h"

#include <zlib.h>

#include <limits>
#include <random>
#include <stdexcept>

namespace kestrin {

using namespace archive;

namespace {

constexpr std::uint16_t kVersionNeeded = 20;  // deflate and traditional encryption

// Little-endian, as every zip field is: put16(out, 0x1234) appends 0x34 then 0x12, and bits above
// 16 are dropped.
void put16(std::vector<unsigned char>& out, std::uint32_t v)
{
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void put32(std::vector<unsigned char>& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Raw deflate (negative window bits, so no zlib header or trailer) in a single Z_FINISH call into
// a buffer of deflateBound size, which zlib sizes for one-call completion; any result but
// Z_STREAM_END throws.
std::vector<unsigned char> deflateRaw(std::span<const unsigned char> in)
{
    z_stream s{};
    if (deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    std::vector<unsigned char> out(deflateBound(&s, static_cast<uLong>(in.size())));
    s.next_in = const_cast<unsigned char*>(in.data());
    s.avail_in = static_cast<uInt>(in.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    if (rc != Z_STREAM_END)
        throw std::runtime_error("deflate failed");
    return out;
}

// Guards a size or offset before it is narrowed into a 32-bit field.
std::uint32_t checked32(std::size_t v)
{
    if (v > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("a help archive cannot exceed 4 GiB");
    return static_cast<std::uint32_t>(v);
}

} // namespace

// The fields a local header and its central directory entry share, from the
// version needed to extract through the (empty) extra field's length.
void HelpArchiveWriter::putEntryFields(std::vector<unsigned char>& out, const Entry& e)
{
    put16(out, kVersionNeeded);
    put16(out, kFlagEncrypted);
    put16(out, e.method);
    put16(out, e.dosTime);
    put16(out, e.dosDate);
    put32(out, e.crc32);
    put32(out, e.compressedSize);
    put32(out, e.size);
    put16(out, static_cast<std::uint32_t>(e.name.size()));
    put16(out, 0);  // no extra field
}

HelpArchiveWriter::HelpArchiveWriter(std::string password, ArchiveSignatures signatures)
    : password(std::move(password)), signatures(signatures)
{
}

void HelpArchiveWriter::add(const std::string& name, std::span<const unsigned char> content,
                            std::uint16_t dosTime, std::uint16_t dosDate)
{
    // The end record counts members in 16 bits, so a 65536th member is refused before anything is
    // appended.
    if (entries.size() == 0xFFFF)
        throw std::length_error("a help archive holds at most 65535 members");
    if (name.size() > 0xFFFF)
        throw std::length_error("a member name is longer than 65535 bytes");
    checked32(content.size());

    // localHeaderOffset is body's size before this member is appended, which is where its local
    // header will start; the CRC and sizes are filled below.
    Entry e{name, kMethodDeflated, dosTime, dosDate, 0, 0, 0, checked32(body.size())};
    e.size = static_cast<std::uint32_t>(content.size());
    // CRC-32 of the plain content, taken before compression and encryption, as readers verify it
    // after undoing both.
    e.crc32 = static_cast<std::uint32_t>(crc32_z(crc32(0, nullptr, 0), content.data(), content.size()));

    std::vector<unsigned char> data = deflateRaw(content);
    // A member that deflate does not shrink is stored as it is: 5 random bytes that deflate to 10
    // are kept as the 5 bytes.
    if (data.size() >= content.size()) {
        e.method = kMethodStored;
        data.assign(content.begin(), content.end());
    }

    // All but the last two header bytes are random; bytes 10 and 11 carry the CRC's two high
    // bytes, so a reader can reject a wrong password after decrypting only the header.
    std::vector<unsigned char> header(kEncryptionHeaderSize);
    std::random_device random;
    for (std::size_t i = 0; i + 2 < header.size(); ++i)
        header[i] = static_cast<unsigned char>(fixedHeaders ? (*fixedHeaders)() : random());
    header[10] = static_cast<unsigned char>(e.crc32 >> 16);
    header[11] = static_cast<unsigned char>(e.crc32 >> 24);  // the byte readers check
    // Each member gets its own ZipCrypto built from the password, fed the header before the data,
    // so the data's encryption depends on the header's random bytes.
    ZipCrypto crypto(password);
    crypto.encrypt(header.data(), header.size());
    crypto.encrypt(data.data(), data.size());
    // compressedSize includes the encryption header, so it is the data's size plus 12.
    e.compressedSize = checked32(header.size() + data.size());

    put32(body, signatures.local);
    putEntryFields(body, e);
    body.insert(body.end(), name.begin(), name.end());
    body.insert(body.end(), header.begin(), header.end());
    body.insert(body.end(), data.begin(), data.end());
    checked32(body.size());
    entries.push_back(std::move(e));
}

// Works on a copy of body, so more members can still be added and finish called again.
std::vector<unsigned char> HelpArchiveWriter::finish() const
{
    std::vector<unsigned char> out = body;
    const std::uint32_t directoryOffset = checked32(out.size());
    for (const Entry& e : entries) {
        put32(out, signatures.central);
        put16(out, kVersionNeeded);  // made by: MS-DOS, so attributes carry no Unix type
        putEntryFields(out, e);
        put16(out, 0);  // comment
        put16(out, 0);  // disk number
        put16(out, 0);  // internal attributes
        put32(out, 0);  // external attributes
        put32(out, e.localHeaderOffset);
        out.insert(out.end(), e.name.begin(), e.name.end());
    }
    // The directory's size is everything appended since directoryOffset.
    const std::uint32_t directorySize = checked32(out.size()) - directoryOffset;
    put32(out, signatures.end);
    // Both disk numbers are 0, for an archive on a single disk; the two counts that follow, on
    // this disk and in total, are therefore equal.
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put32(out, directorySize);
    put32(out, directoryOffset);
    put16(out, 0);  // no comment
    checked32(out.size());
    return out;
}

} // namespace kestrin
