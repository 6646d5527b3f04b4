// kestrin-packer: packs files into a help archive at build time.
//
//   kestrin-packer [--standard] <archive> <file>...
//
// Each file is stored under its own file name (no folder part), deflated and
// encrypted with the help archives' password, which the build passes in from
// the KESTRIN_HELP_PASSWORD setting. --standard writes the standard zip record
// signatures instead of the help archives' own (for checks with other zip tools).
#include "platform/HelpArchiveWriter.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#ifndef KESTRIN_HELP_PASSWORD
#error "KESTRIN_HELP_PASSWORD must be defined by the build"
#endif

namespace {

// The file's modification time as MS-DOS time and date (local time, 2-second steps).
void dosTimeOf(const std::string& path, std::uint16_t& time, std::uint16_t& date)
{
    struct stat st {};
    std::tm local{};
    if (::stat(path.c_str(), &st) != 0 || !::localtime_r(&st.st_mtime, &local) ||
        local.tm_year < 80) {
        time = 0;
        date = 0x21;
        return;
    }
    time = static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    date = static_cast<std::uint16_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) |
                                      local.tm_mday);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    kestrin::ArchiveSignatures signatures = kestrin::kHelpSignatures;
    if (!args.empty() && args.front() == "--standard") {
        signatures = kestrin::kStandardSignatures;
        args.erase(args.begin());
    }
    if (args.empty()) {
        std::cerr << "usage: kestrin-packer [--standard] <archive> <file>...\n";
        return 2;
    }
    try {
        kestrin::HelpArchiveWriter writer(KESTRIN_HELP_PASSWORD, signatures);
        for (std::size_t i = 1; i < args.size(); ++i) {
            std::ifstream in(args[i], std::ios::binary);
            if (!in) {
                std::cerr << "kestrin-packer: cannot open " << args[i] << '\n';
                return 1;
            }
            const std::vector<unsigned char> content{std::istreambuf_iterator<char>(in), {}};
            std::uint16_t time = 0, date = 0;
            dosTimeOf(args[i], time, date);
            writer.add(std::filesystem::path(args[i]).filename().string(), content, time, date);
        }
        const std::vector<unsigned char> archive = writer.finish();
        // Written beside the target and renamed, so a failed build leaves no half archive.
        const std::string partial = args[0] + ".part";
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(archive.data()),
                  static_cast<std::streamsize>(archive.size()));
        out.close();
        if (!out || std::rename(partial.c_str(), args[0].c_str()) != 0) {
            std::remove(partial.c_str());
            std::cerr << "kestrin-packer: cannot write " << args[0] << '\n';
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "kestrin-packer: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
