#pragma once
// The agents a context or an obstacle set holds: their list in the order they were added
// (the order queries answer in), a hashed membership beside it, each one's footprint box and,
// once bounded looks pay for it, a grid of the boxes. A member's move updates its box and
// cells alone, so that a query after moves costs what the agents near its bounds cost, not a
// new look at every agent. Which containers a context sees, and in which order, is the
// context's.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pathengine/AgentSlotTable.h"
#include "platform/pathengine/PathGeometry.h"

class AgentImpl;
class RootImpl;

class AgentIndex
{
public:
    explicit AgentIndex(RootImpl& root);
    AgentIndex(const AgentIndex&) = delete;
    AgentIndex& operator=(const AgentIndex&) = delete;

    // The members in order.
    const std::vector<AgentImpl*>& agents();
    std::size_t size() const { return m_slots.size(); }
    bool empty() const { return m_slots.empty(); }
    bool contains(const AgentImpl* agent) const { return m_slots.contains(agent); }
    // Appended to the list; false for null or a member.
    bool add(AgentImpl* agent);
    // False for a non-member. Its place stays empty until many are, so that agents leaving
    // one by one (a world let go of, an asker taken out for its own query) cost no move of
    // the others each.
    bool remove(const AgentImpl* agent);
    void clear();
    // A member's position changed (anything else: nothing to do).
    void moved(const AgentImpl* agent);
    // Changes whenever the members or their positions do, each time to a number above every
    // stamp its root gave before: the greatest of several containers' stamps changes with any
    // of them.
    std::uint64_t stamp() const { return m_stamp; }

    // Appends, in the list's order, every member but `left` whose footprint (its position
    // included) meets the bounds (null: all), passing over the members of the `skipCount`
    // containers in `skip` (those a context listed before this one).
    void collectWithin(const std::int64_t* bounds, const AgentImpl* left, const AgentIndex* const* skip,
                       std::size_t skipCount, std::vector<const AgentImpl*>& out) const;

private:
    // The cells a box covers, clamped to the grid; a wide box is in m_wide instead.
    struct Span
    {
        int c0 = 0, r0 = 0, c1 = -1, r1 = -1;
        bool wide = false;
        bool outside = false; // not wholly within the grid's extent
    };
    void restamp();
    // The empty places closed up.
    void compact();
    void buildGrid() const;
    void dropGrid() const;
    Span spanOf(const pathgeom::Box& box) const;
    void place(std::uint32_t index) const;
    void unplace(std::uint32_t index) const;
    // After a member came, went or moved: a grid most of whose members lie off its extent, or
    // made for far fewer members, goes, and is made again by later looks.
    void checkGrid() const;

    RootImpl& m_root;
    std::uint64_t m_stamp;
    // The members in order, null where one was removed, and their boxes beside them.
    std::vector<AgentImpl*> m_agents;
    std::vector<pathgeom::Box> m_boxes;
    std::size_t m_holes = 0;
    AgentSlotTable m_slots; // index in m_agents

    // The grid: m_columns x m_rows cells of side m_cell from m_origin, each holding indices
    // into m_agents in no order. No cells: every query looks through the list.
    mutable pathgeom::Pt m_origin;
    mutable std::int64_t m_cell = 1;
    mutable int m_columns = 0, m_rows = 0;
    mutable std::size_t m_gridMembers = 0;
    mutable std::vector<std::vector<std::uint32_t>> m_cells;
    mutable std::vector<Span> m_spans;
    mutable std::vector<std::uint32_t> m_wide;
    mutable std::size_t m_outside = 0;
    mutable std::vector<std::uint32_t> m_stamps, m_found;
    mutable std::uint32_t m_visit = 0;
    mutable int m_boundedLooks = 0;
};
