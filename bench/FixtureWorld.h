#pragma once
// The collision tests' fixture ground as the path and actor benchmarks load it: the
// terrain's data, the painted terrain, the cell partition and the collision world with the
// game's start-up settings; and their release, in the reverse order. Also the walkers those
// benchmarks send over it and where they start.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/AnimCode.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/NeedCode.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "bench/TerrainBenchData.h"
#include "engine/main/NiPoint3.h"
#include "tests/base/ai/CollisionFixture.h"

namespace bench
{
// A walker of the visitor kind with what the collision world reads, registered with the
// object manager but not yet in the collision world.
inline GameObjectPtr NewWalker(uint32 id, const NiPoint3& at)
{
    GameObjectPtr object(GameObject::New(u"walker", u"bench", false));
    object->SetId(id);
    GameObjectManager::GetInstance()->AddObject(object);
    object->AddVariable<int32, VAR_INT>("cell", -1);
    object->AddVariable<NiPoint3>("translation", at);
    object->AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, 0.0f));
    object->AddVariable<NiPoint3>("dimension", NiPoint3(10.0f, 10.0f, 10.0f));
    object->AddVariable<cPosition>("position", cPosition());
    object->AddVariable<float>("fineposx", 0.0f);
    object->AddVariable<float>("fineposy", 0.0f);
    object->AddVariable<bool>("actor", true);
    object->AddVariable<float>("collisionradius", 10.0f);
    object->AddVariable<STDvector<String>>("collisioncontextadd", STDvector<String>{"visitor"});
    object->AddVariable<STDvector<uint32>>("colliderlist", STDvector<uint32>());
    return object;
}

// A walker with what the walking commands and the stand test read and write, standing with
// no goal; not yet in the collision world.
inline GameObjectPtr NewCommandWalker(uint32 id, const NiPoint3& at, uint16 smoothMode)
{
    GameObjectPtr object = NewWalker(id, at);
    GameObject& o = *object;
    o.AddVariable<String>("collisiontype", String("visitor"));
    for (const char* flag : {"indoor", "watermode", "gravitymode"})
        o.AddVariable<bool>(flag, false);
    o.AddVariable<uint16>("smoothmode", smoothMode);
    o.AddVariable<AnimCode>("animation", AnimCode(110));
    o.AddVariable<AnimCode>("targetanim", AnimCode(110));
    o.AddVariable<cPosition>("targetpos", cPosition(0, 0, -1));
    o.AddVariable<float>("targetdir", -1.0f);
    o.AddVariable<float>("curveradius", 0.0f);
    o.AddVariable<uint32>("interactorid", 0u);
    return object;
}

// A command walker lacking the need (need 0.01, satisfaction 0.1) that notices things within
// the influence radius, in the collision world.
inline GameObjectPtr NewNeedyWalker(uint32 id, const NiPoint3& at, NeedCode need, float influence)
{
    GameObjectPtr object = NewCommandWalker(id, at, 0);
    GameObject& o = *object;
    o.AddVariable<int32>("interactordiff", 0);
    o.AddVariable<String>("interactornodename", String());
    o.AddVariable<cPosition>("interactorpos", cPosition(0, 0, -1));
    o.AddVariable<float>("interactordir", 0.0f);
    o.AddVariable<float>("influenceradius", influence);
    o.AddVariable<STDvector<NeedCode>>("needlist", STDvector<NeedCode>{need});
    o.AddVariable<float>(NeedCodes::NeedKeyName(need).c_str(), 0.01f);
    o.AddVariable<float>(NeedCodes::SatisfactionKeyName(need).c_str(), 0.1f);
    COLLISIONSYSTEM()->AddObject(object);
    return object;
}

// An active object at the point usable from any side, offering the need (nothing with
// offer 0); not in the collision world.
inline GameObjectPtr NewOffer(uint32 id, const NiPoint3& at, NeedCode need, float offer)
{
    GameObjectPtr object(GameObject::New(u"food", u"bench", false));
    object->SetId(id);
    GameObjectManager::GetInstance()->AddObject(object);
    GameObject& o = *object;
    o.AddVariable<NiPoint3>("translation", at);
    o.AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, 0.0f));
    o.AddVariable<NiPoint3>("dimension", NiPoint3(10.0f, 10.0f, 5.0f));
    o.AddVariable<cPosition>("position", COLLISIONSYSTEM()->GetPositionAtPoint(at.x, at.y));
    o.AddVariable<bool>("active", true);
    o.AddVariable<bool>("interactoranydirection", true);
    if (offer > 0.0f)
        o.AddVariable<float>(NeedCodes::OfferKeyName(need).c_str(), offer);
    return object;
}

// Target coordinates drawn anywhere inside the fixture ground, 300 units off its edge.
inline std::uniform_int_distribution<int> InsideCoordinates(int tiles, int tileVertices)
{
    return std::uniform_int_distribution<int>(300, (tileVertices - 1) * tiles * 100 - 300);
}

// Where the walker of index i starts: on the way rows (local y 0 of each pattern copy).
inline NiPoint3 WayRowPlace(int i)
{
    const float x = 250.0f + 100.0f * static_cast<float>(i % 24) + 0.5f;
    const float y = 200.0f + 800.0f * static_cast<float>((i / 24) % 30) + 0.5f;
    return NiPoint3(x, y, 10.0f);
}

// Where the crowd member of index i stands: 40 to a row, 600 apart; rows 1000 apart.
inline NiPoint3 CrowdPlace(int i)
{
    return NiPoint3(400.5f + 600.0f * static_cast<float>(i % 40), 400.5f + 1000.0f * static_cast<float>(i / 40),
                    10.0f);
}

struct FixtureWorld
{
    TerrainImpl* terrain = nullptr;
    CollisionSystemImpl* world = nullptr;

    // False with the run failed and the reason given.
    bool Load(benchmark::State& state, const char* folderName, int tiles, int tileVertices,
              void (*extraData)(const std::filesystem::path& init) = nullptr)
    {
        StartTerrainBenchData(folderName, extraData);
        terrain = collisionfixture::MakePaintedTerrain(tiles, tileVertices);
        if (!terrain)
        {
            state.SkipWithError("the terrain could not be made");
            return false;
        }
        CELLPARTITIONSYSTEM()->Initialize({HEATRADIATOR, COOLINGUNIT});
        world = COLLISIONSYSTEM();
        collisionfixture::ApplyStartupSettings(*world);
        if (!world->LoadPathEngine(tiles, tileVertices, collisionfixture::kCellSize))
        {
            state.SkipWithError("the collision world could not be loaded");
            return false;
        }
        return true;
    }

    // The walkers back on their starts without a path, for the next round of a comparison.
    void ResetWalkers(const std::vector<GameObjectPtr>& walkers, const std::vector<cPosition>& starts)
    {
        for (std::size_t i = 0; i < walkers.size() && i < starts.size(); ++i)
        {
            world->SetObjectPosition(walkers[i], starts[i], 0.5f, 0.5f);
            walkers[i]->SetPath(nullptr);
        }
    }
    // The walkers out of the world, their paths dropped, the list emptied.
    void RemoveWalkers(std::vector<GameObjectPtr>& walkers)
    {
        for (const GameObjectPtr& walker : walkers)
        {
            walker->SetPath(nullptr);
            world->RemoveObject(walker->GetId());
        }
        walkers.clear();
    }

    // After the caller has taken its objects out of the world.
    void Release()
    {
        world->ReleasePathEngine();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        CELLPARTITIONSYSTEM()->Destroy();
        terrain->Destroy();
        DATA()->Destroy();
    }
};
} // namespace bench
