#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/DeviceCaps.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/MirrorWater.h"
#include "base/graphics/WaterSettings.h"
#include "base/graphics/WaterSurface.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/dx9renderer/NiDX9TextureData.h"
#include "engine/dx9renderer/RendererTestSupport.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiRenderedTexture.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/shaders/NiD3DShaderFramework.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/DeviceChoice.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "tests/base/graphics/GraphicDataTestSupport.h"
#include "tests/base/graphics/SampleShaderSupport.h"
#include "tools/scenegen/SceneBuilders.h"

namespace
{
struct Rgb
{
    int r = -1, g = -1, b = -1;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

bool Dominates(int channel, int other1, int other2, int margin)
{
    return channel >= other1 + margin && channel >= other2 + margin;
}

bool Near(const Rgb& got, const Rgb& expected, int tolerance)
{
    return std::abs(got.r - expected.r) <= tolerance && std::abs(got.g - expected.g) <= tolerance &&
           std::abs(got.b - expected.b) <= tolerance;
}

Rgb ToRgb(const NiColorA& c)
{
    return {int(c.r * 255.0f + 0.5f), int(c.g * 255.0f + 0.5f), int(c.b * 255.0f + 0.5f)};
}

// The marker cube recoloured: plainly this colour whether lit or not.
NiRefPtr<NiNode> ColouredMarker(const NiColor& colour)
{
    NiRefPtr<NiNode> root = scenegen::BuildMarker();
    auto* cube = static_cast<NiTriShape*>(root->GetAt(0));
    auto* material = static_cast<NiMaterialProperty*>(cube->GetProperty(NiProperty::MATERIAL));
    material->SetAmbientColor(colour);
    material->SetDiffuseColor(colour);
    material->SetEmittance(colour * 0.8f);
    return root;
}

// A flat quad at height z over x0..x1, y0..y1: where the mirror looks for visible water.
NiRefPtr<NiNode> WaterArea(float x0, float x1, float y0, float y1, float z)
{
    auto* vertices = new NiPoint3[4]{{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
    auto* list = new uint16[6]{0, 1, 2, 0, 2, 3};
    NiRefPtr<NiTriShapeData> data = new NiTriShapeData(4, vertices, nullptr, nullptr, nullptr, 0, 0, 2, list);
    NiRefPtr<NiNode> root = new NiNode;
    root->AttachChild(new NiTriShape(data));
    root->Update(0.0f);
    return root;
}

// The frame's pixel where the camera sees a world point.
Rgb FramePixel(const NiPixelData& frame, const NiCamera& camera, const NiPoint3& world)
{
    float sx = 0.0f, sy = 0.0f;
    EXPECT_TRUE(camera.WorldPtToScreenPt(world, sx, sy));
    const uint32 x = std::min(uint32(sx * frame.GetWidth()), frame.GetWidth() - 1);
    const uint32 y = std::min(uint32((1.0f - sy) * frame.GetHeight()), frame.GetHeight() - 1);
    uint32 value = 0;
    std::memcpy(&value, frame.GetPixels(0) + (std::size_t{y} * frame.GetWidth() + x) * 4u, 4);
    int c[3];
    for (unsigned channel = 0; channel < 3; ++channel)
    {
        uint32 mask = frame.GetLayout().GetMask(channel);
        uint32 shifted = value & mask;
        while (mask && !(mask & 1))
            mask >>= 1, shifted >>= 1;
        c[channel] = int(shifted);
    }
    return Rgb{c[0], c[1], c[2]};
}

// A 64 x 64 normal map, flat but for its last column, which leans fully along x: a sampler
// that clamps instead of tiling spreads that column over all of a lake wider than one repeat.
constexpr uint32 kNormalEdge = 64;
std::vector<std::uint8_t> FlatNormalMapWithLeaningEdge()
{
    std::vector<std::uint8_t> file = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, kNormalEdge, 0, kNormalEdge, 0, 24, 0x20};
    for (uint32 y = 0; y < kNormalEdge; ++y)
        for (uint32 x = 0; x < kNormalEdge; ++x)
        {
            const bool edge = x == kNormalEdge - 1;
            // Blue, green, red: the normal (0, 0, 1), or (1, 0, 0) on the edge.
            file.insert(file.end(), {std::uint8_t(edge ? 128 : 255), 128, std::uint8_t(edge ? 255 : 128)});
        }
    return file;
}

// The texels of a render-target texture, read through a system-memory copy.
class Texels
{
public:
    bool Read(NiRenderedTexture& texture, IDirect3DDevice9& device)
    {
        auto* data = static_cast<NiDX9TextureData*>(texture.GetRendererData());
        auto* d3dTexture = data ? static_cast<IDirect3DTexture9*>(data->GetD3DTexture()) : nullptr;
        IDirect3DSurface9* level = nullptr;
        if (!d3dTexture || d3dTexture->GetSurfaceLevel(0, &level) != D3D_OK)
            return false;
        d3d9::UniquePtr<IDirect3DSurface9> source(level);
        D3DSURFACE_DESC desc;
        IDirect3DSurface9* plain = nullptr;
        if (source->GetDesc(&desc) != D3D_OK ||
            (desc.Format != D3DFMT_A8R8G8B8 && desc.Format != D3DFMT_X8R8G8B8) ||
            device.CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM, &plain,
                                               nullptr) != D3D_OK)
            return false;
        d3d9::UniquePtr<IDirect3DSurface9> copy(plain);
        D3DLOCKED_RECT locked;
        if (device.GetRenderTargetData(source.get(), copy.get()) != D3D_OK ||
            copy->LockRect(&locked, nullptr, D3DLOCK_READONLY) != D3D_OK)
            return false;
        m_uiWidth = desc.Width;
        m_uiHeight = desc.Height;
        m_Bytes.resize(std::size_t{m_uiWidth} * m_uiHeight * 4u);
        for (uint32 y = 0; y < m_uiHeight; ++y)
        {
            const auto* row = static_cast<const std::uint8_t*>(locked.pBits) + std::size_t{y} * locked.Pitch;
            std::copy(row, row + m_uiWidth * 4u, m_Bytes.begin() + std::ptrdiff_t{y} * m_uiWidth * 4);
        }
        copy->UnlockRect();
        return true;
    }
    // Rows from the top; memory order blue, green, red.
    Rgb At(uint32 x, uint32 y) const
    {
        if (x >= m_uiWidth || y >= m_uiHeight)
            return {};
        const std::uint8_t* p = &m_Bytes[(std::size_t{y} * m_uiWidth + x) * 4u];
        return {p[2], p[1], p[0]};
    }
    uint32 Width() const { return m_uiWidth; }
    uint32 Height() const { return m_uiHeight; }

private:
    uint32 m_uiWidth = 0;
    uint32 m_uiHeight = 0;
    std::vector<std::uint8_t> m_Bytes;
};

// The mirror on the OpenGL device over a lake at height 0: the master camera 300 above
// the origin looks straight down (the view is 600 x 600 at the water), the reflection
// target is 256 texels square, the sky clear colour grey. Cubes of the marker's shape
// (30 wide, standing on their position) are the scene's objects.
class WaterMirrorPicture : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        std::string why;
        if (!rendertest::UseOpenGLDevice(why))
            GTEST_SKIP() << "no OpenGL 2.1 context: " << why;
        m_bOpenGL = true;
        m_kPreviousFolder = std::filesystem::current_path();
        std::filesystem::create_directories(m_folder + "/work");
        std::filesystem::current_path(m_folder + "/work");
        GetGraphicSettings() = GraphicSettings{};
        GraphicsHost::Install(&m_host);
        NiD3DShaderFramework::Startup();
        DeviceCaps::Invalidate();
        WriteData("graphicsettings.ini", "");
        StartData();
        graphicdatatest::AddFocusData(m_root);
        graphicdatatest::WriteFocusArrow(m_cast, "A");
        m_cast.Save("A/objects/red.nif", ColouredMarker(NiColor(1.0f, 0.0f, 0.0f)));
        m_cast.Save("A/objects/green.nif", ColouredMarker(NiColor(0.0f, 1.0f, 0.0f)));
        for (const char* name : {"w_normal", "water_n1", "water_n2"})
            m_cast.Write(std::string("A/environment/") + name + ".tga", FlatNormalMapWithLeaningEdge());
        GRAPHICDATA()->m_CastFolders = {m_cast.Folder("A")};
        GRAPHICDATA()->m_TextureQuality.clear();
        ASSERT_TRUE(GRAPHICDATA()->Initialize(false));

