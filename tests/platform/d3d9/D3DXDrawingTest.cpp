/*
 * Checks texture loading, matrices, sprites, fonts and lines of the D3DX layer against a recording
 * Direct3D 9 device. Image tests build TGA or PNG bytes in memory, write them to a temporary file,
 * load that as a texture and read the texels back. Drawing tests add a named note to the device's
 * transcript, draw, and then judge the lines from that note on by count, by exact text or against
 * a golden file, so textures are loaded and glyphs preloaded before the note. Text placement is
 * checked through a sprite that stores the quads it is handed instead of drawing them.
 */
#include <gtest/gtest.h>
#include <limits>

#include <png.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/d3d9/CapabilityProfile.h"
#include "platform/d3d9/D3DX9.h"
#include "platform/d3d9/D3DXImageFile.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/d3d9/RecordingDirect3D9.h"
#include "platform/fonts/Gdi.h"
#include "platform/win32/Win32.h"
#include "tests/platform/d3d9/DeviceStates.h"
#include "tests/support/DamageSweep.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestSupport.h"

namespace
{
using Bytes = std::vector<std::uint8_t>;

// A TGA of the given type, bits and row order; pixels top row first as 0xAARRGGBB.
Bytes MakeTga(int type, int bits, bool topDown, std::uint32_t width, std::uint32_t height,
              const std::vector<std::uint32_t>& pixels)
{
    // The header is 18 bytes and the rest of it stays zero: no image ID and no colour map, so
    // pixel data starts at offset 18. Other tests patch bytes by these same offsets.
    Bytes out(18, 0);
    out[2] = static_cast<std::uint8_t>(type);
    // Just the low byte of each size is written, so width and height must stay below 256.
    out[12] = static_cast<std::uint8_t>(width);
    out[14] = static_cast<std::uint8_t>(height);
    out[16] = static_cast<std::uint8_t>(bits);
    // Bit 0x20 marks the top row as stored first. The low bits give the number of alpha bits, 8
    // for a 32-bit image and 0 for a 24-bit one.
    out[17] = static_cast<std::uint8_t>((topDown ? 0x20 : 0) | (bits == 32 ? 8 : 0));
    auto put = [&](std::uint32_t p)
    {
        // TGA stores blue, green, red and then alpha, which is 0xAARRGGBB from its lowest byte up.
        // 0xFF102030 becomes 30 20 10, followed by FF in a 32-bit file.
        out.push_back(static_cast<std::uint8_t>(p));
        out.push_back(static_cast<std::uint8_t>(p >> 8));
        out.push_back(static_cast<std::uint8_t>(p >> 16));
        if (bits == 32)
            out.push_back(static_cast<std::uint8_t>(p >> 24));
    };
    std::vector<std::uint32_t> stored;
    // Puts the pixels in file order before any packing. In a bottom-up 3 by 2 image, row 0 of the
    // file starts at pixels[(2 - 1 - 0) * 3], the first pixel of the last row. Packing this flat
    // list is what lets a run continue from one row into the next.
    for (std::uint32_t row = 0; row < height; ++row)
        for (std::uint32_t x = 0; x < width; ++x)
            stored.push_back(pixels[(topDown ? row : height - 1 - row) * width + x]);
    if (type == 2)
        for (std::uint32_t p : stored)
            put(p);
    else
        // One run-length packet for the first two stored pixels when they are equal (it
        // crosses a row on a one-wide image), raw packets of one for the rest.
        for (std::size_t i = 0; i < stored.size();)
        {
            // The pair test is made at each position reached, so a later equal pair becomes a run
            // too. Three equal pixels give a run of two and then a raw packet of one.
            if (i + 1 < stored.size() && stored[i] == stored[i + 1])
            {
                // The high bit marks a run and the low seven bits hold the count less one, so 0x81
                // means two pixels that share the one value written after it.
                out.push_back(0x81);
                put(stored[i]);
                i += 2;
            }
            else
            {
                // With the high bit clear the packet is raw; a count field of 0 means one pixel
                // follows.
                out.push_back(0x00);
                put(stored[i]);
                i += 1;
            }
        }
    return out;
}

Bytes MakePng(std::uint32_t width, std::uint32_t height, const std::vector<std::uint32_t>& pixels)
{
    // The simplified libpng API wants the structure zeroed before the version and the other fields
    // are set, since its private pointer must start as null.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    // BGRA in memory is how a 0xAARRGGBB integer lies on a little-endian machine, so the pixels
    // can be passed without conversion.
    image.format = PNG_FORMAT_BGRA;
    // Writing takes two passes. With a null buffer libpng just reports the size needed, and the
    // second call fills a buffer of that size. The final resize follows the size the second call
    // reports.
    png_alloc_size_t size = 0;
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr));
    Bytes out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr));
    out.resize(size);
    return out;
}

// The alphas differ (FF, 80, 00, 7F) so that a lost or forced alpha shows. No two neighbours are
// equal, so a run-length TGA made from this holds raw packets alone; runs need other pixels.
const std::vector<std::uint32_t> k3x2 = {0xFF102030, 0x80405060, 0xFF708090,
                                         0x00A0B0C0, 0xFFD0E0F0, 0x7F010203};

