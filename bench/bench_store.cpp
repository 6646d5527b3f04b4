// Each sort of a full store (501 events) as the main window runs it: the
// sort, the refill of the window's two lists and the save, against its floor,
// the same durable replacement done bare (20,040 bytes written to a temporary
// file, flushed, renamed over the data file, the folder flushed). Floor and
// sort alternate, pair after pair, in a data folder on the same disk as the
// user's files would be (not a memory file system): the flush to disk is most
// of what is measured, and its time varies widely from one moment to the next.
#include "QtBenchmarkMain.h"
#include "PairedRatios.h"
#include "components/ListBox.h"
#include "components/ListTextList.h"
#include "forms/AppContext.h"
#include "forms/MainEdit.h"
#include "platform/FileOps.h"
#include "platform/qt/QtSystemInfo.h"
#include "store/Ordering.h"
#include "support/QuietMessages.h"
#include "support/StoreAccess.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

namespace {

using namespace kestrin;
using Clock = std::chrono::steady_clock;

struct FolderSystem : QtSystemInfo {
    explicit FolderSystem(std::string documents) : documents(std::move(documents)) {}
    std::optional<std::string> documentsFolder() override { return documents; }
    std::string documents;
};

std::string makeFolder()
{
    std::string tmpl = (std::filesystem::current_path() / "kestrin-bench-store-XXXXXX").string();
    if (!mkdtemp(tmpl.data()))
        std::abort();
    return tmpl + "/";
}

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// The main window on a full store: names with many shared starts and equal
// keys, dates over a century, loaded into its lists as at start.
struct FullWindow {
    std::string documents = makeFolder();
    FolderSystem system{documents};
    test::QuietMessages messages;
    PosixFileOps files;
    AppContext context{system, messages, files};
    TEditBdayForm form{context};

    FullWindow()
    {
        EventStore& store = context.store;
        std::mt19937 random(501);
        const char* first[] = {"Ann", "anna", "Bob", "Carla", "Dieter", "Eve", "Frank", "Gus"};
        for (int i = 0; i < kRecordSlots; ++i) {
            std::string name = std::string(first[random() % 8]) + " " + std::to_string(random() % 97);
            store.StoreNewEvent(name, 10000.0 + static_cast<double>(random() % 36500));
        }
        store.SetWarnDays(14);
        form.show();
        form.FormActivate();
        QCoreApplication::processEvents();
    }
    ~FullWindow() { std::filesystem::remove_all(documents); }
};

void BM_SortSave(benchmark::State& state, std::uint8_t key)
{
    FullWindow w;
    EventStore& store = w.context.store;
    ListTextList names(*w.form.lbName), dates(*w.form.lbDate);
    auto& records = test::StoreAccess::records(store);
    const auto unsorted = records;
    const std::string bytes(kRecordSlots * kRecordSize, 'x');
    const std::string& path = w.context.where.DataFileName;

    bench::PairedRatios ratios;
    for (auto _ : state) {
        records = unsorted;
        const auto start = Clock::now();
        if (writeFileAtomically(*PosixFileOps::instance(), path, bytes) != 0)
            state.SkipWithError("the floor's write failed");
        const auto floorDone = Clock::now();
        SortRecs(store, names, dates, key, true, [&] { w.form.SetButtonCaptions(); });
        const auto sortDone = Clock::now();
        state.SetIterationTime(seconds(floorDone, sortDone));
        ratios.add("time", seconds(floorDone, sortDone), seconds(start, floorDone));
        if (w.form.lbName->count() != kRecordSlots)
            state.SkipWithError("the lists were not refilled");
        // The window lays out and paints the new lists before the next command.
        QCoreApplication::processEvents();
    }
    ratios.report(state);
}

} // namespace

BENCHMARK_CAPTURE(BM_SortSave, name, SortByName)->Iterations(60)->Repetitions(1)->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortSave, date, SortByDate)->Iterations(60)->Repetitions(1)->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortSave, month, SortByMonth)->Iterations(60)->Repetitions(1)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char* argv[])
{
    return kestrin::bench::RunInApplication(argc, argv);
}
