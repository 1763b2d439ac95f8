// Texture utilities on the recording device: sizes and formats of made and converted
// textures, the colour key, copies between forms, and a DXT3 file loaded back.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/graphics/TextureUtil.h"
#include "engine/dx9renderer/NiDX9FrameBufferTarget.h"
#include "engine/dx9renderer/RendererTestSupport.h"
#include "engine/main/NiRenderedTexture.h"
#include "engine/main/NiScreenSpaceCamera.h"
#include "engine/main/NiTexture.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/D3DX9.h"
#include "platform/d3d9/DeviceChoice.h"
#include "platform/win32/Win32.h"
#include "tests/support/TestSupport.h"

namespace
{
// Holds one renderer per test. The TextureUtil calls that make textures take no device, so a test
// needs this renderer alive before its first call and until it has released what it made.
class TextureUtilTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The profile is chosen before the renderer is created, since the device is made from
        // whatever profile is in force at that moment.
        rendertest::UseProfile(d3d9::ShaderModel3Profile());
        m_renderer = rendertest::Create({});
        ASSERT_TRUE(m_renderer);
    }
    void TearDown() override { m_renderer = nullptr; }

    // A w x h A8R8G8B8 texture whose pixels are all colour.
    static IDirect3DTexture9* Filled(uint32 w, uint32 h, uint32 colour)
    {
        // The caller owns the returned reference and must release it. The result is null when
        // creation is refused, as it is for 1 x 1, and the pixels are left unset if the lock
        // fails.
        IDirect3DTexture9* texture = TextureUtil::CreateD3DTexture(false, false, w, h);
        D3DLOCKED_RECT locked{};
        if (!texture || FAILED(texture->LockRect(0, &locked, nullptr, 0)))
            return texture;
        for (uint32 y = 0; y < h; ++y)
            for (uint32 x = 0; x < w; ++x)
                reinterpret_cast<uint32*>(static_cast<uint8*>(locked.pBits) + y * locked.Pitch)[x] = colour;
        texture->UnlockRect(0);
        return texture;
    }
    // Reads the top left pixel of level 0 as A8R8G8B8 whatever the texture's format. A DXT3 level
    // holds 4 x 4 blocks rather than pixels, so D3DX first decodes it into a plain system memory
    // surface. The texture must not be null.
    static uint32 FirstPixel(IDirect3DTexture9* texture)
    {
        IDirect3DSurface9* level = nullptr;
        IDirect3DDevice9* device = nullptr;
        texture->GetSurfaceLevel(0, &level);
        texture->GetDevice(&device);
        D3DSURFACE_DESC desc;
        level->GetDesc(&desc);
        IDirect3DSurface9* plain = nullptr;
        device->CreateOffscreenPlainSurface(desc.Width, desc.Height, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &plain,
                                            nullptr);
        // Stays as the result if the decode or the lock fails. It misses every expectation in
        // these tests: its green 0xBE is 30 away from 0xA0, its red 0xAD is 45 away from 0x80, and
        // its alpha is not 255.
        uint32 pixel = 0xDEADBEEF;
        D3DLOCKED_RECT locked{};
        // Null rectangles take the whole surface, and the final 0 switches colour keying off so
        // that the pixel arrives unaltered.
        if (SUCCEEDED(D3DXLoadSurfaceFromSurface(plain, nullptr, nullptr, level, nullptr, nullptr, 0, 0)) &&
            SUCCEEDED(plain->LockRect(&locked, nullptr, D3DLOCK_READONLY)))
        {
            pixel = *static_cast<const uint32*>(locked.pBits);
            plain->UnlockRect();
        }
        // GetSurfaceLevel and GetDevice each added a reference, so those two are released along
        // with the new surface.
        plain->Release();
        level->Release();
        device->Release();
        return pixel;
    }

    NiRefPtr<NiDX9Renderer> m_renderer;
};

