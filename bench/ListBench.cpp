// The candidate lists on the collision tests' fixture ground painted on a 257 x 257 terrain of
// cell size 100, one run each.
#include <benchmark/benchmark.h>

#include <chrono>
#include <utility>
#include <vector>

#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/ai/AnimCodes.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "bench/FixtureWorld.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/InteractorListController.h"

namespace
{
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}
} // namespace

// --- part 1: the interactor lists ----------------------------------------------------------
// BM_InteractorListUpdate: 1,000 animals (two turns of up to ten steps per need, limit 10),
// each hungry with a 50-entry eat list of its own food objects around it inside maxrange;
// InteractorListController::OnUpdate for every animal over the 25 ticks of one pass over the
// lists. Against it: the path searches those updates made, as GetPathLengthTo calls made
// directly from the same actors to the same objects under the same query square (goal: at
// most 1.5x). A first untimed round notes which entries each update rated; sides that find a
// different number of paths fail the run.
namespace
{
constexpr int kListTiles = 16;
constexpr int kListTileVertices = 17;
constexpr int kListActors = 1000;
constexpr int kListLength = 50;
constexpr int kListTicks = 25;
constexpr NeedCode kListNeed = NeedCode(36);
constexpr AnimCode kListCode = AnimCode(201);

// 40 to a row, 600 apart; rows 1000 apart.
NiPoint3 ListActorPlace(int i)
{
    return NiPoint3(400.5f + 600.0f * static_cast<float>(i % 40), 400.5f + 1000.0f * static_cast<float>(i / 40),
                    10.0f);
}

GameObjectPtr MakeListActor(uint32 id, const NiPoint3& at)
{
    GameObjectPtr object = bench::NewNeedyWalker(id, at, kListNeed, 500.0f);
    object->AddVariable<bool>("colliding", false);
    object->AddVariable<STDvector<uint32>>("newinteractorlist", STDvector<uint32>());
    object->m_sActorControllerName = "actor";
    return object;
}

void BM_InteractorListUpdate(benchmark::State& state)
{
    AnimCodes::InitializeTables();
    NeedCodes::InitializeTables();
    bench::FixtureWorld fixture;
    if (!fixture.Load(state, "skyroute-list-bench", kListTiles, kListTileVertices))
        return;
    CollisionSystemImpl* world = fixture.world;
    AISYSTEM()->AddController("actor", new ActorController);
    auto* lists = new InteractorListController;
    AISYSTEM()->AddController("interactorlist", lists);

    const HashKey listKey = NeedCodes::GetKey(NeedCodes::kKeyList, kListNeed);
    const HashKey valuesKey = NeedCodes::GetKey(NeedCodes::kKeyListValue, kListNeed);
    const HashKey cursorKey = NeedCodes::GetKey(NeedCodes::kKeyListPosition, kListNeed);

    // Each actor's foods on a 10 x 5 grid 15 units apart, 30 to 165 units east and north.
    uint32 next = 1;
    std::vector<GameObjectPtr> actors;
    std::vector<STDvector<uint32>> firstLists;
    std::vector<cPosition> starts;
    for (int i = 0; i < kListActors; ++i)
    {
        const NiPoint3 at = ListActorPlace(i);
        GameObjectPtr actor = MakeListActor(next++, at);
        STDvector<uint32> list;
        for (int k = 0; k < kListLength; ++k)
        {
            const NiPoint3 place(at.x - 60.0f + 15.0f * static_cast<float>(k % 10),
                                 at.y + 30.0f + 15.0f * static_cast<float>(k / 10), at.z);
            list.push_back(bench::NewOffer(next++, place, kListNeed, 1.0f)->GetId());
        }
        actor->AddVariable<STDvector<uint32>>(NeedCodes::ListKeyName(kListNeed).c_str(), list);
        actor->AddVariable<STDvector<float>>(NeedCodes::ListValueKeyName(kListNeed).c_str(),
                                             STDvector<float>(kListLength, 0.0f));
        actor->AddVariable<uint32>(NeedCodes::ListPositionKeyName(kListNeed).c_str(), 0u);
        firstLists.push_back(list);
        starts.push_back(actor->GetVariable<cPosition>(POSITION));
        actors.push_back(actor);
    }
    const auto reset = [&] {
        fixture.ResetWalkers(actors, starts);
        for (std::size_t i = 0; i < actors.size(); ++i)
        {
            actors[i]->GetVariable<STDvector<uint32>>(listKey) = firstLists[i];
            actors[i]->GetVariable<STDvector<float>>(valuesKey) = STDvector<float>(kListLength, 0.0f);
            actors[i]->GetVariable<uint32>(cursorKey) = 0;
        }
    };
    bool restricted = false;
    ActorController::GetCommandCollisionType(actors.front(), restricted);

    for (auto _ : state)
    {
        // Untimed: which entries each update rated, in order.
        reset();
        std::vector<std::pair<std::size_t, uint32>> rated;
        for (int tick = 0; tick < kListTicks; ++tick)
        {
            AITIME()->SetCount(tick);
            for (std::size_t i = 0; i < actors.size(); ++i)
            {
                const STDvector<uint32> before = actors[i]->GetVariable<STDvector<uint32>>(listKey);
                const uint32 from = actors[i]->GetVariable<uint32>(cursorKey);
                lists->OnUpdate(actors[i]);
                const uint32 to = actors[i]->GetVariable<uint32>(cursorKey);
                for (uint32 k = from; k < to && k < before.size(); ++k)
                    rated.emplace_back(i, before[k]);
            }
        }

        reset();
        Clock::time_point start = Clock::now();
        for (int tick = 0; tick < kListTicks; ++tick)
        {
            AITIME()->SetCount(tick);
            for (const GameObjectPtr& actor : actors)
                lists->OnUpdate(actor);
        }
        const double updated = Seconds(start);
        int listFound = 0;
        for (const GameObjectPtr& actor : actors)
            for (const float value : actor->GetVariable<STDvector<float>>(valuesKey))
                listFound += value > 0.0f;

        reset();
        int directFound = 0;
        start = Clock::now();
        for (const auto& [i, id] : rated)
        {
            const GameObjectPtr& actor = actors[i];
            GameObjectPtr food;
            GameObjectManager::GetInstance()->GetObject(id, &food);
            world->m_iQueryRadius = static_cast<int32>(actor->GetVariable<float>(INFLUENCERADIUS));
            world->m_kQueryCentre = actor->GetVariable<cPosition>(POSITION);
            const int32 oldLimit = world->m_iSettingB;
            world->m_iSettingB = 10;
            float length = 0.0f;
            directFound += ActorController::GetPathLengthTo(actor, food->GetVariable<cPosition>(POSITION), -1.0f,
                                                            kListCode, false, restricted, length);
            world->m_iSettingB = oldLimit;
            world->m_iQueryRadius = 0;
        }
        const double direct = Seconds(start);
        state.counters["update_ms_per_pass"] = updated * 1e3;
        state.counters["direct_ms_per_pass"] = direct * 1e3;
        state.counters["ratio"] = updated / direct;
        state.counters["rated_entries"] = static_cast<double>(rated.size());
        state.counters["reachable_entries"] = listFound;
        if (listFound != directFound)
            state.SkipWithError("the two sides found different paths");
    }
    AITIME()->SetCount(0);
    fixture.RemoveWalkers(actors);
    AISYSTEM()->Destroy();
    fixture.Release();
    NeedCodes::Release();
}
} // namespace

BENCHMARK(BM_InteractorListUpdate)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
