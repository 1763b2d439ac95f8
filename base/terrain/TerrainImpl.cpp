#include "base/terrain/TerrainImpl.h"

#include <algorithm>
#include <cmath>

#include "base/utils/ErrorImpl.h"
#include "engine/main/NiPoint3.h"

TerrainImpl* TERRAIN()
{
    return TerrainImpl::Instance();
}

TerrainImpl::TerrainImpl()
{
    m_kGrid.InitSquare(2);
    m_kGrid.m_bWrap = false;
}

TerrainImpl::~TerrainImpl() = default;

void TerrainImpl::ReportInvalidVertex()
{
    ErrorAt(u"Terrain", 329)->Console(u"Invalid cell index given");
}

bool TerrainImpl::GetHeight(float x, float y, bool flag, float& height, NiPoint3* normal) const
{
    (void)flag; // chooses between height modes once the terrain keeps detailed data

    const float u = x / m_fExtent;
    const float v = y / m_fExtent;
    // Written so that NaN counts as outside.
    if (!(u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f))
    {
        height = m_fDefaultHeight;
        if (normal)
            *normal = NiPoint3(0.0f, 0.0f, 1.0f);
        return true;
    }

    const IAPGrid2D<int>& grid = m_kGroundGrid.Heights().GetGrid();
    if (grid.m_iWidth < 2 || grid.m_iHeight < 2 ||
        m_kGroundGrid.Heights().GetCells().size() < static_cast<std::size_t>(grid.m_iCount))
        return false;

    // The cell holding the point and the point's place inside it; the far edges belong
    // to the last cell.
    const float gx = u * grid.m_fMaxX;
    const float gy = v * grid.m_fMaxY;
    const int ix = std::min(static_cast<int>(gx), grid.m_iWidth - 2);
    const int iy = std::min(static_cast<int>(gy), grid.m_iHeight - 2);
    const float fx = gx - static_cast<float>(ix);
    const float fy = gy - static_cast<float>(iy);

    const int i00 = grid.GetIndex(ix, iy);
    const float h00 = GetVertexHeight(i00);
    const float h10 = GetVertexHeight(i00 + 1);
    const float h01 = GetVertexHeight(i00 + grid.m_iWidth);
    const float h11 = GetVertexHeight(i00 + grid.m_iWidth + 1);

    const float h0 = h00 + (h10 - h00) * fx;
    const float h1 = h01 + (h11 - h01) * fx;
    height = h0 + (h1 - h0) * fy;

    if (normal)
    {
        // The normal of the bilinear patch: slopes per world unit along x and y.
        const float cellX = m_fExtent / grid.m_fMaxX;
        const float cellY = m_fExtent / grid.m_fMaxY;
        const float dx = ((h10 - h00) + ((h11 - h01) - (h10 - h00)) * fy) / cellX;
        const float dy = (h1 - h0) / cellY;
        *normal = NiPoint3(-dx, -dy, 1.0f);
        normal->Normalize();
    }
    return true;
}

float TerrainImpl::GetHeight(float x, float y, bool flag) const
{
    float height = 0.0f;
    GetHeight(x, y, flag, height, nullptr);
    return height;
}
