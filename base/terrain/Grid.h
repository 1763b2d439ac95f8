#pragma once
// A grid of cells of type T over an index geometry, one contiguous array in linear-index
// order. Access out of range is logged and served from one shared default cell per T.
#include <cstdint>
#include <utility>

#include "base/utils/BadAllocation.h"
#include "base/utils/Types.h"

namespace grid_detail
{
// Writes the debug record of an access outside the cells (kept out of line).
void ReportInvalidCell(int64 index);
} // namespace grid_detail

template <class T, class TGrid> class Grid
{
public:
    using Index = typename TGrid::IndexType;

    explicit Grid(const T& fill = T())
    {
        m_kGrid.m_bWrap = false;
        m_kGrid.SetSize(1);
        m_kCells.assign(1, fill);
    }
    Grid(const Grid&) = default;
    Grid& operator=(const Grid&) = default;
    virtual ~Grid() = default;

    // Fresh cells holding fill, wrap off. size is (width, height).
    bool Init(const std::pair<Index, Index>& size, const T& fill)
    {
        const int64 width = size.first;
        const int64 height = size.second;
        const int64 count = width * height;
        if (width < 0 || height < 0 || count > INT32_MAX)
            ThrowBadAllocation();
        // Storage of the same size is kept: a terrain loaded again at its size would
        // otherwise take all its pages afresh from the system.
        if (m_kCells.capacity() != static_cast<std::size_t>(count))
            STDvector<T>().swap(m_kCells);
        m_kGrid.Init(size.first, size.second);
        m_kGrid.m_bWrap = false;
        m_kCells.assign(static_cast<std::size_t>(count), fill);
        return true;
    }

    T& GetCell(Index index)
    {
        if (index >= 0 && static_cast<std::size_t>(index) < m_kCells.size()) [[likely]]
            return m_kCells[static_cast<std::size_t>(index)];
        return InvalidCell(index);
    }

    TGrid& GetGrid() { return m_kGrid; }
    const TGrid& GetGrid() const { return m_kGrid; }
    // The cells without range test, for callers that derive indices from the grid.
    STDvector<T>& GetCells() { return m_kCells; }
    const STDvector<T>& GetCells() const { return m_kCells; }

private:
    // Each invalid access hands out the default value, whatever a caller wrote before.
    static T& InvalidCell(Index index)
    {
        grid_detail::ReportInvalidCell(index);
        static T s_default{};
        s_default = T();
        return s_default;
    }

    TGrid m_kGrid;
    STDvector<T> m_kCells;
};
