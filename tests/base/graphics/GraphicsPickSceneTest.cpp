// Colour picking on the recording device (the narrowed view, the colour book, the read-back),
// the picked id's climb to the object reported, screenshots written as PNG, and picks and the
// whole pass's pictures of the sample location's scene on the OpenGL device.
#include <gtest/gtest.h>

#include <png.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/ColorPicker.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/ScreenshotWriter.h"
#include "base/graphics/ShaderBatch.h"
#include "base/graphics/ShaderHelper.h"
#include "base/utils/StringConversion.h"
#include "base/utils/UserFolders.h"
#include "engine/dx9renderer/RendererTestSupport.h"
#include "engine/dx9renderer/SceneDrawFixture.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiIntegerExtraData.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiRenderedTexture.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/DeviceChoice.h"
#include "platform/win32/Win32.h"
#include "tests/base/graphics/FrameTestSupport.h"
#include "tests/base/graphics/GraphicDataTestSupport.h"
#include "tests/base/graphics/SampleShaderSupport.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/TestSupport.h"

namespace
{
namespace fs = std::filesystem;

constexpr float kPixel = 1.0f / 800.0f;

class ColorPick : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rendertest::UseProfile(d3d9::ShaderModel3Profile());
        m_renderer = rendertest::Create({});
        ASSERT_TRUE(m_renderer);
        m_picker = new ColorPicker(m_renderer);
        ASSERT_TRUE(m_picker->GetRenderTarget());
        m_camera = new NiCamera;
        m_camera->SetViewFrustum(kView);
        m_camera->Update(0.0f);
    }
    void TearDown() override
    {
        m_picker = nullptr;
        m_camera = nullptr;
        m_renderer = nullptr;
    }
    RecordingDevice& Device() { return rendertest::DeviceOf(*m_renderer); }
    // What an object drawn over the whole target would leave there.
    void PaintTarget(D3DCOLOR colour) { Device().Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1.0f, 0); }

    static constexpr NiViewFrustum kView{-0.5f, 0.5f, 0.375f, -0.375f, 1.0f, 1000.0f, false};
    NiRefPtr<NiDX9Renderer> m_renderer;
    NiRefPtr<ColorPicker> m_picker;
    NiRefPtr<NiCamera> m_camera;
};

TEST_F(ColorPick, TheViewIsNarrowedTo32PixelsAroundThePointAndGivenBack)
{
    const struct
    {
        int32 x, y;
        float left, top;
    } cases[] = {
        {400, 300, -16 * kPixel, 16 * kPixel},
        // The corner still draws a whole window centred on its pixel.
        {0, 0, -0.5f - 16 * kPixel, 0.375f + 16 * kPixel},
        {799, 599, 0.5f - 17 * kPixel, -0.375f + 17 * kPixel},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        m_picker->BeginPick(m_camera, c.x, c.y);
        const NiViewFrustum& f = m_camera->GetViewFrustum();
        EXPECT_NEAR(f.m_fLeft, c.left, 1e-6f);
        EXPECT_NEAR(f.m_fRight, c.left + 32 * kPixel, 1e-6f);
        EXPECT_NEAR(f.m_fTop, c.top, 1e-6f);
        EXPECT_NEAR(f.m_fBottom, c.top - 32 * kPixel, 1e-6f);
        EXPECT_EQ(f.m_fNear, 1.0f);
        EXPECT_EQ(f.m_fFar, 1000.0f);
        m_picker->EndPick();
        EXPECT_EQ(m_camera->GetViewFrustum(), kView);
        EXPECT_FALSE(m_picker->IsPicking());
    }
}

TEST_F(ColorPick, ColoursCountFromFourAndTheCentrePixelNamesItsObject)
{
    NiRefPtr<NiNode> first = new NiNode;
    NiRefPtr<NiNode> second = new NiNode;
    NiColorA colour;
    m_picker->BeginPick(m_camera, 400, 300);
    EXPECT_EQ(m_picker->NextColor(colour, first), NiColorA(0.0f, 0.0f, 4.0f / 255.0f, 1.0f));
    EXPECT_EQ(m_picker->NextColor(colour, second), NiColorA(0.0f, 0.0f, 8.0f / 255.0f, 1.0f));
    // The alpha byte is not part of the key.
    PaintTarget(0xFF000008u);
    EXPECT_EQ(m_picker->EndPick(), second.Get());

    // A new pick starts its book anew; the background (0) names nothing.
    m_picker->BeginPick(m_camera, 10, 10);
    EXPECT_EQ(m_picker->NextColor(colour, first), NiColorA(0.0f, 0.0f, 4.0f / 255.0f, 1.0f));
    EXPECT_EQ(m_picker->EndPick(), nullptr);

    // A colour no longer in the book names nothing either.
    m_picker->BeginPick(m_camera, 10, 10);
    m_picker->NextColor(colour, first);
    PaintTarget(0x00000008u);
    EXPECT_EQ(m_picker->EndPick(), nullptr);
}

TEST_F(ColorPick, APickIsOneFrameIntoTheTargetAndOneReadBack)
{
    NiRefPtr<NiNode> node = new NiNode;
    NiColorA colour;
    Device().Transcript().SetMode(D3DTranscript::Mode::Text);
    Device().Transcript().Clear();
    m_picker->BeginPick(m_camera, 200, 100);
    m_picker->NextColor(colour, node);
    m_picker->EndPick();
    EXPECT_TRUE(testsupport::MatchesGolden("base/graphics", "pick_read_back.txt",
                                           rendertest::RenumberedObjects(Device().GetTranscript())));
}

