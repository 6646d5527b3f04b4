#pragma once

#include <cstdint>
#include <string>

namespace kestrin {

// The name of a Windows release from the platform id (1: the Windows 95
// family, 2: the NT family) and the major and minor version; "Unknown Version"
// unless the three match a known release exactly.
std::string WindowsVersionName(std::uint32_t platformId, std::uint32_t major, std::uint32_t minor);

} // namespace kestrin
