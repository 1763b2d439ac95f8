#pragma once
// The index geometry of a regular grid of vertices laid over the unit square: its size,
// the linear index x + y * width (x fastest), positions and neighbours.
#include <cmath>

#include "base/utils/Types.h"

template <class TIndex> class IAPGrid2D
{
public:
    using IndexType = TIndex;

    IAPGrid2D() { SetSize(1); }
    virtual ~IAPGrid2D() = default;
    IAPGrid2D(const IAPGrid2D&) = default;
    IAPGrid2D& operator=(const IAPGrid2D&) = default;

    // Leaves the wrap flag as it is.
    void SetSize(TIndex n) { Init(n, n); }
    void Init(TIndex width, TIndex height)
    {
        m_iWidth = width;
        m_iHeight = height;
        m_fMaxX = static_cast<float>(width - 1);
        m_fMaxY = static_cast<float>(height - 1);
        // A size of 1 gives infinite steps, as floating point division does.
        m_fStepX = 1.0f / static_cast<float>(width - 1);
        m_fStepY = 1.0f / static_cast<float>(height - 1);
        m_fHalfCellX = 1.0f / (2.0f * static_cast<float>(width));
        m_fHalfCellY = 1.0f / (2.0f * static_cast<float>(height));
        m_iCount = width * height;
    }

    // -1 outside the grid. With wrap only the far edges wrap around, because the
    // remainder keeps the sign of a negative coordinate.
    TIndex XYToIndex(TIndex x, TIndex y) const
    {
        if (m_bWrap && m_iWidth > 0 && m_iHeight > 0)
        {
            x %= m_iWidth;
            y %= m_iHeight;
        }
        if (x < 0 || x >= m_iWidth || y < 0 || y >= m_iHeight)
            return -1;
        return x + y * m_iWidth;
    }

    // (-1, -1) outside the grid.
    void IndexToXY(TIndex index, TIndex& x, TIndex& y) const
    {
        if (index < 0 || index >= m_iCount || m_iWidth <= 0)
        {
            x = -1;
            y = -1;
            return;
        }
        x = index % m_iWidth;
        y = index / m_iWidth;
    }

    // The vertex's place in the unit square; one step below the origin outside the grid.
    // Writes only x and y.
    template <class Point> void IndexToPosition(TIndex index, Point& point) const
    {
        TIndex x = 0;
        TIndex y = 0;
        IndexToXY(index, x, y);
        point.x = static_cast<float>(x) * m_fStepX;
        point.y = static_cast<float>(y) * m_fStepY;
    }

    // Direction 0..7: +x, +y, -x, -y, then the diagonals (+,+), (-,+), (-,-), (+,-); other
    // directions stay put. -1 when the step leaves the grid.
    TIndex GetNeighbour(int direction, TIndex x, TIndex y) const
    {
        static constexpr int s_dx[8] = {1, 0, -1, 0, 1, -1, -1, 1};
        static constexpr int s_dy[8] = {0, 1, 0, -1, 1, 1, -1, -1};
        if (direction >= 0 && direction < 8)
        {
            x += s_dx[direction];
            y += s_dy[direction];
        }
        return XYToIndex(x, y);
    }

    // Lists the valid neighbours of index in direction order; returns their number.
    int GetNeighbours(TIndex index, STDvector<TIndex>& out) const
    {
        STDvector<TIndex>().swap(out);
        out.reserve(8);
        if (m_iWidth <= 0)
            return 0;
        const TIndex x = index % m_iWidth;
        const TIndex y = index / m_iWidth;
        for (int direction = 0; direction < 8; ++direction)
        {
            const TIndex neighbour = GetNeighbour(direction, x, y);
            if (neighbour != -1)
                out.push_back(neighbour);
        }
        return static_cast<int>(out.size());
    }

    // The vertex nearest to a point of the unit square, or -1. The factor just below 1
    // sends a point midway between two vertices to the lower one.
    template <class Point> TIndex PositionToIndex(const Point& point) const
    {
        return PositionToIndex(static_cast<float>(point.x), static_cast<float>(point.y));
    }
    TIndex PositionToIndex(float u, float v) const
    {
        const float fx = std::floor(u * 0.9999999f * m_fMaxX + 0.5f);
        const float fy = std::floor(v * 0.9999999f * m_fMaxY + 0.5f);
        // Written so that NaN falls outside too.
        if (!(fx >= 0.0f && fx < static_cast<float>(m_iWidth) && fy >= 0.0f &&
              fy < static_cast<float>(m_iHeight)))
            return -1;
        return static_cast<TIndex>(fx) + static_cast<TIndex>(fy) * m_iWidth;
    }

    TIndex m_iWidth = 0;
    TIndex m_iHeight = 0;
    float m_fMaxX = 0.0f;
    float m_fMaxY = 0.0f;
    float m_fStepX = 0.0f;
    float m_fStepY = 0.0f;
    float m_fHalfCellX = 0.0f;
    float m_fHalfCellY = 0.0f;
    TIndex m_iCount = 0;
    bool m_bWrap = false;
};
