/*
 * Draws the water as a four-vertex quad, or as a custom mesh in its place, and feeds its shader.
 * Initialize builds the quad and reserves a stretch of the random sequence; the noise and normal
 * maps are made later by LoadNormalMaps, which Draw also calls. Each Draw places the current
 * geometry, hands it the reflection and normal maps, publishes the active WaterSettings values,
 * light and camera as global shader constants, and then culls it against the camera. m_spCurrent
 * is what gets drawn, while m_bCustomMesh tells whether that is the quad, whose vertices may be
 * rewritten, or a foreign mesh, which is only moved in height.
 */
#include "base/graphics/WaterSurface.h"

#include <cmath>

#include "base/graphics/CShaderSystem.h"
#include "base/graphics/DrawStepTrace.h"
#include "base/graphics/EShader.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/MirrorWater.h"
#include "base/graphics/SceneWalkers.h"
#include "base/graphics/WaterSettings.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiBoundSphere.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiNode.h"
#include "engine/particles/NiParticleSystem.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPixelLayout.h"
#include "engine/main/NiRandom.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriStrips.h"
#include "engine/main/NiTriStripsData.h"

namespace
{
constexpr uint16 kWaterBlend = 0x00ED;
// Clears bits 1, 4 and 8 and leaves the rest, so that after kWaterBlend is set the low byte is
// exactly 0xED and bits 9 to 15 keep the mesh's own values. For example 0x13FF becomes 0x12ED.
constexpr uint16 kWaterBlendKeep = 0xFEED;
constexpr uint32 kApplyReplace = 0;
constexpr uint32 kNoiseSize = 256;
constexpr const char16_t* kWaterFolder = u"environment";

// Null when there is no shader system; ApplyShader then leaves the object's shader as it is.
NiShader* WaterShader(bool reflection)
{
    if (!CShaderSystem::Exists())
        return nullptr;
    return SHADERSYSTEM()->GetShader(reflection ? kShaderWaterReflection : kShaderReflection);
}

// Blending on (source alpha, inverse source alpha) and the texture replacing the colour,
// below every geometry of a water mesh; particle systems keep theirs.
void PrepareWaterMesh(NiAVObject* object)
{
    // Particle systems are geometries too, so they must be turned away before the geometry cast
    // below. The null test also covers empty child places of a node.
    if (!object || NiDynamicCast<NiParticleSystem>(object))
        return;
    if (auto* node = NiDynamicCast<NiNode>(object))
    {
        for (uint32 i = 0; i < node->GetArrayCount(); ++i)
            PrepareWaterMesh(node->GetAt(i));
        return;
    }
    auto* geometry = NiDynamicCast<NiGeometry>(object);
    if (!geometry)
        return;
    // An existing property is changed in place and a new one is added only where the geometry has
    // none, so the mesh's other settings survive.
    auto* alpha = static_cast<NiAlphaProperty*>(geometry->GetProperty(NiProperty::ALPHA));
    if (!alpha)
    {
        alpha = new NiAlphaProperty;
        geometry->AddProperty(alpha);
    }
    alpha->SetFlags(static_cast<uint16>((alpha->GetFlags() & kWaterBlendKeep) | kWaterBlend));
    auto* texturing = static_cast<NiTexturingProperty*>(geometry->GetProperty(NiProperty::TEXTURING));
    if (!texturing)
    {
        texturing = new NiTexturingProperty;
        geometry->AddProperty(texturing);
    }
    texturing->SetApplyMode(kApplyReplace);
}

NiRefPtr<NiTexture> LoadWaterTexture(const char16_t* name)
{
    if (!GraphicData::Exists())
        return nullptr;
    return static_cast<NiTexture*>(GRAPHICDATA()->AcquireTexture(kWaterFolder, name).Get());
}

// Null for an object that isn't itself a geometry, such as a node, as well as for a geometry
// without the property; callers must test the result.
NiTexturingProperty* WaterTexturing(NiAVObject* object)
{
    auto* geometry = NiDynamicCast<NiGeometry>(object);
    return geometry ? static_cast<NiTexturingProperty*>(geometry->GetProperty(NiProperty::TEXTURING)) : nullptr;
}

// Makes a new map object on each call and stores the index in it as its ID, so that slot and ID
// agree.
void SetWaterShaderMap(NiTexturingProperty& texturing, uint32 index, NiTexture* texture)
{
    auto* map = new NiTexturingProperty::ShaderMap;
    map->SetTexture(texture);
    map->m_uiID = index;
    texturing.SetShaderTexture(index, map);
}
} // namespace

