/*
 * Appends actions and finds them by index; an entry's index is its position and does not change.
 */
#include "engine/input/NiInputActionTable.h"

std::uint32_t NiInputActionTable::AddAction(const NiInputActionEntry& entry)
{
    m_kEntries.push_back(entry);
    return std::uint32_t(m_kEntries.size() - 1);
}

NiInputActionEntry* NiInputActionTable::GetAt(std::uint32_t index)
{
    return index < m_kEntries.size() ? &m_kEntries[index] : nullptr;
}
