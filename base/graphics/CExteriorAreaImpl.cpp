/*
 * Builds, lights and draws what surrounds the terrain: a flat ground ring, a drifting cloud plane,
 * one or several panoramas and a skydome, all sized from the terrain's world size. Rebuild
 * releases the old pieces, resets the resource names, builds the enabled pieces and registers
 * Update as a timer callback that moves the clouds. Draw sets global shader constants and then
 * culls the pieces against the camera, so a constant has to be set before the Cull that uses it.
 * The flag m_bReady ties this together: the Release methods and the drawing do nothing without it,
 * so it is raised after a complete build and lowered after the release. The setters change names
 * and flags at any time and touch the scene where a piece is there to be changed.
 */
#include "base/graphics/CExteriorAreaImpl.h"

#include <algorithm>
#include <cmath>

#include "base/ai/AITime.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/DrawStepTrace.h"
#include "base/graphics/EShader.h"
#include "base/graphics/GlobalConstants.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/GroundSurfaceManager.h"
#include "base/graphics/GroundViewer.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/SceneWalkers.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/Callback.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriStrips.h"
#include "engine/main/NiWireframeProperty.h"

namespace
{
const char16_t* const kExtAreaLog = u"Source\\ExteriorArea";
const char16_t* const kEnvironment = u"environment";
const char16_t* const kGround = u"ground";

// Ring layout: the terrain's four corners, then 18 inner and 18 outer ring vertices.
constexpr int32 kRingSteps = 18;
constexpr int32 kInnerRing = 4;
constexpr int32 kOuterRing = kInnerRing + kRingSteps;
constexpr int32 kRingVertices = kOuterRing + kRingSteps;
// 18 fan triangles between the terrain corners and the inner ring, 4 that close the terrain's
// edges and 36 between the two rings, two a step. BuildGround sizes its index array by this
// number, so it has to change together with the loops there.
constexpr int32 kRingTriangles = 58;
// Ring segments each terrain corner fans over, in corner order.
constexpr int32 kCornerSegments[4] = {5, 4, 5, 4};

// The normal and the shadow-map shader of a piece.
struct PieceShaders
{
    uint32 normal, shadow;
};
constexpr PieceShaders kGroundShaders{kShaderExtArea, kShaderShadowMapGeneration_ExtAreaGround};
constexpr PieceShaders kCloudShaders{kShaderClouds, kShaderShadowMapGeneration_Clouds};
constexpr PieceShaders kPanoramaShaders{kShaderPanorama, kShaderShadowMapGeneration_Panorama};

// A colour set number above 1 falls back to set 0. The result refers into the light system's own
// table, so it follows later changes of the colours.
const NiColor& ExtAreaLight(const LightSystemImpl& lights, int32 part)
{
    return lights.m_akColorSets[lights.m_uiColorSet > 1 ? 0 : lights.m_uiColorSet][part];
}

float Unit(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// (ambient + diffuse × sunFactor) × dimmer, each channel within 0 .. 1, alpha 1.
NiColorA ExtAreaLightColor(float sunFactor)
{
    const LightSystemImpl& lights = *LIGHTSYSTEM();
    const NiColor& ambient = ExtAreaLight(lights, LightSystemImpl::COLOR_AMBIENT);
    const NiColor& diffuse = ExtAreaLight(lights, LightSystemImpl::COLOR_DIFFUSE);
    const float dimmer = lights.m_fDimmer;
    // With ambient 0.3, diffuse 0.8 and dimmer 1, a sun factor of 0.5 gives 0.7, while a factor of
    // 1 gives 1.1 and is cut to 1.
    return NiColorA(Unit(ambient.r * dimmer + diffuse.r * dimmer * sunFactor),
                    Unit(ambient.g * dimmer + diffuse.g * dimmer * sunFactor),
                    Unit(ambient.b * dimmer + diffuse.b * dimmer * sunFactor), 1.0f);
}

NiColorA DimmedPart(int32 part)
{
    // Unlike ExtAreaLightColor this does not clamp: a dimmer above 1 can lift a channel over 1.
    const LightSystemImpl& lights = *LIGHTSYSTEM();
    const NiColor& colour = ExtAreaLight(lights, part);
    return NiColorA(colour.r * lights.m_fDimmer, colour.g * lights.m_fDimmer, colour.b * lights.m_fDimmer, 1.0f);
}

// 0 until a terrain grid is made.
float TerrainWorldSize()
{
    return TerrainImpl::Exists() && TERRAINIMPL()->GetSize() > 0 ? TERRAINIMPL()->GetWorldSize() : 0.0f;
}

// The shader of that number on the subtree; false (the shader system logs) when missing.
bool AssignPieceShader(NiAVObject* piece, uint32 number)
{
    // A piece that was not built counts as success, so callers can pass the members without asking
    // which pieces exist.
    if (!piece)
        return true;
    NiShader* shader = SHADERSYSTEM()->GetShader(number);
    if (!shader)
        return false;
    SetShaderRecursive(piece, shader);
    return true;
}

void RefreshPiece(NiAVObject* piece)
{
    // Update brings the world transform and bound up to date, which PlaceGraphic reads right
    // afterwards; the other two calls hand changed properties and effects down to the geometry.
    piece->Update(0.0f);
    piece->RefreshProperties();
    piece->RefreshEffects();
}

void UnloadExtAreaResource(const WString& folder, const WString& name)
{
    // Pieces can be released when the graphic data is already gone; then there is nothing left to
    // unload.
    if (GraphicData::Exists() && !name.empty())
        GRAPHICDATA()->UnloadResource(folder, name, false);
}

// The "extarea" settings object, or none.
GameObjectPtr ExtAreaSettings()
{
    // Stays empty without the data system or the entry, so callers test the pointer before reading
    // variables from it.
    GameObjectPtr settings;
    if (DataImpl::Exists() && Config::Exists(u"extarea", kEnvironment))
        DATA()->GetEntryParameters(settings, DataEntryName(u"extarea"), DataFolderName(kEnvironment));
    return settings;
}

// The texture of the ground folder at a shader-map slot of the ring, or the neutral normal
// map when it is missing and a fallback is allowed.
bool SetRingMap(NiAVObject* ring, const WString& folder, const WString& name, uint32 slot, bool neutralFallback)
{
    // BuildGround fills four slots this way: 0 the ground texture, 1 the ice texture, 2 and 3
    // their normal maps. The fallback reports success, since the slot then holds a usable map.
    if (SetTextureByName(folder, name, ring, true, 0, slot))
        return true;
    if (!neutralFallback)
        return false;
    SetTextureRecursive(ring, GRAPHICDATA()->GetTexture(GraphicData::kNeutralNormalMap), true, 0, slot);
    return true;
}
} // namespace

const char* const CExteriorAreaImpl::kUpdateHandler = "CExteriorAreaImpl::Update";

CExteriorAreaImpl::CExteriorAreaImpl() = default;

CExteriorAreaImpl::~CExteriorAreaImpl()
{
    Shutdown();
}

CExteriorAreaImpl* EXTERIORAREA()
{
    return CExteriorAreaImpl::Instance();
}

bool CExteriorAreaImpl::Initialize(const float (&skyColor)[4])
{
    // The default is kept apart because Rebuild puts m_kSkyColor back to it, whatever colour was
    // set in between.
    m_kDefaultSkyColor = NiColorA(skyColor[0], skyColor[1], skyColor[2], skyColor[3]);
    m_kSkyColor = m_kDefaultSkyColor;
    m_kWeatherSkyColor = m_kDefaultSkyColor;
    return Rebuild();
}

bool CExteriorAreaImpl::Rebuild()
{
    // Has to come before the names are reset below: the Release methods unload by the names that
    // are still stored from the last build.
    Shutdown();
    const float s = TerrainWorldSize();
    m_fTerrainSize = s;
    // No terrain is not an error. The object stays not ready, so nothing is drawn and no timer
    // runs until a Rebuild finds a terrain.
    if (s == 0.0f)
        return true;
    // The outer radius of the ground ring, 3.5 times the terrain size, so the panorama stands
    // where the ground ends: a terrain of 1000 gives 3500.
    m_fSkyRadius = 2.0f * s * 1.75f;

    Config viewer(u"GroundViewer", u".");
    bool found = false;
    // Shutdown has just set this member to 1, so the default passed here is 1 and not the value of
    // an earlier build. A missing entry makes the whole Rebuild fail.
    m_fSurfaceIterations = viewer.GetValue<float>("surfaceiterationsperunit", &found, m_fSurfaceIterations);
    if (!found)
        return false;

    // The builders below read these names, so they are set first. BuildGround may still replace
    // the ground texture by the surface manager's current one.
    m_sGroundTexture = u"gras";
    m_sGroundFolder = kGround;
    m_sPanoramaTexture = u"panorama";
    m_sPanoramaFolder = kEnvironment;
    m_sSkydomeName = u"skydome";
    m_sSkydomeFolder = kEnvironment;
    m_bSkydomeUnknown = false;
    m_kSkyColor = m_kDefaultSkyColor;

    // A disabled piece is skipped and does not count as a failure; the first enabled piece that
    // cannot be built ends the Rebuild before the timer is registered.
    if ((m_bCloudsEnabled && !BuildClouds()) || (m_bGroundEnabled && !BuildGround()) ||
        (m_bPanoramaEnabled && !BuildPanorama()) || (m_bSkydomeEnabled && !BuildSkydome()))
        return false;

    GraphicRegisterTimerCallback(kUpdateHandler,
                                 NewCallback<MethodCallback1Param<CExteriorAreaImpl, bool, const EventData&>>(
                                     this, &CExteriorAreaImpl::Update),
                                 1);
    // Raised after the builders have run, so the ReleasePanorama at the head of BuildPanorama does
    // nothing during a Rebuild; Shutdown has already released the old pieces.
    m_bReady = true;
    return true;
}

void CExteriorAreaImpl::Shutdown()
{
    if (m_bReady)
    {
        GraphicUnregisterTimerCallback(kUpdateHandler);
        ReleaseGround();
        ReleaseClouds();
        ReleasePanorama();
        ReleaseSkydome();
    }
    // Dropping the property makes the next SetWireframe create a new one and attach it to the
    // pieces that exist then.
    m_spWireframe = nullptr;
    m_fSurfaceIterations = 1.0f;
    // Cleared after the Release methods, because each of them returns at once when the flag is
    // down.
    m_bReady = false;
}

// --- building the pieces -------------------------------------------------------------------------

bool CExteriorAreaImpl::BuildGround()
{
    // The mesh is a flat disc at height 0 with a hole the size of the terrain. Its inner ring has
    // radius 2s and its outer ring 3.5s around the terrain's centre. The shape takes over the
    // arrays allocated here, so they are not deleted in this method.
    const float s = m_fTerrainSize;
    const float ringRadius = 2.0f * s;
    const NiPoint3 centre(s / 2.0f, s / 2.0f, 0.0f);

    // The corners run counter-clockwise from (s, s), the same way round as the ring vertices. The
    // fans below rely on both orders.
    auto* positions = new NiPoint3[kRingVertices]{{s, s, 0.0f}, {0.0f, s, 0.0f}, {0.0f, 0.0f, 0.0f}, {s, 0.0f, 0.0f}};
    for (int32 k = 0; k < kRingSteps; ++k)
    {
        // 18 steps of 20 degrees make the full circle. The vertex at 360 degrees is not stored;
        // the index code wraps to the first one instead.
        const float angle = static_cast<float>(k) * 20.0f * 3.14159265f / 180.0f;
        const float c = std::cos(angle);
        const float d = std::sin(angle);
        positions[kInnerRing + k] = NiPoint3(centre.x + ringRadius * c, centre.y + ringRadius * d, 0.0f);
        positions[kOuterRing + k] =
            NiPoint3(centre.x + 1.75f * ringRadius * c, centre.y + 1.75f * ringRadius * d, 0.0f);
    }

    // The ring's texture extent follows the ground tiles' tiling; without tiles one repeat
    // per surface iteration and unit.
    const GroundViewer* viewer = GroundViewer::Exists() ? GROUNDVIEWER() : nullptr;
    const int32 v = viewer ? viewer->GetVerticesPerTileSide() : 0;
    const int32 t = viewer ? viewer->GetTilesPerSide() : 0;
    // Adding 0.5 before floor rounds to the nearest whole number of repeats a tile. With 1
    // iteration per unit, s = 1000, v = 17 and t = 10, 1000 × 17 / 160 = 106.25 becomes 106, and
    // the extent is 1060. The test of v and t also keeps the divisor from being 0.
    const float extent = v > 1 && t > 0 ? std::floor(m_fSurfaceIterations * s * static_cast<float>(v) /
                                                         static_cast<float>((v - 1) * t) +
                                                     0.5f) *
                                              static_cast<float>(t)
                                        : std::floor(m_fSurfaceIterations * s + 0.5f);
    auto* uv = new NiFloatPair[kRingVertices];
    auto* normals = new NiPoint3[kRingVertices];
    auto* colours = new NiColorA[kRingVertices];
    for (int32 i = 0; i < kRingVertices; ++i)
    {
        // u runs against x: 0 at x = s and the full extent at x = 0. Outside the terrain the
        // values simply run on below 0 and above the extent, so the pattern continues without a
        // seam at the terrain's edge.
        uv[i] = NiFloatPair((s - positions[i].x) / s * extent, positions[i].y / s * extent);
        normals[i] = NiPoint3(0.0f, 0.0f, 1.0f);
        // The alpha is 1 up to the inner ring and 0 at the outer one, so it falls off evenly
        // across the outer band.
        colours[i] = NiColorA(1.0f, 1.0f, 1.0f, i < kOuterRing ? 1.0f : 0.0f);
    }

    auto* triangles = new uint16[kRingTriangles * 3];
    uint16* out = triangles;
    auto add = [&out](int32 a, int32 b, int32 c) {
        *out++ = static_cast<uint16>(a);
        *out++ = static_cast<uint16>(b);
        *out++ = static_cast<uint16>(c);
    };
    // Wraps from the last inner vertex, 21, back to the first, 4.
    auto nextInner = [](int32 i) { return i + 1 < kOuterRing ? i + 1 : kInnerRing; };
    int32 inner = kInnerRing;
    for (int32 corner = 0; corner < 4; ++corner)
    {
        // The position on the ring is carried from corner to corner. Corner 0 fans over 0 to 100
        // degrees, corner 1 up to 180, corner 2 up to 280 and corner 3 up to 360, which is the
        // start again. The segment counts therefore have to add up to 18.
        for (int32 segment = 0; segment < kCornerSegments[corner]; ++segment, inner = nextInner(inner))
            add(corner, inner, nextInner(inner));
        // Closes the gap between two fans: one edge of the terrain joined to the ring vertex that
        // both fans share.
        add(corner, inner, (corner + 1) % 4);
    }
    // Joins the rings with two triangles for each of the 18 steps. Inner vertex i and outer vertex
    // i + 18 lie at the same angle.
    for (int32 i = kInnerRing; i < kOuterRing; ++i)
    {
        const int32 outer = i + kRingSteps;
        const int32 nextOuter = outer + 1 < kRingVertices ? outer + 1 : kOuterRing;
        add(i, outer, nextOuter);
        add(i, nextOuter, nextInner(i));
    }

    m_spGround = new NiTriShape(kRingVertices, positions, normals, colours, uv, 1, 0, kRingTriangles, triangles);
    m_spGround->AddProperty(new NiTexturingProperty);

    // A texture chosen through SetGroundTexture takes precedence over the terrain's current
    // surface.
    if (!m_bGroundTextureFixed && GroundSurfaceManager::Exists())
        m_sGroundTexture = GROUNDSURFACEMANAGER()->GetCurrentSurfaceName();
    // Both colour maps are required, and the build fails without either one. The normal maps below
    // can fall back to the neutral map.
    if (!SetRingMap(m_spGround, m_sGroundFolder, m_sGroundTexture, 0, false) ||
        !SetRingMap(m_spGround, m_sGroundFolder, u"ice", 1, false))
        return false;
    SetRingMap(m_spGround, m_sGroundFolder, m_sGroundTexture + u"_n", 2, true);
    const bool iceNormal = GRAPHICDATA()->HasEntry(m_sGroundFolder, u"ice_n");
    SetRingMap(m_spGround, m_sGroundFolder, iceNormal ? WString(u"ice_n") : WString(), 3, true);

    // The result is not passed on: a missing shader does not make the build fail.
    AssignPieceShader(m_spGround, kGroundShaders.normal);
    RefreshPiece(m_spGround);
    return true;
}

bool CExteriorAreaImpl::BuildClouds()
{
    Config weather(u"weather", u".");
    m_fCloudSizeFactor = weather.GetValue<float>("cloudsizefactor", nullptr, m_fCloudSizeFactor);

    // The plane reaches four terrain sizes to each side of the centre. With s = 1000 it spans
    // −3500 to 4500, and with 1 iteration per unit and a size factor of 1 the texture repeats 8000
    // × 0.04 = 320 times.
    const float c = m_fTerrainSize / 2.0f;
    const float h = 4.0f * m_fTerrainSize;
    const float lo = c - h;
    const float hi = c + h;
    const float repeat = m_fSurfaceIterations * h * 2.0f * 0.04f * m_fCloudSizeFactor;
    auto* positions = new NiPoint3[4]{{hi, lo, 2000.0f}, {lo, lo, 2000.0f}, {hi, hi, 2000.0f}, {lo, hi, 2000.0f}};
    // Two texture sets one after the other, four pairs each and both in vertex order: the first
    // tiles the clouds, the second stretches once over the whole plane.
    auto* uv = new NiFloatPair[8]{{0.0f, 0.0f},   {repeat, 0.0f}, {0.0f, repeat}, {repeat, repeat},
                                  {0.0f, 0.0f},   {1.0f, 0.0f},   {0.0f, 1.0f},   {1.0f, 1.0f}};
    // One strip of four vertices makes the two triangles. The vertex order has to stay a zigzag,
    // right, left, right, left, or the strip folds over itself.
    m_spClouds = new NiTriStrips(4, positions, nullptr, nullptr, uv, 2, 0, 2, 1, new uint16[1]{4},
                                 new uint16[4]{0, 1, 2, 3});
    m_spClouds->SetName("CloudPlane");
    m_spClouds->AddProperty(new NiTexturingProperty);
    // All three textures are required: cloud1 as a plain texture, cloud2 and the mask in the
    // shader-map slots 0 and 1.
    if (!SetTextureByName(kEnvironment, u"cloud1", m_spClouds, false, 0, 0) ||
        !SetTextureByName(kEnvironment, u"cloud2", m_spClouds, true, 0, 0) ||
        !SetTextureByName(kEnvironment, u"cloudmask", m_spClouds, true, 1, 1))
        return false;
    AssignPieceShader(m_spClouds, kCloudShaders.normal);
    RefreshPiece(m_spClouds);
    return true;
}

bool CExteriorAreaImpl::LoadGraphic(const WString& folder, const WString& name) const
{
    GraphicData* data = GRAPHICDATA();
    // A resource that is already loaded counts as success and is not loaded a second time.
    if (data->IsLoaded(folder, name, false) || data->LoadResource(folder, name, false))
        return true;
    ErrorAt(kExtAreaLog, __LINE__)->ErrorFormat(u"load graphic data (#/#) failed", folder, name);
    return false;
}

NiAVObject* CExteriorAreaImpl::PlaceGraphic(NiAVObject* root, float radius, uint32 shader) const
{
    // 0 leaves the shader to the caller, as BuildSkydome needs: it chooses between two after
    // reading the settings.
    if (shader)
        AssignPieceShader(root, shader);
    root->SetTranslate(NiPoint3(m_fTerrainSize / 2.0f, m_fTerrainSize / 2.0f, 0.0f));
    // The root belongs to a graphic data entry and may carry the scale of an earlier placement.
    // The bound is measured at scale 1, after the refresh, so that radius / bound is the whole
    // scale: radius 3500 and bound 50 give 70.
    root->SetScale(1.0f);
    RefreshPiece(root);
    const float bound = root->GetWorldBound().m_fRadius;
    // A graphic without extent keeps its own size.
    if (bound > 0.0f && std::isfinite(radius / bound))
        root->SetScale(std::fabs(radius / bound));
    root->Update(0.0f);
    return root;
}

bool CExteriorAreaImpl::BuildPanorama()
{
    // Matters when the panorama is built again while the object is ready: it empties m_Panoramas,
    // which would otherwise grow by a second set.
    ReleasePanorama();
    if (GameObjectPtr settings = ExtAreaSettings())
    {
        ErrorAt(kExtAreaLog, __LINE__)->Console(u"*** extarea.ini found");
        if (settings->HasVariable<STDvector<String>>("graphicarray") &&
            settings->HasVariable<STDvector<float>>("graphicsizex"))
        {
            ErrorAt(kExtAreaLog, __LINE__)->Console(u"*** extarea.ini entries found");
            const STDvector<String>& names = settings->GetVariable<STDvector<String>>("graphicarray");
            const STDvector<float>& sizes = settings->GetVariable<STDvector<float>>("graphicsizex");
            // Names and sizes belong together by index. Arrays of different length are not used at
            // all, and the standard panorama is loaded instead.
            if (names.size() == sizes.size())
            {
                ErrorAt(kExtAreaLog, __LINE__)->Console(u"*** extarea.ini entries are equal");
                for (std::size_t i = 0; i < names.size(); ++i)
                {
                    const WString name = ToWide(names[i]);
                    GraphicDataEntry* entry = GRAPHICDATA()->FindEntry(kEnvironment, name);
                    // One bad name costs only its own graphic; the rest of the list is still
                    // placed.
                    if (!entry || !LoadGraphic(kEnvironment, name) || !entry->GetRoot())
                        continue;
                    m_Panoramas.push_back(PlaceGraphic(entry->GetRoot(), sizes[i], kPanoramaShaders.normal));
                }
                // One placed graphic is enough. With none the method goes on to the standard
                // panorama, so m_spPanorama and the list are not both filled by one build.
                if (!m_Panoramas.empty())
                    return true;
            }
        }
    }

    ErrorAt(kExtAreaLog, __LINE__)->Console(u"no extarea.ini found or other failure - load standard panorama");
    if (!LoadGraphic(kEnvironment, u"panorama"))
        return false;
    GraphicDataEntry* entry = GRAPHICDATA()->FindEntry(kEnvironment, u"panorama");
    NiAVObject* root = entry ? entry->GetRoot() : nullptr;
    if (!root)
    {
        ErrorAt(kExtAreaLog, __LINE__)->ErrorFormat(u"load graphic data (#/#) failed", WString(kEnvironment),
                                                    WString(u"panorama"));
        return false;
    }
    m_spPanorama = PlaceGraphic(root, m_fSkyRadius, kPanoramaShaders.normal);
    // The panorama texture is chosen separately from the graphic, so that SetPanoramaTexture can
    // change it without loading the graphic again.
    SetTextureByName(m_sPanoramaFolder, m_sPanoramaTexture, m_spPanorama, false, 0, 0);
    return true;
}

bool CExteriorAreaImpl::BuildSkydome()
{
    // The flag is set by SetSkydome for a name without an entry. Asking it first avoids another
    // load and another error message for the same name.
    if (m_bSkydomeUnknown || !LoadGraphic(m_sSkydomeFolder, m_sSkydomeName))
        return false;
    GraphicDataEntry* entry = GRAPHICDATA()->FindEntry(m_sSkydomeFolder, m_sSkydomeName);
    NiAVObject* root = entry ? entry->GetRoot() : nullptr;
    if (!root)
    {
        ErrorAt(kExtAreaLog, __LINE__)->ErrorFormat(u"load graphic data (#/#) failed", m_sSkydomeFolder,
                                                    m_sSkydomeName);
        return false;
    }
    // A tenth larger than the panorama radius, so the dome lies behind the panorama: 3850 against
    // 3500 for a terrain of 1000.
    m_spSkydome = PlaceGraphic(root, m_fSkyRadius * 1.1f, 0);
    // Without the setting m_bAdvancedSky keeps its value. Draw uses it as well, to decide which
    // constants the dome gets.
    if (GameObjectPtr settings = ExtAreaSettings())
        if (settings->HasVariable<bool>("advancedshader"))
            m_bAdvancedSky = settings->GetVariable<bool>("advancedshader");
    AssignPieceShader(m_spSkydome, m_bAdvancedSky ? kShaderSkydome2 : kShaderSkydome);
    m_spSkydome->Update(0.0f);
    return true;
}

// --- releasing the pieces -----------------------------------------------------------------------

void CExteriorAreaImpl::ReleaseGround()
{
    if (!m_bReady)
        return;
    // The shape's reference goes first, then the textures it was using are unloaded.
    m_spGround = nullptr;
    for (const WString& name : {m_sGroundTexture, m_sGroundTexture + u"_n", WString(u"ice"), WString(u"ice_n")})
        UnloadExtAreaResource(m_sGroundFolder, name);
}

void CExteriorAreaImpl::ReleaseClouds()
{
    if (!m_bReady)
        return;
    m_spClouds = nullptr;
    for (const char16_t* name : {u"cloud1", u"cloud2", u"cloudmask"})
        UnloadExtAreaResource(kEnvironment, name);
}

void CExteriorAreaImpl::ReleasePanorama()
{
    if (!m_bReady)
        return;
    m_spPanorama = nullptr;
    UnloadExtAreaResource(kEnvironment, u"panorama");
    UnloadExtAreaResource(m_sPanoramaFolder, m_sPanoramaTexture);
    // The list is read from the settings again, since m_Panoramas holds scene objects and not
    // their names.
    if (GameObjectPtr settings = ExtAreaSettings())
        if (settings->HasVariable<STDvector<String>>("graphicarray"))
            for (const String& name : settings->GetVariable<STDvector<String>>("graphicarray"))
                UnloadExtAreaResource(kEnvironment, ToWide(name));
    m_Panoramas.clear();
}

void CExteriorAreaImpl::ReleaseSkydome()
{
    if (!m_bReady)
        return;
    m_spSkydome = nullptr;
    UnloadExtAreaResource(m_sSkydomeFolder, m_sSkydomeName);
}

// --- timer and drawing ---------------------------------------------------------------------------

bool CExteriorAreaImpl::Update(const EventData& /*event*/)
{
    const int32 speed = AITIME()->GetTimeSpeed();
    NiCamera* camera = CameraSystemImpl::Exists() ? CAMERASYSTEM()->GetMasterCamera() : nullptr;
    // The clouds stand still while the time speed is 0. The callback returns false on both of its
    // paths.
    if (!m_spClouds || speed == 0 || !camera)
        return false;
    // Part of the drift depends on weather and time speed, part is constant. Weather 0.5 at speed
    // 3 adds 0.00075 + 0.0002 = 0.00095 a call, and weather 0 still adds 0.0002.
    m_fCloudOffset += m_fWeather * 0.0005f * static_cast<float>(speed) + 0.0002f;
    float transform[16] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                           0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    // Elements 8 and 9 are the third row of the matrix, which shifts two-dimensional texture
    // coordinates. The first layer slides along u.
    transform[8] = m_fCloudOffset;
    SetGlobalConstant("TEX1_TRANSFORM", sizeof transform, transform);
    // The array is used again, so the first layer's shift is cleared. The second layer slides
    // along v, 1.5 times as fast, which keeps the two layers from moving as one.
    transform[8] = 0.0f;
    transform[9] = m_fCloudOffset * 1.5f;
    SetGlobalConstant("TEX2_TRANSFORM", sizeof transform, transform);
    m_spClouds->SetTranslate(NiPoint3(m_fTerrainSize / 2.0f, m_fTerrainSize / 2.0f,
                                      camera->GetWorldTranslate().z + 2000.0f));
    m_spClouds->Update(0.0f);
    return false;
}

void CExteriorAreaImpl::SetWeather(float weather)
{
    // Stored even when the sky is hidden, because Update takes the speed of the clouds from it.
    m_fWeather = weather;
    if (!m_bSkyVisible)
        return;
    const NiColorA& sky = m_kSkyColor;
    const float keep = 1.0f - weather;
    // Full weather halves the colour and makes alpha 1; weather 0 leaves the sky colour as it is.
    // At weather 0.5 a channel of 0.8 becomes 0.4 + 0.2 = 0.6 and an alpha of 0.4 becomes 0.2 +
    // 0.5 = 0.7.
    m_kWeatherSkyColor = NiColorA(sky.r * keep + sky.r * 0.5f * weather, sky.g * keep + sky.g * 0.5f * weather,
                                  sky.b * keep + sky.b * 0.5f * weather, sky.a * keep + weather);
}

bool CExteriorAreaImpl::DrawsSkyAndGround() const
{
    // Only pieces that exist cover the picture.
    return m_bReady && m_spSkydome && m_spGround && m_bSkydomeEnabled && m_bSkyVisible && m_bGroundEnabled &&
           m_bGroundVisible;
}

void CExteriorAreaImpl::Draw(NiCamera* camera, bool skyDome, bool panorama, bool clouds, bool ground)
{
    // Full sun for dome, clouds and a panorama drawn before the ground. DrawGround sets
    // LIGHT_COLOR again with its own factor, so the order of the pieces also decides which light
    // they see.
    SetGlobalColorConstant("LIGHT_COLOR", ExtAreaLightColor(1.0f));
    if (skyDome)
        drawsteps::Note("sky dome");
    if (skyDome && m_bReady && m_spSkydome && m_bSkyVisible && camera)
    {
        // The gradient colours and the weather value are set just for the advanced dome shader;
        // SKYDOME_COLOR is set for either one.
        if (m_bAdvancedSky)
        {
            SetGlobalColorConstant("Zenith", m_kZenithColor);
            SetGlobalColorConstant("Horizon", m_kHorizonColor);
        }
        SetGlobalColorConstant("SKYDOME_COLOR", m_kWeatherSkyColor);
        if (m_bAdvancedSky)
            SetGlobalFloatConstant("weather", m_fWeather);
        m_spSkydome->Cull(*camera);
    }
    if (clouds)
        drawsteps::Note("clouds");
    if (clouds && m_bReady && m_spClouds && m_bCloudsVisible && camera)
        m_spClouds->Cull(*camera);
    // The standard panorama is drawn before the ground, the graphics from the settings after it.
    const bool panoramaFirst = m_Panoramas.empty();
    if (panorama && panoramaFirst)
        DrawPanorama(camera);
    if (ground)
        DrawGround(camera);
    if (panorama && !panoramaFirst)
        DrawPanorama(camera);
}

void CExteriorAreaImpl::DrawGroundPieces(NiCamera* camera)
{
    DrawGround(camera);
}

void CExteriorAreaImpl::DrawGround(NiCamera* camera)
{
    drawsteps::Note("ground pieces");
    if (!m_bReady || !m_spGround || !m_bGroundVisible || !camera)
        return;
    const LightSystemImpl& lights = *LIGHTSYSTEM();
    // The sun factor is the downward part of the light's direction: z = −1 gives 1, z = −0.5 gives
    // 0.5. A direction that points upwards gives 0 and leaves the ambient light alone.
    NiColorA light = ExtAreaLightColor(std::max(0.0f, -lights.m_kMasterDirection.z));
    const int32 overlay = GroundViewer::Exists() ? GROUNDVIEWER()->m_iOverlayMode : GroundViewer::kNoOverlay;
    if (overlay != GroundViewer::kNoOverlay && overlay != 2 && GroundSurfaceManager::Exists())
    {
        const GroundSurfaceManager::BlendColors& blend = GROUNDSURFACEMANAGER()->GetBlendColors(overlay);
        // Each channel is dimmed by the larger of the overlay's two blend colours: light 0.8 with
        // blends 0.5 and 0.25 gives 0.4.
        light = NiColorA(light.r * std::max(blend.first.r, blend.second.r),
                         light.g * std::max(blend.first.g, blend.second.g),
                         light.b * std::max(blend.first.b, blend.second.b),
                         light.a * std::max(blend.first.a, blend.second.a));
    }
    SetGlobalColorConstant("LIGHT_COLOR", light);
    SetGlobalFloatConstant("TEX_BLEND_FACTOR", m_fBlendFactor);
    const float sun[3] = {lights.m_kMasterDirection.x, lights.m_kMasterDirection.y, lights.m_kMasterDirection.z};
    SetGlobalConstant("SUN_LIGHT_DIRECTION_WS", sizeof sun, sun);
    SetGlobalColorConstant("SUN_LIGHT_AMBIENT", DimmedPart(LightSystemImpl::COLOR_AMBIENT));
    SetGlobalColorConstant("SUN_LIGHT_DIFFUSE", DimmedPart(LightSystemImpl::COLOR_DIFFUSE));
    SetGlobalFloatConstant("GLOSSINESS", m_fGlossiness);
    const NiPoint3& eye = camera->GetWorldTranslate();
    const float position[3] = {eye.x, eye.y, eye.z};
    SetGlobalConstant("CAMERA_POS_WS", sizeof position, position);
    m_spGround->Cull(*camera);
}

void CExteriorAreaImpl::DrawPanorama(NiCamera* camera)
{
    drawsteps::Note("panorama");
    if (!m_bReady || !camera || !m_bPanoramaVisible)
        return;
    if (m_spPanorama)
        m_spPanorama->Cull(*camera);
    // Runs from the last graphic to the first, so the first name in the settings is drawn last.
    // The decrement inside the test lets the unsigned index end at 0 and copes with an empty list.
    for (std::size_t i = m_Panoramas.size(); i-- > 0;)
        m_Panoramas[i]->Cull(*camera);
}

// --- setters -----------------------------------------------------------------------------------------

bool CExteriorAreaImpl::SetGroundTexture(const WString& name, const WString& folder)
{
    // The name alone is compared: the same name with another folder changes nothing and returns
    // false.
    if (name.empty() || name == m_sGroundTexture)
        return false;
    // Has to happen before the members change, as the old texture is found by its old name and
    // folder.
    UnloadExtAreaResource(m_sGroundFolder, m_sGroundTexture);
    m_sGroundTexture = name;
    m_sGroundFolder = folder.empty() ? WString(kGround) : folder;
    m_bGroundTextureFixed = true;
    // Without a ground piece the choice is just remembered. The false returned here means that no
    // texture was set, not that the name was refused.
    if (!m_spGround)
        return false;
    const bool result = SetRingMap(m_spGround, m_sGroundFolder, m_sGroundTexture, 0, false);
    SetRingMap(m_spGround, m_sGroundFolder, m_sGroundTexture + u"_n", 2, true);
    // The gloss belongs to the surface, so it changes with the texture; DrawGround sends it to the
    // shader with the next picture.
    m_fGlossiness = GroundSurfaceManager::Exists()
                        ? GROUNDSURFACEMANAGER()->GetGlossiness(GROUNDSURFACEMANAGER()->GetSurfaceIndex(name))
                        : GroundSurfaceManager::kDefaultGlossiness;
    return result;
}

void CExteriorAreaImpl::SetPanoramaTexture(const WString& name, const WString& folder)
{
    if (name.empty())
        return;
    UnloadExtAreaResource(m_sPanoramaFolder, m_sPanoramaTexture);
    m_sPanoramaTexture = name;
    m_sPanoramaFolder = folder.empty() ? WString(kEnvironment) : folder;
    // Applies to the standard panorama; graphics placed from the settings keep their own textures.
    // Without a piece the name waits for the next BuildPanorama, but a Rebuild resets it.
    if (m_spPanorama)
        SetTextureByName(m_sPanoramaFolder, m_sPanoramaTexture, m_spPanorama, false, 0, 0);
}

bool CExteriorAreaImpl::SetSkydome(const WString& name, const WString& folder)
{
    if (name.empty())
        return false;
    UnloadExtAreaResource(m_sSkydomeFolder, m_sSkydomeName);
    m_sSkydomeName = name;
    m_sSkydomeFolder = folder.empty() ? WString(kEnvironment) : folder;
    // A location may name a dome the graphic data lacks: said once, and its sky has none.
    m_bSkydomeUnknown = !GraphicData::Exists() || !GRAPHICDATA()->FindEntry(m_sSkydomeFolder, m_sSkydomeName);
    // The old dome is dropped, so the sky does not keep showing the previous location's. The flag
    // holds until a later call names a known dome or Rebuild clears it.
    if (m_bSkydomeUnknown)
    {
        m_spSkydome = nullptr;
        ErrorAt(kExtAreaLog, __LINE__)
            ->ConsoleFormat(u"skydome (#/#) unknown: the sky is drawn without a dome", m_sSkydomeFolder,
                            m_sSkydomeName);
        return false;
    }
    return BuildSkydome();
}

void CExteriorAreaImpl::SetGroundEnabled(bool on)
{
    if (on == m_bGroundEnabled)
        return;
    // The flag is kept even when the object is not ready, and the next Rebuild acts on it. The
    // other three switches work the same way; setting the same value again neither releases nor
    // builds.
    m_bGroundEnabled = on;
    if (!on)
        ReleaseGround();
    else if (m_bReady)
        BuildGround();
}

void CExteriorAreaImpl::SetCloudsEnabled(bool on)
{
    if (on == m_bCloudsEnabled)
        return;
    m_bCloudsEnabled = on;
    if (!on)
        ReleaseClouds();
    else if (m_bReady)
        BuildClouds();
}

void CExteriorAreaImpl::SetPanoramaEnabled(bool on)
{
    if (on == m_bPanoramaEnabled)
        return;
    m_bPanoramaEnabled = on;
    if (!on)
        ReleasePanorama();
    else if (m_bReady)
        BuildPanorama();
}

void CExteriorAreaImpl::SetSkydomeEnabled(bool on)
{
    if (on == m_bSkydomeEnabled)
        return;
    m_bSkydomeEnabled = on;
    if (!on)
        ReleaseSkydome();
    else if (m_bReady)
        BuildSkydome();
}

// --- shaders and wireframe ------------------------------------------------------------------------

bool CExteriorAreaImpl::ApplyShaders()
{
    const uint32 sky = m_bAdvancedSky ? kShaderSkydome2 : kShaderSkydome;
    struct Piece
    {
        bool enabled;
        NiAVObject* object;
        uint32 shader;
    };
    // The normal shaders, whatever SetShadowMapShaders has set. Pieces that are disabled or not
    // built may stand in the list, as the loop passes over them.
    STDvector<Piece> pieces = {{m_bCloudsEnabled, m_spClouds, kCloudShaders.normal},
                               {m_bGroundEnabled, m_spGround, kGroundShaders.normal}};
    if (m_bPanoramaEnabled)
    {
        for (const NiRefPtr<NiAVObject>& panorama : m_Panoramas)
            pieces.push_back({true, panorama, kPanoramaShaders.normal});
        pieces.push_back({true, m_spPanorama, kPanoramaShaders.normal});
    }
    pieces.push_back({m_bSkydomeEnabled, m_spSkydome, sky});
    for (const Piece& piece : pieces)
    {
        if (!piece.enabled || !piece.object)
            continue;
        // Stops at the first missing shader: pieces earlier in the list have the new one by then,
        // later ones keep what they had.
        if (!AssignPieceShader(piece.object, piece.shader))
            return false;
        piece.object->RefreshProperties();
    }
    return true;
}

bool CExteriorAreaImpl::SetShadowMapShaders(bool on)
{
    if (on == m_bShadowShaders)
        return true;
    const bool all = AssignPieceShaders(on, on);
    // The state changes only when all pieces got their shader, so after a partial failure the same
    // call tries again instead of returning early.
    if (all)
        m_bShadowShaders = on;
    return all;
}

bool CExteriorAreaImpl::AssignPieceShaders(bool shadow, bool cloudsBeforePanoramas)
{
    auto pick = [shadow](const PieceShaders& shaders) { return shadow ? shaders.shadow : shaders.normal; };
    bool all = AssignPieceShader(m_spSkydome, shadow ? kShaderShadowMapGeneration
                                                     : (m_bAdvancedSky ? kShaderSkydome2 : kShaderSkydome));
    auto panoramas = [&]() {
        // The call stands before "&& all" on purpose: the other way round, one failure would skip
        // the remaining pieces. So each piece is tried and the result still tells of any failure.
        for (const NiRefPtr<NiAVObject>& panorama : m_Panoramas)
            all = AssignPieceShader(panorama, pick(kPanoramaShaders)) && all;
        all = AssignPieceShader(m_spPanorama, pick(kPanoramaShaders)) && all;
    };
    if (!cloudsBeforePanoramas)
        panoramas();
    all = AssignPieceShader(m_spClouds, pick(kCloudShaders)) && all;
    if (cloudsBeforePanoramas)
        panoramas();
    return AssignPieceShader(m_spGround, pick(kGroundShaders)) && all;
}

void CExteriorAreaImpl::SetWireframe(bool on)
{
    NiAVObject* pieces[] = {m_spGround, m_spClouds, m_spPanorama, m_spSkydome};
    // One property is shared by the pieces, so a single SetWireframe switches them together. An
    // existing wireframe property is removed first, so that the shared one takes its place.
    if (!m_spWireframe)
    {
        m_spWireframe = new NiWireframeProperty;
        for (NiAVObject* piece : pieces)
            if (piece)
            {
                piece->RemoveProperty(NiProperty::WIREFRAME);
                piece->AddProperty(m_spWireframe);
            }
    }
    m_spWireframe->SetWireframe(on);
    // Needed on each call, so that the geometry below the pieces takes up the changed property
    // state.
    for (NiAVObject* piece : pieces)
        if (piece)
            piece->RefreshProperties();
}