// ReadDefaults needs the built-in values beneath it, and ApplyDefaults must come last or the
// active set would miss the configured values.
WaterSurface::WaterSurface()
{
    WaterSettings::ResetDefaults();
    WaterSettings::ReadDefaults();
    WaterSettings::ApplyDefaults();
}

WaterSurface::~WaterSurface()
{
    Release();
}

bool WaterSurface::Initialize()
{
    // The noise takes its draws from here on, whenever it is made: the draws after it stay
    // where they were.
    m_uNoiseState = NiRandom::State();
    // Skips exactly the draws MakeNoise will take: two for each of 256 x 256 texels, 131072 in
    // all. If MakeNoise ever draws a different number, this count must change with it, or later
    // random results would overlap the noise or shift.
    for (uint32 i = 0; i < 2 * kNoiseSize * kNoiseSize; ++i)
        NiRandom::Next();
    m_bNormalMapsPending = true;
    BuildQuad();
    // A custom mesh set before this call stays current; the quad is then only kept ready.
    if (!m_bCustomMesh)
        m_spCurrent = m_spQuad.Get();
    return true;
}

// Replays the stretch of random numbers Initialize skipped, then puts the generator back where it
// was. Making the noise late therefore doesn't disturb any other user of the sequence.
void WaterSurface::MakeNoise()
{
    const uint32 resume = NiRandom::State();
    NiRandom::Seed(m_uNoiseState);
    // Two random bytes a texel, in red and green.
    NiRefPtr<NiPixelData> pixels = new NiPixelData(kNoiseSize, kNoiseSize, NiPixelLayout::Rgba8888, 1);
    uint8* texels = pixels->GetPixels();
    for (uint32 i = 0; i < kNoiseSize * kNoiseSize; ++i)
    {
        texels[4 * i] = static_cast<uint8>(NiRandom::Next());
        texels[4 * i + 1] = static_cast<uint8>(NiRandom::Next());
        texels[4 * i + 2] = 0;
        texels[4 * i + 3] = 0;
    }
    // Without this, the draws that follow would continue from the end of the noise stretch and
    // repeat numbers already handed out.
    NiRandom::Seed(resume);
    m_spNoise = NiSourceTexture::Create(pixels).Get();
    // The quad's shader map 0 waits for it.
    if (NiTexturingProperty* texturing = WaterTexturing(m_spQuad))
        if (NiTexturingProperty::ShaderMap* map = texturing->GetShaderMap(0))
            map->SetTexture(m_spNoise);
}

void WaterSurface::LoadNormalMaps()
{
    // The flag is raised by Initialize and dropped here and in Release, so repeated calls cost
    // nothing and a call after Release loads nothing until Initialize runs again.
    if (!m_bNormalMapsPending)
        return;
    m_bNormalMapsPending = false;
    MakeNoise();
    m_spBaseNormal = LoadWaterTexture(u"w_normal");
    m_spNormal1 = LoadWaterTexture(u"water_n1");
    m_spNormal2 = LoadWaterTexture(u"water_n2");
}

// The vertices start at zero because Draw writes the real corners every frame. Those corners run
// round the rectangle, so the strip order 0, 1, 3, 2 is needed to zigzag across it: its two
// triangles are 0-1-3 and 1-3-2, which together cover the whole area.
void WaterSurface::BuildQuad()
{
    auto* positions = new NiPoint3[4]{};
    auto* uvs = new NiFloatPair[4]{};
    auto* lengths = new uint16[1]{4};
    auto* strip = new uint16[4]{0, 1, 3, 2};
    m_spQuad = new NiTriStrips(4, positions, nullptr, nullptr, uvs, 1, 0, 2, 1, lengths, strip);
    auto* texturing = new NiTexturingProperty;
    texturing->SetApplyMode(kApplyReplace);
    // On a first Initialize the noise doesn't exist yet. The map is created all the same, because
    // MakeNoise looks for map 0 and only swaps its texture.
    SetWaterShaderMap(*texturing, 0, m_spNoise);
    m_spQuad->AddProperty(texturing);
    auto* alpha = new NiAlphaProperty;
    alpha->SetFlags(kWaterBlend);
    m_spQuad->AddProperty(alpha);
    ApplyShader(m_spQuad);
    m_spQuad->Update(0.0f);
    m_spQuad->RefreshProperties();
    m_spQuad->RefreshEffects();
}

