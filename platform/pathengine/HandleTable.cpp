/*
 * Maps addresses to handles in one open-addressed array with linear probing. insert keeps at least
 * half of the slots empty, which ends every probe in slotOf, and erase closes the gap it makes
 * instead of leaving a marker.
 */
#include "platform/pathengine/HandleTable.h"

#include <algorithm>
#include <bit>

std::size_t HandleTable::slotOf(const void* face) const
{
    std::size_t at = start(face);
    while (m_slots[at].face && m_slots[at].face != face)
        at = (at + 1) & m_mask;
    return at;
}

void HandleTable::grow()
{
    // Sizes start at 64 and double, so they stay powers of two, as m_mask requires.
    std::vector<Slot> slots(std::max<std::size_t>(64, m_slots.size() * 2));
    slots.swap(m_slots);
    m_mask = m_slots.size() - 1;
    m_shift = 64 - static_cast<unsigned>(std::countr_zero(m_slots.size()));
    for (const Slot& slot : slots)
        if (slot.face)
            m_slots[slotOf(slot.face)] = slot;
}

void HandleTable::insert(const void* face, PathHandle* handle)
{
    // 64 slots take 32 entries; the next insert doubles them.
    if ((m_count + 1) * 2 > m_slots.size())
        grow();
    Slot& slot = m_slots[slotOf(face)];
    if (!slot.face)
        ++m_count;
    slot = {face, handle};
}

void HandleTable::erase(const void* face)
{
    if (m_slots.empty())
        return;
    std::size_t at = slotOf(face);
    if (!m_slots[at].face)
        return;
    // The entries after it in its run move back where their probes may start, so that no
    // probe stops short at the hole.
    for (std::size_t next = (at + 1) & m_mask; m_slots[next].face; next = (next + 1) & m_mask)
    {
        const std::size_t first = start(m_slots[next].face);
        // The run may wrap round the array's end. With the hole at 5 and next at 7, an entry
        // starting at 5 moves, one starting at 6 stays.
        const bool reachable = at <= next ? (first <= at || first > next) : (first <= at && first > next);
        if (reachable)
        {
            m_slots[at] = m_slots[next];
            at = next;
        }
    }
    m_slots[at] = Slot();
    --m_count;
}
