#include "base/ai/ObstacleBoxTable.h"

#include <algorithm>
#include <bit>

#include "platform/pathengine/PathEngineShape.h"
#include "platform/pathengine/iAgent.h"

namespace
{
void BoxAt(ObstacleBoxTable::Entry& entry, const cPosition& at)
{
    entry.lowX = int64(entry.shapeLowX) + at.x;
    entry.lowY = int64(entry.shapeLowY) + at.y;
    entry.highX = int64(entry.shapeHighX) + at.x;
    entry.highY = int64(entry.shapeHighY) + at.y;
}
} // namespace

ObstacleBoxTable::Entry* ObstacleBoxTable::Slot(uint32 id)
{
    std::size_t at = ProbeStart(id);
    while (m_Slots[at].agent && m_Slots[at].id != id)
        at = (at + 1) & m_uMask;
    return &m_Slots[at];
}

void ObstacleBoxTable::Grow()
{
    std::vector<Entry> old(std::max<std::size_t>(64, m_Slots.size() * 2));
    old.swap(m_Slots);
    m_uMask = m_Slots.size() - 1;
    m_uShift = 64 - static_cast<uint32>(std::countr_zero(m_Slots.size()));
    for (const Entry& entry : old)
        if (entry.agent)
            *Slot(entry.id) = entry;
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
    Entry entry;
    entry.agent = agent;
    entry.id = id;
    for (int32 i = 0; i < count; ++i)
    {
        int32 x = 0, y = 0;
        shape->getVertex(i, x, y);
        entry.shapeLowX = i == 0 ? x : std::min(entry.shapeLowX, x);
        entry.shapeLowY = i == 0 ? y : std::min(entry.shapeLowY, y);
        entry.shapeHighX = i == 0 ? x : std::max(entry.shapeHighX, x);
        entry.shapeHighY = i == 0 ? y : std::max(entry.shapeHighY, y);
    }
    BoxAt(entry, agent->getPosition());
    if ((m_uCount + 1) * 2 > m_Slots.size())
        Grow();
    Entry* slot = Slot(id);
    if (!slot->agent)
        ++m_uCount;
    *slot = entry;
}

void ObstacleBoxTable::Move(uint32 id, iAgent* agent)
{
    Entry* entry = m_Slots.empty() ? nullptr : Slot(id);
    if (!entry || !entry->agent)
        return;
    if (entry->agent != agent)
    {
        Place(id, agent);
        return;
    }
    BoxAt(*entry, agent->getPosition());
}

void ObstacleBoxTable::Remove(uint32 id)
{
    if (m_Slots.empty())
        return;
    const std::size_t mask = m_uMask;
    std::size_t at = static_cast<std::size_t>(Slot(id) - m_Slots.data());
    if (!m_Slots[at].agent)
        return;
    // The records after it in its run move back where their probes may start, so that no
    // probe stops short at the hole.
    for (std::size_t next = (at + 1) & mask; m_Slots[next].agent; next = (next + 1) & mask)
    {
        const std::size_t start = ProbeStart(m_Slots[next].id);
        const bool reachable = at <= next ? (start <= at || start > next) : (start <= at && start > next);
        if (reachable)
        {
            m_Slots[at] = m_Slots[next];
            at = next;
        }
    }
    m_Slots[at] = Entry();
    --m_uCount;
}

void ObstacleBoxTable::Clear()
{
    m_Slots = std::vector<Entry>();
    m_uMask = 0;
    m_uShift = 63;
    m_uCount = 0;
}

uint32 ObstacleBoxTable::BeginVisit() const
{
    // After a wrap no record may carry the new mark from a visit long ago.
    if (++m_uVisit == 0)
    {
        for (const Entry& entry : m_Slots)
            entry.visit = 0;
        m_uVisit = 1;
    }
    return m_uVisit;
}
