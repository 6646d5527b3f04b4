#pragma once

#include "platform/FileOps.h"

#include <cstdint>
#include <string>

namespace kestrin {

// The fixed version record an executable carries (compiled in by the build,
// see cmake/VersionRecord.cpp.in). In the file it follows the 16-byte marker
// "#Kestrin-Version" as six little-endian 32-bit numbers:
//   signature 0xFEEF04BD, layout version, file version MS, file version LS,
//   product version MS, product version LS.
// Of the file version, MS holds major (upper 16 bits) and minor (lower 16),
// LS holds release (upper) and build (lower).
struct TFixedFileInfo {
    std::uint32_t dwSignature = 0;
    std::uint32_t dwStrucVersion = 0;
    std::uint32_t dwFileVersionMS = 0;
    std::uint32_t dwFileVersionLS = 0;
    std::uint32_t dwProductVersionMS = 0;
    std::uint32_t dwProductVersionLS = 0;
};

constexpr std::uint32_t kVersionSignature = 0xFEEF04BDu;
constexpr int kVersionMarkerSize = 16;
constexpr int kVersionRecordSize = 24;

// Reads the file at path afresh and fills info with the first valid record it
// holds (marker followed by the signature). Returns false and leaves info as
// it was when the file cannot be read or holds no record.
bool ReadFixedVersionInfo(FileOps& ops, const std::string& path, TFixedFileInfo& info);

// The parts of the file version of the executable at path, in decimal without
// leading zeros; each reads the file anew. Empty when it holds no record.
std::string VersionMajorMinor(FileOps& ops, const std::string& path);  // "major.minor"
std::string VersionRelease(FileOps& ops, const std::string& path);
std::string VersionBuild(FileOps& ops, const std::string& path);
// "major.minor.release.build" of a record already read, for a caller that
// needs every part and so reads the file once.
std::string FileVersionText(const TFixedFileInfo& info);

} // namespace kestrin
