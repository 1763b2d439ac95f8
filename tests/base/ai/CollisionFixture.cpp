/*
 * Paints a repeating test pattern of surfaces and heights onto a sized terrain, and fills in the
 * settings and object variables that the collision world works with. MakePaintedTerrain sizes the
 * terrain singleton and hands it to PaintTerrain, which asks PatternGround for the ground of each
 * inner vertex and writes it straight into the terrain's height and surface grids.
 * ApplyStartupSettings and AddCollisionVariables take no part in the painting.
 */
#include "tests/base/ai/CollisionFixture.h"

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/VariableTypes.h"
#include "base/terrain/SurfaceRoles.h"
#include "base/terrain/TerrainHost.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/main/NiPoint3.h"
#include "platform/pathengine/cPosition.h"

namespace collisionfixture
{
namespace
{
struct Ground
{
    uint32 surface;
    float height;
    float weight;
};

// The pattern cell at local (lx, ly), both 0..7.
Ground PatternGround(int32 lx, int32 ly, uint32 rock)
{
    // The branches overlap, so their order decides: the way column at lx 6 wins over the basin,
    // and the rock at (0, 4) is answered before the ly >= 4 branch.
    if (ly == 0 || lx == 6)
        return {kWaySurface, kGroundHeight, 0.0f};
    if ((lx <= 1 && ly == 1) || (lx == 1 && ly == 2))
        return {kLawnSurface, kGroundHeight, 0.5f};
    if (lx >= 2 && lx <= 4 && ly >= 1 && ly <= 3)
        return {kMudSurface, kGroundHeight, 0.0f};
    if (lx == 0 && ly >= 2 && ly <= 4)
    {
        static constexpr float s_rockHeights[3] = {30.0f, 50.0f, -40.0f};
        return {rock, s_rockHeights[ly - 2], 0.0f};
    }
    if (lx == 1 && ly == 3)
        return {rock, 20.0f, 0.0f};
    if (ly >= 4)
    {
        // Depth is the water level minus the height, so -69.9 lies 10 + 69.9 = 79.9 under water.
        static constexpr float s_basinHeights[8] = {kGroundHeight, 5.0f,    -30.0f,        -69.9f,
                                                    -100.0f,       -100.0f, kGroundHeight, -100.0f};
        return {kPlainSurface, ly == 4 ? s_basinHeights[lx] : (lx >= 2 ? -100.0f : kGroundHeight), 0.0f};
    }
    return {kPlainSurface, kGroundHeight, 0.0f};
}
} // namespace

TerrainImpl* MakePaintedTerrain(int32 tiles, int32 tileVertices)
{
    TerrainImpl* terrain = TERRAINIMPL();
    terrain->m_bWaterSimulationRequested = false;
    if (!terrain->Init(tiles, tileVertices, float(kCellSize), 1))
        return nullptr;
    PaintTerrain(*terrain);
    return terrain;
}

void PaintTerrain(TerrainImpl& terrain)
{
    const int32 n = terrain.GetSize();
    const ISurfaceRoles* roles = GetSurfaceRoles();
    // Without surface roles the rock is painted as surface 0.
    const uint32 rock = roles ? static_cast<uint32>(roles->GetRoleIndex(0)) : 0u;
    STDvector<float>& heights = terrain.m_kGroundGrid.Heights().GetCells();
    STDvector<SurfaceData>& surfaces = terrain.m_kGroundGrid.Surfaces().GetCells();
    const float size = terrain.GetWorldSize();
    for (int32 y = 0; y < n; ++y)
        for (int32 x = 0; x < n; ++x)
        {
            const bool inside = x >= 2 && y >= 2 && x < n - 2 && y < n - 2;
            // Taking off 2 puts the pattern's origin on the first vertex inside the border. At n =
            // 9, x runs from 2 to 6 and lx from 0 to 4; the way column at lx 6 needs x = 8 and so
            // n of at least 11.
            const Ground ground = inside ? PatternGround((x - 2) % 8, (y - 2) % 8, rock)
                                         : Ground{kPlainSurface, kGroundHeight, 0.0f};
            SurfaceData& surface = surfaces[static_cast<std::size_t>(x + y * n)];
            surface.m_uBaseSurface = ground.surface;
            surface.m_uShownSurface = ground.surface;
            surface.m_fSnow = ground.weight;
            // Heights are stored as a share of the world size: 10 on a terrain 800 wide becomes
            // 0.0125.
            heights[static_cast<std::size_t>(x + y * n)] = ground.height / size;
        }
    terrain.MarkBorder();
    terrain.m_bHasWater = true;
    terrain.SetWaterLevel(kWaterLevel);
}

void ApplyStartupSettings(CollisionSystemImpl& collision)
{
    collision.m_iLevelCount = 30;
    collision.m_fMinLevel = 10.0f;
    collision.m_fMaxLevel = 300.0f;
    collision.m_iSettingA = 5;
    collision.m_iSettingB = 15;
}

void AddCollisionVariables(GameObject& object, const NiPoint3& at, float heading, const NiPoint3& dimension,
                           bool actor, float radius)
{
    // The int variable carries the VAR_INT tag, and readers name the same tag in GetVariable.
    object.AddVariable<int32, VAR_INT>("cell", -1);
    object.AddVariable<NiPoint3>("translation", at);
    object.AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, heading));
    object.AddVariable<NiPoint3>("dimension", dimension);
    object.AddVariable<cPosition>("position", cPosition());
    object.AddVariable<float>("fineposx", 0.0f);
    object.AddVariable<float>("fineposy", 0.0f);
    object.AddVariable<bool>("actor", actor);
    object.AddVariable<bool>("obstacle", !actor);
    object.AddVariable<bool>("groundfixed", false);
    object.AddVariable<float>("collisionradius", radius);
    object.AddVariable<STDvector<String>>("collisioncontextadd", STDvector<String>{"visitor"});
}
} // namespace collisionfixture
