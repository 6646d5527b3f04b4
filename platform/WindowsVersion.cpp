/*
 * Names a Windows release by searching a fixed table in order; the first row that matches platform
 * id, major and minor wins.
 */
#include "platform/WindowsVersion.h"

namespace kestrin {

namespace {

// A minor of this value matches any minor, so platform 2, major 10 and minor 0 give "Windows 10".
constexpr std::uint32_t kAnyMinor = 0xFFFFFFFFu;

struct Release {
    std::uint32_t platformId;
    std::uint32_t major;
    std::uint32_t minor;
    const char* name;
};

constexpr Release kReleases[] = {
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
    {2, 10, kAnyMinor, "Windows 10"},
};

} // namespace

std::string WindowsVersionName(std::uint32_t platformId, std::uint32_t major, std::uint32_t minor)
{
    // Rows are unique, so their order matters only for the wildcard row.
    for (const auto& r : kReleases)
        if (r.platformId == platformId && r.major == major && (r.minor == kAnyMinor || r.minor == minor))
            return r.name;
    return "Unknown Version";
}

} // namespace kestrin
