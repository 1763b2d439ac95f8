#pragma once
// A dialog's controls by id: an open-addressing table built once when the dialog is made,
// so that every item message (a bar's move, its label's text) finds its control without a
// scan of the dialog. Ids are unique within a dialog; the model keeps the controls.
#include <cstdint>
#include <span>
#include <vector>

namespace dialogs
{
class ItemTable
{
public:
    // ids[i] is control i's id; `skip` marks controls nobody addresses.
    void Build(std::span<const int> ids, int skip);
    // The control's place, or -1. Inline: every item message asks it.
    int Find(int id) const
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

private:
    struct Entry
    {
        int id = 0;
        std::int32_t place = -1; // -1: empty
    };
    std::size_t Home(int id) const
    {
        // Fibonacci hashing: ids in a run (1004, 1005, ...) spread over the table.
        const std::uint64_t spread = static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) * 0x9E3779B97F4A7C15ull;
        return m_uBits ? static_cast<std::size_t>(spread >> (64 - m_uBits)) : 0;
    }
    std::vector<Entry> m_Entries;
    std::uint32_t m_uBits = 0;
};
} // namespace dialogs
