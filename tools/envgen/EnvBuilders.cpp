#include "tools/envgen/EnvBuilders.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiStencilProperty.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiVertexColorProperty.h"
#include "engine/main/NiZBufferProperty.h"
#include "engine/animation/NiBoolInterpolator.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/particles/NiPSysAgeDeathModifier.h"
#include "engine/particles/NiPSysBoundUpdateModifier.h"
#include "engine/particles/NiPSysBoxEmitter.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiPSysEmitterCtlr.h"
#include "engine/particles/NiPSysPositionModifier.h"
#include "engine/particles/NiPSysUpdateCtlr.h"
#include "engine/particles/NiParticleSystem.h"

namespace envgen
{
namespace
{
constexpr std::size_t kSheetColumns = 4;
constexpr float kQuadPitch = 1.25f;
// The texture replaces the colour, so no light is needed.
constexpr std::uint32_t kApplyReplace = 0;

constexpr std::uint16_t kCausticEdge = 128;
constexpr std::uint16_t kMaskEdge = 64;
constexpr std::uint16_t kCloudEdge = 128;
constexpr std::uint16_t kFlareEdge = 64;
constexpr std::uint16_t kPanoramaSize[2] = {256, 64};
constexpr std::uint16_t kWaterNormalEdge = 128;
constexpr float kPi = 3.14159265f;

void AppendTgaHeader(std::vector<std::uint8_t>& file, std::uint16_t width, std::uint16_t height, int channels)
{
    file = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (const std::uint16_t value : {width, height})
    {
        file.push_back(static_cast<std::uint8_t>(value & 0xFF));
        file.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    file.push_back(static_cast<std::uint8_t>(channels * 8));
    // Rows from the top, and the alpha bits when there are any.
    file.push_back(static_cast<std::uint8_t>(channels == 4 ? 0x28 : 0x20));
}

std::uint8_t Level(float value)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Bright ridges where three wave trains meet, drifting one step per frame; the integer
// wave numbers make it tile. A blue-white light on a dark ground.
void CausticPixel(int x, int y, int frame, std::uint8_t out[4])
{
    const float u = 2.0f * kPi * static_cast<float>(x) / kCausticEdge;
    const float v = 2.0f * kPi * static_cast<float>(y) / kCausticEdge;
    const float phase = 2.0f * kPi * static_cast<float>(frame) / kCausticFrames;
    const float waves = std::cos(3.0f * u + phase) + std::cos(2.0f * u + 3.0f * v - phase) +
                        std::cos(5.0f * v - 2.0f * u + 2.0f * phase);
    // waves lies in -3 .. 3; ridges near its top.
    const float ridge = std::pow(std::clamp((waves + 3.0f) / 6.0f, 0.0f, 1.0f), 3.0f);
    out[0] = Level(0.15f + 0.8f * ridge);
    out[1] = Level(0.18f + 0.8f * ridge);
    out[2] = Level(0.25f + 0.75f * ridge);
}

std::vector<std::uint8_t> BuildCaustic(int frame)
{
    return BuildTga(kCausticEdge, kCausticEdge, 3, CausticPixel, frame);
}

// Water normals from a sum of wave trains with integer wave numbers (so the map tiles),
// one set per map: the normal (-dh/dx, -dh/dy, 1) made unit, as 0.5 + 0.5 n.
void WaterNormalPixel(int x, int y, int set, std::uint8_t out[4])
{
    static const float kWaves[3][3][3] = {{{2, 1, 0.05f}, {-1, 3, 0.04f}, {4, -2, 0.02f}},
                                          {{3, 2, 0.05f}, {-2, 1, 0.05f}, {1, 5, 0.02f}},
                                          {{1, -3, 0.04f}, {5, 2, 0.03f}, {-3, -4, 0.02f}}};
    const float u = 2.0f * kPi * static_cast<float>(x) / kWaterNormalEdge;
    const float v = 2.0f * kPi * static_cast<float>(y) / kWaterNormalEdge;
    float dx = 0.0f, dy = 0.0f;
    for (const auto& wave : kWaves[set])
    {
        const float c = std::cos(wave[0] * u + wave[1] * v) * wave[2] * 2.0f * kPi;
        dx += c * wave[0];
        dy += c * wave[1];
    }
    const float length = std::sqrt(dx * dx + dy * dy + 1.0f);
    out[0] = Level(0.5f - 0.5f * dx / length);
    out[1] = Level(0.5f - 0.5f * dy / length);
    out[2] = Level(0.5f + 0.5f / length);
}

std::vector<std::uint8_t> BuildWaterNormal(int set)
{
    return BuildTga(kWaterNormalEdge, kWaterNormalEdge, 3, WaterNormalPixel, set);
}

void MaskPixel(int x, int y, int, std::uint8_t out[4])
{
    const float u = (static_cast<float>(x) + 0.5f) / kMaskEdge;
    const float v = (static_cast<float>(y) + 0.5f) / kMaskEdge;
    const std::uint8_t value = GetLayerMaskValue(u, v);
    out[0] = out[1] = out[2] = out[3] = value;
}

// --- the sky's images -----------------------------------------------------------------------

// Height of the panorama's skyline as a fraction of the image from the bottom, at u in 0 .. 1;
// whole sine periods make it tile around the cylinder.
float SkylineHeight(float u)
{
    return 0.45f + 0.2f * std::sin(2.0f * kPi * 3.0f * u) + 0.1f * std::sin(2.0f * kPi * 7.0f * u + 1.0f);
}

// Blue-grey hills under the skyline, clear sky above it.
void PanoramaPixel(int x, int y, int, std::uint8_t out[4])
{
    const float u = (static_cast<float>(x) + 0.5f) / kPanoramaSize[0];
    const float up = 1.0f - (static_cast<float>(y) + 0.5f) / kPanoramaSize[1];
    const bool hill = up < SkylineHeight(u);
    out[0] = 70;
    out[1] = 96;
    out[2] = 92;
    out[3] = hill ? 255 : 0;
}

std::vector<std::uint8_t> BuildPanorama(int)
{
    return BuildTga(kPanoramaSize[0], kPanoramaSize[1], 4, PanoramaPixel, 0);
}

// White cloud puffs whose cover is the alpha: wave trains of integer wave numbers, so the
// image tiles; the argument shifts the phases, so the two layers differ.
void CloudPixel(int x, int y, int layer, std::uint8_t out[4])
{
    const float u = 2.0f * kPi * static_cast<float>(x) / kCloudEdge;
    const float v = 2.0f * kPi * static_cast<float>(y) / kCloudEdge;
    const float shift = 1.7f * static_cast<float>(layer);
    const float waves = std::cos(2.0f * u + shift) + std::cos(3.0f * v - shift) + std::cos(u + 2.0f * v + 2.0f * shift) +
                        0.5f * std::cos(5.0f * u - 4.0f * v);
    const float cover = std::clamp((waves - 0.5f) / 2.5f, 0.0f, 1.0f);
    out[0] = out[1] = out[2] = 255;
    out[3] = Level(cover);
}

std::vector<std::uint8_t> BuildCloud(int layer)
{
    return BuildTga(kCloudEdge, kCloudEdge, 4, CloudPixel, layer);
}

// Full cover in the middle of the cloud plane, none at its rim.
void CloudMaskPixel(int x, int y, int, std::uint8_t out[4])
{
    const float u = (static_cast<float>(x) + 0.5f) / kMaskEdge - 0.5f;
    const float v = (static_cast<float>(y) + 0.5f) / kMaskEdge - 0.5f;
    const float cover = std::clamp(1.0f - 2.0f * std::sqrt(u * u + v * v), 0.0f, 1.0f);
    out[0] = out[1] = out[2] = out[3] = Level(cover);
}

std::vector<std::uint8_t> BuildCloudMask(int)
{
    return BuildTga(kMaskEdge, kMaskEdge, 4, CloudMaskPixel, 0);
}

// Flare 0 a soft glow, 1 a thin ring, 2 a small disc; warm white, black outside.
void FlarePixel(int x, int y, int kind, std::uint8_t out[4])
{
    const float u = (static_cast<float>(x) + 0.5f) / kFlareEdge * 2.0f - 1.0f;
    const float v = (static_cast<float>(y) + 0.5f) / kFlareEdge * 2.0f - 1.0f;
    const float r = std::sqrt(u * u + v * v);
    float light = 0.0f;
    if (kind == 0)
        light = std::pow(std::clamp(1.0f - r, 0.0f, 1.0f), 2.0f);
    else if (kind == 1)
        light = std::clamp(1.0f - std::fabs(r - 0.75f) * 8.0f, 0.0f, 1.0f) * 0.6f;
    else
        light = r < 0.6f ? 0.4f * (1.0f - r / 0.6f * 0.5f) : 0.0f;
    out[0] = Level(light);
    out[1] = Level(light * 0.95f);
    out[2] = Level(light * 0.8f);
}

std::vector<std::uint8_t> BuildFlare(int kind)
{
    return BuildTga(kFlareEdge, kFlareEdge, 3, FlarePixel, kind);
}

// The plain dome's texture: white at the zenith, a little darker towards the horizon.
void SkydomePixel(int, int y, int, std::uint8_t out[4])
{
    const float down = (static_cast<float>(y) + 0.5f) / kMaskEdge;
    out[0] = out[1] = out[2] = Level(1.0f - 0.2f * down);
}

std::vector<std::uint8_t> BuildSkydomeTexture(int)
{
    return BuildTga(kMaskEdge, kMaskEdge, 3, SkydomePixel, 0);
}

std::vector<std::uint8_t> BuildLayerMask(int)
{
    return BuildTga(kMaskEdge, kMaskEdge, 4, MaskPixel, 0);
}

void CursorPixel(int x, int y, int, std::uint8_t out[4])
{
    GetCursorSheetPixel(x, y, out);
}

std::vector<std::uint8_t> BuildCursorSheet(int)
{
    return BuildTga(kCursorSheetEdge, kCursorSheetEdge, 4, CursorPixel, 0);
}

// A lightning bolt's strip: across it (u) a white-blue core fading to clear at both edges,
// the same all along it (v).
void BoltPixel(int x, int, int, std::uint8_t out[4])
{
    const float across = std::fabs((static_cast<float>(x) + 0.5f) / kBoltEdge * 2.0f - 1.0f);
    const float glow = std::pow(1.0f - across, 2.0f);
    out[0] = Level(0.75f + 0.25f * glow);
    out[1] = Level(0.8f + 0.2f * glow);
    out[2] = 255;
    out[3] = Level(glow);
}

std::vector<std::uint8_t> BuildBolt(int)
{
    return BuildTga(kBoltEdge, kBoltEdge, 4, BoltPixel, 0);
}

// A tangent-space normal of a height field of soft bumps, as 0..255 per axis.
void BumpNormal(std::uint16_t x, std::uint16_t y, std::uint8_t rgb[3])
{
    const float k = 2.0f * 3.14159265f / 16.0f;
    const float dx = 0.3f * std::cos(k * x) * std::sin(k * y);
    const float dy = 0.3f * std::sin(k * x) * std::cos(k * y);
    const float length = std::sqrt(dx * dx + dy * dy + 1.0f);
    const float n[3] = {-dx / length, -dy / length, 1.0f / length};
    for (int c = 0; c < 3; ++c)
        rgb[c] = static_cast<std::uint8_t>(std::lround((n[c] * 0.5f + 0.5f) * 255.0f));
}

NiTriShape* SurfaceQuad(const GroundImage& image, std::size_t index)
{
    float centre[3];
    GetSheetQuadCentre(index, centre);
    // Corners counter-clockwise seen from -x.
    const float corners[4][2] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    auto* positions = new NiPoint3[4];
    auto* normals = new NiPoint3[4];
    auto* uvs = new NiFloatPair[4];
    for (int i = 0; i < 4; ++i)
    {
        positions[i] = NiPoint3(0.0f, centre[1] + corners[i][0], centre[2] + corners[i][1]);
        normals[i] = NiPoint3(-1.0f, 0.0f, 0.0f);
        uvs[i] = NiFloatPair(corners[i][0] + 0.5f, 0.5f - corners[i][1]);
    }
    auto* triangles = new std::uint16_t[6]{0, 1, 2, 0, 2, 3};
    auto* quad = new NiTriShape(4, positions, normals, nullptr, uvs, 1, 0, 2, triangles);
    quad->SetName(image.m_pcName);
    auto* texturing = new NiTexturingProperty;
    texturing->SetBaseMap(NiSourceTexture::Create((std::string(image.m_pcName) + ".tga").c_str()));
    texturing->SetApplyMode(kApplyReplace);
    quad->AddProperty(texturing);
    auto* sides = new NiStencilProperty;
    sides->SetDrawMode(NiStencilProperty::DRAW_BOTH);
    quad->AddProperty(sides);
    auto* depth = new NiZBufferProperty;
    depth->SetZBufferTest(true);
    depth->SetZBufferWrite(true);
    quad->AddProperty(depth);
    return quad;
}
} // namespace

const std::vector<GroundImage>& GetGroundImages()
{
    // Hues far enough apart that a probe of +-8 per channel tells each from the others.
    static const std::vector<GroundImage> s_images = {
        {"rocksoutheast", {96, 88, 80}, false},  {"rockeast", {128, 120, 112}, false},
        {"rocknortheast", {160, 152, 144}, false}, {"rocknorth", {192, 184, 176}, false},
        {"snow", {240, 244, 250}, false},        {"gras", {60, 150, 50}, false},
        {"dirt", {130, 90, 50}, false},          {"meadow", {120, 190, 70}, false},
        {"sand", {220, 200, 140}, false},        {"mud", {90, 60, 30}, false},
        {"gravel", {150, 150, 180}, false},      {"wetmud", {50, 34, 20}, false},
        {"rocknorth_n", {0, 0, 0}, true},        {"gras_n", {0, 0, 0}, true},
        {"sand_n", {0, 0, 0}, true},             {"ice", {180, 220, 240}, false},
        {"ice_n", {0, 0, 0}, true},
    };
    return s_images;
}

std::vector<std::uint8_t> BuildTga(std::uint16_t width, std::uint16_t height, int channels,
                                   void (*pixel)(int x, int y, int argument, std::uint8_t out[4]),
                                   int argument)
{
    std::vector<std::uint8_t> file;
    AppendTgaHeader(file, width, height, channels);
    file.reserve(file.size() + std::size_t{width} * height * static_cast<std::size_t>(channels));
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            std::uint8_t rgba[4] = {0, 0, 0, 255};
            pixel(x, y, argument, rgba);
            // Blue, green, red (, alpha).
            file.insert(file.end(), {rgba[2], rgba[1], rgba[0]});
            if (channels == 4)
                file.push_back(rgba[3]);
        }
    }
    return file;
}

