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
// - RoutePathsPerRoute: the world map shows the whole network of 60 routes (both directions:
//   the requests, the ticks that build them, an object and a spline per line) and clears it
//   again. us per route.
// - CreateRouteObjectsPerRoute: the same "special"/"routepath" objects made and destroyed
//   alone. us per route.
// - RoutePathsVsCreate: "paths_vs_create" (at most 1.5 is the goal) is the ratio of the two.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "game/airline/RouteManager.h"
#include "game/airline/WorldMapController.h"
#include "game/app/LocationStyles.h"
#include "game/app/StateWorldMap.h"
#include "game/objects/AppGameObject.h"
#include "tests/support/ObjectHostDouble.h"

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

// --- the world map's route lines ---------------------------------------------------------

constexpr int kNetworkPorts = 20;
constexpr int kTargetsPerPort = 3;
constexpr int kNetworkRoutes = kNetworkPorts * kTargetsPerPort;

bool FillLineObject(GameObject* object)
{
    object->AddVariable<bool>("active", false);
    for (const char* list : {"childidlist", "limbidlist", "layeridlist"})
        object->AddVariable<STDvector<uint32>>(list, STDvector<uint32>());
    object->AddVariable<NiColorA>("colorfortexset0", NiColorA(1.0f, 1.0f, 1.0f, 1.0f));
    object->AddVariable<NiPoint3>("dimension", NiPoint3(0.0f, 0.0f, 0.0f));
    object->AddVariable<NiPoint3>("fronttranslation", NiPoint3(0.0f, 0.0f, 0.0f));
    object->AddVariable<NiPoint3>("backtranslation", NiPoint3(0.0f, 0.0f, 0.0f));
    return true;
}

String ToString(int port)
{
    const std::string text = "p" + std::to_string(port);
    return String(text.begin(), text.end());
}

// Twenty airports on a circle of the map, each with routes to its next three.
struct RouteNetwork
{
    RouteNetwork()
    {
        GameObjectManager& manager = *GameObjectManager::GetInstance();
        manager.AddIndexKey(PORT);
        ObjectHostDouble::Shared().dataFill = &FillLineObject;
        for (int i = 0; i < kNetworkPorts; ++i)
        {
            const String code = ToString(i);
            STDvector<String> targets;
            for (int k = 1; k <= kTargetsPerPort; ++k)
                targets.push_back(ToString((i + k) % kNetworkPorts));
            const float angle = 6.2831853f * static_cast<float>(i) / kNetworkPorts;
            GameObjectPtr port(new GameObject(ToWide(code), u"port", false));
            port->AddVariable<bool>("port", true);
            port->AddVariable<NiPoint3>("translation", NiPoint3(300.0f * std::cos(angle), 150.0f * std::sin(angle), 0.0f));
            port->AddVariable<NiPoint3>("globeposition", NiPoint3(90.0f * std::cos(angle), 45.0f * std::sin(angle), 0.0f));
            port->AddVariable<STDvector<String>>("targetportnamelist", targets);
            port->AddVariable<STDvector<float>>("targetportcurveamplitudelist", STDvector<float>(targets.size(), 0.05f));
            port->SetId(manager.NextId());
            manager.AddObject(port);
        }
        GameObjectPtr map(new GameObject(u"map", u"location\\worldmap", false));
        map->AddVariable<NiPoint3>("translation", NiPoint3(0.0f, 0.0f, 0.0f));
        map->AddVariable<NiPoint3>("dimension", NiPoint3(540.0f, 270.0f, 0.5f));
        map->SetId(manager.NextId());
        manager.AddObject(map);
        controller.OnAddObject(map);
        state.m_uFlags = StateWorldMap::kShowRoutes;
    }

    StateWorldMap state;
    WorldMapController controller;
};

RouteNetwork& Network()
{
    static RouteNetwork s_network;
    return s_network;
}

void RunRoutePaths(RouteNetwork& network)
{
    network.state.ShowRoutePaths();
    while (!network.state.m_kRequests.empty())
        network.state.Tick();
    network.state.ClearAllPaths();
}

void RunCreateRouteObjects(RouteNetwork&)
{
    STDvector<uint32> ids;
    ids.reserve(2 * kNetworkRoutes);
    for (int i = 0; i < 2 * kNetworkRoutes; ++i)
    {
        GameObjectPtr line;
        AppGameObject::CreateObject(line, u"routepath", u"special", NiPoint3(1.0f, 2.0f, 0.0f), 0.5f, true, 0, 0, 0);
        if (line)
            ids.push_back(line->GetId());
    }
    for (uint32 id : ids)
        AppGameObject::DestroyObject(id, false, 0);
}

template <void (*Run)(RouteNetwork&)>
double MeanMicrosecondsPerRoute(RouteNetwork& network, int runs)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        Run(network);
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / runs / kNetworkRoutes;
}

void RoutePathsPerRoute(benchmark::State& state)
{
    RouteNetwork& network = Network();
    for (auto _ : state)
        RunRoutePaths(network);
    state.SetItemsProcessed(state.iterations() * kNetworkRoutes);
}
BENCHMARK(RoutePathsPerRoute)->Unit(benchmark::kMicrosecond);

void CreateRouteObjectsPerRoute(benchmark::State& state)
{
    RouteNetwork& network = Network();
    for (auto _ : state)
        RunCreateRouteObjects(network);
    state.SetItemsProcessed(state.iterations() * kNetworkRoutes);
}
BENCHMARK(CreateRouteObjectsPerRoute)->Unit(benchmark::kMicrosecond);

void RoutePathsVsCreate(benchmark::State& state)
{
    RouteNetwork& network = Network();
    double paths = 0.0;
    double create = 0.0;
    for (auto _ : state)
    {
        paths = MeanMicrosecondsPerRoute<&RunRoutePaths>(network, 20);
        create = MeanMicrosecondsPerRoute<&RunCreateRouteObjects>(network, 20);
    }
    state.counters["paths_us_per_route"] = paths;
    state.counters["create_us_per_route"] = create;
    state.counters["paths_vs_create"] = create > 0.0 ? paths / create : 0.0;
}
BENCHMARK(RoutePathsVsCreate)->Iterations(5)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
