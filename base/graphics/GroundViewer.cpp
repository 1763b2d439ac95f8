/*
 * Builds the tiled ground, keeps its tiles in step with the terrain, feeds the shaders their
 * global constants and draws the tile tree. Initialize settles the effect flags before Rebuild,
 * which needs them to choose texture sets and shaders. Rebuild registers the viewer with the
 * terrain's ground grid, so cell changes arrive through MarkTiles and become tile numbers in the
 * dirty sets. UpdateDirtyTiles works those sets off for tiles in view and raises m_bTilesChanged.
 * Draw reads that flag to choose between a full and a light update of the tree, after sending the
 * constants itself.
 */
#include "base/graphics/GroundViewer.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "base/gameobject/Config.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/CausticsFlipBook.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GlobalConstants.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GroundSurfaceManager.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/SceneWalkers.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiShaderRegistry.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriStrips.h"
#include "engine/main/NiTriStripsData.h"

namespace
{
// 0 becomes 1 and 9 becomes 5. From 2 upwards the tile code blends between terrain vertices
// instead of giving each tile vertex one surface.
uint16 ClampSubdivision(uint16 subdivision)
{
    return std::clamp<uint16>(subdivision, 1, 5);
}

// Sends a single byte, the size of a bool here, unlike the four-byte numbers the other constants
// carry.
void GroundBoolConstant(const char* name, bool value)
{
    SetGlobalConstant(name, 1, &value);
}

// The light's colour part times its dimmer, opaque.
NiColorA DimmedLight(const LightSystemImpl& lights, int32 part)
{
    // A colour set number above 1 falls back to set 0. With a red of 0.8 and a dimmer of 0.5 the
    // shader gets 0.4; alpha is not dimmed.
    const NiColor& colour = lights.m_akColorSets[lights.m_uiColorSet > 1 ? 0 : lights.m_uiColorSet][part];
    return NiColorA(colour.r * lights.m_fDimmer, colour.g * lights.m_fDimmer, colour.b * lights.m_fDimmer, 1.0f);
}

// Does nothing when the renderer is not the DX9 one or has no render state yet.
void SetFogEnableState(bool on)
{
    auto* renderer = NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
    if (renderer && renderer->GetRenderState())
        renderer->GetRenderState()->SetRenderState(D3DRS_FOGENABLE, on ? 1u : 0u);
}
} // namespace

GroundViewer::GroundViewer() = default;

GroundViewer::~GroundViewer()
{
    ReleaseTiles();
    m_DirtySurfaces.clear();
    m_DirtyHeights.clear();
    m_DirtyOverlay.clear();
    m_DirtyDeepSea.clear();
    // The grid holds a plain pointer to its marker, so it has to be withdrawn before this object
    // goes. The comparison leaves another marker alone if one has been registered since.
    if (TerrainImpl::Exists() && TERRAINIMPL()->m_kGroundGrid.GetTileMarker() == this)
        TERRAINIMPL()->m_kGroundGrid.SetTileMarker(nullptr);
}

// --- life cycle ---------------------------------------------------------------------------------

bool GroundViewer::ReadSettings()
{
    // Later calls keep the values already in the fields, including those changed by setters after
    // the first read.
    if (m_bSettingsRead)
        return true;
    m_fSurfaceIterationsPerUnit = 1.0f;
    bool deepSea = false;
    // With no read at all there is nothing that failed.
    bool found = true;
    if (Config::Exists(u"groundviewer", u"."))
    {
        Config config(u"groundviewer", u".");
        const struct
        {
            const char* key;
            float* value;
        } floats[] = {{"surfaceiterationsperunit", &m_fSurfaceIterationsPerUnit},
                      {"caustiterationfactor", &m_fCaustIterationFactor},
                      {"deepseafactor", &m_fDeepSeaFactor},
                      {"numcaustloopspersec", &m_fCaustLoopsPerSec}};
        // A key that is absent leaves the field's present value standing, which is also handed
        // over as the fallback for the read. All reads share one found flag.
        const auto readFloat = [&](int32 i) {
            if (config.HasValue<float>(floats[i].key))
                *floats[i].value = config.GetValue<float>(floats[i].key, &found, *floats[i].value);
        };
        // In the settings table's order.
        readFloat(0);
        readFloat(1);
        if (config.HasValue<bool>("deepseaeffectenabled"))
            deepSea = config.GetValue<bool>("deepseaeffectenabled", &found, deepSea);
        readFloat(2);
        if (config.HasValue<int32>("numcaustmaps"))
            m_iCaustMapCount = config.GetValue<int32>("numcaustmaps", &found, m_iCaustMapCount);
        readFloat(3);
    }
    // Without the key the flag is cleared, not kept: the first read overrides whatever
    // SetDeepSeaEffectEnabled chose before it.
    if (deepSea)
        m_uEffectFlags |= kShaderEffects;
    else
        m_uEffectFlags &= ~kShaderEffects;
    m_bSettingsRead = true;
    return found;
}