std::vector<std::uint8_t> BuildImage(const GroundImage& image)
{
    return BuildTga(
        kImageEdge, kImageEdge, 3,
        [](int x, int y, int index, std::uint8_t out[4])
        {
            const GroundImage& row = GetGroundImages()[static_cast<std::size_t>(index)];
            std::copy(std::begin(row.m_rgb), std::end(row.m_rgb), out);
            if (row.m_bNormalMap)
                BumpNormal(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), out);
        },
        static_cast<int>(&image - GetGroundImages().data()));
}

namespace
{
// Four columns of grass tufts, 128 pixels each: blades rising from the bottom edge, leaning
// a little, a different green per column; clear between the blades.
void DecalPixel(int x, int y, int, std::uint8_t out[4])
{
    const int column = x / 128;
    const int lx = x % 128;
    const int up = 127 - y;
    out[3] = 0;
    for (int blade = 0; blade < 9; ++blade)
    {
        const int seed = column * 9 + blade;
        const int base = 8 + (seed * 37) % 112;
        const int height = 70 + (seed * 53) % 56;
        const float lean = static_cast<float>((seed * 29) % 7 - 3) * 0.12f;
        const float centre = static_cast<float>(base) + lean * static_cast<float>(up);
        const float half = 3.0f * (1.0f - static_cast<float>(up) / static_cast<float>(height));
        if (up < height && std::fabs(static_cast<float>(lx) - centre) <= half)
        {
            const float light = 0.55f + 0.45f * static_cast<float>(up) / static_cast<float>(height);
            out[0] = Level((0.18f + 0.06f * static_cast<float>(column)) * light);
            out[1] = Level((0.55f - 0.05f * static_cast<float>(column)) * light);
            out[2] = Level(0.12f * light);
            out[3] = 255;
            return;
        }
    }
    out[0] = 40;
    out[1] = 90;
    out[2] = 20;
}

std::vector<std::uint8_t> BuildDecals(int)
{
    return BuildTga(512, 128, 4, DecalPixel, 0);
}

// A light ray: a yellow core down the middle, fading out to both sides and at both ends.
void LightRayPixel(int x, int y, int, std::uint8_t out[4])
{
    const float across = 1.0f - std::fabs(static_cast<float>(x) - 7.5f) / 8.0f;
    const float along = std::min(1.0f, std::min(static_cast<float>(y), static_cast<float>(127 - y)) / 16.0f);
    out[0] = 255;
    out[1] = 230;
    out[2] = 60;
    out[3] = Level(across * across * along);
}

std::vector<std::uint8_t> BuildLightRay(int)
{
    return BuildTga(16, 128, 4, LightRayPixel, 0);
}
} // namespace

