// The candidate lists on the collision tests' fixture ground painted on a 257 x 257 terrain of
// cell size 100, one run each.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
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
#include "bench/BenchClock.h"
#include "bench/FixtureWorld.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/CellListController.h"
#include "game/actors/InteractorListController.h"
#include "game/actors/LastWayCellListController.h"

namespace
{
using bench::Clock;
using bench::Seconds;

// The path searches the reach test makes for an object used from its sides: side by side,
// where the side is allowed and a place is found there, until one reaches.
bool ReachBySides(const GameObjectPtr& actor, const GameObjectPtr& object, AnimCode code)
{
    CollisionSystemImpl* world = COLLISIONSYSTEM();
    for (int32 side = 0; side < 4; ++side)
    {
        cPosition place;
        float heading = -1.0f;
        float length = 0.0f;
        if (ActorController::IsInteractionSideAllowed(object, code, side) &&
            world->ComputeInteractionPosition(place, heading, actor, object, side, 1, 0) &&
            ActorController::GetPathLengthTo(actor, place, heading, code, false, false, length))
            return true;
    }
    return false;
}
} // namespace

// --- part 1: the interactor lists ----------------------------------------------------------
// BM_InteractorListUpdate: 1,000 animals (two turns of up to ten steps per need, limit 10),
// each hungry with a 50-entry eat list of its own food objects around it inside maxrange;
// InteractorListController::OnUpdate for every animal over the 25 ticks of one pass over the
// lists. Against it: the path searches those updates made, as GetPathLengthTo calls made
// directly from the same actors to the same places at the foods' sides, under the same query
// square and limit (goal: at most 1.5x). A first untimed round notes which entries each
// update rated; sides that find a different number of paths fail the run.
namespace
{
constexpr int kListTiles = 16;
constexpr int kListTileVertices = 17;
constexpr int kListActors = 1000;
constexpr int kListLength = 50;
constexpr int kListTicks = 25;
constexpr NeedCode kListNeed = NeedCode(36);
constexpr AnimCode kListCode = AnimCode(201);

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
        const NiPoint3 at = bench::CrowdPlace(i);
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
            directFound += ReachBySides(actor, food, kListCode);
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

// --- parts 2 and 3: the cell lists and the last way cells -----------------------------------
// BM_CellListUpdate: 1,000 animals on the way rows, each with a work-cell list of the 15 lawn
// cells of the pattern copies around it and the need to work; CellListController::OnUpdate
// for every animal over 15 ticks (one pass over the lists; each update makes at most one path
// query). The range covers the copies around, so that every cell stays listed and is rated
// once. Against it: the same stand tests and path queries (ActorController::GetPathLengthTo
// to the cells' interaction places, side by side until one reaches, under the same query
// square and limit) for the cells listed before the pass, made directly (goal: at most 1.5x).
// Then, reported: FindNewWayCell at depth 3 from the mud two cells off each animal.
namespace
{
using CellClock = std::chrono::steady_clock;
constexpr int kCellTiles = 16;
constexpr int kCellTileVertices = 17;
constexpr int kCellSide = (kCellTileVertices - 1) * kCellTiles + 1;
constexpr int kCellActors = 1000;
constexpr int kCellTicks = 15;

double CellSeconds(CellClock::time_point start)
{
    return std::chrono::duration<double>(CellClock::now() - start).count();
}

// The cell templates, with their front open for the reach test.
void WriteCellTemplates(const std::filesystem::path& init)
{
    std::ofstream(init / "datatypes.ini", std::ios::app)
        << "collisioncontextadd = string_vector\nsize = vec3float\ninteractorfront = bool\n"
        << "maxrange = float\n";
    std::filesystem::create_directories(init / "environment");
    for (const char* name : {"cellfrontier", "cellrockside", "cellwaterside", "cellwayside"})
        std::ofstream(init / "environment" / (std::string(name) + ".ini")) << "collisioncontextadd = standard\n";
    for (const char* name : {"cellwater", "cellmud", "celllawn"})
        std::ofstream(init / "environment" / (std::string(name) + ".ini"))
            << "size = 100, 100, 0\ninteractorfront = true\n";
    // The copies around lie up to ten cells off in y.
    std::filesystem::create_directories(init / "controller");
    std::ofstream(init / "controller" / "celllist.ini") << "maxrange = 1000\n";
}

class BenchRatingController : public ActorController
{
public:
    AnimCode EvaluateNeedObject(GameObjectPtr, GameObjectPtr, int32, float& value) override
    {
        value = 0.5f;
        return AnimCode(200);
    }
};

int CellIndex(int x, int y)
{
    return x + y * kCellSide;
}

// Animal i on the way row of pattern copy (cx, cy), at local (1, 0).
void CellActorPlace(int i, int& x, int& y)
{
    x = 2 + 8 * (1 + i % 28) + 1;
    y = 2 + 8 * (1 + (i / 28) % 28);
}

void BM_CellListUpdate(benchmark::State& state)
{
    const CellClock::time_point setupStart = CellClock::now();
    bench::FixtureWorld fixture;
    if (!fixture.Load(state, "skyroute-celllist-bench", kCellTiles, kCellTileVertices, &WriteCellTemplates))
        return;
    NeedCodes::InitializeTables();
    AISYSTEM()->AddController("rating", new BenchRatingController);
    auto* lists = new CellListController;
    AISYSTEM()->AddController("celllist", lists);
    CollisionSystemImpl* world = fixture.world;
    // The variables the world writes when it moves the lawn template onto a cell.
    if (GameObjectPtr lawn = world->GetCellObject(CollisionSystemImpl::kLawn, CellIndex(2, 3)))
    {
        lawn->AddVariable<cPosition>("position", cPosition());
        lawn->AddVariable<int32, VAR_INT>("cell", -1);
        lawn->AddVariable<NiPoint3>("translation", NiPoint3(0.0f, 0.0f, 10.0f));
        lawn->AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, 0.0f));
        lawn->AddVariable<NiPoint3>("dimension", NiPoint3(50.0f, 50.0f, 0.0f));
    }
    else
    {
        state.SkipWithError("no lawn template");
        return;
    }
    const float step = float(collisionfixture::kCellSize);

