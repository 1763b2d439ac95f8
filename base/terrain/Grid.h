#pragma once
// A grid of cells of type T over an index geometry, one contiguous array in linear-index
// order. Access out of range is logged and served from one shared default cell per T. Every
// access that could write a cell counts, so that a reader that keeps what it read off the
// cells (a held brush's selection) knows when to read them again.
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
    // The count moves on rather than taking the other's: a keeper of this grid's count would
    // otherwise meet its own number again over other cells.
    Grid& operator=(const Grid& other)
    {
        m_kGrid = other.m_kGrid;
        m_kCells = other.m_kCells;
        ++m_uWrites;
        return *this;
    }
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
        ++m_uWrites;
        return true;
    }

    T& GetCell(Index index)
    {
        ++m_uWrites;
        if (index >= 0 && static_cast<std::size_t>(index) < m_kCells.size()) [[likely]]
            return m_kCells[static_cast<std::size_t>(index)];
        return InvalidCell(index);
    }

    TGrid& GetGrid() { return m_kGrid; }
    const TGrid& GetGrid() const { return m_kGrid; }
    // The cells without range test, for callers that derive indices from the grid.
    STDvector<T>& GetCells()
    {
        ++m_uWrites;
        return m_kCells;
    }
    const STDvector<T>& GetCells() const { return m_kCells; }
    // Moves on at every writable access (GetCell, GetCells, Init, assignment), written or not.
    // A reference kept across a reader's look and written after it goes uncounted: writers
    // take the cells afresh for each change.
    uint64 GetWriteCount() const { return m_uWrites; }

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
    uint64 m_uWrites = 0;
};
