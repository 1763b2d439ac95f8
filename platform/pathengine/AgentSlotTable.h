#pragma once
// An agent container's membership: each member's place in the container's list. A container
// gains and loses thousands of agents as a world is built and let go of; lookups alone are
// asked of it.
#include <cstdint>

#include "platform/pathengine/AddressTable.h"

class AgentImpl;

class AgentSlotTable
{
public:
    std::size_t size() const { return m_table.size(); }
    bool empty() const { return m_table.empty(); }
    bool contains(const AgentImpl* agent) const { return find(agent) != nullptr; }
    // The member's place, or null for a non-member.
    const std::uint32_t* find(const AgentImpl* agent) const { return m_table.find(agent); }
    // Sets the place of agent, a member or not (null agents are not kept).
    void set(const AgentImpl* agent, std::uint32_t index)
    {
        if (agent)
            m_table.set(agent, index);
    }
    // False for a non-member.
    bool erase(const AgentImpl* agent) { return m_table.erase(agent); }
    void clear() { m_table.clear(); }

private:
    AddressTable<std::uint32_t, 16> m_table;
};
