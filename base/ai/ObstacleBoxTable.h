#pragma once
// The world box of every game object's agent in the collision world: its shape's bounds at
// the agent's position, one record per object id in one flat table, and each box filed in
// the square cells of a grid over the world that it touches. An overlap query finds the boxes
// that meet its own in a few cells without reaching any object or agent. The collision world
// writes a record wherever it places, moves or takes away an agent; agents placed or moved by
// anyone else would leave their records behind.
#include <vector>

#include "base/utils/Types.h"

class cPosition;
class iAgent;

// One record.
struct alignas(32) ObstacleBox
{
    // The world box, edges included; the whole plane for a box past the 32-bit range, which
    // then meets every other.
    int32 lowX = 0, lowY = 0, highX = 0, highY = 0;
    uint32 id = 0;
    // Null in a free slot.
    const iAgent* agent = nullptr;
};

class ObstacleBoxTable
{
public:
    // The grid's cells, a power of two wide: about two obstacles' reach.
    static constexpr int32 kCellShift = 7;

    // Empties the table; the grid covers [0, side) on both axes, and a box beyond it is filed
    // in the border cells.
    void Reset(int64 side);
    // The record of id becomes the agent's box where it stands now; an agent without a shape
    // or vertices leaves id without one.
    void Place(uint32 id, iAgent* agent);
    // The record of id follows its agent's position; nothing for an id without one.
    void Move(uint32 id, iAgent* agent);
    void Remove(uint32 id);
    void Clear() { Reset(m_iColumns << kCellShift); }
    std::size_t Size() const { return m_uCount; }

    // The record of id, or null.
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
    // Whether the interiors of the two boxes meet, as the agents' own box test says.
    template <class A, class B> static bool InteriorsMeet(const A& a, const B& b)
    {
        return a.lowX < b.highX && b.lowX < a.highX && a.lowY < b.highY && b.lowY < a.highY;
    }
    // visit(id) once for every record whose box's interior meets box's, its own included, in
    // no particular order.
    template <class Visit> void VisitMeeting(const ObstacleBox& box, Visit&& visit) const
    {
        const CellRange range = RangeOf(box);
        for (int32 cy = range.y0; cy <= range.y1; ++cy)
            for (int32 cx = range.x0; cx <= range.x1; ++cx)
            {
                const Run& run = m_Runs[CellIndex(cx, cy)];
                const Filed* const first = m_Filed.data() + run.begin;
                for (const Filed* filed = first; filed != first + run.count; ++filed)
                    // Each pair of boxes that meet is seen in the cell of the low corner of
                    // their common part alone, which both are filed in.
                    if (InteriorsMeet(box, *filed) && CellOf(box.lowX > filed->lowX ? box.lowX : filed->lowX) == cx &&
                        CellOf(box.lowY > filed->lowY ? box.lowY : filed->lowY) == cy)
                        visit(filed->id);
            }
    }

private:
    // A box as a grid cell holds it.
    struct Filed
    {
        int32 lowX = 0, lowY = 0, highX = 0, highY = 0;
        uint32 id = 0;
    };
    struct CellRange
    {
        int32 x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        friend bool operator==(const CellRange&, const CellRange&) = default;
    };
    // Beside each record: its shape's own bounds around the agent's position, and the cells
    // its box is filed in.
    struct Source
    {
        int32 lowX = 0, lowY = 0, highX = 0, highY = 0;
        CellRange cells;
    };

    // The slot an id starts its probe at: the top bits of its product with the golden ratio,
    // which spread the mostly consecutive ids of a location evenly over the table.
    std::size_t ProbeStart(uint32 id) const
    {
        return static_cast<std::size_t>((static_cast<uint64>(id) * 0x9E3779B97F4A7C15ull) >> m_uShift);
    }
    int32 CellOf(int32 v) const
    {
        const int32 cell = v >> kCellShift;
        return cell < 0 ? 0 : cell >= m_iColumns ? m_iColumns - 1 : cell;
    }
    std::size_t CellIndex(int32 cx, int32 cy) const
    {
        return static_cast<std::size_t>(cy) * static_cast<std::size_t>(m_iColumns) + static_cast<std::size_t>(cx);
    }
    CellRange RangeOf(const ObstacleBox& box) const
    {
        return {CellOf(box.lowX), CellOf(box.lowY), CellOf(box.highX), CellOf(box.highY)};
    }
    std::size_t SlotOf(uint32 id) const;
    void Grow();
    void File(const ObstacleBox& box, const CellRange& cells);
    void Unfile(uint32 id, const CellRange& cells);
    // The record at slot takes its box where the agent stands now, filed anew where it moved.
    void SetBox(std::size_t slot, const cPosition& at);

    // Open addressing by id, a power of two at most half full.
    std::vector<ObstacleBox> m_Slots;
    std::vector<Source> m_Sources;
    std::size_t m_uMask = 0;
    // 64 less the table's bits.
    uint32 m_uShift = 63;
    std::size_t m_uCount = 0;
    // A cell's boxes: a run of m_Filed with room for more behind them.
    struct Run
    {
        uint32 begin = 0, count = 0, room = 0;
    };
    // The box appended to the cell's run, which moves to the end of m_Filed when full.
    void Append(std::size_t cell, const Filed& filed);
    // The runs laid out again in cell order without the rooms left behind by moves.
    void Compact();

    // Row by row, m_iColumns a side: the cells' runs, all in one array, so that a query walks
    // neighbouring cells in neighbouring memory rather than a block of its own for each.
    std::vector<Run> m_Runs = std::vector<Run>(1);
    std::vector<Filed> m_Filed;
    // Entries of m_Filed that runs moved away from.
    std::size_t m_uLeft = 0;
    int32 m_iColumns = 1;
};
