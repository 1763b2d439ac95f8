// The route list's timed rebuild on the route windows' test fixture.
//
// RebuildEntries of the network list (type 0, no airline chosen) over 500 network pairs, 1,000
// rows, with nothing changed since the last rebuild ("rebuild_us"); its floor, same run: a
// std::stable_sort of a copy of the same rows with the same comparator plus placing the same
// rows on the list's grid ("floor_us"); "rebuild_vs_floor" is the ratio, the two taking turns at
// going first. "rows_created" counts the rows made after the first rebuild (0 expected) and
// "allocations_per_rebuild" the heap allocations of one rebuild.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "AllocationCount.h"
#include "BenchClock.h"
#include "base/gui/ScrollableContainer.h"
#include "tests/game/management/RouteFixture.h"

namespace
{
constexpr int kPairs = 500;

class RouteListGame : public routetest::RouteFixture
{
public:
    void TestBody() override {}
    bool Start()
    {
        SetUp();
        // The sample network's four airports, then pairs of airports without texts ("p001").
        STDvector<RouteManager::MainRoute_t>& network = ROUTEMANAGER()->GetNetwork();
        network.clear();
        for (int i = 0; i < kPairs; ++i)
        {
            char start[8];
            char target[8];
            std::snprintf(start, sizeof start, "a%03d", i);
            std::snprintf(target, sizeof target, "b%03d", (i * 7) % kPairs);
            RouteManager::MainRoute_t pair;
            pair.startport = start;
            pair.targetport = target;
            pair.distance = static_cast<float>(500 + i);
            network.push_back(pair);
        }
        if (!list->LoadGuiLayer(false) || !info->LoadGuiLayer(false))
            return false;
        list->SetState(0);
        list->Open();
        Tick(30);
        // Every pair both ways: no airline chosen.
        list->m_iFilterMask = GuiRentedRouteList::kMaintenance;
        list->RebuildEntries();
        grid = dynamic_cast<gui::ScrollableContainer*>(
            list->Find(u"list", gui::ScrollableContainer::TYPE, false, false));
        return grid && list->GetEntries().size() == 2 * kPairs;
    }
    void Stop() { TearDown(); }
    GuiRentedRouteList* List() const { return list; }

    // The same rows sorted by the same comparator in a fresh buffer, and placed on the grid.
    size_t Floor()
    {
        rows.assign(list->GetEntries().begin(), list->GetEntries().end());
        std::stable_sort(rows.begin(), rows.end(), &GuiRentedRouteList::CompareByName);
        grid->ResetGrid();
        for (GuiRentedRouteListEntry* entry : rows)
        {
            grid->SkipGridCell();
            entry->SetRelPos(grid->GetGridCursorX(), grid->GetGridCursorY(), true);
        }
        return rows.size();
    }

    gui::ScrollableContainer* grid = nullptr;
    std::vector<GuiRentedRouteListEntry*> rows;
};

void BM_RouteListRebuild(benchmark::State& state)
{
    RouteListGame game;
    if (!game.Start())
    {
        state.SkipWithError("the list or its 1,000 rows were not made");
        game.Stop();
        return;
    }
    double rebuild = 0.0;
    double floor = 0.0;
    std::uint64_t allocations = 0;
    size_t sink = 0;
    bool rebuildFirst = true;
    const uint64 made = game.List()->GetCreatedEntries();
    for (auto _ : state)
    {
        bench::TimeRound(
            rebuildFirst, rebuild, floor,
            [&]
            {
                const std::uint64_t before = benchsupport::AllocationCount();
                game.List()->RebuildEntries();
                allocations += benchsupport::AllocationCount() - before;
            },
            [&] { sink += game.Floor(); });
    }
    benchmark::DoNotOptimize(sink);
    const double runs = static_cast<double>(state.iterations());
    state.counters["rebuild_us"] = rebuild / runs * 1e6;
    state.counters["floor_us"] = floor / runs * 1e6;
    state.counters["rebuild_vs_floor"] = floor > 0.0 ? rebuild / floor : 0.0;
    state.counters["rows_created"] = static_cast<double>(game.List()->GetCreatedEntries() - made);
    state.counters["allocations_per_rebuild"] = static_cast<double>(allocations) / runs;
    game.Stop();
}
BENCHMARK(BM_RouteListRebuild)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
