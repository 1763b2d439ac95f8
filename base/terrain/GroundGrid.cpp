#include "base/terrain/GroundGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/terrain/GroundTileMarker.h"
#include "base/terrain/SurfaceRoles.h"
#include "base/terrain/TerrainHost.h"

namespace
{
// cos and sin of 22.5 degrees: the bounds of the four rock sectors.
constexpr float kRockSectorCos = 0.92388f;
constexpr float kRockSectorSin = 0.38268f;

enum RockRole
{
    kRockSouthEast,
    kRockEast,
    kRockNorthEast,
    kRockNorth,
    kDefaultSurfaceRole = 5,
};

int32 SurfaceOfRole(int32 role)
{
    const ISurfaceRoles* roles = GetSurfaceRoles();
    return roles ? roles->GetRoleIndex(role) : 0;
}
} // namespace

GroundGrid::GroundGrid() : HeightGrid(0.0f), NormalGrid(NiPoint3()), SurfaceGrid(SurfaceData())
{
    m_kGrid.SetSize(1);
    m_kGrid.m_bWrap = false;
}

GroundGrid::~GroundGrid() = default;

bool GroundGrid::Init(int n, float height, bool singleRock, bool normals)
{
    m_bSingleRock = singleRock;
    m_iSize = n;
    m_kGrid.SetSize(n);
    m_kGrid.m_bWrap = false;

    SurfaceData record;
    record.m_uBaseSurface = static_cast<uint32>(SurfaceOfRole(kDefaultSurfaceRole));
    record.m_uShownSurface = record.m_uBaseSurface;
    HeightGrid::Init({n, n}, height);
    NormalGrid::Init({n, n}, NiPoint3(0.0f, 0.0f, 1.0f));
    SurfaceGrid::Init({n, n}, record);

    // Every height the same: the range of one.
    if (n > 0)
    {
        m_fLowest = std::min(std::numeric_limits<float>::max(), height);
        m_fHighest = std::max(0.0f, height);
    }
    else
        UpdateHeightRange();
    if (normals)
        ComputeNormals();
    return true;
}

void GroundGrid::UpdateHeightRange()
{
    m_fLowest = std::numeric_limits<float>::max();
    m_fHighest = 0.0f;
    for (float height : Heights().GetCells())
    {
        m_fLowest = std::min(m_fLowest, height);
        m_fHighest = std::max(m_fHighest, height);
    }
}

[[gnu::always_inline]] inline bool GroundGrid::IsCell(int32 cell) const
{
    // Before Init the grid has no cells of its own.
    return m_iSize > 0 && cell >= 0 && cell < m_kGrid.m_iCount &&
           static_cast<std::size_t>(cell) < Surfaces().GetCells().size();
}

[[gnu::always_inline]] inline void GroundGrid::WidenHeightRange(int32 cell)
{
    const float height = Heights().GetCells()[cell];
    m_fLowest = std::min(m_fLowest, height);
    m_fHighest = std::max(m_fHighest, height);
}

void GroundGrid::ExtendHeightRange(const CellSet& cells)
{
    for (int32 cell : cells)
        if (IsCell(cell))
            WidenHeightRange(cell);
}

// The per-cell steps are inlined into the set operations and the change pass.

namespace
{
// The normal of the cross product of a = (ax, 0, az) along x and b = (0, by, bz) along y;
// the zero vector where the steps are too small to say.
[[gnu::always_inline]] inline NiPoint3 NormalOfSteps(float ax, float az, float by, float bz)
{
    const float nx = -az * by;
    const float ny = -ax * bz;
    const float nz = ax * by;
    const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (length <= 1e-6f)
        return NiPoint3();
    // Exact on level ground, where dividing by the rounded length would miss 1 by an ulp.
    if (nx == 0.0f && ny == 0.0f)
        return NiPoint3(0.0f, 0.0f, 1.0f);
    return NiPoint3(nx / length, ny / length, nz / length);
}

// The distance from vertex low to vertex high of one axis, as the normals take it.
[[gnu::always_inline]] inline float StepAcross(int low, int high, float step)
{
    return static_cast<float>(high) * step - static_cast<float>(low) * step;
}
} // namespace

// The cross product of the differences across the vertex's neighbours (one-sided at the
// edges): the x difference runs +x and the y difference +y, so the result points up.
[[gnu::always_inline]] inline NiPoint3 GroundGrid::ComputeNormal(int x, int y) const
{
    const int n = m_iSize;
    const float step = m_kGrid.m_fStepX;
    const float* heights = Heights().GetCells().data();
    const int left = x > 0 ? x - 1 : x;
    const int right = x < n - 1 ? x + 1 : x;
    const int down = y > 0 ? y - 1 : y;
    const int up = y < n - 1 ? y + 1 : y;
    return NormalOfSteps(StepAcross(left, right, step), heights[right + y * n] - heights[left + y * n],
                         StepAcross(down, up, step), heights[x + up * n] - heights[x + down * n]);
}

