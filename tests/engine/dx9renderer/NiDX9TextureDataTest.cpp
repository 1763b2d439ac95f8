/*
 * Runs textures through a renderer on a recording Direct3D 9 device and checks the formats chosen,
 * the calls made and the bytes that end up in the surfaces. Creating a source texture prepares its
 * device data at once while precaching is on; tests and helpers that need a later moment switch it
 * off and back on. Images that cannot be used must turn into placeholders rather than fail.
 * Profile, transcript mode, image handler, fault plan and skipped levels are shared by the whole
 * process, so the fixture sets or resets them around each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/dx9renderer/NiDX9BltSourceData.h"
#include "engine/dx9renderer/NiDX9FormatEntry.h"
#include "engine/dx9renderer/NiDX9FrameBufferTarget.h"
#include "engine/dx9renderer/NiDX9RenderedTextureData.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9SourceCubeMapData.h"
#include "engine/dx9renderer/NiDX9SourceTextureData.h"
#include "engine/dx9renderer/NiDX9TextureManager.h"
#include "engine/main/NiBltSource.h"
#include "engine/main/NiImageProcessor.h"
#include "engine/main/NiPalette.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPixelRect.h"
#include "engine/main/NiPlaceholderTextures.h"
#include "engine/main/NiRenderedTexture.h"
#include "engine/main/NiSourceCubeMap.h"
#include "engine/main/NiSourceTexture.h"
#include "platform/d3d9/D3DFaultPlan.h"
#include "platform/d3d9/D3DTranscript.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NifTestSupport.h"
#include "platform/win32/Win32.h"
#include "RendererTestSupport.h"
#include "support/GoldenFile.h"
#include "support/TestSupport.h"

namespace nidx9texturedatatest
{
namespace
{
using Prefs = NiTexture::FormatPrefs;
using rendertest::DeviceOf;

// Fills the image, lower levels included, with bytes i * 7 + 1 modulo 256: 1, 8, 15 and so on.
// Neighbouring bytes differ, so swapped colour channels show up in a comparison.
NiRefPtr<NiPixelData> Image(std::uint32_t width, std::uint32_t height, const NiPixelLayout& layout,
                            std::uint32_t levels = 1)
{
    NiRefPtr<NiPixelData> pixels = new NiPixelData(width, height, layout, levels);
    // Runs over the total size starting from level 0, which relies on the levels lying one after
    // another in a single buffer.
    for (std::uint32_t i = 0; i < pixels->GetTotalSize(); ++i)
        pixels->GetPixels(0)[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return pixels;
}

// The cast is not checked, so this is for source textures only. A texture that has not been
// prepared gives null, which callers assert against.
NiDX9SourceTextureData* DataOf(NiTexture* texture)
{
    return static_cast<NiDX9SourceTextureData*>(texture->GetRendererData());
}

// The first bytes of a level of a prepared texture, as the device holds them.
std::vector<std::uint8_t> Texels(NiDX9TextureData& data, std::uint32_t level, std::size_t count)
{
    IDirect3DSurface9* surface = nullptr;
    // Holds for two-dimensional textures; the cast would be wrong for cube map data.
    auto* texture = static_cast<IDirect3DTexture9*>(data.GetD3DTexture());
    EXPECT_TRUE(SUCCEEDED(texture->GetSurfaceLevel(level, &surface)));
    // GetSurfaceLevel adds a reference for the caller, and this owner gives it back when the
    // function returns.
    d3d9::UniquePtr<IDirect3DSurface9> owned(surface);
    D3DLOCKED_RECT locked;
    EXPECT_TRUE(SUCCEEDED(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY)));
    const auto* bytes = static_cast<const std::uint8_t*>(locked.pBits);
    // Copied while the lock is held, since the pointer is not valid after UnlockRect. The bytes
    // are read in one run, so the count should stay within a row: rows lie a pitch apart.
    std::vector<std::uint8_t> texels(bytes, bytes + count);
    surface->UnlockRect();
    return texels;
}

class Textures : public testing::Test
{
protected:
    void SetUp() override
    {
        // Profile, transcript mode and image handler are in place before the renderer is created.
        // Text mode is needed because the tests search and compare the recorded lines.
        rendertest::UseProfile(d3d9::ShaderModel3Profile());
        d3d9::SetDefaultTranscriptMode(D3DTranscript::Mode::Text);
        NiImageHandler::SetCurrent(new NiImageProcessor);
        renderer = rendertest::Create(rendertest::Arguments());
        // A fatal failure in SetUp makes the test framework skip the test body, so tests may use
        // the renderer without checking it.
        ASSERT_NE(renderer, nullptr) << NiDX9Renderer::GetLastErrorString();
    }
    void TearDown() override
    {
        // The number of skipped levels is static. Left at the value of one test, it would shrink
        // the textures of the next.
        NiDX9SourceTextureData::SetSkippedMipLevels(0);
        // The fixture lets go of the renderer before the image handler and the placeholder images
        // are taken away.
        renderer = nullptr;
        NiImageHandler::SetCurrent(nullptr);
        NiPlaceholderTextures::ReleaseAll();
        d3d9::SetDefaultTranscriptMode(D3DTranscript::Mode::Counting);
        // An empty plan, so that failures planned in one test do not carry over to a later one.
        d3d9::SetFaultPlan(D3DFaultPlan());
        rendertest::UseProfile(d3d9::ShaderModel3Profile());
    }

    RecordingDevice& Device() { return DeviceOf(*renderer); }
    // Keeps the lines that contain the text anywhere, in recorded order. "CreateTexture" does not
    // match "CreateCubeTexture", so the two can be asked for separately. The strings are copies
    // and outlive a cleared transcript.
    std::vector<std::string> Lines(const char* call)
    {
        std::vector<std::string> lines;
        for (const std::string& line : Device().GetTranscript())
            if (line.find(call) != std::string::npos)
                lines.push_back(line);
        return lines;
    }

    // Image files live in their own folder; objects load from a scene file beside them.
    void WriteImage(const std::string& name, NiPixelData* pixels)
    {
        // The folder is made when the first image is written, so tests without files leave nothing
        // on disk. Later images go into the same one.
        if (fsFolder.empty())
        {
            fsFolder = testsupport::MakeTempFolder("textures");
            folder = win32::WideToNarrow(win32::FromFileSystemPath(fsFolder));
        }
        NiSceneStream writer;
        writer.AddTopLevelObject(pixels);
        EXPECT_TRUE(writer.Save((folder + "\\" + name).c_str()));
    }
    // Needs WriteImage to have run, since that is what creates the folder. Callers wrap the result
    // in a NiRefPtr as they return, which happens before their local stream is destroyed.
    NiObject* Load(niftest::SceneFile& file, NiSceneStream& stream)
    {
        const niftest::NifBuilder& bytes = file.Finish({0});
        // Built from a pair of iterators because the bytes may contain zeros, at which a plain C
        // string would end.
        testsupport::WriteFile(fsFolder + "/scene.nif", std::string(bytes.Bytes().begin(), bytes.Bytes().end()));
        // With precaching off, loading does not prepare textures, so a test decides when that
        // happens. It is switched back on before the result is checked, so a failed load leaves it
        // on too.
        NiSourceTexture::SetPrecache(false);
        const bool loaded = stream.Load((folder + "\\scene.nif").c_str());
        NiSourceTexture::SetPrecache(true);
        EXPECT_TRUE(loaded) << stream.GetErrorText();
        return loaded ? stream.GetTopLevelObject(0) : nullptr;
    }

    // A cube map whose faces are 16 x 16 images in their own files, face smallFace 8 x 8.
    NiRefPtr<NiSourceCubeMap> LoadCube(std::uint32_t smallFace)
    {
        std::vector<std::string> names;
        for (std::uint32_t face = 0; face < 6; ++face)
        {
            names.push_back("face" + std::to_string(face) + ".nif");
            // A smallFace of 6 or more matches no face, so all six images are 16 x 16.
            const std::uint32_t edge = face == smallFace ? 8 : 16;
            WriteImage(names.back(), Image(edge, edge, NiPixelLayout::Rgb888));
        }
        niftest::SceneFile file(0x0A020000, {"NiSourceCubeMap"});
        file.Block("NiSourceCubeMap").Named("cube");
        // These writes have to follow the order in which the reader takes the fields. The image
        // names go in face order, so name 3 belongs to face 3.
        niftest::NifBuilder& raw = file.Raw();
        raw.U8(1);
        for (const std::string& name : names)
            raw.Str(name);
        for (int i = 0; i < 6; ++i)
            raw.Link(-1);
        raw.U32(6).U32(0).U32(3).U8(1);
        NiSceneStream stream;
        return static_cast<NiSourceCubeMap*>(Load(file, stream));
    }

    // A blit source read from an image file.
    NiRefPtr<NiBltSource> LoadBlitSource(NiPixelData* pixels)
    {
        // Has to come before Load, both to create the folder and so that the image exists when the
        // blit source is read.
        WriteImage("blit.nif", pixels);
        niftest::SceneFile file(0x0A020000, {"NiBltSource"});
        file.Block("NiBltSource").Raw().U8(1).Str("blit.nif");
        NiSceneStream stream;
        return static_cast<NiBltSource*>(Load(file, stream));
    }

    // The same folder in two spellings: this one for the test support functions, the other as a
    // narrow Windows path for the engine.
    std::string fsFolder;
    std::string folder;
    NiRefPtr<NiDX9Renderer> renderer;
};
} // namespace

// --- formats -------------------------------------------------------------------------------------

TEST(FormatEntry, MapsDirect3DFormatsToLayoutsAndBack)
{
    // Each code's layout maps back to the code.
    for (D3DFORMAT code : {D3DFMT_A4L4, D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5,
                           D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4, D3DFMT_R8G8B8, D3DFMT_A8, D3DFMT_L8, D3DFMT_A8L8,
                           D3DFMT_A2B10G10R10, D3DFMT_A8B8G8R8, D3DFMT_G16R16, D3DFMT_V8U8, D3DFMT_L6V5U5,
                           D3DFMT_X8L8V8U8, D3DFMT_DXT1, D3DFMT_DXT5, D3DFMT_P8, D3DFMT_D24S8, D3DFMT_G32R32F})
        EXPECT_EQ(NiDX9FormatEntry::GetD3DFormat(NiDX9FormatEntry(code).m_kLayout), code) << code;
    // 24 depth bits and 8 stencil bits count together.
    EXPECT_EQ(NiDX9FormatEntry(D3DFMT_D24S8).m_kLayout.GetBitsPerPixel(), 32u);
    // A format that no pixel layout describes still gets an entry, marked as specific to the
    // device.
    EXPECT_EQ(NiDX9FormatEntry(D3DFMT_A32B32G32R32F).m_kLayout.GetKind(), NiPixelLayout::Kind::DeviceSpecific);
    // No Direct3D equivalent.
    EXPECT_EQ(NiDX9FormatEntry::GetD3DFormat(NiPixelLayout::PalAlpha8), D3DFMT_UNKNOWN);
    EXPECT_EQ(NiDX9FormatEntry::GetD3DFormat(NiPixelLayout::Rgba5551), D3DFMT_UNKNOWN);
}

TEST_F(Textures, FindTextureFormatFollowsThePreferences)
{
    struct Case
    {
        // The first number is the pixel layout and the third the alpha format. With layout 1,
        // alpha 0, 1 and 2 lead to R5G6B5, A1R5G5B5 and A4R4G4B4; an alpha of 3 finds no format in
        // the rows here.
        Prefs prefs;
        D3DFORMAT expected;
    };
    const Case cases[] = {
        {{2, 0, 3}, D3DFMT_UNKNOWN}, {{6, 1, 0}, D3DFMT_X8R8G8B8}, {{2, 1, 1}, D3DFMT_A8R8G8B8},
        {{1, 1, 0}, D3DFMT_R5G6B5},  {{1, 1, 1}, D3DFMT_A1R5G5B5}, {{1, 1, 2}, D3DFMT_A4R4G4B4},
        {{3, 1, 2}, D3DFMT_DXT3},    {{3, 1, 1}, D3DFMT_DXT1},     {{0, 1, 0}, D3DFMT_DXT1},
        {{3, 1, 3}, D3DFMT_UNKNOWN}, {{4, 1, 0}, D3DFMT_UNKNOWN},  {{5, 1, 0}, D3DFMT_UNKNOWN},
    };
    for (const Case& c : cases)
    {
        const NiPixelLayout* layout = renderer->FindTextureFormat(c.prefs);
        // No match comes back as a null layout, which is turned into D3DFMT_UNKNOWN so that both
        // outcomes fit one comparison.
        const D3DFORMAT found = layout ? NiDX9FormatEntry::GetD3DFormat(*layout) : D3DFMT_UNKNOWN;
        EXPECT_EQ(found, c.expected) << c.prefs.m_ePixelLayout << "," << c.prefs.m_eAlphaFormat;
    }
}

TEST_F(Textures, TablesFollowTheDeviceAndGiveTheDefaults)
{
    const NiDX9FormatEntry* const* plain = renderer->GetFormatTable(NiDX9Renderer::TEX_PLAIN);
    const NiDX9FormatEntry* const* target = renderer->GetFormatTable(NiDX9Renderer::TEX_RENDERTARGET);
    // A format the device lacks leaves its slot null instead of closing the gap, so slot numbers
    // mean the same format on different devices.
    EXPECT_EQ(plain[6], nullptr);
    EXPECT_EQ(plain[7], nullptr);
    ASSERT_NE(plain[13], nullptr);
    // An entry knows its own slot.
    EXPECT_EQ(plain[13]->m_uiTableIndex, 13u);
    EXPECT_EQ(target[8], nullptr); // no compressed render targets
    EXPECT_EQ(renderer->GetDefaultFormat(NiDX9Renderer::TEX_PLAIN), plain[1]);
    EXPECT_EQ(renderer->GetDefaultRenderTargetIndex(), 5u);
    // Placeholder images take the layout of the default render target format, slot 5.
    EXPECT_EQ(NiPlaceholderTextures::GetLayout(), target[5]->m_kLayout);
    NiPixelData* white = renderer->GetDefaultImage(NiDX9Renderer::TEX_PLAIN);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->GetWidth(), 4u);
    // Looks at the last byte, which shows that the white fill reaches the end of the image.
    EXPECT_EQ(white->GetPixels()[white->GetTotalSize() - 1], 0xFF);

    // The clip texture: a black texel, then a white one, in the default 16-bit format.
    NiSourceTexture* clip = renderer->GetClipTexture();
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(DataOf(clip), nullptr);
    EXPECT_EQ(DataOf(clip)->GetFormatEntry().m_eD3DFormat, D3DFMT_R5G6B5);
    // R5G6B5 takes two bytes per texel, so these four bytes are the black texel 0x0000 and the
    // white one 0xFFFF.
    EXPECT_EQ(Texels(*DataOf(clip), 0, 4), (std::vector<std::uint8_t>{0, 0, 0xFF, 0xFF}));
}

// --- source textures -----------------------------------------------------------------------------

TEST_F(Textures, UnusableImagesBecomePlaceholders)
{
    struct Case
    {
        NiRefPtr<NiPixelData> pixels;
        Prefs prefs;
        // The reason for the placeholder, which is also the key under which its image is found.
        std::uint32_t code;
    };
    // The first image fails on its width, as 100 is not a power of two.
    const Case cases[] = {
        {Image(100, 64, NiPixelLayout::Rgb888), Prefs(), NiDX9SourceTextureData::kBadSize},
        {nullptr, Prefs(), NiDX9SourceTextureData::kNoPixels},
        // A bump map wanted from an image with no way to make one.
        {Image(8, 8, NiPixelLayout::Pal8), Prefs(4, 0, 3), NiDX9SourceTextureData::kNoFormat},
    };
    for (const Case& c : cases)
    {
        NiRefPtr<NiSourceTexture> texture = NiSourceTexture::Create(c.pixels, c.prefs);
        ASSERT_NE(texture, nullptr);
        NiDX9SourceTextureData* data = DataOf(texture);
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(data->IsPlaceholder());
        EXPECT_EQ(data->GetFormatEntry().m_eD3DFormat, D3DFMT_A8R8G8B8);
        EXPECT_EQ(data->GetFormatEntry().m_uiTableIndex, 0u);
        // Asks for the image by the code expected in this row. If the texture had failed for
        // another reason, its bytes would come from another placeholder.
        NiPixelData* placeholder = NiPlaceholderTextures::Get(nullptr, c.code);
        ASSERT_NE(placeholder, nullptr);
        EXPECT_EQ(data->GetWidth(), placeholder->GetWidth());
        // Eight bytes are two whole texels of A8R8G8B8, enough to tell that the upload used this
        // image.
        EXPECT_EQ(Texels(*data, 0, 8), std::vector<std::uint8_t>(placeholder->GetPixels(), placeholder->GetPixels() + 8))
            << std::hex << c.code;
        // Placeholders never upload again.
        data->Update();
    }
}

TEST_F(Textures, SkippedLevelsShrinkTheTextureAndUploadTheLowerLevels)
{
    struct Case
    {
        std::uint32_t skip;
        std::uint32_t edge;
        std::uint32_t levels;
        const char* created;
    };
    // Skipping 2 of 9 levels gives 256 / 4 = 64 and 7 levels left. Skipping 12 of 4 stops at the
    // last level: 8 / 8 = 1, with one level.
    const Case cases[] = {
        {2, 256, 9, "CreateTexture 64 64 7 0x0 X8R8G8B8 MANAGED"},
        {12, 8, 4, "CreateTexture 1 1 1 0x0 X8R8G8B8 MANAGED"},
    };
    for (const Case& c : cases)
    {
        // Set before the texture is created, because the size and level count are fixed when the
        // device texture is made.
        renderer->SetSkippedMipLevels(c.skip);
        EXPECT_EQ(renderer->GetSkippedMipLevels(), c.skip);
        NiRefPtr<NiPixelData> pixels = Image(c.edge, c.edge, NiPixelLayout::Rgb888, c.levels);
        Device().Transcript().Clear();
        NiRefPtr<NiSourceTexture> texture = NiSourceTexture::Create(pixels, Prefs(6, 1, 3));
        NiDX9SourceTextureData* data = DataOf(texture);
        ASSERT_NE(data, nullptr);
        const std::vector<std::string> created = Lines("CreateTexture");
        ASSERT_EQ(created.size(), 1u);
        // A prefix test, as the recorded line goes on after the part compared here.
        EXPECT_EQ(created[0].rfind(c.created, 0), 0u) << created[0];
        // At least one level must remain, so the skip is held to levels - 1: 12 becomes 3 for the
        // small image.
        EXPECT_EQ(data->GetSkippedLevels(), std::min(c.skip, c.levels - 1));
        // The texture's first level holds the image level the skip reaches (RGB to BGRX).
        const std::uint8_t* level = pixels->GetPixels(data->GetSkippedLevels());
        EXPECT_EQ(Texels(*data, 0, 3), (std::vector<std::uint8_t>{level[2], level[1], level[0]})) << c.skip;
    }
}

TEST_F(Textures, CompressedImagesKeepTheirFormatUnlessAColourDepthIsAsked)
{
    NiRefPtr<NiPixelData> dxt = Image(8, 8, NiPixelLayout::Dxt1);
    // The same compressed image is asked for twice. Layout 6 leaves it as DXT1, while layout 2 has
    // it unpacked to 32 bits.
    NiRefPtr<NiSourceTexture> kept = NiSourceTexture::Create(dxt, Prefs(6, 0, 3));
    EXPECT_EQ(DataOf(kept)->GetFormatEntry().m_eD3DFormat, D3DFMT_DXT1);
    NiRefPtr<NiSourceTexture> opened = NiSourceTexture::Create(dxt, Prefs(2, 0, 3));
    EXPECT_EQ(DataOf(opened)->GetFormatEntry().m_eD3DFormat, D3DFMT_A8R8G8B8);
    // Placeholders have the same format, so the format alone would not prove that the image was
    // really converted.
    EXPECT_FALSE(DataOf(opened)->IsPlaceholder());

    // The choice itself, over the device's plain table.
    const NiDX9FormatEntry* const* table = renderer->GetFormatTable(NiDX9Renderer::TEX_PLAIN);
    struct Case
    {
        NiPixelLayout image;
        Prefs prefs;
        D3DFORMAT expected;
    };
    // The image's own alpha matters as well as the preference: with layout 6, Rgb888 gets X8R8G8B8
    // and Rgba8888 gets A8R8G8B8. Layout 4 asks for a bump format, which is X8L8V8U8 for the image
    // with alpha and V8U8 for the one without.
    const Case cases[] = {
        {NiPixelLayout::Rgb888, Prefs(1, 0, 3), D3DFMT_R5G6B5},
        {NiPixelLayout::Rgb888, Prefs(6, 0, 3), D3DFMT_X8R8G8B8},
        {NiPixelLayout::Rgba8888, Prefs(1, 0, 1), D3DFMT_A1R5G5B5},
        {NiPixelLayout::Rgba8888, Prefs(1, 0, 2), D3DFMT_A4R4G4B4},
        {NiPixelLayout::Rgba8888, Prefs(6, 0, 3), D3DFMT_A8R8G8B8},
        {NiPixelLayout::Rgba8888, Prefs(4, 0, 3), D3DFMT_X8L8V8U8},
        {NiPixelLayout::Rgb888, Prefs(4, 0, 3), D3DFMT_V8U8},
        {NiPixelLayout::PalAlpha8, Prefs(6, 0, 3), D3DFMT_A8R8G8B8},
        {NiPixelLayout::Dxt5, Prefs(1, 0, 2), D3DFMT_A4R4G4B4},
    };
    for (const Case& c : cases)
    {
        // Called directly with the table, so no texture is made and just the choice is tested.
        const NiDX9FormatEntry* entry = NiDX9SourceTextureData::ChooseSourceFormat(c.image, c.prefs, table);
        EXPECT_EQ(entry ? entry->m_eD3DFormat : D3DFMT_UNKNOWN, c.expected) << c.expected;
    }
}

TEST_F(Textures, PaletteOrPixelChangesUploadAgain)
{
    NiPalette::Entry entries[256] = {};
    entries[1] = {10, 20, 30, 255};
    NiRefPtr<NiPixelData> pixels = new NiPixelData(4, 4, NiPixelLayout::Pal8, 1);
    // Every pixel is palette index 1, the one entry with a colour; the others are zero.
    std::memset(pixels->GetPixels(), 1, pixels->GetTotalSize());
    pixels->SetPalette(new NiPalette(false, 256, entries));
    NiRefPtr<NiSourceTexture> texture = NiSourceTexture::Create(pixels, Prefs(6, 0, 3));
    NiDX9SourceTextureData* data = DataOf(texture);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetPalette(), pixels->GetPalette());
    // The palette colour 10, 20, 30 arrives as blue, green, red in memory. This read locks the
    // surface too, so the transcript is cleared before the check for uploads.
    EXPECT_EQ(Texels(*data, 0, 3), (std::vector<std::uint8_t>{30, 20, 10}));

    // Nothing changed: no upload.
    Device().Transcript().Clear();
    data->Update();
    EXPECT_TRUE(Lines("LockRect").empty());

    // The entries are changed in place, and the palette is then marked. The pixel data itself is
    // not touched, so this upload comes from the palette's change alone.
    pixels->GetPalette()->GetEntries()[1] = {40, 50, 60, 255};
    pixels->GetPalette()->MarkAsChanged();
    data->Update();
    EXPECT_EQ(Texels(*data, 0, 3), (std::vector<std::uint8_t>{60, 50, 40}));

    // Now the pixels change to index 0, whose entry is all zero, and the mark goes on the pixel
    // data instead of the palette.
    std::memset(pixels->GetPixels(), 0, pixels->GetTotalSize());
    pixels->MarkAsChanged();
    data->Update();
    EXPECT_EQ(Texels(*data, 0, 3), (std::vector<std::uint8_t>{0, 0, 0}));
}

TEST_F(Textures, DirectLoadFallsBackToTheImageReader)
{
    // A 2 x 2 uncompressed true-colour TGA.
    const std::string path = testing::TempDir() + "direct.tga";
    // An 18-byte header and 2 * 2 * 3 = 12 bytes of pixels. The 2 in the third byte is the image
    // type for uncompressed true colour; header bytes not set below stay zero.
    std::uint8_t file[18 + 12] = {0, 0, 2};
    // Width is stored in bytes 12 and 13 and height in 14 and 15, low byte first, so a size of 2
    // needs just the low byte. Byte 16 is the number of bits per pixel.
    file[12] = 2;
    file[14] = 2;
    file[16] = 24;
    for (int i = 0; i < 12; ++i)
        file[18 + i] = static_cast<std::uint8_t>(0x40 + i);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(file, 1, sizeof file, out);
    // Closing writes out what is still buffered; the texture reads the file right afterwards.
    std::fclose(out);

    NiRefPtr<NiSourceTexture> texture = NiSourceTexture::Create(path.c_str(), Prefs(6, 0, 3), true);
    ASSERT_NE(texture, nullptr);
    NiDX9SourceTextureData* data = DataOf(texture);
    ASSERT_NE(data, nullptr);
    // A failed load would also give a texture with data, so this is what shows that the file was
    // really read.
    EXPECT_FALSE(data->IsPlaceholder());
    EXPECT_EQ(data->GetWidth(), 2u);
    std::remove(path.c_str());

    // An extension the direct load does not take, and no file: the placeholder.
    NiRefPtr<NiSourceTexture> missing = NiSourceTexture::Create("missing.png", Prefs(), true);
    ASSERT_NE(missing, nullptr);
    // A missing file still yields a usable texture object, with placeholder data behind it.
    EXPECT_TRUE(DataOf(missing)->IsPlaceholder());
}

// --- cube maps, rendered textures, the manager -----------------------------------------------------

TEST_F(Textures, OneSmallerCubeFaceTurnsAllSixIntoPlaceholders)
{
    struct Case
    {
        std::uint32_t smallFace; // 6: none
        bool placeholder;
    };
    for (const Case c : {Case{3, true}, Case{6, false}})
    {
        NiRefPtr<NiSourceCubeMap> cube = LoadCube(c.smallFace);
        ASSERT_NE(cube, nullptr);
        // Prepared by hand, because the helper loads the cube with precaching off.
        ASSERT_TRUE(renderer->PrepareSourceCubeMap(cube));
        auto* data = static_cast<NiDX9SourceCubeMapData*>(cube->GetRendererData());
        EXPECT_EQ(data->IsPlaceholder(), c.placeholder);
        // The second condition skips the loop for the good cube. In the other one, the small face
        // reports its size as the reason and the remaining five report the mismatch.
        for (std::uint32_t face = 0; face < 6 && c.placeholder; ++face)
            EXPECT_EQ(data->GetFacePlaceholder(face), face == c.smallFace ? NiDX9SourceTextureData::kBadSize
                                                                           : NiDX9SourceTextureData::kFaceMismatch)
                << face;
        // The 8 is the edge of the placeholder cube that was created, while the good cube keeps
        // the 16 of its images.
        EXPECT_EQ(data->GetWidth(), c.placeholder ? 8u : 16u);
        const std::vector<std::string> created = Lines("CreateCubeTexture");
        ASSERT_FALSE(created.empty());
        // Looks at the last creation, since the transcript is not cleared between the two rows and
        // still holds the first cube.
        EXPECT_NE(created.back().find(c.placeholder ? " 8 1 0x0 A8R8G8B8" : " 16 1 0x0 X8R8G8B8"), std::string::npos)
            << created.back();
        if (!c.placeholder)
        {
            // Six faces of 16 x 16 texels at 4 bytes make 6144 bytes, with a single level each.
            EXPECT_EQ(data->GetTotalBytes(), 6u * 16 * 16 * 4);
        }
    }
}

TEST(RenderedTextureFormat, FollowsAlphaAndColourDepth)
{
    // Six formats whose position here is also their slot in the tables below: 0 is X1R5G5B5, 5 is
    // A8R8G8B8. The tables point into this vector, so it must not grow once they are built.
    std::vector<NiDX9FormatEntry> entries;
    for (D3DFORMAT code : {D3DFMT_X1R5G5B5, D3DFMT_R5G6B5, D3DFMT_X8R8G8B8, D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4,
                           D3DFMT_A8R8G8B8})
        entries.emplace_back(code);
    const auto table = [&entries](std::initializer_list<std::uint32_t> present)
    {
        // 14 slots, all null except those listed, so a row can describe a device that lacks some
        // formats.
        std::vector<const NiDX9FormatEntry*> slots(14, nullptr);
        for (std::uint32_t index : present)
            slots[index] = &entries[index];
        return slots;
    };
    struct Case
    {
        std::vector<const NiDX9FormatEntry*> table;
        Prefs prefs;
        D3DFORMAT expected;
    };
    // With alpha wanted and slots 4 and 5 missing, the first row settles for A1R5G5B5. Layout 1
    // prefers R5G6B5, then X1R5G5B5, even when alpha is asked for. With just slots 2 and 5 there
    // is no 16-bit format, and the alpha preference leads to slot 5.
    const Case cases[] = {
        {table({1, 2, 3}), Prefs(6, 0, 2), D3DFMT_A1R5G5B5},
        {table({0, 1, 2, 3, 4, 5}), Prefs(6, 0, 0), D3DFMT_X8R8G8B8},
        {table({0, 1, 2, 3, 4, 5}), Prefs(1, 0, 2), D3DFMT_R5G6B5},
        {table({0, 2, 3, 4, 5}), Prefs(1, 0, 2), D3DFMT_X1R5G5B5},
        {table({2, 5}), Prefs(1, 0, 1), D3DFMT_A8R8G8B8},
        {table({}), Prefs(6, 0, 0), D3DFMT_UNKNOWN},
    };
    for (const Case& c : cases)
    {
        const NiDX9FormatEntry* entry = NiDX9RenderedTextureData::ChooseRenderedFormat(c.prefs, c.table.data());
        EXPECT_EQ(entry ? entry->m_eD3DFormat : D3DFMT_UNKNOWN, c.expected) << c.expected;
    }
}

TEST_F(Textures, RenderedTexturesDrawIntoTheirTargetAndComeBackAfterAReset)
{
    NiRefPtr<NiRenderedTexture> target = NiRenderedTexture::Create(64, 32, renderer, Prefs(6, 0, 2));
    ASSERT_NE(target, nullptr);
    auto* data = static_cast<NiDX9TextureData*>(target->GetRendererData());
    // Confirms that the data is of the rendered kind and not that of a source texture.
    ASSERT_NE(data->GetAsRenderedTexture(), nullptr);
    EXPECT_EQ(data->GetFormatEntry().m_eD3DFormat, D3DFMT_A8R8G8B8);
    EXPECT_TRUE(renderer->SetRenderTargetTexture(target));
    EXPECT_EQ(renderer->GetTargetWidth(), 64u);
    EXPECT_EQ(renderer->GetTargetHeight(), 32u);
    // A null texture means the frame buffer, whose width of 800 is then reported again.
    EXPECT_TRUE(renderer->SetRenderTargetTexture(nullptr));
    EXPECT_EQ(renderer->GetTargetWidth(), 800u);

    EXPECT_TRUE(renderer->ResetDevice());
    // The data is fetched again from the texture; the pointer taken before the reset is not used
    // any more.
    auto* again = static_cast<NiDX9TextureData*>(target->GetRendererData());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsValid());

    // The data going while its target is current puts the frame buffer back.
    EXPECT_TRUE(renderer->SetRenderTargetTexture(target));
    renderer->ReleaseTextureData(target);
    EXPECT_EQ(renderer->GetCurrentTarget(), static_cast<NiDX9RenderTarget*>(renderer->GetDefaultTarget()));
}

TEST_F(Textures, ManagerPreparesOnFirstUseAndAnswersFourteenWhenItCannot)
{
    NiDX9TextureManager* manager = renderer->GetTextureManager();
    ASSERT_NE(manager, nullptr);
    // Without this, creating the texture would prepare it already and the manager would have
    // nothing left to do on first use.
    NiSourceTexture::SetPrecache(false);
    NiRefPtr<NiSourceTexture> texture = NiSourceTexture::Create(Image(8, 8, NiPixelLayout::Rgb888), Prefs());
    // Both flags start at the opposite of what is expected, so the checks pass only if the call
    // writes them.
    bool created = false;
    bool mipmapped = true;
    EXPECT_NE(manager->PrepareTextureForRendering(texture, created, mipmapped), nullptr);
    EXPECT_TRUE(created);
    EXPECT_FALSE(mipmapped);
    EXPECT_NE(manager->PrepareTextureForRendering(texture, created, mipmapped), nullptr);
    // The data from the first call is still there, so the second one finds it and creates nothing.
    EXPECT_FALSE(created);
    EXPECT_EQ(manager->GetFormatIndex(texture), 0u);

    // The device refuses every texture from now on.
    NiRefPtr<NiSourceTexture> refused = NiSourceTexture::Create(Image(8, 8, NiPixelLayout::Rgb888), Prefs());
    D3DFaultPlan plan;
    // Lists creations 1 to 63 as failing, far more than the calls below need, so a second try
    // within the manager fails as well.
    for (std::uint32_t n = 1; n < 64; ++n)
        plan.failingCreations.push_back(n);
    Device().SetFaultPlan(plan);
    // Asking for the index prepares the texture when it has no data yet. That fails here, and 14
    // is the answer instead of a table slot; a null texture gets the same answer below.
    EXPECT_EQ(manager->GetFormatIndex(refused), 14u);
    EXPECT_FALSE(manager->PrecacheTexture(refused));
    EXPECT_EQ(manager->PrepareTextureForRendering(refused, created, mipmapped), nullptr);
    EXPECT_EQ(manager->GetFormatIndex(nullptr), 14u);
    // The fixture does not restore this switch, so the test must do it before later ones create
    // textures.
    NiSourceTexture::SetPrecache(true);
}

// --- blits -----------------------------------------------------------------------------------------

TEST_F(Textures, BlitsCopyTheSourceCutAtTheFrameBufferEdge)
{
    // 64 x 16, smaller than the frame buffer, so the cuts below come from the position or the
    // rectangle.
    NiRefPtr<NiPixelData> image = Image(64, 16, NiPixelLayout::Rgb888);
    NiRefPtr<NiBltSource> source = LoadBlitSource(image);
    ASSERT_NE(source, nullptr);
    RecordingDevice& device = Device();
    device.Transcript().Clear();
    struct Case
    {
        const char* note;
        bool whole;
        NiPixelRect rect;
        std::uint32_t x;
        std::uint32_t y;
    };
    // The frame buffer is 800 x 600. At x 790 there is room for 800 - 790 = 10 of the 64 columns,
    // at y 594 for 600 - 594 = 6 rows, and at x 800 for none.
    const Case cases[] = {
        {"whole source", true, {}, 10, 20},
        {"10 columns left before the right edge", true, {}, 790, 0},
        {"a rectangle past the source is clamped; 6 rows left at the bottom", false, {8, 100, 4, 40}, 0, 594},
        {"starting past the frame buffer: nothing", true, {}, 800, 0},
    };
    for (const Case& c : cases)
    {
        // The note is written into the transcript ahead of the calls, so the golden file shows
        // which lines belong to which row, even for the row that copies nothing.
        device.AddNote(c.note);
        // A null rectangle stands for the whole source.
        renderer->BlitToTarget(source, c.whole ? nullptr : &c.rect, c.x, c.y);
    }
    EXPECT_TRUE(testsupport::MatchesGolden("engine/dx9renderer", "blit.txt", device.GetTranscript()));

    // The surface holds the image in the back buffer's format.
    auto* data = static_cast<NiDX9BltSourceData*>(source->GetRendererData());
    ASSERT_NE(data, nullptr);
    D3DLOCKED_RECT locked;
    ASSERT_TRUE(SUCCEEDED(data->GetSurface()->LockRect(&locked, nullptr, D3DLOCK_READONLY)));
    const std::uint8_t* first = image->GetPixels();
    const auto* texel = static_cast<const std::uint8_t*>(locked.pBits);
    // The first pixel has the bytes 1, 8, 15 in the image, so the surface must hold 15, 8, 1: the
    // back buffer keeps blue first.
    EXPECT_EQ((std::vector<std::uint8_t>{texel[0], texel[1], texel[2]}),
              (std::vector<std::uint8_t>{first[2], first[1], first[0]}));
    // Unlocked before ReleaseAll lets the surface go.
    data->GetSurface()->UnlockRect();

    // Before a reset and at the renderer's end the data goes.
    NiDX9BltSourceData::ReleaseAll();
    // The blit source itself is still alive; releasing has just taken the device data off it.
    EXPECT_EQ(source->GetRendererData(), nullptr);
}
} // namespace nidx9texturedatatest