TEST_F(ColorPick, ALostDeviceNamesNothingUntilTheReset)
{
    NiRefPtr<NiNode> node = new NiNode;
    NiColorA colour;
    m_picker->OnDeviceLost(true);
    m_picker->BeginPick(m_camera, 400, 300);
    // Colours are still handed out, from a counter that does not move.
    EXPECT_EQ(m_picker->NextColor(colour, node), NiColorA(0.0f, 0.0f, 4.0f / 255.0f, 1.0f));
    EXPECT_EQ(m_picker->NextColor(colour, node), NiColorA(0.0f, 0.0f, 4.0f / 255.0f, 1.0f));
    EXPECT_EQ(m_picker->EndPick(), nullptr);
    EXPECT_EQ(m_camera->GetViewFrustum(), kView);

    m_picker->OnDeviceLost(false);
    EXPECT_FALSE(m_picker->IsDeviceLost());
    m_picker->BeginPick(m_camera, 400, 300);
    m_picker->NextColor(colour, node);
    PaintTarget(0x00000004u);
    EXPECT_EQ(m_picker->EndPick(), node.Get());
}

TEST_F(ColorPick, TheDeviceCopiesOnlyWholeTargetsIntoSystemMemory)
{
    RecordingDevice& device = Device();
    IDirect3DSurface9* back = nullptr;
    ASSERT_EQ(device.GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    d3d9::UniquePtr<IDirect3DSurface9> held(back);
    IDirect3DSurface9* other = nullptr;
    EXPECT_EQ(device.GetBackBuffer(0, 1, D3DBACKBUFFER_TYPE_MONO, &other), D3DERR_INVALIDCALL);
    EXPECT_EQ(device.GetBackBuffer(1, 0, D3DBACKBUFFER_TYPE_MONO, &other), D3DERR_INVALIDCALL);
    EXPECT_EQ(other, nullptr);

    const struct
    {
        uint32 width, height;
        D3DFORMAT format;
        D3DPOOL pool;
        HRESULT result;
    } cases[] = {
        {800, 600, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, D3D_OK},
        {800, 599, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, D3DERR_INVALIDCALL},
        {800, 600, D3DFMT_R5G6B5, D3DPOOL_SYSTEMMEM, D3DERR_INVALIDCALL},
        {800, 600, D3DFMT_X8R8G8B8, D3DPOOL_SCRATCH, D3DERR_INVALIDCALL},
    };
    device.Clear(0, nullptr, D3DCLEAR_TARGET, 0x00102030u, 1.0f, 0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.height << " " << c.format << " " << c.pool);
        IDirect3DSurface9* plain = nullptr;
        ASSERT_EQ(device.CreateOffscreenPlainSurface(c.width, c.height, c.format, c.pool, &plain, nullptr), D3D_OK);
        d3d9::UniquePtr<IDirect3DSurface9> copy(plain);
        EXPECT_EQ(device.GetRenderTargetData(back, plain), c.result);
        if (c.result != D3D_OK)
            continue;
        D3DLOCKED_RECT locked;
        ASSERT_EQ(plain->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        EXPECT_EQ(static_cast<const uint32*>(locked.pBits)[0] & 0xFFFFFFu, 0x102030u);
        plain->UnlockRect();
        // A system-memory surface is no target to read from.
        EXPECT_EQ(device.GetRenderTargetData(plain, back), D3DERR_INVALIDCALL);
    }
}

// The picked node's "ID" climbs to the object reported.
class PickClimb : public frametest::FrameTest
{
protected:
    GameObjectPtr Child(uint32 id, uint32 parent, bool pickAttachments = false)
    {
        GameObjectPtr object = Make(id);
        object->AddVariable<uint32>("parentid", parent);
        object->AddVariable<bool>("pickattachments", pickAttachments);
        return object;
    }
    // A part below the object's root, as the pick finds it.
    NiAVObject* PartOf(GraphicObject* object)
    {
        auto* root = static_cast<NiNode*>(object->m_spRoot.Get());
        root->AddExtraData("ID", new NiIntegerExtraData(static_cast<int32>(object->m_ulObjectId)));
        NiRefPtr<NiNode> part = new NiNode;
        root->AttachChild(part);
        return part;
    }
};

TEST_F(PickClimb, ChildrenGiveTheirParentUnlessTheyPickThemselvesAndLoopsEnd)
{
    NiAVObject* parent = PartOf(Enter(Make(1)));
    NiAVObject* child = PartOf(Enter(Child(2, 1)));
    NiAVObject* own = PartOf(Enter(Child(3, 1, true)));
    NiAVObject* grandchild = PartOf(Enter(Child(4, 2)));
    // 5 and 6 name each other as parent.
    NiAVObject* looped = PartOf(Enter(Child(5, 6)));
    Enter(Child(6, 5));
    // 7 names a parent that does not exist.
    NiAVObject* orphan = PartOf(Enter(Child(7, 99)));
    NiRefPtr<NiNode> bare = new NiNode;
    NiRefPtr<NiNode> stranger = new NiNode;
    stranger->AddExtraData("ID", new NiIntegerExtraData(42));

    const struct
    {
        const char* what;
        NiAVObject* node;
        uint32 id;
    } cases[] = {
        {"top level", parent, 1}, {"child", child, 1},     {"child picking itself", own, 3},
        {"grandchild", grandchild, 1}, {"loop", looped, 6}, {"lost parent", orphan, 99},
        {"no id", bare, 0},       {"not in the scene", stranger, 0}, {"none", nullptr, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_system->PickedObjectId(c.node), c.id) << c.what;
}

TEST_F(PickClimb, APartThatIsANodeOfItsHoldersModelIsPickedAsItselfWhileItHangsThere)
{
    GameObjectPtr holder = Make(10);
    holder->AddVariable<bool>("pickattachments", true);
    holder->AddVariable<STDvector<uint32>>("childidlist", STDvector<uint32>{11, 12});
    GraphicObject* graphic = Enter(holder);
    auto* root = static_cast<NiNode*>(PartOf(graphic)->GetParent());
    const auto node = [&](const char* name) {
        NiRefPtr<NiNode> at = new NiNode;
        at->SetName(name);
        NiRefPtr<NiNode> shape = new NiNode;
        at->AttachChild(shape);
        root->AttachChild(at);
        return shape.Get();
    };
    NiAVObject* fuselage = node("Fuselage");
    NiAVObject* wings = node("Wings");
    for (const auto& [id, name, own] : {std::tuple{11u, "Fuselage", true}, {12u, "Wings", false}})
    {
        GameObjectPtr part = Child(id, 10, own);
        part->AddVariable<String>("parentnodename", String(name));
        part->AddVariable<int32>("textureindex", -1);
    }
    // A part without a paint of its own (an engine at the wing's node) leaves the node alone.
    holder->GetVariable<STDvector<uint32>>(CHILDIDLIST).push_back(13);
    Child(13, 10, true)->AddVariable<String>("parentnodename", String("wings"));
    m_system->SyncNodePaints(*graphic, *holder);
    EXPECT_EQ(m_system->PickedObjectId(fuselage), 11u) << "the part picks itself";
    EXPECT_EQ(m_system->PickedObjectId(wings), 10u) << "a part not picking itself gives its holder";
    {
        // Where the state takes only the holder, the part picking itself gives it too.
        struct HolderOnly : GraphicsHost
        {
            bool PicksPartItself(const GameObjectPtr& part) const override { return part->GetId() == 10; }
        } host;
        GraphicsHost::Install(&host);
        EXPECT_EQ(m_system->PickedObjectId(fuselage), 10u);
        GraphicsHost::Remove(&host);
    }

    // Taken off, the node is the holder's again; an id only a stray node carries is nothing.
    holder->GetVariable<STDvector<uint32>>(CHILDIDLIST) = {12, 13};
    m_system->SyncNodePaints(*graphic, *holder);
    EXPECT_EQ(m_system->PickedObjectId(fuselage), 10u);
    NiRefPtr<NiNode> stray = new NiNode;
    stray->AddExtraData("ID", new NiIntegerExtraData(11));
    root->AttachChild(stray);
    EXPECT_EQ(m_system->PickedObjectId(stray), 0u);
}

std::time_t ThirdOfMay2011()
{
    std::tm local{};
    local.tm_year = 111;
    local.tm_mon = 4;
    local.tm_mday = 3;
    local.tm_hour = 14;
    local.tm_min = 5;
    local.tm_sec = 9;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

TEST(ScreenshotPath, DateAndTimeStampsFolderAndPrefix)
{
    std::tm local{};
    const std::time_t at = ThirdOfMay2011();
    localtime_r(&at, &local);
    const WString shots = GetUserFolder(7, true);
    const struct
    {
        const char16_t* folder;
        const char16_t* prefix;
        WString path;
    } cases[] = {
        {u"", u"album", shots + u"album_20110503_140509"},
        {u"", u"", shots + u"20110503_140509"},
        {u"levels", u"", u"levels\\20110503_140509"},
        {u"levels", u"hangar", u"levels\\hangar"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(GraphicSystemImpl::ScreenshotPath(c.folder, c.prefix, local) == c.path);
}

// 8-bit RGB of a PNG file, or empty.
std::vector<uint8_t> ReadPng(const std::string& file, uint32& width, uint32& height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        return {};
    width = image.width;
    height = image.height;
    return rgb;
}

WString Wide(const std::string& text)
{
    return WString(text.begin(), text.end());
}

std::time_t FixedClock()
{
    return ThirdOfMay2011();
}

class TakeScreenshot : public frametest::FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        rendertest::UseProfile(d3d9::ShaderModel3Profile());
        m_renderer = rendertest::Create({});
        ASSERT_TRUE(m_renderer);
        m_system->m_pDevice = m_renderer->GetD3DDevice();
        m_system->m_pScreenshotWriter = std::make_unique<ScreenshotWriter>();
        GraphicSystemImpl::SetScreenshotClock(&FixedClock);
        m_folder = testsupport::MakeTempFolder("takescreenshot");
    }
    void TearDown() override
    {
        GraphicSystemImpl::SetScreenshotClock(nullptr);
        m_system->m_pScreenshotWriter.reset();
        m_system->m_pDevice = nullptr;
        m_renderer = nullptr;
        FrameTest::TearDown();
    }
    NiRefPtr<NiDX9Renderer> m_renderer;
    std::string m_folder;
};

TEST_F(TakeScreenshot, TheFileIsStampedAndTheNoFileSwitchWritesNone)
{
    ScreenshotRequest request;
    request.m_bSynchronous = true;
    m_system->TakeScreenshot(request, Wide(m_folder), u"");
    EXPECT_TRUE(testsupport::Exists(m_folder + "/20110503_140509.png"));

    request.m_bNoFile = true;
    m_system->TakeScreenshot(request, Wide(m_folder), u"nofile");
    EXPECT_FALSE(testsupport::Exists(m_folder + "/nofile.png"));

    // The queued write waits for the screenshot handler's gate.
    request = ScreenshotRequest();
    m_system->TakeScreenshot(request, Wide(m_folder), u"queued");
    EXPECT_FALSE(m_system->m_pScreenshotWriter->IsIdle());
    m_system->m_pScreenshotWriter->Resume();
    for (int i = 0; i < 500 && !m_system->m_pScreenshotWriter->IsIdle(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(testsupport::Exists(m_folder + "/queued.png"));
}
// The sample location's scene on the OpenGL device: the apron as terrain object, two
// airliners, the master camera above; window points are projections of world points.
class PickScene : public scenedraw::SceneDraw
{
protected:
    enum Point
    {
        kFirstAirliner,
        kSecondAirliner,
        kApron,
        kOffTheAirport
    };

    void SetUp() override
    {
        SceneDraw::SetUp();
        std::string why;
        if (!rendertest::UseOpenGLDevice(why))
            GTEST_SKIP() << "no OpenGL 2.1 context: " << why;
        m_bOpenGL = true;
        rendertest::Arguments arguments;
        arguments.width = kWidth;
        arguments.height = kHeight;
        m_spRenderer = rendertest::Create(arguments);
        ASSERT_NE(m_spRenderer, nullptr) << NiDX9Renderer::GetLastErrorString();
        ASSERT_NO_FATAL_FAILURE(scenetest::StartSampleShaders());
        ASSERT_NO_FATAL_FAILURE(StartCast());
        ASSERT_NO_FATAL_FAILURE(StartScene());
        PlaceCamera(kNear);
        // The frame places the objects; picks see them where it drew them.
        DrawFrame();
    }
    void TearDown() override
    {
        m_spCamera = nullptr;
        m_system.reset();
        CAMERASYSTEM()->SetMaster(0);
        if (GameObjectManager* manager = GameObjectManager::GetInstance())
            manager->RemoveAllObjects(false);
        GRAPHICDATA()->Clear();
        graphicdatatest::DropFocusData();
        scenetest::StopSampleShaders();
        m_spRenderer = nullptr;
        if (m_bOpenGL)
            d3d9::UseRecordingDevice();
        SceneDraw::TearDown();
    }

    void StartCast()
    {
        const std::vector<std::uint8_t> tarmac = scenegen::MakeTarmacTga();
        testsupport::WriteFile((fs::current_path() / scenegen::kTarmacFileName).string(),
                               std::string(tarmac.begin(), tarmac.end()));
        m_tree.Save("A/samples/airport.nif", scenegen::BuildAirport());
        m_tree.Save("A/samples/airliner.nif", scenegen::BuildAirliner());
        // The airliner's parts show the solid base maps it was built with.
        for (const auto& [name, rgb] : scenegen::GetPartPaints())
        {
            const std::vector<std::uint8_t> paint = scenegen::MakeSolidTga(rgb[0], rgb[1], rgb[2]);
            testsupport::WriteFile((fs::current_path() / name).string(),
                                   std::string(paint.begin(), paint.end()));
        }
        graphicdatatest::ProvideFocusMarks(m_tree, "A");
        m_tree.Save("A/samples/runwaylight.nif", scenegen::BuildRunwayLight());
        GRAPHICDATA()->m_CastFolders = {m_tree.Folder("A")};
        GRAPHICDATA()->m_TextureQuality.clear();
        ASSERT_TRUE(GRAPHICDATA()->Initialize(false));
    }

    GameObjectPtr Place(uint32 id, const char16_t* name, const char* cast, const NiPoint3& at,
                        const NiPoint3& size)
    {
        GameObjectPtr object(GameObject::New(name, u"scenery", false));
        object->SetId(id);
        object->AddVariable<bool>("graphic", true);
        object->AddVariable<bool>("active", true);
        object->AddVariable<float>("scale", 1.0f);
        object->AddVariable<float>("timescale", 1.0f);
        object->AddVariable<String>("cast", String(cast));
        object->AddVariable<NiPoint3>("translation", at);
        // Picks look for the bounding sphere in their window.
        object->AddVariable<NiPoint3>("dimension", size * 0.5f);
        object->UpdateBound();
        for (const char* flag : {"nopick", "pickattachments"})
            object->AddVariable<bool>(flag, false);
        object->AddVariable<uint32>("parentid", 0);
        object->AddVariable<STDvector<uint32>>("childidlist", {});
        // What the data's distance factors would give; the test has no data files.
        object->m_fHideDistance = 5000.0f;
        GameObjectManager::GetInstance()->AddObject(object);
        return object;
    }

    // The location's objects: the master camera 1, the airport 3, the airliners 4 and 5.
    void StartScene()
    {
        m_system = std::make_unique<GraphicSystemImpl>();
        GameObjectPtr camera(GameObject::New(u"master", u"camera", false));
        camera->SetId(1);
        camera->AddVariable<bool>("chasemode", false);
        camera->AddVariable<uint32>("interactorid", 4);
        GameObjectManager::GetInstance()->AddObject(camera);
        CAMERASYSTEM()->SetMaster(1);
        GameObjectPtr airport =
            Place(3, u"airport", "samples\\airport", NiPoint3(0, 0, 0), NiPoint3(1200, 540, 1));
        airport->AddVariable<bool>("terrainobject", true);
        for (const GameObjectPtr& object :
             {airport, Place(4, u"airliner", "samples\\airliner", kAirliners[0], kAirlinerSize),
              Place(5, u"airliner", "samples\\airliner", kAirliners[1], kAirlinerSize)})
            m_system->AddObject(object);
        m_system->PrepareFrame();
        for (uint32 id : {3u, 4u, 5u})
            ASSERT_NE(m_system->GetGraphicObject(id), nullptr) << id;
        ASSERT_EQ(m_system->GetTerrainObjectId(), 3u);
        ASSERT_TRUE(m_system->InitializePicker());
    }

    // The master camera's place in the location, or far enough back for the chase rule.
    void PlaceCamera(const NiPoint3& at)
    {
        m_spCamera = new NiCamera;
        m_spCamera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.375f, -0.375f, 1.0f, 5000.0f, false));
        m_spCamera->SetTranslate(at);
        m_spCamera->Update(0.0f);
        m_spCamera->LookAtWorldPoint(NiPoint3(100.0f, 0.0f, 0.0f), NiPoint3(0.0f, 0.0f, 1.0f));
        m_spCamera->Update(0.0f);
        m_spCamera->SetRenderer(m_spRenderer);
    }

    // One frame of the location's objects, cleared to the sky's colour.
    void DrawFrame()
    {
        NiCamera& camera = *m_spCamera;
        m_spRenderer->SetClearColor(NiColor(kSky[0] / 255.0f, kSky[1] / 255.0f, kSky[2] / 255.0f));
        m_spRenderer->ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
        m_spRenderer->SetViewCamera(camera.GetWorldLocation(), camera.GetWorldDirection(),
                                    camera.GetWorldUpVector(), camera.GetWorldRightVector(),
                                    camera.GetViewFrustum(), camera.GetViewPort(), nullptr);
        m_spRenderer->BeginScene();
        for (uint32 id : {3u, 4u, 5u})
        {
            GraphicObject* object = m_system->GetGraphicObject(id);
            object->Update(0.0f, m_spCamera);
            object->Draw(m_spCamera);
        }
        m_spRenderer->EndScene();
    }

    // The window pixel of a known world point; the airliners' points are on their fuselages,
    // where the frame placed them (a child is placed from its parent).
    void PixelOf(Point point, int32& x, int32& y)
    {
        static const NiPoint3 kGround[] = {NiPoint3(60, 0, 0), NiPoint3(700, 0, 0)};
        const NiPoint3 world =
            point == kApron || point == kOffTheAirport
                ? kGround[point - kApron]
                : m_system->GetGraphicObject(point == kFirstAirliner ? 4 : 5)->m_spRoot->GetWorldTranslate() +
                      NiPoint3(0, 0, 6);
        float fx = 0.0f, fy = 0.0f;
        ASSERT_TRUE(m_spCamera->WorldPtToScreenPt(world, fx, fy)) << point;
        x = static_cast<int32>(fx * kWidth);
        y = static_cast<int32>((1.0f - fy) * kHeight);
    }

    // A click after a frame's update: children are picked as that update left them.
    uint32 Pick(Point point)
    {
        m_system->UpdateFrame(m_spCamera, 0.0f, nullptr);
        int32 x = -1, y = -1;
        PixelOf(point, x, y);
        return m_system->PickAt(*m_spCamera, x, y);
    }

    GameObject& Object(uint32 id)
    {
        GameObjectPtr object;
        GameObjectManager::GetInstance()->GetObject(id, &object);
        return *object;
    }

    static constexpr std::uint32_t kWidth = 640;
    static constexpr std::uint32_t kHeight = 480;
    static constexpr NiPoint3 kAirliners[2] = {NiPoint3(20, -30, 0), NiPoint3(20, 30, 0)};
    static constexpr NiPoint3 kAirlinerSize{40, 34, 13};
    static constexpr NiPoint3 kNear{-100, 0, 100};
    static constexpr std::uint8_t kSky[3] = {90, 140, 220};
    graphicdatatest::CastTree m_tree;
    std::unique_ptr<GraphicSystemImpl> m_system;
    bool m_bOpenGL = false;
};

TEST_F(PickScene, AnAirlinerTheApronAndTheSkyAnswerTheirIds)
{
    EXPECT_EQ(Pick(kFirstAirliner), 4u);
    EXPECT_EQ(Pick(kSecondAirliner), 5u);
    EXPECT_EQ(Pick(kApron), 3u);
    EXPECT_EQ(Pick(kOffTheAirport), 0u);
    // The background matches no key: the sky stays empty with the ground switched off.
    m_system->m_bDrawGround = false;
    EXPECT_EQ(Pick(kOffTheAirport), 0u);
    // Outside the window nothing is seen.
    EXPECT_EQ(m_system->PickAt(*m_spCamera, kWidth, 10), 0u);
}

// The mirror pass of the next frame draws the batched objects as the view's pass marked them;
// a pick between two frames must not take them out of it.
TEST_F(PickScene, APickLeavesTheObjectsMarkedAsTheViewsPassLeftThem)
{
    m_system->UpdateFrame(m_spCamera, 0.0f, nullptr);
    ASSERT_TRUE(m_system->GetGraphicObject(5)->IsDrawnInPass());
    int32 x = -1, y = -1;
    PixelOf(kFirstAirliner, x, y);
    EXPECT_EQ(m_system->PickAt(*m_spCamera, x, y), 4u);
    // The second airliner lies outside the pick's window.
    EXPECT_TRUE(m_system->GetGraphicObject(5)->IsDrawnInPass());
    EXPECT_TRUE(m_system->GetGraphicObject(4)->IsDrawnInPass());
}

TEST_F(PickScene, ChaseNoPickAndAttachmentsDecideWhatAnswers)
{
    // Airliner 5 hangs on airliner 4 in the cases that say so; children follow their parent's
    // visibility, so the parent's bound then takes the child in.
    const struct
    {
        const char* what;
        bool chase, far, pickAll, noPick4, noPick5, child, pickAttachments;
        Point point;
        uint32 id;
    } cases[] = {
        {"chase target within 320", true, false, false, false, false, false, false, kFirstAirliner, 3},
        {"chase target beyond 320", true, true, false, false, false, false, false, kFirstAirliner, 4},
        {"other airliner while chasing", true, false, false, false, false, false, false, kSecondAirliner, 5},
        {"no pick", false, false, false, true, false, false, false, kFirstAirliner, 3},
        {"no pick, pick all", false, false, true, true, false, false, false, kFirstAirliner, 4},
        {"child", false, false, false, false, false, true, false, kSecondAirliner, 4},
        {"child picking attachments", false, false, false, false, false, true, true, kSecondAirliner, 5},
        // Drawn on its parent's place, the child left out shows the parent beneath.
        {"child no pick, pick all", false, false, true, false, true, true, true, kSecondAirliner, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Object(1).GetVariable<bool>("chasemode") = c.chase;
        PlaceCamera(c.far ? NiPoint3(-300, 0, 250) : kNear);
        m_system->m_bPickAll = c.pickAll;
        Object(4).GetVariable<bool>("nopick") = c.noPick4;
        Object(5).GetVariable<bool>("nopick") = c.noPick5;
        Object(5).GetVariable<uint32>("parentid") = c.child ? 4 : 0;
        Object(4).GetVariable<STDvector<uint32>>("childidlist") =
            c.child ? STDvector<uint32>{5} : STDvector<uint32>{};
        Object(4).GetVariable<NiPoint3>("dimension") =
            c.child ? NiPoint3(20, 70, 6.5f) : kAirlinerSize * 0.5f;
        Object(4).UpdateBound();
        Object(5).GetVariable<bool>("pickattachments") = c.pickAttachments;
        EXPECT_EQ(Pick(c.point), c.id);
    }
}
TEST_F(PickScene, TheScreenshotShowsWhatTheWindowShows)
{
    m_system->m_pDevice = m_spRenderer->GetD3DDevice();
    m_system->m_pScreenshotWriter = std::make_unique<ScreenshotWriter>();
    ScreenshotRequest request;
    request.m_bSynchronous = true;
    const std::string folder = testsupport::MakeTempFolder("scenescreenshot");
    m_system->TakeScreenshot(request, Wide(folder), u"scene");
    uint32 width = 0, height = 0;
    const std::vector<uint8_t> png = ReadPng(folder + "/scene.png", width, height);
    ASSERT_EQ(width, kWidth);
    ASSERT_EQ(height, kHeight);
    NiRefPtr<NiPixelData> window = m_spRenderer->CaptureFrameBufferPixels(nullptr);
    ASSERT_TRUE(window);
    ASSERT_EQ(window->GetLayout().GetBytesPerPixel(), 4u);

    int brightness[4] = {};
    for (Point point : {kFirstAirliner, kSecondAirliner, kApron, kOffTheAirport})
    {
        SCOPED_TRACE(point);
        int32 x = 0, y = 0;
        PixelOf(point, x, y);
        std::uint32_t value = 0;
        std::memcpy(&value, window->GetPixels(0) + (std::size_t(y) * kWidth + x) * 4, 4);
        for (unsigned channel = 0; channel < 3; ++channel)
        {
            std::uint32_t mask = window->GetLayout().GetMask(channel);
            std::uint32_t shown = value & mask;
            while (mask && !(mask & 1))
                mask >>= 1, shown >>= 1;
            const int written = png[(std::size_t(y) * kWidth + x) * 3 + channel];
            EXPECT_NEAR(written, static_cast<int>(shown), 2) << "channel " << channel;
            brightness[point] += written;
        }
    }
    // White paint in the light against grey tarmac; the clear colour beyond the airport.
    EXPECT_GT(brightness[kFirstAirliner], brightness[kApron]);
    EXPECT_GT(brightness[kSecondAirliner], brightness[kApron]);
    EXPECT_NEAR(brightness[kOffTheAirport], kSky[0] + kSky[1] + kSky[2], 6);
}
// The same scene drawn by the graphics system's whole pass under a sun from the south-west
// above: the tails' two sides, the wireframe, a faded airliner and the line to an object.
class DrawnScene : public PickScene
{
protected:
    struct Rgb
    {
        int c[3] = {-1, -1, -1};
        int Sum() const { return c[0] + c[1] + c[2]; }
    };

    void SetUp() override
    {
        PickScene::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_savedSun = LIGHTSYSTEM()->m_kMasterDirection;
        // The light travels towards +y: the tails' -y sides face the sun.
        NiPoint3 sun(0.5f, 0.5f, -0.70710678f);
        sun.Normalize();
        LIGHTSYSTEM()->m_kMasterDirection = sun;
        ASSERT_TRUE(m_system->Initialize());
    }
    void TearDown() override
    {
        if (m_bOpenGL)
            LIGHTSYSTEM()->m_kMasterDirection = m_savedSun;
        PickScene::TearDown();
    }

    // One normal pass of the prepared scene, as the game's frame draws it; the line from the
    // window point to object lineTo after it when given.
    void DrawPass(uint32 lineTo = 0, int32 lineX = 0, int32 lineY = 0)
    {
        NiCamera& camera = *m_spCamera;
        m_system->PrepareFrame();
        m_system->UpdateFrame(m_spCamera, 0.0f, nullptr);
        for (const auto& [id, opacity] : m_opacity)
        {
            GraphicObject* object = m_system->GetGraphicObject(id);
            object->SetOpacity(opacity);
            object->Update(0.0f, m_spCamera);
        }
        m_spRenderer->SetClearColor(NiColor(kSky[0] / 255.0f, kSky[1] / 255.0f, kSky[2] / 255.0f));
        m_spRenderer->ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
        m_spRenderer->BeginScene();
        m_system->Draw(&camera, nullptr, nullptr);
        if (lineTo)
            m_system->DrawLineToObject(lineTo, &camera, lineX, lineY, 255, 0, 0, false);
        m_spRenderer->EndScene();
        m_spPixels = m_spRenderer->CaptureFrameBufferPixels(nullptr);
        ASSERT_TRUE(m_spPixels);
        ASSERT_EQ(m_spPixels->GetLayout().GetBytesPerPixel(), 4u);
    }

    // The window pixel of a world point.
    void Project(const NiPoint3& world, int32& x, int32& y)
    {
        float fx = 0.0f, fy = 0.0f;
        ASSERT_TRUE(m_spCamera->WorldPtToScreenPt(world, fx, fy));
        x = static_cast<int32>(fx * kWidth);
        y = static_cast<int32>((1.0f - fy) * kHeight);
    }

    // The colour of the last pass at a window pixel.
    Rgb Shown(int32 x, int32 y) const
    {
        Rgb out;
        if (x < 0 || y < 0 || x >= int32(kWidth) || y >= int32(kHeight))
            return out;
        std::uint32_t value = 0;
        std::memcpy(&value, m_spPixels->GetPixels(0) + (std::size_t(y) * kWidth + x) * 4, 4);
        for (unsigned channel = 0; channel < 3; ++channel)
        {
            std::uint32_t mask = m_spPixels->GetLayout().GetMask(channel);
            std::uint32_t shown = value & mask;
            while (mask && !(mask & 1))
                mask >>= 1, shown >>= 1;
            out.c[channel] = static_cast<int>(shown);
        }
        return out;
    }
    Rgb ShownAt(const NiPoint3& world)
    {
        int32 x = -1, y = -1;
        Project(world, x, y);
        return Shown(x, y);
    }
    NiPoint3 OnAirliner(uint32 id, const NiPoint3& local)
    {
        return m_system->GetGraphicObject(id)->m_spRoot->GetWorldTranslate() + local;
    }

    static constexpr NiPoint3 kApronPoint{60, 0, 0};
    std::map<uint32, float> m_opacity;
    NiRefPtr<NiPixelData> m_spPixels;
    NiPoint3 m_savedSun;
};

TEST_F(DrawnScene, TheTailsSunlitSideIsBrighterThanItsOtherSide)
{
    // The airliners stand on either side of the camera: airliner 4 shows the tail's +y side,
    // airliner 5 its -y side, the one facing the sun.
    DrawPass();
    const Rgb shaded = ShownAt(OnAirliner(4, NiPoint3(-17.0f, 0.3f, 9.5f)));
    const Rgb sunlit = ShownAt(OnAirliner(5, NiPoint3(-17.0f, -0.3f, 9.5f)));
    // The red paint (0.8, 0.1, 0.1) under ambient 0.5 alone on the shaded side, with the
    // sun's diffuse 1.0 times the side's lambert added on the other.
    const float lambert = LIGHTSYSTEM()->m_kMasterDirection.y;
    const float paint[3] = {0.8f, 0.1f, 0.1f};
    for (int c = 0; c < 3; ++c)
    {
        SCOPED_TRACE(testing::Message() << "channel " << c);
        EXPECT_NEAR(sunlit.c[c], 255.0f * paint[c] * (0.5f + lambert), 6);
        EXPECT_NEAR(shaded.c[c], 255.0f * paint[c] * 0.5f, 6);
    }
    EXPECT_GT(sunlit.Sum(), shaded.Sum() + 60);
}

TEST_F(DrawnScene, WireframeShowsTheSkyInsideAnApronTriangle)
{
    const Rgb sky{{kSky[0], kSky[1], kSky[2]}};
    DrawPass();
    const Rgb solid = ShownAt(kApronPoint);
    EXPECT_GT(std::abs(solid.Sum() - sky.Sum()), 30) << "the apron covers the sky when solid";
    m_system->SetWireframe(true);
    DrawPass();
    const Rgb wire = ShownAt(kApronPoint);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(wire.c[c], sky.c[c], 2) << "channel " << c;
    m_system->SetWireframe(false);
    DrawPass();
    EXPECT_EQ(ShownAt(kApronPoint).Sum(), solid.Sum()) << "solid again";
}

TEST_F(DrawnScene, AnAirlinerFadedToHalfShowsBetweenItsColourAndTheAprons)
{
    // The fuselage's top; the apron lies flat under one sun, so any of its points shows its colour.
    const NiPoint3 top = OnAirliner(4, NiPoint3(0.0f, 0.0f, 6.0f));
    DrawPass();
    const Rgb own = ShownAt(top);
    const Rgb apron = ShownAt(kApronPoint);
    m_opacity[4] = 0.5f;
    DrawPass();
    const Rgb faded = ShownAt(top);
    ASSERT_GT(own.Sum(), apron.Sum() + 60) << "white paint in the sun against tarmac";
    for (int c = 0; c < 3; ++c)
    {
        SCOPED_TRACE(testing::Message() << "channel " << c << ": own " << own.c[c] << ", apron " << apron.c[c]);
        EXPECT_NEAR(faded.c[c], (own.c[c] + apron.c[c]) / 2.0, 8);
    }
    EXPECT_LT(faded.Sum(), own.Sum() - 20);
    EXPECT_GT(faded.Sum(), apron.Sum() + 20);
}

TEST_F(DrawnScene, ARowCrossingTheLineToAnObjectHoldsARedPixel)
{
    // From a point high on the left of the window down to airliner 5's position.
    const int32 fromX = 60, fromY = 40;
    int32 toX = -1, toY = -1;
    Project(m_system->GetGraphicObject(5)->m_kPosition, toX, toY);
    ASSERT_GT(toY, fromY + 40);
    const int32 row = (fromY + toY) / 2;
    const auto redPixels = [&] {
        int count = 0;
        for (int32 x = 0; x < int32(kWidth); ++x)
        {
            const Rgb pixel = Shown(x, row);
            count += pixel.c[0] >= 240 && pixel.c[1] <= 16 && pixel.c[2] <= 16 ? 1 : 0;
        }
        return count;
    };
    DrawPass();
    EXPECT_EQ(redPixels(), 0) << "nothing as red on row " << row << " without the line";
    DrawPass(5, fromX, fromY);
    EXPECT_GE(redPixels(), 1) << "row " << row;
    // An id without a scene object draws no line.
    DrawPass(77, fromX, fromY);
    EXPECT_EQ(redPixels(), 0);
}

TEST_F(DrawnScene, ASelectedHighlightedAirlinerShowsItsColourUnderTheArrowsOwn)
{
    CFocusSystemImpl* focus = FOCUSSYSTEM();
    ASSERT_NE(focus->m_spArrow, nullptr);
    // The arrow at the bottom of its band over airliner 4, its shaft clear of the fuselage.
    const float lowest = -3.14159265f / 10.0f;
    const NiPoint3 fuselageTop = OnAirliner(4, NiPoint3(0.0f, 0.0f, 6.0f));
    const NiPoint3 shaft = OnAirliner(4, NiPoint3(0.0f, 0.0f, kAirlinerSize.z * 0.5f * 2.33f + 24.0f));
    DrawPass();
    const Rgb plainTop = ShownAt(fuselageTop);
    const Rgb behindShaft = ShownAt(shaft);

    m_system->m_uHighlightType = 2;
    focus->m_kSelectionColor = NiColor(0.0f, 1.0f, 0.0f);
    focus->m_kHighlightColor = NiColor(1.0f, 0.0f, 1.0f);
    focus->m_uiFocusId = focus->m_uiHighlightId = 4;
    focus->m_bShowArrow = true;
    focus->UpdateArrow(lowest);
    DrawPass();
    const Rgb top = ShownAt(fuselageTop);
    const Rgb arrow = ShownAt(shaft);
    focus->m_uiFocusId = focus->m_uiHighlightId = 0;
    focus->m_bShowArrow = false;
    m_system->m_uHighlightType = 0;

    // Both ids on one object: drawn once, in the highlight colour.
    SCOPED_TRACE(testing::Message() << "top " << top.c[0] << " " << top.c[1] << " " << top.c[2] << ", plain "
                                    << plainTop.c[0] << " " << plainTop.c[1] << " " << plainTop.c[2]);
    EXPECT_GT(top.c[0], 230);
    EXPECT_LT(top.c[1], 25);
    EXPECT_GT(top.c[2], 230);
    EXPECT_GT(plainTop.c[1], 150) << "white paint before";
    // The arrow's cyan, blended over what lies behind it: less red, more green than before.
    SCOPED_TRACE(testing::Message() << "arrow " << arrow.c[0] << " " << arrow.c[1] << " " << arrow.c[2]
                                    << ", behind " << behindShaft.c[0] << " " << behindShaft.c[1] << " "
                                    << behindShaft.c[2]);
    EXPECT_LT(arrow.c[0], behindShaft.c[0] * 0.6 + 3);
    EXPECT_GT(arrow.c[1], arrow.c[0] + 40);
    EXPECT_GT(arrow.c[2], arrow.c[0] + 40);
}

TEST_F(DrawnScene, RunwayLightsShowTheirAmberDrawnByOneMergedStrip)
{
    // A row of identical lights on the apron, made with batch rendering on: one batch whose
    // lamps are drawn by one merged strip, the opaque pass leaving them to it.
    const bool batchRendering = GetGraphicSettings().batchRendering;
    GetGraphicSettings().batchRendering = true;
    constexpr uint32 kLights = 24;
    const NiPoint3 edges(scenegen::kRunwayLightEdges[0], scenegen::kRunwayLightEdges[1],
                         scenegen::kRunwayLightEdges[2]);
    const auto at = [](uint32 i) { return NiPoint3(40.0f + 20.0f * static_cast<float>(i), -75.0f, 0.0f); };
    for (uint32 i = 0; i < kLights; ++i)
        m_system->AddObject(Place(101 + i, u"runwaylight", "samples\\runwaylight", at(i), edges));
    m_system->PrepareFrame();
    GetGraphicSettings().batchRendering = batchRendering;
    ASSERT_EQ(m_system->GetShaderBatches().size(), 1u);
    const ShaderBatch& batch = *m_system->GetShaderBatches()[0];
    EXPECT_EQ(batch.m_kMembers.size(), kLights);

    DrawPass();
    ASSERT_EQ(batch.m_kSubBatches.size(), 1u);
    ASSERT_EQ(batch.m_kSubBatches[0].m_kKeyed.size(), 1u);
    const ShaderSubBatch& lamps = batch.m_kSubBatches[0].m_kKeyed[0].m_kSubBatch;
    EXPECT_EQ(lamps.m_kEntries.size(), kLights);
    EXPECT_GT(lamps.m_uiVisibleCount, 1u);
    ASSERT_NE(lamps.m_spMerged, nullptr);
    EXPECT_FALSE(lamps.m_bDirty);
    EXPECT_EQ(lamps.m_uiNotMerged, 0u);

    // The middle of the side of the nearest light that faces the camera, against the apron
    // beside it: amber, red over green over blue.
    const Rgb lamp = ShownAt(at(0) + NiPoint3(-0.5f * edges.x, 0.0f, 0.5f * edges.z));
    const Rgb apron = ShownAt(at(0) + NiPoint3(-10.0f, 0.0f, 0.0f));
    SCOPED_TRACE(testing::Message() << "lamp " << lamp.c[0] << " " << lamp.c[1] << " " << lamp.c[2] << ", apron "
                                    << apron.c[0] << " " << apron.c[1] << " " << apron.c[2]);
    EXPECT_GT(lamp.c[0], 150);
    EXPECT_GT(lamp.c[0], lamp.c[1] + 40);
    EXPECT_GT(lamp.c[1], lamp.c[2] + 60);
    EXPECT_GT(apron.c[2], lamp.c[2] + 30) << "the grey tarmac keeps its blue";
}
} // namespace