const std::vector<CastImage>& GetCastImages()
{
    static const std::vector<CastImage> s_images = {
        {"environment", "panorama", BuildPanorama, 0},   {"environment", "cloud1", BuildCloud, 0},
        {"environment", "cloud2", BuildCloud, 1},        {"environment", "cloudmask", BuildCloudMask, 0},
        {"environment", "Flare0", BuildFlare, 0},        {"environment", "Flare1", BuildFlare, 1},
        {"environment", "Flare2", BuildFlare, 2},        {"environment", "skydome", BuildSkydomeTexture, 0},
        {"environment", "caust00", BuildCaustic, 0},  {"environment", "caust01", BuildCaustic, 1},
        {"environment", "caust02", BuildCaustic, 2},  {"environment", "caust03", BuildCaustic, 3},
        {"special", "layer_mask", BuildLayerMask, 0}, {"system", "cursor", BuildCursorSheet, 0},
        {"particle", "bolt", BuildBolt, 0},
        {"environment", "w_normal", BuildWaterNormal, 0}, {"environment", "water_n1", BuildWaterNormal, 1},
        {"environment", "water_n2", BuildWaterNormal, 2},
        {"environment", "decals", BuildDecals, 0},        {"environment", "lightray", BuildLightRay, 0},
        // The indication kinds take their light rays from the marker objects' folder.
        {"indicationobject", "lightray", BuildLightRay, 0},
    };
    return s_images;
}

