// The balance window's views on the management windows' test fixture.
//
// The chart: RefreshChart of 19 account lines in weekly mode over an airline's 400-day history
// on the recording device ("chart_us"); its floor, same run: the same history summed into weeks
// in a flat loop, the same segments drawn with RadarTexture::DrawLine into a canvas of the same
// size, cleared before and uploaded to its device texture after as the chart's is
// ("chart_flat_us"); "chart_vs_flat" is
// the ratio, the two taking turns at going first.
//
// The table: RefreshTable of four airlines over the whole game (400 days, the period "total")
// on the fixture's 24-row layout ("table_us"); its floor, same run: four SumAccounts over the
// same days and the same FormatMoney calls (18 account rows and 3 sums per airline and the
// deposit) into strings ("table_flat_us"); "table_vs_flat" is the ratio, the two taking turns
// at going first.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>

#include "BenchClock.h"
#include "base/graphics/RadarTexture.h"
#include "base/gui/Text.h"
#include "engine/main/NiSourceTexture.h"
#include "game/economy/Balance.h"
#include "game/management/GuiBalanceGraph.h"
#include "game/management/GuiBalanceTable.h"
#include "tests/game/management/ManagementFixture.h"

namespace
{
constexpr uint32 kChartDays = 400;

// The fixture set up by hand: the player's airline with 401 days of bookings on every account,
// the chart built from the sample layout with every line on, in weekly mode.
class ChartGame : public managementtest::ManagementFixture
{
public:
    void TestBody() override {}
    bool Start()
    {
        SetUp();
        Texts();
        SetDay(kChartDays);
        std::vector<std::vector<int64>> days;
        for (uint32 day = 0; day <= kChartDays; ++day)
        {
            std::vector<int64> block(AccountCount());
            for (size_t type = 0; type < block.size(); ++type)
                block[type] = static_cast<int64>((day * 7919 + type * 104729) % 20000) - 10000;
            days.push_back(block);
        }
        Airline(0, "brenwick", days, 5000000);
        graph = new GuiBalance::GuiBalance_Graph();
        if (!graph->LoadGuiLayer(false))
            return false;
        graph->Open();
        graph->m_iLineMaskIndex = 1;
        graph->SetMode(true);
        for (size_t type = 0; type < AccountCount(); ++type)
            graph->SetLineShown(static_cast<int32>(type), true);
        graph->m_iWeekly = 1;
        graph->m_iEndDay = static_cast<int32>(kChartDays);
        graph->RefreshChart();
        return graph->m_Series.size() == AccountCount() && canvas.Create(256, 256);
    }
    void Stop()
    {
        delete graph;
        canvas.Release();
        TearDown();
    }

    // The chart's picture without the window: weekly sums, the scale, the segments.
    int64 Flat()
    {
        GameObjectPtr avatar;
        USERMANAGER()->GetAvatarByPlayernumber(avatar, 0);
        const STDvector<int64>& history = avatar->GetVariable<STDvector<int64>>(ACCOUNT);
        const size_t m = AccountCount();
        const size_t weeks = (history.size() / m + 6) / 7;
        weekly.assign(weeks * m, 0);
        for (size_t j = 0; j < history.size(); ++j)
            weekly[(j / m / 7) * m + j % m] += history[j];
        // The window: the last seven complete weeks.
        const size_t count = (kChartDays + 6) / 7;
        const size_t first = count - 7;
        double low = DBL_MAX;
        double high = -DBL_MAX;
        for (size_t k = first; k < count; ++k)
            for (size_t h = 0; h < m; ++h)
            {
                low = std::min(low, static_cast<double>(weekly[k * m + h]));
                high = std::max(high, static_cast<double>(weekly[k * m + h]));
            }
        const double margin = std::max({std::fabs(0.1 * high), std::fabs(0.1 * low), 0.05});
        const double bottom = low - margin;
        const double yScale = 255.0 / (high - low + 2.0 * margin);
        canvas.Clear(0);
        const int32 zero = 256 - static_cast<int32>(0.5 - bottom * yScale);
        canvas.DrawLine(0, zero, 255, zero, RadarColor{255, 255, 255});
        for (size_t h = 0; h < m; ++h)
        {
            int32 x = 0;
            int32 y = 256 - static_cast<int32>(0.5 + (static_cast<double>(weekly[first * m + h]) - bottom) * yScale);
            for (size_t k = first + 1; k < count; ++k)
            {
                const int32 toX = static_cast<int32>(0.5 + static_cast<double>(k - first) * 42.5);
                const int32 toY =
                    256 - static_cast<int32>(0.5 + (static_cast<double>(weekly[k * m + h]) - bottom) * yScale);
                canvas.DrawLine(x, y, toX, toY, RadarColor{200, 100, 50});
                x = toX;
                y = toY;
            }
        }
        canvas.Upload();
        benchmark::DoNotOptimize(RadarTexture::PrepareDeviceTexture(canvas.GetTexture()));
        return weekly.back();
    }

