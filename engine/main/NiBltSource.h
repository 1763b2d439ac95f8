#pragma once
// A bitmap the renderer copies straight to its target: from a file (looked for along the
// stream's search path) or from pixel data. The renderer hangs its own data off it. Every
// live blit source is on one process-wide list, which the renderer walks before a device
// reset.
#include <cstdint>

#include "engine/main/NiLiveList.h"
#include "engine/main/NiObject.h"
#include "engine/main/NiTexture.h"

class NiPixelData;

class NiBltSource : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    NiBltSource();
    ~NiBltSource() override;

    // Renderer data first, then level 0 of the pixel data, else 0.
    virtual std::uint32_t GetWidth() const;
    virtual std::uint32_t GetHeight() const;

    const char* GetFileName() const { return m_pcFileName; }
    const char* GetPlatformFileName() const { return m_pcPlatformFileName; }
    NiPixelData* GetPixelData() const;
    NiTexture::RendererData* GetRendererData() const { return m_pkRendererData; }
    // Takes ownership; the previous data is deleted.
    void SetRendererData(NiTexture::RendererData* data);

    // The list of every live blit source, oldest first. Walk it holding the list lock.
    static NiCriticalSection& GetListLock();
    static NiBltSource* GetListHead();
    NiBltSource* GetListNext() const;

    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    char* m_pcFileName = nullptr;
    char* m_pcPlatformFileName = nullptr;
    NiRefPtr<NiPixelData> m_spPixelData;
    NiTexture::RendererData* m_pkRendererData = nullptr;
    NiLiveList::Link m_kListLink;
};
