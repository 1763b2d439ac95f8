// Name plates: a text rendered once into a texture of power-of-two sides, black keyed to
// transparency, drawn on one quad that turns to face the camera. Sizes are measured with the
// fixed-metric test font, never taken as absolute glyph widths.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <string>

#include "base/graphics/IndicationSystem.h"
#include "base/utils/fonts/FontManagerImpl.h"
#include "engine/dx9renderer/NiDX9Direct3DTextureData.h"
#include "engine/dx9renderer/RendererTestSupport.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiTexture.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/shaders/NiD3DShaderFramework.h"
#include "platform/d3d9/CapabilityProfile.h"
#include "platform/d3d9/D3DX9.h"
#include "platform/d3d9/DeviceChoice.h"
#include "platform/fonts/Gdi.h"

namespace nameplatetest
{
namespace
{
// Measure and the plates use this same face, so the expected widths come from the font the plates
// are rendered with.
const char16_t kFace[] = u"DejaVu Sans Mono";

// Gives the smallest power of two not below value: 20 gives 32, while 128 stays 128 because the
// loop stops on equality. Zero gives 1. The value must not exceed 2^31, the highest power a uint32
// holds.
uint32 PowerOfTwo(uint32 value)
{
    uint32 power = 1;
    while (power < value)
        power <<= 1;
    return power;
}

// Steps from the engine texture to its renderer data and on to the device texture. Null at either
// step gives null, so the tests assert on the result before they lock or draw it. The casts hold
// only while the DX9 renderer is the one that filled in the renderer data.
IDirect3DTexture9* D3DTextureOf(NiTexture* texture)
{
    auto* data = texture ? static_cast<NiDX9TextureData*>(texture->GetRendererData()) : nullptr;
    return data ? static_cast<IDirect3DTexture9*>(data->GetD3DTexture()) : nullptr;
}

class NamePlateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        rendertest::UseProfile(d3d9::ShaderModel3Profile());
        NiD3DShaderFramework::Startup();
        m_renderer = rendertest::Create({});
        ASSERT_TRUE(m_renderer);
        m_kSettings.m_wsFontName = kFace;
        m_kSettings.m_usFontSize = 20;
        m_kSettings.m_fScale = 0.5f;
        m_kSettings.m_bEnabled = true;
    }
    void TearDown() override
    {
        // The system goes before the renderer because its entries hold textures the renderer made.
        // The shader framework, started before the renderer, is shut down after it.
        m_system.reset();
        m_renderer = nullptr;
        NiD3DShaderFramework::Shutdown();
    }
    // The text's size in the test font, as the plate measures it.
    static void Measure(const WString& text, uint16 size, int32& width, int32& height)
    {
        // DrawTextW measures with whatever font is selected into the shared device context, so the
        // font is selected first and the previous object put back for later users.
        FontManagerImpl* fonts = FONTMANAGER();
        win32::HGDIOBJ previous = win32::SelectObject(fonts->m_hDC, fonts->GetFont(kFace, static_cast<int16>(size)));
        win32::RECT bounds{0, 0, 0, 0};
        // DT_CALCRECT only computes the rectangle and draws nothing. Since bounds starts at 0, 0,
        // its right and bottom are the width and height.
        win32::DrawTextW(fonts->m_hDC, text, &bounds, win32::DT_CALCRECT | win32::DT_NOCLIP);
        win32::SelectObject(fonts->m_hDC, previous);
        width = bounds.right;
        height = bounds.bottom;
    }
    // Uses at, so an id that was never shown throws instead of quietly making an entry.
    NameEntry& Entry(uint32 id) { return *m_system->m_NameEntries.at(id); }

    NiRefPtr<NiDX9Renderer> m_renderer;
    // Made with the fixture, before SetUp creates the renderer, so its construction cannot depend
    // on one.
    std::unique_ptr<IndicationSystem> m_system = std::make_unique<IndicationSystem>();
    NameVisualisationSettings m_kSettings;
};