TEST_F(TextureUtilTest, MadeTexturesTakeTheirSizeLevelsAndFormat)
{
    const struct
    {
        bool mipmaps, compressed;
        uint32 w, h;
        bool made;
        // A full chain halves the larger side down to 1: 64 x 16 gives 64, 32, 16, 8, 4, 2, 1,
        // which is 7 levels, and 256 gives 9. Without mipmaps there is one level. A refused size
        // has no texture to measure, so its levels and format are never compared.
        uint32 levels;
        D3DFORMAT format;
    } cases[] = {{false, false, 1, 1, false, 0, D3DFMT_UNKNOWN},
                 {false, false, 0, 0, false, 0, D3DFMT_UNKNOWN},
                 {false, false, 1, 2, true, 1, D3DFMT_A8R8G8B8},
                 {true, false, 64, 16, true, 7, D3DFMT_A8R8G8B8},
                 {true, true, 256, 128, true, 9, D3DFMT_DXT3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        IDirect3DTexture9* texture = TextureUtil::CreateD3DTexture(c.mipmaps, c.compressed, c.w, c.h);
        ASSERT_EQ(texture != nullptr, c.made);
        if (!texture)
            continue;
        D3DSURFACE_DESC desc;
        texture->GetLevelDesc(0, &desc);
        EXPECT_EQ(texture->GetLevelCount(), c.levels);
        EXPECT_EQ(desc.Format, c.format);
        // Managed textures can be locked directly, which Filled relies on, and the runtime
        // restores them after a device loss.
        EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
        texture->Release();
    }
}

TEST_F(TextureUtilTest, AConversionKeepsTheSizeCompressesAndKeysOutTheColour)
{
    // 256 x 128 to a DXT3 chain: the size kept, every level there.
    IDirect3DTexture9* source = Filled(256, 128, 0xFF20A040u);
    IDirect3DTexture9* converted = TextureUtil::ConvertD3DTexture(true, source, true, 0);
    ASSERT_NE(converted, nullptr);
    D3DSURFACE_DESC desc;
    converted->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Width, 256u);
    EXPECT_EQ(desc.Height, 128u);
    EXPECT_EQ(desc.Format, D3DFMT_DXT3);
    EXPECT_EQ(converted->GetLevelCount(), 9u);
    // A flat colour survives the block coding to within its 5-6-5 steps.
    const uint32 pixel = FirstPixel(converted);
    // Five bits of red move in steps of about 8: 0x20 is 32, coded as 4 of 31 and decoded as 33.
    // Green has six bits and finer steps.
    EXPECT_NEAR(int((pixel >> 16) & 255), 0x20, 8);
    EXPECT_NEAR(int((pixel >> 8) & 255), 0xA0, 8);
    // Alpha can be compared exactly, because DXT3 stores it in four bits per pixel and 255 maps to
    // 15 and back to 255.
    EXPECT_EQ(pixel >> 24, 255u);
    converted->Release();
    // Converting does not use up the source, so both textures are released.
    source->Release();

    // Exact key colour becomes transparent black; a colour one step off stays.
    const struct
    {
        // The second colour differs from the key by 1 in green alone, so a comparison with any
        // tolerance would wrongly clear it.
        uint32 colour, expected;
    } keys[] = {{0xFFFF00FFu, 0u}, {0xFFFF01FFu, 0xFFFF01FFu}};
    for (const auto& k : keys)
    {
        IDirect3DTexture9* keyed = Filled(8, 8, k.colour);
        IDirect3DTexture9* out = TextureUtil::ConvertD3DTexture(false, keyed, false, 0xFFFF00FFu);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(FirstPixel(out), k.expected) << std::hex << k.colour;
        out->Release();
        keyed->Release();
    }
    EXPECT_EQ(TextureUtil::ConvertD3DTexture(false, nullptr, false, 0), nullptr);
}

