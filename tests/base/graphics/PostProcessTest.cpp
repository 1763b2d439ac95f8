#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/graphics/CShaderSystem.h"
#include "base/graphics/DepthMap.h"
#include "base/graphics/EShader.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/PostProcess.h"
#include "base/graphics/PostProcessSettings.h"
#include "base/graphics/ScreenPass.h"
#include "engine/dx9renderer/SceneDrawFixture.h"
#include "engine/main/NiDdsFileReader.h"
#include "engine/main/NiImageHandler.h"
#include "engine/main/NiMemoryStream.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiRenderedTexture.h"
#include "engine/main/NiScreenGeometry.h"
#include "engine/main/NiScreenSpaceCamera.h"
#include "engine/shaders/NiD3DShaderFactory.h"
#include "platform/d3d9/D3DX9.h"
#include "support/GoldenFile.h"
#include "tests/base/graphics/SampleShaderSupport.h"

namespace
{
namespace fs = std::filesystem;

float PostFloat(const char* name)
{
    uint32 size = 0;
    const void* data = nullptr;
    if (!NiD3DShaderFactory::QueryGlobalShaderConstant(name, size, data) || size != 4)
        return -1.0f;
    return *static_cast<const float*>(data);
}

// The chain on the recording device with the sample shaders; the record and the graphics
// system's blur size as a fresh start has them.
class PostProcessChain : public scenedraw::SceneDraw
{
protected:
    void SetUp() override
    {
        m_spImages = NiImageHandler::GetCurrent();
        SceneDraw::SetUp();
        GetPostProcessSettings() = PostProcessSettings();
    }
    void TearDown() override
    {
        m_post.reset();
        if (DepthMap::Exists())
            DEPTHMAP()->Destroy();
        if (GraphicSystemImpl::Exists())
            GRAPHICSYSTEM()->Destroy();
        scenetest::StopSampleShaders();
        GetPostProcessSettings() = PostProcessSettings();
        GetGraphicSettings() = GraphicSettings{};
        SceneDraw::TearDown();
        // The scene fixture leaves no image handler; later tests of this program want theirs.
        NiImageHandler::SetCurrent(m_spImages);
    }

    // A renderer of width × height, the shaders, and a chain with its resources at blur size.
    void Start(uint32 width, uint32 height, bool high)
    {
        m_post.reset();
        if (GraphicSystemImpl::Exists())
            GRAPHICSYSTEM()->Destroy();
        m_spCamera = nullptr;
        // The shaders hold the old renderer's device: they go before it does.
        scenetest::StopSampleShaders();
        m_spRenderer = nullptr;
        rendertest::UseProfile(d3d9::ShaderModel3Profile());
        rendertest::Arguments arguments;
        arguments.width = width;
        arguments.height = height;
        m_spRenderer = rendertest::Create(arguments);
        ASSERT_TRUE(m_spRenderer);
        ASSERT_NO_FATAL_FAILURE(scenetest::StartSampleShaders());
        // The quality switch of the graphics system makes the resources at its blur size.
        GetGraphicSettings().m_uEnabledFeatures |= kFeaturePostProcessing;
        GRAPHICSYSTEM()->m_pPostProcess = std::make_unique<PostProcess>();
        GRAPHICSYSTEM()->SetPostProcessingQuality(high);
        if (!high)
        {
            ASSERT_TRUE(GRAPHICSYSTEM()->m_pPostProcess->CreateResources(GRAPHICSYSTEM()->GetBlurSize()));
        }
        ASSERT_TRUE(GRAPHICSYSTEM()->m_pPostProcess);
        m_post.reset(GRAPHICSYSTEM()->m_pPostProcess.release());
    }
    void UseCamera()
    {
        m_spCamera = new NiCamera;
        m_spCamera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.375f, -0.375f, 1.0f, 5000.0f, false));
        m_spCamera->SetTranslate(NiPoint3(0.0f, -100.0f, 50.0f));
        m_spCamera->Update(0.0f);
        m_spCamera->LookAtWorldPoint(NiPoint3(0.0f, 0.0f, 0.0f), NiPoint3(0.0f, 0.0f, 1.0f));
        m_spCamera->Update(0.0f);
        m_spCamera->SetRenderer(m_spRenderer);
    }
    void Switches(bool bloom, bool depthOfField, bool godRays)
    {
        m_post->m_bBlooming = bloom;
        m_post->m_bDepthOfField = depthOfField;
        m_post->m_bVolumeLight = m_post->m_bVolumeLightShadow = godRays;
    }
    // The frame's device calls.
    std::vector<std::string> Frame()
    {
        RecordingDevice& device = rendertest::DeviceOf(*m_spRenderer);
        device.Transcript().SetMode(D3DTranscript::Mode::Text);
        device.Transcript().Clear();
        m_post->Apply(m_spCamera);
        return device.GetTranscript();
    }
    static int Count(const std::vector<std::string>& lines, const std::string& start)
    {
        return int(std::count_if(lines.begin(), lines.end(),
                                 [&](const std::string& line) { return line.rfind(start, 0) == 0; }));
    }

    std::unique_ptr<PostProcess> m_post;
    NiRefPtr<NiImageHandler> m_spImages;
};

