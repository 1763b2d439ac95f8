// One sweep of the dialog layer's pump with four dialogs open, each with a timer due and two
// track bars waiting for their repaint, against direct calls of the same procedures with the
// same messages. The allocations of the sweeps after the first are counted: a sweep makes
// none.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/AllocationCount.h"
#include "platform/dialogs/DialogTestApi.h"
#include "platform/dialogs/Dialogs.h"

namespace
{
using namespace dialogs;

constexpr int kDialogs = 4;
constexpr int kTemplate = 700;
const ControlTemplate kControls[] = {
    {10, ControlKind::TrackBar, u"", 0, 4, 4, 100, 10},
    {11, ControlKind::TrackBar, u"", 0, 4, 16, 100, 10},
    {20, ControlKind::Static, u"0", 0, 110, 4, 40, 10},
};
std::uint64_t g_handled = 0;

INT_PTR Procedure(HDLG, UINT message, WPARAM, LPARAM)
{
    g_handled += message;
    return 1;
}

struct Dialogs
{
    HDLG handles[kDialogs] = {};
    Dialogs()
    {
        ResetLayer();
        UseFakeClock(true);
        RegisterTemplate({kTemplate, u"Bench", 160, 40, kControls});
        for (HDLG& handle : handles)
        {
            handle = CreateDialogParam(kTemplate, nullptr, &Procedure, 0);
            ShowWindow(handle, SW_SHOWNA);
            SetTimer(handle, 1, 1);
        }
        PeekDialogMessage();
    }
    ~Dialogs() { ResetLayer(); }
    void MarkBars(int position)
    {
        for (HDLG handle : handles)
        {
            SendDlgItemMessage(handle, 10, TBM_SETPOS, 1, position);
            SendDlgItemMessage(handle, 11, TBM_SETPOS, 1, position);
        }
    }
};

void BM_PumpSweep(benchmark::State& state)
{
    Dialogs open;
    int position = 0;
    open.MarkBars(++position % 100);
    Advance(1); // the first sweep may size the layer's buffers
    const std::uint64_t before = benchsupport::AllocationCount();
    std::uint64_t sweeps = 0;
    for (auto _ : state)
    {
        open.MarkBars(++position % 100);
        Advance(1);
        ++sweeps;
    }
    state.counters["allocations_per_sweep"] =
        static_cast<double>(benchsupport::AllocationCount() - before) / static_cast<double>(sweeps ? sweeps : 1);
    benchmark::DoNotOptimize(g_handled);
}
BENCHMARK(BM_PumpSweep);

void BM_DirectCalls(benchmark::State& state)
{
    Dialogs open;
    int position = 0;
    for (auto _ : state)
    {
        open.MarkBars(++position % 100);
        for (HDLG handle : open.handles)
        {
            Procedure(handle, WM_TIMER, 1, 0);
            for (const int id : {10, 11})
            {
                NMHDR header{GetDlgItem(handle, id), static_cast<std::uintptr_t>(id), NM_CUSTOMDRAW};
                Procedure(handle, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&header));
            }
        }
    }
    benchmark::DoNotOptimize(g_handled);
}
BENCHMARK(BM_DirectCalls);
} // namespace

BENCHMARK_MAIN();
