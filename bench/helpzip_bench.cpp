// Help installer speed, each measured beside its reference in the same run:
//  - extracting both help archives with our reader against Info-ZIP
//    `unzip -o -j -P` on standard-signature copies of the same archives, for
//    the help this build packs and for 1 MB of pages;
//  - SumHelpPages over 20 MB of pages against a byte-at-a-time CRC-16.
#include "help/HtmlHelp.h"
#include "platform/HelpArchiveReader.h"
#include "platform/HelpArchiveWriter.h"
#include "support/QuietMessages.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <ctime>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

// Passed to posix_spawnp in runUnzip, so unzip runs with this benchmark's own environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Reads the whole file into memory and throws if it cannot be opened, so a missing archive ends
// the run before anything is timed.
Bytes readBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + p.string());
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& p, const Bytes& b)
{
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                             static_cast<std::streamsize>(b.size()));
}

// A scratch folder below the system's temporary folder, removed at exit.
const fs::path& scratch()
{
    // Built on first call only, so every caller shares one folder; the atexit handler calls
    // scratch() again, which just returns this already built path.
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "kestrin-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        std::atexit([] { fs::remove_all(scratch()); });
        return fs::path(pattern);
    }();
    return dir;
}

// Rewrites the record signatures by walking the archive's records.
Bytes standardCopy(Bytes a)
{
    using namespace kestrin::archive;
    // Stores v little-endian, lowest byte first: v = 0x01020304 writes 04 03 02 01 at pos.
    auto put32 = [&](std::size_t pos, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            a[pos + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    // Starts at the last offset where an end record fits and walks back until the help signature
    // matches, which also finds an end record followed by trailing bytes.
    std::size_t end = a.size() - kEndRecordSize;
    while (get32(&a[end]) != kestrin::kHelpSignatures.end)
        --end;
    // In the ZIP layout the end record holds the central directory's start (at +16) and its entry
    // count (at +10); each central header holds its local header's offset (at +42).
    std::size_t pos = get32(&a[end + 16]);
    for (unsigned i = 0; i < get16(&a[end + 10]); ++i) {
        put32(get32(&a[pos + 42]), kestrin::kStandardSignatures.local);
        put32(pos, kestrin::kStandardSignatures.central);
        // Steps to the next central header: the fixed part plus the name, extra and comment
        // lengths read at +28, +30 and +32.
        pos += kCentralHeaderSize + get16(&a[pos + 28]) + get16(&a[pos + 30]) + get16(&a[pos + 32]);
    }
    // Rewritten last, since the loop above still needs to find entries through the end record's
    // fields.
    put32(end, kestrin::kStandardSignatures.end);
    return a;
}

// Appends random words until the page reaches size bytes, so it ends slightly longer; the same
// generator state always yields the same page.
std::string pageText(std::mt19937& gen, std::size_t size)
{
    static const char* words[] = {"event", "date", "birthday", "the", "Kestrin", "<b>list</b>",
                                  "reminder", "of", "and", "<p>", "</p>\n", "sort", "name"};
    std::string page = "<html><head><title>Page</title></head><body>\n";
    while (page.size() < size) {
        page += words[gen() % std::size(words)];
        page += ' ';
    }
    return page + "</body></html>\n";
}

struct ArchivePair {
    fs::path folder;  // holds qvpgs.hgz, qvimg.hgz and their standard copies
};

// The help this build packed (next to the executable), or 1 MB of generated pages.
ArchivePair prepare(const std::string& which)
{
    // Each case gets its own subfolder, and both benchmarks of a case call this, so the second
    // call rebuilds the same files over the first.
    const fs::path folder = scratch() / which;
    fs::create_directories(folder);
    if (which == "help") {
        for (const char* name : {"qvpgs.hgz", "qvimg.hgz"})
            fs::copy_file(fs::path(KESTRIN_ARCHIVE_FOLDER) / name, folder / name,
                          fs::copy_options::overwrite_existing);
    } else {
        // Fixed seed: 40 pages of at least 25,000 bytes give the 1 MB case, identical from run to
        // run.
        std::mt19937 gen(5);
        kestrin::HelpArchiveWriter pages(KESTRIN_HELP_PASSWORD), images(KESTRIN_HELP_PASSWORD);
        for (int i = 0; i < 40; ++i) {
            const std::string page = pageText(gen, 25000);
            pages.add("page" + std::to_string(i) + ".html", Bytes(page.begin(), page.end()));
        }
        Bytes picture(20000);
        for (auto& c : picture)
            c = static_cast<unsigned char>(gen());
        images.add("picture.png", picture);
        writeBytes(folder / "qvpgs.hgz", pages.finish());
        writeBytes(folder / "qvimg.hgz", images.finish());
    }
    // Built from the .hgz files just written or copied, so ours and unzip read the same members.
    for (const char* name : {"qvpgs", "qvimg"})
        writeBytes(folder / (std::string(name) + ".zip"),
                   standardCopy(readBytes(folder / (std::string(name) + ".hgz"))));
    // Separate output folders keep each extractor's files apart; extraction overwrites them on
    // every iteration.
    fs::create_directories(folder / "ours" / "images");
    fs::create_directories(folder / "unzip" / "images");
    return {folder};
}

// Counts only this thread's CPU time, so sleeps and other threads or processes are left out.
double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Both extraction benchmarks report CPU time (user and system) spent on the
// extraction itself, ours in this thread, unzip's in its process from start to
// exit, so other work on a busy machine does not blur the comparison.
void BM_ExtractHelp_Ours(benchmark::State& state, const std::string& which)
{
    // Preparation happens before the loop, so building and copying archives is never timed.
    const ArchivePair a = prepare(which);
    kestrin::HelpArchiveReader reader;
    for (auto _ : state) {
        const double start = threadCpuSeconds();
        reader.extractAll((a.folder / "qvpgs.hgz").string(), KESTRIN_HELP_PASSWORD,
                          (a.folder / "ours").string());
        reader.extractAll((a.folder / "qvimg.hgz").string(), KESTRIN_HELP_PASSWORD,
                          (a.folder / "ours" / "images").string());
        state.SetIterationTime(threadCpuSeconds() - start);
    }
    // Throughput counts the compressed archive sizes, once per iteration.
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(fs::file_size(a.folder / "qvpgs.hgz") +
                                                      fs::file_size(a.folder / "qvimg.hgz")));
}

// Runs unzip and returns the CPU time its process used.
double runUnzip(const fs::path& archive, const fs::path& folder)
{
    const std::string a = archive.string(), d = folder.string();
    // -q silences listing, -o overwrites without asking, -j drops stored folders, -P supplies the
    // password; the list ends with nullptr as posix_spawnp requires.
    const char* argv[] = {"unzip", "-q", "-o", "-j", "-P", KESTRIN_HELP_PASSWORD, a.c_str(), "-d", d.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output and error go to /dev/null so unzip's text neither appears nor costs terminal
    // time.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "unzip", &actions, nullptr, const_cast<char**>(argv), environ) != 0)
        throw std::runtime_error("cannot run unzip");
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    // wait4 fills usage for this child alone, which is how unzip's CPU time is taken apart from
    // the benchmark's own.
    wait4(pid, &status, 0, &usage);
    // 1 is unzip's warning code (an archive with no members, for one).
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
        throw std::runtime_error("unzip failed on " + a);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    // User plus system time, to match the thread CPU clock used for our reader.
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_ExtractHelp_Unzip(benchmark::State& state, const std::string& which)
{
    const ArchivePair a = prepare(which);
    for (auto _ : state) {
        // One iteration is both archives, the same work as one iteration of BM_ExtractHelp_Ours.
        state.SetIterationTime(runUnzip(a.folder / "qvpgs.zip", a.folder / "unzip") +
                               runUnzip(a.folder / "qvimg.zip", a.folder / "unzip" / "images"));
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(fs::file_size(a.folder / "qvpgs.zip") +
                                                      fs::file_size(a.folder / "qvimg.zip")));
}

// Each reader and its unzip reference are registered next to each other, so they run one after the
// other in a run.
BENCHMARK_CAPTURE(BM_ExtractHelp_Ours, help, std::string("help"))->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExtractHelp_Unzip, help, std::string("help"))->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExtractHelp_Ours, pages_1MB, std::string("pages_1MB"))->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExtractHelp_Unzip, pages_1MB, std::string("pages_1MB"))->UseManualTime()->Unit(benchmark::kMillisecond);

