// The rail tool on the collision fixture's 257 x 257 painted ground. First row: the height
// profile of a 2,000-unit segment of 40 path points against evaluating as many Catmull-Rom
// samples and ground heights alone (the floor any profile pays; aim: at most 3 times it).
// Second row: a whole preview update (path points, profile, parts, decorations, clearance) as
// the cursor moves 10 units at a time, back and forth within one sleeper spacing, with the heap
// allocations of the updates after the first.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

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
#include "game/build/CRailBuildController.h"
#include "platform/pathengine/PathEnginePath.h"
#include "tests/base/ai/CollisionFixture.h"

namespace
{
using bench::Clock;
using bench::Seconds;

constexpr int kTiles = 16;
constexpr int kTileVertices = 17;
constexpr int kLength = 2000;
constexpr int kPoints = 40;
constexpr int kStep = 10;
constexpr int kRounds = 100;
constexpr float kProfileStep = 100.0f;

// A straight path whose end the bench moves without making a new one.
class RailBenchPath : public PathEnginePath
{
public:
    void destroy() override { delete this; }
    std::int32_t size() override { return 2; }
    cPosition position(std::int32_t index) override { return cPosition(index == 0 ? 600 : m_iEnd, 1500, 0); }
    std::uint32_t length() override { return static_cast<std::uint32_t>(m_iEnd - 600); }
    // Back and forth within one sleeper spacing: a longer move makes a new sleeper, which is
    // an object the game keeps, not a cost of the preview.
    void Move(int i)
    {
        const int k = i % 8;
        m_iEnd = 600 + kLength + (k < 4 ? k : 8 - k) * kStep;
    }
    int32 m_iEnd = 600 + kLength;
};

// The track's part and its sleeper, as data entries, so that the preview makes and reuses them.
void WriteRailData(const std::filesystem::path& init)
{
    std::ofstream(init / "datatypes.ini", std::ios::app)
        << "jamblessrail = bool\nsize = vec3float\ndeepness = float\nfronttranslation = vec3float\n"
           "backtranslation = vec3float\n";
    std::filesystem::create_directories(init / "fence");
    std::filesystem::create_directories(init / "raildeco");
    std::ofstream(init / "fence" / "benchtrack_f.ini")
        << "jamblessrail = 1\nsize = 100, 30, 8\nfronttranslation = 0, 0, 0\nbacktranslation = 0, 0, 0\n";
    std::ofstream(init / "raildeco" / "sleeper.ini") << "size = 8, 36, 3\ndeepness = 12\n";
}

bool MakeWorld()
{
    static int s_made = 0;
    if (s_made != 0)
        return s_made > 0;
    s_made = -1;
    if (!bench::MakePathBenchWorld("skyroute-rail-bench", kTiles, kTileVertices, &WriteRailData))
        return false;
    s_made = 1;
    return true;
}

void BM_RailProfile(benchmark::State& state)
{
    if (!MakeWorld())
    {
        state.SkipWithError("the fixture world could not be made");
        return;
    }
    const TerrainImpl* terrain = TERRAINIMPL();
    STDvector<NiPoint3> input;
    for (int i = 0; i < kPoints; ++i)
    {
        const float x = 600.0f + static_cast<float>(kLength) * static_cast<float>(i) / (kPoints - 1);
        input.emplace_back(x, 1500.0f, terrain->GetHeight(x, 1500.0f, false));
    }
    CRailBuildController rail;
    rail.m_fStartHeight = input.front().z;
    rail.m_fEndHeight = input.front().z + 200.0f;
    const RailSlope back{-1.0f, 0.0f};
    STDvector<NiPoint3> points;
    points.reserve(input.size());
    const int samples = static_cast<int>(static_cast<float>(kLength) / kProfileStep) + 1;
    const RailSlope q0{-1000.0f, rail.m_fStartHeight}, q1{0.0f, rail.m_fStartHeight};
    const RailSlope q2{static_cast<float>(kLength), rail.m_fEndHeight}, q3{3000.0f, rail.m_fEndHeight + 100.0f};

    double profile = 0.0, floor = 0.0;
    float sink = 0.0f;
    std::size_t kept = 0;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        for (int round = 0; round < kRounds; ++round)
        {
            points = input;
            rail.ComputeHeightProfile(nullptr, points, kProfileStep, 1.0f, back);
            kept = points.size();
        }
        profile += Seconds(start);
        start = Clock::now();
        for (int round = 0; round < kRounds; ++round)
        {
            points = input;
            for (int i = 0; i < samples; ++i)
            {
                const float t = static_cast<float>(i) / static_cast<float>(samples - 1);
                const RailSlope at = CRailBuildController::CatmullRom(q0, q1, q2, q3, t);
                sink += at.h + terrain->GetHeight(600.0f + at.d, 1500.0f, false);
            }
        }
        floor += Seconds(start);
    }
    benchmark::DoNotOptimize(sink);
    bench::ReportAgainst(state, profile / kRounds, floor / kRounds, 1e6, "profile_us", "samples_us");
    state.counters["points_kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_RailProfile)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_RailUpdate(benchmark::State& state)
{
    if (!MakeWorld())
    {
        state.SkipWithError("the fixture world could not be made");
        return;
    }
    GameObjectPtr tool;
    GameObjectManager::GetInstance()->CreateObject(&tool, u"benchtrack", u"bench", 0);
    tool->AddVariable<float>("maxangle", 1.0f);
    tool->AddVariable<float>("steplength", 50.0f);
    tool->AddVariable<float>("maxdistance", 2000.0f);
    tool->AddVariable<float>("maxrailpitch", 0.5f);
    tool->AddVariable<float>("minsteplength", kProfileStep);
    tool->AddVariable<STDvector<String>>("raildecoobject", STDvector<String>{"raildeco\\sleeper"});
    tool->AddVariable<STDvector<float>>("raildecospacing", STDvector<float>{50.0f});
    tool->AddVariable<STDvector<float>>("raildecooffset", STDvector<float>{0.0f, 0.0f, 12.0f});
    tool->AddVariable<NiPoint3>("size", NiPoint3(60.0f, 30.0f, 40.0f));
    auto* path = new RailBenchPath();
    tool->SetPath(path);
    CRailBuildController rail;
    rail.m_fStartHeight = TERRAINIMPL()->GetHeight(600.0f, 1500.0f, false);
    rail.m_fEndHeight = rail.m_fStartHeight + 150.0f;
    rail.m_fPathLength = static_cast<float>(kLength);
    // A first round of every place makes the parts and decorations the later ones reuse.
    for (int i = 0; i < 8; ++i)
    {
        path->Move(i);
        rail.m_bUpdatePending = true;
        rail.Update(tool);
    }

    double update = 0.0;
    std::uint64_t allocations = 0;
    int built = 0;
    for (auto _ : state)
    {
        const std::uint64_t before = benchsupport::AllocationCount();
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kRounds; ++i)
        {
            path->Move(i);
            rail.m_bUpdatePending = true;
            built += rail.Update(tool) ? 1 : 0;
        }
        update += Seconds(start);
        allocations += benchsupport::AllocationCount() - before;
    }
    benchmark::DoNotOptimize(built);
    state.counters["update_us"] = update / (static_cast<double>(state.iterations()) * kRounds) * 1e6;
    state.counters["allocations_per_update"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kRounds);
    state.counters["parts"] = static_cast<double>(rail.m_PartIds.size());
    state.counters["sleepers"] = static_cast<double>(rail.m_Pools.empty() ? 0 : rail.m_Pools[0].size());
    rail.End();
    tool->SetPath(nullptr);
}
BENCHMARK(BM_RailUpdate)->Unit(benchmark::kMillisecond)->Iterations(10);
} // namespace

BENCHMARK_MAIN();
