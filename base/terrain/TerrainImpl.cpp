#include "base/terrain/TerrainImpl.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "base/gameobject/Config.h"
#include "base/terrain/SurfaceRoles.h"
#include "base/terrain/TerrainHost.h"
#include "base/utils/ErrorLog.h"
#include "engine/main/NiMath.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRotMatrix.h"

namespace
{
// Lattices and the height cache stay below 2^30 entries (sides below 2^15), so that every
// index and count fits the 32-bit arithmetic of their users.
constexpr int64 kMaxTerrainSide = int64(1) << 15;
// The world's side in whole units: the AI's positions and their cell size are 32-bit
// integers on a mesh of 24-bit coordinates, and a scan walks some cells beyond the world.
constexpr double kMaxWorldSide = double(int64(1) << 24);

struct TerrainSetting
{
    const char* key;
    float TerrainImpl::*value;
};

constexpr TerrainSetting s_terrainSettings[] = {
    {"autorockcosangle", &TerrainImpl::m_fAutoRockCos},
    {"defaultterrainheight", &TerrainImpl::m_fDefaultHeight},
    {"minterrainheight", &TerrainImpl::m_fMinHeight},
    {"maxterrainheight", &TerrainImpl::m_fMaxHeight},
    {"plateaustepheight", &TerrainImpl::m_fPlateauStepHeight},
};

void ReportTerrainInit(int32 line, const char16_t* text)
{
    ErrorAt(u"Terrain", line)->Debug(text);
}

// Previous, next and the one after of b among n, held at the lattice's ends.
void ClampNeighbours(int32 b, int32 n, int32& previous, int32& next, int32& after)
{
    previous = b > 0 ? b - 1 : b;
    next = b + 1 < n ? b + 1 : b;
    after = b + 2 < n ? b + 2 : next;
}

float CatmullRom(float p0, float p1, float p2, float p3, float t)
{
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t * t +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t * t * t);
}

// Into (-pi, pi].
float WrapTilt(float angle)
{
    if (!std::isfinite(angle))
        return angle;
    while (angle > kNiPi)
        angle -= kNiTwoPi;
    while (angle <= -kNiPi)
        angle += kNiTwoPi;
    return angle;
}

// The indices of the selected pairs added to cells; selected passes through.
bool TerrainCellsToSet(bool selected, const STDvector<CellDistance>& pairs, CellSet& cells)
{
    // One batch: the selection runs column by column, not in ascending order.
    STDvector<int32> indices;
    indices.reserve(pairs.size());
    for (const CellDistance& pair : pairs)
        indices.push_back(pair.first);
    cells.insert(indices.begin(), indices.end());
    return selected;
}
} // namespace

TerrainImpl* TERRAINIMPL()
{
    return TerrainImpl::Instance();
}

TerrainImpl::TerrainImpl() : m_kLockCounter(m_kGroundGrid.Surfaces())
{
    m_kGrid.SetSize(2);
    m_kGrid.m_bWrap = false;
}

TerrainImpl::~TerrainImpl()
{
    Reset();
}

void TerrainImpl::ReportInvalidVertex()
{
    ErrorAt(u"Terrain", 329)->Console(u"Invalid cell index given");
}

void TerrainImpl::Reset()
{
    // The storage stays for a next Init of the same size; the cache sizes it anew.
    m_kHeightCache.clear();
    m_usSubdivision = 1;
    m_kLockCounter.Reset();
    m_bHidden = false;
    m_iSize = 0;
    m_iTiles = 0;
    m_iTileVertices = 0;
    m_fInsideLimit = -1.0f;
    m_iCacheSide = 0;
}

bool TerrainImpl::ReadSettings()
{
    if (!Config::Exists(u"terrain", u"."))
        return false;
    Config config(u"terrain", u".");
    for (const TerrainSetting& setting : s_terrainSettings)
    {
        if (!config.HasValue<float>(setting.key))
            return false;
        this->*setting.value = config.GetValue<float>(setting.key, nullptr, this->*setting.value);
    }
    return true;
}

