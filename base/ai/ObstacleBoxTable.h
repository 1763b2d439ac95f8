#pragma once
// The world box of every game object's agent in the collision world: its shape's bounds at
// the agent's position, one record per object id in one flat table. An overlap query tells
// most of its candidates apart by these boxes without reaching the object or its agent. The
// collision world writes a record wherever it places, moves or takes away an agent; agents
// moved by anyone else would leave their records behind.
#include <vector>

#include "base/utils/Types.h"

class iAgent;

// One record, as an overlap query reads it: two to a cache line.
struct alignas(32) ObstacleBox
{
    // The world box, edges included; the whole plane for a box past the 32-bit range, which
    // then meets every other.
    int32 lowX = 0, lowY = 0, highX = 0, highY = 0;
    uint32 id = 0;
    // The visit that saw the record last (ObstacleBoxTable::BeginVisit).
    mutable uint32 visit = 0;
    // Null in a free slot.
    const iAgent* agent = nullptr;
};

class ObstacleBoxTable
{
public:
    // The record of id becomes the agent's box where it stands now; an agent without a shape
    // or vertices leaves id without one.
    void Place(uint32 id, iAgent* agent);
    // The record of id follows its agent's position; nothing for an id without one.
    void Move(uint32 id, iAgent* agent);
    void Remove(uint32 id);
    void Clear();
    std::size_t Size() const { return m_uCount; }

    // The record of id, or null. Inline: an overlap query asks it of every candidate.
    const ObstacleBox* Find(uint32 id) const
    {
        const ObstacleBox* slots = m_Slots.data();
        if (!slots)
            return nullptr;
        for (std::size_t at = ProbeStart(id);; at = (at + 1) & m_uMask)
        {
            const ObstacleBox& box = slots[at];
            if (!box.agent)
                return nullptr;
            if (box.id == id)
                return &box;
        }
    }
    // A mark no record carries yet, so that a query sees each record once.
    uint32 BeginVisit() const;
    // Whether the interiors of the two boxes meet, as the agents' own box test says.
    static bool InteriorsMeet(const ObstacleBox& a, const ObstacleBox& b)
    {
        return a.lowX < b.highX && b.lowX < a.highX && a.lowY < b.highY && b.lowY < a.highY;
    }

private:
    // The shape's own bounds around its agent's position, beside each record.
    struct ShapeBounds
    {
        int32 lowX = 0, lowY = 0, highX = 0, highY = 0;
    };

    // The slot an id starts its probe at: the top bits of its product with the golden ratio,
    // which spread the mostly consecutive ids of a location evenly over the table.
    std::size_t ProbeStart(uint32 id) const
    {
        return static_cast<std::size_t>((static_cast<uint64>(id) * 0x9E3779B97F4A7C15ull) >> m_uShift);
    }
    std::size_t SlotOf(uint32 id) const;
    void Grow();

    // Open addressing by id, a power of two at most half full.
    std::vector<ObstacleBox> m_Slots;
    std::vector<ShapeBounds> m_Shapes;
    std::size_t m_uMask = 0;
    // 64 less the table's bits.
    uint32 m_uShift = 63;
    std::size_t m_uCount = 0;
    mutable uint32 m_uVisit = 0;
};