// Reads one texel as 0xAARRGGBB. It takes four bytes per pixel for granted, so the level must be
// in a 32-bit format.
std::uint32_t Texel(IDirect3DTexture9* texture, std::uint32_t level, std::uint32_t x, std::uint32_t y)
{
    D3DLOCKED_RECT locked;
    EXPECT_EQ(texture->LockRect(level, &locked, nullptr, 0), D3D_OK);
    std::uint32_t value = 0;
    // Rows are stepped by Pitch and not by width times four, because a driver may pad them. The
    // copy goes through memcpy, so the address needs no alignment.
    std::memcpy(&value, static_cast<const std::uint8_t*>(locked.pBits) + y * locked.Pitch + x * 4, 4);
    texture->UnlockRect(level);
    return value;
}

// Gives each test a fresh adapter and device, plus helpers that create the D3DX objects. Tests
// hold those objects in local variables, which are destroyed before the fixture's own device.
class Utility : public testing::Test
{
protected:
    void SetUp() override { Make(d3d9::ShaderModel3Profile()); }

    // Replaces the adapter and device with ones of the given profile. A test that calls it again
    // must do so before it creates anything from the device SetUp made.
    void Make(const D3DCapabilityProfile& profile)
    {
        // The old device goes before the adapter that created it is replaced.
        device.reset();
        adapter.reset(new RecordingDirect3D9(profile));
        D3DPRESENT_PARAMETERS p;
        p.BackBufferWidth = 128;
        p.BackBufferHeight = 128;
        p.BackBufferFormat = D3DFMT_X8R8G8B8;
        p.SwapEffect = D3DSWAPEFFECT_DISCARD;
        p.Windowed = true;
        // Kept before CreateDevice gets its writable pointer, so a later Reset can ask for the
        // same values that were requested here.
        parameters = p;
        IDirect3DDevice9* made = nullptr;
        ASSERT_EQ(adapter->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &made),
                  D3D_OK);
        // The cast relies on the recording adapter handing out RecordingDevice objects.
        device.reset(static_cast<RecordingDevice*>(made));
    }

    // Loads bytes written to a file of this test.
    HRESULT Load(const Bytes& bytes, d3d9::UniquePtr<IDirect3DTexture9>& texture, const char* name = "image")
    {
        const std::string path = testsupport::TempRoot() + "/" + name;
        testsupport::WriteFile(path, std::string(bytes.begin(), bytes.end()));
        // The pointer starts as a non-null dummy so that a failing load has to write null itself.
        // If it left the pointer alone, the caller would find a texture that seems to exist.
        IDirect3DTexture9* made = reinterpret_cast<IDirect3DTexture9*>(1);
        const HRESULT result = D3DXCreateTextureFromFileW(device.get(), win32::NarrowToWide(path).c_str(), &made);
        texture.reset(made);
        return result;
    }

    // The caller owns the returned font. A negative height asks for that character height, where a
    // positive one would mean the height of the whole cell.
    ID3DXFont* MakeFont(int height)
    {
        ID3DXFont* font = nullptr;
        EXPECT_EQ(D3DXCreateFontW(device.get(), height, 0, win32::FW_NORMAL, 1, false, win32::DEFAULT_CHARSET, 0,
                                  win32::ANTIALIASED_QUALITY, 0, u"DejaVu Sans Mono", &font),
                  D3D_OK);
        return font;
    }

    d3d9::UniquePtr<ID3DXSprite> MakeSprite()
    {
        ID3DXSprite* sprite = nullptr;
        EXPECT_EQ(D3DXCreateSprite(device.get(), &sprite), D3D_OK);
        return d3d9::UniquePtr<ID3DXSprite>(sprite);
    }

    d3d9::UniquePtr<ID3DXLine> MakeLine()
    {
        ID3DXLine* line = nullptr;
        EXPECT_EQ(D3DXCreateLine(device.get(), &line), D3D_OK);
        return d3d9::UniquePtr<ID3DXLine>(line);
    }

    // The transcript lines from the first that starts with from.
    std::vector<std::string> TranscriptFrom(const std::string& from) const
    {
        // The matching line is included and everything after it is kept, so the result also covers
        // calls made after the part of interest. A note added as "run" is looked up as "# run".
        // Without a match the list is empty, and a count over it is 0.
        const auto& lines = device->GetTranscript();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(from, 0) == 0)
                return std::vector<std::string>(lines.begin() + static_cast<long>(i), lines.end());
        return {};
    }

    static int CountStarting(const std::vector<std::string>& lines, const std::string& prefix)
    {
        int n = 0;
        // rfind with position 0 can match at the start of the line alone, which makes it a prefix
        // test; the comparison adds 1 or 0.
        for (const std::string& line : lines)
            n += line.rfind(prefix, 0) == 0;
        return n;
    }

    // Declared before the device so that it is destroyed after it.
    d3d9::UniquePtr<RecordingDirect3D9> adapter;
    d3d9::UniquePtr<RecordingDevice> device;
    D3DPRESENT_PARAMETERS parameters;
};

