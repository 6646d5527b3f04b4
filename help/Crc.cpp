#include "help/Crc.h"

#include <array>
#include <memory>
#include <new>

namespace kestrin {

namespace {

constexpr int kSlices = 16;
using Tables = std::array<std::array<std::uint16_t, 256>, kSlices>;

// tables[0] is the classic table (tables[0][1] = 0x1021, tables[0][255] = 0x1EF0).
// tables[k][b] is what byte b contributes when k more bytes follow it, so
// sixteen bytes fold into the register with sixteen independent lookups.
constexpr Tables makeTables()
{
    Tables t{};
    for (unsigned b = 0; b < 256; ++b) {
        unsigned crc = b << 8;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1;
        t[0][b] = static_cast<std::uint16_t>(crc);
    }
    for (int k = 1; k < kSlices; ++k)
        for (unsigned b = 0; b < 256; ++b) {
            const unsigned prev = t[k - 1][b];
            t[k][b] = static_cast<std::uint16_t>((prev << 8) ^ t[0][prev >> 8]);
        }
    return t;
}

constexpr Tables kTables = makeTables();

} // namespace

std::uint16_t Crc16(const unsigned char* p, std::size_t size, std::uint16_t crc)
{
    const auto& t = kTables;
    unsigned c = crc;
    while (size >= kSlices) {
        c = t[15][p[0] ^ (c >> 8)] ^ t[14][p[1] ^ (c & 0xFF)] ^ t[13][p[2]] ^ t[12][p[3]] ^
            t[11][p[4]] ^ t[10][p[5]] ^ t[9][p[6]] ^ t[8][p[7]] ^ t[7][p[8]] ^ t[6][p[9]] ^
            t[5][p[10]] ^ t[4][p[11]] ^ t[3][p[12]] ^ t[2][p[13]] ^ t[1][p[14]] ^ t[0][p[15]];
        p += kSlices;
        size -= kSlices;
    }
    while (size-- > 0)
        c = ((c << 8) & 0xFFFF) ^ t[0][(c >> 8) ^ *p++];
    return static_cast<std::uint16_t>(c);
}

bool FileCrc16(FileOps& ops, const std::string& path, std::uint16_t& crc)
{
    std::unique_ptr<ReadableFile> file;
    if (ops.openRead(path, file) != 0)
        return false;
    bool ok = false;
    std::uint64_t bytes = 0;
    if (file->size(bytes) == 0) {
        const auto size = static_cast<std::size_t>(bytes);
        // One buffer of the file's size; not zero-filled, since read fills it.
        std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[size ? size : 1]);
        std::size_t got = 0;
        if (buffer && file->read(buffer.get(), size, got) == 0 && got == size) {
            crc = Crc16(buffer.get(), size);
            ok = true;
        }
    }
    (void)file->close();  // a failure to close changes nothing that was read
    return ok;
}

} // namespace kestrin
