// The ground viewer's per-vertex tile data: blend and surface texture coordinates,
// heights and normals (Catmull-Rom between terrain vertices when subdivided), the overlay
// value and the deep-sea value.
#include <cmath>

#include "base/graphics/GroundViewer.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorLog.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiTriStrips.h"
#include "engine/main/NiTriStripsData.h"

namespace
{
// Normal x, y and z sit in v[0] to v[2] and the height in v[3], so one interpolation carries both.
struct Sample4
{
    float v[4];
};

// 0.5 (2 p1 + (p2 - p0) t + (2 p0 - 5 p1 + 4 p2 - p3) t² + (3 p1 - p0 - 3 p2 + p3) t³).
Sample4 CatmullRom4(const Sample4& p0, const Sample4& p1, const Sample4& p2, const Sample4& p3, float t)
{
    // The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the slope. It can
    // overshoot: 0, 1, 1, 0 at t = 0.5 gives 1.125.
    Sample4 out{};
    const float t2 = t * t;
    const float t3 = t2 * t;
    for (int i = 0; i < 4; ++i)
        out.v[i] = 0.5f * (2.0f * p1.v[i] + (p2.v[i] - p0.v[i]) * t +
                           (2.0f * p0.v[i] - 5.0f * p1.v[i] + 4.0f * p2.v[i] - p3.v[i]) * t2 +
                           (3.0f * p1.v[i] - p0.v[i] - 3.0f * p2.v[i] + p3.v[i]) * t3);
    return out;
}

// Repeats the border beyond the terrain's edge: with n = 257, -1 becomes 0 and 258 becomes 256. n
// must be at least 1, or the result is no valid index.
int32 ClampIndex(int32 i, int32 n)
{
    return i < 0 ? 0 : (i >= n ? n - 1 : i);
}
} // namespace

// Guard run first by the four update methods. An index out of range fails silently, while missing
// geometry is logged under the caller's line number. The range test comes before GetTile sees the
// index.
bool GroundViewer::TileReady(int32 tile, int32 line)
{
    if (tile < 0 || tile >= GetTilesPerSide() * GetTilesPerSide())
        return false;
    if (!GetRoot() || !GetTile(tile))
    {
        ErrorAt(u"Source\\GroundViewer", line)->Error(u"Failed to update tile data. No geometry available.");
        return false;
    }
    return true;
}

bool GroundViewer::UpdateTileTexCoords(int32 tile)
{
    if (!TileReady(tile, 1777))
        return false;
    NiGeometryData* data = GetTile(tile)->GetModelData();
    const int32 side = GetVerticesPerTileSide();
    // The loops below write side * side entries, so a differing vertex count would overrun or only
    // partly fill the arrays.
    if (data->GetVertexCount() != side * side || !data->GetColors() || !data->GetUVSet(0))
        return false;
    // Rounded to a whole number so that the wrapped texture meets itself at tile borders. World
    // size 1000, 0.1 iterations per unit, side 33 and 4 tiles per side give 25.78, hence 26.
    const float repeats = std::trunc(TERRAINIMPL()->GetWorldSize() * m_fSurfaceIterationsPerUnit *
                                         static_cast<float>(side) /
                                         (static_cast<float>(side - 1) * static_cast<float>(GetTilesPerSide())) +
                                     0.5f);
    NiColorA* colours = data->GetColors();
    NiFloatPair* surface = data->GetUVSet(0);
    NiFloatPair* deepSea = HasEffects() ? data->GetUVSet(1) : nullptr;
    const float span = m_fBlendTexelEnd - m_fBlendTexelOffset;
    for (int32 y = 0, j = 0; y < side; ++y)
    {
        const float fy = static_cast<float>(y) / static_cast<float>(side - 1);
        for (int32 x = 0; x < side; ++x, ++j)
        {
            const float fx = static_cast<float>(x) / static_cast<float>(side - 1);
            // Red and green carry the blend coordinates, from m_fBlendTexelOffset at the first
            // vertex to m_fBlendTexelEnd at the last. Blue goes back to 0, so UpdateTileOverlay
            // has to run after this method, as does UpdateTileDeepSea for the second set zeroed
            // below.
            colours[j] = NiColorA(m_fBlendTexelOffset + span * fx, m_fBlendTexelOffset + span * fy, 0.0f, 0.0f);
            // u runs against x: with 26 repeats it falls from 26 at the first column to 0 at the
            // last.
            surface[j] = NiFloatPair(repeats * (1.0f - fx), repeats * fy);
            if (deepSea)
                deepSea[j] = NiFloatPair(0.0f, 0.0f);
        }
    }
    data->MarkAsChanged(NiGeometryData::COLOR_MASK | NiGeometryData::TEXTURE_MASK);
    return true;
}

