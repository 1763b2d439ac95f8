// The looks of a location's styled objects: 1,000 objects that follow the avatar's style with
// two looks (and a dimension, as every shown object has). One row per measurement; the last
// row gives the ratios.
//
// - ApplyLocationStyles: every style applied for the boss whose look the objects already
//   show, as on entering a room again: the styles' walk over the index with nothing to
//   rebuild. us per run.
// - ApplyLocationStylesChanging: the avatar alternates between the two bosses, so that every
//   object changes its look on every run and its graphic is rebuilt. us per run.
// - FlatMorphLoop: the same objects, held in a plain vector, get a look written into
//   MORPHSTATE. us per run.
// - StylesVsLoop: "styles_vs_loop" (at most 3 is the goal) and "changing_vs_loop" are the
//   ratios of the mean times over as many runs.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <chrono>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/app/LocationStyles.h"

namespace
{
constexpr int kStyledObjects = 1000;

struct StyledLocation
{
    StyledLocation()
    {
        GameObjectManager& manager = *GameObjectManager::GetInstance();
        for (HashKey key : {AVATAR, PORT, AVATARINDIVIDUALSTYLE, PLAYERINDIVIDUALSTYLE, CLIMATEINDIVIDUALSTYLE,
                            BANNERINDIVIDUALSTYLE, CONTINENTINDIVIDUALSTYLE, EVENTINDIVIDUALSTYLE, PLAYERRANKINGSTYLE})
            manager.AddIndexKey(key);
        bosses[0] = AddBoss(u"alpha", 0);
        bosses[1] = AddBoss(u"beta", 1);
        for (int i = 0; i < kStyledObjects; ++i)
        {
            GameObjectPtr object(new GameObject(u"sign", u"bench", false));
            object->AddVariable<bool>("avatarindividualstyle", true);
            object->AddVariable<STDvector<String>>("graphicarray", STDvector<String>{"alpha", "beta"});
            object->AddVariable<String>("morphstate", "alpha");
            object->AddVariable<NiPoint3>("dimension", STDvector<float>{0.0f, 0.0f, 0.0f});
            object->SetId(manager.NextId());
            manager.AddObject(object);
            objects.push_back(object);
        }
    }
    static GameObjectPtr AddBoss(const char16_t* name, int32 player)
    {
        GameObjectPtr avatar(new GameObject(name, u"bench", false));
        avatar->AddVariable<bool>("avatar", true);
        avatar->AddVariable<int32>("playernumber", player);
        avatar->SetId(GameObjectManager::GetInstance()->NextId());
        GameObjectManager::GetInstance()->AddObject(avatar);
        return avatar;
    }

    GameObjectPtr bosses[2];
    STDvector<GameObjectPtr> objects;
    int turn = 0;
};

StyledLocation& Location()
{
    static StyledLocation s_location;
    return s_location;
}

void RunStyles(StyledLocation& location)
{
    ::ApplyLocationStyles(location.bosses[0]);
}

void RunChangingStyles(StyledLocation& location)
{
    location.turn ^= 1;
    ::ApplyLocationStyles(location.bosses[location.turn]);
}

void RunFlatLoop(StyledLocation& location)
{
    location.turn ^= 1;
    const String look = location.turn ? "beta" : "alpha";
    benchmark::DoNotOptimize(look.data());
    for (const GameObjectPtr& object : location.objects)
        object->GetVariable<String>(MORPHSTATE) = look;
}

template <void (*Run)(StyledLocation&)>
double MeanMicroseconds(StyledLocation& location, int runs)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        Run(location);
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / runs;
}

void ApplyLocationStyles(benchmark::State& state)
{
    StyledLocation& location = Location();
    RunStyles(location);
    for (auto _ : state)
        RunStyles(location);
}
BENCHMARK(ApplyLocationStyles)->Unit(benchmark::kMicrosecond);

void ApplyLocationStylesChanging(benchmark::State& state)
{
    StyledLocation& location = Location();
    for (auto _ : state)
        RunChangingStyles(location);
}
BENCHMARK(ApplyLocationStylesChanging)->Unit(benchmark::kMicrosecond);

void FlatMorphLoop(benchmark::State& state)
{
    StyledLocation& location = Location();
    for (auto _ : state)
        RunFlatLoop(location);
}
BENCHMARK(FlatMorphLoop)->Unit(benchmark::kMicrosecond);

void StylesVsLoop(benchmark::State& state)
{
    StyledLocation& location = Location();
    double styles = 0.0;
    double changing = 0.0;
    double loop = 0.0;
    for (auto _ : state)
    {
        changing = MeanMicroseconds<&RunChangingStyles>(location, 200);
        RunStyles(location);
        styles = MeanMicroseconds<&RunStyles>(location, 200);
        loop = MeanMicroseconds<&RunFlatLoop>(location, 200);
    }
    state.counters["styles_us"] = styles;
    state.counters["changing_us"] = changing;
    state.counters["loop_us"] = loop;
    state.counters["styles_vs_loop"] = loop > 0.0 ? styles / loop : 0.0;
    state.counters["changing_vs_loop"] = loop > 0.0 ? changing / loop : 0.0;
}
BENCHMARK(StylesVsLoop)->Iterations(5)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