std::uint8_t GetLayerMaskValue(float u, float v)
{
    // The cell layer's triangles take their coordinates from one quadrant per case; each
    // quadrant is covered towards the corner or edges its marked vertices use and clear
    // towards the others, so a marked area fades out over one cell.
    float cover = 0.0f;
    if (u < 0.5f && v < 0.5f)
        cover = 2.0f * std::min(u, v);
    else if (u >= 0.5f && v < 0.5f)
        cover = 2.0f * v;
    else if (u < 0.5f)
        cover = 2.0f * u;
    else
        cover = 2.0f * std::max(1.0f - u, 1.0f - v);
    cover = std::clamp(cover, 0.0f, 1.0f);
    return Level(cover * cover * (3.0f - 2.0f * cover));
}

void GetCursorSheetPixel(int x, int y, std::uint8_t rgba[4])
{
    const int cell = (y / kCursorCell) * (kCursorSheetEdge / kCursorCell) + x / kCursorCell;
    if (cell != kCursorImage)
    {
        rgba[0] = static_cast<std::uint8_t>(32 + 24 * (cell % 8));
        rgba[1] = static_cast<std::uint8_t>(32 + 24 * (cell / 8));
        rgba[2] = 96;
        rgba[3] = 255;
        return;
    }
    // An arrow with its tip at the hot spot, pointing up-left: a black rim around the fill,
    // transparent elsewhere.
    const int dx = x - kCursorCellX - kCursorHotSpotX;
    const int dy = y - kCursorCellY - kCursorHotSpotY;
    const bool rim = dx >= 0 && dy >= 0 && dy <= 20 && 2 * dx <= dy;
    const bool fill = dx >= 1 && dy <= 18 && 2 * dx <= dy - 3;
    rgba[0] = rgba[1] = rgba[2] = 0;
    rgba[3] = rim ? 255 : 0;
    if (fill)
        std::copy(std::begin(kCursorArrowRgb), std::end(kCursorArrowRgb), rgba);
}

