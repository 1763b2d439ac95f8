// Quest commands on game objects against the object services they call, done directly, in
// the same run; each row reports both times ("path_us", "plain_us") and their ratio.
//  - ObjectLink: "objectlink" of 1,000 marked targets to one named interactor, against
//    unlinking and linking the same ids through the link manager.
//  - ObjectCreate: "objectcreate" of 100 objects, against creating them one by one through
//    the game's object creation. The objects are destroyed outside both times.
//
// Pin to the measuring cores (taskset -c 0-1) and compare the "min" rows of
// --benchmark_repetitions=5.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectHost.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "bench/BenchClock.h"
#include "bench/BenchDataRoot.h"
#include "bench/BenchReport.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/AppGameObject.h"
#include "game/quests/ObjectCreate.h"
#include "game/quests/ObjectLink.h"

namespace
{
namespace fs = std::filesystem;

constexpr int kTargets = 1000;
constexpr uint32 kCreated = 100;

class StandardHost : public GameObjectHost
{
public:
    bool DeclareNewObject(GameObject& object) override
    {
        return AppGameObject::AddStandardVariables(&object);
    }
};

// A crate in a data folder of the benchmark's own, objects made with the game's variables.
void OpenCrateData()
{
    static const bool opened = []
    {
        const fs::path root = fs::temp_directory_path() / "questcommandbench";
        fs::create_directories(root / "data" / "crew");
        std::ofstream(root / "data" / "datatypes.ini") << "actor = bool\n";
        std::ofstream(root / "data" / "crew" / "crate.ini") << "actor = 0\n";
        static StandardHost host;
        GameObjectHost::Install(&host);
        return bench::OpenDataRoot(root);
    }();
    benchmark::DoNotOptimize(opened);
}

GameObjectPtr AddRegistered(const char16_t* name, const WString& marker)
{
    GameObjectPtr object(new GameObject(name, u"bench", false));
    object->AddVariable<WString>("objectmarker", marker);
    object->AddVariable<STDvector<uint32>>("linkedobjects", STDvector<uint32>());
    object->SetId(GameObjectManager::GetInstance()->NextId());
    GameObjectManager::GetInstance()->AddObject(object);
    return object;
}

void BM_ObjectLinkAgainstLinkManager(benchmark::State& state)
{
    GameObjectManager* objects = GameObjectManager::GetInstance();
    objects->RemoveAllObjects(false);
    const GameObjectPtr tower = AddRegistered(u"tower", u"");
    STDvector<uint32> ids;
    for (int i = 0; i < kTargets; ++i)
        ids.push_back(AddRegistered(u"gate", u"target")->GetId());
    ObjectLink command;
    command.m_sObjectMarker = u"target";
    command.m_sInteractorFolder = u"bench";
    command.m_sInteractorName = u"tower";
    ObjectLinkManager* links = ObjectLinkManager::GetInstance();
    double path = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        auto start = bench::Clock::now();
        benchmark::DoNotOptimize(command.Execute());
        path += bench::Seconds(start);

        start = bench::Clock::now();
        const uint32 towerId = tower->GetId();
        for (const uint32 id : ids)
        {
            links->UnlinkAll(id);
            links->AddLink(towerId, id);
            links->AddLink(id, towerId);
        }
        benchmark::ClobberMemory();
        plain += bench::Seconds(start);
    }
    if (links->CountLinks(tower) != static_cast<uint32>(kTargets))
        state.SkipWithError("the interactor does not list every target once");
    bench::ReportAgainst(state, path, plain, 1e6, "path_us", "plain_us");
    objects->RemoveAllObjects(false);
}
BENCHMARK(BM_ObjectLinkAgainstLinkManager)->Unit(benchmark::kMicrosecond);

void DestroyCrates()
{
    STDvector<uint32> ids;
    GameObjectManager::GetInstance()->FindObjectIds(ids, u"crew", u"crate");
    for (const uint32 id : ids)
        AppGameObject::DestroyObject(id, false, 0);
}

void BM_ObjectCreateAgainstCreateObject(benchmark::State& state)
{
    OpenCrateData();
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    ObjectCreate command;
    command.m_sObjectName = u"crate";
    command.m_sObjectFolder = u"crew";
    command.m_ulObjectNumber = kCreated;
    double path = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        auto start = bench::Clock::now();
        benchmark::DoNotOptimize(command.Execute());
        path += bench::Seconds(start);
        DestroyCrates();

        start = bench::Clock::now();
        for (uint32 i = 0; i < kCreated; ++i)
        {
            GameObjectPtr object;
            AppGameObject::CreateObject(object, command.m_sObjectName, command.m_sObjectFolder,
                                        NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, false, 0, 0, 0);
            benchmark::DoNotOptimize(object);
        }
        plain += bench::Seconds(start);
        DestroyCrates();
    }
    bench::ReportAgainst(state, path, plain, 1e6, "path_us", "plain_us");
}
BENCHMARK(BM_ObjectCreateAgainstCreateObject)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
