#pragma once
// The ground of a location: the terrain cut into tiles (GraphicTiledGrid), each tile with
// its blend maps, surface textures, snow map and the ground shader for its number of
// three-surface groups, and per-vertex heights, normals, texture coordinates, overlay and
// deep-sea values. Changed cells mark tiles in four dirty sets; the visible ones are
// brought up to date once per tick. It sets the ground's global shader constants and draws
// its own tile tree, which is not part of the location's scene.
// Textures and blend maps are in GroundViewerTiles.cpp, vertex data in GroundViewerVertices.cpp.
#include <map>
#include <set>
#include <utility>

#include "base/graphics/GraphicTiledGrid.h"
#include "base/terrain/GroundTileMarker.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiRefPtr.h"

class NiCamera;
class NiGeometry;
class NiPixelData;
class NiPixelLayout;
class NiSourceTexture;
class NiTexture;
class NiTexturingProperty;

class GroundViewer : public GraphicTiledGrid, public Singleton<GroundViewer>, public IGroundTileMarker
{
public:
    // Effect flag bits.
    static constexpr uint32 kShaderSupport = 1u << 0;
    static constexpr uint32 kShaderEffects = 1u << 1;
    static constexpr uint32 kWaterGroundEffect = 1u << 2;
    static constexpr int32 kNoOverlay = 255;
    // Shader-map slots of a tile (the sixth blend map lives in kSixthBlendSlot, as slot 5
    // holds the shadow map).
    static constexpr uint32 kShadowSlot = 5;
    static constexpr uint32 kSnowMapSlot = 10;
    static constexpr uint32 kSurfaceSlot = 11;
    static constexpr uint32 kSnowSurfaceSlot = 41;
    static constexpr uint32 kCausticsSlot = 42;
    static constexpr uint32 kNormalSurfaceSlot = 43;
    static constexpr uint32 kSnowNormalSlot = 44;
    static constexpr uint32 kSurfaceNormalSlot = 45;
    static constexpr uint32 kGlossinessSlot = 75;
    static constexpr uint32 kSixthBlendSlot = 90;
    static constexpr int32 kMaxGroups = 10;

    // surface index -> the tile vertices showing it; (vertex, snow) by vertex.
    using SurfaceMap = std::map<int32, STDvector<int32>>;
    using SnowMap = STDvector<std::pair<int32, float>>;

    GroundViewer();
    ~GroundViewer() override;

    // --- life cycle -------------------------------------------------------------------------
    // The "groundviewer" settings once; false when the last read reported failure.
    bool ReadSettings();
    bool Initialize(uint16 subdivision, bool normalMapMode);
    bool Rebuild();
    void ReleaseTiles();
    bool SetSubdivision(uint16 subdivision);
    void SetDeepSeaEffectEnabled(bool on);
    void SetNormalMapMode(bool on);
    bool SetShadowMapPassMode(bool on);
    bool RefreshAllTiles();
    void SetWaterGroundColor(float r, float g, float b);
    // The location's choice ("watergroundfx") whether the ground under water takes the
    // water-ground effect.
    void SetWaterGroundEffect(bool on)
    {
        if (on)
            m_uEffectFlags |= kWaterGroundEffect;
        else
            m_uEffectFlags &= ~kWaterGroundEffect;
    }
    // The ground's shaders follow the scene's fog table mode: linear or exponential.
    void SetFogMode(bool linear)
    {
        m_iFogRenderState = 35;
        m_iFogMode = linear ? 3 : 1;
    }
    // Kept for the graphics system's shutdown and shader reload.
    void ReleaseResources() { ReleaseTiles(); }
    bool ReloadShaders() { return !m_bInitialized || RefreshAllTiles(); }

    // --- dirty tiles --------------------------------------------------------------------------
    // The overlay the tiles show (kNoOverlay: the ground's own colours), every tile marked to
    // be drawn afresh in it.
    void SetOverlayMode(int32 mode);
    int32 InvalidateAllTiles();
    void InvalidateSurfaces(const CellSet& cells);
    void InvalidateHeights(const CellSet& cells);
    void InvalidateOverlay(const CellSet& cells);
    void MarkTiles(TilePart part, const CellSet& cells) override;
    bool UpdateAllTiles();
    bool UpdateDirtyTiles(NiCamera* camera);
    const std::set<int32>& GetDirtySurfaceTiles() const { return m_DirtySurfaces; }
    const std::set<int32>& GetDirtyHeightTiles() const { return m_DirtyHeights; }
    const std::set<int32>& GetDirtyOverlayTiles() const { return m_DirtyOverlay; }
    const std::set<int32>& GetDirtyDeepSeaTiles() const { return m_DirtyDeepSea; }

    // --- drawing ------------------------------------------------------------------------------
    void UpdateShaderConstants(NiCamera* camera);
    void Draw(NiCamera* camera);

