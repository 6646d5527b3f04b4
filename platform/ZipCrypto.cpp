#include "platform/ZipCrypto.h"

#include <array>

namespace kestrin {

namespace {

// The reflected CRC-32 table (polynomial 0xEDB88320) that the key schedule steps with.
constexpr std::array<std::uint32_t, 256> makeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();

inline std::uint32_t crcStep(std::uint32_t crc, unsigned char b)
{
    return kCrcTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
}

} // namespace

ZipCrypto::ZipCrypto(std::string_view password)
{
    for (char c : password)
        update(static_cast<unsigned char>(c));
}

void ZipCrypto::update(unsigned char plain)
{
    key0 = crcStep(key0, plain);
    key1 = (key1 + (key0 & 0xFF)) * 134775813u + 1;
    key2 = crcStep(key2, static_cast<unsigned char>(key1 >> 24));
}

// The keys live in locals inside the loops: this is the hot path of extraction,
// and the compiler keeps locals in registers where members would be reloaded.
void ZipCrypto::decrypt(unsigned char* data, std::size_t size)
{
    std::uint32_t k0 = key0, k1 = key1, k2 = key2;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint32_t temp = (k2 | 2) & 0xFFFF;
        const auto plain = static_cast<unsigned char>(data[i] ^ ((temp * (temp ^ 1)) >> 8));
        data[i] = plain;
        k0 = crcStep(k0, plain);
        k1 = (k1 + (k0 & 0xFF)) * 134775813u + 1;
        k2 = crcStep(k2, static_cast<unsigned char>(k1 >> 24));
    }
    key0 = k0, key1 = k1, key2 = k2;
}

void ZipCrypto::encrypt(unsigned char* data, std::size_t size)
{
    std::uint32_t k0 = key0, k1 = key1, k2 = key2;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint32_t temp = (k2 | 2) & 0xFFFF;
        const unsigned char plain = data[i];
        data[i] = static_cast<unsigned char>(plain ^ ((temp * (temp ^ 1)) >> 8));
        k0 = crcStep(k0, plain);
        k1 = (k1 + (k0 & 0xFF)) * 134775813u + 1;
        k2 = crcStep(k2, static_cast<unsigned char>(k1 >> 24));
    }
    key0 = k0, key1 = k1, key2 = k2;
}

} // namespace kestrin
