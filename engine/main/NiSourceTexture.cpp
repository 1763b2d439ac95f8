/*
 * Gets a texture's image from a file or from pixel data in memory and hands it to the renderer.
 * Create fills in the source and, with precaching on, prepares the texture at once; a scene load
 * does that only after the links are resolved, since the pixels may arrive through a link. While
 * loading, a named texture is looked up in the stream's table, and a known one of the same class
 * takes over this object's slot. Two process-wide settings decide whether textures prepare
 * themselves and whether static ones then drop their pixel copy.
 */
#include "engine/main/NiSourceTexture.h"

#include <string>

#include "engine/main/NiEngineLock.h"
#include "engine/main/NiImageHandler.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiSearchPath.h"
#include "engine/main/NiText.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiSourceTexture, NiTexture)

namespace
{
bool g_bPrecache = true;
bool g_bFreePixelsAfterPrepare = false;

// From this version on a block holds both a file name and a pixel link; before it, a block holds a
// name if external, else a flag telling whether a link follows.
constexpr std::uint32_t kNamedLinkVersion = NiSceneStream::MakeVersion(10, 0, 1, 4);
// From this version on the block ends with the direct-load flag.
constexpr std::uint32_t kDirectLoadVersion = NiSceneStream::MakeVersion(10, 1, 0, 103);
} // namespace

NiSourceTexture::NiSourceTexture() = default;

NiSourceTexture::~NiSourceTexture()
{
    delete[] m_pcFileName;
    delete[] m_pcPlatformFileName;
}

NiRefPtr<NiSourceTexture> NiSourceTexture::Create(const char* fileName, const FormatPrefs& prefs,
                                                  bool directLoad)
{
    NiRefPtr<NiSourceTexture> texture = new NiSourceTexture;
    // Preferences, direct-load flag and names are all set before PrepareForRenderer, which may
    // already use them. With precaching off the texture is returned unprepared.
    texture->m_kFormatPrefs = prefs;
    texture->m_bDirectLoad = directLoad;
    texture->SetFileNames(fileName);
    if (g_bPrecache && !texture->PrepareForRenderer())
        return nullptr;
    return texture;
}

NiRefPtr<NiSourceTexture> NiSourceTexture::Create(NiPixelData* pixels, const FormatPrefs& prefs)
{
    NiRefPtr<NiSourceTexture> texture = new NiSourceTexture;
    texture->m_kFormatPrefs = prefs;
    texture->m_spPixelData = pixels;
    if (g_bPrecache && !texture->PrepareForRenderer())
        return nullptr;
    return texture;
}

bool NiSourceTexture::GetPrecache()
{
    return g_bPrecache;
}

void NiSourceTexture::SetPrecache(bool precache)
{
    g_bPrecache = precache;
}

bool NiSourceTexture::GetFreePixelsAfterPrepare()
{
    return g_bFreePixelsAfterPrepare;
}

void NiSourceTexture::SetFreePixelsAfterPrepare(bool free)
{
    g_bFreePixelsAfterPrepare = free;
}

bool NiSourceTexture::SamePixels(const NiPixelData* a, const NiPixelData* b)
{
    // One null and one non-null pointer are unequal, and IsEqual is called only when both exist.
    return a == b || (a && b && a->IsEqual(b));
}

NiPixelData* NiSourceTexture::GetPixelData() const
{
    return m_spPixelData;
}

std::uint32_t NiSourceTexture::GetWidth() const
{
    if (const RendererData* data = GetRendererData())
        return data->GetWidth();
    // The level count is checked first so that pixel data without levels gives 0 and is not asked
    // for level 0.
    return m_spPixelData && m_spPixelData->GetLevelCount() ? m_spPixelData->GetWidth(0) : 0;
}

std::uint32_t NiSourceTexture::GetHeight() const
{
    if (const RendererData* data = GetRendererData())
        return data->GetHeight();
    return m_spPixelData && m_spPixelData->GetLevelCount() ? m_spPixelData->GetHeight(0) : 0;
}

