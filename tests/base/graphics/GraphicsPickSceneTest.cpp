// Colour picking on the recording device (the narrowed view, the colour book, the read-back),
// the picked id's climb to the object reported, and screenshots written as PNG.
#include <gtest/gtest.h>

#include <png.h>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "base/graphics/ColorPicker.h"
#include "base/graphics/ScreenshotWriter.h"
#include "base/utils/UserFolders.h"
#include "engine/dx9renderer/RendererTestSupport.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiIntegerExtraData.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRenderedTexture.h"
#include "platform/d3d9/D3D9.h"
#include "tests/base/graphics/FrameTestSupport.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/TestSupport.h"

namespace
{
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
    EXPECT_TRUE(testsupport::MatchesGolden("base/graphics", "pick_read_back.txt", Device().GetTranscript()));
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

class Screenshots : public ColorPick
{
protected:
    void SetUp() override
    {
        ColorPick::SetUp();
        m_folder = testsupport::MakeTempFolder("screenshots");
        Device().Clear(0, nullptr, D3DCLEAR_TARGET, 0x00C08040u, 1.0f, 0);
        IDirect3DSurface9* back = nullptr;
        ASSERT_EQ(Device().GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
        m_back.reset(back);
    }
    void ExpectPicture(const std::string& file, uint32 width, uint32 height)
    {
        uint32 w = 0, h = 0;
        const std::vector<uint8_t> rgb = ReadPng(file, w, h);
        ASSERT_FALSE(rgb.empty()) << file;
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
        EXPECT_EQ(rgb[0], 0xC0);
        EXPECT_EQ(rgb[1], 0x80);
        EXPECT_EQ(rgb[2], 0x40);
        EXPECT_EQ(rgb[rgb.size() - 1], 0x40);
    }
    std::string m_folder;
    d3d9::UniquePtr<IDirect3DSurface9> m_back;
    ScreenshotWriter m_writer;
};

TEST_F(Screenshots, WrittenNowOrOnTheWorkerAsPng)
{
    EXPECT_TRUE(m_writer.SaveSurface(m_back.get(), Wide(m_folder + "/now"), false));
    ExpectPicture(m_folder + "/now.png", 800, 600);
    EXPECT_TRUE(m_writer.SaveSurface(m_back.get(), Wide(m_folder + "/thumb"), true));
    ExpectPicture(m_folder + "/thumb.png", 256, 256);

    m_writer.QueueSave(Wide(m_folder + "/later"), m_back.get());
    for (int i = 0; i < 500 && !m_writer.IsIdle(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(m_writer.IsIdle());
    ExpectPicture(m_folder + "/later.png", 800, 600);

    EXPECT_FALSE(m_writer.SaveSurface(nullptr, Wide(m_folder + "/none"), false));
    EXPECT_FALSE(testsupport::Exists(m_folder + "/none.png"));
}

TEST_F(Screenshots, AFailedWriteIsLoggedAndTheNextOneRuns)
{
    // A folder that does not exist cannot take the file.
    EXPECT_TRUE(m_writer.SaveSurface(m_back.get(), Wide(m_folder + "/missing/shot"), false));
    m_writer.QueueSave(Wide(m_folder + "/missing/later"), m_back.get());
    for (int i = 0; i < 500 && !m_writer.IsIdle(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(m_writer.SaveSurface(m_back.get(), Wide(m_folder + "/after"), false));
    ExpectPicture(m_folder + "/after.png", 800, 600);
}

// The cut of the middle square: a 4 x 2 picture gives its two middle columns.
TEST(ScreenshotThumbnail, TheMiddleSquareOfTheHeight)
{
    ScreenshotWriter::Picture wide;
    wide.width = 4;
    wide.height = 2;
    for (uint8_t row = 0; row < 2; ++row)
        for (uint8_t column = 0; column < 4; ++column)
            wide.rgb.insert(wide.rgb.end(), {column, row, 0});
    const ScreenshotWriter::Picture thumb = ScreenshotWriter::CutThumbnail(wide, 2);
    const std::vector<uint8_t> expected = {1, 0, 0, 2, 0, 0, 1, 1, 0, 2, 1, 0};
    EXPECT_EQ(thumb.rgb, expected);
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

    request = ScreenshotRequest();
    m_system->TakeScreenshot(request, Wide(m_folder), u"queued");
    for (int i = 0; i < 500 && !m_system->m_pScreenshotWriter->IsIdle(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(testsupport::Exists(m_folder + "/queued.png"));
}
} // namespace
