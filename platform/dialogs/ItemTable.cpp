#include "platform/dialogs/ItemTable.h"

#include <bit>

namespace dialogs
{
std::size_t ItemTable::Home(int id) const
{
    // Fibonacci hashing: ids in a run (1004, 1005, ...) spread over the table.
    const std::uint64_t spread = static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) * 0x9E3779B97F4A7C15ull;
    return m_uBits ? static_cast<std::size_t>(spread >> (64 - m_uBits)) : 0;
}

void ItemTable::Build(std::span<const int> ids, int skip)
{
    // At least twice as long as the controls: a probe always meets an empty entry.
    const std::size_t size = std::bit_ceil(ids.size() * 2 + 1);
    m_uBits = static_cast<std::uint32_t>(std::countr_zero(size));
    m_Entries.assign(size, Entry());
    for (std::size_t place = 0; place < ids.size(); ++place)
    {
        if (ids[place] == skip)
            continue;
        std::size_t at = Home(ids[place]);
        while (m_Entries[at].place >= 0)
            at = (at + 1) & (size - 1);
        m_Entries[at] = {ids[place], static_cast<std::int32_t>(place)};
    }
}

int ItemTable::Find(int id) const
{
    if (m_Entries.empty())
        return -1;
    const std::size_t mask = m_Entries.size() - 1;
    for (std::size_t at = Home(id);; at = (at + 1) & mask)
    {
        const Entry& entry = m_Entries[at];
        if (entry.place < 0 || entry.id == id)
            return entry.place;
    }
}
} // namespace dialogs