    // --- tile textures and blend maps (GroundViewerTiles.cpp) -----------------------------------
    bool CreateTileTextures();
    bool UpdateTileSurfaces(int32 tile);
    void CollectTileSurfaces(int32 tile, SurfaceMap& surfaces, SnowMap& snow) const;
    bool SetupTileShader(int32 tile, const SurfaceMap& surfaces);
    int32 GetTileShader(int32 groups) const;
    bool WriteBlendMaps(const SurfaceMap& surfaces, int32 tile);
    bool WriteSnowMap(int32 tile, const SnowMap& snow);
    static uint32 PackTexel(const NiPixelLayout& layout, const float (&weights)[4]);
    // The slot of a tile's k-th blend map.
    static uint32 BlendSlot(int32 group) { return group == 5 ? kSixthBlendSlot : static_cast<uint32>(group); }

    // --- tile vertex data (GroundViewerVertices.cpp) --------------------------------------------
    bool UpdateTileTexCoords(int32 tile);
    bool UpdateTileGeometry(int32 tile);
    bool UpdateTileOverlay(int32 tile);
    bool UpdateTileDeepSea(int32 tile);

    // --- what the tests and other systems read ---------------------------------------------------
    bool IsInitialized() const { return m_bInitialized; }
    bool HasSettingsRead() const { return m_bSettingsRead; }
    bool IsNormalMapMode() const { return m_bNormalMapMode; }
    bool IsShadowMapPassMode() const { return m_bShadowMapPassMode; }
    int32 GetBlendMapSize() const { return m_iBlendMapSize; }
    int32 GetTileGroupCount(int32 tile) const;
    NiTexturingProperty* GetTileTexturing(int32 tile) const;
    const STDvector<NiRefPtr<NiSourceTexture>>* GetBlendMaps(int32 tile) const;
    const STDvector<NiRefPtr<NiSourceTexture>>* GetGlossinessTextures(int32 tile) const;
    NiSourceTexture* GetSnowMap(int32 tile) const;

    // --- settings and public fields ---------------------------------------------------------------
    float m_fBlendTexelOffset = 0.0f;
    float m_fBlendTexelEnd = 1.0f;
    float m_fSurfaceIterationsPerUnit = 1.0f;
    float m_fCaustIterationFactor = 4.0f;
    bool m_bWireFrame = false;
    uint32 m_uEffectFlags = 0;
    float m_fDeepSeaFactor = 0.001f;
    int32 m_iCaustMapCount = 0;
    float m_fCaustLoopsPerSec = 1.0f;
    int32 m_iOverlayMode = kNoOverlay;
    NiColorA m_kWaterGroundColor{0.0f, 0.5f, 0.75f, 1.0f};
    NiColorA m_kDefaultWaterGroundColor{0.0f, 0.5f, 0.75f, 1.0f};
    int32 m_iPickShader = 0;
    int32 m_iFogRenderState = 35;
    int32 m_iFogMode = 1;
    NiColorA m_kFogColor{0.0f, 0.0f, 0.0f, 0.0f};
    float m_fFogNear = 0.0f;
    float m_fFogFar = 10000.0f;
    float m_fFogDensity = 0.0f;
    bool m_bFogEnabled = false;
    bool m_bUseShadowMap = true;
    // The depth-map pass is being drawn.
    bool m_bDepthMapPassMode = false;

private:
    using TextureList = STDvector<NiRefPtr<NiSourceTexture>>;

    bool HasEffects() const { return (m_uEffectFlags & (kShaderSupport | kShaderEffects)) == (kShaderSupport | kShaderEffects); }
    bool HasAllEffects() const { return HasEffects() && (m_uEffectFlags & kWaterGroundEffect); }
    void UpdateShaderSupport();
    void MarkCells(std::set<int32>& dirty, const CellSet& cells) const;
    // Whether a camera's side planes leave the tile's world bound outside.
    static bool IsOutside(const NiGeometry& tile, const NiCamera& camera);
    // The snow maps, blend maps and glossiness textures share one kind of texture.
    static NiRefPtr<NiSourceTexture> NewBlendTexture(int32 size);
    void SetSlot(int32 tile, uint32 slot, NiTexture* texture);
    // The tile's terrain cell indices, or null when they do not match its vertex count.
    const int32* TileCells(int32 tile) const;
    // A tile and its geometry data's vertex count, or false with the error logged at line.
    bool TileReady(int32 tile, int32 line);
    void UpdateRootFully();

    bool m_bTilesChanged = false;
    STDvector<TextureList> m_BlendTextures;
    STDvector<TextureList> m_GlossinessTextures;
    TextureList m_SnowMaps;
    std::map<int32, NiRefPtr<NiSourceTexture>> m_SurfaceTextures;
    STDvector<NiRefPtr<NiTexturingProperty>> m_TexturingProperties;
    std::map<int32, NiRefPtr<NiSourceTexture>> m_SurfaceNormalTextures;
    int32 m_iBlendMapSize = 2;
    std::set<int32> m_DirtySurfaces;
    std::set<int32> m_DirtyHeights;
    std::set<int32> m_DirtyOverlay;
    std::set<int32> m_DirtyDeepSea;
    uint16 m_usSubdivisionSetting = 1;
    bool m_bNormalMapMode = false;
    bool m_bShadowMapPassMode = false;
    bool m_bSettingsRead = false;
    bool m_bInitialized = false;
    STDvector<int32> m_TileGroupCounts;
    // Kept between tile updates, so that a tile's surfaces cost no allocation once seen.
    SurfaceMap m_ScratchSurfaces;
    SnowMap m_ScratchSnow;
};

GroundViewer* GROUNDVIEWER();