TEST_F(PostProcessChain, TargetsFollowTheBackBufferAndTheBlurSize)
{
    const struct
    {
        uint32 width, height;
        bool high;
        uint32 copyWidth, copyHeight, side;
        bool finalBlur;
    } cases[] = {
        {1024, 768, false, 128, 128, 128, true},
        {1024, 768, true, 512, 512, 512, false},
        {300, 200, true, 512, 256, 512, false},
        {300, 200, false, 128, 128, 128, true},
        {1, 1, false, 1, 1, 128, true},
    };
    for (const auto& c : cases)
    {
        ASSERT_NO_FATAL_FAILURE(Start(c.width, c.height, c.high));
        const PostProcess& post = *m_post;
        EXPECT_TRUE(post.m_bReady);
        ASSERT_TRUE(post.m_spBackBufferCopy && post.m_spTargetA && post.m_spTargetB && post.m_spGodRayTarget);
        EXPECT_EQ(post.m_spBackBufferCopy->GetWidth(), c.copyWidth) << c.width;
        EXPECT_EQ(post.m_spBackBufferCopy->GetHeight(), c.copyHeight) << c.height;
        for (const NiRenderedTexture* target : {post.m_spTargetA.Get(), post.m_spTargetB.Get(), post.m_spGodRayTarget.Get()})
            EXPECT_EQ(target->GetWidth(), c.side);
        EXPECT_EQ(post.m_spFinalBlur != nullptr, c.finalBlur) << c.side;
        EXPECT_TRUE(post.m_pBackBuffer && post.m_spScreenCamera && post.m_spSmallQuad && post.m_spScreenQuad);
        EXPECT_FLOAT_EQ(post.m_afPixelOffset[12], 6.0f / float(c.side));
        EXPECT_NEAR(post.m_afPixelWeight[6], 0.19947f, 1e-5f);
    }
}

// The god-ray target goes with the rest, so that the high quality's size reaches them
// and no default-pool target of the old size outlives the switch; the switches stay off until
// the options are applied again.
TEST_F(PostProcessChain, QualitySwitchMakesEveryTargetAgainWithTheSwitchesOff)
{
    ASSERT_NO_FATAL_FAILURE(Start(1024, 768, false));
    EXPECT_TRUE(m_post->m_bBlooming && m_post->m_bDepthOfField && m_post->m_bVolumeLight && m_post->m_bVolumeLightShadow);
    EXPECT_EQ(m_post->m_spGodRayTarget->GetWidth(), 128u);

    GRAPHICSYSTEM()->m_pPostProcess = std::move(m_post);
    GRAPHICSYSTEM()->SetPostProcessingQuality(true);
    ASSERT_TRUE(GRAPHICSYSTEM()->m_pPostProcess);
    const PostProcess& post = *GRAPHICSYSTEM()->m_pPostProcess;
    EXPECT_EQ(GetPostProcessSettings().m_iQuality, 2);
    EXPECT_TRUE(post.m_bReady);
    EXPECT_EQ(post.m_spGodRayTarget->GetWidth(), 512u);
    EXPECT_EQ(post.m_spFinalBlur, nullptr);
    EXPECT_FALSE(post.m_bBlooming || post.m_bDepthOfField || post.m_bVolumeLight || post.m_bVolumeLightShadow);

    GRAPHICSYSTEM()->m_pPostProcess->ReleaseResources();
    EXPECT_FALSE(post.m_bReady);
    EXPECT_FALSE(post.m_spGodRayTarget || post.m_spTargetA || post.m_pBackBuffer);
}