void WaterSurface::ApplyShader(NiAVObject* object) const
{
    if (NiShader* shader = WaterShader(m_bReflectionMode); shader && object)
        SetShaderRecursive(object, shader);
}

void WaterSurface::Release()
{
    // Dropping the references also ends the custom mesh state. Draw does nothing afterwards, since
    // it needs m_spCurrent.
    m_spCurrent = nullptr;
    m_spNoise = nullptr;
    m_spBaseNormal = nullptr;
    m_spNormal1 = nullptr;
    m_spNormal2 = nullptr;
    m_bNormalMapsPending = false;
    m_spQuad = nullptr;
    m_bCustomMesh = false;
}

bool WaterSurface::ReapplyShader()
{
    if (!m_spQuad)
        return false;
    ApplyShader(m_spQuad);
    return PrecacheGeometryRecursive(m_spQuad, true);
}

// The quad gets the new shader even while a custom mesh is shown, so that SetCustomMesh(nullptr)
// can switch back to it without further work.
void WaterSurface::SetReflectionMode(bool reflection)
{
    m_bReflectionMode = reflection;
    ApplyShader(m_spQuad);
    if (m_bCustomMesh)
        ApplyShader(m_spCurrent);
}

void WaterSurface::SetCustomMesh(NiAVObject* mesh)
{
    if (!mesh)
    {
        m_spCurrent = m_spQuad.Get();
        m_bCustomMesh = false;
        return;
    }
    // m_spCurrent holds its own reference, so the mesh stays alive until it is replaced or
    // released.
    m_spCurrent = mesh;
    m_bCustomMesh = true;
    PrepareWaterMesh(mesh);
    ApplyShader(mesh);
    // Properties were added and the shader changed just above, so the transforms and the property
    // and effect state are brought up to date before the first draw.
    mesh->Update(0.0f);
    mesh->RefreshProperties();
    mesh->RefreshEffects();
}

// Every slot other than 1 is treated as the second. If only the base map has loaded, both slots
// return it; the result is null when none has.
NiTexture* WaterSurface::GetNormalMap(uint32 slot) const
{
    if (slot == 1)
        return m_spNormal1 ? m_spNormal1 : m_spBaseNormal;
    if (m_spNormal2)
        return m_spNormal2;
    return m_spNormal1 ? m_spNormal1 : m_spBaseNormal;
}

