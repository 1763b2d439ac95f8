/*
 * Finds the agents whose boxes meet given bounds, either by walking the list or through a uniform
 * grid built on demand. Agents, boxes and, while a grid stands, spans and visit stamps are arrays
 * sharing one index, and the slot table leads from an agent to that index. add(), remove() and
 * moved() take a new stamp, mend the agent's own cells and let checkGrid() decide whether the grid
 * still fits. Queries are const yet write the grid and its scratch lists, so one index serves one
 * query at a time.
 */
#include "platform/pathengine/AgentIndex.h"

#include <algorithm>
#include <cmath>

#include "platform/pathengine/AgentImpl.h"
#include "platform/pathengine/RootImpl.h"

using namespace pathgeom;

namespace
{
// Grids of fewer agents are not worth their cells; agents over more cells than this are
// looked at by every query.
constexpr std::size_t kIndexGridLeastAgents = 64;
constexpr std::int64_t kIndexWidestCells = 16;

void IndexDropFrom(std::vector<std::uint32_t>& items, std::uint32_t index)
{
    // The last item fills the gap, so nothing else shifts. That loses the cell's order, one reason
    // collectWithin() sorts what it finds.
    const auto it = std::find(items.begin(), items.end(), index);
    if (it == items.end())
        return;
    *it = items.back();
    items.pop_back();
}
} // namespace

AgentIndex::AgentIndex(RootImpl& root) : m_root(root), m_stamp(root.nextStamp()) {}

void AgentIndex::restamp()
{
    m_stamp = m_root.nextStamp();
}

bool AgentIndex::add(AgentImpl* agent)
{
    if (!agent || contains(agent))
        return false;
    const auto index = std::uint32_t(m_agents.size());
    m_slots.set(agent, index);
    m_agents.push_back(agent);
    // The box is a snapshot: a later move reaches queries through moved().
    m_boxes.push_back(agent->footprint());
    restamp();
    if (m_columns > 0)
    {
        // A standing grid needs a span and a visit stamp at the new index before place() writes
        // there. Stamp 0 matches no running visit, as those count from 1.
        m_spans.emplace_back();
        m_stamps.push_back(0);
        place(index);
        checkGrid();
    }
    return true;
}

bool AgentIndex::remove(const AgentImpl* agent)
{
    const std::uint32_t* slot = m_slots.find(agent);
    if (!slot)
        return false;
    // Copied out before erase(), since the pointer leads to the table's own entry.
    const std::uint32_t index = *slot;
    m_slots.erase(agent);
    // This must come before compact() renumbers the places. No cell may keep a removed index,
    // because collectWithin() does not test the agents it reaches through cells for null.
    if (m_columns > 0)
        unplace(index);
    m_agents[index] = nullptr;
    ++m_holes;
    restamp();
    // Of 10 places, the fifth removal leaves the holes alone and the sixth closes them up, moving
    // the 4 agents left.
    if (m_holes * 2 > m_agents.size())
        compact();
    checkGrid();
    return true;
}

const std::vector<AgentImpl*>& AgentIndex::agents()
{
    // Closing the holes first makes positions 0 to size() - 1 valid and free of nulls. The order
    // stays the same, so no new stamp is needed.
    compact();
    return m_agents;
}

void AgentIndex::compact()
{
    if (m_holes == 0)
        return;
    // Each member's new place, in the list, the boxes, the membership and the grid alike.
    std::vector<std::uint32_t> newPlace(m_agents.size(), 0);
    std::size_t kept = 0;
    // kept never passes i, so copying forward overwrites nothing still to be read. [A, null, C, D]
    // gives newPlace [0, 0, 1, 2]; the 0 of the empty place goes unused, since its index is in no
    // cell.
    for (std::size_t i = 0; i < m_agents.size(); ++i)
    {
        if (!m_agents[i])
            continue;
        newPlace[i] = std::uint32_t(kept);
        m_agents[kept] = m_agents[i];
        m_boxes[kept] = m_boxes[i];
        m_slots.set(m_agents[kept], std::uint32_t(kept));
        if (m_columns > 0)
            m_spans[kept] = m_spans[i];
        ++kept;
    }
    m_agents.resize(kept);
    m_boxes.resize(kept);
    m_holes = 0;
    if (m_columns == 0)
        return;
    for (std::vector<std::uint32_t>& cell : m_cells)
        for (std::uint32_t& item : cell)
            item = newPlace[item];
    for (std::uint32_t& item : m_wide)
        item = newPlace[item];
    m_spans.resize(kept);
    // Stamps kept by the old indices mean nothing now, so they and the visit count start again
    // together.
    m_stamps.assign(kept, 0);
    m_visit = 0;
}

