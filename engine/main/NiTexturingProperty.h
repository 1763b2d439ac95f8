#pragma once
// The textures the geometry below is drawn with, each in a fixed role (base, dark,
// detail, gloss, glow, bump, then any number of decals), with how each is addressed and
// filtered, which texture-coordinate set it reads and an optional transform of those
// coordinates; programmable shaders may add numbered shader maps. Maps belong to the
// property; their textures are shared.
#include <cstdint>

#include "engine/main/NiProperty.h"
#include "engine/main/NiPtrArray.h"
#include "engine/main/NiTexture.h"

class NiPixelData;
class NiTexMapTransform;

class NiTexturingProperty : public NiProperty
{
    NI_DECLARE_CLASS_INFO

public:
    enum MapIndex : std::uint32_t
    {
        BASE_INDEX = 0,
        DARK_INDEX = 1,
        DETAIL_INDEX = 2,
        GLOSS_INDEX = 3,
        GLOW_INDEX = 4,
        BUMP_INDEX = 5,
        DECAL_BASE = 6,
    };
    enum ClampMode : std::uint32_t
    {
        CLAMP_S_CLAMP_T = 0,
        CLAMP_S_WRAP_T = 1,
        WRAP_S_CLAMP_T = 2,
        WRAP_S_WRAP_T = 3,
    };
    enum FilterMode : std::uint32_t
    {
        FILTER_NEAREST = 0,
        FILTER_BILERP = 1,
        FILTER_TRILERP = 2,
        FILTER_NEAREST_MIPNEAREST = 3,
        FILTER_NEAREST_MIPLERP = 4,
        FILTER_BILERP_MIPNEAREST = 5,
    };

    class Map
    {
    public:
        Map() = default;
        // Takes a reference on texture and ownership of transform.
        Map(NiTexture* texture, std::uint32_t texCoord, std::uint32_t clamp = WRAP_S_WRAP_T,
            std::uint32_t filter = FILTER_BILERP, NiTexMapTransform* transform = nullptr);
        // Shares the texture; the copy gets a transform of its own.
        Map(const Map& other);
        Map& operator=(const Map&) = delete;
        virtual ~Map();

        // The record of a file; the texture's link id is queued on the stream.
        virtual void LoadBinary(NiSceneStream& stream);
        virtual void SaveBinary(NiSceneStream& stream) const;
        bool IsEqual(const Map& other) const;

        NiTexture* GetTexture() const { return m_spTexture; }
        void SetTexture(NiTexture* texture) { m_spTexture = texture; }
        std::uint32_t GetClampMode() const { return m_eClamp; }
        void SetClampMode(std::uint32_t clamp) { m_eClamp = clamp; }
        std::uint32_t GetFilterMode() const { return m_eFilter; }
        void SetFilterMode(std::uint32_t filter) { m_eFilter = filter; }
        std::uint32_t GetTextureIndex() const { return m_uiTexCoord; }
        void SetTextureIndex(std::uint32_t texCoord) { m_uiTexCoord = texCoord; }
        std::int16_t GetL() const { return m_sL; }
        std::int16_t GetK() const { return m_sK; }
        void SetLK(std::int16_t l, std::int16_t k);
        NiTexMapTransform* GetTextureTransform() const { return m_pkTransform; }
        // Takes ownership; the previous transform is deleted.
        void SetTextureTransform(NiTexMapTransform* transform);

        void DescribeFields(NiViewerStringArray& strings) const;

    private:
        NiRefPtr<NiTexture> m_spTexture;
        std::uint32_t m_eClamp = WRAP_S_WRAP_T;
        std::uint32_t m_eFilter = FILTER_BILERP;
        std::uint32_t m_uiTexCoord = 0;
        std::int16_t m_sL = 0;
        std::int16_t m_sK = -75;
        NiTexMapTransform* m_pkTransform = nullptr;
    };

    // The map of the bump role: luminance scale and offset and a 2 x 2 bump matrix.
    class BumpMap : public Map
    {
    public:
        BumpMap() = default;
        BumpMap(const BumpMap& other) = default;

        void LoadBinary(NiSceneStream& stream) override;
        void SaveBinary(NiSceneStream& stream) const override;
        bool IsEqual(const BumpMap& other) const;
        // The six values alone.
        bool SameValues(const BumpMap& other) const;
        void SaveValues(NiSceneStream& stream) const;

        float m_fLumaScale = 1.0f;
        float m_fLumaOffset = 0.0f;
        float m_fBumpMat00 = 0.5f;
        float m_fBumpMat01 = 0.0f;
        float m_fBumpMat10 = 0.0f;
        float m_fBumpMat11 = 0.5f;
    };

    // A numbered map for programmable shaders.
    class ShaderMap : public Map
    {
    public:
        ShaderMap() = default;
        ShaderMap(const ShaderMap& other) = default;

        void LoadBinary(NiSceneStream& stream) override;
        void SaveBinary(NiSceneStream& stream) const override;
        bool IsEqual(const ShaderMap& other) const;

        std::uint32_t m_uiID = 0;
    };

    // Apply mode 2, seven empty map entries, no shader maps.
    NiTexturingProperty();
    // A base map of a new source texture of pixels (default format preferences); the
    // map has no texture when the renderer cannot prepare one.
    explicit NiTexturingProperty(NiPixelData* pixels);
    ~NiTexturingProperty() override;

    int Type() const override { return TEXTURING; }

    std::uint32_t GetApplyMode() const { return m_eApplyMode; }
    void SetApplyMode(std::uint32_t mode) { m_eApplyMode = mode; }
    // Whether any map besides the base map is present (known after loading).
    bool IsMultiTexture() const { return m_bMultiTexture; }
    std::uint32_t GetDecalMapCount() const { return m_uiDecalCount; }

    // The map array by role index; entries may be null. Its end index is the map count.
    const NiPtrArray<Map>& GetMaps() const { return m_kMaps; }
    Map* GetMap(std::uint32_t index) const { return m_kMaps.GetAt(index); }
    // Takes ownership; a map it replaces is deleted. The array grows to hold index.
    void SetMap(std::uint32_t index, Map* map);
    Map* GetBaseMap() const { return GetMap(BASE_INDEX); }
    // Makes a default base map when there is none.
    void SetBaseMap(NiTexture* texture);
    // Makes an empty base map when there is none.
    void SetBaseFilterMode(std::uint32_t filter);
    // The bump role's values; null when the map there is absent or not a bump map.
    BumpMap* GetBumpMap() const;

    std::uint32_t GetShaderMapCount() const;
    ShaderMap* GetShaderMap(std::uint32_t index) const;
    // Takes ownership. Below the count a map is replaced (the old one deleted); beyond it
    // a null map is ignored and a real one stored after growing the array.
    void SetShaderTexture(std::uint32_t index, ShaderMap* map);

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    void DeleteMaps();

    std::uint32_t m_eApplyMode = 2;
    bool m_bMultiTexture = false;
    NiPtrArray<Map> m_kMaps;
    std::uint32_t m_uiDecalCount = 0;
    NiPtrArray<ShaderMap>* m_pkShaderMaps = nullptr;
};