bool TerrainImpl::IsCellSizeAllowed(int32 tiles, int32 tileVertices, float cellSize)
{
    const int64 cells = (int64(tileVertices) - 1) * int64(tiles);
    return cellSize > 0.0f && double(cellSize) * double(std::max<int64>(cells, 1)) < kMaxWorldSide;
}

bool TerrainImpl::Init(int32 tiles, int32 tileVertices, float cellSize, uint16 subdivision, bool normals)
{
    Reset();
    m_iTiles = tiles;
    m_iTileVertices = tileVertices;
    m_fCellSize = cellSize;

    if (!ReadSettings())
    {
        ReportTerrainInit(129, u"Terrain could not read ini data!");
        return false;
    }

    // Sizes come from location files: refuse what the lattice or the cache cannot hold
    // before anything is made.
    const int64 cells = (int64(tileVertices) - 1) * int64(tiles);
    const int64 n = cells + 1;
    const int64 cacheSide = cells * std::max<int64>(subdivision, 1) + 1;
    if (n < 0 || n >= kMaxTerrainSide || !std::isfinite(cellSize))
    {
        ErrorAt(u"Terrain", 150)->DebugFormat(u"Terrain of # vertices per side refused!", n);
        return false;
    }
    if (cacheSide >= kMaxTerrainSide)
    {
        ErrorAt(u"Terrain", 151)->DebugFormat(u"Terrain height cache of # entries refused!", cacheSide * cacheSide);
        return false;
    }
    if (!IsCellSizeAllowed(tiles, tileVertices, cellSize))
    {
        ErrorAt(u"Terrain", 152)->DebugFormat(u"Terrain cell size # refused!", cellSize);
        return false;
    }

    m_iSize = static_cast<int32>(n);
    m_kGrid.SetSize(m_iSize);
    m_kGrid.m_bWrap = false;
    m_fWorldSize = static_cast<float>(cells) * cellSize;
    m_fInvWorldSize = 1.0f / m_fWorldSize;

    if (!m_kLockCounter.Init(m_iSize * m_iSize))
    {
        ReportTerrainInit(158, u"Terrain could not init m_GroundLockCounter!");
        return false;
    }
    const ISurfaceRoles* roles = GetSurfaceRoles();
    // A terrain without extent keeps its heights at 0 rather than infinite.
    const float height = m_fWorldSize > 0.0f ? m_fDefaultHeight / m_fWorldSize : 0.0f;
    m_kGroundGrid.m_fRockCosine = m_fAutoRockCos;
    if (!m_kGroundGrid.Init(std::max(m_iSize, 1), height, roles ? roles->IsSingleRock() : true, normals))
    {
        ReportTerrainInit(164, u"Terrain could not init m_GroundGrid!");
        return false;
    }
    // The terrain simulates no water of its own; water is a level and per-cell wetness.
    if (m_bWaterSimulationRequested)
    {
        // The ground stays as a full sizing leaves it.
        if (!normals)
            m_kGroundGrid.ComputeNormals();
        ReportTerrainInit(182, u"Terrain could not init Watersimulation!");
        return false;
    }

    SetTime(0.0f);
    AllocateHeightCache(subdivision);
    // Only a whole terrain has an inside; the last row and column of cells are outside.
    if (m_iSize >= 2)
        m_fInsideLimit = m_fWorldSize - m_fWorldSize / static_cast<float>(m_iSize - 1);
    return true;
}

