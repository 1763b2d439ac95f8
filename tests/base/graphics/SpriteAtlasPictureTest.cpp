// Sprite pages on the OpenGL device: render targets cleared to a colour are read back through
// a system-memory copy and land in their cells, magenta keyed out to transparent dark green;
// a page's quads drawn by the billboard batch show the page over the background.
#include <gtest/gtest.h>

#include <cstring>

#include "base/graphics/BillboardBatch.h"
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/SpriteRepository.h"
#include "base/graphics/TextureUtil.h"
#include "engine/dx9renderer/RendererTestSupport.h"
#include "engine/dx9renderer/SceneDrawFixture.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiRenderedTexture.h"
#include "engine/main/NiViewRect.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/DeviceChoice.h"
#include "tests/base/graphics/SampleShaderSupport.h"

namespace
{
class SpriteAtlasPicture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        if (!rendertest::UseOpenGLDevice(why))
            GTEST_SKIP() << "no OpenGL 2.1 context: " << why;
        m_renderer = rendertest::Create({});
        ASSERT_TRUE(m_renderer) << NiDX9Renderer::GetLastErrorString();
    }
    void TearDown() override
    {
        m_renderer = nullptr;
        d3d9::UseRecordingDevice();
    }

    // A 16 x 16 target cleared to colour.
    NiRefPtr<NiTexture> ClearedTarget(const NiColorA& colour)
    {
        NiRefPtr<NiRenderedTexture> target = NiRenderedTexture::Create(16, 16, m_renderer);
        EXPECT_TRUE(target && m_renderer->SetRenderTargetTexture(target));
        m_renderer->SetClearColorA(colour);
        m_renderer->ClearTarget(nullptr, NiRenderer::CLEAR_ALL);
        m_renderer->SetRenderTargetTexture(nullptr);
        return NiRefPtr<NiTexture>(target.Get());
    }

    NiRefPtr<NiDX9Renderer> m_renderer;
};