void GroundGrid::ComputeNormals()
{
    STDvector<NiPoint3>& normals = Normals().GetCells();
    const int n = m_iSize;
    if (n <= 0 || normals.size() != static_cast<std::size_t>(n) * static_cast<std::size_t>(n))
        return;
    if (n == 1)
    {
        normals[0] = NiPoint3(0.0f, 0.0f, 1.0f);
        return;
    }
    // Row by row, with the x step of each column worked out once; the same arithmetic as
    // ComputeNormal, vertex for vertex.
    const float step = m_kGrid.m_fStepX;
    const float* heights = Heights().GetCells().data();
    STDvector<float> columnSteps(static_cast<std::size_t>(n));
    for (int x = 0; x < n; ++x)
    {
        const int left = x > 0 ? x - 1 : x;
        const int right = x < n - 1 ? x + 1 : x;
        columnSteps[static_cast<std::size_t>(x)] = StepAcross(left, right, step);
    }
    const float* ax = columnSteps.data();
    for (int y = 0; y < n; ++y)
    {
        const int down = y > 0 ? y - 1 : y;
        const int up = y < n - 1 ? y + 1 : y;
        const float by = StepAcross(down, up, step);
        const float* row = heights + static_cast<std::ptrdiff_t>(y) * n;
        const float* rowDown = heights + static_cast<std::ptrdiff_t>(down) * n;
        const float* rowUp = heights + static_cast<std::ptrdiff_t>(up) * n;
        NiPoint3* out = normals.data() + static_cast<std::ptrdiff_t>(y) * n;
        out[0] = NormalOfSteps(ax[0], row[1] - row[0], by, rowUp[0] - rowDown[0]);
        for (int x = 1; x < n - 1; ++x)
            out[x] = NormalOfSteps(ax[x], row[x + 1] - row[x - 1], by, rowUp[x] - rowDown[x]);
        out[n - 1] = NormalOfSteps(ax[n - 1], row[n - 1] - row[n - 2], by, rowUp[n - 1] - rowDown[n - 1]);
    }
}

[[gnu::always_inline]] inline void GroundGrid::UpdateNormal(int32 cell)
{
    const int n = m_iSize;
    // Before Init, and below 3 x 3, there is no interior.
    if (n < 3)
        return;
    const int x = cell % n;
    const int y = cell / n;
    if (x > 0 && x < n - 1 && y > 0 && y < n - 1)
        Normals().GetCells()[cell] = ComputeNormal(x, y);
}

void GroundGrid::UpdateNormals(const CellSet& cells)
{
    for (int32 cell : cells)
        if (IsCell(cell))
            UpdateNormal(cell);
}

[[gnu::always_inline]] inline bool GroundGrid::UpdateRockSurface(int32 cell)
{
    const NiPoint3& normal = Normals().GetCells()[cell];
    SurfaceData& surface = Surfaces().GetCells()[cell];
    if (m_fRockCosine > normal.z)
    {
        float dx = normal.x;
        float dy = normal.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length <= 1e-6f)
            dx = dy = 0.0f;
        else
        {
            dx /= length;
            dy /= length;
        }
        const uint32 rock = static_cast<uint32>(GetRockSurface(dx, dy));
        if (rock == surface.m_uShownSurface)
            return false;
        surface.m_uShownSurface = rock;
        surface.m_fSnow = 0.0f;
        return true;
    }
    if (surface.m_uShownSurface == surface.m_uBaseSurface)
        return false;
    surface.m_uShownSurface = surface.m_uBaseSurface;
    return true;
}

bool GroundGrid::UpdateRockSurfaces(const CellSet& cells)
{
    bool changed = false;
    for (int32 cell : cells)
        if (IsCell(cell) && UpdateRockSurface(cell))
            changed = true;
    return changed;
}

int32 GroundGrid::GetRockSurface(float dx, float dy) const
{
    if (m_bSingleRock)
    {
        const ISurfaceRoles* roles = GetSurfaceRoles();
        return roles ? roles->GetSingleRockIndex() : 0;
    }
    // Opposite slopes share a rock surface.
    if (dx * kRockSectorCos + dy * kRockSectorSin < 0.0f)
    {
        dx = -dx;
        dy = -dy;
    }
    if (dx > kRockSectorCos)
        return SurfaceOfRole(kRockEast);
    if (dx > kRockSectorSin)
        return SurfaceOfRole(dy > 0.0f ? kRockNorthEast : kRockSouthEast);
    return SurfaceOfRole(kRockNorth);
}

void GroundGrid::OnCellsChanged(int kind, const CellSet& cells)
{
    if (m_iSize == 0)
        return;
    switch (kind)
    {
    case kSurfacesChanged:
        UpdateRockSurfaces(cells);
        MarkTiles(IGroundTileMarker::kSurfaces, cells);
        break;
    case kHeightsChanged:
    {
        // Range, normal and rock of a cell depend on nothing the others change, so one
        // pass over the cells does all three.
        bool changed = false;
        for (int32 cell : cells)
        {
            if (!IsCell(cell))
                continue;
            WidenHeightRange(cell);
            UpdateNormal(cell);
            changed |= UpdateRockSurface(cell);
        }
        MarkTiles(IGroundTileMarker::kHeights, cells);
        if (changed)
            MarkTiles(IGroundTileMarker::kSurfaces, cells);
        break;
    }
    case kOverlayChanged:
        MarkTiles(IGroundTileMarker::kOverlay, cells);
        break;
    default:
        break;
    }
}

void GroundGrid::MarkTiles(int part, const CellSet& cells) const
{
    if (m_pTileMarker)
        m_pTileMarker->MarkTiles(static_cast<IGroundTileMarker::TilePart>(part), cells);
}