    std::vector<GameObjectPtr> actors;
    std::vector<STDvector<int32>> listed;
    for (int i = 0; i < kCellActors; ++i)
    {
        int x = 0, y = 0;
        CellActorPlace(i, x, y);
        GameObjectPtr actor = bench::NewWalker(uint32(i + 1), NiPoint3(float(x) * step + 0.5f, float(y) * step + 0.5f, 10.0f));
        actor->GetVariable<STDvector<String>>(COLLISIONCONTEXTADD) = STDvector<String>{"animal"};
        actor->AddVariable<String>("collisiontype", "animal");
        actor->AddVariable<float>("influenceradius", 2000.0f);
        actor->AddVariable<bool>("colliding", false);
        actor->AddVariable<bool>("gravitymode", true);
        actor->AddVariable<STDvector<int32>, VAR_INT_VECTOR>("newcelllist", STDvector<int32>());
        actor->AddVariable<STDvector<NeedCode>>("needlist", STDvector<NeedCode>{NeedCode(53)});
        actor->AddVariable<float>(NeedCodes::NeedKeyName(NeedCode(53)).c_str(), 0.01f);
        // The lawn cells (local (0, 1), (1, 1), (1, 2)) of this copy and the four around it.
        STDvector<int32> cells;
        for (const int dx : {-8, 0, 8})
            for (const int dy : {-8, 0, 8})
                if (cells.size() < 15)
                    for (const auto& [lx, ly] : {std::pair{-1, 1}, std::pair{0, 1}, std::pair{0, 2}})
                        if (cells.size() < 15)
                            cells.push_back(CellIndex(x + dx + lx, y + dy + ly));
        actor->AddVariable<STDvector<int32>>("listworkcell", cells);
        listed.push_back(cells);
        actor->AddVariable<STDvector<float>>("listworkcellvalue", STDvector<float>(cells.size(), 0.0f));
        actor->AddVariable<uint32>("listworkcellpos", 0u);
        actor->m_sActorControllerName = "rating";
        world->AddObject(actor);
        actors.push_back(actor);
    }
    state.counters["setup_s"] = CellSeconds(setupStart);

    double listSeconds = 0.0;
    double directSeconds = 0.0;
    int directPaths = 0;
    for (auto _ : state)
    {
        const CellClock::time_point listStart = CellClock::now();
        for (int tick = 0; tick < kCellTicks; ++tick)
            for (const GameObjectPtr& actor : actors)
                lists->OnUpdate(actor);
        listSeconds = CellSeconds(listStart);

        // The same queries: each actor to each of its cells' front places, limit 5, in its square.
        const CellClock::time_point directStart = CellClock::now();
        const int32 savedLimit = world->m_iSettingB;
        for (std::size_t i = 0; i < actors.size(); ++i)
        {
            const GameObjectPtr& actor = actors[i];
            world->m_iQueryRadius = 2000;
            world->m_kQueryCentre = actor->GetVariable<cPosition>(POSITION);
            world->m_iSettingB = 5;
            for (const int32 cell : listed[i])
                if (GameObjectPtr env = world->GetCellObject(CollisionSystemImpl::kLawn, cell))
                    directPaths += ReachBySides(actor, env, AnimCode(200));
        }
        world->m_iSettingB = savedLimit;
        world->m_iQueryRadius = 0;
        directSeconds = CellSeconds(directStart);
    }
    int rated = 0;
    for (const GameObjectPtr& actor : actors)
        for (const float value : actor->GetVariable<STDvector<float>>(LISTWORKCELLVALUE))
            rated += value > 0.0f ? 1 : 0;
    state.counters["list_ms"] = listSeconds * 1000.0;
    state.counters["direct_ms"] = directSeconds * 1000.0;
    state.counters["ratio"] = directSeconds > 0.0 ? listSeconds / directSeconds : 0.0;
    state.counters["rated"] = rated;
    state.counters["direct_paths"] = directPaths;
    if (rated != directPaths)
        state.SkipWithError("the two sides found different paths");

    // Part 3: from the mud below each animal's way cell, depth 3.
    const CellClock::time_point findStart = CellClock::now();
    int found = 0;
    for (const GameObjectPtr& actor : actors)
    {
        const int32 cell = actor->GetVariable<int32, VAR_INT>(CELL);
        found += LastWayCellListController::FindNewWayCell(actor, cell + 3 + 2 * kCellSide, 3).cell != -1 ? 1 : 0;
    }
    state.counters["findnewwaycell_depth3_us"] = CellSeconds(findStart) * 1e6 / kCellActors;
    state.counters["findnewwaycell_found"] = found;

    fixture.RemoveWalkers(actors);
    AISYSTEM()->Destroy();
    NeedCodes::Release();
    fixture.Release();
}
} // namespace

BENCHMARK(BM_CellListUpdate)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
