#pragma once

#include <cstdint>
#include <optional>

namespace kestrin {

// What Windows reports about itself: the platform id (0 Win32s, 1 the
// Windows 95 family, 2 the NT family), the major and minor version, and the
// packed version number of GetVersion. Other systems report none of it.
struct OsVersion {
    struct Windows {
        std::uint32_t platformId = 0;
        std::uint32_t major = 0;
        std::uint32_t minor = 0;
    };
    std::optional<Windows> windows;
    std::optional<std::uint32_t> packedVersion;
};

// The running system's version, asked once at the first call.
const OsVersion& RunningOsVersion();

} // namespace kestrin
