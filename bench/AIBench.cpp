// One AI tick: the controllers' spread updates plus the six keyed basic updates, over
// 10 controllers of the same 10,000 objects at interval 10, against a plain loop over the
// same ids doing the same modulo test and object lookup. The tick's own cost is the gap.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorImpl.h"

namespace
{
constexpr uint32 kObjects = 10'000;
constexpr int32 kInterval = 10;
const char* const kControllerNames[] = {"port",   "airplane", "passengerai", "player", "avatar",
                                        "randomevent", "actor", "door", "need", "worldmap"};

class TouchController : public AIController
{
public:
    void OnUpdate(GameObjectPtr object) override { benchmark::DoNotOptimize(object.Get()); }
};

void SetUpWorld()
{
    static const bool done = []
    {
        ERROR()->m_bDebugLog = false;
        GameObjectManager* manager = GameObjectManager::GetInstance();
        for (uint32 id = 1; id <= kObjects; ++id)
        {
            GameObjectPtr object(GameObject::New(u"crate", u"props", false));
            object->SetId(id);
            manager->AddObject(object);
        }
        for (const char* name : kControllerNames)
        {
            auto* controller = new TouchController();
            AISYSTEM()->AddController(name, controller);
            controller->m_iInterval = kInterval;
            for (uint32 id = 1; id <= kObjects; ++id)
                controller->AddObject(id);
        }
        return true;
    }();
    (void)done;
}

void BM_AITick(benchmark::State& state)
{
    SetUpWorld();
    const HashKey keys[] = {PORT, AIRPLANE, PASSENGER, AVATAR, AVATAR, AVATAR};
    for (auto _ : state)
    {
        AITIME()->IncCount();
        for (int i = 0; i < 6; ++i)
            AISYSTEM()->UpdateControllerForKey(kControllerNames[i], keys[i]);
        AISYSTEM()->Update();
    }
}
BENCHMARK(BM_AITick);

void BM_PlainLoop(benchmark::State& state)
{
    SetUpWorld();
    std::vector<std::vector<uint32>> lists;
    for (const char* name : kControllerNames)
        lists.emplace_back(AISYSTEM()->FindController(name)->GetObjectIds().begin(),
                           AISYSTEM()->FindController(name)->GetObjectIds().end());
    GameObjectManager* manager = GameObjectManager::GetInstance();
    // Read at run time, as the controllers read theirs, so the division is not folded away.
    const AIController* first = AISYSTEM()->FindController(kControllerNames[0]);
    const int32 interval = first->m_iInterval;
    const uint32 multiplicator = static_cast<uint32>(first->m_iMultiplicator);
    int32 tick = 0;
    for (auto _ : state)
    {
        ++tick;
        const uint32 phase = static_cast<uint32>(tick % interval);
        for (const std::vector<uint32>& ids : lists)
            for (const uint32 id : ids)
            {
                if ((id * multiplicator) % static_cast<uint32>(interval) != phase)
                    continue;
                GameObjectPtr object;
                if (manager->GetObject(id, &object))
                    benchmark::DoNotOptimize(object.Get());
            }
    }
}
BENCHMARK(BM_PlainLoop);
} // namespace

BENCHMARK_MAIN();