// Both shader versions must reach 2.0. This bit is one half of HasEffects; the other half,
// kShaderEffects, is the wish from the settings or the setter, so a wish on weaker hardware is
// remembered but has no effect.
void GroundViewer::UpdateShaderSupport()
{
    const GraphicSettings& settings = GetGraphicSettings();
    if (settings.vertexShaderVersion >= 2.0f && settings.pixelShaderVersion >= 2.0f)
        m_uEffectFlags |= kShaderSupport;
    else
        m_uEffectFlags &= ~kShaderSupport;
}

bool GroundViewer::Initialize(uint16 subdivision, bool normalMapMode)
{
    // Must come first: the caustics settings and the effect flag read here decide what Rebuild
    // creates.
    if (!ReadSettings())
        return false;
    m_bNormalMapMode = normalMapMode;
    m_usSubdivisionSetting = ClampSubdivision(subdivision);
    m_kWaterGroundColor = m_kDefaultWaterGroundColor;
    UpdateShaderSupport();
    // The focus system gets the clamped value, so that it matches the grid Rebuild sets up.
    FOCUSSYSTEM()->SetSubdivision(m_usSubdivisionSetting);
    return Rebuild();
}

bool GroundViewer::SetSubdivision(uint16 subdivision)
{
    if (subdivision == m_usSubdivisionSetting)
        return true;
    ReleaseTiles();
    m_usSubdivisionSetting = ClampSubdivision(subdivision);
    m_kWaterGroundColor = m_kDefaultWaterGroundColor;
    return Rebuild();
}

// Makes the whole ground anew for the current terrain size, subdivision and effect flags. The
// order matters: Setup creates the tiles, the per-tile lists are sized from their count, and the
// textures must exist before UpdateAllTiles, since UpdateTileSurfaces refuses a tile that has no
// blend map list. If Setup fails, the old tiles are already gone and the viewer stays
// uninitialized.
bool GroundViewer::Rebuild()
{
    ReleaseTiles();
    m_iPickShader = kShaderPickGroundTile + (HasEffects() ? 1 : 0);
    TerrainImpl* terrain = TERRAINIMPL();
    if (!Setup(terrain->GetWorldSize(), terrain->GetSize(), m_usSubdivisionSetting))
        return false;
    // -1 marks a tile whose surfaces have not been counted yet; SetupTileShader replaces it.
    m_TileGroupCounts.assign(static_cast<std::size_t>(GetTileCount()), -1);
    CreateNormals();
    CreateColors();
    // The second texture coordinate set is made only when the effects are on, which is why
    // switching them on later needs a rebuild.
    CreateTextureSets(HasEffects() ? 2 : 1);
    CreateTileTextures();
    m_iOverlayMode = kNoOverlay;
    // From here on the terrain reports its changed cells to this viewer.
    terrain->m_kGroundGrid.SetTileMarker(this);
    InvalidateAllTiles();
    InvalidateAllTiles();
    UpdateAllTiles();
    UpdateRootFully();
    // Set last, so that ReloadShaders and SetDeepSeaEffectEnabled leave a half-built ground alone.
    m_bInitialized = true;
    return true;
}

// A changed property takes effect on the tiles only after RefreshProperties has passed it down the
// tree, so the transform update alone would not be enough after new texturing properties were
// attached.
void GroundViewer::UpdateRootFully()
{
    NiRefPtr<NiNode> root = GetRoot();
    if (!root)
        return;
    root->Update(0.0f, true);
    root->RefreshProperties();
    root->RefreshEffects();
}

// Drops the viewer's own references to textures and properties, then the tiles themselves. The
// dirty sets are left as they are: UpdateAllTiles empties them at the end of a rebuild, and
// UpdateDirtyTiles does nothing while there are no tiles.
void GroundViewer::ReleaseTiles()
{
    m_TileGroupCounts.clear();
    m_SnowMaps.clear();
    m_SurfaceTextures.clear();
    m_SurfaceNormalTextures.clear();
    m_BlendTextures.clear();
    m_GlossinessTextures.clear();
    m_TexturingProperties.clear();
    Release();
    m_iPickShader = 0;
    m_bInitialized = false;
}

