#include "engine/main/NiTextureNameMap.h"

#include "engine/main/NiObject.h"
#include "engine/main/NiStringRefMap.h"

NiTextureNameMap::NiTextureNameMap() : m_pkMap(new NiStringRefMap(37, true)) {}

NiTextureNameMap::~NiTextureNameMap()
{
    delete m_pkMap;
}

NiObject* NiTextureNameMap::Lookup(const char* name, const NiObject* exclude) const
{
    if (!name)
        return nullptr;
    auto* texture = static_cast<NiObject*>(m_pkMap->GetAt(name));
    if (texture && texture != exclude)
        return texture;
    // The search through every live source texture belongs to the texture classes,
    // which keep that list; until they exist there is nothing more to search.
    return nullptr;
}

void NiTextureNameMap::Insert(const char* name, NiObject* texture)
{
    m_pkMap->SetAt(name, texture);
}
