/*
 * Keeps two views of the same boxes in step: a hash table that finds a record by object id, and
 * grid cells that hold copies of the boxes for overlap queries. Placing measures the agent's shape
 * and claims a slot, while moving only adds the stored bounds to the new position; both end in
 * SetBox, which writes the record and refiles its copies. Each record remembers the cells that
 * hold its copies, so the copies must come out before that range is overwritten.
 */
#include "base/ai/ObstacleBoxTable.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "platform/pathengine/PathEngineShape.h"
#include "platform/pathengine/iAgent.h"

namespace
{
bool BoxFitsInt32(int64 v)
{
    return v >= std::numeric_limits<int32>::min() && v <= std::numeric_limits<int32>::max();
}

// The largest grid side in cells: a world past it files its far parts in the border cells.
constexpr int64 kBoxMaxColumns = 1024;
} // namespace

void ObstacleBoxTable::Reset(int64 side)
{
    // Given back, so that Find sees no slots at all.
    m_Slots = std::vector<ObstacleBox>();
    m_Sources = std::vector<Source>();
    m_uMask = 0;
    // Any shift below 64 will do while there are no slots; Grow sets the real one before the first
    // probe.
    m_uShift = 63;
    m_uCount = 0;
    // Rounded up to whole cells of 128: a side of 1000 gives (1000 + 127) >> 7 = 8 columns, and a
    // side of 0 still gives one.
    const int64 columns = std::clamp<int64>((side + (int64(1) << kCellShift) - 1) >> kCellShift, 1, kBoxMaxColumns);
    m_iColumns = static_cast<int32>(columns);
    m_Runs = std::vector<Run>(static_cast<std::size_t>(columns * columns));
    m_Filed = std::vector<Filed>();
    m_uLeft = 0;
}

// The slot of id or, if it has none, the free slot where its record belongs. The table must not be
// empty; being at most half full, it has a free slot to end the probe.
std::size_t ObstacleBoxTable::SlotOf(uint32 id) const
{
    std::size_t at = ProbeStart(id);
    while (m_Slots[at].agent && m_Slots[at].id != id)
        at = (at + 1) & m_uMask;
    return at;
}

void ObstacleBoxTable::Grow()
{
    std::vector<ObstacleBox> slots(std::max<std::size_t>(64, m_Slots.size() * 2));
    std::vector<Source> sources(slots.size());
    slots.swap(m_Slots);
    sources.swap(m_Sources);
    m_uMask = m_Slots.size() - 1;
    // Leaves as many top bits as an index needs: 64 slots give a shift of 58 and starts of 0 to
    // 63.
    m_uShift = 64 - static_cast<uint32>(std::countr_zero(m_Slots.size()));
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].agent)
        {
            const std::size_t at = SlotOf(slots[i].id);
            m_Slots[at] = slots[i];
            m_Sources[at] = sources[i];
        }
}

void ObstacleBoxTable::Append(std::size_t cell, const Filed& filed)
{
    Run& run = m_Runs[cell];
    if (run.count == run.room)
    {
        const uint32 room = std::max<uint32>(4, run.room * 2);
        // The last run grows where it stands; another is copied to the end, and its old room
        // counts as left behind.
        if (run.begin + run.room == m_Filed.size())
            m_Filed.resize(run.begin + room);
        else
        {
            const std::size_t begin = m_Filed.size();
            m_Filed.resize(begin + room);
            std::copy_n(m_Filed.begin() + run.begin, run.count, m_Filed.begin() + std::ptrdiff_t(begin));
            m_uLeft += run.room;
            run.begin = static_cast<uint32>(begin);
        }
        run.room = room;
    }
    m_Filed[run.begin + run.count++] = filed;
    if (m_uLeft > 1024 && m_uLeft * 2 > m_Filed.size())
        Compact();
}

void ObstacleBoxTable::Compact()
{
    std::size_t total = 0;
    // The same room as is given below, or runs would overlap: 10 boxes get 15, 2 get 4, an empty
    // run none.
    for (const Run& run : m_Runs)
        total += run.count ? std::max<uint32>(4, run.count + run.count / 2) : 0;
    std::vector<Filed> filed(total);
    std::size_t at = 0;
    for (Run& run : m_Runs)
    {
        std::copy_n(m_Filed.begin() + run.begin, run.count, filed.begin() + std::ptrdiff_t(at));
        run.begin = static_cast<uint32>(at);
        run.room = run.count ? std::max<uint32>(4, run.count + run.count / 2) : 0;
        at += run.room;
    }
    m_Filed.swap(filed);
    m_uLeft = 0;
}

void ObstacleBoxTable::File(const ObstacleBox& box, const CellRange& cells)
{
    for (int32 cy = cells.y0; cy <= cells.y1; ++cy)
        for (int32 cx = cells.x0; cx <= cells.x1; ++cx)
            Append(CellIndex(cx, cy), {box.lowX, box.lowY, box.highX, box.highY, box.id});
}

// The last entry fills the hole, so a run keeps no order. The empty range of a new Source visits
// no cell.
void ObstacleBoxTable::Unfile(uint32 id, const CellRange& cells)
{
    for (int32 cy = cells.y0; cy <= cells.y1; ++cy)
        for (int32 cx = cells.x0; cx <= cells.x1; ++cx)
        {
            Run& run = m_Runs[CellIndex(cx, cy)];
            Filed* const first = m_Filed.data() + run.begin;
            Filed* const last = first + run.count;
            Filed* const it = std::find_if(first, last, [id](const Filed& f) { return f.id == id; });
            if (it == last)
                continue;
            *it = *(last - 1);
            --run.count;
        }
}