NiPixelData* NiSourceTexture::LoadPixelsFromFile()
{
    // A texture made from memory pixels has no file name and gets null here even though it has a
    // pixel copy; GetPixelData returns that copy.
    if (!m_pcFileName)
        return nullptr;
    if (m_spPixelData)
        return m_spPixelData;
    if (NiImageHandler* handler = NiImageHandler::GetCurrent())
        m_spPixelData = handler->ReadImageFile(m_pcPlatformFileName, nullptr);
    return m_spPixelData;
}

void NiSourceTexture::FreePixelCopy()
{
    m_spPixelData = nullptr;
}

bool NiSourceTexture::PrepareForRenderer()
{
    NiRenderer* renderer = NiRenderer::GetRenderer();
    if (!renderer)
        return true;
    if (!renderer->PrepareSourceTexture(this))
        return false;
    // The copy goes only when the setting is on, renderer data really exists and the texture is
    // static. The call is virtual, so a derived class decides what is freed.
    if (g_bFreePixelsAfterPrepare && GetRendererData() && m_bStatic)
        FreePixelCopy();
    return true;
}

void NiSourceTexture::SetFileNames(const char* fileName)
{
    delete[] m_pcFileName;
    m_pcFileName = NiCopyText(fileName);
    delete[] m_pcPlatformFileName;
    // A null fileName leaves the platform name null too, without asking the image handler for one.
    m_pcPlatformFileName = fileName ? NiImageHandler::MakePlatformFileName(fileName) : nullptr;
}

void NiSourceTexture::SetPlatformFileName(const char* name)
{
    // m_pcFileName stays as it was, so a path found by a search never replaces the name that
    // SaveBinary writes.
    delete[] m_pcPlatformFileName;
    m_pcPlatformFileName = NiCopyText(name);
}

// --- streaming --------------------------------------------------------------------------------

void NiSourceTexture::LoadFormatPrefs(NiSceneStream& stream)
{
    // Held in a local because the number may need mapping. The order is layout, mip mapping,
    // alpha, as SaveFormatPrefs writes it.
    std::uint32_t layout = 0;
    stream.ReadU32(layout);
    stream.ReadU32(m_kFormatPrefs.m_eMipMapped);
    stream.ReadU32(m_kFormatPrefs.m_eAlphaFormat);
    // Older files numbered the default layout differently.
    const std::uint32_t version = stream.GetVersion();
    if (version < NiSceneStream::MakeVersion(3, 3, 0, 12))
    {
        if (layout == 4)
            layout = FormatPrefs::PIX_DEFAULT;
    }
    else if (version < NiSceneStream::MakeVersion(5, 0, 0, 1) && layout == 5)
    {
        layout = FormatPrefs::PIX_DEFAULT;
    }
    m_kFormatPrefs.m_ePixelLayout = layout;
}

void NiSourceTexture::SaveFormatPrefs(NiSceneStream& stream) const
{
    stream.WriteU32(m_kFormatPrefs.m_ePixelLayout);
    stream.WriteU32(m_kFormatPrefs.m_eMipMapped);
    stream.WriteU32(m_kFormatPrefs.m_eAlphaFormat);
}

void NiSourceTexture::LoadBinary(NiSceneStream& stream)
{
    // A shared texture may take this object's place in the stream's table below.
    NiRefPtr<NiObject> keepAlive(this);
    NiTexture::LoadBinary(stream);
    const bool external = stream.ReadBool();
    char* fileName = nullptr;
    bool hasLink = false;
    if (stream.GetVersion() >= kNamedLinkVersion)
    {
        fileName = stream.ReadString();
        hasLink = true;
    }
    else if (external)
    {
        fileName = stream.ReadString();
        m_spPixelData = nullptr;
    }
    else
    {
        hasLink = stream.ReadBool();
    }
    // The count tells link resolution whether a pixel link follows, so whichever texture
    // ends up in this block's slot takes exactly this block's links.
    stream.PushLinkCount(hasLink ? 1 : 0);
    if (hasLink)
        stream.ReadLinkID();
    // Names come before ShareByName, which searches by the platform name derived here.
    // SetFileNames makes its own copy, so the string read is freed right after.
    SetFileNames(fileName);
    delete[] fileName;
    if (m_pcFileName)
        ShareByName(stream, external);
    // The rest of the block is read into this object even if a shared texture has just taken its
    // slot, because the stream must still move past these fields.
    LoadFormatPrefs(stream);
    m_bStatic = stream.ReadBool();
    // For older files the flag keeps the value it had, false in a new texture.
    if (stream.GetVersion() >= kDirectLoadVersion)
        m_bDirectLoad = stream.ReadBool();
}

