// The park lists on the head-up display's test fixture and the sample layouts.
//
// BM_AnimalListRefresh: the animal list's timed refresh (UpdateValues, every second in the game)
// over 500 animals with satisfaction bars, attractiveness and sale values, nothing changed since
// the last refresh ("refresh_us"); its floor, same run: the same satisfaction, attractiveness and
// sale values of the same objects computed in a flat loop ("floor_us"); "refresh_vs_floor" is the
// ratio. "rows_created" counts the rows made after the first refresh (0 expected) and
// "allocations_per_refresh" the heap allocations of one refresh (0 expected).
//
// BM_NewsListRebuild: the news list's rebuild of 30 rows ("rebuild_us") against loading
// "newslistentry" 30 times through the layout loader alone ("load_us"), what each row costs at
// least; "rebuild_vs_load" is the ratio. The two sides of each take turns at going first.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "AllocationCount.h"
#include "BenchClock.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/ContainerLoad.h"
#include "base/utils/EventData.h"
#include "game/airline/AppAI.h"
#include "game/economy/EcoSimImpl.h"
#include "game/events/MessageSystem.h"
#include "game/objects/FindVariable.h"
#include "game/objectwindows/GuiAnimalList.h"
#include "game/objectwindows/GuiNewsList.h"
#include "tests/game/hud/HudFixture.h"

namespace
{
constexpr uint32 kAnimals = 500;
constexpr uint32 kFirstId = 10000;
constexpr int kNewsRows = 30;

class ParkGround : public hudtest::HudFixture
{
public:
    void TestBody() override {}
    bool Start()
    {
        SetUp();
        SampleTables({"animallist", "animallistentry", "newslist", "newslistentry"});
        Language("message\tnewroute\tA new route opens\t\t\t\t\n"
                 "animal\tsheep\tSheep\t\t\t\n"
                 "animal\tlamb\tLamb\t\t\t\n"
                 "global\tlifebarred\t<value>%\t\t\t\n"
                 "global\tlifebargreen\t<value>%\t\t\t\n");
        for (uint32 i = 0; i < kAnimals; ++i)
        {
            GameObjectPtr animal(new GameObject(i % 3 == 0 ? u"lamb" : u"sheep", u"animal", false));
            animal->SetId(kFirstId + i);
            animal->AddVariable<bool>("animal", true);
            animal->AddVariable<bool>("active", true);
            animal->AddVariable<int16>("sex", static_cast<int16>(i % 2));
            animal->AddVariable<float>("satisfaction", static_cast<float>(i % 100) / 100.0f);
            animal->AddVariable<float>("attractiveness", static_cast<float>(i % 4));
            if (i % 2 == 0)
                animal->AddVariable<int32>("saleoffer", static_cast<int32>(800 + i));
            else
                animal->AddVariable<int32>("price", static_cast<int32>(1000 + i));
            GameObjectManager::GetInstance()->AddObject(animal);
        }
        animals = GUIANIMALLIST();
        animals->LoadGuiLayer(false);
        if (!animals->m_bInitialised)
            return false;
        animals->Open();
        Tick(30);
        animals->UpdateValues(EventData(evtTimer));
        rows.assign(animals->GetEntries().begin(), animals->GetEntries().end());

        MESSAGESYSTEM()->m_bSpeech = false;
        MESSAGESYSTEM()->ClearMessages();
        for (int i = 0; i < kNewsRows; ++i)
            MESSAGESYSTEM()->AddMessage(u"airline", u"newroute");
        news = GUINEWSLIST();
        news->LoadGuiLayer(false);
        if (!news->m_bInitialised)
            return false;
        news->UpdateNews();
        return animals->IsOpen() && rows.size() == kAnimals && news->GetRows().size() == kNewsRows;
    }
    void Stop()
    {
        if (MessageSystem::Exists())
            MESSAGESYSTEM()->ClearMessages();
        TearDown();
    }
    void Pump() { Tick(); }

    // The values the rows show, computed for the same objects.
    double Floor() const
    {
        double sum = 0.0;
        GameObjectManager* objects = GameObjectManager::GetInstance();
        for (uint32 i = 0; i < kAnimals; ++i)
        {
            GameObjectPtr animal;
            if (!objects->GetObject(kFirstId + i, &animal))
                continue;
            sum += FindValueOr<float>(*animal, SATISFACTION, 1.0f);
            sum += AppAI::GetObjectAttractiveness(animal);
            sum += FindValueOr<float>(*animal, ATTRACTIVENESS, 0.0f);
            sum += EcoSimImpl::GetSaleValue(animal);
        }
        return sum;
    }
    size_t NewRows() const
    {
        size_t made = 0;
        for (GuiObjectListEntry* row : animals->GetEntries())
            made += std::find(rows.begin(), rows.end(), row) == rows.end();
        return made;
    }

    GuiAnimalList* animals = nullptr;
    GuiNewsList* news = nullptr;
    std::vector<GuiObjectListEntry*> rows;
};

void BM_AnimalListRefresh(benchmark::State& state)
{
    ParkGround ground;
    if (!ground.Start())
    {
        state.SkipWithError("the animal list's or the news list's rows were not made");
        ground.Stop();
        return;
    }
    double refresh = 0.0;
    double floor = 0.0;
    double sink = 0.0;
    std::uint64_t allocations = 0;
    bool refreshFirst = true;
    const EventData timer(evtTimer);
    for (auto _ : state)
    {
        bench::TimeRound(
            refreshFirst, refresh, floor,
            [&]
            {
                const std::uint64_t before = benchsupport::AllocationCount();
                ground.animals->UpdateValues(timer);
                allocations += benchsupport::AllocationCount() - before;
            },
            [&] { sink += ground.Floor(); });
    }
    benchmark::DoNotOptimize(sink);
    const double runs = static_cast<double>(state.iterations());
    state.counters["refresh_us"] = refresh / runs * 1e6;
    state.counters["floor_us"] = floor / runs * 1e6;
    state.counters["refresh_vs_floor"] = floor > 0.0 ? refresh / floor : 0.0;
    state.counters["rows_created"] = static_cast<double>(ground.NewRows());
    state.counters["allocations_per_refresh"] = static_cast<double>(allocations) / runs;
    ground.Stop();
}
BENCHMARK(BM_AnimalListRefresh)->Unit(benchmark::kMicrosecond);

void BM_NewsListRebuild(benchmark::State& state)
{
    ParkGround ground;
    if (!ground.Start())
    {
        state.SkipWithError("the animal list's or the news list's rows were not made");
        ground.Stop();
        return;
    }
    ground.animals->Close();
    double rebuild = 0.0;
    double load = 0.0;
    bool rebuildFirst = true;
    for (auto _ : state)
    {
        bench::TimeRound(
            rebuildFirst, rebuild, load,
            [&]
            {
                ground.news->UpdateNews();
                ground.Pump();
            },
            [&]
            {
                for (int i = 0; i < kNewsRows; ++i)
                {
                    auto* row = new gui::Container(nullptr, gui::Container::TYPE);
                    gui::LoadContainer(row, u"newslistentry", false);
                    delete row;
                }
            });
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["rebuild_us"] = rebuild / runs * 1e6;
    state.counters["load_us"] = load / runs * 1e6;
    state.counters["rebuild_vs_load"] = load > 0.0 ? rebuild / load : 0.0;
    ground.Stop();
}
BENCHMARK(BM_NewsListRebuild)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