// A sprite stand-in that keeps what a font asks it to draw.
class CapturingSprite : public ID3DXSprite
{
public:
    struct Quad
    {
        IDirect3DTexture9* texture;
        win32::RECT source;
        float x, y;
    };
    // Quads stay in the order they were drawn, which the layout test uses to tell the first line's
    // glyphs from the second's.
    std::vector<Quad> quads;

    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    // There is no counting, because the object lives on a test's stack and must not delete itself
    // when a font releases it.
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }
    HRESULT GetDevice(IDirect3DDevice9**) override { return E_NOTIMPL; }
    HRESULT GetTransform(D3DXMATRIX*) override { return E_NOTIMPL; }
    HRESULT SetTransform(const D3DXMATRIX*) override { return E_NOTIMPL; }
    HRESULT Begin(std::uint32_t) override { return D3D_OK; }
    // Stores the position as passed and ignores centre, colour and transform. Source and position
    // are dereferenced, so the drawer must supply both. The texture pointer is kept without a
    // reference.
    HRESULT Draw(IDirect3DTexture9* texture, const win32::RECT* source, const D3DXVECTOR3*,
                 const D3DXVECTOR3* position, D3DCOLOR) override
    {
        quads.push_back(Quad{texture, *source, position->x, position->y});
        return D3D_OK;
    }
    HRESULT Flush() override { return D3D_OK; }
    HRESULT End() override { return D3D_OK; }
    HRESULT OnLostDevice() override { return D3D_OK; }
    HRESULT OnResetDevice() override { return D3D_OK; }
};

TEST(D3DXMath, ScalingTranslationAndRotationMovePointsAsRowVectors)
{
    struct Case
    {
        const char* name;
        D3DXMATRIX matrix;
        float x, y, wantX, wantY;
    };
    D3DXMATRIX scaling, translation, rotation;
    D3DXMatrixScaling(&scaling, 2.0f, 3.0f, 1.0f);
    D3DXMatrixTranslation(&translation, 10.0f, -4.0f, 0.0f);
    // A quarter turn. As a row vector times the matrix, (1, 0) becomes (cos, sin) = (0, 1); with
    // column vectors y would come out as -1.
    D3DXMatrixRotationZ(&rotation, 3.14159265f / 2.0f);
    const Case cases[] = {
        {"scaling", scaling, 1.5f, 2.0f, 3.0f, 6.0f},
        {"translation", translation, 1.0f, 1.0f, 11.0f, -3.0f},
        {"z rotation turns x towards y", rotation, 1.0f, 0.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        // w is 1 so that the translation in the matrix's fourth row takes part: (1, 1) moved by
        // (10, -4) gives (11, -3).
        const D3DXVECTOR4 p{c.x, c.y, 0.0f, 1.0f};
        D3DXVECTOR4 out;
        D3DXVec4Transform(&out, &p, &c.matrix);
        // A tolerance is needed because pi is rounded, which leaves the cosine of the quarter turn
        // slightly off zero.
        EXPECT_NEAR(out.x, c.wantX, 1e-5f) << c.name;
        EXPECT_NEAR(out.y, c.wantY, 1e-5f) << c.name;
    }
}

TEST_F(Utility, ImageFilesOfEachKindLoadWithTheirPixelsAndAFullMipChain)
{
    struct Case
    {
        const char* name;
        Bytes file;
        // Whether the file carries alpha. Pixels from a 24-bit file are expected back as opaque.
        bool alpha;
    };
    const Case cases[] = {
        {"TGA plain 24 bottom-up", MakeTga(2, 24, false, 3, 2, k3x2), false},
        {"TGA plain 32 top-down", MakeTga(2, 32, true, 3, 2, k3x2), true},
        {"TGA run-length 24 top-down", MakeTga(10, 24, true, 3, 2, k3x2), false},
        {"TGA run-length 32 bottom-up", MakeTga(10, 32, false, 3, 2, k3x2), true},
        {"PNG", MakePng(3, 2, k3x2), true},
    };
    for (const Case& c : cases)
    {
        d3d9::UniquePtr<IDirect3DTexture9> texture;
        ASSERT_EQ(Load(c.file, texture), D3D_OK) << c.name;
        D3DSURFACE_DESC desc;
        texture->GetLevelDesc(0, &desc);
        EXPECT_EQ(desc.Width, 3u) << c.name;
        EXPECT_EQ(desc.Height, 2u) << c.name;
        EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8) << c.name;
        EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED) << c.name;
        // A 3 by 2 image halves, rounding down, to 1 by 1, where the chain ends, so there are two
        // levels.
        EXPECT_EQ(texture->GetLevelCount(), 2u) << c.name;
        for (std::uint32_t i = 0; i < 6; ++i)
        {
            // For a file without alpha the top byte is forced to FF, so 0x00A0B0C0 is expected as
            // 0xFFA0B0C0. Index 4 is read at x = 1, y = 1, whatever row order the file used.
            const std::uint32_t want = c.alpha ? k3x2[i] : (k3x2[i] | 0xFF000000u);
            EXPECT_EQ(Texel(texture.get(), 0, i % 3, i / 3), want) << c.name << " pixel " << i;
        }
    }
}

TEST_F(Utility, RunLengthPacketsMayCrossRows)
{
    // Rows are one pixel wide, so the run of two blue pixels covers rows 0 and 1, and green
    // follows as a raw packet. A decoder that ended its packets at each row would misread the
    // second row.
    const std::vector<std::uint32_t> column = {0xFF0000FF, 0xFF0000FF, 0xFF00FF00};
    d3d9::UniquePtr<IDirect3DTexture9> texture;
    ASSERT_EQ(Load(MakeTga(10, 24, true, 1, 3, column), texture), D3D_OK);
    for (std::uint32_t y = 0; y < 3; ++y)
        EXPECT_EQ(Texel(texture.get(), 0, 0, y), column[y]);
}

