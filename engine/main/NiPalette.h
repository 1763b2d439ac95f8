#pragma once
// The colour table of a palettized image: entries of red, green, blue and alpha bytes.
// Whoever changes the entries raises the revision, so the renderer uploads again.
#include <cstdint>

#include "engine/main/NiObject.h"

class NiPalette : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    struct Entry
    {
        std::uint8_t r;
        std::uint8_t g;
        std::uint8_t b;
        std::uint8_t a;
    };
    // What the renderer keeps for a palette; the palette deletes it.
    class RendererData
    {
    public:
        virtual ~RendererData() = default;
    };

    // No alpha, no entries.
    NiPalette();
    // Copies count entries (zeros when entries is null).
    NiPalette(bool alpha, std::uint32_t count, const Entry* entries);
    NiPalette(const NiPalette& other);
    // Drops the renderer data; the revision starts again at 1.
    NiPalette& operator=(const NiPalette& other);
    ~NiPalette() override;

    bool HasAlpha() const { return m_bAlpha; }
    void SetAlpha(bool alpha) { m_bAlpha = alpha; }
    std::uint32_t GetNumEntries() const { return m_uiEntries; }
    Entry* GetEntries() { return m_pkEntries; }
    const Entry* GetEntries() const { return m_pkEntries; }
    std::uint32_t GetRevision() const { return m_uiRevision; }
    void MarkAsChanged() { ++m_uiRevision; }
    RendererData* GetRendererData() const { return m_pkRendererData; }
    // Takes ownership; the old data is deleted.
    void SetRendererData(RendererData* data);

    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    void SetEntryCount(std::uint32_t count);
    // Lets the current renderer prepare the palette.
    void PrepareForRenderer();

    bool m_bAlpha = false;
    std::uint32_t m_uiEntries = 0;
    std::uint32_t m_uiRevision = 1;
    Entry* m_pkEntries = nullptr;
    RendererData* m_pkRendererData = nullptr;
};
