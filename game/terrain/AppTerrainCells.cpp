#include "base/terrain/TerrainImpl.h"
#include "game/terrain/AppTerrain.h"

bool AppTerrain::UpdateCells(int32 kind, const CellSet& cells)
{
    TERRAINIMPL()->m_kGroundGrid.OnCellsChanged(kind, cells);
    return true;
}

bool AppTerrain::UpdateAllCells(int32 kind)
{
    CellSet cells;
    const int32 n = TerrainImpl::Exists() ? TERRAINIMPL()->GetSize() : 0;
    for (int32 i = 0; i < n * n; ++i)
        cells.insert(cells.end(), i);
    return UpdateCells(kind, cells);
}