TEST_F(Utility, DevicesThatWantPowersOfTwoGetTheImageStretched)
{
    D3DCapabilityProfile profile = d3d9::ShaderModel3Profile();
    profile.caps.TextureCaps |= D3DPTEXTURECAPS_POW2;
    // Rebuilds the device with the restriction on, before the texture is created from it.
    Make(profile);
    d3d9::UniquePtr<IDirect3DTexture9> texture;
    // One colour throughout, so stretching and halving give that same colour whichever filter is
    // used, and the texels can be compared exactly.
    ASSERT_EQ(Load(MakeTga(2, 32, true, 3, 2, std::vector<std::uint32_t>(6, 0xFF336699)), texture), D3D_OK);
    D3DSURFACE_DESC desc;
    texture->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Width, 4u);
    EXPECT_EQ(desc.Height, 2u);
    // Width 3 is raised to 4 while height 2 already fits, and the levels are then 4 by 2, 2 by 1
    // and 1 by 1.
    EXPECT_EQ(texture->GetLevelCount(), 3u);
    EXPECT_EQ(Texel(texture.get(), 0, 3, 1), 0xFF336699u);
    EXPECT_EQ(Texel(texture.get(), 2, 0, 0), 0xFF336699u);
}

TEST_F(Utility, AnythingButAWholeImageIsInvalidDataAndMakesNoTexture)
{
    // A valid file of 18 + 4 * 3 = 30 bytes, from which most cases below are made by one change
    // each. The helper patches a copy, so this one stays intact for the last check.
    Bytes tga = MakeTga(2, 24, true, 2, 2, std::vector<std::uint32_t>(4, 0xFFFFFFFF));
    auto with = [&](std::size_t at, std::uint8_t value)
    {
        Bytes copy = tga;
        copy[at] = value;
        return copy;
    };
    // Four different pixels give four raw packets, so offset 18 holds the first packet's header,
    // and replacing it turns that packet into a run.
    Bytes rle = MakeTga(10, 32, true, 2, 2, {1, 2, 3, 4});
    Bytes rleOverrun = rle;
    rleOverrun[18] = 0x84; // a run of five in four pixels
    Bytes png = MakePng(3, 2, k3x2);
    // Flips every bit of one byte in the middle of the file. PNG chunks carry a checksum, which is
    // how such damage can be noticed.
    png[png.size() / 2] ^= 0xFF;
    struct Case
    {
        const char* name;
        Bytes file;
    };
    const Case cases[] = {
        {"empty", {}},
        {"header only", Bytes(tga.begin(), tga.begin() + 18)},
        {"one byte short", Bytes(tga.begin(), tga.end() - 1)},
        {"colour-mapped type", with(2, 1)},
        {"grey type", with(2, 3)},
        {"16 bits", with(16, 16)},
        {"width 0", with(12, 0)},
        {"run past the image", rleOverrun},
        {"PNG with a damaged chunk", png},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}},
    };
    for (const Case& c : cases)
    {
        d3d9::UniquePtr<IDirect3DTexture9> texture;
        EXPECT_EQ(Load(c.file, texture), D3DXERR_INVALIDDATA) << c.name;
        // This has meaning because Load starts from a non-null dummy: the loader must have written
        // null.
        EXPECT_FALSE(texture) << c.name;
    }

    // A path that exists but is a folder must give the same result as a file that does not exist.
    const std::string folder = testsupport::MakeTempFolder("a folder");
    IDirect3DTexture9* made = nullptr;
    EXPECT_EQ(D3DXCreateTextureFromFileW(device.get(), win32::NarrowToWide(folder).c_str(), &made),
              D3DXERR_INVALIDDATA);
    EXPECT_EQ(D3DXCreateTextureFromFileW(device.get(), u"/no/such/file.tga", &made), D3DXERR_INVALIDDATA);
    EXPECT_EQ(made, nullptr);
    // The bytes are a valid image, so the result comes from the call being unsupported and not
    // from the data.
    EXPECT_EQ(D3DXGetImageInfoFromFileInMemory(tga.data(), static_cast<std::uint32_t>(tga.size()), nullptr),
              E_NOTIMPL);
}

// Every damaged copy either decodes to a whole image or is refused, and nothing reads past
// the copy (which is sized exactly, for the sanitizer).
TEST(D3DXImageFile, DamagedFilesDecodeWholeOrNotAtAll)
{
    // Runs of equal pixels and changing ones, so the run-length file has both packet kinds.
    std::vector<std::uint32_t> pixels(24 * 16);
    // Groups of seven pixels alternate between changing and constant. Pixels 0 to 6 differ and
    // become raw packets; 7 to 13 are equal and become three runs of two and one raw packet.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint32_t>((i / 7) % 2 ? 0xFF112233 : 0x80000000 + i * 0x010203);
    const Bytes files[] = {MakeTga(2, 24, false, 24, 16, pixels), MakeTga(10, 32, true, 24, 16, pixels),
                           MakePng(24, 16, pixels)};
    std::size_t cases = 0;
    for (std::size_t n = 0; n < std::size(files); ++n)
    {
        testsupport::DamagePlanOptions options;
        // Each file gets its own fixed seed, 1 to 3, so a failing case can be repeated.
        options.seed = static_cast<std::uint32_t>(n + 1);
        cases += testsupport::RunDamageSweep(
            files[n], options,
            [](const testsupport::DamageCase& damage, const Bytes& damaged)
            {
                d3d9::DecodedImage image;
                // Refusing a damaged file is a correct outcome, so there is nothing more to check.
                if (!d3d9::DecodeImageFile(damaged.data(), damaged.size(), image))
                    return;
                // The width is widened before multiplying, so sizes read from a damaged header are
                // not multiplied as 32-bit values. A failed ASSERT leaves just this lambda: the
                // image is not halved, and the sweep goes on.
                ASSERT_EQ(image.pixels.size(), std::size_t{image.width} * image.height) << damage.Describe();
                const d3d9::DecodedImage half = d3d9::HalveImage(image);
                EXPECT_EQ(half.pixels.size(), std::size_t{half.width} * half.height) << damage.Describe();
            });
    }
    RecordProperty("cases", std::to_string(cases));
}

