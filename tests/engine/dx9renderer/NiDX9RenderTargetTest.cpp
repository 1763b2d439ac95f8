/*
 * Runs the renderer on a recording Direct3D 9 device and checks how render targets are bound,
 * refused and unbound, how cube faces get their depth surfaces, and that preparing textures leaves
 * the texture lock free. A test calls Start first, because Target and Device both work on the
 * renderer it creates. Results are read from return values and getters, and in two tests also from
 * the transcript of device calls. Profile, transcript mode and image handler are shared by the
 * whole process, so TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/dx9renderer/NiDX9FrameBufferTarget.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9TextureRenderTarget.h"
#include "engine/main/NiBltSource.h"
#include "engine/main/NiCriticalSection.h"
#include "engine/main/NiImageProcessor.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPlaceholderTextures.h"
#include "engine/main/NiRenderedTexture.h"
#include "engine/main/NiSourceCubeMap.h"
#include "engine/main/NiSourceTexture.h"
#include "platform/d3d9/D3DFaultPlan.h"
#include "platform/d3d9/D3DTranscript.h"
#include "RendererTestSupport.h"
#include "support/GoldenFile.h"

namespace nidx9rendertargettest
{
namespace
{
using Prefs = NiTexture::FormatPrefs;

// There is no SetUp: the tests need different capabilities, so they call Start themselves, and one
// of them calls it twice.
class RenderTargets : public testing::Test
{
protected:
    void TearDown() override
    {
        // The renderer goes first, while the image handler and profile it was created with are
        // still in place.
        renderer = nullptr;
        NiImageHandler::SetCurrent(nullptr);
        NiPlaceholderTextures::ReleaseAll();
        d3d9::SetDefaultTranscriptMode(D3DTranscript::Mode::Counting);
        rendertest::UseProfile(d3d9::ShaderModel3Profile());
    }

    // A renderer on a profile with the given number of simultaneous targets and bit-depth rule.
    void Start(std::uint32_t targets = 4, bool independentBitDepths = true)
    {
        D3DCapabilityProfile profile = d3d9::ShaderModel3Profile();
        profile.caps.NumSimultaneousRTs = targets;
        // Only this one bit is cleared; the other capability bits keep the values of the shader
        // model 3 profile.
        if (!independentBitDepths)
            profile.caps.PrimitiveMiscCaps &= ~D3DPMISCCAPS_MRTINDEPENDENTBITDEPTHS;
        // Profile, transcript mode and image handler must be set before Create, since the new
        // renderer and its device start out from them.
        rendertest::UseProfile(profile);
        d3d9::SetDefaultTranscriptMode(D3DTranscript::Mode::Text);
        NiImageHandler::SetCurrent(new NiImageProcessor);
        renderer = rendertest::Create(rendertest::Arguments());
        // A fatal assertion needs a function that returns void, so the renderer is handed over in
        // a field and not as a result.
        ASSERT_NE(renderer, nullptr) << NiDX9Renderer::GetLastErrorString();
    }
    // Makes a square render texture on the current renderer. Since it returns a value it can only
    // use EXPECT, so after a failure the test goes on with a null texture.
    NiRefPtr<NiRenderedTexture> Target(std::uint32_t size, std::uint32_t layout = 6)
    {
        NiRefPtr<NiRenderedTexture> texture = NiRenderedTexture::Create(size, size, renderer, Prefs(layout, 0, 2));
        EXPECT_NE(texture, nullptr);
        return texture;
    }
    // Dereferences the renderer, so it may be called only between a successful Start and the
    // release of the renderer.
    RecordingDevice& Device() { return rendertest::DeviceOf(*renderer); }

    NiRefPtr<NiDX9Renderer> renderer;
};

TEST_F(RenderTargets, BindingsFollowTheRulesOfSimultaneousTargets)
{
    Start();
    NiRefPtr<NiRenderedTexture> first = Target(64), second = Target(64), third = Target(64), small = Target(32);
    NiRefPtr<NiRenderedTexture> dataless = Target(64);
    // The texture object stays alive but loses its renderer data, which is the reason index 2
    // refuses it below.
    renderer->ReleaseTextureData(dataless);
    // Drops the calls made while creating the textures, so that the golden file covers bindings
    // only.
    Device().Transcript().Clear();

    Device().AddNote("first at 0, second at 1 twice (one call), third at 3");
    EXPECT_TRUE(renderer->SetRenderTargetTexture(first));
    EXPECT_TRUE(renderer->SetRenderTargetTextureAt(1, second));
    // Repeating a binding still returns true. That it costs no second device call can be seen only
    // in the golden file.
    EXPECT_TRUE(renderer->SetRenderTargetTextureAt(1, second));
    EXPECT_TRUE(renderer->SetRenderTargetTextureAt(3, third));
    EXPECT_EQ(renderer->GetTargetWidth(), 64u);

    Device().AddNote("another size at 1, index 4 and a texture without data are refused");
    // The target at index 0 is 64 wide and this one is 32, so the sizes clash. With four targets
    // the valid indices are 0 to 3, which makes 4 the first one out of range.
    EXPECT_FALSE(renderer->SetRenderTargetTextureAt(1, small));
    EXPECT_FALSE(renderer->SetRenderTargetTextureAt(4, second));
    EXPECT_FALSE(renderer->SetRenderTargetTextureAt(2, dataless));

    Device().AddNote("null at 3 unbinds it");
    EXPECT_TRUE(renderer->SetRenderTargetTextureAt(3, nullptr));

    Device().AddNote("inside a scene nothing changes");
    renderer->BeginScene();
    // Null would normally bring back the frame buffer. The width of 64 checked after EndScene
    // shows that the first texture is still bound.
    EXPECT_FALSE(renderer->SetRenderTargetTexture(nullptr));
    EXPECT_FALSE(renderer->SetRenderTargetTextureAt(2, third));
    renderer->EndScene();
    EXPECT_EQ(renderer->GetTargetWidth(), 64u);

    Device().AddNote("null returns to the frame buffer and unbinds 1 to 3");
    EXPECT_TRUE(renderer->SetRenderTargetTexture(nullptr));
    // 800 is the width of the default frame buffer, so this tells it apart from the 64 wide
    // textures.
    EXPECT_EQ(renderer->GetTargetWidth(), 800u);
    EXPECT_EQ(renderer->GetCurrentTarget(), static_cast<NiDX9RenderTarget*>(renderer->GetDefaultTarget()));
    EXPECT_TRUE(testsupport::MatchesGolden("engine/dx9renderer", "render_targets.txt", Device().GetTranscript()));
}

TEST_F(RenderTargets, IndicesAtOrAboveTheMaximumAreRefused)
{
    Start(2);
    NiRefPtr<NiRenderedTexture> first = Target(64), second = Target(64);
    ASSERT_TRUE(renderer->SetRenderTargetTexture(first));
    EXPECT_TRUE(renderer->SetRenderTargetTextureAt(1, second));
    // Cleared after the two valid bindings, so the size check at the end counts only what the
    // refused calls record.
    Device().Transcript().Clear();
    EXPECT_FALSE(renderer->SetRenderTargetTextureAt(2, second));
    EXPECT_FALSE(renderer->SetRenderTargetTextureAt(4, second));
    // The largest 32-bit index would wrap to 0 if a range check added one to it, so it is tried
    // beside the ordinary 2 and 4.
    EXPECT_FALSE(renderer->SetRenderTargetTextureAt(0xFFFFFFFFu, second));
    // An empty transcript means the index is rejected before the device is touched.
    EXPECT_EQ(Device().GetTranscript().size(), 0u);
}

TEST_F(RenderTargets, SixteenBesideThirtyTwoBitsNeedsIndependentBitDepths)
{
    for (const bool independent : {false, true})
    {
        Start(4, independent);
        NiRefPtr<NiRenderedTexture> wide = Target(64), narrow = Target(64, Prefs::HIGH_COLOR_16);
        ASSERT_TRUE(renderer->SetRenderTargetTexture(wide));
        // The expected result is the capability itself: false refuses the 16-bit texture beside
        // the 32-bit one, true accepts it.
        EXPECT_EQ(renderer->SetRenderTargetTextureAt(1, narrow), independent);
        // The reported depth is that of the target at index 0, whether or not the second one was
        // bound.
        EXPECT_EQ(renderer->GetTargetBitDepth(), 32u);
        wide = narrow = nullptr;
        // Lets go of this renderer before the next round, so that Start does not create a second
        // one beside it.
        renderer = nullptr;
    }
}

TEST_F(RenderTargets, CubeFacesShareTheDepthSurfaceOrMakeASixteenBitOne)
{
    Start();
    IDirect3DDevice9* device = renderer->GetD3DDevice();
    IDirect3DCubeTexture9* raw = nullptr;
    ASSERT_TRUE(SUCCEEDED(device->CreateCubeTexture(32, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT,
                                                    &raw, nullptr)));
    // Takes over the reference that CreateCubeTexture returned through raw, so it is released even
    // if a later assertion leaves the test.
    d3d9::UniquePtr<IDirect3DCubeTexture9> cube(raw);
    // With no target to share from, the new one makes its own depth surface, expected to be D16.
    // The caller owns the returned object.
    std::unique_ptr<NiDX9TextureRenderTarget> own(NiDX9Renderer::CreateRenderedTextureRendererData(
        cube.get(), D3DCUBEMAP_FACE_POSITIVE_X, nullptr, device));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetWidth(), 32u);
    D3DSURFACE_DESC desc;
    ASSERT_TRUE(SUCCEEDED(own->GetDepthSurface()->GetDesc(&desc)));
    EXPECT_EQ(desc.Format, D3DFMT_D16);
    // Passing the first target makes this face reuse its depth surface, while the colour surface
    // is still its own because it is another face.
    std::unique_ptr<NiDX9TextureRenderTarget> shared(NiDX9Renderer::CreateRenderedTextureRendererData(
        cube.get(), D3DCUBEMAP_FACE_NEGATIVE_Z, own.get(), device));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetDepthSurface(), own->GetDepthSurface());
    EXPECT_NE(shared->GetColorSurface(), own->GetColorSurface());
    // Targets live on after the other lets go of the shared surface.
    own.reset();
    EXPECT_TRUE(renderer->SetRenderTargetAt(0, shared.get()));
    EXPECT_TRUE(renderer->BeginRenderTarget(nullptr));
    // Unlike SetRenderTargetTexture, which takes null as the way back to the frame buffer, this
    // call refuses a null target at index 0.
    EXPECT_FALSE(renderer->SetRenderTargetAt(0, nullptr));
    EXPECT_EQ(NiDX9Renderer::CreateRenderedTextureRendererData(nullptr, D3DCUBEMAP_FACE_POSITIVE_X, nullptr, device),
              nullptr);
}

TEST_F(RenderTargets, PreparationLeavesTheTextureLockOnEveryPath)
{
    Start();
    NiCriticalSection& lock = renderer->GetTextureLock();
    auto pixels = [] { return NiRefPtr<NiPixelData>(new NiPixelData(8, 8, NiPixelLayout::Rgba8888, 1)); };
    NiRefPtr<NiSourceTexture> source = NiSourceTexture::Create(pixels(), Prefs());
    NiRefPtr<NiBltSource> blit = new NiBltSource;
    NiRefPtr<NiSourceCubeMap> cube = new NiSourceCubeMap;

    struct Step
    {
        const char* name;
        bool expected;
    };
    // The prepare call is an argument, so it has finished before this body reads the lock count. A
    // count above zero would mean that a path entered the lock without leaving it.
    auto check = [&](const Step& step, bool prepared) {
        EXPECT_EQ(prepared, step.expected) << step.name;
        EXPECT_EQ(lock.GetCount(), 0u) << step.name;
    };
    check({"source, already prepared", true}, renderer->PrepareSourceTexture(source));
    // Without its renderer data the texture has to be built again, which takes the next call down
    // the creating path.
    renderer->ReleaseTextureData(source);
    check({"source, made now", true}, renderer->PrepareSourceTexture(source));
    check({"blit source without pixels", false}, renderer->PrepareBltSource(blit));

    D3DFaultPlan refuseAll;
    // Lists creations 1 to 4095 as failing, far more than the two calls below can use up, so no
    // attempt gets through.
    for (std::uint32_t n = 1; n < 4096; ++n)
        refuseAll.failingCreations.push_back(n);
    Device().SetFaultPlan(refuseAll);
    // Released again after the plan is set; otherwise the texture would still be prepared and no
    // creation would be tried.
    renderer->ReleaseTextureData(source);
    check({"source, refused", false}, renderer->PrepareSourceTexture(source));
    check({"cube map without faces", false}, renderer->PrepareSourceCubeMap(cube));
    Device().SetFaultPlan(D3DFaultPlan());
}
} // namespace
} // namespace nidx9rendertargettest