// 20 MB of pages: 200 pages of 100 kB.
const fs::path& pagesFolder()
{
    // Written once per process with seed 9: 200 pages of at least 100,000 bytes, about 20 MB.
    static const fs::path folder = [] {
        const fs::path f = scratch() / "sum" / "html";
        fs::create_directories(f);
        std::mt19937 gen(9);
        for (int i = 0; i < 200; ++i) {
            const std::string page = pageText(gen, 100 * 1000);
            writeBytes(f / ("page" + std::to_string(i) + ".html"), Bytes(page.begin(), page.end()));
        }
        return f;
    }();
    return folder;
}

// Sums only the folder's direct entries; the pages folder has no subfolders.
std::int64_t folderBytes(const fs::path& folder)
{
    std::int64_t total = 0;
    for (const auto& e : fs::directory_iterator(folder))
        total += static_cast<std::int64_t>(e.file_size());
    return total;
}

// The page sums report CPU time too, for the same reason.
void BM_SumHelpPages_Sliced(benchmark::State& state)
{
    kestrin::test::QuietMessages messages;
    kestrin::PosixFileOps files;
    kestrin::HtmlHelp help(messages, "kestrin-editor", files);
    // The trailing slash is added because HelpHtmlFolder is given as a folder prefix.
    help.HelpHtmlFolder = pagesFolder().string() + "/";
    for (auto _ : state) {
        const double start = threadCpuSeconds();
        benchmark::DoNotOptimize(help.SumHelpPages());
        state.SetIterationTime(threadCpuSeconds() - start);
    }
    state.SetBytesProcessed(state.iterations() * folderBytes(pagesFolder()));
}