void ObstacleBoxTable::SetBox(std::size_t slot, const cPosition& at)
{
    ObstacleBox& box = m_Slots[slot];
    Source& source = m_Sources[slot];
    // Added in 64 bits, so that a sum past the 32-bit range is noticed rather than wrapped.
    const int64 x0 = int64(source.lowX) + at.x, y0 = int64(source.lowY) + at.y;
    const int64 x1 = int64(source.highX) + at.x, y1 = int64(source.highY) + at.y;
    if (BoxFitsInt32(x0) && BoxFitsInt32(y0) && BoxFitsInt32(x1) && BoxFitsInt32(y1))
    {
        box.lowX = static_cast<int32>(x0);
        box.lowY = static_cast<int32>(y0);
        box.highX = static_cast<int32>(x1);
        box.highY = static_cast<int32>(y1);
    }
    else
    {
        box.lowX = box.lowY = std::numeric_limits<int32>::min();
        box.highX = box.highY = std::numeric_limits<int32>::max();
    }
    const CellRange cells = RangeOf(box);
    // Bounds of -10 to 10 at x 300 span 290 to 310, all in column 2; at 380 they reach 390, in
    // column 3, and the box is refiled.
    if (cells == source.cells)
    {
        // The same cells: their copies take the new box.
        for (int32 cy = cells.y0; cy <= cells.y1; ++cy)
            for (int32 cx = cells.x0; cx <= cells.x1; ++cx)
            {
                const Run& run = m_Runs[CellIndex(cx, cy)];
                for (Filed* filed = m_Filed.data() + run.begin; filed != m_Filed.data() + run.begin + run.count;
                     ++filed)
                    if (filed->id == box.id)
                        *filed = {box.lowX, box.lowY, box.highX, box.highY, box.id};
            }
        return;
    }
    // Out before in: a cell in both ranges would otherwise hold two copies of the id.
    Unfile(box.id, source.cells);
    File(box, cells);
    source.cells = cells;
}

void ObstacleBoxTable::Place(uint32 id, iAgent* agent)
{
    PathEngineShape* shape = agent ? agent->getShape() : nullptr;
    const int32 count = shape ? shape->getNumberOfVertices() : 0;
    if (count <= 0)
    {
        Remove(id);
        return;
    }
    Source bounds;
    for (int32 i = 0; i < count; ++i)
    {
        int32 x = 0, y = 0;
        shape->getVertex(i, x, y);
        bounds.lowX = i == 0 ? x : std::min(bounds.lowX, x);
        bounds.lowY = i == 0 ? y : std::min(bounds.lowY, y);
        bounds.highX = i == 0 ? x : std::max(bounds.highX, x);
        bounds.highY = i == 0 ? y : std::max(bounds.highY, y);
    }
    // Before SlotOf, as growing moves the slots: with 64 of them the 33rd record doubles the
    // table.
    if ((m_uCount + 1) * 2 > m_Slots.size())
        Grow();
    const std::size_t at = SlotOf(id);
    if (m_Slots[at].agent)
        Unfile(id, m_Sources[at].cells);
    else
        ++m_uCount;
    m_Slots[at] = ObstacleBox();
    m_Slots[at].id = id;
    m_Slots[at].agent = agent;
    // Filed in no cells yet: SetBox files it where it stands.
    m_Sources[at] = bounds;
    SetBox(at, agent->getPosition());
}

void ObstacleBoxTable::Move(uint32 id, iAgent* agent)
{
    if (m_Slots.empty())
        return;
    const std::size_t at = SlotOf(id);
    if (!m_Slots[at].agent)
        return;
    // Another agent may have another shape, so its bounds are measured again; a null one removes
    // the record.
    if (m_Slots[at].agent != agent)
    {
        Place(id, agent);
        return;
    }
    SetBox(at, agent->getPosition());
}

void ObstacleBoxTable::Remove(uint32 id)
{
    if (m_Slots.empty())
        return;
    std::size_t at = SlotOf(id);
    if (!m_Slots[at].agent)
        return;
    Unfile(id, m_Sources[at].cells);
    // The records after it in its run move back where their probes may start, so that no
    // probe stops short at the hole.
    for (std::size_t next = (at + 1) & m_uMask; m_Slots[next].agent; next = (next + 1) & m_uMask)
    {
        const std::size_t start = ProbeStart(m_Slots[next].id);
        // A record stays only if its start lies after the hole and no further than its own slot,
        // counted around the table's end. With the hole at 5 and a record at 7, a start of 4 moves
        // it and 6 does not; with the hole at 62 and a record at 1, 61 moves it and 63 does not.
        const bool reachable = at <= next ? (start <= at || start > next) : (start <= at && start > next);
        if (reachable)
        {
            m_Slots[at] = m_Slots[next];
            m_Sources[at] = m_Sources[next];
            at = next;
        }
    }
    m_Slots[at] = ObstacleBox();
    m_Sources[at] = Source();
    --m_uCount;
}