TEST_F(Utility, ASpriteDrawsOneBatchPerRunOfOneTexture)
{
    d3d9::UniquePtr<ID3DXFont> font(MakeFont(-12));
    d3d9::UniquePtr<IDirect3DTexture9> picture;
    ASSERT_EQ(Load(MakeTga(2, 32, true, 4, 4, std::vector<std::uint32_t>(16, 0xFFFFFFFF)), picture), D3D_OK);
    ID3DXSprite* made = nullptr;
    ASSERT_EQ(D3DXCreateSprite(device.get(), &made), D3D_OK);
    d3d9::UniquePtr<ID3DXSprite> sprite(made);
    // Done before the note, so that loading these glyphs comes ahead of the lines compared with
    // the golden file.
    font->PreloadCharacters('a', 'c');
    device->AddNote("run");

    device->BeginScene();
    sprite->Begin(D3DXSPRITE_ALPHABLEND);
    win32::RECT first{10, 10, 100, 40};
    win32::RECT second{10, 50, 100, 80};
    font->DrawTextW(sprite.get(), u"ab", -1, &first, 0, 0xFFFFFFFF);
    D3DXMATRIX scaling;
    D3DXMatrixScaling(&scaling, 2.0f, 2.0f, 1.0f);
    sprite->SetTransform(&scaling);
    const D3DXVECTOR3 at{8.0f, 16.0f, 0.0f};
    sprite->Draw(picture.get(), nullptr, nullptr, &at, 0x80FFFFFF);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    // The identity goes back before the second text, which must not be drawn at double size.
    sprite->SetTransform(&identity);
    font->DrawTextW(sprite.get(), u"c", -1, &second, 0, 0xFFFF0000);
    sprite->End();
    device->EndScene();

    const std::vector<std::string> run = TranscriptFrom("# run");
    // The textures come in the order glyphs, picture, glyphs. Without sorting, the return to the
    // glyph texture starts a new batch, so "a" and "b" share the first draw and "c" needs a third.
    EXPECT_EQ(CountStarting(run, "DrawPrimitiveUP"), 3);
    EXPECT_TRUE(testsupport::MatchesGolden("platform/d3d9", "sprite_run.txt", run));
}

TEST_F(Utility, ASortingSpriteGroupsATextureThatComesBackAndLetsTheCallersTexturesGoAfterDrawing)
{
    const Bytes white = MakeTga(2, 32, true, 4, 4, std::vector<std::uint32_t>(16, 0xFFFFFFFF));
    d3d9::UniquePtr<IDirect3DTexture9> a, b;
    ASSERT_EQ(Load(white, a, "a"), D3D_OK);
    ASSERT_EQ(Load(white, b, "b"), D3D_OK);
    ID3DXSprite* made = nullptr;
    ASSERT_EQ(D3DXCreateSprite(device.get(), &made), D3D_OK);
    d3d9::UniquePtr<ID3DXSprite> sprite(made);
    device->AddNote("sorted");

    device->BeginScene();
    sprite->Begin(D3DXSPRITE_ALPHABLEND | D3DXSPRITE_SORT_TEXTURE);
    const D3DXVECTOR3 at[3] = {{0.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f}, {40.0f, 0.0f, 0.0f}};
    // The first texture comes back after the second, so drawing in call order would take three
    // batches where grouping takes two.
    IDirect3DTexture9* order[3] = {a.get(), b.get(), a.get()};
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(sprite->Draw(order[i], nullptr, nullptr, &at[i], 0xFFFFFFFF), D3D_OK);
    // Only the queue holds them now.
    b.reset();
    a.reset();
    // The caller's references are gone by now, so the sprite's own must keep the textures alive
    // until both batches are drawn. The expected list has the releases after the last draw for
    // that reason.
    EXPECT_EQ(sprite->End(), D3D_OK);
    device->EndScene();

    std::vector<std::string> names;
    std::vector<std::string> drawn;
    for (const std::string& line : TranscriptFrom("# sorted"))
    {
        const std::size_t desc = line.find(" GetLevelDesc");
        // Finds the names the transcript gives the two textures: the text before " GetLevelDesc"
        // on the first two lines where it differs. This relies on the sprite asking for each
        // texture's description in the order drawn, so names[0] is a and names[1] is b.
        if (desc != std::string::npos && names.size() < 2 && (names.empty() || names[0] != line.substr(0, desc)))
            names.push_back(line.substr(0, desc));
        if (line.rfind("SetTexture ", 0) == 0 || line.rfind("DrawPrimitiveUP", 0) == 0 ||
            line.find(" Release") != std::string::npos)
            drawn.push_back(line);
    }
    ASSERT_EQ(names.size(), 2u);
    // The first batch has both quads of a, four triangles from x = 0 to 40 + 4, and the second has
    // the one quad of b at 20. All edges are shifted by half a pixel, which lines texels up with
    // pixels in Direct3D 9. The whole list is compared, so an extra bind, draw or release also
    // fails.
    const std::vector<std::string> expected = {
        "SetTexture 0 " + names[0],
        "DrawPrimitiveUP TRIANGLELIST 4 28 -0.5 -0.5 43.5 3.5",
        "SetTexture 0 " + names[1],
        "DrawPrimitiveUP TRIANGLELIST 2 28 19.5 -0.5 23.5 3.5",
        names[0] + " Release",
        names[1] + " Release",
    };
    EXPECT_EQ(drawn, expected);
}