// The same listing and reading, with the classic one-lookup-per-byte loop.
void BM_SumHelpPages_ByteAtATime(benchmark::State& state)
{
    // The table is built before the loop, so only the per-byte loop and file reads are timed.
    std::uint16_t table[256];
    for (unsigned b = 0; b < 256; ++b) {
        // Each entry shifts the byte to the top of 16 bits and runs eight shift-and-xor steps.
        unsigned crc = b << 8;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1;
        table[b] = static_cast<std::uint16_t>(crc);
    }
    for (auto _ : state) {
        const double start = threadCpuSeconds();
        std::uint32_t sum = 0;
        for (const auto& e : fs::directory_iterator(pagesFolder())) {
            const Bytes data = readBytes(e.path());
            unsigned c = 0;
            for (unsigned char b : data)
                c = ((c << 8) & 0xFFFF) ^ table[(c >> 8) ^ b];
            // Each page's CRC starts from 0; the sum wraps modulo 2^32 and exists only so the work
            // cannot be dropped.
            sum += c;
        }
        benchmark::DoNotOptimize(sum);
        state.SetIterationTime(threadCpuSeconds() - start);
    }
    state.SetBytesProcessed(state.iterations() * folderBytes(pagesFolder()));
}

BENCHMARK(BM_SumHelpPages_Sliced)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SumHelpPages_ByteAtATime)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

// Plain Google Benchmark main: this program draws nothing, so it needs no QApplication.
BENCHMARK_MAIN();
