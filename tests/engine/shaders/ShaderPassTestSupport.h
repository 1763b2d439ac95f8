#pragma once
// Passes on a recording renderer: the pass family bound to it, a texture manager stand-in
// that hands out one recording texture per engine texture, and a check that every pass,
// stage and state list went back to its pool.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/dx9renderer/RecordingRendererSupport.h"
#include "engine/main/NiTexture.h"
#include "engine/shaders/NiD3DRenderPass.h"
#include "engine/shaders/NiD3DRendererHooks.h"

namespace shadertest
{
// An engine texture with nothing behind it; the stand-in manager makes its device texture.
class PlainTexture : public NiTexture
{
public:
    explicit PlainTexture(bool mipmapped = true) : m_bMipmapped(mipmapped) {}
    std::uint32_t GetWidth() const override { return 4; }
    std::uint32_t GetHeight() const override { return 4; }
    bool m_bMipmapped;
};

class PassFixture : public testing::Test
{
public:
    explicit PassFixture(const D3DCapabilityProfile& profile = d3d9::ShaderModel3Profile()) : m_kRenderer(profile)
    {
        NiD3DRenderPass::SetD3DRenderer(m_kRenderer.Get());
        ms_pkFixture = this;
        NiD3DRendererHooks::Table hooks;
        hooks.m_pfnPrepareTexture = &Prepare;
        hooks.m_pfnFormatIndex = [](NiDX9Renderer*, NiTexture*) -> std::uint32_t { return 0; };
        hooks.m_pfnClipTexture = [](NiDX9Renderer*) -> NiTexture* { return ms_pkFixture->m_spClipTexture; };
        NiD3DRendererHooks::Install(hooks);
    }
    ~PassFixture() override
    {
        // Everything taken from the pools is back once the test let go of it.
        EXPECT_TRUE(NiD3DRenderPass::FreePools());
        NiD3DRendererHooks::Install(NiD3DRendererHooks::Table());
        for (std::uint32_t stage = 0; stage < NiD3DRenderPass::kMaxSamplers; ++stage)
            Cache().SetTexture(stage, nullptr);
        for (auto& entry : m_kTextures)
            entry.second->Release();
        m_spClipTexture = nullptr;
        NiD3DRenderPass::SetD3DRenderer(nullptr);
        ms_pkFixture = nullptr;
    }
    NiD3DStateCache& Cache() const { return *m_kRenderer.Get()->GetRenderState(); }
    std::uint32_t StageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE state) const
    {
        return Cache().GetTextureStageState(stage, state);
    }
    IDirect3DBaseTexture9* DeviceTexture(NiTexture* texture) const
    {
        const auto found = m_kTextures.find(texture);
        return found == m_kTextures.end() ? nullptr : found->second;
    }

    testsupport::RecordingRenderer m_kRenderer;
    NiRefPtr<NiTexture> m_spClipTexture = new PlainTexture;
    std::map<NiTexture*, IDirect3DBaseTexture9*> m_kTextures;

private:
    static IDirect3DBaseTexture9* Prepare(NiDX9Renderer* renderer, NiTexture* texture, bool& created,
                                          bool& mipmapped)
    {
        IDirect3DBaseTexture9*& made = ms_pkFixture->m_kTextures[texture];
        created = made == nullptr;
        if (!made)
        {
            IDirect3DTexture9* d3dTexture = nullptr;
            renderer->GetD3DDevice()->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &d3dTexture,
                                                    nullptr);
            made = d3dTexture;
        }
        mipmapped = static_cast<PlainTexture*>(texture)->m_bMipmapped;
        return made;
    }
    static inline PassFixture* ms_pkFixture = nullptr;
};
} // namespace shadertest
