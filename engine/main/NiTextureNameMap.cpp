/*
 * Finds a texture by file name, first in this map and then, when allowed, among the live source
 * textures, compared without regard to case.
 */
#include "engine/main/NiTextureNameMap.h"

#include <strings.h>

#include "engine/main/NiCriticalSection.h"
#include "engine/main/NiSourceTexture.h"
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
    // A hit on exclude does not end the search; another live texture may carry the same name.
    auto* texture = static_cast<NiObject*>(m_pkMap->GetAt(name));
    if (texture && texture != exclude)
        return texture;
    if (!m_bSearchAll)
        return nullptr;
    // Held for the whole walk, so the list cannot change under it.
    NiCriticalSection::Scoped lock(NiTexture::GetListLock());
    for (NiTexture* live = NiTexture::GetListHead(); live; live = live->GetListNext())
    {
        if (live == exclude || !NiIsOfClass(NiSourceTexture::ms_kClassInfo, live))
            continue;
        const char* fileName = static_cast<NiSourceTexture*>(live)->GetFileName();
        if (fileName && strcasecmp(fileName, name) == 0)
            return live;
    }
    return nullptr;
}

void NiTextureNameMap::Insert(const char* name, NiObject* texture)
{
    m_pkMap->SetAt(name, texture);
}
