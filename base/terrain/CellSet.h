#pragma once
// A set of terrain vertex indices, as the change notifications and selections pass them.
// Held as one ascending vector: the sets are filled in bulk (a brush's cells, their
// neighbourhoods) and then read in order, so a node per cell cost more than all the rest of a
// brush step. Iteration is ascending, as saves, messages and undo records depend on.
#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "base/utils/Types.h"

class CellSet
{
public:
    using value_type = int32;
    using size_type = std::size_t;
    using const_iterator = std::vector<int32>::const_iterator;
    using iterator = const_iterator;

    CellSet() = default;
    CellSet(std::initializer_list<int32> cells) { insert(cells.begin(), cells.end()); }
    template <class It>
    CellSet(It first, It last)
    {
        insert(first, last);
    }

    const_iterator begin() const { return m_cells.begin(); }
    const_iterator end() const { return m_cells.end(); }
    size_type size() const { return m_cells.size(); }
    bool empty() const { return m_cells.empty(); }
    // Keeps the storage: a held tool fills and clears its set every step.
    void clear() { m_cells.clear(); }
    void reserve(size_type count) { m_cells.reserve(count); }

    const_iterator find(int32 cell) const
    {
        const auto at = std::lower_bound(m_cells.begin(), m_cells.end(), cell);
        return at != m_cells.end() && *at == cell ? at : m_cells.end();
    }
    size_type count(int32 cell) const { return find(cell) != end() ? 1 : 0; }
    bool contains(int32 cell) const { return find(cell) != end(); }
    const_iterator lower_bound(int32 cell) const { return std::lower_bound(m_cells.begin(), m_cells.end(), cell); }

    // As std::set's: the cell's place, and whether it was new.
    std::pair<const_iterator, bool> insert(int32 cell)
    {
        // Cells mostly come in ascending order: the end is the common place.
        if (m_cells.empty() || m_cells.back() < cell)
        {
            m_cells.push_back(cell);
            return {m_cells.end() - 1, true};
        }
        const auto at = std::lower_bound(m_cells.begin(), m_cells.end(), cell);
        if (*at == cell)
            return {at, false};
        return {m_cells.insert(at, cell), true};
    }
    // For std::inserter; the hint is not needed.
    const_iterator insert(const_iterator /*hint*/, int32 cell) { return insert(cell).first; }
    // Many cells at once, in any order and with repeats: one sort and one merge.
    template <class It>
    void insert(It first, It last)
    {
        const size_type before = m_cells.size();
        // Appended one by one: GCC 12 warns falsely on a range insert from an initializer list.
        if constexpr (std::random_access_iterator<It>)
            m_cells.reserve(before + static_cast<size_type>(last - first));
        for (; first != last; ++first)
            m_cells.push_back(*first);
        Merge(before);
    }
    void merge(const CellSet& other) { insert(other.begin(), other.end()); }
    // Cells already ascending and without repeats (a neighbourhood read off in order): taken as
    // they are when they all follow the set's cells, merged otherwise.
    void insert_ascending(const int32* first, const int32* last)
    {
        if (first == last)
            return;
        if (m_cells.empty() || m_cells.back() < *first)
            m_cells.insert(m_cells.end(), first, last);
        else
            insert(first, last);
    }

    size_type erase(int32 cell)
    {
        const auto at = find(cell);
        if (at == m_cells.end())
            return 0;
        m_cells.erase(at);
        return 1;
    }
    const_iterator erase(const_iterator at) { return m_cells.erase(at); }

    // The cells in ascending order, without repeats.
    const std::vector<int32>& Cells() const { return m_cells; }

    friend bool operator==(const CellSet& a, const CellSet& b) { return a.m_cells == b.m_cells; }

private:
    // Sorts the cells after before (already ascending when they come so), merges them with
    // those before it and drops repeats.
    void Merge(size_type before)
    {
        const auto middle = m_cells.begin() + static_cast<std::ptrdiff_t>(before);
        if (!std::is_sorted(middle, m_cells.end()))
            std::sort(middle, m_cells.end());
        if (before > 0 && middle != m_cells.end() && *(middle - 1) >= *middle)
        {
            std::inplace_merge(m_cells.begin(), middle, m_cells.end());
            m_cells.erase(std::unique(m_cells.begin(), m_cells.end()), m_cells.end());
        }
        else
            m_cells.erase(std::unique(middle, m_cells.end()), m_cells.end());
    }

    std::vector<int32> m_cells;
};
