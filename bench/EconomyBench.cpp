// The economy's day steps against flat loops in the same run; each row reports both times
// ("path_ms", "plain_ms") and their ratio.
//  - StatisticDay: Statistic::OnDayChange over 5,000 scene objects (visitors, animals, staff,
//    plants, open services, decorations) against one flat loop over the same objects reading
//    the same variables into the same sums.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "game/airline/AppAI.h"
#include "game/economy/EcoSimImpl.h"
#include "game/economy/Statistic.h"
#include "game/objects/FindVariable.h"

namespace
{
// --- the statistics' day ---
constexpr int kSceneObjects = 5000;

GameObjectPtr AddSceneObject(const char* group, const char16_t* name, int i)
{
    GameObjectPtr object(new GameObject(name, u"bench", false));
    object->AddVariable<bool>(group, true);
    object->AddVariable<bool>("active", i % 50 != 0);
    object->AddVariable<float>("satisfaction", float(i % 10) * 0.1f);
    object->AddVariable<float>("attractiveness", float(i % 4));
    object->AddVariable<int32>("price", 100 + i % 7);
    if (std::string_view(group) == "staff")
        object->AddVariable<int32>("salary", 900);
    if (std::string_view(group) == "service")
    {
        object->AddVariable<bool>("open", true);
        object->AddVariable<int32>("maintenance", 3);
        object->AddVariable<int32>("maintenancemonth", 0);
    }
    object->SetId(GameObjectManager::GetInstance()->NextId());
    GameObjectManager::GetInstance()->AddObject(object);
    return object;
}

std::vector<GameObject*>& GetScene()
{
    static std::vector<GameObject*> scene = [] {
        for (HashKey key : {OPEN, ANIMAL, VISITOR, STAFF, PLANT, ANIMALDEVICE, SERVICE, DECORATION})
            GameObjectManager::GetInstance()->AddIndexKey(key);
        const struct
        {
            const char* group;
            const char16_t* name;
            int count;
        } kinds[] = {{"visitor", u"tourist", 2000}, {"animal", u"lion", 800},    {"staff", u"clerk", 400},
                     {"plant", u"palm", 1000},      {"service", u"shop", 500},   {"decoration", u"fountain", 300}};
        std::vector<GameObject*> objects;
        int i = 0;
        for (const auto& kind : kinds)
            for (int k = 0; k < kind.count; ++k, ++i)
                objects.push_back(AddSceneObject(kind.group, kind.name, i).Get());
        STATISTIC()->m_Settings = {1.0f, 0.0001f, 0.5f, 1.0f, {}, 100.0f, 1};
        return objects;
    }();
    return scene;
}

struct FlatSums
{
    double animals = 0.0, visitors = 0.0, plants = 0.0, attractiveness = 0.0, sale = 0.0;
    uint32 counts[4] = {};
};

// The daily step's reads done once over a plain list.
FlatSums FlatStatisticDay(const std::vector<GameObject*>& scene)
{
    FlatSums sums;
    for (GameObject* object : scene)
    {
        if (!object->GetBoolVariable(ACTIVE))
            continue;
        const GameObjectPtr handle(object);
        sums.sale += double(ECOSIM()->GetSaleValue(handle));
        const float* satisfaction = FindVariable<float>(*object, SATISFACTION);
        const double value = satisfaction ? double(*satisfaction) : 0.0;
        if (object->GetBoolVariable(OPEN))
            if (int32* month = FindVariable<int32>(*object, MAINTENANCEMONTH))
                *month += AppAI::GetObjectMaintenance(handle);
        if (object->GetBoolVariable(ANIMAL) && !object->GetBoolVariable(ENVIRONMENTANIMAL))
        {
            ++sums.counts[0];
            sums.animals += value;
            sums.attractiveness += double(AppAI::GetObjectAttractiveness(handle));
        }
        else if (object->GetBoolVariable(VISITOR))
        {
            ++sums.counts[1];
            sums.visitors += value;
        }
        else if (object->GetBoolVariable(STAFF) && object->HasVariable<int32>(SALARY))
            ++sums.counts[2];
        else if (object->GetBoolVariable(PLANT))
        {
            ++sums.counts[3];
            sums.plants += value;
            sums.attractiveness += double(AppAI::GetObjectAttractiveness(handle));
        }
        else
            sums.attractiveness += double(AppAI::GetObjectAttractiveness(handle));
    }
    return sums;
}

void BM_StatisticDayAgainstFlatLoop(benchmark::State& state)
{
    const std::vector<GameObject*>& scene = GetScene();
    Statistic* statistic = STATISTIC();
    double path = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        auto start = bench::Clock::now();
        statistic->OnDayChange();
        path += bench::Seconds(start);
        benchmark::DoNotOptimize(statistic->m_dParkValue);
        start = bench::Clock::now();
        FlatSums sums = FlatStatisticDay(scene);
        plain += bench::Seconds(start);
        benchmark::DoNotOptimize(sums);
    }
    bench::ReportAgainst(state, path, plain);
}
BENCHMARK(BM_StatisticDayAgainstFlatLoop)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