// The threads of this process.
std::size_t ThreadCount()
{
    std::size_t count = 0;
    // Linux lists one directory here for each live thread of the process.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

TEST_F(TextureUtilTest, BlockCodingRunsOnTheCallingThreadAlone)
{
    // The block coder's own thread team would spin on the game's cores after every image.
    IDirect3DTexture9* source = Filled(256, 256, 0xFF20A040u);
    // Counted before the first conversion, so that a thread team started by it and kept waiting
    // would show up in the later count.
    const std::size_t before = ThreadCount();
    for (int round = 0; round < 2; ++round)
    {
        IDirect3DTexture9* converted = TextureUtil::ConvertD3DTexture(true, source, true, 0);
        ASSERT_NE(converted, nullptr);
        EXPECT_NEAR(int((FirstPixel(converted) >> 8) & 255), 0xA0, 8);
        converted->Release();
    }
    // At most rather than equal, so an unrelated thread ending meanwhile does not fail the test.
    EXPECT_LE(ThreadCount(), before) << "no coder threads started";
    source->Release();
}

TEST_F(TextureUtilTest, CopiesJoinTheFormsAndRefuseUnknownKinds)
{
    // Copies run between render targets, as the device's stretch takes them.
    NiRefPtr<NiRenderedTexture> engine = NiRenderedTexture::Create(8, 8, m_renderer);
    ASSERT_TRUE(engine);
    IDirect3DTexture9* d3d = nullptr;
    // A render target texture has to live in the default pool, so CreateD3DTexture, whose textures
    // are managed, cannot supply this one.
    ASSERT_EQ(m_renderer->GetD3DDevice()->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                                        D3DPOOL_DEFAULT, &d3d, nullptr),
              D3D_OK);
    IDirect3DSurface9* surface = nullptr;
    ASSERT_EQ(d3d->GetSurfaceLevel(0, &surface), D3D_OK);
    // The two halves of the kind name the forms of the first and last arguments, in that order,
    // and must match the pointers passed.
    EXPECT_TRUE(TextureUtil::Copy(d3d, TextureUtil::CopyKind(TextureUtil::kD3DTexture, TextureUtil::kEngineTexture),
                                  engine.Get()));
    EXPECT_TRUE(TextureUtil::Copy(engine.Get(), TextureUtil::CopyKind(TextureUtil::kEngineTexture, TextureUtil::kSurface),
                                  surface));
    EXPECT_FALSE(TextureUtil::Copy(surface, TextureUtil::CopyKind(TextureUtil::kSurface, TextureUtil::kSurface),
                                   surface)) << "a surface onto itself is refused by the device";
    surface->Release();
    // Both textures exist here, so the refusal comes from the kind and not from a null argument.
    EXPECT_FALSE(TextureUtil::Copy(d3d, 9, engine.Get()));
    EXPECT_FALSE(TextureUtil::Copy(d3d, 9, nullptr));
    EXPECT_FALSE(TextureUtil::Copy(d3d, -1, engine.Get()));
    EXPECT_FALSE(TextureUtil::Copy(d3d, 4, nullptr));
    d3d->Release();
}