void WaterSurface::Draw(NiCamera* camera, float width, float height, const NiPoint3& centre, float scale,
                        NiTexture* reflection)
{
    drawsteps::Note("water");
    if (!camera || !reflection || !m_spCurrent)
        return;
    // Comes before the maps are bound below, as the first draw would otherwise bind null textures.
    LoadNormalMaps();
    NiAVObject& current = *m_spCurrent;
    if (m_bCustomMesh)
    {
        NiPoint3 translation = current.GetTranslate();
        // Only the height follows the water level; x and y stay where the object put them.
        translation.z = centre.z;
        current.SetTranslate(translation);
        current.Update(0.0f);
    }
    else
    {
        NiTriStripsData& data = *static_cast<NiTriStripsData*>(m_spQuad->GetModelData());
        // The centre is the middle of the rectangle: centre.x 100 with width 400 gives x from -100
        // to 300.
        const float x0 = centre.x - width / 2, x1 = centre.x + width / 2;
        const float y0 = centre.y - height / 2, y1 = centre.y + height / 2;
        NiPoint3* positions = data.GetVertices();
        positions[0] = NiPoint3(x0, y0, centre.z);
        positions[1] = NiPoint3(x1, y0, centre.z);
        positions[2] = NiPoint3(x1, y1, centre.z);
        positions[3] = NiPoint3(x0, y1, centre.z);
        // The order matches the corners above, with v running against y: 0 at y1 and scale at y0.
        // A scale of 8 repeats the texture eight times along each side, whatever the side's
        // length.
        NiFloatPair* uvs = data.GetTextures();
        uvs[0] = {0.0f, scale};
        uvs[1] = {scale, scale};
        uvs[2] = {scale, 0.0f};
        uvs[3] = {0.0f, 0.0f};
    }

    for (NiTexturingProperty* texturing : {WaterTexturing(&current)})
    {
        if (!texturing)
            continue;
        // The reflection is passed in anew for each draw, so the maps are bound every time and not
        // just once at set-up.
        texturing->SetBaseMap(reflection);
        SetWaterShaderMap(*texturing, 1, GetNormalMap(1));
        SetWaterShaderMap(*texturing, 2, GetNormalMap(2));
    }
    // A rotation by angle, scaled by the bump radius. At angle 0 with radius 0.01 the 2 x 2 part
    // is 0.01, 0, 0, 0.01; at speed 3 a full turn takes about 2.09 units of game time. In
    // reflection mode the matrix keeps its last values, which are the identity if that mode was
    // never left.
    if (!m_bReflectionMode)
    {
        const float angle = GraphicSystemImpl::GetGameTime() * WaterSettings::GetActive(WaterSettings::kBumpSpeed);
        const float r = WaterSettings::GetActive(WaterSettings::kBumpRadius);
        m_afBumpMatrix[0] = std::cos(angle) * r;
        m_afBumpMatrix[1] = -std::sin(angle) * r;
        m_afBumpMatrix[4] = std::sin(angle) * r;
        m_afBumpMatrix[5] = std::cos(angle) * r;
    }
    SetConstants(camera);

    // The corners were rewritten in place, so the bound must be recomputed before Cull tests it,
    // and the data marked as changed so that the renderer doesn't go on using the old positions
    // and texture coordinates.
    if (!m_bCustomMesh)
    {
        NiTriStripsData& data = *static_cast<NiTriStripsData*>(m_spQuad->GetModelData());
        NiBoundSphere bound;
        bound.ComputeFromData(4, data.GetVertices());
        data.SetBound(bound);
        data.MarkAsChanged(NiGeometryData::VERTEX_MASK | NiGeometryData::TEXTURE_MASK);
        m_spQuad->Update(0.0f);
        m_spQuad->RefreshProperties();
        PrecacheGeometryRecursive(m_spQuad, true);
    }
    current.Cull(*camera);
}

