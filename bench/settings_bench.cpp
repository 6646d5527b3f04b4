// One key read from a 50 MB settings file (a file no one writes by hand, but
// one a fault or a hostile program can leave): the lookup goes through the
// file once, so it costs a small multiple of reading the bytes, its floor.
// Memory stays near the file's size; measure it with
//   /usr/bin/time -v build-bench/bench/bench_settings --benchmark_filter=ReadKey
#include "platform/FileOps.h"
#include "platform/IniFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace kestrin;

// 50 MB of settings lines in many sections, the key asked for in the last.
const std::string& hugeIni()
{
    static const std::string path = [] {
        std::string tmpl = (std::filesystem::current_path() / "kestrin-bench-settings-XXXXXX").string();
        if (!mkdtemp(tmpl.data()))
            std::abort();
        const std::string file = tmpl + "/kestrin.ini";
        std::ofstream out(file, std::ios::binary);
        std::size_t written = 0;
        for (int section = 0; written < (50u << 20); ++section) {
            const std::string header = "[Section " + std::to_string(section) + "]\r\n";
            out << header;
            written += header.size();
            for (int key = 0; key < 100; ++key) {
                const std::string line = "Key " + std::to_string(key) + "=value " + std::to_string(section) + "\r\n";
                out << line;
                written += line.size();
            }
        }
        out << "[OPTIONS]\r\nDays of Warning=14\r\n";
        return file;
    }();
    return path;
}

void BM_ReadBytesOf50MB(benchmark::State& state)
{
    PosixFileOps files;
    for (auto _ : state) {
        std::string bytes;
        if (ReadWholeFile(files, hugeIni(), bytes) != 0)
            state.SkipWithError("cannot read the file");
        benchmark::DoNotOptimize(bytes.data());
    }
}

void BM_ReadKeyOf50MB(benchmark::State& state)
{
    PosixFileOps files;
    IniFile ini(hugeIni(), files);
    for (auto _ : state) {
        const std::int32_t days = ini.readInteger("OPTIONS", "Days of Warning", -1);
        if (days != 14)
            state.SkipWithError("the key was not found");
        benchmark::DoNotOptimize(days);
    }
}

} // namespace

BENCHMARK(BM_ReadBytesOf50MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadKeyOf50MB)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
