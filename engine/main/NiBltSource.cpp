/*
 * Holds the bitmap of a blit source, its renderer data and its place on the process-wide list from
 * construction to destruction. Loading reads either a file name, which is turned into a platform
 * path and looked up along the stream's search path, or a link to pixel data that ResolveLinks
 * fetches later. ResolveLinks then hands the object to the renderer's prepare step. Saving mirrors
 * this: a file name, when there is one, takes the place of the pixel data.
 */
#include "engine/main/NiBltSource.h"

#include <string>

#include "engine/main/NiImageHandler.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiRendererNotifyPrepare.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiSearchPath.h"
#include "engine/main/NiText.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBltSource, NiObject)

namespace
{
NiLiveList& BltSourceList()
{
    // Created on first use and not deleted, so sources destroyed late at program exit still find
    // the list to leave.
    static NiLiveList* s_list = new NiLiveList;
    return *s_list;
}
} // namespace

NiBltSource::NiBltSource()
{
    BltSourceList().Append(m_kListLink, this);
}

NiBltSource::~NiBltSource()
{
    delete m_pkRendererData;
    BltSourceList().Remove(m_kListLink);
    delete[] m_pcFileName;
    delete[] m_pcPlatformFileName;
}

NiCriticalSection& NiBltSource::GetListLock()
{
    return BltSourceList().GetLock();
}

NiBltSource* NiBltSource::GetListHead()
{
    return static_cast<NiBltSource*>(BltSourceList().GetHeadOwner());
}

NiBltSource* NiBltSource::GetListNext() const
{
    return static_cast<NiBltSource*>(NiLiveList::GetNextOwner(m_kListLink));
}

NiPixelData* NiBltSource::GetPixelData() const
{
    return m_spPixelData;
}

void NiBltSource::SetRendererData(NiTexture::RendererData* data)
{
    // Passing the data already held must not delete it, since the same pointer would then be kept.
    if (data == m_pkRendererData)
        return;
    delete m_pkRendererData;
    m_pkRendererData = data;
}

std::uint32_t NiBltSource::GetWidth() const
{
    if (m_pkRendererData)
        return m_pkRendererData->GetWidth();
    return m_spPixelData && m_spPixelData->GetLevelCount() ? m_spPixelData->GetWidth(0) : 0;
}

std::uint32_t NiBltSource::GetHeight() const
{
    if (m_pkRendererData)
        return m_pkRendererData->GetHeight();
    return m_spPixelData && m_spPixelData->GetLevelCount() ? m_spPixelData->GetHeight(0) : 0;
}

void NiBltSource::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    bool hasLink = false;
    if (stream.ReadBool())
    {
        delete[] m_pcFileName;
        delete[] m_pcPlatformFileName;
        m_pcFileName = stream.ReadString();
        m_pcPlatformFileName = m_pcFileName ? NiImageHandler::MakePlatformFileName(m_pcFileName) : nullptr;
        std::string found;
        if (m_pcPlatformFileName)
        {
            stream.GetSearchPath().SetFilePath(m_pcPlatformFileName);
            if (stream.GetSearchPath().FindExistingFile(found))
            {
                // A hit replaces the platform name with the path found; otherwise the converted
                // name stays.
                delete[] m_pcPlatformFileName;
                m_pcPlatformFileName = NiCopyText(found.c_str());
            }
        }
    }
    else
    {
        hasLink = stream.ReadBool();
    }
    // The count is pushed even when it is 0, because ResolveLinks takes one count for each blit
    // source; without it the two would fall out of step.
    stream.PushLinkCount(hasLink ? 1 : 0);
    if (hasLink)
        stream.ReadLinkID();
}

void NiBltSource::ResolveLinks(NiSceneStream& stream)
{
    NiObject::ResolveLinks(stream);
    if (stream.NextLinkCount())
        m_spPixelData = stream.NextLinkedObject<NiPixelData>();
    NiRendererNotifyPrepare::PrepareBltSource(this);
}

bool NiBltSource::RegisterForSave(NiSceneStream& stream)
{
    if (!NiObject::RegisterForSave(stream))
        return false;
    // Pixel data is registered just when SaveBinary will write a link to it, that is, without a
    // file name.
    if (!m_pcFileName && m_spPixelData)
        m_spPixelData->RegisterForSave(stream);
    return true;
}

void NiBltSource::SaveBinary(NiSceneStream& stream)
{
    NiObject::SaveBinary(stream);
    stream.WriteBool(m_pcFileName != nullptr);
    if (m_pcFileName)
    {
        stream.WriteString(m_pcFileName);
        return;
    }
    stream.WriteBool(m_spPixelData != nullptr);
    if (m_spPixelData)
        stream.WriteLinkIndex(m_spPixelData);
}

void NiBltSource::DescribeFields(NiViewerStringArray& strings) const
{
    NiObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBltSource"));
}