bool GroundViewer::UpdateTileGeometry(int32 tile)
{
    if (!TileReady(tile, 1912))
        return false;
    const int32* cells = TileCells(tile);
    NiGeometryData* data = GetTile(tile)->GetModelData();
    if (!cells || !data->GetNormals())
        return false;
    const TerrainImpl& terrain = *TERRAINIMPL();
    const STDvector<float>& heights = terrain.m_kGroundGrid.Heights().GetCells();
    const STDvector<NiPoint3>& normals = terrain.m_kGroundGrid.Normals().GetCells();
    const int32 n = terrain.GetSize();
    // Together with the clamping in sample, this keeps each lookup inside both arrays.
    if (n < 1 || heights.size() < static_cast<std::size_t>(n) * n || normals.size() < heights.size())
        return false;
    const float size = terrain.GetWorldSize();
    const int32 side = GetVerticesPerTileSide();
    const int32 subdivision = GetSubdivision();
    const int32 tiles = GetTilesPerSide();
    // Neighbouring tiles share their edge vertices, hence the step of side - 1. With side 33 and 4
    // tiles per side, tile 5 starts at column 32, row 32.
    const int32 originX = tile % tiles * (side - 1);
    const int32 originY = tile / tiles * (side - 1);
    const auto sample = [&](int32 column, int32 row) {
        const auto t = static_cast<std::size_t>(ClampIndex(column, n) + ClampIndex(row, n) * n);
        return Sample4{{normals[t].x, normals[t].y, normals[t].z, heights[t]}};
    };

    NiPoint3* positions = data->GetVertices();
    NiPoint3* tileNormals = data->GetNormals();
    // Runs after the new heights are written, since the bounding sphere is computed from them.
    const auto finish = [&]() {
        NiBoundSphere bound;
        bound.ComputeFromData(side * side, positions);
        data->SetBound(bound);
        data->MarkAsChanged(NiGeometryData::VERTEX_MASK | NiGeometryData::NORMAL_MASK);
        return true;
    };
    // Without subdivision each vertex takes its terrain vertex straight from the tile's cell
    // table, with no interpolation.
    if (subdivision < 2)
    {
        // A tile with a damaged height or cell keeps its old data.
        for (int32 j = 0; j < side * side; ++j)
            if (cells[j] < 0 || cells[j] >= n * n || !std::isfinite(heights[static_cast<std::size_t>(cells[j])]))
                return false;
        for (int32 j = 0; j < side * side; ++j)
        {
            const auto t = static_cast<std::size_t>(cells[j]);
            // Only z changes; x and y keep what they held. Stored heights are scaled by the world
            // size.
            positions[j].z = heights[t] * size;
            const NiPoint3& normal = normals[t];
            const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
            tileNormals[j] = length > 1e-6f ? NiPoint3(normal.x / length, normal.y / length, normal.z / length)
                                            : NiPoint3(0.0f, 0.0f, 0.0f);
        }
        return finish();
    }

    // Worked out first, so that a tile with a damaged height keeps its old data.
    static thread_local STDvector<Sample4> values;
    // The buffer is kept per thread between calls; resizing it to exactly side * side makes the
    // write loop below match the vertex arrays.
    values.resize(static_cast<std::size_t>(side * side));
    for (int32 y = 0, j = 0; y < side; ++y)
        for (int32 x = 0; x < side; ++x, ++j)
        {
            Sample4& value = values[static_cast<std::size_t>(j)];
            const int32 X = originX + x;
            const int32 Y = originY + y;
            // The remainder places the vertex between terrain vertices. With subdivision 4, X = 13
            // gives a = 3, fx = 1 and tx = 0.25, so columns 2 to 5 are sampled.
            int32 fx = X % subdivision;
            int32 fy = Y % subdivision;
            if (fx < 0)
                fx += subdivision;
            if (fy < 0)
                fy += subdivision;
            const int32 a = X / subdivision;
            const int32 b = Y / subdivision;
            const float tx = static_cast<float>(fx) / static_cast<float>(subdivision);
            const float ty = static_cast<float>(fy) / static_cast<float>(subdivision);
            if (fx == 0 && fy == 0)
                value = sample(a, b);
            else if (fy == 0)
                value = CatmullRom4(sample(a - 1, b), sample(a, b), sample(a + 1, b), sample(a + 2, b), tx);
            else if (fx == 0)
                value = CatmullRom4(sample(a, b - 1), sample(a, b), sample(a, b + 1), sample(a, b + 2), ty);
            else
            {
                // Between vertices on both axes, four columns are interpolated along y, then their
                // results along x, using 16 samples.
                Sample4 column[4];
                for (int32 i = 0; i < 4; ++i)
                    column[i] = CatmullRom4(sample(a - 1 + i, b - 1), sample(a - 1 + i, b), sample(a - 1 + i, b + 1),
                                            sample(a - 1 + i, b + 2), ty);
                value = CatmullRom4(column[0], column[1], column[2], column[3], tx);
            }
            // Only the buffer has been written so far, so leaving here does not touch the tile.
            if (!std::isfinite(value.v[3]))
                return false;
        }

    for (std::size_t j = 0; j < values.size(); ++j)
    {
        const Sample4& value = values[j];
        positions[j].z = value.v[3] * size;
        // Interpolation does not preserve unit length, so the normal is normalised again. A
        // near-zero or NaN length fails the comparison and gives a zero normal instead of a
        // division.
        NiPoint3 normal(value.v[0], value.v[1], value.v[2]);
        const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
        tileNormals[j] = length > 1e-6f ? NiPoint3(normal.x / length, normal.y / length, normal.z / length)
                                        : NiPoint3(0.0f, 0.0f, 0.0f);
    }
    return finish();
}

