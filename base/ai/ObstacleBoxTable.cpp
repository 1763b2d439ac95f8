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
} // namespace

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
    std::vector<ShapeBounds> shapes(slots.size());
    slots.swap(m_Slots);
    shapes.swap(m_Shapes);
    m_uMask = m_Slots.size() - 1;
    m_uShift = 64 - static_cast<uint32>(std::countr_zero(m_Slots.size()));
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].agent)
        {
            const std::size_t at = SlotOf(slots[i].id);
            m_Slots[at] = slots[i];
            m_Shapes[at] = shapes[i];
        }
}

namespace
{
// The shape's bounds moved to where the agent stands.
void BoxAt(ObstacleBox& box, int32 lowX, int32 lowY, int32 highX, int32 highY, const cPosition& at)
{
    const int64 x0 = int64(lowX) + at.x, y0 = int64(lowY) + at.y;
    const int64 x1 = int64(highX) + at.x, y1 = int64(highY) + at.y;
    if (BoxFitsInt32(x0) && BoxFitsInt32(y0) && BoxFitsInt32(x1) && BoxFitsInt32(y1))
    {
        box.lowX = static_cast<int32>(x0);
        box.lowY = static_cast<int32>(y0);
        box.highX = static_cast<int32>(x1);
        box.highY = static_cast<int32>(y1);
        return;
    }
    box.lowX = box.lowY = std::numeric_limits<int32>::min();
    box.highX = box.highY = std::numeric_limits<int32>::max();
}
} // namespace

void ObstacleBoxTable::Place(uint32 id, iAgent* agent)
{
    PathEngineShape* shape = agent ? agent->getShape() : nullptr;
    const int32 count = shape ? shape->getNumberOfVertices() : 0;
    if (count <= 0)
    {
        Remove(id);
        return;
    }
    ShapeBounds bounds;
    for (int32 i = 0; i < count; ++i)
    {
        int32 x = 0, y = 0;
        shape->getVertex(i, x, y);
        bounds.lowX = i == 0 ? x : std::min(bounds.lowX, x);
        bounds.lowY = i == 0 ? y : std::min(bounds.lowY, y);
        bounds.highX = i == 0 ? x : std::max(bounds.highX, x);
        bounds.highY = i == 0 ? y : std::max(bounds.highY, y);
    }
    if ((m_uCount + 1) * 2 > m_Slots.size())
        Grow();
    const std::size_t at = SlotOf(id);
    if (!m_Slots[at].agent)
        ++m_uCount;
    ObstacleBox& box = m_Slots[at];
    box = ObstacleBox();
    box.id = id;
    box.agent = agent;
    BoxAt(box, bounds.lowX, bounds.lowY, bounds.highX, bounds.highY, agent->getPosition());
    m_Shapes[at] = bounds;
}

void ObstacleBoxTable::Move(uint32 id, iAgent* agent)
{
    if (m_Slots.empty())
        return;
    const std::size_t at = SlotOf(id);
    ObstacleBox& box = m_Slots[at];
    if (!box.agent)
        return;
    if (box.agent != agent)
    {
        Place(id, agent);
        return;
    }
    const ShapeBounds& bounds = m_Shapes[at];
    BoxAt(box, bounds.lowX, bounds.lowY, bounds.highX, bounds.highY, agent->getPosition());
}

void ObstacleBoxTable::Remove(uint32 id)
{
    if (m_Slots.empty())
        return;
    std::size_t at = SlotOf(id);
    if (!m_Slots[at].agent)
        return;
    // The records after it in its run move back where their probes may start, so that no
    // probe stops short at the hole.
    for (std::size_t next = (at + 1) & m_uMask; m_Slots[next].agent; next = (next + 1) & m_uMask)
    {
        const std::size_t start = ProbeStart(m_Slots[next].id);
        const bool reachable = at <= next ? (start <= at || start > next) : (start <= at && start > next);
        if (reachable)
        {
            m_Slots[at] = m_Slots[next];
            m_Shapes[at] = m_Shapes[next];
            at = next;
        }
    }
    m_Slots[at] = ObstacleBox();
    --m_uCount;
}

void ObstacleBoxTable::Clear()
{
    // Given back, so that Find sees no slots at all.
    m_Slots = std::vector<ObstacleBox>();
    m_Shapes = std::vector<ShapeBounds>();
    m_uMask = 0;
    m_uShift = 63;
    m_uCount = 0;
}

uint32 ObstacleBoxTable::BeginVisit() const
{
    // After a wrap no record may carry the new mark from a visit long ago.
    if (++m_uVisit == 0)
    {
        for (const ObstacleBox& box : m_Slots)
            box.visit = 0;
        m_uVisit = 1;
    }
    return m_uVisit;
}