void GetSheetQuadCentre(std::size_t index, float centre[3])
{
    centre[0] = 0.0f;
    centre[1] = kQuadPitch * static_cast<float>(index % kSheetColumns);
    centre[2] = kQuadPitch * static_cast<float>(index / kSheetColumns);
}

const std::vector<WeatherEffect>& GetWeatherEffects()
{
    static const std::vector<WeatherEffect> s_effects = {
        {"rain", 4000, {0.7f, 0.75f, 0.85f, 0.6f}, 2.0f, 1.2f},
        {"snow", 6000, {1.0f, 1.0f, 1.0f, 0.9f}, 4.0f, 8.0f},
    };
    return s_effects;
}

NiRefPtr<NiNode> BuildWeatherEffect(const WeatherEffect& effect)
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName(effect.m_pcName);
    const std::uint16_t n = effect.m_usCapacity;
    auto* data = new NiPSysData(n, new NiPoint3[n], nullptr, new NiColorA[n], new float[n](), new float[n](), nullptr);
    auto* system = new NiParticleSystem(data, true);
    system->SetName(effect.m_pcName);
    root->AttachChild(system);

    // Drops glow in the effect's colour whatever the lights, and take their alpha (the
    // weather's fade) from the particle colours; blended over the frame, hiding nothing.
    auto* vertexColors = new NiVertexColorProperty;
    vertexColors->SetSourceMode(NiVertexColorProperty::SOURCE_AMB_DIFF);
    vertexColors->SetLightingMode(NiVertexColorProperty::LIGHTING_E_A_D);
    system->AddProperty(vertexColors);
    auto* material = new NiMaterialProperty;
    material->SetEmittance(NiColor(effect.m_afColor[0], effect.m_afColor[1], effect.m_afColor[2]));
    system->AddProperty(material);
    auto* alpha = new NiAlphaProperty;
    alpha->SetAlphaBlending(true);
    alpha->SetSrcBlendMode(NiAlphaProperty::ALPHA_SRCALPHA);
    alpha->SetDestBlendMode(NiAlphaProperty::ALPHA_INVSRCALPHA);
    system->AddProperty(alpha);
    auto* depth = new NiZBufferProperty;
    depth->SetZBufferTest(true);
    depth->SetZBufferWrite(false);
    system->AddProperty(depth);

    // A small falling box of the effect's own; the weather replaces it.
    auto* emitter = new NiPSysBoxEmitter;
    emitter->SetName("Emitter");
    emitter->SetOrder(0);
    emitter->SetWidth(100.0f);
    emitter->SetHeight(100.0f);
    emitter->SetDepth(10.0f);
    emitter->SetEmitterObject(root);
    emitter->SetSpeed(100.0f);
    emitter->SetDeclination(3.1415927f);
    emitter->SetInitialColor(NiColorA(effect.m_afColor[0], effect.m_afColor[1], effect.m_afColor[2],
                                      effect.m_afColor[3]));
    emitter->SetInitialRadius(effect.m_fRadius);
    emitter->SetLifeSpan(effect.m_fLifeSpan);
    system->AddModifier(emitter);
    const struct
    {
        NiPSysModifier* modifier;
        const char* name;
        std::uint32_t order;
    } modifiers[] = {
        {new NiPSysAgeDeathModifier, "Age", 1},
        {new NiPSysPositionModifier, "Move", 5},
        {new NiPSysBoundUpdateModifier, "Bound", 6},
    };
    for (const auto& m : modifiers)
    {
        m.modifier->SetName(m.name);
        m.modifier->SetOrder(m.order);
        system->AddModifier(m.modifier);
    }

    auto* controller = new NiPSysEmitterCtlr;
    controller->SetModifierName("Emitter");
    controller->SetInterpolatorAt(new NiFloatInterpolator(50.0f), 0);
    controller->SetInterpolatorAt(new NiBoolInterpolator(true), 1);
    controller->SetLoKeyTime(0.0f);
    controller->SetHiKeyTime(10.0f);
    controller->SetCycleType(NiTimeController::LOOP);
    controller->SetTarget(system);
    (new NiPSysUpdateCtlr)->SetTarget(system);
    return root;
}