void AgentIndex::clear()
{
    m_agents.clear();
    m_boxes.clear();
    m_holes = 0;
    m_slots.clear();
    dropGrid();
    restamp();
}

void AgentIndex::moved(const AgentImpl* agent)
{
    const std::uint32_t* slot = m_slots.find(agent);
    if (!slot)
        return;
    restamp();
    const std::uint32_t index = *slot;
    m_boxes[index] = agent->footprint();
    if (m_columns == 0)
        return;
    // A move that leaves the span as it was needs no work on the cells: the new box, stored above,
    // is enough.
    const Span was = m_spans[index], now = spanOf(m_boxes[index]);
    if (was.c0 == now.c0 && was.r0 == now.r0 && was.c1 == now.c1 && was.r1 == now.r1 && was.wide == now.wide &&
        was.outside == now.outside)
        return;
    // unplace() goes by the span stored at placing, not by the box, so the old cells are still
    // found after the box was overwritten.
    unplace(index);
    place(index);
    checkGrid();
}

AgentIndex::Span AgentIndex::spanOf(const Box& box) const
{
    // Clamping keeps coordinates in order, so overlapping boxes share a cell even off the grid.
    // With origin 0, cell 100 and 10 columns, x = 250 gives column 2, -30 gives 0 and 5000 gives
    // 9.
    const auto column = [&](std::int64_t x)
    { return int(std::clamp<std::int64_t>((x - m_origin.x) / m_cell, 0, m_columns - 1)); };
    const auto row = [&](std::int64_t y)
    { return int(std::clamp<std::int64_t>((y - m_origin.y) / m_cell, 0, m_rows - 1)); };
    Span span;
    span.c0 = column(box.low.x);
    span.c1 = column(box.high.x);
    span.r0 = row(box.low.y);
    span.r1 = row(box.high.y);
    // A box over 4 by 4 cells makes 16 and is still placed cell by cell; 4 by 5 makes 20 and is
    // wide. An agent is thus entered in at most 16 cells.
    span.wide = std::int64_t(span.c1 - span.c0 + 1) * std::int64_t(span.r1 - span.r0 + 1) > kIndexWidestCells;
    // Tested on the raw box, since the clamped indices no longer show it. The far edge is
    // exclusive.
    span.outside = box.low.x < m_origin.x || box.low.y < m_origin.y ||
                   box.high.x >= m_origin.x + m_cell * m_columns || box.high.y >= m_origin.y + m_cell * m_rows;
    return span;
}

void AgentIndex::place(std::uint32_t index) const
{
    const Span span = spanOf(m_boxes[index]);
    m_spans[index] = span;
    m_outside += span.outside ? 1 : 0;
    if (span.wide)
    {
        m_wide.push_back(index);
        return;
    }
    for (int r = span.r0; r <= span.r1; ++r)
        for (int c = span.c0; c <= span.c1; ++c)
            m_cells[std::size_t(r) * std::size_t(m_columns) + std::size_t(c)].push_back(index);
}

void AgentIndex::unplace(std::uint32_t index) const
{
    const Span& span = m_spans[index];
    m_outside -= span.outside ? 1 : 0;
    if (span.wide)
    {
        IndexDropFrom(m_wide, index);
        return;
    }
    for (int r = span.r0; r <= span.r1; ++r)
        for (int c = span.c0; c <= span.c1; ++c)
            IndexDropFrom(m_cells[std::size_t(r) * std::size_t(m_columns) + std::size_t(c)], index);
}

