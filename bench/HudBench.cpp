// The radar map's icon update over a busy location: 1,000 active animals, 50 shops and 20
// gates on the sample radar layout and a terrain of world size 800, with the icons already
// made ("update_us"); its floor, same run: a flat loop over the same variable indexes reading
// the same variables and positions ("flat_us"); "update_vs_flat" is the ratio, the two taking
// turns at going first. "allocations_per_update" counts the heap allocations of one update
// once the icons exist.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "AllocationCount.h"
#include "BenchClock.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/main/NiPoint3.h"
#include "game/hud/GuiRadarMap.h"
#include "tests/game/hud/HudFixture.h"

namespace
{
constexpr int kAnimals = 1000;
constexpr int kShops = 50;
constexpr int kGates = 20;

// The game windows' test fixture, set up by hand: the sample radar layout and icon table from
// the data, a terrain, and the location's objects.
class RadarLocation : public hudtest::HudFixture
{
public:
    void TestBody() override {}
    bool Start()
    {
        SetUp();
        UseSampleMenusAndIcons();
        GameObjectManager* objects = GameObjectManager::GetInstance();
        for (HashKey key : {ACTOR, KONTORFLAG, PORTAL, MULTITARGETPORTAL, SERVICE, VISITOR, AVATAR})
            objects->AddIndexKey(key);
        UseData({{"terrain.ini", testsupport::ReadFile(SKYROUTE_SOURCE_DIR "/data/init/terrain.ini")}});
        TerrainImpl::Instance()->m_bWaterSimulationRequested = false;
        if (!TerrainImpl::Instance()->Init(1, 9, 100.0f, 1))
            return false;
        uint32 id = 100;
        for (int i = 0; i < kAnimals; ++i)
            Add(id++, {"actor", "animal"}, static_cast<float>(i % 40) * 20.0f, static_cast<float>(i / 40) * 30.0f);
        for (int i = 0; i < kShops; ++i)
            Add(id++, {"kontorflag"}, static_cast<float>(i) * 15.0f, 700.0f);
        for (int i = 0; i < kGates; ++i)
            Add(id++, {"portal"}, 780.0f, static_cast<float>(i) * 35.0f)
                ->AddVariable<WString>("targetlocation", u"airport_public");
        map = GUIRADARMAP();
        map->LoadGuiLayer(false);
        map->Open();
        Tick(30);
        map->UpdateIcons();
        return map->m_bInitialised && map->GetIcons().size() == kAnimals + kShops + kGates;
    }
    void Stop() { TearDown(); }

    // What the update reads of every object its indexes hold, without the map: the flags that
    // choose the object, its kind and its place.
    float Flat() const
    {
        const GameObjectManager& manager = *GameObjectManager::GetInstance();
        float sum = 0.0f;
        for (HashKey carrier : {ACTOR, KONTORFLAG, PORTAL, MULTITARGETPORTAL})
        {
            const auto found = manager.m_HashKeyIndex.find(carrier);
            if (found == manager.m_HashKeyIndex.end())
                continue;
            for (const auto& [objectId, object] : found->second)
            {
                if (!object || !object->HasVariable<bool>(carrier) || !object->GetBoolVariable(ACTIVE))
                    continue;
                if (carrier == ACTOR && !object->GetBoolVariable(ANIMAL))
                    continue;
                if (carrier == PORTAL && object->GetVariable<WString>(TARGETLOCATION).empty())
                    continue;
                for (HashKey kind : {ANIMAL, AVATAR, KONTORFLAG, PORTAL, MULTITARGETPORTAL})
                    if (object->GetBoolVariable(kind))
                        break;
                const NiPoint3& place = object->GetVariable<NiPoint3>(TRANSLATION);
                sum += place.x + place.y + static_cast<float>(objectId & 1u);
            }
        }
        return sum;
    }

    GuiRadarMap* map = nullptr;

private:
    GameObjectPtr Add(uint32 id, std::initializer_list<const char*> flags, float x, float y)
    {
        GameObjectPtr object(new GameObject(u"thing", u"bench", false));
        object->SetId(id);
        for (const char* flag : flags)
            object->AddVariable<bool>(flag, true);
        object->AddVariable<bool>("active", true);
        object->AddVariable<NiPoint3>("translation", NiPoint3(x, y, 0.0f));
        object->AddVariable<WString>("objectname", u"thing");
        GameObjectManager::GetInstance()->AddObject(object);
        return object;
    }
};

void BM_RadarIconUpdate(benchmark::State& state)
{
    RadarLocation location;
    if (!location.Start())
    {
        state.SkipWithError("the radar map or its icons were not made");
        location.Stop();
        return;
    }
    double update = 0.0;
    double flat = 0.0;
    std::uint64_t allocations = 0;
    float sink = 0.0f;
    bool updateFirst = true;
    for (auto _ : state)
    {
        bench::TimeRound(updateFirst, update, flat,
            [&] {
                const std::uint64_t before = benchsupport::AllocationCount();
                location.map->UpdateIcons();
                allocations += benchsupport::AllocationCount() - before;
            },
            [&] { sink += location.Flat(); });
    }
    benchmark::DoNotOptimize(sink);
    const double runs = static_cast<double>(state.iterations());
    state.counters["update_us"] = update / runs * 1e6;
    state.counters["flat_us"] = flat / runs * 1e6;
    state.counters["update_vs_flat"] = flat > 0.0 ? update / flat : 0.0;
    state.counters["allocations_per_update"] = static_cast<double>(allocations) / runs;
    location.Stop();
}
BENCHMARK(BM_RadarIconUpdate)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