void GroundViewer::SetDeepSeaEffectEnabled(bool on)
{
    if (on == ((m_uEffectFlags & kShaderEffects) != 0))
        return;
    if (on)
        m_uEffectFlags |= kShaderEffects;
    else
        m_uEffectFlags &= ~kShaderEffects;
    // Checked again because HasEffects below needs the support bit as well as the wish.
    UpdateShaderSupport();
    // Switching off keeps the tiles as they are until the next rebuild.
    if (m_bInitialized && HasEffects())
        Rebuild();
}

void GroundViewer::SetNormalMapMode(bool on)
{
    m_bNormalMapMode = on;
    for (int32 tile = 0; tile < GetTileCount(); ++tile)
    {
        SurfaceMap surfaces;
        SnowMap snow;
        CollectTileSurfaces(tile, surfaces, snow);
        SetupTileShader(tile, surfaces);
    }
}

// Swaps only the shader of each tile; texture slots and blend maps stay. The recorded group count
// lets the normal shader be found again when the pass ends, without collecting the surfaces anew.
// A tile that fails does not stop the loop, it only turns the result to false.
bool GroundViewer::SetShadowMapPassMode(bool on)
{
    if (on == m_bShadowMapPassMode)
        return true;
    m_bShadowMapPassMode = on;
    bool all = true;
    for (int32 tile = 0; tile < GetTileCount(); ++tile)
    {
        NiRefPtr<NiTriStrips> geometry = GetTile(tile);
        NiShader* shader = SHADERSYSTEM()->GetShader(GetTileShader(GetTileGroupCount(tile)));
        if (!geometry || !shader || !NiShaderRegistry::ApplyShader(geometry, shader))
            all = false;
    }
    return all;
}

bool GroundViewer::RefreshAllTiles()
{
    bool all = true;
    // The update stands on the left of the && so that it still runs for the remaining tiles after
    // one has failed.
    for (int32 tile = 0; tile < GetTileCount(); ++tile)
        all = UpdateTileSurfaces(tile) && all;
    NiRefPtr<NiNode> root = GetRoot();
    return root && PrecacheGeometryRecursive(root, false) && all;
}

void GroundViewer::SetWaterGroundColor(float r, float g, float b)
{
    m_kWaterGroundColor = NiColorA(r, g, b, 1.0f);
}

// -1 stands both for a tile number out of range and for a tile not set up yet. GetTileShader turns
// it into 0, no shader, outside the shadow map pass.
int32 GroundViewer::GetTileGroupCount(int32 tile) const
{
    return tile >= 0 && static_cast<std::size_t>(tile) < m_TileGroupCounts.size()
               ? m_TileGroupCounts[static_cast<std::size_t>(tile)]
               : -1;
}

// --- dirty tiles --------------------------------------------------------------------------------

void GroundViewer::SetOverlayMode(int32 mode)
{
    m_iOverlayMode = mode;
    InvalidateAllTiles();
}

int32 GroundViewer::InvalidateAllTiles()
{
    const int32 count = GetTileCount();
    for (int32 tile = 0; tile < count; ++tile)
        for (std::set<int32>* dirty : {&m_DirtySurfaces, &m_DirtyHeights, &m_DirtyOverlay, &m_DirtyDeepSea})
            dirty->insert(tile);
    return count;
}

// Turns terrain cells into the tiles that hold them. A cell is column + row * n: with n = 65 and 4
// tiles per side, cell 1105 is column 0, row 17, which lies in bands 0 and 1 and so marks tile 0 +
// 1 * 4 = 4. Cells outside the terrain are skipped.
void GroundViewer::MarkCells(std::set<int32>& dirty, const CellSet& cells) const
{
    const int32 tiles = GetTilesPerSide();
    const int32 n = TERRAINIMPL()->GetSize();
    // Two vertex lines at least, as the loop below divides by n - 1.
    if (tiles < 1 || n < 2)
        return;
    // A flag per tile rather than a tree insert per cell: a whole-ground change names every cell.
    std::vector<uint8> marked(static_cast<std::size_t>(tiles) * static_cast<std::size_t>(tiles), 0);
    // The tile band of each vertex line, worked out once: columns and rows share it.
    std::vector<int32> band(static_cast<std::size_t>(n));
    for (int32 i = 0; i < n; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // The factor puts a vertex on the border between two tiles into the lower one.
        band[static_cast<std::size_t>(i)] = static_cast<int32>(std::floor(t * 0.9999999f * static_cast<float>(tiles)));
    }
    for (int32 cell : cells)
    {
        if (cell < 0 || cell >= n * n)
            continue;
        const int32 column = band[static_cast<std::size_t>(cell % n)];
        const int32 row = band[static_cast<std::size_t>(cell / n)];
        if (column >= 0 && column < tiles && row >= 0 && row < tiles)
            marked[static_cast<std::size_t>(column + row * tiles)] = 1;
    }
    // Going up through the tile numbers makes the end of the set a good hint for each insert.
    for (int32 tile = 0; tile < tiles * tiles; ++tile)
        if (marked[static_cast<std::size_t>(tile)])
            dirty.insert(dirty.end(), tile);
}

