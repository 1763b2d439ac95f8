// The fence preview on the collision fixture's 257 x 257 painted ground: CFenceBuildController's
// Update over a straight path of 2,000 units that moves 10 units along itself each round (its
// posts and parts reused), against SamplePath of the same path alone. Counters: each side's
// time per update, their ratio, and the heap allocations of the updates after the first. The
// second row holds the start and moves the cursor 10 units at a time within one part's length
// beyond the path's 2,000, as a player draws a fence: the posts before the last stay.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "bench/AllocationCount.h"
#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "bench/PathBenchWorld.h"
#include "engine/main/NiPoint3.h"
#include "game/build/CFenceBuildController.h"
#include "platform/pathengine/PathEnginePath.h"
#include "tests/base/ai/CollisionFixture.h"

namespace
{
using bench::Clock;
using bench::Seconds;

constexpr int kTiles = 16;
constexpr int kTileVertices = 17;
constexpr int kLength = 2000;
constexpr int kStep = 10;
constexpr int kUpdates = 100;

// A straight path that the bench slides along itself without making a new one.
class SlidingPath : public PathEnginePath
{
public:
    void destroy() override { delete this; }
    std::int32_t size() override { return 2; }
    cPosition position(std::int32_t index) override
    {
        return cPosition(index == 0 ? m_iStart : m_iEnd, 1500, 0);
    }
    std::uint32_t length() override { return static_cast<std::uint32_t>(m_iEnd - m_iStart); }
    // Slides the whole path, or (holding the start) moves its end, to the i-th place.
    void Move(int i, bool holdStart)
    {
        if (holdStart)
            m_iEnd = 600 + kLength + kStep + (i % 9) * kStep;
        else
        {
            m_iStart = 600 + (i % 50) * kStep;
            m_iEnd = m_iStart + kLength;
        }
    }
    int32 m_iStart = 600;
    int32 m_iEnd = 600 + kLength;
};

GameObjectPtr MakeFencePiece(const WString& name, bool post)
{
    GameObjectPtr object;
    GameObjectManager::GetInstance()->CreateObject(&object, name, u"bench", 0);
    object->AddVariable<NiPoint3>("translation", NiPoint3(0, 0, 0));
    object->AddVariable<NiPoint3>("rotation", NiPoint3(0, 0, 0));
    object->AddVariable<NiPoint3>("dimension", post ? NiPoint3(5, 5, 30) : NiPoint3(50, 2, 20));
    object->AddVariable<cPosition>("position", cPosition());
    object->AddVariable<float>("fineposx", 0.0f);
    object->AddVariable<float>("fineposy", 0.0f);
    object->AddVariable<bool>(post ? "jamb" : "fence", true);
    object->AddVariable<NiPoint3>("fronttranslation", NiPoint3(0, 0, 0));
    object->AddVariable<NiPoint3>("backtranslation", NiPoint3(0, 0, 0));
    return object;
}

bool MakeWorld()
{
    static int s_made = 0;
    if (s_made != 0)
        return s_made > 0;
    s_made = -1;
    if (!bench::MakePathBenchWorld("skyroute-fence-bench", kTiles, kTileVertices))
        return false;
    s_made = 1;
    return true;
}

void BM_FencePreview(benchmark::State& state)
{
    const bool holdStart = state.range(0) != 0;
    if (!MakeWorld())
    {
        state.SkipWithError("the fixture world could not be made");
        return;
    }
    GameObjectPtr tool;
    GameObjectManager::GetInstance()->CreateObject(&tool, u"woodfence", u"bench", 0);
    // No turn points: the post count follows the path's length alone, so every update reuses them.
    tool->AddVariable<float>("maxangle", 90.0f);
    tool->AddVariable<float>("steplength", 25.0f);
    tool->AddVariable<float>("maxdistance", 100.0f);
    auto* path = new SlidingPath();
    path->Move(0, holdStart);
    tool->SetPath(path);
    CollisionSystemImpl* collision = COLLISIONSYSTEM();
    CFenceBuildController fence;
    STDvector<NiPoint3> points;
    collision->SamplePath(path, points, 90.0f, 25.0f, 100.0f);
    for (std::size_t i = 0; i < points.size(); ++i)
        fence.m_PostIds.push_back(MakeFencePiece(u"woodfence_j", true)->GetId());
    for (std::size_t i = 1; i < points.size(); ++i)
        fence.m_PartIds.push_back(MakeFencePiece(u"woodfence_f", false)->GetId());
    fence.m_bUpdatePending = true;
    fence.Update(tool);

    double preview = 0.0, sample = 0.0;
    std::uint64_t allocations = 0;
    int built = 0;
    for (auto _ : state)
    {
        const std::uint64_t before = benchsupport::AllocationCount();
        Clock::time_point start = Clock::now();
        for (int i = 0; i < kUpdates; ++i)
        {
            path->Move(i, holdStart);
            built += fence.Update(tool) ? 1 : 0;
        }
        preview += Seconds(start);
        allocations += benchsupport::AllocationCount() - before;
        start = Clock::now();
        for (int i = 0; i < kUpdates; ++i)
        {
            path->Move(i, holdStart);
            points.clear();
            built += collision->SamplePath(path, points, 90.0f, 25.0f, 100.0f) ? 1 : 0;
        }
        sample += Seconds(start);
    }
    benchmark::DoNotOptimize(built);
    bench::ReportAgainst(state, preview / kUpdates, sample / kUpdates, 1e6, "update_us", "sample_path_us");
    state.counters["allocations_per_update"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kUpdates);
    state.counters["posts"] = static_cast<double>(fence.m_PostIds.size());
    tool->SetPath(nullptr);
}
BENCHMARK(BM_FencePreview)->Arg(0)->Arg(1)->ArgName("hold_start")->Unit(benchmark::kMillisecond)->Iterations(20);
} // namespace

BENCHMARK_MAIN();