        rendertest::Arguments arguments;
        arguments.width = 256;
        arguments.height = 256;
        m_renderer = rendertest::Create(arguments);
        ASSERT_TRUE(m_renderer) << NiDX9Renderer::GetLastErrorString();
        ASSERT_TRUE(DeviceCaps::Query());
        ASSERT_NO_FATAL_FAILURE(scenetest::StartSampleShaders());
        ASSERT_TRUE(GRAPHICSYSTEM()->Initialize());
        ASSERT_TRUE(MIRRORWATER()->Initialize(256));
        MirrorWater& mirror = *MIRRORWATER();
        ASSERT_TRUE(mirror.m_usFlags & MirrorWater::kScissorSupported);
        mirror.m_uiUpdateInterval = 1;
        mirror.SetWaterPlane(NiPoint3(0, 0, 1), NiPoint3(0, 0, 0));
        EXTERIORAREA()->m_kSkyColor = NiColorA(0.5f, 0.5f, 0.5f, 1.0f);
        MakeMasterCamera();
    }
    void TearDown() override
    {
        if (m_bOpenGL)
        {
            if (MirrorWater::Exists())
                MIRRORWATER()->Destroy();
            if (GraphicSystemImpl::Exists())
                GRAPHICSYSTEM()->Shutdown();
            GRAPHICDATA()->Clear();
            if (CameraSystemImpl::Exists())
                CAMERASYSTEM()->Destroy();
            if (CExteriorAreaImpl::Exists())
                EXTERIORAREA()->Destroy();
            if (LightSystemImpl::Exists())
                LIGHTSYSTEM()->Destroy();
            GameObjectManager::GetInstance()->RemoveAllObjects(false);
            scenetest::StopSampleShaders();
            m_pMaster = nullptr;
            m_renderer = nullptr;
            NiD3DShaderFramework::Shutdown();
            DeviceCaps::Invalidate();
            GraphicsHost::Install(nullptr);
            GetGraphicSettings() = GraphicSettings{};
            d3d9::UseRecordingDevice();
            rendertest::ResetDisplayFormats();
            std::filesystem::current_path(m_kPreviousFolder);
        }
        DataTreeTest::TearDown();
    }

