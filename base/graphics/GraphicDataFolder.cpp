/*
 * Appends names and entries in pairs, so one index serves both lists.
 */
#include "base/graphics/GraphicDataFolder.h"

GraphicDataFolder::~GraphicDataFolder()
{
    for (GraphicDataEntry* entry : m_Entries)
        entry->EmptyStream();
}

void GraphicDataFolder::Add(const WString& name, GraphicDataEntry* entry)
{
    m_Names.push_back(name);
    m_Entries.emplace_back(entry);
}
