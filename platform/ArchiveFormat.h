#pragma once

#include <cstdint>

namespace kestrin {

// The three record signatures of a zip-layout archive, as 32-bit little-endian
// values. The help archives use their own; tests and tools also need the
// standard ones to talk to other zip programs. See doc/help-archive.md.
struct ArchiveSignatures {
    std::uint32_t local;    // local file header
    std::uint32_t central;  // central directory file header
    std::uint32_t end;      // end of central directory record
};

// Bytes in file order: 02 0F 03 00, 9E 0E 03 00, 66 0F 03 00.
inline constexpr ArchiveSignatures kHelpSignatures{0x00030F02u, 0x00030E9Eu, 0x00030F66u};
// "PK\3\4", "PK\1\2", "PK\5\6".
inline constexpr ArchiveSignatures kStandardSignatures{0x04034B50u, 0x02014B50u, 0x06054B50u};

namespace archive {

inline constexpr std::uint32_t kLocalHeaderSize = 30;
inline constexpr std::uint32_t kCentralHeaderSize = 46;
inline constexpr std::uint32_t kEndRecordSize = 22;
inline constexpr std::uint32_t kEncryptionHeaderSize = 12;

inline constexpr std::uint16_t kFlagEncrypted = 0x0001;
inline constexpr std::uint16_t kFlagDataDescriptor = 0x0008;
inline constexpr std::uint16_t kFlagStrongEncryption = 0x0040;

inline constexpr std::uint16_t kMethodStored = 0;
inline constexpr std::uint16_t kMethodDeflated = 8;

inline std::uint16_t get16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t get32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

} // namespace archive
} // namespace kestrin
