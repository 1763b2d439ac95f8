#pragma once
// Textures met while loading, by file name, so that one file's textures share objects.
// With the search-all flag a miss also searches every live source texture.
#include "engine/main/NiRefObject.h"

class NiObject;
class NiStringRefMap;

class NiTextureNameMap : public NiRefObject
{
public:
    NiTextureNameMap();
    ~NiTextureNameMap() override;

    // The texture registered under name, other than exclude; null when none.
    virtual NiObject* Lookup(const char* name, const NiObject* exclude) const;
    virtual void Insert(const char* name, NiObject* texture);
    virtual void SetSearchAll(bool searchAll) { m_bSearchAll = searchAll; }
    virtual bool GetSearchAll() const { return m_bSearchAll; }

private:
    NiStringRefMap* m_pkMap;
    bool m_bSearchAll = false;
};
