/*
 * Builds small binary files that hold a version record after a text marker, and checks that
 * ReadFixedVersionInfo finds the record anywhere in a file. It must find it across read boundaries
 * and past false starts, and leave its output untouched when there is no record. The version
 * helper joins the three strings from VersionMajorMinor, VersionRelease and VersionBuild with "|",
 * so each case checks them against the same file. WindowsVersionName is checked on its own, as a
 * table of platform id, major and minor numbers.
 */
#include "platform/VersionInfo.h"
#include "platform/WindowsVersion.h"
#include "support/FakeSystemInfo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace kestrin;
using kestrin::test::TempDir;

namespace {

// These 16 bytes come before each record. A whole record is the marker plus six little-endian
// 32-bit words, 40 bytes in all.
const std::string kMarker = "#Kestrin-Version";

// Appends v least significant byte first, so 0x00030005 becomes the bytes 05 00 03 00.
void put32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A marker and record for the file version major.minor.release.build.
std::string record(std::uint16_t major, std::uint16_t minor, std::uint16_t release, std::uint16_t build,
                   std::uint32_t signature = kVersionSignature)
{
    std::string r = kMarker;
    put32(r, signature);
    put32(r, 0x00010000);
    // Major goes in the high half and minor in the low half. So record(3, 5, 2, 2) gives
    // 0x00030005 here, and the next line gives 0x00020002.
    put32(r, (std::uint32_t{major} << 16) | minor);
    put32(r, (std::uint32_t{release} << 16) | build);
    // The last two words fill the product version; the first test checks that 0x33334444 lands in
    // dwProductVersionLS.
    put32(r, 0x11112222);
    put32(r, 0x33334444);
    return r;
}

std::string write(const TempDir& dir, const std::string& name, const std::string& bytes)
{
    const std::string path = (dir.path() / name).string();
    // The unnamed stream is flushed and closed at the end of this statement, so the file is
    // complete before its path is returned. Writing the same name again replaces the file.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

PosixFileOps files;

// Each part reads the file by its own call, so "||" means that all three found no record.
std::string version(const std::string& path)
{
    return VersionMajorMinor(files, path) + "|" + VersionRelease(files, path) + "|" + VersionBuild(files, path);
}

} // namespace

TEST(ReadFixedVersionInfo, FindsTheRecordWhereverItLies)
{
    // The offsets follow the case names, with the first read covering the first MiB. kMiB - 7
    // leaves 7 of the marker's 16 bytes before that mark, and kMiB - 20 leaves the marker and the
    // record's first 4 bytes. kMiB - rec.size() makes the 40-byte record end exactly there.
    constexpr std::size_t kMiB = 1 << 20;
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::string rec = record(3, 5, 2, 2);
    const Case cases[] = {
        {"alone", rec},
        {"after other bytes", std::string(1000, 'x') + rec + "tail"},
        {"marker cut by the first read", std::string(kMiB - 7, '\0') + rec},
        {"record cut by the first read", std::string(kMiB - 20, '\0') + rec},
        {"record ends the first read", std::string(kMiB - rec.size(), '\0') + rec},
        {"in a later read", std::string(3 * kMiB + 5, 'K') + rec},
        {"after a marker without signature", kMarker + "garbage" + rec},
        {"after a record with a wrong signature", record(9, 9, 9, 9, 0xDEADBEEF) + rec},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const std::string path = write(dir, "exe", c.bytes);
        TFixedFileInfo info;
        ASSERT_TRUE(ReadFixedVersionInfo(files, path, info)) << c.what;
        EXPECT_EQ(info.dwSignature, kVersionSignature) << c.what;
        EXPECT_EQ(info.dwFileVersionMS, 0x00030005u) << c.what;
        EXPECT_EQ(info.dwFileVersionLS, 0x00020002u) << c.what;
        EXPECT_EQ(info.dwProductVersionLS, 0x33334444u) << c.what;
        EXPECT_EQ(version(path), "3.5|2|2") << c.what;
    }
}

TEST(ReadFixedVersionInfo, LeavesTheRecordUnsetWithoutOne)
{
    const std::string rec = record(3, 5, 2, 2);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // A record one byte short counts as no record. So does one whose signature is not
    // kVersionSignature, however well formed its other words are.
    const Case cases[] = {
        {"empty file", ""},
        {"no marker", std::string(5000, 'a')},
        {"record cut by the end of the file", rec.substr(0, rec.size() - 1)},
        {"marker only", kMarker},
        {"wrong signature", record(1, 2, 3, 4, 0xFEEF04BC)},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const std::string path = write(dir, "exe", c.bytes);
        TFixedFileInfo info;
        // Preset so that the check below shows a failed read writes nothing into info.
        info.dwFileVersionMS = 0xABCD;
        EXPECT_FALSE(ReadFixedVersionInfo(files, path, info)) << c.what;
        EXPECT_EQ(info.dwFileVersionMS, 0xABCDu) << c.what;
        EXPECT_EQ(version(path), "||") << c.what;
    }
    TFixedFileInfo info;
    // A missing path and a folder both give false.
    EXPECT_FALSE(ReadFixedVersionInfo(files, (dir.path() / "missing").string(), info));
    EXPECT_FALSE(ReadFixedVersionInfo(files, dir.path().string(), info));  // a folder
}

TEST(VersionParts, AreDecimalWithoutLeadingZerosAndReadTheFileEachTime)
{
    TempDir dir;
    // 65535 is the largest value a 16-bit part holds, and 10.0 shows that a zero minor is printed
    // as 0.
    const std::string path = write(dir, "exe", record(10, 0, 65535, 7));
    EXPECT_EQ(version(path), "10.0|65535|7");
    // The same path is rewritten with one leading byte and other values; the new result shows that
    // nothing is kept from the earlier read.
    write(dir, "exe", "x" + record(1, 22, 333, 4444));
    EXPECT_EQ(version(path), "1.22|333|4444");

    TFixedFileInfo info;
    ASSERT_TRUE(ReadFixedVersionInfo(files, path, info));
    // FileVersionText joins all four parts with dots, in decimal.
    EXPECT_EQ(FileVersionText(info), "1.22.333.4444");
}

TEST(VersionParts, ThisProgramCarriesTheBuildsVersion)
{
    // /proc/self/exe is the running test binary. So this passes only if that binary carries a
    // version record matching KESTRIN_EXPECTED_VERSION.
    EXPECT_EQ(VersionMajorMinor(files, "/proc/self/exe") + "." + VersionRelease(files, "/proc/self/exe") + "." +
                  VersionBuild(files, "/proc/self/exe"),
              KESTRIN_EXPECTED_VERSION);
}

TEST(WindowsVersionName, NamesExactlyTheKnownReleases)
{
    struct Case {
        std::uint32_t id, major, minor;
        const char* name;
    };
    // Platform id 1 names only 4.0, 4.10 and 4.90, and id 2 names only the listed NT pairs. Major
    // 10 under id 2 is Windows 10 for any minor, even 0xFFFFFFFF. Every other combination, ids 0
    // and 3 included, is Unknown Version.
    const Case cases[] = {
        {1, 4, 0, "Windows95"},
        {1, 4, 10, "Windows98"},
        {1, 4, 90, "Windows ME"},
        {2, 3, 51, "Windows NT 3.51"},
        {2, 4, 0, "Windows NT v4"},
        {2, 5, 0, "Windows 2000"},
        {2, 5, 1, "Windows XP"},
        {2, 5, 2, "Windows .NET Server"},
        {2, 6, 0, "Windows Vista"},
        {2, 6, 1, "Windows 7"},
        {2, 6, 2, "Windows 8"},
        {2, 6, 3, "Windows 8.1"},
        {2, 10, 0, "Windows 10"},
        {2, 10, 7, "Windows 10"},
        {2, 10, 0xFFFFFFFF, "Windows 10"},
        {2, 6, 4, "Unknown Version"},
        {2, 7, 0, "Unknown Version"},
        {2, 11, 0, "Unknown Version"},
        {2, 3, 50, "Unknown Version"},
        {1, 4, 1, "Unknown Version"},
        {1, 10, 0, "Unknown Version"},
        {2, 4, 10, "Unknown Version"},
        {1, 5, 0, "Unknown Version"},
        {0, 4, 0, "Unknown Version"},
        {3, 10, 0, "Unknown Version"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowsVersionName(c.id, c.major, c.minor), c.name)
            << c.id << " " << c.major << "." << c.minor;
}
