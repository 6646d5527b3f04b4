// The main window's speed.
//
// BM_StartUp_*: start-up to the first painted window, each run a process of
// its own (offscreen), timed from just before fork to the moment the child
// reports the first paint of its list with the events in it; the child's peak
// resident memory comes from wait4. The editor starts on 501 events; the floor
// is a minimal Qt program painting a 501-item list. The ratios of both are
// printed at the end (targets: below 1.2).
//
// BM_AddOnFullStore: one add, from the dialog's result to both lists refilled
// and the data file written (flushed to disk), bringing 499 events to 500.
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
    double seconds = 0;
    double peakMB = 0;
};

Run spawn(const char* program)
{
    int out[2];
    if (pipe(out) != 0)
        std::abort();
    const long long start = monotonicNs();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const long long painted = std::atoll(text.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || painted <= start) {
        std::fprintf(stderr, "%s failed (status %d, output '%s')\n", program, status, text.c_str());
        std::exit(1);
    }
    return {(painted - start) / 1e9, usage.ru_maxrss / 1024.0};
}

struct Samples {
    std::vector<double> seconds, peakMB;
    static double median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
};
Samples editorRuns, floorRuns;

void startUp(benchmark::State& state, const char* program, Samples& samples)
{
    for (auto _ : state) {
        const Run run = spawn(program);
        state.SetIterationTime(run.seconds);
        samples.seconds.push_back(run.seconds);
        samples.peakMB.push_back(run.peakMB);
    }
    state.counters["peak_MB"] = Samples::median(samples.peakMB);
}

void BM_StartUp_Floor501(benchmark::State& state)
{
    startUp(state, KESTRIN_START_FLOOR, floorRuns);
}
BENCHMARK(BM_StartUp_Floor501)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartUp_Editor501(benchmark::State& state)
{
    startUp(state, KESTRIN_START_EDITOR, editorRuns);
}
BENCHMARK(BM_StartUp_Editor501)->UseManualTime()->Unit(benchmark::kMillisecond);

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
    AppContext context(system, messages);
    TEditBdayForm form(context);
    writeEvents(context.where.DataFileName, kMaxEvents - 1);
    form.FormActivate();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        form.NewName = "Zed";  // sorts last by name, so the reset below takes it out again
        form.NewDate = "12/24/1999";
        form.AddRecord();
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        if (context.store.NumRecs != kMaxEvents || form.lbName->count() != kMaxEvents)
            state.SkipWithError("the add did not fill the store");
        context.store.NumRecs = kMaxEvents - 1;
    }
    std::filesystem::remove_all(documents);
}
BENCHMARK(BM_AddOnFullStore)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The started editors find their data folder below this home.
    const std::string home = makeFolder("kestrin-bench-home-");
    writeEvents(home + "Documents/Ardwell/Kestrin/KESTRIN32.DAT", kRecordSlots);
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");

    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (!editorRuns.seconds.empty() && !floorRuns.seconds.empty()) {
        const double time = Samples::median(editorRuns.seconds) / Samples::median(floorRuns.seconds);
        const double memory = Samples::median(editorRuns.peakMB) / Samples::median(floorRuns.peakMB);
        std::printf("\nStart-up with 501 events against the 501-item list (medians):\n"
                    "  time   %.1f ms / %.1f ms = %.2f (target < 1.2)\n"
                    "  memory %.1f MB / %.1f MB = %.2f (target < 1.2)\n",
                    Samples::median(editorRuns.seconds) * 1e3, Samples::median(floorRuns.seconds) * 1e3,
                    time, Samples::median(editorRuns.peakMB), Samples::median(floorRuns.peakMB), memory);
    }
    std::filesystem::remove_all(home);
    return 0;
}
