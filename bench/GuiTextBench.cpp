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

#include "base/GuiDX/GuiDevice.h"
#include "base/GuiDX/GuiHostDX.h"
#include "base/GuiDX/GuiRendererDX.h"
#include "base/utils/FileIndex.h"
#include "platform/d3d9/CapabilityProfile.h"
#include "platform/d3d9/RecordingDirect3D9.h"

namespace
{
constexpr std::size_t kCharacters = 100000;
constexpr int32 kLineWidth = 300;

class BenchApplication final : public GuiHostDX
{
public:
    int32 GetScreenWidth() const override { return 1024; }
    int32 GetScreenHeight() const override { return 768; }
    const FileIndex& GetMenuFolders() const override { return m_menu; }
    const WStringList& GetCastFolders() const override { return m_cast; }

private:
    FileIndex m_menu{u"."};
    WStringList m_cast;
};

struct Setup
{
    BenchApplication application;
    d3d9::UniquePtr<IDirect3D9> adapter;
    d3d9::UniquePtr<IDirect3DDevice9> device;
    GuiRendererDX* renderer = nullptr;
    WString text;

    Setup()
    {
        gui::GuiHost::Install(&application);
        adapter.reset(new RecordingDirect3D9(d3d9::ShaderModel3Profile()));
        D3DPRESENT_PARAMETERS p;
        p.BackBufferWidth = 1024;
        p.BackBufferHeight = 768;
        p.BackBufferFormat = D3DFMT_X8R8G8B8;
        p.SwapEffect = D3DSWAPEFFECT_DISCARD;
        p.Windowed = true;
        IDirect3DDevice9* made = nullptr;
        if (adapter->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &made) != D3D_OK)
            return;
        device.reset(made);
        GUIDEVICE()->SetDevice(made);
        renderer = GUIRENDERERDX();
        if (!renderer->Initialize(made, u"DejaVu Sans Mono", 12))
            renderer = nullptr;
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
