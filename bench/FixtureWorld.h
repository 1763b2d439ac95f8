#pragma once
// The collision tests' fixture ground as the path and actor benchmarks load it: the
// terrain's data, the painted terrain, the cell partition and the collision world with the
// game's start-up settings; and their release, in the reverse order.
#include <benchmark/benchmark.h>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "bench/TerrainBenchData.h"
#include "tests/base/ai/CollisionFixture.h"

namespace bench
{
struct FixtureWorld
{
    TerrainImpl* terrain = nullptr;
    CollisionSystemImpl* world = nullptr;

    // False with the run failed and the reason given.
    bool Load(benchmark::State& state, const char* folderName, int tiles, int tileVertices)
    {
        StartTerrainBenchData(folderName);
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