TEST_F(Utility, AFontDrawnWithoutASpriteUsesItsOwnAndALineIsUntexturedQuads)
{
    d3d9::UniquePtr<ID3DXFont> font(MakeFont(-12));
    ID3DXLine* madeLine = nullptr;
    ASSERT_EQ(D3DXCreateLine(device.get(), &madeLine), D3D_OK);
    d3d9::UniquePtr<ID3DXLine> line(madeLine);
    font->PreloadCharacters('a', 'z');
    device->AddNote("draw");

    device->BeginScene();
    win32::RECT rect{0, 0, 64, 64};
    // A null sprite makes the font use its own. The result is the text height, and 0 would mean
    // that nothing was drawn.
    EXPECT_GT(font->DrawTextW(nullptr, u"hi\nyou", -1, &rect, win32::DT_CENTER, 0xFF00FF00), 0);
    line->SetWidth(2.0f);
    // Three points make two segments, one across and one down.
    const D3DXVECTOR2 strip[3] = {{10.0f, 10.0f}, {50.0f, 10.0f}, {50.0f, 40.0f}};
    line->Draw(strip, 3, 0xFFFFFF00);
    device->EndScene();

    EXPECT_TRUE(testsupport::MatchesGolden("platform/d3d9", "font_and_line.txt", TranscriptFrom("# draw")));
}

// A sprite, a font with its own sprite and a line leave the device as they found it, with a
// declaration or a format bound: the renderer's states, not their defaults, come back.
TEST_F(Utility, SpritesFontsAndLinesPutBackTheStatesTheyChange)
{
    d3d9::UniquePtr<ID3DXFont> font(MakeFont(-12));
    d3d9::UniquePtr<ID3DXSprite> sprite = MakeSprite();
    d3d9::UniquePtr<ID3DXLine> line = MakeLine();
    ASSERT_TRUE(sprite && line);
    // The scene's texture is a different object from the one drawn, so a sprite that left its own
    // picture bound would be noticed.
    d3d9::UniquePtr<IDirect3DTexture9> scene, picture;
    const Bytes white = MakeTga(2, 32, true, 4, 4, std::vector<std::uint32_t>(16, 0xFFFFFFFF));
    ASSERT_EQ(Load(white, scene, "scene"), D3D_OK);
    ASSERT_EQ(Load(white, picture, "picture"), D3D_OK);
    IDirect3DVertexDeclaration9* madeDeclaration = nullptr;
    const D3DVERTEXELEMENT9 elements[] = {
        {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0}, D3DDECL_END()};
    ASSERT_EQ(device->CreateVertexDeclaration(elements, &madeDeclaration), D3D_OK);
    d3d9::UniquePtr<IDirect3DVertexDeclaration9> declaration(madeDeclaration);

    // What a scene leaves: every state the drawers set holds something else.
    const auto leaveScene = [&](bool withDeclaration)
    {
        // A declaration and an FVF replace each other on the device, so one of them is bound at a
        // time and the cases cover putting back both kinds.
        if (withDeclaration)
            device->SetVertexDeclaration(declaration.get());
        else
            device->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1);
        device->SetTexture(0, scene.get());
        for (const auto& [state, value] : {std::pair{D3DRS_ALPHABLENDENABLE, 0u},
                                           {D3DRS_SRCBLEND, 2u},
                                           {D3DRS_DESTBLEND, 1u},
                                           {D3DRS_ALPHATESTENABLE, 1u},
                                           {D3DRS_CULLMODE, 2u},
                                           {D3DRS_FOGENABLE, 1u},
                                           {D3DRS_LIGHTING, 1u}})
            device->SetRenderState(state, value);
        // The same value goes into operations and arguments alike. Its meaning does not matter, as
        // nothing is rendered with it; it just has to be found again afterwards.
        for (std::uint32_t type = D3DTSS_COLOROP; type <= D3DTSS_ALPHAARG2; ++type)
            device->SetTextureStageState(0, static_cast<D3DTEXTURESTAGESTATETYPE>(type), D3DTA_TFACTOR);
        device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 1);
        device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
        device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        for (std::uint32_t type = D3DSAMP_ADDRESSU; type <= D3DSAMP_MIPFILTER; ++type)
            device->SetSamplerState(0, static_cast<D3DSAMPLERSTATETYPE>(type), D3DTADDRESS_MIRROR);
    };
    const D3DXVECTOR2 strip[3] = {{10.0f, 10.0f}, {50.0f, 10.0f}, {50.0f, 40.0f}};
    win32::RECT rect{0, 0, 64, 64};
    const D3DXVECTOR3 at{8.0f, 8.0f, 0.0f};
    const struct
    {
        const char* what;
        bool withDeclaration;
        // The number of draw calls expected, so a case cannot pass by drawing nothing and so
        // changing no state.
        int draws;
        std::function<void()> draw;
    } cases[] = {
        {"a sprite", true, 1,
         [&]
         {
             sprite->Begin(D3DXSPRITE_ALPHABLEND);
             sprite->Draw(picture.get(), nullptr, nullptr, &at, 0xFFFFFFFF);
             sprite->End();
         }},
        {"a font with its own sprite", false, 1,
         [&] { font->DrawTextW(nullptr, u"ab", -1, &rect, 0, 0xFFFFFFFF); }},
        {"a line drawn by itself", true, 1, [&] { line->Draw(strip, 3, 0xFFFFFFFF); }},
        {"a line between Begin and End", false, 2,
         [&]
         {
             line->Begin();
             line->Draw(strip, 3, 0xFFFFFFFF);
             line->Draw(strip, 2, 0xFF00FFFF);
             line->End();
         }},
    };
    for (const auto& c : cases)
    {
        // Set again for each case, so that one case cannot hide or cause a failure in the next,
        // and before the snapshot, which must show the scene's states.
        leaveScene(c.withDeclaration);
        const std::map<std::string, std::uintptr_t> before = d3dstates::DeviceStates(*device);
        device->AddNote(c.what);
        device->BeginScene();
        c.draw();
        device->EndScene();
        // The transcript ends with the current case at this point, so counting from its note to
        // the end counts this case alone.
        EXPECT_EQ(CountStarting(TranscriptFrom("# " + std::string(c.what)), "DrawPrimitiveUP"), c.draws)
            << c.what;
        const std::map<std::string, std::uintptr_t> after = d3dstates::DeviceStates(*device);
        // Compares each state present before the draw; a state missing afterwards makes at()
        // throw.
        for (const auto& [name, value] : before)
            EXPECT_EQ(after.at(name), value) << c.what << ": " << name;
    }
}

