// The terraform tool and the way preview on the collision fixture's 257 x 257 ground:
// - raise: one "raise" step of a 400-unit brush (selection, undo record, change, refresh of
//   the changed cells) against a flat loop adding the same falloff to the same vertices;
// - way: one way preview Update across 2,000 units (walk, cells under the brush, way cells,
//   refresh) against AdvanceObjectAlongPath over the same path alone.
// Counters: each side's time per round.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "bench/TerrainBenchData.h"
#include "engine/main/NiPoint3.h"
#include "game/build/CUndoSystemImpl.h"
#include "game/build/CWayBuildController.h"
#include "game/build/TerraformSystem.h"
#include "platform/pathengine/PathEnginePath.h"
#include "tests/base/ai/CollisionFixture.h"

namespace
{
using bench::Clock;
using bench::Seconds;

// Neighbouring tiles share their border vertices, so 16 tiles of 17 give 16 * 16 + 1 = 257
// vertices a side.
constexpr int kTiles = 16;
constexpr int kTileVertices = 17;
constexpr float kBrush = 400.0f;
constexpr float kWayLength = 2000.0f;

// Builds the world on the first call and hands the same one to both benchmarks, so brush settings
// and raised ground carry over from one to the next. Returns null when any stage fails.
TerrainImpl* MakeWorld()
{
    static TerrainImpl* s_terrain = nullptr;
    static bool s_made = false;
    if (s_made)
        return s_terrain;
    // Set before the work starts, so a failed build is not tried again: later calls return the
    // null still held in s_terrain.
    s_made = true;
    // The settings tree has to be in place before the terrain is made, because its Init depends on
    // it.
    bench::StartTerrainBenchData("skyroute-terraform-bench");
    TerrainImpl* terrain = collisionfixture::MakePaintedTerrain(kTiles, kTileVertices);
    if (!terrain)
        return nullptr;
    CollisionSystemImpl* collision = COLLISIONSYSTEM();
    collisionfixture::ApplyStartupSettings(*collision);
    if (!collision->LoadPathEngine(kTiles, kTileVertices, collisionfixture::kCellSize))
        return nullptr;
    terrain->m_fMinHeight = -5000.0f;
    terrain->m_fMaxHeight = 1.0e6f;
    TERRAFORMSYSTEM()->ReadData();
    // Stored last, so callers get either a finished world or null.
    s_terrain = terrain;
    return terrain;
}

void BM_RaiseStep(benchmark::State& state)
{
    TerrainImpl* terrain = MakeWorld();
    if (!terrain)
    {
        state.SkipWithError("the fixture world could not be made");
        return;
    }
    const float side = terrain->GetWorldSize();
    TerrainBrush& brush = terrain->m_kBrush;
    brush.m_bRectangle = false;
    brush.m_fCentreX = brush.m_fCentreY = side * 0.5f;
    brush.m_fExtentX = brush.m_fExtentY = kBrush;
    brush.m_fStrength = 500.0f;
    TerraformSystem* tool = TERRAFORMSYSTEM();
    tool->m_iToolMode = TerrainBrush::kRaise;
    STDvector<CellDistance> vertices;
    // Selected once and outside the clock: the flat loop pays only for the additions, while the
    // tool's step includes its own selection.
    terrain->SelectCells(vertices, SurfaceData::kFree, false, true);
    STDvector<float>& heights = terrain->m_kGroundGrid.Heights().GetCells();
    // The grid keeps heights and distances as fractions of the world's side, hence the scaling. At
    // the centre a pass adds 500 * 0.05 = 25 world units; halfway to the radius the falloff is 0.5
    // and it adds 12.5. The clamp at zero keeps vertices beyond the radius from being lowered.
    const float inverse = terrain->GetInvWorldSize();
    const float amount = brush.m_fStrength * 0.05f * inverse;
    const float radius = kBrush * inverse;
    // One step of each side before the clock runs: the first step of a stroke pays for first
    // allocations and cold code once, which a 100-round mean would spread over every step.
    UNDOSYSTEM()->BeginStep();
    // The 0.05 is the same time step as in amount above; the two sides do equal work only while
    // these agree.
    tool->RaiseLower(0.05f);
    tool->RefreshChangedCells(TerrainBrush::kRaise);
    tool->m_ChangedCells.clear();
    UNDOSYSTEM()->EndStep();
    for (const auto& [vertex, distance] : vertices)
        heights[static_cast<std::size_t>(vertex)] += std::max(0.0f, 1.0f - distance / radius) * amount;
    double step = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        // Opening and closing the undo step stay outside the clock; what is recorded during the
        // raise is timed.
        UNDOSYSTEM()->BeginStep();
        Clock::time_point start = Clock::now();
        tool->RaiseLower(0.05f);
        tool->RefreshChangedCells(TerrainBrush::kRaise);
        tool->m_ChangedCells.clear();
        step += Seconds(start);
        UNDOSYSTEM()->EndStep();
        start = Clock::now();
        for (const auto& [vertex, distance] : vertices)
            heights[static_cast<std::size_t>(vertex)] += std::max(0.0f, 1.0f - distance / radius) * amount;
        plain += Seconds(start);
    }
    benchmark::DoNotOptimize(heights.data());
    state.counters["vertices"] = static_cast<double>(vertices.size());
    // The factor 1000 turns the summed seconds into the milliseconds the counter names promise.
    bench::ReportAgainst(state, step, plain, 1000.0, "raise_step_ms", "falloff_loop_ms");
}
// The count is fixed because every round raises the same ground further, so a count chosen by
// timing would make the final heights depend on the machine's speed.
BENCHMARK(BM_RaiseStep)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_WayPreview(benchmark::State& state)
{
    TerrainImpl* terrain = MakeWorld();
    if (!terrain)
    {
        state.SkipWithError("the fixture world could not be made");
        return;
    }
    const float y = terrain->GetWorldSize() * 0.5f;
    // The walk is centred on the map, 1,000 units to either side, so the world must be more than
    // 2,000 units wide to hold it.
    const float x0 = y - kWayLength * 0.5f;
    GameObjectPtr tool(GameObject::New(u"footpath", u"bench", false));
    tool->SetId(1);
    GameObjectManager::GetInstance()->AddObject(tool);
    collisionfixture::AddCollisionVariables(*tool, NiPoint3(x0, y, 10.0f), 0.0f, NiPoint3(50.0f, 100.0f, 2.0f), true,
                                            10.0f);
    CollisionSystemImpl* collision = COLLISIONSYSTEM();
    if (!collision->AddObject(tool))
    {
        state.SkipWithError("the way tool has no agent");
        return;
    }
    const cPosition start = tool->GetVariable<cPosition>(POSITION);
    const cPosition target = collision->GetPositionAt(static_cast<int32>(x0 + kWayLength), static_cast<int32>(y));
    // This path remains the master: each walk below gets a copy, and its length is measured again
    // every round, so it must outlive the loop.
    PathEnginePath* path = collision->FindPathTo("visitor", target, tool, false);
    if (!path)
    {
        state.SkipWithError("no path across the fixture");
        return;
    }
    CWayBuildController way;
    // The brush belongs to the shared terrain and may still have the 400-unit extents of the raise
    // benchmark.
    terrain->m_kBrush.m_fExtentX = terrain->m_kBrush.m_fExtentY = 100.0f;
    double preview = 0.0, walk = 0.0;
    for (auto _ : state)
    {
        // Both sides begin at the same position with a fresh copy of the path, and this reset is
        // not timed.
        collision->SetObjectPosition(tool, start, 0.0f, 0.0f);
        tool->SetPath(collision->CopyPath(path));
        // Raised before every Update, so no round depends on what the previous one left in the
        // flag.
        way.m_bUpdatePending = true;
        Clock::time_point begin = Clock::now();
        way.Update(tool);
        preview += Seconds(begin);

        collision->SetObjectPosition(tool, start, 0.0f, 0.0f);
        tool->SetPath(collision->CopyPath(path));
        begin = Clock::now();
        GameObjectPtr hit;
        const float length = CollisionSystemImpl::GetPathLength(path);
        // The bound allows one step beyond the path's end. With a length of 2,000 and a step of
        // 30, say, 67 calls already cover 2,010 units and the loop makes 68.
        for (float walked = 0.0f; walked < length + CWayBuildController::kWalkStep;
             walked += CWayBuildController::kWalkStep)
            collision->AdvanceObjectAlongPath("visitor", false, tool, CWayBuildController::kWalkStep, hit);
        walk += Seconds(begin);
    }
    // The previewed ways are taken back once, after the last round and outside both timings.
    TERRAFORMSYSTEM()->RevertWays();
    path->destroy();
    bench::ReportAgainst(state, preview, walk, 1000.0, "way_update_ms", "advance_only_ms");
}
BENCHMARK(BM_WayPreview)->Unit(benchmark::kMillisecond)->Iterations(50);
} // namespace

BENCHMARK_MAIN();
