#pragma once
// Base of the engine's textures. A texture holds what the engine knows of an image (its
// format preferences and, in the kinds that have them, file names and pixels); the
// renderer hangs its own data off it. Textures are shared, never copied: cloning answers
// the texture itself. Every live texture is on one process-wide list, which the stream's
// name search and the renderer's purges walk under the list's lock.
#include <cstdint>

#include "engine/main/NiLiveList.h"
#include "engine/main/NiObjectNET.h"

class NiTexture : public NiObjectNET
{
    NI_DECLARE_CLASS_INFO

public:
    // How the renderer is asked to store the image, in the renderer's numbering.
    struct FormatPrefs
    {
        enum PixelLayout : std::uint32_t
        {
            PALETTIZED = 0,
            HIGH_COLOR_16 = 1,
            TRUE_COLOR_32 = 2,
            COMPRESSED = 3,
            BUMPMAP = 4,
            NO_SPECIFIC_LAYOUT = 5,
            PIX_DEFAULT = 6,
        };
        enum MipMapFlag : std::uint32_t
        {
            NO = 0,
            YES = 1,
            MIP_DEFAULT = 2,
        };
        enum AlphaFormat : std::uint32_t
        {
            NONE = 0,
            BINARY = 1,
            SMOOTH = 2,
            ALPHA_DEFAULT = 3,
        };

        FormatPrefs() = default;
        FormatPrefs(std::uint32_t pixelLayout, std::uint32_t mipMapped, std::uint32_t alphaFormat)
            : m_ePixelLayout(pixelLayout), m_eMipMapped(mipMapped), m_eAlphaFormat(alphaFormat)
        {
        }
        bool operator==(const FormatPrefs&) const = default;

        std::uint32_t m_ePixelLayout = PIX_DEFAULT;
        std::uint32_t m_eMipMapped = MIP_DEFAULT;
        std::uint32_t m_eAlphaFormat = ALPHA_DEFAULT;
    };

    // What a renderer keeps for a texture (or a blit source); the owner deletes it.
    class RendererData
    {
    public:
        virtual ~RendererData() = default;
        virtual std::uint32_t GetWidth() const = 0;
        virtual std::uint32_t GetHeight() const = 0;
    };

    ~NiTexture() override;

    virtual std::uint32_t GetWidth() const = 0;
    virtual std::uint32_t GetHeight() const = 0;

    const FormatPrefs& GetFormatPrefs() const { return m_kFormatPrefs; }
    void SetFormatPrefs(const FormatPrefs& prefs) { m_kFormatPrefs = prefs; }
    RendererData* GetRendererData() const { return m_pkRendererData; }
    // Takes ownership; the previous data is deleted.
    void SetRendererData(RendererData* data);

    // The list of every live texture, oldest first. Walk it holding the list lock.
    static NiCriticalSection& GetListLock();
    static NiTexture* GetListHead();
    NiTexture* GetListNext() const;

    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    NiTexture();

    FormatPrefs m_kFormatPrefs;

private:
    RendererData* m_pkRendererData = nullptr;
    NiLiveList::Link m_kListLink;
};