// Every pass draws with the small quad or the screen quad (the god-ray mask too: its target
// has the intermediate size). With its targets and camera in place, making the resources
// makes those two and no other geometry.
TEST_F(PostProcessChain, TheResourcesHoldOnlyTheQuadsThePassesDraw)
{
    ASSERT_NO_FATAL_FAILURE(Start(320, 240, false));
    PostProcess again;
    using Target = NiRefPtr<NiRenderedTexture> PostProcess::*;
    for (Target target : {&PostProcess::m_spBackBufferCopy, &PostProcess::m_spGodRayTarget, &PostProcess::m_spTargetA,
                          &PostProcess::m_spTargetB, &PostProcess::m_spFinalBlur})
        again.*target = (*m_post).*target;
    again.m_spScreenCamera = m_post->m_spScreenCamera;
    uint32 before = NiRefObject::GetTotalObjectCount();
    NiRefPtr<NiScreenGeometry> one = CreateScreenQuad(128, 128);
    const uint32 quad = NiRefObject::GetTotalObjectCount() - before;
    before = NiRefObject::GetTotalObjectCount();
    ASSERT_TRUE(again.CreateResources(GRAPHICSYSTEM()->GetBlurSize()));
    EXPECT_EQ(NiRefObject::GetTotalObjectCount() - before, 2 * quad);
    // The camera is the chain's: the copy must not take its renderer along when it goes.
    again.m_spScreenCamera = nullptr;
}

TEST_F(PostProcessChain, NothingRunsWhenNotReadyWithoutRendererOrWithoutEffect)
{
    ASSERT_NO_FATAL_FAILURE(Start(320, 240, false));
    UseCamera();
    m_spCamera->SetRenderer(nullptr);
    EXPECT_TRUE(Frame().empty());
    m_spCamera->SetRenderer(m_spRenderer);
    m_post->m_bReady = false;
    EXPECT_TRUE(Frame().empty());
    m_post->m_bReady = true;
    // Only the effects read the scene's copy: with none on, none is made.
    Switches(false, false, false);
    EXPECT_EQ(Count(Frame(), "StretchRect"), 0);
    Switches(false, false, true);
    EXPECT_EQ(Count(Frame(), "StretchRect"), 1);
}

// Passes drawn (BeginScene) per effect: the blurs, the bright pass, the mask, one apply each.
TEST_F(PostProcessChain, EachEffectRunsItsPassesAtItsLevel)
{
    ASSERT_NO_FATAL_FAILURE(Start(320, 240, false));
    UseCamera();
    PostProcessSettings& settings = GetPostProcessSettings();
    settings.m_abDofDoubleBlur[0] = false;
    settings.m_abDofDoubleBlur[2] = true;
    settings.m_bDofAutoFocus = false;
    for (int level = 0; level < 3; ++level)
    {
        settings.m_afContrast[level] = 10.0f + float(level);
        settings.m_afDofFocusDistance[level] = 700.0f + float(level);
        settings.m_afGrExposure[level] = 0.5f + float(level);
    }
    const struct
    {
        bool bloom, dof, godRays;
        int32 quality;
        int scenes;
        float contrast, focus, exposure; // -1: not set by this frame
    } cases[] = {
        {true, false, false, 0, 6, 10.0f, -1.0f, -1.0f},
        {false, true, false, 0, 3, -1.0f, 700.0f, -1.0f},
        {false, true, false, 2, 5, -1.0f, 702.0f, -1.0f},
        {false, false, true, 1, 4, -1.0f, -1.0f, 1.5f},
        // Levels outside 0 ... 2 are clamped for every effect.
        {true, true, true, 7, 6 + 5 + 4, 12.0f, 702.0f, 2.5f},
        {true, true, true, -3, 6 + 3 + 4, 10.0f, 700.0f, 0.5f},
    };
    for (const auto& c : cases)
    {
        for (const char* name : {"g_fContrast", "g_fDOFfocusDistance", "fExposure"})
        {
            const float none = -1.0f;
            NiD3DShaderFactory::SetGlobalShaderConstant(name, 4, &none);
        }
        Switches(c.bloom, c.dof, c.godRays);
        settings.m_iQuality = c.quality;
        const std::vector<std::string> lines = Frame();
        EXPECT_EQ(Count(lines, "BeginScene"), c.scenes) << c.quality << c.bloom << c.dof << c.godRays;
        EXPECT_FLOAT_EQ(PostFloat("g_fContrast"), c.contrast) << c.quality;
        EXPECT_FLOAT_EQ(PostFloat("g_fDOFfocusDistance"), c.focus) << c.quality;
        EXPECT_FLOAT_EQ(PostFloat("fExposure"), c.exposure) << c.quality;
        EXPECT_EQ(m_post->m_pCurrent, nullptr);
    }
    // Auto focus puts the focus at 1000 whatever the level holds.
    settings.m_bDofAutoFocus = true;
    settings.m_iQuality = 0;
    Switches(false, true, false);
    Frame();
    EXPECT_FLOAT_EQ(PostFloat("g_fDOFfocusDistance"), 1000.0f);
}

