/*
 * Puts a texture on the live list at construction, takes it off at destruction, and owns the
 * renderer data attached to it.
 */
#include "engine/main/NiTexture.h"

#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiTexture, NiObjectNET)

namespace
{
NiLiveList& TextureList()
{
    // Never deleted, so textures destroyed during process exit can still take themselves off the
    // list.
    static NiLiveList* s_list = new NiLiveList;
    return *s_list;
}
} // namespace

NiTexture::NiTexture()
{
    TextureList().Append(m_kListLink, this);
}

NiTexture::~NiTexture()
{
    delete m_pkRendererData;
    TextureList().Remove(m_kListLink);
}

NiCriticalSection& NiTexture::GetListLock()
{
    return TextureList().GetLock();
}

NiTexture* NiTexture::GetListHead()
{
    return static_cast<NiTexture*>(TextureList().GetHeadOwner());
}

NiTexture* NiTexture::GetListNext() const
{
    return static_cast<NiTexture*>(NiLiveList::GetNextOwner(m_kListLink));
}

void NiTexture::SetRendererData(RendererData* data)
{
    // Setting the same data again must not delete it.
    if (data == m_pkRendererData)
        return;
    delete m_pkRendererData;
    m_pkRendererData = data;
}

void NiTexture::DescribeFields(NiViewerStringArray& strings) const
{
    NiObjectNET::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiTexture"));
}