TEST_F(SpriteAtlasPicture, RenderedCellsHoldTheirTargetsColourAndKeyOutMagenta)
{
    SpriteRepository repository;
    const uint16 set = repository.AddTextureSet(0, u"", 16, 64, 64);
    SpriteTextureSet& pages = *repository.GetSet(set);
    pages.m_bSave = false;
    const NiColorA colours[2] = {NiColorA(0.0f, 0.0f, 1.0f, 1.0f), NiColorA(1.0f, 0.0f, 1.0f, 1.0f)};
    for (const NiColorA& colour : colours)
    {
        auto source = std::make_unique<SpriteSource>();
        source->m_sName = colour.r > 0.5f ? u"magenta" : u"blue";
        auto image = std::make_unique<SpriteImage>(SpriteImage::kRenderTarget);
        image->m_spRenderTarget = ClearedTarget(colour);
        source->m_Images.emplace_back();
        source->m_Images.back().push_back(std::move(image));
        pages.m_Sources.push_back(std::move(source));
    }
    repository.BuildSet(set);
    ASSERT_EQ(pages.m_Textures.size(), 1u);
    IDirect3DTexture9* page = TextureUtil::D3DTextureOf(pages.m_Textures[0].Get());
    ASSERT_NE(page, nullptr);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(page->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    // Probes at the middle of each cell: blue opaque, magenta keyed to transparent dark green.
    const auto pixel = [&](uint32 x, uint32 y) {
        return *reinterpret_cast<const uint32*>(static_cast<const uint8*>(locked.pBits) + y * locked.Pitch + 4 * x);
    };
    EXPECT_EQ(pixel(8, 8), 0xFF0000FFu);
    EXPECT_EQ(pixel(24, 8), 0x00004000u);
    page->UnlockRect(0);
}

// Billboard pages on the OpenGL device, with the sample shaders as the game has them.
class BillboardPagePicture : public scenedraw::SceneDraw
{
protected:
    void SetUp() override
    {
        SceneDraw::SetUp();
        std::string why;
        if (!rendertest::UseOpenGLDevice(why))
            GTEST_SKIP() << "no OpenGL 2.1 context: " << why;
        m_bOpenGL = true;
        rendertest::Arguments arguments;
        arguments.width = arguments.height = 64;
        m_spRenderer = rendertest::Create(arguments);
        ASSERT_TRUE(m_spRenderer) << NiDX9Renderer::GetLastErrorString();
        ASSERT_NO_FATAL_FAILURE(scenetest::StartSampleShaders(false));
    }
    void TearDown() override
    {
        if (m_bOpenGL)
        {
            // The shaders hold the renderer's device: they go before it does.
            scenetest::StopSampleShaders();
            m_spRenderer = nullptr;
            d3d9::UseRecordingDevice();
        }
        SceneDraw::TearDown();
    }

    // A page of one sprite "ray": a 16 x 16 target cleared to colour.
    void BuildRayPage(SpriteRepository& repository, const WString& shader, const NiColorA& colour)
    {
        const uint16 set = repository.AddTextureSet(0, shader, 16, 64, 64);
        SpriteTextureSet& pages = *repository.GetSet(set);
        pages.m_bSave = false;
        NiRefPtr<NiRenderedTexture> target = NiRenderedTexture::Create(16, 16, m_spRenderer);
        ASSERT_TRUE(target && m_spRenderer->SetRenderTargetTexture(target));
        m_spRenderer->SetClearColorA(colour);
        m_spRenderer->ClearTarget(nullptr, NiRenderer::CLEAR_ALL);
        m_spRenderer->SetRenderTargetTexture(nullptr);
        auto source = std::make_unique<SpriteSource>();
        source->m_sName = u"ray";
        auto image = std::make_unique<SpriteImage>(SpriteImage::kRenderTarget);
        image->m_spRenderTarget = NiRefPtr<NiTexture>(target.Get());
        source->m_Images.emplace_back();
        source->m_Images.back().push_back(std::move(image));
        pages.m_Sources.push_back(std::move(source));
        repository.BuildSet(set);
    }

    // The pixel at (x, y) of a target as red, green, blue.
    static void Pixel(NiTexture* target, uint32 x, uint32 y, int rgb[3])
    {
        IDirect3DTexture9* d3d = TextureUtil::D3DTextureOf(target);
        ASSERT_NE(d3d, nullptr);
        IDirect3DSurface9* level = nullptr;
        ASSERT_EQ(d3d->GetSurfaceLevel(0, &level), D3D_OK);
        d3d9::UniquePtr<IDirect3DSurface9> surface(level);
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        const uint8* bgra = static_cast<const uint8*>(locked.pBits) + y * locked.Pitch + 4 * x;
        rgb[0] = bgra[2], rgb[1] = bgra[1], rgb[2] = bgra[0];
        surface->UnlockRect();
    }

    bool m_bOpenGL = false;
};

// A light ray 100 wide and 200 high straight ahead of the camera, its page yellow, drawn at
// alpha 0.8 over black: at its middle 0.8 of the yellow, beside it the black. Drawn as the
// pages are drawn without a shader and with the sample "BillboardUnlit".
TEST_F(BillboardPagePicture, ALightRayQuadShowsItsPageBlendedOverTheBackground)
{
    const NiColorA yellow(1.0f, 230.0f / 255.0f, 60.0f / 255.0f, 1.0f);
    for (const char16_t* shader : {u"", u"BillboardUnlit"})
    {
        SCOPED_TRACE(shader[0] ? "BillboardUnlit" : "no shader");
        if (shader[0])
        {
            ASSERT_NE(SHADERSYSTEM()->FindShaderByName(shader), nullptr);
        }
        SpriteRepository repository;
        ASSERT_NO_FATAL_FAILURE(BuildRayPage(repository, shader, yellow));
        BillboardBatch batch(&repository);
        ASSERT_TRUE(batch.Create(nullptr));
        const uint16 ray = batch.AddSprite(u"", u"ray");
        ASSERT_NE(ray, 0);

        NiRefPtr<NiCamera> camera = new NiCamera;
        camera->SetTranslate(NiPoint3(0.0f, -500.0f, 100.0f));
        camera->Update(0.0f);
        camera->LookAtWorldPoint(NiPoint3(0.0f, 0.0f, 100.0f), NiPoint3(0.0f, 0.0f, 1.0f));
        camera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 10000.0f, false));
        camera->Update(0.0f);
        LIGHTSYSTEM()->m_kMasterDirection = NiPoint3(0.0f, 0.0f, -1.0f);

        // Drawn into a target of its own, read back as the pages are.
        NiRefPtr<NiRenderedTexture> frame = NiRenderedTexture::Create(64, 64, m_spRenderer);
        ASSERT_TRUE(frame && m_spRenderer->SetRenderTargetTexture(frame));
        m_spRenderer->SetClearColorA(NiColorA(0.0f, 0.0f, 0.0f, 1.0f));
        m_spRenderer->ClearTarget(nullptr, NiRenderer::CLEAR_ALL);
        m_spRenderer->BeginScene();
        m_spRenderer->SetViewCamera(camera->GetWorldLocation(), camera->GetWorldDirection(),
                                    camera->GetWorldUpVector(), camera->GetWorldRightVector(),
                                    camera->GetViewFrustum(), NiViewRect(0.0f, 1.0f, 1.0f, 0.0f), nullptr);
        batch.Clear();
        batch.AddQuad(NiPoint3(0.0f, 0.0f, 0.0f), 100.0f, 200.0f, camera->GetWorldLocation(),
                      NiColorA(1.0f, 1.0f, 1.0f, 0.8f), true, nullptr, ray);
        batch.Prepare(camera);
        batch.SetLightColor();
        batch.DrawSet(0, camera);
        m_spRenderer->EndScene();
        m_spRenderer->SetRenderTargetTexture(nullptr);

        int middle[3], beside[3];
        ASSERT_NO_FATAL_FAILURE(Pixel(frame, 32, 32, middle));
        ASSERT_NO_FATAL_FAILURE(Pixel(frame, 4, 32, beside));
        const int expected[3] = {204, 184, 48};
        for (int c = 0; c < 3; ++c)
        {
            EXPECT_NEAR(middle[c], expected[c], 8) << "channel " << c;
            EXPECT_LE(beside[c], 8) << "channel " << c;
        }
    }
}
} // namespace