    GuiBalance::GuiBalance_Graph* graph = nullptr;
    RadarTexture canvas;
    STDvector<int64> weekly;
};

void BM_BalanceChartRefresh(benchmark::State& state)
{
    ChartGame game;
    if (!game.Start())
    {
        state.SkipWithError("the chart or its series were not made");
        game.Stop();
        return;
    }
    double chart = 0.0;
    double flat = 0.0;
    int64 sink = 0;
    bool chartFirst = true;
    for (auto _ : state)
    {
        bench::TimeRound(chartFirst, chart, flat,
            [&] { game.graph->RefreshChart(); },
            [&] { sink += game.Flat(); });
    }
    benchmark::DoNotOptimize(sink);
    const double runs = static_cast<double>(state.iterations());
    state.counters["chart_us"] = chart / runs * 1e6;
    state.counters["chart_flat_us"] = flat / runs * 1e6;
    state.counters["chart_vs_flat"] = flat > 0.0 ? chart / flat : 0.0;
    game.Stop();
}
BENCHMARK(BM_BalanceChartRefresh)->Unit(benchmark::kMicrosecond);

// Four airlines of 401 days of bookings on every account, the table on the whole game.
class TableGame : public managementtest::ManagementFixture
{
public:
    void TestBody() override {}
    bool Start()
    {
        SetUp();
        Texts();
        TableLayout();
        SetDay(kChartDays);
        const char* const bosses[] = {"brenwick", "valdane", "tarrabo", "morostin"};
        for (int32 player = 0; player < 4; ++player)
        {
            std::vector<std::vector<int64>> days;
            for (uint32 day = 0; day <= kChartDays; ++day)
            {
                std::vector<int64> block(AccountCount());
                for (size_t type = 0; type < block.size(); ++type)
                    block[type] = static_cast<int64>((day * 7919 + type * 104729 + player * 31) % 20000) - 10000;
                days.push_back(block);
            }
            Airline(player, bosses[player], days, 5000000);
        }
        table = new GuiBalance::GuiBalance_Table();
        if (!table->LoadGuiLayer(false))
            return false;
        table->Open();
        while (table->GetPeriodLength() < static_cast<int32>(kChartDays))
            table->ZoomOut();
        return table->GetCells()[3][21]->IsVisible();
    }
    void Stop()
    {
        delete table;
        TearDown();
    }

    // The same sums and texts without the window.
    size_t Flat()
    {
        Balance* balance = BALANCE();
        size_t length = balance->FormatMoney(balance->GetDeposit(0)).size();
        for (int32 player = 0; player < 4; ++player)
        {
            int64 total = 0;
            int64 income = 0;
            int64 expenses = 0;
            balance->SumAccounts(player, static_cast<int32>(kChartDays), sums, total, income, expenses);
            for (const char* name : GuiBalance::GuiBalance_Table::kAccountRows)
                length += balance->FormatMoney(sums[static_cast<size_t>(balance->GetAccountIndex(name))]).size();
            for (int64 value : {income, expenses, total})
                length += balance->FormatMoney(value).size();
        }
        return length;
    }

    GuiBalance::GuiBalance_Table* table = nullptr;
    STDvector<int64> sums;
};

void BM_BalanceTableRefresh(benchmark::State& state)
{
    TableGame game;
    if (!game.Start())
    {
        state.SkipWithError("the table was not filled");
        game.Stop();
        return;
    }
    double table = 0.0;
    double flat = 0.0;
    size_t sink = 0;
    bool tableFirst = true;
    for (auto _ : state)
    {
        bench::TimeRound(tableFirst, table, flat,
            [&] { game.table->RefreshTable(); },
            [&] { sink += game.Flat(); });
    }
    benchmark::DoNotOptimize(sink);
    const double runs = static_cast<double>(state.iterations());
    state.counters["table_us"] = table / runs * 1e6;
    state.counters["table_flat_us"] = flat / runs * 1e6;
    state.counters["table_vs_flat"] = flat > 0.0 ? table / flat : 0.0;
    game.Stop();
}
BENCHMARK(BM_BalanceTableRefresh)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
