// The animals on the fixture ground of the collision tests, painted on a 257 x 257 terrain of
// cell size 100, one run:
// - a: one tick of the animals' controller ("animalai": the look, the life cycle, the
//   satisfaction and the state machine) for 1,000 sheep, a quarter each in states 0, 2, 5 and
//   16, against one tick of "navigation" (the movement step) for the same sheep (goal: at
//   most 1.5x);
// - b: AnimalEnvironmentController::OnUpdate for the same sheep, against the four area surveys
//   it asks of the game's host (dirt, plants, hills, free space within 50: the game terrain's
//   evaluation of the cells in the square), made directly (goal: at most 1.3x).
// Counters: the times per tick of each side and the ratios.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/ai/AnimCodes.h"
#include "base/ai/CDateImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "bench/BenchClock.h"
#include "bench/FixtureWorld.h"
#include "bench/PeopleFixture.h"
#include "engine/main/NiPoint3.h"
#include "game/app/GamePeopleHost.h"
#include "game/actors/NavigationController.h"
#include "game/people/AnimalAIController.h"
#include "game/people/AnimalEnvironmentController.h"
#include "game/people/PeopleHost.h"
#include "game/terrain/AppTerrain.h"
#include "platform/pathengine/PathEnginePath.h"

namespace
{
using bench::Clock;
using bench::Seconds;
constexpr int kTiles = 16;
constexpr int kTileVertices = 17;
constexpr int kAnimals = 1000;
constexpr int kRounds = 20;
constexpr float kRange = 50.0f;
constexpr int32 kStates[] = {0, 2, 5, 16};

using bench::MakeSheep;

struct Flock
{
    std::vector<GameObjectPtr> sheep;
    std::vector<cPosition> starts;
    std::vector<PathEnginePath*> paths;
};

// Back to the start of a round: every sheep on its place, in its state, those under way on
// their paths, the actions just begun.
void Reset(CollisionSystemImpl& world, Flock& flock)
{
    for (std::size_t i = 0; i < flock.sheep.size(); ++i)
    {
        GameObject& o = *flock.sheep[i];
        const int32 state = kStates[i % 4];
        world.SetObjectPosition(flock.sheep[i], flock.starts[i], 0.5f, 0.5f);
        flock.sheep[i]->SetPath(state == 5 && flock.paths[i] ? world.CopyPath(flock.paths[i]) : nullptr);
        o.GetVariable<int32>(AISTATE) = state;
        o.GetVariable<int32>(AISTATETARGET) = state;
        o.GetVariable<bool>(AISTATECHANGE) = false;
        o.GetVariable<AnimCode>(ANIMATION) = AnimCode(state == 5 ? 114 : state == 16 ? 205 : 110);
        o.GetVariable<AnimCode>(TARGETANIM) = AnimCode(state == 16 ? 205 : 110);
        o.GetVariable<float>(ANIMTIME) = state == 16 ? 5.0f : 0.0f;
        o.GetVariable<float>(MOVETIME) = 0.0f;
        o.GetVariable<uint32>(INTERACTORID) = 0;
    }
}

void BM_AnimalTicks(benchmark::State& state)
{
    bench::FixtureWorld fixture;
    if (!fixture.Load(state, "skyroute-animal-bench", kTiles, kTileVertices, &bench::WriteAnimalEnvironmentEntry))
        return;
    CollisionSystemImpl* world = fixture.world;
    AnimCodes::InitializeTables();
    NeedCodes::InitializeTables();
    GLOBALDATE()->SetTicksPerDay(100);
    PeopleHost* host = GetGamePeopleHost();
    PeopleHost::Install(host);
    // The game terrain over the fixture ground answers the surveys.
    TERRAIN();
    AnimalAIController animals;
    NavigationController navigation;
    AnimalEnvironmentController environment;
    environment.m_Parameters.Set(u"animalenvironment", u"controller");
    environment.Initialize();

    // On the lawn and mud bands between the way rows and the water, 40 to a row; those under
    // way have a path 1,000 units along their band.
    Flock flock;
    for (int i = 0; i < kAnimals; ++i)
    {
        const float x = 300.0f + 600.0f * static_cast<float>(i % 40) + 0.5f;
        const float y = 300.0f + 800.0f * static_cast<float>((i / 40) % 30) + 0.5f;
        flock.sheep.push_back(MakeSheep(static_cast<uint32>(i + 1), NiPoint3(x, y, 10.0f), kStates[i % 4]));
        flock.starts.push_back(flock.sheep.back()->GetVariable<cPosition>(POSITION));
        const cPosition target = world->GetPositionAt(static_cast<int32>(x) + 1000, static_cast<int32>(y));
        flock.sheep.back()->GetVariable<cPosition>(TARGETPOS) = target;
        flock.paths.push_back(
            kStates[i % 4] == 5 ? world->FindPathTo("visitor", target, flock.sheep.back(), false) : nullptr);
    }

    for (auto _ : state)
    {
        double ticked = 0.0, navigated = 0.0, judged = 0.0, surveyed = 0.0;
        for (int round = 0; round < kRounds; ++round)
        {
            Reset(*world, flock);
            Clock::time_point start = Clock::now();
            for (const GameObjectPtr& sheep : flock.sheep)
                animals.OnUpdate(sheep);
            ticked += Seconds(start);

            Reset(*world, flock);
            start = Clock::now();
            for (const GameObjectPtr& sheep : flock.sheep)
                navigation.OnUpdate(sheep);
            navigated += Seconds(start);

            // Whichever of the two runs second finds the sheep's variables in the cache: they
            // take turns at going first.
            const auto judge = [&]
            {
                const Clock::time_point begun = Clock::now();
                for (const GameObjectPtr& sheep : flock.sheep)
                    environment.OnUpdate(sheep);
                judged += Seconds(begun);
            };
            const auto survey = [&]
            {
                const Clock::time_point begun = Clock::now();
                for (const GameObjectPtr& sheep : flock.sheep)
                {
                    PeopleHost::AreaSurvey dirt, plants, free, hills;
                    dirt.askDirt = plants.askPlants = free.askFreeShare = hills.askHilliness = true;
                    benchmark::DoNotOptimize(host->SurveyArea(sheep, kRange, dirt));
                    benchmark::DoNotOptimize(host->SurveyArea(sheep, kRange, plants));
                    benchmark::DoNotOptimize(host->SurveyArea(sheep, kRange, hills));
                    benchmark::DoNotOptimize(host->SurveyArea(sheep, kRange, free));
                }
                surveyed += Seconds(begun);
            };
            if (round % 2 == 0)
            {
                judge();
                survey();
            }
            else
            {
                survey();
                judge();
            }
        }
        state.counters["animalai_us_per_tick"] = ticked * 1e6 / kRounds;
        state.counters["navigation_us_per_tick"] = navigated * 1e6 / kRounds;
        state.counters["a_ratio"] = ticked / navigated;
        state.counters["environment_us_per_tick"] = judged * 1e6 / kRounds;
        state.counters["surveys_us_per_tick"] = surveyed * 1e6 / kRounds;
        state.counters["b_ratio"] = judged / surveyed;
    }
    for (PathEnginePath* path : flock.paths)
        if (path)
            path->destroy();
    fixture.RemoveWalkers(flock.sheep);
    PeopleHost::Install(nullptr);
    TERRAIN()->Destroy();
    GLOBALDATE()->SetTicksPerDay(1);
    fixture.Release();
}
} // namespace

BENCHMARK(BM_AnimalTicks)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