void GroundViewer::InvalidateSurfaces(const CellSet& cells)
{
    MarkCells(m_DirtySurfaces, cells);
}

void GroundViewer::InvalidateHeights(const CellSet& cells)
{
    MarkCells(m_DirtyHeights, cells);
}

void GroundViewer::InvalidateOverlay(const CellSet& cells)
{
    MarkCells(m_DirtyOverlay, cells);
}

// The way in for the terrain's ground grid, which knows the viewer only as its tile marker. A part
// other than these three is ignored.
void GroundViewer::MarkTiles(TilePart part, const CellSet& cells)
{
    if (part == kSurfaces)
        InvalidateSurfaces(cells);
    else if (part == kHeights)
        InvalidateHeights(cells);
    else if (part == kOverlay)
        InvalidateOverlay(cells);
}

// Brings each tile up to date whether or not it is marked or in view, so the marks have nothing
// left to say afterwards. The results of the single updates are not passed on.
bool GroundViewer::UpdateAllTiles()
{
    for (int32 tile = 0; tile < GetTileCount(); ++tile)
    {
        UpdateTileTexCoords(tile);
        UpdateTileGeometry(tile);
        UpdateTileOverlay(tile);
        UpdateTileSurfaces(tile);
    }
    m_DirtySurfaces.clear();
    m_DirtyHeights.clear();
    m_DirtyOverlay.clear();
    m_DirtyDeepSea.clear();
    return true;
}

bool GroundViewer::IsOutside(const NiGeometry& tile, const NiCamera& camera)
{
    const NiBoundSphere& bound = tile.GetWorldBound();
    // Only the side planes: near and far do not keep a tile stale.
    for (int32 plane = 2; plane < NiCamera::kPlaneCount; ++plane)
    {
        const NiPlaneEq& side = camera.GetCullingPlane(plane);
        // The left side is the signed distance of the bound's centre from the plane, negative on
        // the outside. With a radius of 10, a centre at -12 is wholly outside, while one at -8
        // still reaches in and the tile counts as visible.
        if (side.m_kNormal.Dot(bound.m_kCenter) - side.m_fConstant <= -bound.m_fRadius)
            return true;
    }
    return false;
}

// Works off the marks of tiles in view. A tile that is out of view or missing keeps its mark and
// is tried again on the next call, so a large change costs only what can be seen. Without a
// camera, visibility is not tested.
bool GroundViewer::UpdateDirtyTiles(NiCamera* camera)
{
    if (GetTileCount() == 0)
        return true;
    using Update = bool (GroundViewer::*)(int32);
    const struct
    {
        std::set<int32>* dirty;
        Update update;
        bool changesTiles;
    } passes[] = {{&m_DirtySurfaces, &GroundViewer::UpdateTileSurfaces, true},
                  {&m_DirtyOverlay, &GroundViewer::UpdateTileOverlay, true},
                  {&m_DirtyHeights, &GroundViewer::UpdateTileGeometry, true},
                  {&m_DirtyDeepSea, &GroundViewer::UpdateTileDeepSea, false}};
    for (const auto& pass : passes)
    {
        for (auto it = pass.dirty->begin(); it != pass.dirty->end();)
        {
            NiRefPtr<NiTriStrips> geometry = GetTile(*it);
            if (!geometry || (camera && IsOutside(*geometry, *camera)))
            {
                ++it;
                continue;
            }
            // Without the effects a deep-sea mark is simply dropped; Rebuild updates the tiles
            // when they are switched on.
            if (pass.update != &GroundViewer::UpdateTileDeepSea || HasEffects())
                (this->*pass.update)(*it);
            // The mark goes whatever the update returned, so a failing tile is not retried until
            // it is marked again. Erasing yields the next position, which keeps the loop valid.
            it = pass.dirty->erase(it);
            if (pass.changesTiles)
                m_bTilesChanged = true;
        }
    }
    return true;
}

// --- drawing ------------------------------------------------------------------------------------