TEST_F(PostProcessChain, MissingShaderSkipsItsPassAndAFailedCopySkipsTheFrame)
{
    ASSERT_NO_FATAL_FAILURE(Start(320, 240, false));
    UseCamera();
    Switches(true, false, false);
    NiRefPtr<NiShader> blurX = SHADERSYSTEM()->m_Shaders[kShaderBlurX];
    SHADERSYSTEM()->m_Shaders[kShaderBlurX] = nullptr;
    // Bright pass, two vertical blurs, the apply.
    EXPECT_EQ(Count(Frame(), "BeginScene"), 4);
    SHADERSYSTEM()->m_Shaders[kShaderBlurX] = blurX;

    m_post->m_pBackBuffer.reset();
    const std::vector<std::string> lines = Frame();
    EXPECT_EQ(Count(lines, "BeginScene"), 0);
    EXPECT_EQ(Count(lines, "StretchRect"), 0);
}

// Around a device reset the chain holds no back buffer: a frame between loss and reset
// draws nothing, and after the reset it runs again.
TEST_F(PostProcessChain, DeviceLossDropsTheBackBufferUntilTheReset)
{
    ASSERT_NO_FATAL_FAILURE(Start(320, 240, false));
    UseCamera();
    Switches(true, false, false);
    GRAPHICSYSTEM()->m_pPostProcess = std::move(m_post);
    PostProcess& post = *GRAPHICSYSTEM()->m_pPostProcess;
    GRAPHICSYSTEM()->OnDeviceLost(true);
    EXPECT_FALSE(post.m_pBackBuffer);
    RecordingDevice& device = rendertest::DeviceOf(*m_spRenderer);
    device.Transcript().SetMode(D3DTranscript::Mode::Text);
    device.Transcript().Clear();
    GRAPHICSYSTEM()->ApplyPostProcess(m_spCamera);
    EXPECT_EQ(Count(device.GetTranscript(), "BeginScene"), 0);
    GRAPHICSYSTEM()->OnDeviceLost(false);
    EXPECT_TRUE(post.m_pBackBuffer);
    device.Transcript().Clear();
    GRAPHICSYSTEM()->ApplyPostProcess(m_spCamera);
    EXPECT_EQ(Count(device.GetTranscript(), "BeginScene"), 6);
}

TEST_F(PostProcessChain, FrameOfAllThreeEffects)
{
    ASSERT_NO_FATAL_FAILURE(Start(320, 240, false));
    ASSERT_TRUE(DEPTHMAP()->Initialize(320, 240));
    UseCamera();
    Switches(true, true, true);
    EXPECT_TRUE(testsupport::MatchesGolden("base/graphics", "post_frame_all.txt", Frame()));
}

// The pending flag writes every intermediate texture of one frame as a DDS file.
TEST_F(PostProcessChain, PendingFlagDumpsOneFrame)
{
    ASSERT_NO_FATAL_FAILURE(Start(320, 240, false));
    UseCamera();
    Switches(true, false, false);
    GetPostProcessSettings().m_bPending = true;
    Frame();
    EXPECT_FALSE(GetPostProcessSettings().m_bPending);
    for (const char* name : {"01_oldbackbuf.dds", "02_backbufcopy.dds", "03_brightpass.dds", "04_blurx1.dds",
                             "05_blury1.dds", "06_blurx2.dds", "07_blury2.dds", "08_blurfinal.dds",
                             "09_newbackbuf.dds"})
        EXPECT_TRUE(fs::exists(name)) << name;
    std::ifstream in("08_blurfinal.dds", std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    NiDdsFileReader reader;
    NiMemoryStream stream(bytes.data(), bytes.size());
    NiRefPtr<NiPixelData> read = reader.ReadFile(stream, nullptr);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetWidth(), 512u);
    fs::remove("03_brightpass.dds");
    Frame();
    EXPECT_FALSE(fs::exists("03_brightpass.dds"));
}

