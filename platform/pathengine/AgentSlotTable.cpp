/*
 * A hash table from agent address to list index, with open addressing and linear probing. home()
 * gives the first entry to try and probe() walks on to the agent or an empty entry. The walk ends
 * because set() keeps the table at most half full, and erase() closes gaps so that an empty entry
 * proves absence.
 */
#include "platform/pathengine/AgentSlotTable.h"

#include <algorithm>
#include <bit>

namespace
{
// Must be a power of two: probing wraps with a mask, and doubling keeps it so.
constexpr std::size_t kLeastSlotEntries = 16;
} // namespace

std::size_t AgentSlotTable::home(const AgentImpl* agent) const
{
    // Fibonacci hashing: the address's low bits are alignment, its high bits the same for all.
    return std::size_t((reinterpret_cast<std::uintptr_t>(agent) * 0x9E3779B97F4A7C15ull) >> m_shift);
}

std::size_t AgentSlotTable::probe(const AgentImpl* agent) const
{
    const std::size_t mask = m_entries.size() - 1;
    std::size_t at = home(agent);
    while (m_entries[at].agent && m_entries[at].agent != agent)
        at = (at + 1) & mask;
    return at;
}

const std::uint32_t* AgentSlotTable::find(const AgentImpl* agent) const
{
    // Also covers a table without entries, where the mask in probe() would wrap around.
    if (m_size == 0 || !agent)
        return nullptr;
    const Entry& entry = m_entries[probe(agent)];
    return entry.agent ? &entry.index : nullptr;
}

void AgentSlotTable::set(const AgentImpl* agent, std::uint32_t index)
{
    if (!agent)
        return;
    // Grown before probing, as growing moves the entries. With 16 entries the eighth agent still
    // fits and the ninth doubles them.
    if (2 * (m_size + 1) > m_entries.size())
        grow();
    Entry& entry = m_entries[probe(agent)];
    if (!entry.agent)
    {
        entry.agent = agent;
        ++m_size;
    }
    entry.index = index;
}

bool AgentSlotTable::erase(const AgentImpl* agent)
{
    if (m_size == 0 || !agent)
        return false;
    const std::size_t mask = m_entries.size() - 1;
    std::size_t hole = probe(agent);
    if (!m_entries[hole].agent)
        return false;
    // The entries after the hole that probed past it move back into it, so that every entry
    // stays reachable from its home without markers of removed ones.
    for (std::size_t at = (hole + 1) & mask; m_entries[at].agent; at = (at + 1) & mask)
    {
        const std::size_t from = home(m_entries[at].agent);
        // True when the entry's home lies after the hole, up to the entry itself, going round the
        // end. With 16 entries, hole 14 and an entry at 1, home 15 stays and home 14 moves.
        const bool between = hole <= at ? (hole < from && from <= at) : (hole < from || from <= at);
        if (between)
            continue;
        m_entries[hole] = m_entries[at];
        hole = at;
    }
    m_entries[hole] = Entry();
    --m_size;
    return true;
}

void AgentSlotTable::clear()
{
    if (m_size == 0)
        return;
    std::fill(m_entries.begin(), m_entries.end(), Entry());
    m_size = 0;
}

void AgentSlotTable::grow()
{
    std::vector<Entry> old;
    old.swap(m_entries);
    const std::size_t count = std::max(kLeastSlotEntries, 2 * old.size());
    m_entries.assign(count, Entry());
    // 16 entries give a shift of 60, leaving the top four bits: 0 to 15.
    m_shift = 64 - std::countr_zero(count);
    for (const Entry& entry : old)
        if (entry.agent)
            m_entries[probe(entry.agent)] = entry;
}