// Inlined into both forms: the short one runs in the hottest loops.
[[gnu::always_inline]] inline bool TerrainImpl::HeightAt(float x, float y, bool raw, float& height,
                                                         NiPoint3* normal) const
{
    // Written so that NaN counts as outside; before Init nothing is inside.
    if (!(x >= 0.0f && x < m_fInsideLimit && y >= 0.0f && y < m_fInsideLimit))
    {
        height = m_fDefaultHeight;
        if (normal)
            *normal = NiPoint3(0.0f, 0.0f, 1.0f);
        return true;
    }

    // The cell's near corner (x0, y0), the heights z00, z10, z01, z11 of its corners and
    // the inverse of its side.
    float x0, y0, z00, z10, z01, z11, inverseSide;
    if (raw)
    {
        const int32 n = m_iSize;
        const float size = m_fWorldSize;
        const float h = 1.0f / static_cast<float>(n - 1);
        const int32 corner = m_kGrid.PositionToIndex(x / size - h / 2.0f, y / size - h / 2.0f);
        const int32 cx = std::clamp(corner % n, 0, n - 2);
        const int32 cy = std::clamp(corner / n, 0, n - 2);
        const float* cell = &m_kGroundGrid.Heights().GetCells()[cx + cy * n];
        x0 = static_cast<float>(cx) * h * size;
        y0 = static_cast<float>(cy) * h * size;
        const float x1 = static_cast<float>(cx + 1) * h * size;
        z00 = cell[0] * size;
        z10 = cell[1] * size;
        z01 = cell[n] * size;
        z11 = cell[n + 1] * size;
        inverseSide = 1.0f / (x1 - x0);
    }
    else
    {
        const int32 side = m_iCacheSide;
        const float e = m_fSubCellSize;
        inverseSide = m_fInvSubCellSize;
        if (side < 2)
            return false;
        const int32 cx = std::min(static_cast<int32>(x * inverseSide), side - 2);
        const int32 cy = std::min(static_cast<int32>(y * inverseSide), side - 2);
        const float* cell = &m_kHeightCache[cx + cy * side];
        z00 = cell[0];
        z10 = cell[1];
        z01 = cell[side];
        z11 = cell[side + 1];
        // Computed entries are read straight away; only missing ones are made.
        // One test for the four: a NaN among them makes their sum NaN.
        if (std::isnan(z00 + z10 + z01 + z11)) [[unlikely]]
        {
            ComputeSmoothHeight(cx, cy);
            ComputeSmoothHeight(cx + 1, cy);
            ComputeSmoothHeight(cx, cy + 1);
            ComputeSmoothHeight(cx + 1, cy + 1);
            z00 = cell[0];
            z10 = cell[1];
            z01 = cell[side];
            z11 = cell[side + 1];
            if (std::isnan(z00) || std::isnan(z10) || std::isnan(z01) || std::isnan(z11))
                return false;
        }
        x0 = static_cast<float>(cx) * e;
        y0 = static_cast<float>(cy) * e;
    }

    // The cell splits along its diagonal from the near to the far corner; the height is where
    // the vertical through (x, y) meets the plane of the triangle holding the point,
    // given by its slopes along x and y.
    const float dx = x - x0;
    const float dy = y - y0;
    const int upper = dy > dx ? 1 : 0;
    // Picked by index, not by a branch (which a conditional pick compiles to): which triangle
    // holds a scattered point (grass, decals) is a coin toss the branch predictor loses.
    const float offDiagonal[2] = {z10, z01};
    const float off = offDiagonal[upper];
    const float differences[2] = {off - z00, z11 - off};
    const float slopeX = differences[upper] * inverseSide;
    const float slopeY = differences[1 - upper] * inverseSide;
    const float result = z00 + slopeX * dx + slopeY * dy;
    // Damaged heights give no answer rather than a height that is not a number.
    if (!std::isfinite(result))
        return false;
    height = result;
    if (normal)
    {
        *normal = NiPoint3(-slopeX, -slopeY, 1.0f);
        normal->Normalize();
    }
    return true;
}

bool TerrainImpl::GetHeight(float x, float y, bool raw, float& height, NiPoint3* normal) const
{
    return HeightAt(x, y, raw, height, normal);
}

float TerrainImpl::GetHeight(float x, float y, bool raw) const
{
    float height = 0.0f;
    if (!HeightAt(x, y, raw, height, nullptr))
        return 0.0f;
    return height;
}

void TerrainImpl::GetSmoothHeights(const float* x, const float* y, float* heights, std::size_t count) const
{
    for (std::size_t i = 0; i < count; ++i)
    {
        float height = 0.0f;
        heights[i] = HeightAt(x[i], y[i], false, height, nullptr) ? height : 0.0f;
    }
}

bool TerrainImpl::IsCellBlocked(int32 index) const
{
    const STDvector<SurfaceData>& surfaces = m_kGroundGrid.Surfaces().GetCells();
    if (index < 0 || index >= m_iSize * m_iSize || static_cast<std::size_t>(index) >= surfaces.size())
        return true;
    const uint32 flags = surfaces[index].m_uFlags;
    if (flags & SurfaceData::kBorder)
        return true;
    return !m_bBlockOverride && (flags & SurfaceData::kBlocked) != 0;
}

