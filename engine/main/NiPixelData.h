#pragma once
// An image in system memory: pixel bytes in one layout, an optional palette and a chain
// of mip-map levels. Level i is max(width >> i, 1) by max(height >> i, 1); all levels
// lie in one block, level 0 first, each row by row from the top. Whoever changes the
// pixels raises the revision, so the renderer uploads again.
#include <cstdint>

#include "engine/main/NiObject.h"
#include "engine/main/NiPalette.h"
#include "engine/main/NiPixelLayout.h"

class NiPixelData : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    // The longest chain held (edges up to 16384 pixels).
    static constexpr std::uint32_t kMaxLevels = 15;

    // Default layout, no palette, no levels.
    NiPixelData();
    // levels 0 asks for the full chain. More than kMaxLevels levels, or a size the
    // 32-bit offsets cannot hold, gives no levels. Pixels are not initialised.
    NiPixelData(std::uint32_t width, std::uint32_t height, const NiPixelLayout& layout, std::uint32_t levels);
    // Same layout, levels and bytes; a copy of the palette; revision 1.
    NiPixelData(const NiPixelData& other);
    NiPixelData& operator=(const NiPixelData&) = delete;
    ~NiPixelData() override;

    // 0 when either edge is 0, 1 when either is not a power of two, else the full chain.
    static std::uint32_t ComputeLevelCount(std::uint32_t width, std::uint32_t height);
    // Bytes of a w x h level in layout.
    static std::uint64_t ComputeLevelSize(const NiPixelLayout& layout, std::uint32_t width, std::uint32_t height);

    const NiPixelLayout& GetLayout() const { return m_kLayout; }
    NiPalette* GetPalette() const { return m_spPalette; }
    void SetPalette(NiPalette* palette) { m_spPalette = palette; }

    std::uint32_t GetLevelCount() const { return m_uiLevels; }
    std::uint32_t GetBytesPerPixel() const { return m_uiBytesPerPixel; }
    // Level accessors expect level < GetLevelCount().
    std::uint32_t GetWidth(std::uint32_t level = 0) const { return m_puiWidth[level]; }
    std::uint32_t GetHeight(std::uint32_t level = 0) const { return m_puiHeight[level]; }
    std::uint32_t GetOffset(std::uint32_t level) const { return m_puiOffset[level]; }
    std::uint32_t GetLevelSize(std::uint32_t level) const { return m_puiOffset[level + 1] - m_puiOffset[level]; }
    // Bytes of all levels.
    std::uint32_t GetTotalSize() const { return m_uiLevels ? m_puiOffset[m_uiLevels] : 0; }
    std::uint8_t* GetPixels(std::uint32_t level = 0) { return m_pucPixels + (m_uiLevels ? m_puiOffset[level] : 0); }
    const std::uint8_t* GetPixels(std::uint32_t level = 0) const
    {
        return m_pucPixels + (m_uiLevels ? m_puiOffset[level] : 0);
    }
    // The address of a pixel; null for compressed layouts. Unchecked.
    std::uint8_t* GetPixel(std::uint32_t x, std::uint32_t y, std::uint32_t level = 0);

    std::uint32_t GetRevision() const { return m_uiRevision; }
    void MarkAsChanged() { ++m_uiRevision; }

    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    // Lays out the levels of width x height in the current layout and allocates the
    // block; false (and no levels) when they do not fit.
    bool Allocate(std::uint32_t width, std::uint32_t height, std::uint32_t levels);
    void Free();

    NiPixelLayout m_kLayout;
    NiRefPtr<NiPalette> m_spPalette;
    // One allocation: the pixels (rounded up to 4 bytes), the widths, the heights and
    // the offsets (levels + 1 entries; the last is the total size).
    std::uint8_t* m_pucPixels = nullptr;
    std::uint32_t* m_puiWidth = nullptr;
    std::uint32_t* m_puiHeight = nullptr;
    std::uint32_t* m_puiOffset = nullptr;
    std::uint32_t m_uiLevels = 0;
    std::uint32_t m_uiBytesPerPixel = 0;
    std::uint32_t m_uiRevision = 1;
};
