/*
 * Checks the library CRC-16 against published check values and against a slow reference built here
 * from the polynomial 0x1021. It compares them at many lengths and alignments and when the data is
 * fed in two parts, then checks the file form on success, on empty files and on failures.
 */
#include "help/Crc.h"
#include "support/ArchiveTestKit.h"
#include "support/FakeSystemInfo.h"

#include <gtest/gtest.h>

#include <random>

namespace kestrin::test {
namespace {

// The definition as written down: a table lookup per byte on the augmented
// register, then two zero bytes to flush it.
std::uint16_t augmentedCrc16(const Bytes& data)
{
    std::uint16_t table[256];
    for (unsigned b = 0; b < 256; ++b) {
        unsigned crc = b << 8;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1;
        // For b = 1 the register 0x0100 reaches 0x8000 after seven shifts; the eighth shift drops
        // that bit and xors 0x1021, so table[1] is 0x1021.
        table[b] = static_cast<std::uint16_t>(crc);
    }
    EXPECT_EQ(table[1], 0x1021);
    EXPECT_EQ(table[255], 0x1EF0);
    unsigned reg = 0;
    // The byte leaving the top of the register picks the table entry, while the new byte enters at
    // the bottom.
    auto step = [&](unsigned char b) { reg = (((reg << 8) & 0xFFFF) | b) ^ table[reg >> 8]; };
    for (unsigned char b : data)
        step(b);
    // Two zero bytes push the last real data out through the sixteen-bit register.
    step(0);
    step(0);
    return static_cast<std::uint16_t>(reg);
}

TEST(Crc16, PublishedCheckValues)
{
    const std::pair<std::string, std::uint16_t> cases[] = {
        {"", 0x0000}, {"123456789", 0x31C3}, {"abc", 0x9DD6}, {"A", 0x58E5}};
    for (const auto& [text, expected] : cases) {
        const Bytes data = bytesOf(text);
        EXPECT_EQ(Crc16(data.data(), data.size()), expected) << text;
        EXPECT_EQ(augmentedCrc16(data), expected) << text;
    }
}

TEST(Crc16, SlicedEqualsTheByteAtATimeDefinition)
{
    std::mt19937 gen(11);
    // 4100 bytes leave room for offset 15 plus length 4080.
    Bytes buffer(4100);
    for (auto& c : buffer)
        c = static_cast<unsigned char>(gen());
    // Every length around the sixteen-byte step, at every alignment, and long runs.
    for (std::size_t offset = 0; offset < 16; ++offset)
        for (std::size_t length : {0, 1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 1000, 4080}) {
            const Bytes data(buffer.begin() + offset, buffer.begin() + offset + length);
            ASSERT_EQ(Crc16(data.data(), data.size()), augmentedCrc16(data))
                << "offset " << offset << " length " << length;
        }
    // Feeding in two parts continues the same register.
    const Bytes whole(buffer.begin(), buffer.begin() + 1000);
    // The third argument is the register to start from, here the CRC of the first 333 bytes.
    EXPECT_EQ(Crc16(whole.data() + 333, 667, Crc16(whole.data(), 333)), augmentedCrc16(whole));
}

TEST(Crc16, FileCrc16ReadsWholeFilesAndReportsFailures)
{
    TempDir dir;
    writeBytes(dir.path() / "abc.html", bytesOf("abc"));
    writeBytes(dir.path() / "empty.html", {});
    std::filesystem::create_directory(dir.path() / "folder.html");

    PosixFileOps ops;
    // Starting at 1, not 0, shows that reading the empty file really writes the zero.
    std::uint16_t crc = 1;
    EXPECT_TRUE(FileCrc16(ops, dir.folder() + "abc.html", crc));
    EXPECT_EQ(crc, 0x9DD6);
    EXPECT_TRUE(FileCrc16(ops, dir.folder() + "empty.html", crc));
    EXPECT_EQ(crc, 0);

    // A failing call must leave the value as it was.
    crc = 0x1234;
    EXPECT_FALSE(FileCrc16(ops, dir.folder() + "missing.html", crc));
    EXPECT_FALSE(FileCrc16(ops, dir.folder() + "folder.html", crc));
    EXPECT_EQ(crc, 0x1234);
}

} // namespace
} // namespace kestrin::test
