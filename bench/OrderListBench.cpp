// The order list's timed rebuild on the order windows' test fixture.
//
// UpdateEntries of the signed tab with 64 orders of player 0 over 300 flights of the player,
// nothing changed since the last rebuild ("rebuild_us"); its reference, same run: the same 64
// FindFlightEntryByOrder look-ups and IsWithinDeadline tests plus a std::stable_sort of a copy
// of the same rows by the same texts ("reference_us"); "rebuild_vs_reference" is the ratio, the
// two taking turns at going first. "rows_created" counts the rows made after the first rebuild
// (0 expected) and "allocations_per_rebuild" the heap allocations of one rebuild.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "AllocationCount.h"
#include "BenchClock.h"
#include "tests/game/management/OrderFixture.h"

namespace
{
constexpr int kOrders = 64;
constexpr int kFlights = 300;

class OrderListGame : public ordertest::OrderFixture
{
public:
    void TestBody() override {}
    bool Start()
    {
        SetUp();
        const char* const ports[] = {"bkk", "fra", "jfk", "sin"};
        for (int i = 0; i < kOrders; ++i)
            numbers.push_back(Signed(ports[i % 4], ports[(i / 4 + i + 1) % 4], uint16(50 + i), 6));
        // 300 flights of the player, the orders' among the last ones.
        for (int i = 0; i < kFlights; ++i)
        {
            FlightEntry_t entry = airlinetest::FlightOf("bkk", "sin", 3 * 1440 + i * 60, 3 * 1440 + i * 60 + 50,
                                                        FlightEntry_t::kRouteFlight);
            entry.m_uFlightNumber = uint32(5000 + i);
            if (i >= kFlights - kOrders)
                entry.m_uOrderId = uint64(numbers[size_t(i - (kFlights - kOrders))]);
            FLIGHTPLANMANAGER()->StoreFlightEntry(0, entry);
        }
        if (!orders->LoadGuiLayer(false) || !orderInfo->LoadGuiLayer(false))
            return false;
        orders->SetMenuState(1);
        orders->Open();
        Tick(30);
        orders->UpdateEntries();
        return orders->GetEntries().size() == kOrders;
    }
    void Stop() { TearDown(); }
    GuiOrderList* List() const { return orders; }

    size_t Reference()
    {
        size_t late = 0;
        for (const Order* order : ORDERMANAGER()->GetSignedOrders(0))
            if (const FlightEntry_t* flight = FLIGHTPLANMANAGER()->FindFlightEntryByOrder(0, uint64(order->ordernumber)))
                late += order->IsWithinDeadline(flight->m_iDeparture + flight->m_iStartDelay + 30) ? 0 : 1;
        rows.assign(orders->GetEntries().begin(), orders->GetEntries().end());
        std::stable_sort(rows.begin(), rows.end(), &GuiOrderList::CompareOrderEntries);
        return rows.size() + late;
    }

    std::vector<int64> numbers;
    std::vector<GuiOrderListEntry*> rows;
};

void BM_OrderListRebuild(benchmark::State& state)
{
    OrderListGame game;
    if (!game.Start())
    {
        state.SkipWithError("the list or its 64 rows were not made");
        game.Stop();
        return;
    }
    double rebuild = 0.0;
    double reference = 0.0;
    std::uint64_t allocations = 0;
    size_t sink = 0;
    bool rebuildFirst = true;
    const uint64 made = game.List()->GetCreatedEntries();
    for (auto _ : state)
    {
        bench::TimeRound(
            rebuildFirst, rebuild, reference,
            [&]
            {
                const std::uint64_t before = benchsupport::AllocationCount();
                game.List()->UpdateEntries();
                allocations += benchsupport::AllocationCount() - before;
            },
            [&] { sink += game.Reference(); });
    }
    benchmark::DoNotOptimize(sink);
    const double runs = static_cast<double>(state.iterations());
    state.counters["rebuild_us"] = rebuild / runs * 1e6;
    state.counters["reference_us"] = reference / runs * 1e6;
    state.counters["rebuild_vs_reference"] = reference > 0.0 ? rebuild / reference : 0.0;
    state.counters["rows_created"] = static_cast<double>(game.List()->GetCreatedEntries() - made);
    state.counters["allocations_per_rebuild"] = static_cast<double>(allocations) / runs;
    game.Stop();
}
BENCHMARK(BM_OrderListRebuild)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
