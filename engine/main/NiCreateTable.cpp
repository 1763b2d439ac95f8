/*
 * Walks a caller's entry array, adding its create functions to the scene stream or removing them.
 */
#include "engine/main/NiCreateTable.h"

void NiCreateTable::RegisterAll(const Entry* entries, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        NiSceneStream::RegisterCreateFunction(entries[i].m_pcName, entries[i].m_pfnCreate);
}

void NiCreateTable::UnregisterAll(const Entry* entries, std::size_t count)
{
    // Removal goes by name alone; the function pointer is not compared.
    for (std::size_t i = 0; i < count; ++i)
        NiSceneStream::UnregisterCreateFunction(entries[i].m_pcName);
}