    void MakeMasterCamera()
    {
        GameObjectPtr object(GameObject::New(u"camera", u"camera", false));
        object->SetId(77);
        object->AddVariable<float>("zoom", 1.0f);
        object->AddVariable<float>("nearplane", 10.0f);
        object->AddVariable<float>("farplane", 5000.0f);
        GameObjectManager::GetInstance()->AddObject(object);
        NiRefPtr<NiNode> node = new NiNode();
        auto* camera = new NiCamera();
        const NiPoint3 direction(0, 0, -1), up(0, 1, 0);
        NiRotMatrix rotate;
        rotate.SetColumns(direction, up, direction.Cross(up));
        camera->SetRotate(rotate);
        camera->SetTranslate(NiPoint3(0, 0, 300));
        camera->SetViewFrustum(NiViewFrustum(-1.0f, 1.0f, 1.0f, -1.0f, 10.0f, 5000.0f, false));
        camera->SetRenderer(m_renderer);
        node->AttachChild(camera);
        node->Update(0.0f);
        CAMERASYSTEM()->m_kCameras.SetAt(77, node);
        CAMERASYSTEM()->SetMaster(77);
        m_pMaster = camera;
    }

    // A cube of the cast ("red" or "green") standing at place, drawn three times its size.
    void AddCube(uint32 id, const char16_t* name, const NiPoint3& place)
    {
        GameObjectPtr object(GameObject::New(name, u"objects", false));
        object->SetId(id);
        object->AddVariable<bool>("graphic", true);
        object->AddVariable<float>("scale", 3.0f);
        object->AddVariable<float>("timescale", 1.0f);
        object->AddVariable<NiPoint3>("translation", place);
        object->AddVariable<NiPoint3>("dimension", NiPoint3(90.0f, 90.0f, 90.0f));
        object->m_fHideDistance = 100000.0f;
        object->m_fNearDistance = 1000.0f;
        object->UpdateBound();
        GameObjectManager::GetInstance()->AddObject(object);
        ASSERT_TRUE(GRAPHICSYSTEM()->AddObject(object));
        GRAPHICSYSTEM()->PrepareFrame();
        GraphicObject* graphic = GRAPHICSYSTEM()->GetGraphicObject(id);
        ASSERT_NE(graphic, nullptr);
        graphic->SetPosition(place, false);
        graphic->Update(0.0f, nullptr);
        // As after its first normal frame: only then do the other passes draw it.
        graphic->m_bNotYetDrawn = false;
    }
    void MoveCube(uint32 id, const NiPoint3& place)
    {
        GameObjectPtr object;
        GameObjectManager::GetInstance()->GetObject(id, &object);
        ASSERT_TRUE(object);
        object->GetVariable<NiPoint3>(TRANSLATION) = place;
        object->UpdateBound();
        GraphicObject* graphic = GRAPHICSYSTEM()->GetGraphicObject(id);
        graphic->SetPosition(place, false);
        graphic->Update(0.0f, nullptr);
    }

