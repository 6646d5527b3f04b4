// The main window's speed.
//
// BM_StartUp: start-up to the first paint of the name list holding every
// event of the data file, each run a process of its own (offscreen), against
// the floor: a minimal Qt program showing a list of as many items in a window
// of the same size. Floor and editor are started alternately, pair after
// pair; each pair gives the editor's ratio to the floor in wall time (fork to
// the first full paint), in CPU time (the process's own, up to that paint)
// and in peak resident memory (from wait4). The data files hold 0, 100 and
// 501 events, and 50,000 records of which the store holds the first 501.
// Help is extracted by an unmeasured first start of each case.
//
// BM_AddOnFullStore: one add, from the dialog's result to both lists refilled
// and the data file written (flushed to disk), bringing 499 events to 500.
#include "QtBenchmarkMain.h"
#include "PairedRatios.h"
#include "components/ListBox.h"
#include "forms/AppContext.h"
#include "forms/MainEdit.h"
#include "platform/qt/QtSystemInfo.h"
#include "store/BdayRecord.h"
#include "support/QuietMessages.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace kestrin;

long long monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

std::string makeFolder(const char* prefix)
{
    std::string tmpl = (std::filesystem::current_path() / (std::string(prefix) + "XXXXXX")).string();
    if (!mkdtemp(tmpl.data()))
        std::abort();
    return tmpl + "/";
}

void writeEvents(const std::string& path, int count)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < count; ++i) {
        TBdayRecord r;
        char name[24];
        std::snprintf(name, sizeof name, "Event %03d", (i * 7919) % 1000);
        r.setName(name);
        r.setDate(DateSerial({1950 + i % 60, 1 + i % 12, 1 + i % 28}));
        r.setWarnDays(i == 0 ? 14 : 0);
        out.write(reinterpret_cast<const char*>(r.bytes.data()), kRecordSize);
    }
}

struct Run {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakMB = 0;
};

// Starts program with one argument and waits for it to end; it prints the
// monotonic clock and its CPU time (ns) at the paint that ends the start.
Run spawn(const char* program, int argument)
{
    const std::string text = std::to_string(argument);
    int out[2];
    if (pipe(out) != 0)
        std::abort();
    const long long start = monotonicNs();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(program, program, text.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string printed;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    long long painted = 0, cpu = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0
        || std::sscanf(printed.c_str(), "%lld %lld", &painted, &cpu) != 2 || painted <= start) {
        std::fprintf(stderr, "%s failed (status %d, output '%s')\n", program, status, printed.c_str());
        std::exit(1);
    }
    return {(painted - start) / 1e9, cpu / 1e9, usage.ru_maxrss / 1024.0};
}

void BM_StartUp(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const int shown = std::min(records, kRecordSlots);
    const std::string home = makeFolder("kestrin-bench-home-");
    writeEvents(home + "Documents/Ardwell/Kestrin/KESTRIN32.DAT", records);
    setenv("HOME", home.c_str(), 1);
    spawn(KESTRIN_START_EDITOR, shown);  // extracts the help
    spawn(KESTRIN_START_FLOOR, shown);

    bench::PairedRatios ratios;
    std::vector<double> editorMs, floorMs, editorMB;
    for (auto _ : state) {
        const Run floor = spawn(KESTRIN_START_FLOOR, shown);
        const Run editor = spawn(KESTRIN_START_EDITOR, shown);
        state.SetIterationTime(editor.wallSeconds);
        ratios.add("wall", editor.wallSeconds, floor.wallSeconds);
        ratios.add("cpu", editor.cpuSeconds, floor.cpuSeconds);
        ratios.add("memory", editor.peakMB, floor.peakMB);
        editorMs.push_back(editor.wallSeconds * 1e3);
        floorMs.push_back(floor.wallSeconds * 1e3);
        editorMB.push_back(editor.peakMB);
    }
    ratios.report(state);
    state.counters["editor_ms"] = bench::PairedRatios::median(editorMs);
    state.counters["floor_ms"] = bench::PairedRatios::median(floorMs);
    state.counters["editor_MB"] = bench::PairedRatios::median(editorMB);
    std::filesystem::remove_all(home);
}
// 501 events is the case of the target; the others show how start-up scales.
BENCHMARK(BM_StartUp)->ArgName("records")->Arg(501)->Iterations(15)->Repetitions(1)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp)->ArgName("records")->Arg(0)->Arg(100)->Arg(50000)->Iterations(10)
    ->Repetitions(1)->UseManualTime()->Unit(benchmark::kMillisecond);

struct FolderSystem : QtSystemInfo {
    explicit FolderSystem(std::string documents) : documents(std::move(documents)) {}
    std::optional<std::string> documentsFolder() override { return documents; }
    std::string documents;
};

void BM_AddOnFullStore(benchmark::State& state)
{
    const std::string documents = makeFolder("kestrin-bench-add-");
    FolderSystem system(documents);
    test::QuietMessages messages;
    PosixFileOps files;
    AppContext context(system, messages, files);
    TEditBdayForm form(context);
    writeEvents(context.where.DataFileName, kMaxEvents - 1);
    form.FormActivate();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        form.NewName = "Zed";  // sorts last by name, so the reset below takes it out again
        form.NewDate = "12/24/1999";
        form.AddRecord(context.dates);
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        if (context.store.count() != kMaxEvents || form.lbName->count() != kMaxEvents)
            state.SkipWithError("the add did not fill the store");
        context.store.DeleteRecord(kMaxEvents - 1);
    }
    std::filesystem::remove_all(documents);
}
BENCHMARK(BM_AddOnFullStore)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    // The started programs run offscreen, and the editors find their data
    // folder below the HOME each case sets.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    unsetenv("XDG_CONFIG_HOME");
    return kestrin::bench::RunInApplication(argc, argv);
}
