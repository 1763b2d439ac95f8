// The fit-bit layout of a GUI text: 100,000 characters of words wrapped into lines of 300
// pixels and the wrapped block measured, in the GUI renderer's default font on the recording
// device ("chars_per_second"). Beside it, in the same run, a loop that only sums the font's
// kept advances over the same text, the least any layout must do ("sum_chars_per_second");
// "layout_vs_sum" is the layout's time over the loop's.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "base/GuiDX/GuiRendererDX.h"
#include "bench/RecordingGui.h"

namespace
{
constexpr std::size_t kCharacters = 100000;
constexpr int32 kLineWidth = 300;

struct Setup
{
    bench::RecordingGui application{1024, 768};
    GuiRendererDX* renderer = nullptr;
    WString text;

    Setup()
    {
        renderer = application.Start(u"DejaVu Sans Mono", 12);
        // Words of 2 to 9 letters, one blank apart, from a fixed seed.
        std::mt19937 random(44);
        while (text.size() < kCharacters)
        {
            const std::size_t length = 2 + random() % 8;
            for (std::size_t i = 0; i < length && text.size() < kCharacters; ++i)
                text.push_back(static_cast<char16_t>(u'a' + random() % 26));
            if (text.size() < kCharacters)
                text.push_back(u' ');
        }
    }
};

Setup& TheSetup()
{
    static Setup setup;
    return setup;
}

double LayoutSeconds(Setup& setup, WString& wrapped)
{
    const auto start = std::chrono::steady_clock::now();
    setup.renderer->WrapText(setup.text, wrapped, kLineWidth, 0);
    gui::GuiRect block;
    setup.renderer->MeasureText(block, wrapped.c_str(), static_cast<int32>(wrapped.size()), gui::alignFit);
    benchmark::DoNotOptimize(block);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double SumSeconds(Setup& setup)
{
    const auto start = std::chrono::steady_clock::now();
    int64_t sum = 0;
    for (char16_t c : setup.text)
        sum += setup.renderer->GetAdvance(0, c);
    benchmark::DoNotOptimize(sum);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_FitLayout(benchmark::State& state)
{
    Setup& setup = TheSetup();
    if (!setup.renderer)
    {
        state.SkipWithError("no GUI renderer");
        return;
    }
    WString wrapped;
    double layout = 0.0;
    double sum = 0.0;
    for (auto _ : state)
    {
        layout += LayoutSeconds(setup, wrapped);
        state.PauseTiming();
        sum += SumSeconds(setup);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations()) * kCharacters;
    state.counters["chars_per_second"] = layout > 0.0 ? n / layout : 0.0;
    state.counters["sum_chars_per_second"] = sum > 0.0 ? n / sum : 0.0;
    state.counters["layout_vs_sum"] = sum > 0.0 ? layout / sum : 0.0;
}
BENCHMARK(BM_FitLayout)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
