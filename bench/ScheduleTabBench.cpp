// The airplane's week plan on the airplane windows' test ground at 100 ticks a game minute.
//
// OnUpdate of a 60-flight plan (route flights and transfers, half an hour each, one an hour
// from today's start) with period 3 ("update_us"); its floor, same run: the flight list's
// FillTimetable of the same plan into a grid of 336 cells, then for every cell its entry's
// base picture shown by kind and phase and the label copies written or hidden directly
// ("flat_us"); "update_vs_flat" is the ratio, the two taking turns at going first (aim: at
// most 2). "allocations_per_update" counts the heap allocations of one update after the first
// (aim: 0).
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/AllocationCount.h"
#include "bench/BenchClock.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "tests/game/airplanewindows/ScheduleFixture.h"

namespace
{
constexpr int32 kPlanFlights = 60;

class ScheduleGame : public scheduletest::ScheduleGround
{
public:
    using ScheduleGround::tab;
    void TestBody() override {}
    bool Start()
    {
        ticksPerMinute = 100;
        SetUp();
        for (int32 i = 0; i < kPlanFlights; ++i)
            Add(i % 3 == 2 ? 3 : 1, i % 2 ? "b" : "a", i % 2 ? "a" : "b", int64(i) * 60, 30);
        Period() = 3;
        list.SetAirplane(airplane);
        tab->OnUpdate();
        return Plan().size() == size_t(kPlanFlights) && tab->IsOpen();
    }
    void Stop() { TearDown(); }

    // The same grid made and shown without the tab.
    size_t Flat()
    {
        list.FillTimetable(cells.data(), AppAI::GetDayStartTick());
        size_t shown = 0;
        for (int32 i = 0; i < GuiAirplaneinfoSchedule::kCells; ++i)
        {
            GuiAirplaneinfoScheduleEntry* entry = tab->m_Entries[size_t(i)];
            const TimetableSlot& cell = cells[size_t(i)];
            const auto [target, start] = tab->m_LabelPairs[size_t(i)];
            entry->SetVisible(cell.m_iType != 0);
            const int32 picture = GuiAirplaneinfoScheduleEntry::PickCellPicture(cell.m_uFlags, cell.m_iType);
            for (int32 p = 0; p < GuiAirplaneinfoScheduleEntry::kInvalidOverlay; ++p)
                entry->m_Pictures[size_t(p)]->SetVisible(p == picture);
            const bool first = cell.m_uFlags & GuiAirplaneinfoSchedule::kFirstCell;
            const bool last = cell.m_uFlags & GuiAirplaneinfoSchedule::kLastCell;
            start->SetVisible(first && !cell.m_sStartPort.empty());
            target->SetVisible(last && !cell.m_sTargetPort.empty());
            if (first && start->GetText().size() != cell.m_sStartPort.size())
                start->SetText(u"A", true);
            shown += cell.m_iType != 0;
        }
        return shown;
    }

    AirplaneFlightList list;
    std::array<TimetableSlot, GuiAirplaneinfoSchedule::kCells> cells;
};

void BM_ScheduleTabUpdate(benchmark::State& state)
{
    ScheduleGame game;
    if (!game.Start())
    {
        state.SkipWithError("the tab or its plan were not made");
        game.Stop();
        return;
    }
    double update = 0.0;
    double flat = 0.0;
    size_t sink = 0;
    bool updateFirst = true;
    game.tab->OnUpdate();
    const std::uint64_t before = benchsupport::AllocationCount();
    game.tab->OnUpdate();
    const std::uint64_t allocations = benchsupport::AllocationCount() - before;
    for (auto _ : state)
    {
        bench::TimeRound(updateFirst, update, flat, [&] { game.tab->OnUpdate(); }, [&] { sink += game.Flat(); });
    }
    benchmark::DoNotOptimize(sink);
    const double runs = static_cast<double>(state.iterations());
    state.counters["update_us"] = update / runs * 1e6;
    state.counters["flat_us"] = flat / runs * 1e6;
    state.counters["update_vs_flat"] = flat > 0.0 ? update / flat : 0.0;
    state.counters["allocations_per_update"] = static_cast<double>(allocations);
    game.Stop();
}
BENCHMARK(BM_ScheduleTabUpdate)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