namespace
{
// A shape of rows × columns vertices on a grid, two triangles per cell, showing texture
// (a file of the same folder) on both sides.
NiRefPtr<NiNode> GridScene(const char* name, const char* texture, int rows, int columns,
                           void (*place)(int row, int column, int rows, int columns, NiPoint3& at, NiFloatPair& uv))
{
    const int count = rows * columns;
    auto* positions = new NiPoint3[static_cast<std::size_t>(count)];
    auto* uvs = new NiFloatPair[static_cast<std::size_t>(count)];
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            place(r, c, rows, columns, positions[r * columns + c], uvs[r * columns + c]);
    const int cells = (rows - 1) * (columns - 1);
    auto* triangles = new std::uint16_t[static_cast<std::size_t>(cells * 6)];
    std::uint16_t* out = triangles;
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c)
        {
            const auto a = static_cast<std::uint16_t>(r * columns + c);
            const auto b = static_cast<std::uint16_t>(a + columns);
            for (const std::uint16_t index : {a, b, std::uint16_t(b + 1), a, std::uint16_t(b + 1), std::uint16_t(a + 1)})
                *out++ = index;
        }
    auto* shape = new NiTriShape(static_cast<std::uint16_t>(count), positions, nullptr, nullptr, uvs, 1, 0,
                                 static_cast<std::uint16_t>(cells * 2), triangles);
    shape->SetName(name);
    auto* texturing = new NiTexturingProperty;
    texturing->SetBaseMap(NiSourceTexture::Create(texture));
    shape->AddProperty(texturing);
    auto* sides = new NiStencilProperty;
    sides->SetDrawMode(NiStencilProperty::DRAW_BOTH);
    shape->AddProperty(sides);
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName(name);
    root->AttachChild(shape);
    return root;
}

