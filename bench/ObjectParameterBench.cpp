// What the object objectives' checks cost against plain loops doing the same work.
//
// BM_ParameterCompare: ObjectParameterCompare::Evaluate over 10,000 candidates ("float",
// "greaterequal"), against a loop doing the same object lookup, variable lookup and compare.
// Aim: ratio <= 1.5.
//
// BM_ContainsGate: ContainsGate on a chain of 10,000 linked objects with the gate at its end,
// against a plain breadth-first walk of the same LINKEDOBJECTS lists. Aim: ratio <= 2.
#include <benchmark/benchmark.h>

#include <deque>
#include <unordered_set>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "game/objectives/LinkNetworkObjectives.h"
#include "game/objectives/ObjectParameterCompare.h"

namespace
{
// Size of each of the two groups, the planes and the chain, so the manager holds 20,000 of these
// objects in all.
constexpr uint32 kObjects = 10000;

// Registers an object under a fresh id, which has to be set before AddObject since lookups go by
// id.
GameObjectPtr Add(const char16_t* name, const char16_t* folder)
{
    GameObjectPtr object(new GameObject(name, folder, false));
    object->SetId(GameObjectManager::GetInstance()->NextId());
    GameObjectManager::GetInstance()->AddObject(object);
    return object;
}

// The objects of both benchmarks: planes to compare and a chain to walk. They stay in the shared
// manager, told apart by folder, so neither search meets the other's objects.
struct World
{
    // Made once, so that the plain loop does not hash the name again for each plane.
    HashKey condition = HashKey(String("maintenancecondition"));
    GameObjectPtr head;

    World()
    {
        for (uint32 i = 0; i < kObjects; ++i)
        {
            const GameObjectPtr plane = Add(u"plane", u"airplane");
            // Conditions run from 0.00 to 0.99 and repeat every 100 planes. Against a target of
            // 0.5 the remainders 50 to 99 pass, which is 5,000 of the 10,000.
            plane->AddVariable<float>("maintenancecondition", float(i % 100) / 100.0f);
            plane->AddVariable<bool>("active", true);
        }
        GameObjectPtr previous;
        for (uint32 i = 0; i < kObjects; ++i)
        {
            // Only the first link is named head, so a search by name and folder has one starting
            // point.
            const GameObjectPtr link = Add(i == 0 ? u"head" : u"link", u"chain");
            link->AddVariable<STDvector<uint32>>("linkedobjects", STDvector<uint32>());
            // Each link carries the variable, but it is true only for the last one, at i = 9,999.
            // A walk has to follow the entire chain to find it.
            link->AddVariable<bool>("gate", i + 1 == kObjects);
            // The list is changed in place through the returned reference. Links point forward
            // only, and the last one's list stays empty.
            if (previous)
                previous->GetVariable<STDvector<uint32>>(LINKEDOBJECTS).push_back(link->GetId());
            else
                head = link;
            previous = link;
        }
    }
};

// Built on first use and then kept. The library may call a benchmark function several times, and
// building anew would add another 20,000 objects each time.
World& GetWorld()
{
    static World world;
    return world;
}

// Returns how many active planes reach the target. Note that FindObjectIds takes the folder before
// the name, the other way round from Add.
uint32 PlainCompare(const World& world, float target)
{
    STDvector<uint32> ids;
    GameObjectManager* manager = GameObjectManager::GetInstance();
    manager->FindObjectIds(ids, u"airplane", u"plane");
    uint32 passes = 0;
    for (const uint32 id : ids)
    {
        GameObjectPtr object;
        if (!manager->GetObject(id, &object) || !object->GetBoolVariable(ACTIVE))
            continue;
        const auto& table = object->GetTable<VAR_FLOAT>();
        const auto found = table.find(world.condition);
        // A plane without the variable fails the check, and a value equal to the target passes.
        if (found != table.end() && found->second.m_Value >= target)
            ++passes;
    }
    return passes;
}

bool PlainGate(const World& world)
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    // The head counts as seen from the start, so a link back to it would not queue it again.
    std::unordered_set<uint32> seen{world.head->GetId()};
    std::deque<uint32> open{world.head->GetId()};
    bool gate = false;
    while (!open.empty())
    {
        GameObject* object = manager->PeekObject(open.front());
        open.pop_front();
        if (!object || !object->HasVariable<STDvector<uint32>>(LINKEDOBJECTS))
            continue;
        // insert reports true only the first time an id turns up, so repeated links and rings are
        // walked once and the loop ends.
        for (const uint32 id : object->GetVariable<STDvector<uint32>>(LINKEDOBJECTS))
            if (seen.insert(id).second)
            {
                const GameObject* linked = manager->PeekObject(id);
                // The walk goes on after the gate is found. The head's own gate variable is not
                // looked at, only those of linked objects.
                gate = gate || (linked && linked->GetBoolVariable(GATE));
                open.push_back(id);
            }
    }
    return gate;
}

void BM_ParameterCompare(benchmark::State& state)
{
    World& world = GetWorld();
    ObjectParameterCompare objective;
    objective.m_sObjectName = u"plane";
    objective.m_sObjectFolder = u"airplane";
    objective.m_sParameterHashKeyString = "maintenancecondition";
    objective.m_sParameterDatatype = "float";
    objective.m_sParamterValue = "0.5";
    objective.m_sCompareOperator = "greaterequal";
    objective.m_eCompareOperator = 4;
    // Exactly as many as pass, so a single plane wrongly turned down changes the answer to false.
    objective.m_ulNumObjects = kObjects / 2;
    double path = 0.0;
    double flat = 0.0;
    bool same = true;
    for (auto _ : state)
    {
        bench::Clock::time_point start = bench::Clock::now();
        const bool passed = objective.Evaluate();
        path += bench::Seconds(start);
        start = bench::Clock::now();
        const bool plain = PlainCompare(world, 0.5f) >= kObjects / 2;
        flat += bench::Seconds(start);
        // Agreement is not enough: both have to say yes, and one bad round keeps the flag false
        // for good.
        same = same && passed == plain && passed;
    }
    if (!same)
        state.SkipWithError("the two sides judged differently");
    bench::ReportAgainst(state, path, flat);
    state.counters["objects"] = kObjects;
}

void BM_ContainsGate(benchmark::State& state)
{
    World& world = GetWorld();
    ContainsGate objective;
    objective.m_sObjectName = u"head";
    objective.m_sObjectFolder = u"chain";
    objective.m_sHashKey = "gate";
    double path = 0.0;
    double flat = 0.0;
    bool same = true;
    for (auto _ : state)
    {
        bench::Clock::time_point start = bench::Clock::now();
        const bool found = objective.IsFulfilled();
        path += bench::Seconds(start);
        start = bench::Clock::now();
        const bool plain = PlainGate(world);
        flat += bench::Seconds(start);
        // Either side missing the gate even once marks the run as failed, since its time would
        // then stand for a shorter or different walk.
        same = same && found && plain;
    }
    if (!same)
        state.SkipWithError("a side missed the gate");
    bench::ReportAgainst(state, path, flat);
    state.counters["objects"] = kObjects;
}
} // namespace

BENCHMARK(BM_ParameterCompare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ContainsGate)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
