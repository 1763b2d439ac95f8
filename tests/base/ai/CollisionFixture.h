#pragma once
// The ground the collision world is tested and measured on, painted onto a terrain that is
// already sized: the terrain's two-ring blocked border, then in the inside a pattern of
// period 8 from (2, 2): a way row, lawn, a 3 x 3 mud patch, a rock range of three heights,
// and a basin under water level 10 whose depths are 5, 40, 79.9 and 110, with one rock
// vertex 50 under water. A 9 x 9 terrain shows one copy:
//
//        x = 2  3  4  5  6
//   y = 2    W  W  W  W  W     W way (8), L lawn (7, weight 0.5), M mud (11)
//       3    L  L  M  M  M     R rock: (2, 4) at 30, (2, 5) at 50, (3, 5) at 20,
//       4    R  L  M  M  M             (2, 6) at -40
//       5    R  R  M  M  M     water: (3, 6) 5 deep, (4, 6) 40, (5, 6) 79.9, (6, 6) 110
//       6    R  ~  ~  ~  ~
//
// Larger terrains repeat it; there, a way column at local x 6 joins the way rows into a
// network and the basin widens into a lake.
#include "base/utils/Types.h"

class CollisionSystemImpl;
class GameObject;
class NiPoint3;
class TerrainImpl;

namespace collisionfixture
{
constexpr uint32 kPlainSurface = 6;
constexpr uint32 kWaySurface = 8;
constexpr uint32 kLawnSurface = 7;
constexpr uint32 kMudSurface = 11;
constexpr float kGroundHeight = 10.0f;
constexpr float kWaterLevel = 10.0f;
constexpr int32 kCellSize = 100;

void PaintTerrain(TerrainImpl& terrain);
// The terrain singleton made at cell size kCellSize, without water simulation, and painted;
// null when it cannot be made.
TerrainImpl* MakePaintedTerrain(int32 tiles, int32 tileVertices);
// The start-up's settings: 30 octagons from 10 to 300, callback frequency 5, limit 15.
void ApplyStartupSettings(CollisionSystemImpl& collision);
// The variables the collision world reads of an actor (or, not an actor, an obstacle) that
// stands on its own ground, visits the "visitor" context and has no position yet.
void AddCollisionVariables(GameObject& object, const NiPoint3& at, float heading, const NiPoint3& dimension,
                           bool actor, float radius);
} // namespace collisionfixture