TEST_F(Utility, TextIsLaidOutByTheFontsAdvancesAndLineHeight)
{
    d3d9::UniquePtr<ID3DXFont> font(MakeFont(-16));
    // The same face through platform/fonts gives the measures to expect.
    win32::HFONT gdiFont = win32::CreateFontW(-16, 0, 0, 0, win32::FW_NORMAL, 0, 0, 0, 0, 0, 0,
                                              win32::ANTIALIASED_QUALITY, 0, u"DejaVu Sans Mono");
    win32::HDC dc = win32::CreateCompatibleDC(nullptr);
    win32::SelectObject(dc, gdiFont);
    win32::RECT one{0, 0, 0, 0};
    // The rectangle starts empty at the origin, so its right edge becomes the width of one "a".
    // The face is monospaced, so this one advance serves for every character below.
    win32::DrawTextW(dc, u"a", &one, win32::DT_CALCRECT | win32::DT_SINGLELINE);
    win32::TEXTMETRIC metrics;
    win32::GetTextMetrics(dc, metrics);
    // The context goes first because the font is still selected into it.
    win32::DeleteDC(dc);
    win32::DeleteObject(gdiFont);
    const int advance = one.right;
    const int line = metrics.tmHeight;
    ASSERT_GT(advance, 0);

    // Measuring starts from an empty rectangle away from the origin, to show that its corner is
    // kept. The width comes from the longer line, "abc", and the height from both.
    win32::RECT measured{5, 7, 5, 7};
    EXPECT_EQ(font->DrawTextW(nullptr, u"ab\nabc", -1, &measured, win32::DT_CALCRECT, 0), 2 * line);
    EXPECT_EQ(measured.right, 5 + 3 * advance);
    EXPECT_EQ(measured.bottom, 7 + 2 * line);

    // Where the first glyph of "ab\nabc" lands in a 100 × 100 box at (10, 10); a cell
    // starts a pixel or two before its pen position, room for overhanging strokes.
    struct Case
    {
        const char* name;
        std::uint32_t format;
        int x, y;
    };
    // The x values place the first line, "ab", which is two advances wide. With an advance of 10
    // and a line height of 19, centred text would start at 10 + 80 / 2 = 50 and right-aligned text
    // at 90, while the block's top would be 72 at the bottom and 41 in the vertical centre.
    const Case cases[] = {
        {"top left", 0, 10, 10},
        {"centred", win32::DT_CENTER, 10 + (100 - 2 * advance) / 2, 10},
        {"right", win32::DT_RIGHT, 110 - 2 * advance, 10},
        {"bottom moves the block", win32::DT_BOTTOM, 10, 110 - 2 * line},
        {"vertical centre moves the block", win32::DT_VCENTER, 10, 10 + (100 - 2 * line) / 2},
    };
    for (const Case& c : cases)
    {
        CapturingSprite sprite;
        win32::RECT box{10, 10, 110, 110};
        font->DrawTextW(&sprite, u"ab\nabc", -1, &box, c.format | win32::DT_NOCLIP, 0xFFFFFFFF);
        // Two glyphs and then three; the line break makes no quad. Index 2 is therefore the first
        // glyph of the second line.
        ASSERT_EQ(sprite.quads.size(), 5u) << c.name;
        EXPECT_EQ(sprite.quads[1].x - sprite.quads[0].x, static_cast<float>(advance)) << c.name;
        const float cellPad = static_cast<float>(c.x) - sprite.quads[0].x;
        EXPECT_GE(cellPad, 1.0f) << c.name;
        EXPECT_LE(cellPad, 2.0f) << c.name;
        EXPECT_EQ(sprite.quads[0].y, static_cast<float>(c.y)) << c.name;
        EXPECT_EQ(sprite.quads[2].y, static_cast<float>(c.y + line)) << c.name << ": second line";
    }

    // Clipped to the box: every quad keeps to it, the first cut to half its height.
    CapturingSprite clipped;
    win32::RECT narrow{0, 0, advance, line / 2};
    font->DrawTextW(&clipped, u"ab", -1, &narrow, 0, 0xFFFFFFFF);
    ASSERT_FALSE(clipped.quads.empty());
    EXPECT_EQ(clipped.quads[0].source.bottom - clipped.quads[0].source.top, line / 2);
    // The first cell would start left of the box, since cells begin a pixel or two before the pen,
    // so the left side must be cut as well as the right.
    for (const CapturingSprite::Quad& q : clipped.quads)
    {
        EXPECT_GE(q.x, 0.0f);
        EXPECT_LE(q.x + static_cast<float>(q.source.right - q.source.left), static_cast<float>(advance));
    }
    win32::RECT empty{0, 0, 10, 10};
    EXPECT_EQ(font->DrawTextW(&clipped, u"", -1, &empty, 0, 0), 0);

    // A damaged layout's rectangle near the int limits draws nothing instead of overflowing
    // in the placing and clipping sums; the far edge of the range still draws.
    const int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
    // The edges are extreme one at a time, and the last box is a mere ten pixels wide but lies at
    // the limit itself. Subtracting an edge near the minimum from 10, for instance, would overflow
    // an int.
    const win32::RECT far[] = {{least, 0, 10, 10}, {0, least + 5, 10, 10}, {0, 0, most, 10},
                               {0, 0, 10, most - 3}, {most - 10, most - 10, most, most}};
    for (const std::uint32_t format : {0u, win32::DT_CENTER | win32::DT_VCENTER, win32::DT_RIGHT | win32::DT_BOTTOM})
        for (win32::RECT box : far)
        {
            CapturingSprite sprite;
            EXPECT_EQ(font->DrawTextW(&sprite, u"ab", -1, &box, format, 0xFFFFFFFF), 0);
            EXPECT_TRUE(sprite.quads.empty());
        }
    CapturingSprite edge;
    // A float holds every whole number up to 1 << 24, so these positions can still be exact. The
    // box is symmetric about zero, so centred text lands near the origin.
    win32::RECT reachable{-(1 << 24), -(1 << 24), 1 << 24, 1 << 24};
    EXPECT_GT(font->DrawTextW(&edge, u"ab", -1, &reachable, win32::DT_CENTER | win32::DT_VCENTER, 0xFFFFFFFF), 0);
    EXPECT_EQ(edge.quads.size(), 2u);
}