// Row r of the dome at elevation r / (rows - 1) × 90 degrees; texture v runs 1 at the rim to 0
// at the zenith.
void DomeVertex(int r, int c, int rows, int columns, NiPoint3& at, NiFloatPair& uv)
{
    const float elevation = 0.5f * kPi * static_cast<float>(r) / static_cast<float>(rows - 1);
    const float azimuth = 2.0f * kPi * static_cast<float>(c) / static_cast<float>(columns - 1);
    at = NiPoint3(std::cos(elevation) * std::cos(azimuth), std::cos(elevation) * std::sin(azimuth),
                  std::sin(elevation));
    uv = NiFloatPair(static_cast<float>(c) / static_cast<float>(columns - 1),
                     1.0f - static_cast<float>(r) / static_cast<float>(rows - 1));
}

// Row 0 of the band at its foot, row 1 at its top; the image repeats four times around.
void BandVertex(int r, int c, int, int columns, NiPoint3& at, NiFloatPair& uv)
{
    const float azimuth = 2.0f * kPi * static_cast<float>(c) / static_cast<float>(columns - 1);
    at = NiPoint3(std::cos(azimuth), std::sin(azimuth), r == 0 ? kPanoramaFoot : kPanoramaTop);
    uv = NiFloatPair(4.0f * static_cast<float>(c) / static_cast<float>(columns - 1), r == 0 ? 1.0f : 0.0f);
}

