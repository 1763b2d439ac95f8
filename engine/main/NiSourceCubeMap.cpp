/*
 * Keeps six faces, each with a file name, a platform file name and pixel data, beside the single
 * image of the base texture. The current face picks the slot that the pixel operations fill or
 * free, and pixels loaded for it also become the base's pixel copy. A scene load reads the six
 * names and six pixel links, and for an external cube looks for each file and reads it at once.
 * Streaming, link resolution and comparison go straight to NiTexture, past NiSourceTexture,
 * because the cube's block has its own layout.
 */
#include "engine/main/NiSourceCubeMap.h"

#include <string>

#include "engine/main/NiImageHandler.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiRendererNotifyPrepare.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiSearchPath.h"
#include "engine/main/NiText.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiSourceCubeMap, NiSourceTexture)

NiSourceCubeMap::NiSourceCubeMap() = default;

NiSourceCubeMap::~NiSourceCubeMap()
{
    // The base destructor frees its own two names, so only the face names go here.
    for (std::uint32_t face = 0; face < kFaceCount; ++face)
    {
        delete[] m_apcFaceFileNames[face];
        delete[] m_apcFacePlatformNames[face];
    }
}

NiPixelData* NiSourceCubeMap::GetFacePixelData(std::uint32_t face) const
{
    return face < kFaceCount ? m_aspFacePixels[face].Get() : nullptr;
}

void NiSourceCubeMap::SetCurrentFace(std::uint32_t face)
{
    if (face < kFaceCount)
        m_uiCurrentFace = face;
}

NiPixelData* NiSourceCubeMap::LoadPixelsFromFile()
{
    // The test is on the face's own slot, not on m_spPixelData, which may still hold another
    // face's pixels.
    NiRefPtr<NiPixelData>& pixels = m_aspFacePixels[m_uiCurrentFace];
    if (!pixels && m_apcFaceFileNames[m_uiCurrentFace])
        if (NiImageHandler* handler = NiImageHandler::GetCurrent())
            pixels = handler->ReadImageFile(m_apcFacePlatformNames[m_uiCurrentFace], nullptr);
    if (pixels)
        m_spPixelData = pixels;
    return pixels;
}

void NiSourceCubeMap::FreePixelCopy()
{
    // Both references have to go, since LoadPixelsFromFile puts the same pixels in the face slot
    // and in m_spPixelData, and either one would keep them alive. The other faces keep theirs.
    m_spPixelData = nullptr;
    m_aspFacePixels[m_uiCurrentFace] = nullptr;
}

bool NiSourceCubeMap::PrepareForRenderer()
{
    return NiRendererNotifyPrepare::PrepareSourceCubeMap(this);
}

// --- streaming --------------------------------------------------------------------------------

void NiSourceCubeMap::LoadBinary(NiSceneStream& stream)
{
    // The cube block follows the named-object block directly.
    NiTexture::LoadBinary(stream);
    const bool external = stream.ReadBool();
    for (std::uint32_t face = 0; face < kFaceCount; ++face)
    {
        delete[] m_apcFaceFileNames[face];
        delete[] m_apcFacePlatformNames[face];
        m_apcFaceFileNames[face] = stream.ReadString();
        m_apcFacePlatformNames[face] = m_apcFaceFileNames[face]
                                           ? NiImageHandler::MakePlatformFileName(m_apcFaceFileNames[face])
                                           : nullptr;
    }
    if (m_apcFaceFileNames[0] && !m_pcFileName)
    {
        // The base gets copies, because it deletes its names separately from the face arrays.
        m_pcFileName = NiCopyText(m_apcFaceFileNames[0]);
        SetPlatformFileName(m_apcFacePlatformNames[0]);
    }
    // One link for each face, read in the order ResolveLinks takes them.
    for (std::uint32_t face = 0; face < kFaceCount; ++face)
        stream.ReadLinkID();
    if (external)
    {
        NiSearchPath& search = stream.GetSearchPath();
        std::string found;
        for (std::uint32_t face = 0; face < kFaceCount; ++face)
        {
            if (!m_apcFacePlatformNames[face])
                continue;
            search.SetFilePath(m_apcFacePlatformNames[face]);
            if (!search.FindExistingFile(found))
                continue;
            // The found path has to be in place, and the face made current, before
            // LoadPixelsFromFile, which opens the current face's platform name.
            delete[] m_apcFacePlatformNames[face];
            m_apcFacePlatformNames[face] = NiCopyText(found.c_str());
            m_uiCurrentFace = face;
            LoadPixelsFromFile();
        }
    }
    LoadFormatPrefs(stream);
    m_bStatic = stream.ReadBool();
}

void NiSourceCubeMap::ResolveLinks(NiSceneStream& stream)
{
    // NiSourceTexture::ResolveLinks would take a link count, and LoadBinary here pushes none.
    NiTexture::ResolveLinks(stream);
    for (std::uint32_t face = 0; face < kFaceCount; ++face)
        m_aspFacePixels[face] = stream.NextLinkedObject<NiPixelData>();
}

bool NiSourceCubeMap::RegisterForSave(NiSceneStream& stream)
{
    if (!NiSourceTexture::RegisterForSave(stream))
        return false;
    for (std::uint32_t face = 0; face < kFaceCount; ++face)
        if (m_aspFacePixels[face])
            m_aspFacePixels[face]->RegisterForSave(stream);
    return true;
}

void NiSourceCubeMap::SaveBinary(NiSceneStream& stream)
{
    NiTexture::SaveBinary(stream);
    stream.WriteBool(!m_aspFacePixels[0]);
    for (std::uint32_t face = 0; face < kFaceCount; ++face)
        stream.WriteString(m_apcFaceFileNames[face]);
    for (std::uint32_t face = 0; face < kFaceCount; ++face)
        stream.WriteLinkIndex(m_aspFacePixels[face]);
    SaveFormatPrefs(stream);
    stream.WriteBool(m_bStatic);
}

bool NiSourceCubeMap::IsEqual(const NiObject* other) const
{
    // Skipping NiSourceTexture::IsEqual leaves the base's file name, pixel copy and direct-load
    // flag out of the comparison.
    if (!NiTexture::IsEqual(other))
        return false;
    const auto* cube = static_cast<const NiSourceCubeMap*>(other);
    for (std::uint32_t face = 0; face < kFaceCount; ++face)
    {
        if (!NiSameText(m_apcFaceFileNames[face], cube->m_apcFaceFileNames[face]) ||
            !SamePixels(m_aspFacePixels[face], cube->m_aspFacePixels[face]))
            return false;
    }
    return m_kFormatPrefs == cube->m_kFormatPrefs && m_bStatic == cube->m_bStatic;
}

void NiSourceCubeMap::DescribeFields(NiViewerStringArray& strings) const
{
    NiSourceTexture::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiSourceCubeMap"));
}