// Saved by the utility layer, read by the engine's reader: the same pixels, opaque for X8.
TEST_F(PostProcessChain, DdsFilesRoundTripThroughTheReader)
{
    ASSERT_NO_FATAL_FAILURE(Start(64, 64, false));
    IDirect3DDevice9* device = m_spRenderer->GetD3DDevice();
    for (D3DFORMAT format : {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8})
    {
        IDirect3DTexture9* raw = nullptr;
        ASSERT_EQ(device->CreateTexture(5, 3, 1, 0, format, D3DPOOL_MANAGED, &raw, nullptr), D3D_OK);
        d3d9::UniquePtr<IDirect3DTexture9> texture(raw);
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        for (uint32 y = 0; y < 3; ++y)
            for (uint32 x = 0; x < 5; ++x)
            {
                // Memory order blue, green, red, alpha.
                std::uint8_t* p = static_cast<std::uint8_t*>(locked.pBits) + y * locked.Pitch + x * 4;
                p[0] = std::uint8_t(10 * x), p[1] = std::uint8_t(50 * y), p[2] = 200, p[3] = std::uint8_t(30 + x);
            }
        texture->UnlockRect(0);
        ASSERT_EQ(D3DXSaveTextureToFileW(u"round.dds", D3DXIFF_DDS, texture.get(), nullptr), D3D_OK);
        EXPECT_EQ(D3DXSaveTextureToFileW(u"round.png", D3DXIFF_PNG, texture.get(), nullptr), D3D_OK);

        std::ifstream in("round.dds", std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_EQ(bytes.size(), 128u + 5 * 3 * 4);
        // Pitch flag with the row's bytes; alpha pixels only for A8.
        EXPECT_EQ(bytes[8] | bytes[9] << 8 | bytes[10] << 16, 0x100F);
        EXPECT_EQ(bytes[20], 20);
        EXPECT_EQ(bytes[80], format == D3DFMT_A8R8G8B8 ? 0x41 : 0x40);
        NiDdsFileReader reader;
        NiMemoryStream stream(bytes.data(), bytes.size());
        NiRefPtr<NiPixelData> read = reader.ReadFile(stream, nullptr);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->GetWidth(), 5u);
        ASSERT_EQ(read->GetHeight(), 3u);
        const std::uint8_t* out = read->GetPixels();
        for (uint32 y = 0; y < 3; ++y)
            for (uint32 x = 0; x < 5; ++x, out += 4)
            {
                EXPECT_EQ(out[0], 200);
                EXPECT_EQ(out[1], 50 * y);
                EXPECT_EQ(out[2], 10 * x);
                EXPECT_EQ(out[3], format == D3DFMT_A8R8G8B8 ? 30 + x : 255u);
            }
    }
    // A rectangle of a surface; outside the surface it is refused.
    IDirect3DSurface9* raw = nullptr;
    ASSERT_EQ(device->CreateOffscreenPlainSurface(8, 8, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &raw, nullptr), D3D_OK);
    d3d9::UniquePtr<IDirect3DSurface9> surface(raw);
    const win32::RECT inside{2, 1, 6, 3}, outside{4, 4, 9, 6};
    ASSERT_EQ(D3DXSaveSurfaceToFileW(u"part.dds", D3DXIFF_DDS, surface.get(), nullptr, &inside), D3D_OK);
    EXPECT_EQ(fs::file_size("part.dds"), 128u + 4 * 2 * 4);
    EXPECT_EQ(D3DXSaveSurfaceToFileW(u"part2.dds", D3DXIFF_DDS, surface.get(), nullptr, &outside), D3DERR_INVALIDCALL);
    EXPECT_FALSE(fs::exists("part2.dds"));
}
} // namespace
