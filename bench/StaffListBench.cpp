// The staff list's timed refresh on the staff windows' test fixture.
//
// UpdateValues of the staff list (mode 1, sorted by salary) over 2,000 staff objects, 500 of
// them the player's, with nothing changed since the last refresh ("refresh_us"); its floor, same
// run: the same variables of the same objects read (STAFF, PLAYERNUMBER, KIND, OBJECTNAME,
// SALARY, MOTIVATION) and the player's ids put in order by SALARY with std::stable_sort
// ("floor_us"); "refresh_vs_floor" is the ratio, the two taking turns at going first.
// "rows_created" counts the rows made after the first rebuild (0 expected) and
// "allocations_per_refresh" the heap allocations of one refresh.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "AllocationCount.h"
#include "BenchClock.h"
#include "base/utils/EventData.h"
#include "game/objects/FindVariable.h"
#include "tests/game/management/StaffFixture.h"

namespace
{
constexpr uint32 kStaff = 2000;
constexpr uint32 kPlayers = 4;

class StaffListGame : public stafftest::StaffFixture
{
public:
    void TestBody() override {}
    bool Start()
    {
        SetUp();
        const char* const kinds[] = {"pilot", "steward", "pilot", "advisor_route"};
        for (uint32 i = 0; i < kStaff; ++i)
        {
            const int32 player = static_cast<int32>(i % kPlayers);
            Staff(10000 + i, kinds[(i / kPlayers) % 4], u"Member " + ToWString(static_cast<int>((i * 7919) % 10007)),
                  player, [i](GameObject& o) {
                      o.AddVariable<int32>("salary", static_cast<int32>((i * 37) % 5000));
                      o.AddVariable<float>("motivation", static_cast<float>(i % 100) / 100.0f);
                  });
        }
        OpenList();
        list->m_pSalaryButton->SetChecked(true);
        list->OnSortToggle(list->m_pSalaryButton);
        list->UpdateValues(EventData());
        rows.assign(list->GetEntries().begin(), list->GetEntries().end());
        return list->GetEntries().size() == kStaff / kPlayers;
    }
    void Stop() { TearDown(); }

    // The same variables of the same objects read, the player's put in order by salary.
    size_t Floor()
    {
        ids.clear();
        GameObjectManager* objects = GameObjectManager::GetInstance();
        size_t read = 0;
        for (uint32 i = 0; i < kStaff; ++i)
        {
            const GameObject* member = objects->PeekObject(10000 + i);
            if (!member || !FindValueOr<bool>(*member, STAFF, false) || FindValueOr<int32>(*member, PLAYERNUMBER, -1) != 0)
                continue;
            read += FindVariable<String>(*member, KIND) != nullptr;
            read += FindVariable<WString>(*member, OBJECTNAME) != nullptr;
            read += FindValueOr<float>(*member, MOTIVATION, 0.0f) > 2.0f;
            ids.push_back({FindValueOr<int32>(*member, SALARY, 0), 10000 + i});
        }
        std::stable_sort(ids.begin(), ids.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return ids.size() + read;
    }
    // Rows made after the first rebuild: a row that is not one of the first rebuild's.
    size_t NewRows() const
    {
        size_t made = 0;
        for (GuiObjectListEntry* row : list->GetEntries())
            made += std::find(rows.begin(), rows.end(), row) == rows.end();
        return made;
    }
    GuiStaffList* List() const { return list; }

    std::vector<GuiObjectListEntry*> rows;
    std::vector<std::pair<int32, uint32>> ids;
};

void BM_StaffListRefresh(benchmark::State& state)
{
    StaffListGame game;
    if (!game.Start())
    {
        state.SkipWithError("the staff list's rows were not made");
        game.Stop();
        return;
    }
    double refresh = 0.0;
    double floor = 0.0;
    std::uint64_t allocations = 0;
    size_t sink = 0;
    bool refreshFirst = true;
    const EventData timer;
    for (auto _ : state)
    {
        bench::TimeRound(refreshFirst, refresh, floor,
            [&] {
                const std::uint64_t before = benchsupport::AllocationCount();
                game.List()->UpdateValues(timer);
                allocations += benchsupport::AllocationCount() - before;
            },
            [&] { sink += game.Floor(); });
    }
    benchmark::DoNotOptimize(sink);
    const double runs = static_cast<double>(state.iterations());
    state.counters["refresh_us"] = refresh / runs * 1e6;
    state.counters["floor_us"] = floor / runs * 1e6;
    state.counters["refresh_vs_floor"] = floor > 0.0 ? refresh / floor : 0.0;
    state.counters["rows_created"] = static_cast<double>(game.NewRows());
    state.counters["allocations_per_refresh"] = static_cast<double>(allocations) / runs;
    game.Stop();
}
BENCHMARK(BM_StaffListRefresh)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
