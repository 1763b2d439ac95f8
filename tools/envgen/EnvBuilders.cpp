#include "tools/envgen/EnvBuilders.h"

#include <cmath>
#include <string>

#include "engine/main/NiFloatPair.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiStencilProperty.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiZBufferProperty.h"

namespace envgen
{
namespace
{
constexpr std::size_t kSheetColumns = 4;
constexpr float kQuadPitch = 1.25f;
// The texture replaces the colour, so no light is needed.
constexpr std::uint32_t kApplyReplace = 0;

void AppendTgaHeader(std::vector<std::uint8_t>& file)
{
    file = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (const std::uint16_t value : {kImageEdge, kImageEdge})
    {
        file.push_back(static_cast<std::uint8_t>(value & 0xFF));
        file.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    file.push_back(24);
    file.push_back(0x20);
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

std::vector<std::uint8_t> BuildImage(const GroundImage& image)
{
    std::vector<std::uint8_t> file;
    AppendTgaHeader(file);
    for (std::uint16_t y = 0; y < kImageEdge; ++y)
    {
        for (std::uint16_t x = 0; x < kImageEdge; ++x)
        {
            std::uint8_t rgb[3] = {image.m_rgb[0], image.m_rgb[1], image.m_rgb[2]};
            if (image.m_bNormalMap)
                BumpNormal(x, y, rgb);
            // Blue, green, red.
            file.insert(file.end(), {rgb[2], rgb[1], rgb[0]});
        }
    }
    return file;
}

void GetSheetQuadCentre(std::size_t index, float centre[3])
{
    centre[0] = 0.0f;
    centre[1] = kQuadPitch * static_cast<float>(index % kSheetColumns);
    centre[2] = kQuadPitch * static_cast<float>(index / kSheetColumns);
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
} // namespace envgen