TEST_F(NamePlateTest, TheTextureIsTheTextRaisedToPowersOfTwoAndThePlateItsSizeTimesTheScale)
{
    int32 advance = 0, cell = 0;
    // One glyph is enough to measure: with fixed metrics, a text of n letters is n times advance
    // wide.
    Measure(u"M", 20, advance, cell);
    ASSERT_GT(advance, 0);
    // A font of cell height 20 gives text 20 high: 32 high textures, v extent 0.625.
    EXPECT_EQ(cell, 20);
    // One glyph, the longest text within 100 pixels, and the first one wider than 128. With an
    // advance of 12 these would be 1, 8 and 11 letters, 12, 96 and 132 wide, in textures 16, 128
    // and 256 wide.
    for (int32 count : {1, 100 / advance, 128 / advance + 1})
    {
        SCOPED_TRACE(count);
        const WString text(static_cast<std::size_t>(count), u'M');
        const uint32 id = static_cast<uint32>(count);
        m_system->ShowName(NiPoint3(1.0f, 2.0f, 3.0f), id, m_kSettings, text);
        NameEntry& entry = Entry(id);
        ASSERT_NE(entry.m_spTexture, nullptr);
        const uint32 w = static_cast<uint32>(count * advance);
        EXPECT_EQ(entry.m_spTexture->GetWidth(), PowerOfTwo(w));
        EXPECT_EQ(entry.m_spTexture->GetHeight(), 32u);
        // The extent is the share of the texture that the text fills: 96 pixels in a 128 wide
        // texture give 0.75. The rest is padding.
        EXPECT_FLOAT_EQ(entry.m_fExtentU, static_cast<float>(w) / static_cast<float>(PowerOfTwo(w)));
        EXPECT_FLOAT_EQ(entry.m_fExtentV, 0.625f);
        // The plate is sized from the text and not from the padded texture: 96 pixels at scale 0.5
        // give 48, and the height of 20 gives 10.
        EXPECT_FLOAT_EQ(entry.m_fWidth, 0.5f * static_cast<float>(w));
        EXPECT_FLOAT_EQ(entry.m_fHeight, 10.0f);
        EXPECT_EQ(entry.m_wsText, text);
        EXPECT_EQ(entry.m_kPosition, NiPoint3(1.0f, 2.0f, 3.0f));
    }
}

TEST_F(NamePlateTest, ATextIsRenderedOnceAndAgainOnlyWhenItChanges)
{
    m_system->ShowName(NiPoint3(0.0f, 0.0f, 0.0f), 1, m_kSettings, u"Harbour");
    // Same id and same text: only the position is taken over, and the render count stays at 1.
    m_system->ShowName(NiPoint3(5.0f, 0.0f, 0.0f), 1, m_kSettings, u"Harbour");
    EXPECT_EQ(m_system->m_uNameRenders, 1u);
    EXPECT_EQ(Entry(1).m_kPosition, NiPoint3(5.0f, 0.0f, 0.0f));
    m_system->ShowName(NiPoint3(5.0f, 0.0f, 0.0f), 1, m_kSettings, u"Harbour East");
    EXPECT_EQ(m_system->m_uNameRenders, 2u);

    // A plate not asked for in a frame stays, unused.
    m_system->BeginFrame();
    // BeginFrame clears the used mark but keeps the entry's text and texture, so asking for the
    // same text again only sets the mark and renders nothing.
    EXPECT_FALSE(Entry(1).m_bUsed);
    m_system->ShowName(NiPoint3(5.0f, 0.0f, 0.0f), 1, m_kSettings, u"Harbour East");
    EXPECT_TRUE(Entry(1).m_bUsed);
    EXPECT_EQ(m_system->m_uNameRenders, 2u);
}

TEST_F(NamePlateTest, AFailedRenderKeepsNoTextSoTheSameTextIsTriedAgain)
{
    // With the renderer released the text cannot be rendered. The entry is still made, but stays
    // unused.
    m_renderer = nullptr;
    m_system->ShowName(NiPoint3(0.0f, 0.0f, 0.0f), 4, m_kSettings, u"Pier");
    EXPECT_FALSE(Entry(4).m_bUsed);
    // Had the text been stored despite the failure, the next call would find it unchanged and skip
    // the render, leaving the plate without a texture.
    EXPECT_EQ(Entry(4).m_wsText, u"");
    m_renderer = rendertest::Create({});
    ASSERT_TRUE(m_renderer);
    m_system->ShowName(NiPoint3(0.0f, 0.0f, 0.0f), 4, m_kSettings, u"Pier");
    EXPECT_TRUE(Entry(4).m_bUsed);
    EXPECT_EQ(Entry(4).m_wsText, u"Pier");
    EXPECT_NE(Entry(4).m_spTexture, nullptr);
}