TEST_F(Utility, SpriteFontAndLineDrawAgainAfterTheDeviceIsLostAndReset)
{
    d3d9::UniquePtr<ID3DXFont> font(MakeFont(-12));
    d3d9::UniquePtr<ID3DXSprite> sprite = MakeSprite();
    d3d9::UniquePtr<ID3DXLine> line = MakeLine();
    ASSERT_TRUE(sprite && line);
    font->PreloadCharacters('0', '9');

    // Direct3D 9 refuses Reset while resources in the default pool exist, so each object must let
    // go of its own first and take them up again after the Reset succeeds.
    font->OnLostDevice();
    sprite->OnLostDevice();
    line->OnLostDevice();
    // A copy, because Reset takes a pointer through which it may write.
    D3DPRESENT_PARAMETERS p = parameters;
    ASSERT_EQ(device->Reset(&p), D3D_OK) << "the objects hold nothing in the default pool";
    font->OnResetDevice();
    sprite->OnResetDevice();
    line->OnResetDevice();

    device->AddNote("after");
    device->BeginScene();
    win32::RECT rect{0, 0, 64, 64};
    sprite->Begin(D3DXSPRITE_ALPHABLEND);
    EXPECT_GT(font->DrawTextW(sprite.get(), u"42", -1, &rect, 0, 0xFFFFFFFF), 0);
    EXPECT_EQ(sprite->End(), D3D_OK);
    const D3DXVECTOR2 strip[2] = {{0.0f, 0.0f}, {10.0f, 0.0f}};
    EXPECT_EQ(line->Draw(strip, 2, 0xFFFFFFFF), D3D_OK);
    device->EndScene();
    const std::vector<std::string> after = TranscriptFrom("# after");
    // One batch for the text, whose two digits share a texture, and one for the line.
    EXPECT_EQ(CountStarting(after, "DrawPrimitiveUP"), 2);
    for (const std::string& l : after)
        EXPECT_EQ(l.find(" -> "), std::string::npos) << l;
}
} // namespace
