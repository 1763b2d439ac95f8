/*
 * Keeps two fixed-capacity lists that are filled by AddEntry and then replayed through one cursor
 * each. TakeNext only looks at the entry under the cursor, so keys must be requested in the order
 * they were added.
 */
#include "engine/main/NiSCMExtraData.h"

NI_IMPLEMENT_CLASS_INFO(NiSCMExtraData, NiExtraData)

NiSCMExtraData::NiSCMExtraData(const char* name, std::uint32_t firstCapacity, std::uint32_t secondCapacity)
{
    SetName(name);
    const std::uint32_t capacities[2] = {firstCapacity, secondCapacity};
    for (int i = 0; i < 2; ++i)
    {
        m_akLists[i].m_uiCapacity = capacities[i];
        // A zero capacity leaves the array null, and AddEntry then refuses every entry.
        m_akLists[i].m_pkEntries = capacities[i] ? new Entry[capacities[i]]() : nullptr;
    }
}

NiSCMExtraData::~NiSCMExtraData()
{
    // Only the arrays are freed; the sources they point to are not released here.
    for (EntryList& list : m_akLists)
        delete[] list.m_pkEntries;
}

bool NiSCMExtraData::AddEntry(int list, std::uint32_t key, NiExtraData* source)
{
    EntryList& entries = m_akLists[list & 1];
    if (entries.m_uiCount >= entries.m_uiCapacity)
        return false;
    entries.m_pkEntries[entries.m_uiCount++] = Entry{key, source};
    return true;
}

NiExtraData* NiSCMExtraData::TakeNext(int list, std::uint32_t key)
{
    EntryList& entries = m_akLists[list & 1];
    if (entries.m_uiCursor >= entries.m_uiCount)
        return nullptr;
    const Entry& item = entries.m_pkEntries[entries.m_uiCursor];
    // A mismatch leaves the cursor in place, so the entry stays available for a later request.
    if (item.m_uiKey != key || !item.m_pkSource)
        return nullptr;
    ++entries.m_uiCursor;
    return item.m_pkSource;
}

NiObject* NiSCMExtraData::MakeClone(NiCloneContext&)
{
    return this;
}
