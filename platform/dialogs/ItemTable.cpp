#include "platform/dialogs/ItemTable.h"

#include <bit>

namespace dialogs
{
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
} // namespace dialogs