    // One reflection pass, read back.
    void RenderMirror(Texels& texels)
    {
        MIRRORWATER()->Render(-300.0f);
        ASSERT_TRUE(texels.Read(*MIRRORWATER()->m_spRenderTarget, *m_renderer->GetD3DDevice()));
        ASSERT_EQ(texels.Width(), 256u);
    }

    // The texel of the reflection target a world point is mirrored to.
    void TexelOf(const NiPoint3& world, uint32& x, uint32& y) const
    {
        float sx = 0.0f, sy = 0.0f;
        ASSERT_TRUE(MIRRORWATER()->GetReflectionCamera()->WorldPtToScreenPt(world, sx, sy));
        x = uint32(sx * 256.0f);
        y = uint32((1.0f - sy) * 256.0f);
        ASSERT_LT(x, 256u);
        ASSERT_LT(y, 256u);
    }

    graphicdatatest::RecordingHost m_host;
    graphicdatatest::CastTree m_cast;
    NiRefPtr<NiDX9Renderer> m_renderer;
    NiCamera* m_pMaster = nullptr;
    std::filesystem::path m_kPreviousFolder;
    bool m_bOpenGL = false;
    const Rgb m_kSky{128, 128, 128};
};

// Above the water is reflected, below it nothing: the green cube below the plane stands
// in the mirrored camera's view and only the clip plane keeps it out; raised above the
// water it shows.
TEST_F(WaterMirrorPicture, ReflectionShowsOnlyWhatIsAboveTheWater)
{
    MIRRORWATER()->m_usFlags &= uint16(~MirrorWater::kScissorWanted);
    ASSERT_NO_FATAL_FAILURE(AddCube(1, u"red", NiPoint3(100, 0, 20)));
    ASSERT_NO_FATAL_FAILURE(AddCube(2, u"green", NiPoint3(-100, 0, -150)));
    Texels texels;
    ASSERT_NO_FATAL_FAILURE(RenderMirror(texels));
    uint32 x = 0, y = 0;
    // The red cube's bottom face, as the mirrored camera sees it from below.
    ASSERT_NO_FATAL_FAILURE(TexelOf(NiPoint3(100, 0, 20), x, y));
    const Rgb red = texels.At(x, y);
    EXPECT_TRUE(Dominates(red.r, red.g, red.b, 40)) << "red's image at " << x << "," << y << ": " << red;
    int greenTexels = 0;
    for (uint32 ty = 0; ty < 256; ++ty)
        for (uint32 tx = 0; tx < 256; ++tx)
        {
            const Rgb c = texels.At(tx, ty);
            greenTexels += Dominates(c.g, c.r, c.b, 40) ? 1 : 0;
        }
    EXPECT_EQ(greenTexels, 0);
    ASSERT_NO_FATAL_FAILURE(TexelOf(NiPoint3(-100, 0, -150), x, y));
    EXPECT_TRUE(Near(texels.At(x, y), m_kSky, 2)) << texels.At(x, y);

    // The same cube above the water is seen where its image falls.
    ASSERT_NO_FATAL_FAILURE(MoveCube(2, NiPoint3(-100, 0, 20)));
    ASSERT_NO_FATAL_FAILURE(RenderMirror(texels));
    ASSERT_NO_FATAL_FAILURE(TexelOf(NiPoint3(-100, 0, 20), x, y));
    const Rgb green = texels.At(x, y);
    EXPECT_TRUE(Dominates(green.g, green.r, green.b, 40)) << "green's image at " << x << "," << y << ": " << green;
}