TEST_F(NamePlateTest, TheTextShowsInItsColourOnKeyedBlackWithoutItsBackground)
{
    m_kSettings.m_kTextColour = NiPoint3(1.0f, 0.0f, 0.0f);
    // A grey unlike both the text and black, so that any background pixel left in the texture is
    // counted as other below.
    m_kSettings.m_kBackgroundColour = NiPoint3(0.2f, 0.2f, 0.2f);
    m_system->ShowName(NiPoint3(0.0f, 0.0f, 0.0f), 1, m_kSettings, u"MW");
    IDirect3DTexture9* texture = D3DTextureOf(Entry(1).m_spTexture);
    ASSERT_NE(texture, nullptr);
    D3DSURFACE_DESC desc{};
    texture->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    uint32 text = 0, clear = 0, other = 0;
    for (uint32 y = 0; y < desc.Height; ++y)
        for (uint32 x = 0; x < desc.Width; ++x)
        {
            uint32 pixel = 0;
            // Rows are stepped by Pitch, which may be larger than Width times 4.
            std::memcpy(&pixel, static_cast<const uint8*>(locked.pBits) + y * locked.Pitch + x * 4, 4);
            // Opaque red in A8R8G8B8. Keyed black must be zero in alpha as well: opaque black,
            // 0xFF000000, would count as other.
            if (pixel == 0xFFFF0000u)
                ++text;
            else if (pixel == 0u)
                ++clear;
            else
                ++other;
        }
    texture->UnlockRect(0);
    EXPECT_GT(text, 20u);
    EXPECT_GT(clear, text);
    EXPECT_EQ(other, 0u) << "one-bit glyphs in the text colour, nothing of the background";
}

TEST_F(NamePlateTest, AHugeNameIsCutAtTheWidestTextureAndAMissingFaceIsSubstituted)
{
    // The limit is read from the device, so the expectations follow whatever profile is in use.
    D3DCAPS9 caps{};
    m_renderer->GetD3DDevice()->GetDeviceCaps(&caps);
    const WString huge(1u << 20, u'M');
    const auto start = std::chrono::steady_clock::now();
    m_system->ShowName(NiPoint3(0.0f, 0.0f, 0.0f), 1, m_kSettings, huge);
    // A loose ceiling that catches a cost growing out of hand with the length of the text, over a
    // million letters here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    ASSERT_NE(Entry(1).m_spTexture, nullptr);
    EXPECT_EQ(Entry(1).m_spTexture->GetWidth(), caps.MaxTextureWidth);
    // The cut text fills the texture to its edge, so there is no padding and the plate is half the
    // texture's width.
    EXPECT_FLOAT_EQ(Entry(1).m_fExtentU, 1.0f);
    EXPECT_FLOAT_EQ(Entry(1).m_fWidth, 0.5f * static_cast<float>(caps.MaxTextureWidth));

    // GDI's font mapper picks another face for a name it does not know, so the text still gets a
    // texture.
    m_kSettings.m_wsFontName = u"No Such Face At All";
    m_system->ShowName(NiPoint3(0.0f, 0.0f, 0.0f), 2, m_kSettings, u"Quay");
    EXPECT_NE(Entry(2).m_spTexture, nullptr);
    // An empty text has nothing to show.
    m_system->ShowName(NiPoint3(0.0f, 0.0f, 0.0f), 3, m_kSettings, u"");
    EXPECT_EQ(Entry(3).m_spTexture, nullptr);
}

