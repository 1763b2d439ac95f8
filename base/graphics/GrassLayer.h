#pragma once
// Grass on the ground: small upright quads ("decals") standing on the terrain, several per
// cell, whose picture row follows the cell's shown surface. This base keeps what both kinds
// of grass share: the "decals" settings, the rows and decay switches of the surfaces, the
// decal texture, the eight random variants and the cells that grass-hiding objects cover.
// How the quads are grouped, updated and drawn is the business of the concrete layers.
#include <map>

#include "base/terrain/CellSet.h"
#include "base/utils/Types.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRefPtr.h"

class GameObject;
class NiCamera;
class NiSourceTexture;
class NiTriShape;

// One quad of grass standing on its two ground anchors.
struct GrassDecal
{
    int32 m_iCell = 0;
    float m_fAX = 0.0f, m_fAY = 0.0f, m_fAHeight = 0.0f;
    float m_fBX = 0.0f, m_fBY = 0.0f, m_fBHeight = 0.0f;
    float m_fSwayX = 0.0f, m_fSwayY = 0.0f;
    uint8 m_ucColumn = 0;
    uint8 m_ucPhase = 0;
    uint8 m_ucHeight = 0;
    uint8 m_ucRepeats = 0;
};

class GrassLayer
{
public:
    static constexpr uint32 kMaxVertices = 65535;
    static constexpr uint32 kVariants = 8;
    // Anchors sit this far below the ground so the quads' feet do not float on slopes.
    static constexpr float kSink = 2.0f;

    GrassLayer() = default;
    GrassLayer(const GrassLayer&) = delete;
    GrassLayer& operator=(const GrassLayer&) = delete;
    virtual ~GrassLayer();

    virtual bool Initialize(uint32 cells) = 0;
    virtual void Shutdown() = 0;
    virtual bool Prepare() = 0;
    virtual bool OnCellsChanged(int32 kind, const CellSet& cells) = 0;
    virtual bool Update(NiCamera* camera, float time) = 0;
    virtual void Draw(NiCamera* camera, bool shadows) = 0;
    virtual bool SetShadowMapPass(bool on) = 0;

    // A grounded obstacle that hides grass raises the count of the cells under its
    // footprint; its removal lowers those same cells, wherever the object went meanwhile.
    void OnObjectAdded(GameObject* object);
    void OnObjectRemoved(uint32 objectId);

    // The "decals" keys in order; the first missing one ends the reading with false and the
    // limits are applied only when all were found.
    bool ReadSettings(GameObject* settings, float cellSize, const WString& quality);
    // Rows -1 and decay on for every surface, then each surface's own "ground" object.
    bool ReadSurfaceSettings();
    // Settings, surfaces, the decal texture, the variants and zeroed occupancy.
    bool LoadDecals(uint32 cells);
    // Row height and columns from the texture's size; false for a texture of no height.
    bool SetTextureSize(uint32 width, uint32 height);
    // The eight variants of height, repeats and column, from the shared random source.
    void DrawVariants();
    // A new quad around p; the animated layer throws one draw away before the offsets.
    GrassDecal MakeDecal(int32 cell, float px, float py, bool discardDraw) const;
    // count quads around p appended to decals: the quads and draws of count MakeDecal calls,
    // their anchors' heights asked of the terrain in batches.
    void MakeDecals(int32 cell, float px, float py, bool discardDraw, uint32 count,
                    STDvector<GrassDecal>& decals) const;
    // 1 up to the fade start, falling to 0 at the hide distance; 1 when the two coincide.
    static float Fade(float distance, float fadeStart, float hide);
    // Fade start and hide distance scaled by the graphics system's distance factors.
    void GetDistances(float& fadeStart, float& hide) const;
    // Whether a cell grows grass at all, and the height scale of its quads.
    bool CellGrows(int32 cell, int32& row) const;
    float HeightScale(int32 cell, int32 row) const;
    // Positions and texture coordinates of a quad with the given top height.
    void WriteQuad(const GrassDecal& decal, int32 row, float top, NiPoint3 (&points)[4], NiFloatPair (&uv)[4]) const;
    void ReleaseTexture();
    // Whether any ground surface exists; updates do nothing without one.
    static bool HasSurfaces();
    // Geometry for quads quads (two triangles each, (0, 1, 2), (0, 2, 3)) with no active
    // vertices, white colours, the decal texture as base map and the shader of that number.
    NiTriShape* MakeShape(uint32 quads, bool normals, int32 shader) const;
    // The sun's ambient and diffuse colours for the grass shaders and the blend switch.
    static void SetLightConstants(bool alphaBlend);
    // MakeDecal's steps: the draws and anchors, then (the anchors' heights set) the sway.
    void DrawDecal(GrassDecal& decal, int32 cell, float px, float py, bool discardDraw) const;
    void FinishDecal(GrassDecal& decal) const;

    STDvector<int32> m_Occupancy;
    STDvector<int32> m_DecalRow;
    STDvector<bool> m_DecaySwitch;
    uint32 m_uRepeats = 0;
    uint32 m_uHeight = 100;
    uint32 m_uCellsPerNodeSide = 4;
    float m_fVariation = 50.0f;
    float m_fHideDistance = 3000.0f;
    float m_fFadeDistance = 2200.0f;
    float m_fRowHeight = 0.0f;
    float m_fSnowFade = 0.75f;
    float m_fInvSnowFade = 1.3333334f;
    bool m_bAnimate = true;
    bool m_bLoaded = false;
    bool m_bShadowPass = false;
    uint8 m_ucDensity = 4;
    uint32 m_uColumns = 0;
    uint32 m_uTextureSize = 128;
    float m_afColumn[kVariants] = {};
    float m_afRepeats[kVariants] = {};
    float m_afHeight[kVariants] = {};
    NiRefPtr<NiSourceTexture> m_spTexture;
    // The cells each hiding object covered when it was added.
    std::map<uint32, CellSet> m_HiddenBy;
};

// The terrain's ground height at (x, y), 0 without a terrain.
float GrassGroundHeight(float x, float y);
