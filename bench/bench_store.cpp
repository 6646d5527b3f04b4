// Speed of the store on a full data file of 501 records.
#include "platform/FileOps.h"
#include "platform/Messages.h"
#include "store/EventStore.h"
#include "store/Ordering.h"
#include "support/QuietMessages.h"
#include "support/VectorTextList.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace kestrin;

// A data folder on the same disk as the user's files would be (not a
// memory file system): the flush to disk is part of what is measured.
struct Bench {
    std::string folder;
    test::QuietMessages messages;
    Locations where;
    DateSettings dates;
    EventStore store{messages, where, dates};
    test::VectorTextList names, dateList;

    Bench()
    {
        std::string tmpl = (std::filesystem::current_path() / "kestrin-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data()))
            std::abort();
        folder = tmpl + "/";
        where.DataFolder = folder;
        SetDataPaths(where);
        // Names with many shared starts and equal keys, dates over a century.
        std::mt19937 random(501);
        const char* first[] = {"Ann", "anna", "Bob", "Carla", "Dieter", "Eve", "Frank", "Gus"};
        for (int i = 0; i < kRecordSlots; ++i) {
            std::string name = std::string(first[random() % 8]) + " " + std::to_string(random() % 97);
            store.StoreNewEvent(name, 10000.0 + static_cast<double>(random() % 36500));
        }
        store.recs[0].setWarnDays(14);
        store.SaveFile();
    }
    ~Bench() { std::filesystem::remove_all(folder); }
};

void BM_FillLists(benchmark::State& state)
{
    Bench b;
    for (auto _ : state) {
        b.store.FillLists(b.names, b.dateList);
        benchmark::DoNotOptimize(b.store.NumRecs);
    }
}

void BM_SortRecs(benchmark::State& state, std::uint8_t key)
{
    Bench b;
    const auto unsorted = b.store.recs;
    for (auto _ : state) {
        state.PauseTiming();
        b.store.recs = unsorted;
        state.ResumeTiming();
        SortRecs(b.store, b.names, b.dateList, key, true, {});
    }
}

void BM_AtomicWriteFloor(benchmark::State& state)
{
    Bench b;
    const std::string bytes(kRecordSlots * kRecordSize, 'x');
    for (auto _ : state)
        if (writeFileAtomically(*PosixFileOps::instance(), b.where.DataFileName, bytes) != 0)
            state.SkipWithError("write failed");
}

} // namespace

BENCHMARK(BM_FillLists)->UseRealTime();
BENCHMARK_CAPTURE(BM_SortRecs, name, SortByName)->UseRealTime();
BENCHMARK_CAPTURE(BM_SortRecs, date, SortByDate)->UseRealTime();
BENCHMARK_CAPTURE(BM_SortRecs, month, SortByMonth)->UseRealTime();
BENCHMARK(BM_AtomicWriteFloor)->UseRealTime();

BENCHMARK_MAIN();
