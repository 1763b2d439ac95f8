#pragma once
// The world the path benchmarks walk: the terrain data tree, a painted terrain of tiles ×
// tiles, its cell partition and the collision system's path mesh over it.
#include <filesystem>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "bench/TerrainBenchData.h"
#include "tests/base/ai/CollisionFixture.h"

namespace bench
{
// False when any part cannot be made; extra as for StartTerrainBenchData.
inline bool MakePathBenchWorld(const char* folderName, int tiles, int tileVertices,
                               void (*extra)(const std::filesystem::path& init) = nullptr)
{
    StartTerrainBenchData(folderName, extra);
    TerrainImpl* terrain = collisionfixture::MakePaintedTerrain(tiles, tileVertices);
    if (!terrain || !CELLPARTITIONSYSTEM()->Initialize({HEATRADIATOR, COOLINGUNIT}))
        return false;
    CollisionSystemImpl* collision = COLLISIONSYSTEM();
    collisionfixture::ApplyStartupSettings(*collision);
    return collision->LoadPathEngine(tiles, tileVertices, collisionfixture::kCellSize);
}
} // namespace bench
