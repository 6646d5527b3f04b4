// One full paint of the gradient panel (compose off screen, copy in one
// step) in each style. The configure dialog takes the main window's size,
// whose client area is 457 x 328; the larger size shows how it scales.
#include "QtBenchmarkMain.h"
#include "components/GradPanel.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdlib>

using kestrin::TGradientStyle;

namespace {

void BM_GradPanelPaint(benchmark::State& state)
{
    const auto style = TGradientStyle(state.range(0));
    const int w = int(state.range(1)), h = int(state.range(2));
    kestrin::TGradPanel panel;
    panel.resize(w, h);
    panel.setBeginColor(kestrin::RGBColor(0, 0, 128));
    panel.setEndColor(kestrin::RGBColor(0, 0, 255));
    panel.setGradientStyle(style);
    QImage screen(w, h, QImage::Format_RGB32);
    for (auto _ : state) {
        panel.render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
    static const char* const names[] = {"horizontal", "vertical", "vertical centre",
                                        "horizontal centre", "elliptic", "rectangle"};
    state.SetLabel(names[state.range(0)]);
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (int style = 0; style < 6; ++style) {
        b->Args({style, 457, 328});
        b->Args({style, 1280, 800});
    }
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_GradPanelPaint)->Apply(sizes);

// The yardstick of bench/gradpanel.ratios: a paint must take less than 2 ms,
// so this "benchmark" reports exactly 2 ms per iteration and does nothing.
void BM_PaintBudget(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(0.002);
}
BENCHMARK(BM_PaintBudget)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[])
{
    return kestrin::bench::RunInApplication(argc, argv);
}