// With the water over the right half of the view only, the scissor rectangle is that half:
// the red cube standing across the shore line is reflected on the water's side, and the
// texels on the other side keep the clear colour.
TEST_F(WaterMirrorPicture, ScissorKeepsTheClearColourOutsideTheWater)
{
    MIRRORWATER()->m_spWaterScene = WaterArea(0.0f, 300.0f, -300.0f, 300.0f, 0.0f);
    ASSERT_NO_FATAL_FAILURE(AddCube(1, u"red", NiPoint3(0, 0, 20)));
    Texels texels;
    ASSERT_NO_FATAL_FAILURE(RenderMirror(texels));
    ASSERT_EQ(MIRRORWATER()->m_usFlags & 7, 7) << "the rectangle is narrowed";
    const struct
    {
        NiPoint3 world;
        bool red;
    } probes[] = {
        {{25, 0, 20}, true},    // the cube over the water
        {{-25, 0, 20}, false},  // the cube beside it
        {{-200, 150, 0}, false}, // far outside
    };
    for (const auto& p : probes)
    {
        uint32 x = 0, y = 0;
        ASSERT_NO_FATAL_FAILURE(TexelOf(p.world, x, y));
        const Rgb c = texels.At(x, y);
        if (p.red)
            EXPECT_TRUE(Dominates(c.r, c.g, c.b, 40)) << x << "," << y << ": " << c;
        else
            EXPECT_TRUE(Near(c, m_kSky, 2)) << x << "," << y << ": " << c;
    }
}