void TerrainImpl::ReportInvalidCell()
{
    ErrorAt(u"Terrain", 670)->Console(u"Invalid cell index given");
}

void TerrainImpl::MarkBorder()
{
    const int32 n = m_iSize;
    STDvector<SurfaceData>& surfaces = m_kGroundGrid.Surfaces().GetCells();
    if (surfaces.size() != static_cast<std::size_t>(n) * static_cast<std::size_t>(n))
        return;
    for (int32 y = 0; y < n; ++y)
        for (int32 x = 0; x < n; ++x)
        {
            if (x > 1 && x < n - 2 && y > 1 && y < n - 2)
                continue;
            SurfaceData& surface = surfaces[x + y * n];
            surface.m_uFlags |= SurfaceData::kBorder | SurfaceData::kBlocked;
            surface.m_fOverlayValue = 1.0f;
        }
}

void TerrainImpl::ClearHeightCache()
{
    std::fill(m_kHeightCache.begin(), m_kHeightCache.end(), std::numeric_limits<float>::quiet_NaN());
}

void TerrainImpl::AllocateHeightCache(uint16 subdivision)
{
    // No sub-cells would leave the smooth surface without cells.
    subdivision = std::max<uint16>(subdivision, 1);
    if (subdivision != m_usSubdivision || m_kHeightCache.empty())
    {
        const int64 side = int64(m_iSize > 0 ? m_iSize - 1 : 0) * subdivision + 1;
        if (side >= kMaxTerrainSide)
            return;
        const std::size_t count = static_cast<std::size_t>(side * side);
        m_kHeightCache.clear();
        if (m_kHeightCache.capacity() != count)
            STDvector<float>().swap(m_kHeightCache);
        m_kHeightCache.resize(count);
        m_usSubdivision = subdivision;
        m_iCacheSide = static_cast<int32>(side);
        m_fSubCellSize = m_fWorldSize / static_cast<float>(side - 1);
        m_fInvSubCellSize = 1.0f / m_fSubCellSize;
    }
    ClearHeightCache();
}

void TerrainImpl::ComputeSmoothHeight(int32 column, int32 row) const
{
    const int32 n = m_iSize;
    const int32 s = m_usSubdivision;
    const int32 side = (n - 1) * s + 1;
    if (column < 0 || row < 0 || column >= side || row >= side ||
        m_kHeightCache.size() != static_cast<std::size_t>(side) * static_cast<std::size_t>(side))
        return;
    float& entry = m_kHeightCache[column + row * side];
    if (!std::isnan(entry))
        return;

    const STDvector<float>& heights = m_kGroundGrid.Heights().GetCells();
    const float size = m_fWorldSize;
    const auto stored = [&](int32 x, int32 y) { return heights[x + y * n] * size; };
    const int32 bx = column / s;
    const int32 fx = column % s;
    const int32 by = row / s;
    const int32 fy = row % s;
    const float t = static_cast<float>(fx) / static_cast<float>(s);
    const float u = static_cast<float>(fy) / static_cast<float>(s);
    int32 x0, x2, x3, y0, y2, y3;
    ClampNeighbours(bx, n, x0, x2, x3);
    ClampNeighbours(by, n, y0, y2, y3);
    const auto alongRow = [&](int32 y) { return CatmullRom(stored(x0, y), stored(bx, y), stored(x2, y), stored(x3, y), t); };

    if (fx == 0 && fy == 0)
        entry = stored(bx, by);
    else if (fy == 0)
        entry = alongRow(by);
    else if (fx == 0)
        entry = CatmullRom(stored(bx, y0), stored(bx, by), stored(bx, y2), stored(bx, y3), u);
    else
        entry = CatmullRom(alongRow(y0), alongRow(by), alongRow(y2), alongRow(y3), u);
}

