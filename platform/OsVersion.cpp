#include "platform/OsVersion.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace kestrin {

namespace {

OsVersion query()
{
    OsVersion v;
#ifdef _WIN32
    // GetVersionEx reports a compatibility version to programs without a
    // manifest; RtlGetVersion reports the real one.
    using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (HMODULE ntdll = GetModuleHandleW(L"ntdll.dll")) {
        auto fn = reinterpret_cast<RtlGetVersionFn>(
            reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
        if (fn && fn(&info) == 0)
            v.windows = OsVersion::Windows{info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion};
    }
    v.packedVersion = static_cast<std::uint32_t>(GetVersion());
#endif
    return v;
}

} // namespace

const OsVersion& RunningOsVersion()
{
    static const OsVersion version = query();
    return version;
}

} // namespace kestrin