bool GroundViewer::UpdateTileOverlay(int32 tile)
{
    if (!TileReady(tile, 2299))
        return false;
    const int32* cells = TileCells(tile);
    NiGeometryData* data = GetTile(tile)->GetModelData();
    if (!cells || !data->GetColors())
        return false;
    const STDvector<SurfaceData>& surfaces = TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells();
    // The float fields after the two surface indices, counted from the snow as mode 0.
    float SurfaceData::*const fields[] = {&SurfaceData::m_fSnow, &SurfaceData::m_fSpare, &SurfaceData::m_fSelectionMark,
                                          &SurfaceData::m_fOverlayValue};
    // Any other mode shows 1 on the whole tile, as does a cell outside the surface data. Mode 2
    // reads m_fSelectionMark.
    const bool hasField = m_iOverlayMode >= 0 && m_iOverlayMode < 4;
    NiColorA* colours = data->GetColors();
    const int32 count = data->GetVertexCount();
    for (int32 j = 0; j < count; ++j)
    {
        const int32 cell = cells[j];
        float value = 1.0f;
        if (hasField && cell >= 0 && static_cast<std::size_t>(cell) < surfaces.size())
            value = surfaces[static_cast<std::size_t>(cell)].*fields[m_iOverlayMode];
        // Only blue is written, because red and green hold the blend coordinates from
        // UpdateTileTexCoords.
        colours[j].b = value;
    }
    data->MarkAsChanged(NiGeometryData::COLOR_MASK);
    return true;
}

bool GroundViewer::UpdateTileDeepSea(int32 tile)
{
    if (!TileReady(tile, 2241))
        return false;
    const int32* cells = TileCells(tile);
    NiGeometryData* data = GetTile(tile)->GetModelData();
    NiFloatPair* deepSea = data->GetUVSet(1);
    if (!cells || !deepSea)
        return false;
    const TerrainImpl& terrain = *TERRAINIMPL();
    const int32 n = terrain.GetSize();
    const int32 count = data->GetVertexCount();
    for (int32 j = 0; j < count; ++j)
    {
        const int32 cell = cells[j];
        // -1 marks dry or invalid cells and stays distinct from wet ones, which are clamped to 0
        // to 1.
        float value = -1.0f;
        if (cell >= 0 && cell < n * n && !terrain.IsCellDry(cell))
        {
            // With factor 0.02 and water level 50, height 20 gives 0.6, while height -30 gives
            // 1.6, cut to 1.
            const float depth = m_fDeepSeaFactor * (terrain.m_fWaterLevel - terrain.GetVertexHeight(cell));
            value = depth > 1.0f ? 1.0f : (depth < 0.0f ? 0.0f : depth);
        }
        deepSea[j] = NiFloatPair(value, 0.0f);
    }
    data->MarkAsChanged(NiGeometryData::TEXTURE_MASK);
    return true;
}
