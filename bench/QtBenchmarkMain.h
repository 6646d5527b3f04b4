#pragma once

// The main() of a benchmark program that draws: Google Benchmark run inside a
// QApplication, offscreen unless a platform was chosen.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace kestrin::bench {

inline int RunInApplication(int argc, char* argv[])
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace kestrin::bench