TEST_F(TextureUtilTest, ADdsFileLoadsAtItsOwnSizeAsDxt3AndDamagedFilesLoadNothing)
{
    const std::string folder = testsupport::MakeTempFolder("textureutil");
    const std::u16string path = win32::FromFileSystemPath(folder + "/page.dds");
    const WString file(path.begin(), path.end());
    // Neither side is a power of two, so any rounding of the size would show.
    IDirect3DTexture9* page = Filled(96, 40, 0xFF804020u);
    ASSERT_EQ(D3DXSaveTextureToFileW(file.c_str(), D3DXIFF_DDS, page, nullptr), D3D_OK);
    page->Release();
    IDirect3DTexture9* loaded = TextureUtil::LoadCompressedD3DTexture(file);
    ASSERT_NE(loaded, nullptr);
    D3DSURFACE_DESC desc;
    loaded->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Width, 96u) << "no rounding to powers of two";
    EXPECT_EQ(desc.Height, 40u);
    EXPECT_EQ(desc.Format, D3DFMT_DXT3);
    // The saved page had a single level, so the loader builds the chain itself: 96, 48, 24, 12, 6,
    // 3, 1.
    EXPECT_EQ(loaded->GetLevelCount(), 7u);

    // A DXT3 page written and read again keeps its format and size.
    const std::u16string packedPath = win32::FromFileSystemPath(folder + "/packed.dds");
    const WString packed(packedPath.begin(), packedPath.end());
    ASSERT_EQ(D3DXSaveTextureToFileW(packedPath.c_str(), D3DXIFF_DDS, loaded, nullptr), D3D_OK);
    loaded->Release();
    NiRefPtr<NiTexture> again = TextureUtil::LoadTexture(packed);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetWidth(), 96u);
    EXPECT_EQ(again->GetHeight(), 40u);
    // This pointer is not released here, unlike those from the create and convert calls, and it is
    // used while again still holds the engine texture.
    IDirect3DTexture9* d3dAgain = TextureUtil::D3DTextureOf(again.Get());
    ASSERT_NE(d3dAgain, nullptr);
    EXPECT_NEAR(int((FirstPixel(d3dAgain) >> 16) & 255), 0x80, 8);

    // Cut short, then not there at all.
    const std::string bytes = testsupport::ReadFile(folder + "/page.dds");
    // The lengths give an empty file, one that ends inside the 128 byte DDS header, and one with a
    // whole header but only part of its pixels. Each cut is taken from the bytes read beforehand,
    // as the file itself is overwritten every round.
    for (size_t length : {size_t{0}, size_t{100}, bytes.size() / 2})
    {
        testsupport::WriteFile(folder + "/page.dds", bytes.substr(0, length));
        EXPECT_EQ(TextureUtil::LoadTexture(file), nullptr) << length;
    }
    EXPECT_EQ(TextureUtil::LoadTexture(file + u"x"), nullptr);
}
TEST_F(TextureUtilTest, AScreenSceneDrawsIntoItsTargetAndTheDefaultTargetReturns)
{
    NiRefPtr<NiRenderedTexture> target = NiRenderedTexture::Create(16, 16, m_renderer);
    NiRefPtr<NiScreenSpaceCamera> scene = new NiScreenSpaceCamera;
    EXPECT_FALSE(TextureUtil::RenderToTarget(target, nullptr, true));
    EXPECT_FALSE(TextureUtil::RenderToTarget(nullptr, scene, true));
    // With true the default target is current again after the call; with false the texture stays
    // bound, as the second call shows.
    ASSERT_TRUE(TextureUtil::RenderToTarget(target, scene, true));
    EXPECT_EQ(m_renderer->GetCurrentTarget(), static_cast<NiDX9RenderTarget*>(m_renderer->GetDefaultTarget()));
    ASSERT_TRUE(TextureUtil::RenderToTarget(target, scene, false));
    EXPECT_NE(m_renderer->GetCurrentTarget(), static_cast<NiDX9RenderTarget*>(m_renderer->GetDefaultTarget()));
    // Undoes the binding left by the last call before the target goes out of scope.
    m_renderer->SetRenderTargetTexture(nullptr);
}
} // namespace

namespace
{
// Stands outside the fixture because SetUp would already have made a renderer with the full
// profile, while the format has to be missing before the device is created.
TEST(TextureUtilWithoutDxt, ADeviceWithoutDxt3GetsPlainTextures)
{
    D3DCapabilityProfile profile = d3d9::ShaderModel3Profile();
    std::erase(profile.textureFormats, D3DFMT_DXT3);
    rendertest::UseProfile(profile);
    NiRefPtr<NiDX9Renderer> renderer = rendertest::Create({});
    ASSERT_TRUE(renderer);
    IDirect3DTexture9* texture = TextureUtil::CreateD3DTexture(true, true, 64, 64);
    ASSERT_NE(texture, nullptr);
    D3DSURFACE_DESC desc;
    texture->GetLevelDesc(0, &desc);
    // Compression was asked for, yet the call succeeds with 32 bit pixels instead of returning
    // null.
    EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
    texture->Release();
    // The chosen profile outlives this test, so the full one is put back for whatever runs next.
    rendertest::UseProfile(d3d9::ShaderModel3Profile());
}
} // namespace
