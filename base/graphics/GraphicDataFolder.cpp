#include "base/graphics/GraphicDataFolder.h"

GraphicDataFolder::~GraphicDataFolder()
{
    for (GraphicDataEntry* entry : m_Entries)
        entry->EmptyStream();
}

bool GraphicDataFolder::Add(const WString& name, GraphicDataEntry* entry)
{
    if (!m_Index.emplace(name, GetCount()).second)
        return false;
    m_Names.push_back(name);
    m_Entries.emplace_back(entry);
    return true;
}

GraphicDataEntry* GraphicDataFolder::Find(std::u16string_view name) const
{
    const auto found = m_Index.find(name);
    return found == m_Index.end() ? nullptr : m_Entries[found->second].Get();
}
