#pragma once

#include "platform/ArchiveFormat.h"

#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace kestrin {

// Builds an archive in the help archive format in memory: every member
// deflated (or stored when deflate does not make it smaller) and encrypted
// with the traditional zip password encryption, whose 12-byte header starts
// with random bytes and ends with the CRC-32's two high bytes. The build packs
// the help pages with it; tests make archives with it.
class HelpArchiveWriter {
public:
    explicit HelpArchiveWriter(std::string password,
                               ArchiveSignatures signatures = kHelpSignatures);

    // Adds a member under name (written as given). dosTime and dosDate are the
    // MS-DOS modification time and date.
    void add(const std::string& name, std::span<const unsigned char> content,
             std::uint16_t dosTime = 0, std::uint16_t dosDate = 0x21);  // 1980-01-01

    // Takes the encryption headers' leading bytes of the members added from
    // now on from a generator started at seed, not from the system's random
    // source: the same archive every time, for a test whose outcome depends
    // on them (a wrong password passes the one check byte for 1 header in 256).
    void useFixedHeaders(std::uint32_t seed) { fixedHeaders.emplace(seed); }

    // The whole archive: the local headers with their data, the central
    // directory and the end record. Throws std::length_error past 65535 members
    // or 4 GiB, which the format cannot describe.
    std::vector<unsigned char> finish() const;

private:
    struct Entry {
        std::string name;
        std::uint16_t method, dosTime, dosDate;
        std::uint32_t crc32, compressedSize, size, localHeaderOffset;
    };
    static void putEntryFields(std::vector<unsigned char>& out, const Entry& e);

    std::string password;
    ArchiveSignatures signatures;
    std::vector<unsigned char> body;  // local headers and member data so far
    std::vector<Entry> entries;
    std::optional<std::mt19937> fixedHeaders;
};

} // namespace kestrin
