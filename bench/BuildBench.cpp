// Build mode on the collision fixture's 257 x 257 ground among 1,000 seeded obstacles:
// - follow: BuildSystemImpl::FollowMouse (move, snap, spot test, marks) of a build object
//   over 256 spots, against moving it there and TestCollisionAtCurrentPosition alone;
// - undo: Undo then Redo of one step that placed 100 objects, against creating and
//   destroying the same 100 objects with GameObjectManager.
// Counters: each side's time per round, and the ratio.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "bench/PathBenchWorld.h"
#include "engine/main/NiPoint3.h"
#include "game/build/BuildSystemImpl.h"
#include "game/build/CUndoSystemImpl.h"
#include "tests/base/ai/CollisionFixture.h"

namespace
{
using bench::Clock;
using bench::Seconds;

// 16 tiles of 17 vertices share their border vertices, so a side has 16 * (17 - 1) = 256 cells and
// 257 vertices.
constexpr int kTiles = 16;
constexpr int kTileVertices = 17;
constexpr int kObstacles = 1000;
constexpr int kSpots = 256;
constexpr int kStepObjects = 100;

// Registers the object with the GameObjectManager but not with the collision system: the caller
// passes the result to CollisionSystemImpl::AddObject. The id is set before the registration.
GameObjectPtr MakeThing(uint32 id, bool actor, const NiPoint3& at, const NiPoint3& dimension, float radius)
{
    GameObjectPtr object(GameObject::New(u"thing", u"bench", false));
    object->SetId(id);
    GameObjectManager::GetInstance()->AddObject(object);
    collisionfixture::AddCollisionVariables(*object, at, 0.0f, dimension, actor, radius);
    // "visitor" is also the type BM_FollowMouse hands to TestCollisionAtCurrentPosition, so the
    // two strings have to change together.
    object->AddVariable<STDvector<uint32>>("colliderlist", STDvector<uint32>());
    object->AddVariable<String>("collisiontype", String("visitor"));
    return object;
}

// Copied out to each benchmark: the spots are duplicated, while the copied pointer still refers to
// the one shared build object.
struct World
{
    GameObjectPtr build;
    std::vector<NiPoint3> spots;
};

// The library may call a benchmark function several times, and both benchmarks come through here.
// The ground and its obstacles are therefore built at most once per process; a second build would
// register the ids from 1 upwards again.
bool MakeWorld(World& world)
{
    static bool s_made = false;
    static World s_world;
    if (s_made)
    {
        world = s_world;
        return static_cast<bool>(world.build);
    }
    s_made = true;
    if (!bench::MakePathBenchWorld("skyroute-build-bench", kTiles, kTileVertices))
        return false;
    CollisionSystemImpl* collision = COLLISIONSYSTEM();
    // 256 cells times the fixture's cell size. Drawing positions from 300 to side - 300 keeps
    // obstacles, at most 30 in dimension, and spots away from the border.
    const float side = static_cast<float>(kTiles * (kTileVertices - 1) * collisionfixture::kCellSize);
    // The fixed seed repeats the layout from run to run of the same program. Obstacles and spots
    // draw from this one generator in turn, so a change to kObstacles or to the order of the draws
    // also moves the spots.
    std::mt19937 random(29);
    std::uniform_real_distribution<float> where(300.0f, side - 300.0f);
    std::uniform_real_distribution<float> size(8.0f, 30.0f);
    for (int i = 0; i < kObstacles; ++i)
    {
        const float r = size(random);
        if (!collision->AddObject(MakeThing(uint32(i + 1), false, NiPoint3(where(random), where(random), 10.0f),
                                            NiPoint3(r, r, 5.0f), 0.0f)))
            return false;
    }
    // The obstacles hold ids 1 to 1000, so this one gets 1001 and starts in the middle of the
    // ground.
    s_world.build = MakeThing(uint32(kObstacles + 1), false, NiPoint3(side * 0.5f, side * 0.5f, 10.0f),
                              NiPoint3(12.0f, 12.0f, 5.0f), 0.0f);
    if (!collision->AddObject(s_world.build))
        return false;
    for (int i = 0; i < kSpots; ++i)
        s_world.spots.emplace_back(where(random), where(random), 10.0f);
    world = s_world;
    return true;
}

void BM_FollowMouse(benchmark::State& state)
{
    World world;
    if (!MakeWorld(world))
    {
        state.SkipWithError("the fixture world could not be made");
        return;
    }
    BuildSystemImpl* build = BUILDSYSTEM();
    // FollowMouse receives just a spot, so the object it moves has to be named here first; it is
    // the same one the plain side moves.
    build->m_uiBuildObjectId = world.build->GetId();
    CollisionSystemImpl* collision = COLLISIONSYSTEM();
    double follow = 0.0, plain = 0.0;
    int valid = 0;
    // Both sides go over the same 256 spots within one iteration, each under its own clock, so a
    // change in the machine's load tends to reach both.
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        for (const NiPoint3& spot : world.spots)
            valid += build->FollowMouse(spot) ? 1 : 0;
        follow += Seconds(start);
        start = Clock::now();
        for (const NiPoint3& spot : world.spots)
        {
            collision->MoveObjectTo(world.build, spot);
            valid += collision->TestCollisionAtCurrentPosition("visitor", world.build, true) ? 0 : 1;
        }
        plain += Seconds(start);
    }
    benchmark::DoNotOptimize(valid);
    // The build system outlives this function, so the id is put back to 0 before leaving.
    build->m_uiBuildObjectId = 0;
    bench::ReportAgainst(state, follow, plain, 1000.0, "follow_ms", "move_and_test_ms");
}
// 20 rounds of 256 spots make 5120 moves a side. The library's own time column covers both sides
// together; the counters separate them.
BENCHMARK(BM_FollowMouse)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_UndoRedo(benchmark::State& state)
{
    World world;
    if (!MakeWorld(world))
    {
        state.SkipWithError("the fixture world could not be made");
        return;
    }
    GameObjectManager* manager = GameObjectManager::GetInstance();
    CUndoSystemImpl* undo = UNDOSYSTEM();
    // Steps left by an earlier call are dropped, so that the Undo below meets the step recorded
    // here.
    undo->Clear();
    undo->BeginStep();
    for (int i = 0; i < kStepObjects; ++i)
    {
        GameObjectPtr object;
        manager->CreateObject(&object, u"crate", u"bench", 0);
        undo->RecordPlaced(object, false);
    }
    undo->EndStep();
    double history = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        // The step is in its placed state here. Undo takes it back and Redo places it again, so
        // each iteration starts from the same state; the reverse order would find nothing to redo.
        Clock::time_point start = Clock::now();
        undo->Undo();
        undo->Redo();
        history += Seconds(start);
        start = Clock::now();
        // Ids are kept instead of pointers, so no reference from this loop is still held when
        // RemoveObject runs. The vector's growth is part of the plain time.
        std::vector<uint32> ids;
        for (int i = 0; i < kStepObjects; ++i)
        {
            GameObjectPtr object;
            manager->CreateObject(&object, u"crate", u"bench", 0);
            ids.push_back(object->GetId());
        }
        for (const uint32 id : ids)
            manager->RemoveObject(id);
        plain += Seconds(start);
    }
    bench::ReportAgainst(state, history, plain, 1000.0, "undo_redo_ms", "create_destroy_ms");
}
BENCHMARK(BM_UndoRedo)->Unit(benchmark::kMillisecond)->Iterations(50);
} // namespace

BENCHMARK_MAIN();