NiRefPtr<NiNode> BuildSkydomeScene()
{
    return GridScene("skydome", "skydome.tga", 9, 25, DomeVertex);
}

NiRefPtr<NiNode> BuildPanoramaScene()
{
    return GridScene("panorama", "panorama.tga", 2, 33, BandVertex);
}
} // namespace

const std::vector<CastScene>& GetCastScenes()
{
    static const std::vector<CastScene> s_scenes = {{"environment", "skydome", BuildSkydomeScene},
                                                    {"environment", "panorama", BuildPanoramaScene}};
    return s_scenes;
}

NiRefPtr<NiNode> BuildSurfaceSheet()
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("SurfaceSheet");
    const std::vector<GroundImage>& images = GetGroundImages();
    for (std::size_t i = 0; i < kSurfaceCount; ++i)
        root->AttachChild(SurfaceQuad(images[i], i));
    return root;
}

SampleTerrain BuildSampleTerrain()
{
    SampleTerrain terrain;
    terrain.m_iVertices = 65;
    terrain.m_fCellSize = 50.0f;
    const int n = terrain.m_iVertices;
    terrain.m_afHeights.resize(std::size_t(n * n));
    terrain.m_aSurfaces.resize(std::size_t(n * n));
    // A cone with a rounded top: flanks of slope about 1.2 (rock), snow above 80 percent.
    const float radius = 800.0f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            const float wx = float(x) * terrain.m_fCellSize;
            const float wy = float(y) * terrain.m_fCellSize;
            const float dx = wx - kHillCentre[0];
            const float dy = wy - kHillCentre[1];
            const float r = std::sqrt(dx * dx + dy * dy) / radius;
            const float h = r < 1.0f ? kHillHeight * (1.0f - r * r * (3.0f - 2.0f * r)) : 0.0f;
            std::uint8_t surface = SampleTerrain::kLawn;
            if (h > 0.8f * kHillHeight)
                surface = SampleTerrain::kSnow;
            else if (r > 0.15f && r < 0.85f)
                surface = SampleTerrain::kRock;
            else if (wy >= kRunwayRows[0] && wy <= kRunwayRows[1])
                surface = SampleTerrain::kRunway;
            terrain.m_afHeights[std::size_t(y * n + x)] = h;
            terrain.m_aSurfaces[std::size_t(y * n + x)] = surface;
        }
    return terrain;
}
} // namespace envgen
