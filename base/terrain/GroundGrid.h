#pragma once
// The terrain's per-vertex data: heights, normals and surface records, three grids of
// the same geometry, plus an index grid of its own. Every change of heights or surfaces
// comes through OnCellsChanged, which keeps the height range, the normals and the rock
// of steep cells in step and has the ground viewer's tiles marked.
#include "base/terrain/CellSet.h"
#include "base/terrain/Grid.h"
#include "base/terrain/IAPGrid2D.h"
#include "base/terrain/SurfaceData.h"
#include "engine/main/NiPoint3.h"

class IGroundTileMarker;

using HeightGrid = Grid<float, IAPGrid2D<int>>;
using NormalGrid = Grid<NiPoint3, IAPGrid2D<int>>;
using SurfaceGrid = Grid<SurfaceData, IAPGrid2D<int>>;

class GroundGrid : public HeightGrid, public NormalGrid, public SurfaceGrid
{
public:
    // Change kinds of OnCellsChanged.
    static constexpr int kSurfacesChanged = 0;
    static constexpr int kHeightsChanged = 1;
    static constexpr int kOverlayChanged = 4;

    GroundGrid();
    ~GroundGrid() override;

    HeightGrid& Heights() { return *this; }
    const HeightGrid& Heights() const { return *this; }
    NormalGrid& Normals() { return *this; }
    const NormalGrid& Normals() const { return *this; }
    SurfaceGrid& Surfaces() { return *this; }
    const SurfaceGrid& Surfaces() const { return *this; }

    // n x n vertices at the normalised height, every cell of the default surface. Without
    // normals they stay (0, 0, 1) until the caller's ComputeNormals.
    bool Init(int n, float height, bool singleRock, bool normals = true);
    void UpdateHeightRange();
    // Widens the range by the listed cells only.
    void ExtendHeightRange(const CellSet& cells);
    void ComputeNormals();
    // Interior vertices only; others are skipped.
    void UpdateNormals(const CellSet& cells);
    // Shows rock on the listed cells that are steeper than the rock angle, the base surface
    // on the others; true when a shown surface changed.
    bool UpdateRockSurfaces(const CellSet& cells);
    // The rock surface for a horizontal facing direction (unit or zero).
    int32 GetRockSurface(float dx, float dy) const;
    void OnCellsChanged(int kind, const CellSet& cells);

    void SetTileMarker(IGroundTileMarker* marker) { m_pTileMarker = marker; }
    IGroundTileMarker* GetTileMarker() const { return m_pTileMarker; }

    IAPGrid2D<int> m_kGrid;
    int32 m_iSize = 0;
    float m_fHighest = 0.0f;
    float m_fLowest = 0.0f;
    bool m_bSingleRock = true;
    // Cosine of the slope angle beyond which a cell shows rock; the terrain's setting.
    float m_fRockCosine = 0.7f;

private:
    // The per-cell steps of the set operations; cell must pass IsCell.
    bool IsCell(int32 cell) const;
    void WidenHeightRange(int32 cell);
    void UpdateNormal(int32 cell);
    bool UpdateRockSurface(int32 cell);
    NiPoint3 ComputeNormal(int x, int y) const;
    void MarkTiles(int part, const CellSet& cells) const;

    IGroundTileMarker* m_pTileMarker = nullptr;
};
