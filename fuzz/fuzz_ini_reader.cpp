// Reads any bytes as an INI file, then writes one key and checks that the
// write changed that key only.
#include "FuzzFolder.h"

#include "platform/IniFile.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

void require(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzzFolder() + "fuzz.ini";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << std::string(reinterpret_cast<const char*>(data), size);

    kestrin::IniFile ini(path);
    const char* keys[] = {"Sort by", "Ascending Sort", "Show On Startup", "a", ""};
    std::string before[5];
    for (int i = 0; i < 5; ++i) {
        before[i] = ini.readString("OPTIONS", keys[i], "(none)");
        (void)ini.readInteger("OPTIONS", keys[i], 7);
        (void)ini.readBool("options", keys[i], true);
    }
    // The writer must keep every other key as the reader saw it.
    ini.writeInteger("OPTIONS", "Show When Idle", 42);
    require(ini.readInteger("OPTIONS", "Show When Idle", 0) == 42, "written value reads back");
    for (int i = 0; i < 5; ++i)
        require(ini.readString("OPTIONS", keys[i], "(none)") == before[i], "other keys unchanged");
    return 0;
}