void NiSourceTexture::ShareByName(NiSceneStream& stream, bool external)
{
    // Only a texture of this very class can stand in: it resolves this block's links.
    const auto shareable = [this](NiObject* existing)
    { return existing && existing->GetTypeRecord() == GetTypeRecord(); };
    // A texture that is not external is looked up under its platform name as it stands, with no
    // file search.
    if (!external)
    {
        NiObject* existing = stream.LookupTexture(m_pcPlatformFileName, this);
        if (shareable(existing))
            stream.ReplaceCurrentObject(existing);
        else
            stream.RegisterTexture(m_pcPlatformFileName, this);
        return;
    }
    NiSearchPath& search = stream.GetSearchPath();
    search.SetFilePath(m_pcPlatformFileName);
    search.Reset();
    std::string candidate;
    // Candidates are tried in the search path's order, and the first one the stream already knows
    // under a shareable texture wins before any existing file is looked for.
    while (search.NextCandidate(candidate))
    {
        NiObject* existing = stream.LookupTexture(candidate.c_str(), this);
        if (shareable(existing))
        {
            SetPlatformFileName(candidate.c_str());
            stream.ReplaceCurrentObject(existing);
            return;
        }
    }
    // A missing file is no error: the texture keeps its name.
    if (search.FindExistingFile(candidate))
    {
        SetPlatformFileName(candidate.c_str());
        // Registering under the found path lets a later texture whose candidates include that path
        // share this one.
        stream.RegisterTexture(candidate.c_str(), this);
    }
}

void NiSourceTexture::ResolveLinks(NiSceneStream& stream)
{
    // The base's links were read first, so they have to be taken first.
    NiTexture::ResolveLinks(stream);
    // A null link leaves a shared texture's pixels alone.
    if (stream.NextLinkCount())
        if (NiPixelData* pixels = stream.NextLinkedObject<NiPixelData>())
            m_spPixelData = pixels;
}

void NiSourceTexture::AfterResolveLinks(NiSceneStream& stream)
{
    // A texture that cannot be prepared stays loaded, as the result is ignored here, unlike in
    // Create, which returns null. The engine lock is held only for the preparation.
    NiTexture::AfterResolveLinks(stream);
    if (g_bPrecache)
    {
        NiEngineLock lock;
        PrepareForRenderer();
    }
}

bool NiSourceTexture::RegisterForSave(NiSceneStream& stream)
{
    if (!NiTexture::RegisterForSave(stream))
        return false;
    if (m_spPixelData)
        m_spPixelData->RegisterForSave(stream);
    return true;
}

void NiSourceTexture::SaveBinary(NiSceneStream& stream)
{
    NiTexture::SaveBinary(stream);
    // True means there is no pixel copy and the image has to come from its file. Name and link are
    // written in either case, the layout LoadBinary expects from kNamedLinkVersion on.
    stream.WriteBool(!m_spPixelData);
    stream.WriteString(m_pcFileName);
    stream.WriteLinkIndex(m_spPixelData);
    SaveFormatPrefs(stream);
    stream.WriteBool(m_bStatic);
    stream.WriteBool(m_bDirectLoad);
}

bool NiSourceTexture::IsEqual(const NiObject* other) const
{
    if (!NiTexture::IsEqual(other))
        return false;
    const auto* texture = static_cast<const NiSourceTexture*>(other);
    // The platform name is left out, so the same texture found in two different directories can
    // still compare equal.
    return NiSameText(m_pcFileName, texture->m_pcFileName) &&
           SamePixels(m_spPixelData, texture->m_spPixelData) && m_kFormatPrefs == texture->m_kFormatPrefs &&
           m_bStatic == texture->m_bStatic && m_bDirectLoad == texture->m_bDirectLoad;
}

void NiSourceTexture::DescribeFields(NiViewerStringArray& strings) const
{
    NiTexture::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiSourceTexture"));
}