TEST_F(NamePlateTest, ThePlateTurnsAboutTheVerticalToFaceTheCamera)
{
    const float pi = static_cast<float>(M_PI);
    // Each angle is that of the reversed horizontal direction, between 0 and 2 pi: (0, 1) reversed
    // points along -y, which is 1.5 pi. The z part does not count, and looking straight down,
    // where no horizontal part is left, gives pi / 2.
    const struct
    {
        NiPoint3 direction;
        float angle;
    } cases[] = {{{0.0f, 0.0f, -1.0f}, pi / 2.0f},
                 {{-1.0f, 0.0f, 0.0f}, 0.0f},
                 {{1.0f, 0.0f, 0.0f}, pi},
                 {{0.0f, -1.0f, 0.0f}, pi / 2.0f},
                 {{0.0f, 1.0f, -0.5f}, 1.5f * pi}};
    for (const auto& c : cases)
        EXPECT_NEAR(IndicationSystem::FacingAngle(c.direction), c.angle, 1e-5f)
            << c.direction.x << " " << c.direction.y << " " << c.direction.z;

    // A camera looking along +x sees the plate across its view: every corner at the anchor's x.
    ASSERT_TRUE(m_system->Initialize(u"nothing", u"environment"));
    m_system->ShowName(NiPoint3(10.0f, 20.0f, 30.0f), 1, m_kSettings, u"Dock");
    NiRefPtr<NiCamera> camera = new NiCamera;
    // Update computes the world transform the direction is read from. The next line checks that an
    // unturned camera looks along +x, which the corner checks rely on.
    camera->Update(0.0f);
    ASSERT_NEAR(camera->GetWorldDirection().x, 1.0f, 1e-6f);
    m_system->DrawNames(camera);
    // DrawNames leaves the corners it computed in the quad's data. Entry 1 is the only plate, so
    // they are its corners.
    const auto* data = static_cast<const NiTriShapeData*>(m_system->m_spNameQuad->GetModelData());
    const NameEntry& entry = Entry(1);
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 4; ++i)
    {
        const NiPoint3& corner = data->GetVertices()[i];
        EXPECT_NEAR(corner.x, 10.0f, 1e-4f) << i;
        lowest = std::min(lowest, corner.z);
        highest = std::max(highest, corner.z);
    }
    // Vertices 0 and 1 share a horizontal edge, which runs along y when the plate faces the x
    // axis.
    EXPECT_NEAR(std::fabs(data->GetVertices()[1].y - data->GetVertices()[0].y), entry.m_fWidth, 1e-4f);
    // The anchor lies on the lower edge: the plate rises from z 30 by its full height.
    EXPECT_NEAR(lowest, 30.0f, 1e-4f);
    EXPECT_NEAR(highest, 30.0f + entry.m_fHeight, 1e-4f);
    // Texture coordinates end at the text's extent, which keeps the padding off the plate.
    EXPECT_EQ(data->GetTextures()[2].u, entry.m_fExtentU);
    EXPECT_FALSE(m_system->m_bCameraChanged);
}

// On the OpenGL device: the plate's texture drawn blended over green shows its text and,
// where the text is not, the green through the keyed black.
class NamePlatePicture : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        // GTEST_SKIP returns from here with m_bOpenGL still false, and TearDown runs all the same.
        // The flag tells it that there is nothing to undo.
        if (!rendertest::UseOpenGLDevice(why))
            GTEST_SKIP() << "no OpenGL 2.1 context: " << why;
        m_bOpenGL = true;
        NiD3DShaderFramework::Startup();
        rendertest::Arguments arguments;
        arguments.width = 128;
        arguments.height = 128;
        m_renderer = rendertest::Create(arguments);
        ASSERT_TRUE(m_renderer) << NiDX9Renderer::GetLastErrorString();
    }
    void TearDown() override
    {
        if (!m_bOpenGL)
            return;
        m_system.reset();
        m_renderer = nullptr;
        NiD3DShaderFramework::Shutdown();
        // The device choice outlives the fixture, so it is set back for the tests that run later
        // in the same process.
        d3d9::UseRecordingDevice();
        rendertest::ResetDisplayFormats();
    }

    bool m_bOpenGL = false;
    NiRefPtr<NiDX9Renderer> m_renderer;
    std::unique_ptr<IndicationSystem> m_system = std::make_unique<IndicationSystem>();
};

