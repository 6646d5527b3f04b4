// The import of a large address book as a phone exports it: the reader of
// vCard files on 1, 4 and 15 MB of cards (names in several scripts, folded
// photos, birthdays, anniversaries and Apple's labelled dates). Each pair
// times one pass over the file's lines (the floor: no reader can do less)
// and the read itself, and measures the most heap the read held at once
// against the file's size.
#include "PairedRatios.h"
#include "store/Interchange.h"
#include "support/HeapPeak.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>

namespace {

using namespace kestrin;
using Clock = std::chrono::steady_clock;

// Cards until the file has at least bytes bytes.
std::string addressBook(std::size_t bytes)
{
    static const char* const given[] = {"Åsa", "Seán", "Jürgen", "Ayşe", "Françoise", "Bob", "Zoë", "Maximilian"};
    static const char* const family[] = {"Lindqvist", "O’Brien", "Müller", "Öztürk", "Œuvrard", "Tanaka", "Smith",
                                         "von Hohenberg-Schwarzenfels"};
    std::mt19937 random(20);
    std::string file;
    file.reserve(bytes + 8192);
    for (int card = 0; file.size() < bytes; ++card) {
        const std::string g = given[random() % 8], f = family[random() % 8];
        file += "BEGIN:VCARD\r\nVERSION:3.0\r\nPRODID:-//Apple Inc.//macOS 13.4.1//EN\r\n";
        file += "N:" + f + ";" + g + ";;Dr.;\r\nFN:Dr. " + g + " " + f + "\r\n";
        file += "ORG:Nordbyggen AB;\r\nitem1.EMAIL;type=INTERNET;type=pref:someone" + std::to_string(card)
                + "@example.com\r\nTEL;type=CELL;type=VOICE;type=pref:+46 70 123 45 67\r\n";
        if (card % 4 == 0) {
            char date[16];
            std::snprintf(date, sizeof date, "%04d-%02d-%02d", 1930 + card % 90, 1 + card % 12, 1 + card % 28);
            file += std::string("BDAY:") + date + "\r\n";
        }
        if (card % 8 == 0)
            file += "item2.X-ABDATE;type=pref:2012-06-16\r\nitem2.X-ABLabel:_$!<Anniversary>!$_\r\n";
        if (card % 16 == 0)
            file += "item3.X-ABDATE:2019-09-01\r\nitem3.X-ABLabel:First day at Nordbyggen\r\n";
        if (card % 3 == 0) {
            file += "PHOTO;ENCODING=b;TYPE=JPEG:";
            for (int line = 0; line < 60; ++line) {
                if (line > 0)
                    file += "\r\n ";
                for (int k = 0; k < 74; ++k)
                    file += "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[random() % 64];
            }
            file += "\r\n";
        }
        file += "NOTE:Met in Cork\\, 2019. Likes long walks\\; dislikes queues.\r\nEND:VCARD\r\n";
    }
    return file;
}

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

void BM_ImportVCard(benchmark::State& state)
{
    const std::string file = addressBook(static_cast<std::size_t>(state.range(0)) << 20);
    bench::PairedRatios ratios;
    std::size_t events = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        std::size_t lines = 0;
        for (const char* p = file.data(); (p = static_cast<const char*>(std::memchr(p, '\n', file.data() + file.size() - p)));
             ++p)
            ++lines;
        benchmark::DoNotOptimize(lines);
        const Clock::time_point floorDone = Clock::now();
        const test::HeapPeak heap;
        const ReadResult read = ReadEvents(file, EventFormat::VCard);
        const Clock::time_point readDone = Clock::now();
        if (read.problem || read.events.empty()) {
            state.SkipWithError("the address book did not read");
            return;
        }
        events = read.events.size();
        ratios.add("time", seconds(floorDone, readDone), seconds(start, floorDone));
        ratios.add("memory", static_cast<double>(heap.bytes()), static_cast<double>(file.size()));
        state.SetIterationTime(seconds(floorDone, readDone));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
    state.counters["events"] = static_cast<double>(events);
    ratios.report(state);
}

} // namespace

BENCHMARK(BM_ImportVCard)->Arg(1)->Arg(4)->Arg(15)->Iterations(10)->Repetitions(1)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
