#pragma once
// An agent container's membership: each member's place in the container's list, in one
// open-addressed array (linear probing, at most half full). A container gains and loses
// thousands of agents as a world is built and let go of; here that allocates nothing but the
// table's growth, where a node map allocated and freed one node per member. The order of the
// entries means nothing: lookups alone are asked of it.
#include <cstddef>
#include <cstdint>
#include <vector>

class AgentImpl;

class AgentSlotTable
{
public:
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    bool contains(const AgentImpl* agent) const { return find(agent) != nullptr; }
    // The member's place, or null for a non-member.
    const std::uint32_t* find(const AgentImpl* agent) const;
    // Sets the place of agent, a member or not (null agents are not kept).
    void set(const AgentImpl* agent, std::uint32_t index);
    // False for a non-member.
    bool erase(const AgentImpl* agent);
    void clear();

private:
    struct Entry
    {
        const AgentImpl* agent = nullptr;
        std::uint32_t index = 0;
    };
    std::size_t home(const AgentImpl* agent) const;
    // The entry of agent, or the empty one where it would go.
    std::size_t probe(const AgentImpl* agent) const;
    void grow();

    std::vector<Entry> m_entries;
    std::size_t m_size = 0;
    int m_shift = 64;
};
