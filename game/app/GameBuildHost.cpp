/*
 * Passes a terraform step's changed cells to the systems that hold data about them: the ground
 * grid first, then the collision world, the plants and the game terrain's objects. The refresh's
 * kind and its two flags decide which of these take part. The remaining methods give the build
 * tools the current user's avatar and update the build menu.
 */
#include "game/app/GameBuildHost.h"

#include "base/ai/CollisionSystemImpl.h"
#include "base/graphics/PlantSystemImpl.h"
#include "base/terrain/GroundGrid.h"
#include "base/terrain/TerrainImpl.h"
#include "game/build/BuildHost.h"
#include "game/hud/GuiBuildoptions.h"
#include "game/terrain/AppTerrain.h"
#include "game/users/UserManager.h"

namespace
{
class GameBuildHost : public BuildHost
{
public:
    void RefreshTerrainCells(const CellRefresh& refresh, const CellSet& cells) override;
    uint32 GetUserAvatarId() override
    {
        // 0 means that there is no user manager to ask.
        return UserManager::Exists() ? USERMANAGER()->GetCurrentUserAvatarId() : 0;
    }
    // A moved item left the inventory: the menu's lists show it no more.
    void RefreshBuildMenu() override
    {
        if (GuiBuildoptions::Exists())
            GUIBUILDOPTIONS()->Refresh(false);
    }
    void SetBuildInfoValue(float value) override { GUIBUILDOPTIONS()->SetBuildInfoValue(value); }
};

// The four obstacle kinds of each changed vertex the collision world keeps.
void RefreshCollisionCells(const CellSet& cells)
{
    if (!CollisionSystemImpl::Exists() || !COLLISIONSYSTEM()->m_bReady)
        return;
    CollisionSystemImpl* world = COLLISIONSYSTEM();
    for (const int32 vertex : cells)
    {
        // The set may name vertices the collision world does not have. With a vertex count of 100,
        // vertex 99 is refreshed while -1 and 100 are skipped.
        if (vertex < 0 || vertex >= world->m_iVertexCount)
            continue;
        world->UpdateFrontierCell(vertex);
        world->UpdateRockSideCell(vertex);
        world->UpdateWaterSideCell(vertex);
        world->UpdateWaySideCell(vertex);
    }
}
} // namespace

BuildHost* GetGameBuildHost()
{
    static GameBuildHost s_host;
    return &s_host;
}

void GameBuildHost::RefreshTerrainCells(const CellRefresh& refresh, const CellSet& cells)
{
    // Past this test there is a terrain and at least one changed cell, and the steps below rely on
    // both.
    if (cells.empty() || !TerrainImpl::Exists())
        return;
    TerrainImpl* terrain = TERRAINIMPL();
    terrain->m_kGroundGrid.OnCellsChanged(refresh.kind, cells);
    // Only a change of heights makes cached heights stale, whereas the ground grid above is told
    // of every kind.
    if (refresh.kind == GroundGrid::kHeightsChanged)
        terrain->InvalidateHeightCache(cells);
    if (refresh.collision)
        RefreshCollisionCells(cells);
    if (PlantSystemImpl::Exists())
        PLANTSYSTEM()->UpdateCells(refresh.kind, cells);
    if (refresh.gameTerrain && AppTerrain::Exists())
    {
        // New surfaces update the cells' objects and new heights seat them again. Any other kind
        // leaves them alone, even with gameTerrain set.
        if (refresh.kind == GroundGrid::kSurfacesChanged)
            TERRAIN()->UpdateCellObjects(cells);
        else if (refresh.kind == GroundGrid::kHeightsChanged)
            TERRAIN()->ReseatObjects(cells);
    }
}