void AgentIndex::buildGrid() const
{
    // About one agent to a cell over the agents' extent.
    std::size_t first = 0;
    // Needs at least one member to stop; collectWithin() builds only from kIndexGridLeastAgents
    // members up.
    while (!m_agents[first])
        ++first;
    Box extent = m_boxes[first];
    for (std::size_t i = first; i < m_boxes.size(); ++i)
    {
        if (!m_agents[i])
            continue;
        const Box& box = m_boxes[i];
        extent.low.x = std::min(extent.low.x, box.low.x);
        extent.low.y = std::min(extent.low.y, box.low.y);
        extent.high.x = std::max(extent.high.x, box.high.x);
        extent.high.y = std::max(extent.high.y, box.high.y);
    }
    // The 1 counts the last coordinate in. For 100 agents over 0 to 999 both ways, side is 1000,
    // across 10, the cell 100 and the grid 10 by 10. Rounding the cell up keeps columns and rows
    // at no more than across.
    const std::int64_t side = std::max(extent.high.x - extent.low.x, extent.high.y - extent.low.y) + 1;
    const auto across = static_cast<std::int64_t>(std::ceil(std::sqrt(static_cast<double>(size()))));
    m_cell = std::max<std::int64_t>(1, (side + across - 1) / across);
    m_origin = extent.low;
    m_columns = static_cast<int>((extent.high.x - extent.low.x) / m_cell + 1);
    m_rows = static_cast<int>((extent.high.y - extent.low.y) / m_cell + 1);
    // The cells' storage stays from grid to grid.
    m_cells.resize(std::size_t(m_columns) * std::size_t(m_rows));
    for (std::vector<std::uint32_t>& cell : m_cells)
        cell.clear();
    m_wide.clear();
    m_outside = 0;
    m_spans.assign(m_agents.size(), Span());
    for (std::size_t i = 0; i < m_agents.size(); ++i)
        if (m_agents[i])
            place(std::uint32_t(i));
    m_stamps.assign(m_agents.size(), 0);
    m_visit = 0;
    m_gridMembers = size();
}

void AgentIndex::dropGrid() const
{
    m_columns = m_rows = 0;
    // Looks are counted afresh, so a dropped grid returns at the second bounded query after it,
    // not at the next one.
    m_boundedLooks = 0;
    m_spans.clear();
    m_wide.clear();
    m_stamps.clear();
    m_outside = 0;
}

void AgentIndex::checkGrid() const
{
    // With 100 members, 25 outside keep the grid and 26 drop it, as the border cells would fill
    // up. A grid made for 64 members goes when the 129th arrives.
    if (m_columns > 0 && (m_outside * 4 > size() || size() > 2 * m_gridMembers))
        dropGrid();
}

void AgentIndex::collectWithin(const std::int64_t* b, const AgentImpl* left, const AgentIndex* const* skip,
                               std::size_t skipCount, std::vector<const AgentImpl*>& out) const
{
    if (empty())
        return;
    const auto taken = [&](const AgentImpl* agent)
    {
        for (std::size_t k = 0; k < skipCount; ++k)
            if (skip[k]->contains(agent))
                return false;
        return true;
    };
    // The grid pays from the second look under bounds: a list looked at once is cheaper
    // looked through.
    if (b && m_columns == 0 && size() >= kIndexGridLeastAgents && ++m_boundedLooks >= 2)
        buildGrid();
    // The bounds' cells, clamped to the grid as the members' are; a wide view looks through
    // every agent.
    int c0 = 0, r0 = 0, c1 = -1, r1 = -1;
    if (b && m_columns > 0)
    {
        const Span span = spanOf({{b[0], b[1]}, {b[2], b[3]}});
        c0 = span.c0;
        r0 = span.r0;
        c1 = span.c1;
        r1 = span.r1;
    }
    // Without a grid the range stays 0 to -1 and counts 0 cells. With 100 members, a view of 50
    // cells uses the grid and one of 51 walks the list.
    const std::int64_t cellCount = std::int64_t(c1 - c0 + 1) * std::int64_t(r1 - r0 + 1);
    if (!b || m_columns == 0 || cellCount * 2 > std::int64_t(size()))
    {
        for (std::size_t i = 0; i < m_agents.size(); ++i)
            if (m_agents[i] && m_agents[i] != left && (!b || BoxMeets(m_boxes[i], b)) && taken(m_agents[i]))
                out.push_back(m_agents[i]);
        return;
    }
    // A new visit number makes every agent unseen without touching the stamps. When it wraps to 0,
    // old stamps could match again, so they are cleared.
    if (++m_visit == 0)
    {
        std::fill(m_stamps.begin(), m_stamps.end(), 0);
        m_visit = 1;
    }
    m_found.clear();
    const auto take = [&](std::uint32_t i)
    {
        // An agent stands in each cell its box covers, but is tested and taken once.
        if (m_stamps[i] == m_visit)
            return;
        m_stamps[i] = m_visit;
        if (m_agents[i] != left && BoxMeets(m_boxes[i], b))
            m_found.push_back(i);
    };
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            for (std::uint32_t i : m_cells[std::size_t(r) * std::size_t(m_columns) + std::size_t(c)])
                take(i);
    // Wide agents stand in no cell, so each query looks at all of them.
    for (std::uint32_t i : m_wide)
        take(i);
    // In the list's order, as a look through all of them gives.
    std::sort(m_found.begin(), m_found.end());
    for (std::uint32_t i : m_found)
        if (taken(m_agents[i]))
            out.push_back(m_agents[i]);
}
