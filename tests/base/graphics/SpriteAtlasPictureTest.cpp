// Sprite pages on the OpenGL device: render targets cleared to a colour are read back through
// a system-memory copy and land in their cells, magenta keyed out to transparent dark green.
#include <gtest/gtest.h>

#include "base/graphics/SpriteRepository.h"
#include "base/graphics/TextureUtil.h"
#include "engine/dx9renderer/RendererTestSupport.h"
#include "engine/main/NiRenderedTexture.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/DeviceChoice.h"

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
} // namespace
