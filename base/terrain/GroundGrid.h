#pragma once
// The terrain's per-vertex data: heights, normals and surface records, three grids of
// the same geometry, plus an index grid of its own.
#include "base/terrain/Grid.h"
#include "base/terrain/IAPGrid2D.h"
#include "base/terrain/SurfaceData.h"
#include "engine/main/NiPoint3.h"

using HeightGrid = Grid<float, IAPGrid2D<int>>;
using NormalGrid = Grid<NiPoint3, IAPGrid2D<int>>;
using SurfaceGrid = Grid<SurfaceData, IAPGrid2D<int>>;

class GroundGrid : public HeightGrid, public NormalGrid, public SurfaceGrid
{
public:
    GroundGrid();
    ~GroundGrid() override;

    HeightGrid& Heights() { return *this; }
    const HeightGrid& Heights() const { return *this; }
    NormalGrid& Normals() { return *this; }
    SurfaceGrid& Surfaces() { return *this; }

    IAPGrid2D<int> m_kGrid;
};