void GroundViewer::UpdateShaderConstants(NiCamera* camera)
{
    const int32 fill = m_bWireFrame ? 2 : 3;
    SetGlobalConstant("GROUND_FILL_MODE", sizeof fill, &fill);
    SetGlobalColorConstant("WATERGROUND_COLOR", m_kWaterGroundColor);
    const LightSystemImpl& lights = *LIGHTSYSTEM();
    const float sun[3] = {lights.m_kMasterDirection.x, lights.m_kMasterDirection.y, lights.m_kMasterDirection.z};
    SetGlobalConstant("SUN_LIGHT_DIRECTION_WS", sizeof sun, sun);
    SetGlobalColorConstant("SUN_LIGHT_AMBIENT", DimmedLight(lights, LightSystemImpl::COLOR_AMBIENT));
    SetGlobalColorConstant("SUN_LIGHT_DIFFUSE", DimmedLight(lights, LightSystemImpl::COLOR_DIFFUSE));
    SetGlobalColorConstant("SUN_LIGHT_SPECULAR", DimmedLight(lights, LightSystemImpl::COLOR_SPECULAR));
    const GroundSurfaceManager::BlendColors& blend = GROUNDSURFACEMANAGER()->GetBlendColors(m_iOverlayMode);
    // Minimum and maximum are taken per channel, so they need not be either of the two colours:
    // (0.2, 0.8) and (0.5, 0.1) give a low of (0.2, 0.1) and a high of (0.5, 0.8).
    const NiColorA low(std::min(blend.first.r, blend.second.r), std::min(blend.first.g, blend.second.g),
                       std::min(blend.first.b, blend.second.b), std::min(blend.first.a, blend.second.a));
    const NiColorA high(std::max(blend.first.r, blend.second.r), std::max(blend.first.g, blend.second.g),
                        std::max(blend.first.b, blend.second.b), std::max(blend.first.a, blend.second.a));
    SetGlobalColorConstant("GROUND_BLEND_COLOR_MIN", low);
    SetGlobalColorConstant("GROUND_BLEND_COLOR_MAX", high);
    // The tile programs fog by these constants whatever the device's fog switch says: with
    // fog off they get a density of 0 (no exponential fog) and no linear fog.
    GroundBoolConstant("FogTypeLinear", m_bFogEnabled && m_iFogMode == 3);
    SetGlobalColorConstant("FOG_COLOR", m_kFogColor);
    SetGlobalFloatConstant("FOG_NEAR_DIST", m_fFogNear);
    SetGlobalFloatConstant("FOG_FAR_DIST", m_fFogFar);
    SetGlobalFloatConstant("FOG_DENSITY", m_bFogEnabled ? m_fFogDensity : 0.0f);
    // Each tile has its own texturing property, so a new caustics frame has to be put into the
    // slot tile by tile. The flip book is not touched while the effects are off.
    if (HasEffects() && CAUSTICSFLIPBOOK()->Update())
        for (int32 tile = 0; tile < GetTileCount(); ++tile)
            SetSlot(tile, kCausticsSlot, CAUSTICSFLIPBOOK()->GetCurrentTexture());
    SetGlobalFloatConstant("CAUST_ITERATION_FACTOR", m_fCaustIterationFactor);
    if (m_bNormalMapMode && camera)
    {
        const NiPoint3& position = camera->GetWorldTranslate();
        const float value[3] = {position.x, position.y, position.z};
        SetGlobalConstant("CAMERA_POS_WS", sizeof value, value);
    }
    // Needs the water-ground flag besides the two effect bits, the same test by which
    // GetTileShader chooses the deep-sea shaders.
    GroundBoolConstant("DEEPSEA_ENABLED", HasAllEffects());
}

// The constants are sent even when there is no root or camera to draw with. In that case
// m_bTilesChanged also stays set, so the full update is made up for on the next real draw.
void GroundViewer::Draw(NiCamera* camera)
{
    UpdateShaderConstants(camera);
    NiRefPtr<NiNode> root = GetRoot();
    if (!root || !camera)
        return;
    if (m_bTilesChanged)
    {
        UpdateRootFully();
        m_bTilesChanged = false;
    }
    else
        root->UpdateSelected(0.0f);
    // The tile programs compute fog from the constants sent above, so the device's own fog is kept
    // off while the tiles are drawn, or it would be applied on top. Afterwards it is set from
    // m_bFogEnabled.
    SetFogEnableState(false);
    root->Cull(*camera);
    SetFogEnableState(m_bFogEnabled);
}

GroundViewer* GROUNDVIEWER()
{
    return GroundViewer::Instance();
}
