#pragma once

// Ratios of a benchmark to its floor, measured in pairs: the floor and the
// benchmark run one right after the other, pair after pair, so both meet the
// same moment of a shared, noisy machine (and of a disk whose flush time
// varies). Each ratio is reported as the counters <metric>_min,
// <metric>_median and <metric>_max, which bench/run-benchmarks.sh prints.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace kestrin::bench {

class PairedRatios {
public:
    void add(const std::string& metric, double subject, double floor)
    {
        if (floor > 0)
            ratios[metric].push_back(subject / floor);
    }

    void report(benchmark::State& state) const
    {
        for (const auto& [metric, values] : ratios) {
            std::vector<double> v = values;
            std::sort(v.begin(), v.end());
            if (v.empty())
                continue;
            state.counters[metric + "_min"] = v.front();
            state.counters[metric + "_median"] = median(v);
            state.counters[metric + "_max"] = v.back();
        }
    }

    static double median(std::vector<double> v)
    {
        if (v.empty())
            return 0;
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

private:
    std::map<std::string, std::vector<double>> ratios;
};

} // namespace kestrin::bench