// Constants are global and found by name, and sizes are in bytes: 4 for a float, 16 for a colour,
// 64 for a matrix. Names and sizes must match what the shaders declare. The mirror and light
// groups are left out when their system doesn't exist, so those constants then keep their earlier
// values.
void WaterSurface::SetConstants(NiCamera* camera) const
{
    using namespace WaterSettings;
    const auto set = [](const char* name, uint32 size, const void* data)
    { GraphicSystemImpl::SetGlobalConstant(name, size, data); };
    const auto setFloat = [&](const char* name, float value) { set(name, 4, &value); };
    set("matBump", 64, m_afBumpMatrix);
    setFloat("WaterPowerVI", GetActive(kIndependentPower));
    setFloat("WaterGlossVI", GetActive(kIndependentGloss));
    setFloat("WaterPower", GetActive(kPower));
    setFloat("WaterGloss", GetActive(kGloss));
    setFloat("WaterAlpha", GetActive(kAlpha));
    if (MirrorWater::Exists() && MIRRORWATER()->GetReflectionCamera())
    {
        // The world-to-camera matrix, transposed: rows right, up, direction as the shader
        // reads them, and the frustum's half extent for the projection.
        const NiCamera& mirror = *MIRRORWATER()->GetReflectionCamera();
        const NiPoint3& eye = mirror.GetWorldLocation();
        const NiPoint3* axes[3] = {&mirror.GetWorldRightVector(), &mirror.GetWorldUpVector(),
                                   &mirror.GetWorldDirection()};
        float view[16] = {};
        for (int row = 0; row < 3; ++row)
        {
            view[4 * row] = axes[row]->x;
            view[4 * row + 1] = axes[row]->y;
            view[4 * row + 2] = axes[row]->z;
            // Moves the origin to the eye, which itself maps to 0. With the eye at z 50 looking
            // straight down, the direction row is (0, 0, -1) and this term is 50, so a point at z
            // 20 gets depth 30.
            view[4 * row + 3] = -axes[row]->Dot(eye);
        }
        view[15] = 1.0f;
        set("matWorldViewWater", 64, view);
        setFloat("g_fMirrorExtent", MIRRORWATER()->GetFrustumExtent());
    }
    const NiColorA& colour = ActiveColor();
    const float waterColour[4] = {colour.r, colour.g, colour.b, colour.a};
    set("EW_WATER_COLOR", 16, waterColour);
    // From below, the viewer sees the opposite face of the surface, so the cull mode has to switch
    // or the water would vanish.
    const bool under = GraphicSystemImpl::Exists() && GRAPHICSYSTEM()->m_bUnderwater;
    const uint32 cull = under ? 3 : 2;
    set("EW_CULL_MODE", 4, &cull);
    const uint32 fill = ms_bWireframe ? 2 : 3;
    set("ENVIRONMENT_WATER_FILL_MODE", 4, &fill);
    if (LightSystemImpl::Exists())
    {
        const LightSystemImpl& lights = *LIGHTSYSTEM();
        const float d = lights.m_fDimmer;
        const NiColor& a = lights.m_akColorSets[0][LightSystemImpl::COLOR_AMBIENT];
        const NiColor& f = lights.m_akColorSets[0][LightSystemImpl::COLOR_DIFFUSE];
        const NiColor& s = lights.m_akColorSets[0][LightSystemImpl::COLOR_SPECULAR];
        const float ambient[4] = {a.r * d, a.g * d, a.b * d, 1.0f};
        const float diffuse[4] = {f.r * d, f.g * d, f.b * d, 1.0f};
        // The dimmed specular colour is squared, unlike ambient and diffuse: 0.8 with a dimmer of
        // 0.5 gives 0.4 and then 0.16, so highlights fade faster than the rest of the light.
        const float specular[4] = {s.r * d * s.r * d, s.g * d * s.g * d, s.b * d * s.b * d, 1.0f};
        set("SUN_LIGHT_DIRECTION_WS", 12, &lights.m_kMasterDirection);
        set("SUN_LIGHT_AMBIENT", 16, ambient);
        set("SUN_LIGHT_DIFFUSE", 16, diffuse);
        set("SUN_LIGHT_SPECULAR", 16, specular);
    }
    set("CAMERA_POS_WS", 12, &camera->GetWorldLocation());
    // The first two parts are a fixed wind direction; only the third changes, carrying game time
    // to the shader.
    const float wind[3] = {0.4f, 0.7f, GraphicSystemImpl::GetGameTime()};
    set("WIND_AND_TIME", 12, wind);
    // Each layer takes a scale, a motion and a mix factor. A Motion is passed as it lies in
    // memory, so it must remain two floats, x then y, in 8 bytes.
    setFloat("g_NormTLyr0Scale", GetActive(kNorm1TexScale));
    set("g_NormTLyr0DirNSpeed", 8, &ActiveMotion(0));
    setFloat("g_NormLyr0Factor", GetActive(kNorm1Mix));
    setFloat("g_NormTLyr1Scale", GetActive(kNorm2TexScale));
    set("g_NormTLyr1DirNSpeed", 8, &ActiveMotion(1));
    setFloat("g_NormLyr1Factor", GetActive(kNorm2Mix));
    setFloat("g_ReflScale", GetActive(kReflectScale));
    setFloat("g_RefractScale", GetActive(kRefractScale));
    setFloat("g_NormStrength", GetActive(kBumpStrength));
    setFloat("r0", GetActive(kReflectZero));
    setFloat("r1", GetActive(kReflectOne));
}