void TerrainImpl::InvalidateHeightCache(const CellSet& cells)
{
    if (m_kHeightCache.empty())
        return;
    const int32 n = m_iSize;
    if (cells.size() >= static_cast<std::size_t>(n) * static_cast<std::size_t>(n))
    {
        ClearHeightCache();
        return;
    }
    int32 x0 = n, y0 = n, x1 = -1, y1 = -1;
    for (int32 cell : cells)
    {
        int32 x = 0, y = 0;
        m_kGrid.IndexToXY(cell, x, y);
        if (x < 0)
            continue;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    if (x1 < 0)
        return;
    const int32 s = m_usSubdivision;
    const int32 last = (n - 1) * s;
    if (s > 1)
    {
        // A sub-vertex reads the vertices up to two cells before and after its own, so
        // the box reaches two cells back from the first change.
        const int32 h = s / 2;
        x0 = std::max(0, x0 * s - 2 * s);
        y0 = std::max(0, y0 * s - 2 * s);
        x1 = std::min(last, x1 * s + (s - h) + 2 * s);
        y1 = std::min(last, y1 * s + (s - h) + 2 * s);
    }
    const int32 side = last + 1;
    for (int32 row = y0; row <= y1; ++row)
        std::fill_n(m_kHeightCache.begin() + (x0 + row * side), x1 - x0 + 1, std::numeric_limits<float>::quiet_NaN());
}

void TerrainImpl::GetFootprintCorners(const NiPoint3& centre, float rotation, float w, float h, float (&x)[4],
                                      float (&y)[4]) const
{
    const float r = std::sqrt((w * w + h * h) / 4.0f);
    const float phi = w > 0.0f && w < 1e-4f ? kNiHalfPi : NiFastAtan2(h, w);
    // A, B, C, D.
    x[0] = centre.x + r * std::cos(-phi - rotation);
    y[0] = centre.y + r * std::sin(-phi - rotation);
    x[1] = centre.x + r * std::cos(phi - rotation);
    y[1] = centre.y + r * std::sin(phi - rotation);
    x[2] = 2.0f * centre.x - x[0];
    y[2] = 2.0f * centre.y - y[0];
    x[3] = 2.0f * centre.x - x[1];
    y[3] = 2.0f * centre.y - y[1];
}

void TerrainImpl::GetFootprintHeights(const NiPoint3& centre, float rotation, float w, float h, bool raw,
                                      float (&heights)[4]) const
{
    float x[4], y[4];
    GetFootprintCorners(centre, rotation, w, h, x, y);
    // A segment's coinciding corners are asked once.
    const float a = GetHeight(x[0], y[0], raw);
    const float d = w > 0.0f ? GetHeight(x[3], y[3], raw) : a;
    const float b = h > 0.0f ? GetHeight(x[1], y[1], raw) : a;
    const float c = w > 0.0f && h > 0.0f ? GetHeight(x[2], y[2], raw) : (w > 0.0f ? d : b);
    heights[0] = a;
    heights[1] = b;
    heights[2] = d;
    heights[3] = c;
}

float TerrainImpl::GetFootprintTilt(float& pitch, float& roll, float w, float h, float a, float b, float c,
                                    float d)
{
    pitch = 0.0f;
    float mean = (a + c) / 2.0f;
    if (w > 0.0f)
        pitch = NiFastAtan2(a - c, w);
    roll = 0.0f;
    if (h > 0.0f)
    {
        const float g = NiFastAtan2(d - c, h);
        const float m = NiFastAtan2(b - a, h);
        if (-g > -m)
        {
            roll = -m;
            mean = (b + c) / 2.0f;
        }
        else
        {
            roll = -g;
            mean = (a + d) / 2.0f;
        }
    }
    pitch = WrapTilt(pitch);
    roll = WrapTilt(roll);
    return mean;
}

float TerrainImpl::GetFootprintLowestHeight(const NiPoint3& centre, float rotation, float w, float h, bool raw) const
{
    float heights[4];
    GetFootprintHeights(centre, rotation, w, h, raw, heights);
    float lowest = std::min(heights[0], heights[2]);
    if (h > 0.0f)
        lowest = std::min({lowest, heights[1], heights[3]});
    return lowest;
}

TerrainImpl::IndexRange TerrainImpl::GetIndexRange(float lo, float hi) const
{
    const float scale = 0.9999999f * static_cast<float>(m_iSize - 1);
    const float first = std::max(std::floor(lo / m_fWorldSize * scale + 0.5f), 0.0f);
    const float last = std::min(std::floor(hi / m_fWorldSize * scale + 0.5f), static_cast<float>(m_iSize - 1));
    // Written so that NaN gives no range.
    if (!(first <= last))
        return {};
    return {static_cast<int32>(first), static_cast<int32>(last)};
}

bool TerrainImpl::SelectCells(STDvector<CellDistance>& pairs, uint32 mask, bool all, bool respectBlocking) const
{
    const TerrainBrush& brush = m_kBrush;
    const BrushArea area{brush.m_bRectangle, brush.m_fExtentX, brush.m_fExtentY,
                         brush.m_fCentreX,   brush.m_fCentreY, brush.m_fAngle};
    return SelectCellsIn(area, pairs, mask, all, respectBlocking);
}

bool TerrainImpl::SelectCellsIn(const BrushArea& brush, STDvector<CellDistance>& pairs, uint32 mask, bool all,
                                bool respectBlocking) const
{
    const int32 n = m_iSize;
    const STDvector<SurfaceData>& surfaces = m_kGroundGrid.Surfaces().GetCells();
    if (n < 2 || surfaces.size() != static_cast<std::size_t>(n) * static_cast<std::size_t>(n))
        return false;
    const STDvector<CellDistance>& covered = CoveredVertices(brush);
    // The override frees blocked cells, never the border: that stays out of every selection,
    // as IsCellBlocked has it.
    const uint32 refused =
        respectBlocking ? SurfaceData::kBorder | (m_bBlockOverride ? 0u : SurfaceData::kBlocked) : 0u;
    // A held brush takes the same vertices step after step while no surface record may have
    // been written: the flags are read again only after a writable access to the records.
    const SelectionKey key{m_uCoveredCount, m_kGroundGrid.Surfaces().GetWriteCount(), refused, mask, all};
    if (!m_bSelectedKept || !(m_kSelectedKey == key))
    {
        // Every covered vertex is copied in and those that may not be taken are then squeezed
        // out: an append per vertex reloaded the list's end after every store.
        m_kSelected.assign(covered.begin(), covered.end());
        CellDistance* const taken = m_kSelected.data();
        std::size_t count = 0;
        for (std::size_t i = 0; i < covered.size(); ++i)
        {
            const CellDistance vertex = taken[i];
            const uint32 flags = surfaces[static_cast<std::size_t>(vertex.first)].m_uFlags;
            taken[count] = vertex;
            count += static_cast<std::size_t>(((flags & refused) == 0) & (all | ((flags & mask) != 0)));
        }
        m_kSelected.resize(count);
        m_kSelectedKey = key;
        m_bSelectedKept = true;
    }
    pairs.insert(pairs.end(), m_kSelected.begin(), m_kSelected.end());
    return !m_kSelected.empty();
}

// The vertices' box of an area, and the test of one vertex by its offset from the centre.
struct TerrainImpl::AreaFrame
{
    bool rectangle = false;
    bool turned = false;
    NiRotMatrix rotation;
    IndexRange columns;
    IndexRange rows;
    float ux = 0.0f, uy = 0.0f, cells = 1.0f, reach = 0.0f, halfX = 0.0f, halfY = 0.0f, rejected = 0.0f;

    float OffsetX(int32 column) const { return static_cast<float>(column) / cells - ux; }
    float OffsetY(int32 row) const { return static_cast<float>(row) / cells - uy; }
    // Whether the vertex at the offset is covered, and its distance when it is.
    bool Covers(float ox, float oy, float& distance) const;
};

const STDvector<CellDistance>& TerrainImpl::CoveredVertices(const BrushArea& brush) const
{
    // A held brush covers the same vertices step after step: they are worked out again only
    // when the area or the lattice changes (compared by their bits).
    const auto same = [](float a, float b) { return std::bit_cast<uint32>(a) == std::bit_cast<uint32>(b); };
    const BrushArea& kept = m_kCoveredArea;
    if (m_iCoveredSize == m_iSize && same(m_fCoveredWorldSize, m_fWorldSize) &&
        kept.rectangle == brush.rectangle && same(kept.extentX, brush.extentX) &&
        same(kept.extentY, brush.extentY) && same(kept.centreX, brush.centreX) &&
        same(kept.centreY, brush.centreY) && same(kept.angle, brush.angle))
        return m_kCovered;
    m_kCovered.clear();
    ++m_uCoveredCount;
    m_kCoveredArea = brush;
    m_iCoveredSize = m_iSize;
    m_fCoveredWorldSize = m_fWorldSize;
    const int32 n = m_iSize;
    // Held in a local: the appends below could alias the brush and the members for the compiler.
    const AreaFrame frame = FrameOf(brush);
    const IndexRange& columns = frame.columns;
    const IndexRange& rows = frame.rows;
    if (columns.last < columns.first || rows.last < rows.first)
        return m_kCovered;
    // Room for the whole box, written through a pointer and cut to what was taken: an append
    // per vertex reloaded the list's end after every store.
    m_kCovered.resize(static_cast<std::size_t>(columns.last - columns.first + 1) *
                      static_cast<std::size_t>(rows.last - rows.first + 1));
    CellDistance* const taken = m_kCovered.data();
    std::size_t count = 0;
    // The rows' offsets are worked out once rather than in every column: a division per vertex
    // was the most of a brush's selection. The same expression, so the same bits.
    constexpr int32 kTabledRows = 256;
    std::array<float, kTabledRows> rowOffsets;
    const bool tabled = rows.last - rows.first < kTabledRows;
    if (tabled)
        for (int32 row = rows.first; row <= rows.last; ++row)
            rowOffsets[static_cast<std::size_t>(row - rows.first)] = frame.OffsetY(row);
    for (int32 column = columns.first; column <= columns.last; ++column)
    {
        const float ox = frame.OffsetX(column);
        for (int32 row = rows.first; row <= rows.last; ++row)
        {
            const float oy = tabled ? rowOffsets[static_cast<std::size_t>(row - rows.first)] : frame.OffsetY(row);
            float distance = 0.0f;
            if (frame.Covers(ox, oy, distance))
                taken[count++] = CellDistance(column + row * n, distance);
        }
    }
    m_kCovered.resize(count);
    return m_kCovered;
}

TerrainImpl::AreaFrame TerrainImpl::FrameOf(const BrushArea& brush) const
{
    AreaFrame frame;
    const float rx = brush.extentX;
    const float ry = brush.extentY;
    frame.rectangle = brush.rectangle;
    frame.turned = brush.rectangle && brush.angle != 0.0f;
    float boxX = rx;
    float boxY = brush.rectangle ? ry : rx;
    if (frame.turned)
    {
        frame.rotation.SetRotationZ(brush.angle);
        boxX = std::fabs(frame.rotation.GetEntry(0, 0)) * rx + std::fabs(frame.rotation.GetEntry(0, 1)) * ry;
        boxY = std::fabs(frame.rotation.GetEntry(1, 0)) * rx + std::fabs(frame.rotation.GetEntry(1, 1)) * ry;
    }
    frame.columns = GetIndexRange(brush.centreX - boxX, brush.centreX + boxX);
    frame.rows = GetIndexRange(brush.centreY - boxY, brush.centreY + boxY);
    const float size = m_fWorldSize;
    frame.ux = brush.centreX / size;
    frame.uy = brush.centreY / size;
    frame.cells = static_cast<float>(m_iSize - 1);
    frame.reach = (std::max(rx, ry) + 1.0f) / size;
    frame.halfX = rx / size;
    frame.halfY = ry / size;
    // A circle's vertex whose squared distance is clearly past the radius needs no root: the
    // margin covers the roundings of the root and of the square, so the root decides the rest.
    frame.rejected = frame.halfX > 1e-15f ? frame.halfX * frame.halfX * (1.0f + 1.0f / 1048576.0f)
                                          : std::numeric_limits<float>::infinity();
    return frame;
}

bool TerrainImpl::AreaFrame::Covers(float ox, float oy, float& distance) const
{
    if (rectangle)
    {
        if (turned)
        {
            const NiPoint3 local = rotation * NiPoint3(ox, oy, 0.0f);
            if (std::fabs(local.x) > halfX || std::fabs(local.y) > halfY)
                return false;
        }
        distance = std::max(std::fabs(ox), std::fabs(oy));
        return distance < reach;
    }
    const float squared = ox * ox + oy * oy;
    if (squared > rejected)
        return false;
    distance = std::sqrt(squared);
    return distance <= halfX;
}

bool TerrainImpl::RotatedRectSelects(int32 vertex, float x, float y, float ex, float ey, float angle) const
{
    const int32 n = m_iSize;
    const STDvector<SurfaceData>& surfaces = m_kGroundGrid.Surfaces().GetCells();
    if (n < 2 || surfaces.size() != static_cast<std::size_t>(n) * static_cast<std::size_t>(n) || vertex < 0 ||
        static_cast<std::size_t>(vertex) >= surfaces.size())
        return false;
    const uint32 refused = SurfaceData::kBorder | (m_bBlockOverride ? 0u : SurfaceData::kBlocked);
    if (surfaces[static_cast<std::size_t>(vertex)].m_uFlags & refused)
        return false;
    const float least = m_kBrush.m_fMinExtent;
    const AreaFrame frame = FrameOf(BrushArea{true, least >= ex ? least : ex, least >= ey ? least : ey, x, y, angle});
    const int32 column = vertex % n;
    const int32 row = vertex / n;
    if (column < frame.columns.first || column > frame.columns.last || row < frame.rows.first ||
        row > frame.rows.last)
        return false;
    float distance = 0.0f;
    return frame.Covers(frame.OffsetX(column), frame.OffsetY(row), distance);
}

bool TerrainImpl::SelectCellsToSet(CellSet& cells) const
{
    STDvector<CellDistance> pairs;
    return TerrainCellsToSet(SelectCells(pairs, ~0u, true, true), pairs, cells);
}

bool TerrainImpl::SelectCircle(CellSet& cells, float x, float y, float radius)
{
    STDvector<CellDistance> pairs;
    return TerrainCellsToSet(SelectCircleCells(pairs, x, y, radius), pairs, cells);
}

bool TerrainImpl::SelectCircleCells(STDvector<CellDistance>& pairs, float x, float y, float radius) const
{
    const float least = m_kBrush.m_fMinExtent;
    const float extent = radius > least ? radius : least;
    return SelectCellsIn(BrushArea{false, extent, extent, x, y, 0.0f}, pairs, ~0u, true, true);
}

bool TerrainImpl::SelectRotatedRect(CellSet& cells, float x, float y, float ex, float ey, float angle)
{
    STDvector<CellDistance> pairs;
    return TerrainCellsToSet(SelectRotatedRectCells(pairs, x, y, ex, ey, angle), pairs, cells);
}

bool TerrainImpl::SelectRotatedRectCells(STDvector<CellDistance>& pairs, float x, float y, float ex, float ey,
                                         float angle) const
{
    const float least = m_kBrush.m_fMinExtent;
    const BrushArea area{true, least >= ex ? least : ex, least >= ey ? least : ey, x, y, angle};
    return SelectCellsIn(area, pairs, ~0u, true, true);
}

bool TerrainImpl::GetCellsInRect(float ex, float ey, float x, float y, STDvector<int32>& cells) const
{
    const IndexRange columns = GetIndexRange(x - ex, x + ex);
    const IndexRange rows = GetIndexRange(y - ey, y + ey);
    const std::size_t before = cells.size();
    cells.reserve(before + static_cast<std::size_t>(columns.last - columns.first + 1) *
                               static_cast<std::size_t>(rows.last - rows.first + 1));
    for (int32 row = rows.first; row <= rows.last; ++row)
        for (int32 column = columns.first; column <= columns.last; ++column)
            cells.push_back(column + row * m_iSize);
    return cells.size() > before;
}

bool TerrainImpl::GetCellsInRectToSet(float ex, float ey, float x, float y, CellSet& cells) const
{
    STDvector<int32> list;
    if (!GetCellsInRect(ex, ey, x, y, list))
        return false;
    cells.insert(list.begin(), list.end());
    return true;
}