// The lake drawn by the water surface with the reflection into the frame: where nothing is
// reflected it shows the water colour (the sky cleared to it and the frame behind it too, so
// neither the reflection share nor the blending moves it), where the red cube is mirrored
// red comes through.
TEST_F(WaterMirrorPicture, OpenWaterShowsTheWaterColour)
{
    MIRRORWATER()->m_usFlags &= uint16(~MirrorWater::kScissorWanted);
    ASSERT_NO_FATAL_FAILURE(AddCube(1, u"red", NiPoint3(100, 0, 20)));
    // The water colour of the built-in settings, whatever an earlier test left active.
    const NiColorA kept = WaterSettings::ActiveColor();
    const NiColorA water(0.235f, 0.627f, 0.784f, 1.0f);
    WaterSettings::ActiveColor() = water;
    struct Restore
    {
        NiColorA colour;
        ~Restore() { WaterSettings::ActiveColor() = colour; }
    } restore{kept};
    EXTERIORAREA()->m_kSkyColor = NiColorA(water.r, water.g, water.b, 1.0f);
    LightSystemImpl& lights = *LIGHTSYSTEM();
    lights.m_akColorSets[0][LightSystemImpl::COLOR_SPECULAR] = NiColor(0.0f, 0.0f, 0.0f);
    Texels texels;
    ASSERT_NO_FATAL_FAILURE(RenderMirror(texels));

    WaterSurface surface;
    ASSERT_TRUE(surface.Initialize());
    m_renderer->SetRenderTargetTexture(nullptr);
    m_renderer->SetClearColorA(NiColorA(water.r, water.g, water.b, 1.0f));
    m_renderer->ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
    NiCamera& camera = *m_pMaster;
    m_renderer->SetViewCamera(camera.GetWorldLocation(), camera.GetWorldDirection(), camera.GetWorldUpVector(),
                              camera.GetWorldRightVector(), camera.GetViewFrustum(), camera.GetViewPort(), nullptr);
    m_renderer->BeginScene();
    surface.Draw(&camera, 600.0f, 600.0f, NiPoint3(0, 0, 0), 4.0f, MIRRORWATER()->m_spRenderTarget);
    m_renderer->EndScene();

    NiRefPtr<NiPixelData> frame = m_renderer->CaptureFrameBufferPixels(nullptr);
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->GetLayout().GetBytesPerPixel(), 4u);
    const auto pixel = [&](const NiPoint3& world) { return FramePixel(*frame, camera, world); };
    const Rgb expected = ToRgb(water);
    for (const NiPoint3& far : {NiPoint3(-200, -200, 0), NiPoint3(-150, 200, 0), NiPoint3(200, -220, 0)})
        EXPECT_TRUE(Near(pixel(far), expected, 12)) << far.x << "," << far.y << ": " << pixel(far) << " against "
                                                    << expected;
    // Under the cube the lake mirrors it: red rises over the water's own, green and blue
    // fall well below theirs.
    const Rgb mirrored = pixel(NiPoint3(100, 0, 0));
    EXPECT_GE(mirrored.r, expected.r + 20) << mirrored;
    EXPECT_LE(mirrored.g, expected.g - 40) << mirrored;
    EXPECT_LE(mirrored.b, expected.b - 40) << mirrored;
}
// The water's colour and transparency in the frame, straight down over a ground of another
// colour: with flat normals the reflection takes half (the least), and the lake shows
// A (0.5 c0 + 0.5 sky) + (1 - A) ground with A = mix(alpha, 1, 0.5), for each alpha. The
// stages come in clamped, as the sky's cloud mask leaves stage 2 in a frame: the water's
// normal maps still tile.
TEST_F(WaterMirrorPicture, WaterColourAndTransparencyBlendOverTheGround)
{
    MIRRORWATER()->m_usFlags &= uint16(~MirrorWater::kScissorWanted);
    const NiColorA kept = WaterSettings::ActiveColor();
    const float keptAlpha = WaterSettings::GetActive(WaterSettings::kAlpha);
    struct Restore
    {
        NiColorA colour;
        float alpha;
        ~Restore()
        {
            WaterSettings::ActiveColor() = colour;
            WaterSettings::SetActive(WaterSettings::kAlpha, alpha);
        }
    } restore{kept, keptAlpha};
    const Rgb water{60, 160, 200}, ground{200, 40, 40};
    WaterSettings::ActiveColor() = NiColorA(water.r / 255.0f, water.g / 255.0f, water.b / 255.0f, 1.0f);
    LIGHTSYSTEM()->m_akColorSets[0][LightSystemImpl::COLOR_SPECULAR] = NiColor(0.0f, 0.0f, 0.0f);
    Texels texels;
    ASSERT_NO_FATAL_FAILURE(RenderMirror(texels));
    WaterSurface surface;
    ASSERT_TRUE(surface.Initialize());
    // The maps wait for a location, which loads them with its ground.
    EXPECT_FALSE(surface.GetNormalMap(1) || surface.GetNormalMap(2));
    surface.LoadNormalMaps();
    ASSERT_TRUE(surface.GetNormalMap(1) && surface.GetNormalMap(2));

    NiCamera& camera = *m_pMaster;
    const float extent = 600.0f, scale = 4.0f;
    // Where a world point's normal layers sample: off the leaning column and the texels beside
    // it under linear filtering.
    const auto offTheEdge = [&](const NiPoint3& world)
    {
        const float u = (world.x + extent / 2) / extent * scale;
        const float time = GraphicSystemImpl::GetGameTime();
        for (const auto& [layerScale, motion] :
             {std::pair{WaterSettings::kNorm1TexScale, 0}, std::pair{WaterSettings::kNorm2TexScale, 1}})
        {
            const float at = u * WaterSettings::GetActive(layerScale) + WaterSettings::ActiveMotion(motion).x * time;
            const float texel = (at - std::floor(at)) * kNormalEdge;
            if (texel < 1.5f || texel > kNormalEdge - 2.5f)
                return false;
        }
        return true;
    };
    std::vector<NiPoint3> probes;
    for (float y = -200.0f; y <= 200.0f; y += 100.0f)
        for (float x = -230.0f; x <= 230.0f; x += 23.0f)
            if (offTheEdge(NiPoint3(x, y, 0)))
                probes.push_back(NiPoint3(x, y, 0));
    ASSERT_GE(probes.size(), 40u);

    for (const float alpha : {0.0f, 0.5f, 1.0f})
    {
        SCOPED_TRACE(alpha);
        WaterSettings::SetActive(WaterSettings::kAlpha, alpha);
        m_renderer->SetRenderTargetTexture(nullptr);
        m_renderer->SetClearColorA(NiColorA(ground.r / 255.0f, ground.g / 255.0f, ground.b / 255.0f, 1.0f));
        m_renderer->ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
        for (uint32 stage = 1; stage <= 3; ++stage)
            for (uint32 address : {0u, 1u})
                m_renderer->GetRenderState()->SetSamplerState(stage, address, D3DTADDRESS_CLAMP);
        m_renderer->SetViewCamera(camera.GetWorldLocation(), camera.GetWorldDirection(), camera.GetWorldUpVector(),
                                  camera.GetWorldRightVector(), camera.GetViewFrustum(), camera.GetViewPort(), nullptr);
        m_renderer->BeginScene();
        surface.Draw(&camera, extent, extent, NiPoint3(0, 0, 0), scale, MIRRORWATER()->m_spRenderTarget);
        m_renderer->EndScene();
        NiRefPtr<NiPixelData> frame = m_renderer->CaptureFrameBufferPixels(nullptr);
        ASSERT_TRUE(frame);
        const float a = 0.5f + 0.5f * alpha;
        const auto blend = [&](int c0, int sky, int under)
        { return int(std::lround(a * (0.5f * c0 + 0.5f * sky) + (1.0f - a) * under)); };
        const Rgb expected{blend(water.r, m_kSky.r, ground.r), blend(water.g, m_kSky.g, ground.g),
                           blend(water.b, m_kSky.b, ground.b)};
        for (const NiPoint3& probe : probes)
        {
            const Rgb got = FramePixel(*frame, camera, probe);
            EXPECT_TRUE(Near(got, expected, 4)) << probe.x << "," << probe.y << ": " << got << " against " << expected;
        }
    }
}
} // namespace