TEST_F(NamePlatePicture, ThePlateShowsItsTextOnBlackKeyedTransparency)
{
    // The scale stays at its default. The plate's size is used as a pixel count further down,
    // which holds only for a scale of 1.
    NameVisualisationSettings settings;
    settings.m_wsFontName = kFace;
    settings.m_usFontSize = 32;
    settings.m_kTextColour = NiPoint3(1.0f, 0.0f, 0.0f);
    m_system->ShowName(NiPoint3(0.0f, 0.0f, 0.0f), 1, settings, u"MWM");
    const NameEntry& entry = *m_system->m_NameEntries.at(1);
    IDirect3DTexture9* texture = D3DTextureOf(entry.m_spTexture);
    ASSERT_NE(texture, nullptr);

    IDirect3DDevice9* device = m_renderer->GetD3DDevice();
    IDirect3DTexture9* made = nullptr;
    ASSERT_EQ(device->CreateTexture(128, 128, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &made,
                                    nullptr),
              D3D_OK);
    // Takes over the reference that CreateTexture returned, so a failed assertion further down
    // still releases it. The surface and the sprite are held the same way and go before TearDown
    // drops the renderer.
    d3d9::UniquePtr<IDirect3DTexture9> target(made);
    IDirect3DSurface9* level = nullptr;
    ASSERT_EQ(target->GetSurfaceLevel(0, &level), D3D_OK);
    d3d9::UniquePtr<IDirect3DSurface9> surface(level);
    ASSERT_EQ(device->SetRenderTarget(0, surface.get()), D3D_OK);
    // Without a depth surface or depth test, nothing but blending decides what reaches the target.
    device->SetDepthStencilSurface(nullptr);
    device->SetRenderState(D3DRS_ZENABLE, 0);
    ID3DXSprite* sprite = nullptr;
    ASSERT_EQ(D3DXCreateSprite(device, &sprite), D3D_OK);
    d3d9::UniquePtr<ID3DXSprite> quads(sprite);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00u, 1.0f, 0);
    device->BeginScene();
    quads->Begin(D3DXSPRITE_ALPHABLEND);
    const D3DXVECTOR3 at{0.0f, 0.0f, 0.0f};
    // Drawn unscaled at the corner, one texel to a pixel. The white colour leaves the texture's
    // own colours unchanged.
    quads->Draw(texture, nullptr, nullptr, &at, 0xFFFFFFFFu);
    ASSERT_EQ(quads->End(), D3D_OK);
    device->EndScene();

    const uint32 textWidth = static_cast<uint32>(entry.m_fWidth);
    const uint32 textHeight = static_cast<uint32>(entry.m_fHeight);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(surface->LockRect(&locked, nullptr, 0), D3D_OK);
    uint32 red = 0, green = 0, other = 0, outside = 0;
    for (uint32 y = 0; y < 128; ++y)
        for (uint32 x = 0; x < 128; ++x)
        {
            uint32 pixel = 0;
            std::memcpy(&pixel, static_cast<const uint8*>(locked.pBits) + y * locked.Pitch + x * 4, 4);
            const uint32 r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            // Allows each channel to be off by up to 7, so rounding in the blend does not count as
            // a wrong colour.
            const bool isRed = r > 247 && g < 8 && b < 8;
            const bool isGreen = g > 247 && r < 8 && b < 8;
            // Beyond the text lie the texture's padding and the untouched target. Both must be
            // plain green.
            if (x >= textWidth || y >= textHeight)
                outside += !isGreen;
            else
            {
                red += isRed;
                green += isGreen;
                other += !isRed && !isGreen;
            }
        }
    surface->UnlockRect();
    EXPECT_GT(red, 50u) << "the text";
    EXPECT_GT(green, red) << "the background shows through";
    // At most a twentieth may be mixed: with 2000 red and green pixels, other must stay below 100.
    // Black glyph boxes would push it far above that.
    EXPECT_LT(other, (red + green) / 20) << "only filtered edges between them, no black";
    EXPECT_EQ(outside, 0u);
}
} // namespace
} // namespace nameplatetest
