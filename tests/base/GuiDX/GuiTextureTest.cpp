#include <cmath>
#include <cstring>

#include "base/GuiDX/GuiTexture.h"
#include "base/GuiDX/GuiTextureManager.h"
#include "base/GuiDX/GuiTransformPool.h"
#include "platform/d3d9/D3DFaultPlan.h"
#include "tests/base/GuiDX/GuiDXTestSupport.h"
#include "tests/support/DamageSweep.h"

namespace
{
using guidxtest::DeviceFixture;
using guidxtest::WriteTga;

GuiTexture* Own(gui::IGuiTexture* texture)
{
    return static_cast<GuiTexture*>(texture);
}

// Where a point of the texture lands under a transform record (row vectors).
void Apply(const gui::GuiTransform& t, float x, float y, float& outX, float& outY)
{
    outX = x * t.m[0][0] + y * t.m[1][0] + t.m[3][0];
    outY = x * t.m[0][1] + y * t.m[1][1] + t.m[3][1];
}

class GuiTextures : public DeviceFixture
{
protected:
    GuiTextureManager* manager() { return GUITEXTUREMANAGER(); }

    // A 2 x 2 file texture: transparent red, opaque green, half blue, transparent white.
    gui::IGuiTexture* LoadCorners(const char* name = "corners.tga")
    {
        gui::IGuiTexture* texture =
            manager()->CreateFromFile(WriteTga(name, 2, 2, {0x00FF0000u, 0xFF00FF00u, 0x800000FFu, 0x00FFFFFFu}));
        if (texture)
            manager()->AddNamedTexture(texture);
        return texture;
    }
};

TEST_F(GuiTextures, ATextureHeldTwiceSurvivesItsFirstReleaseAndGoesWithItsSecond)
{
    gui::IGuiTexture* texture = LoadCorners();
    ASSERT_NE(texture, nullptr);
    const WString name = guidxtest::TempPath("corners.tga");
    ASSERT_EQ(manager()->FindTexture(name), texture);
    Own(texture)->AddRef();

    manager()->ReleaseTexture(texture);
    EXPECT_EQ(manager()->FindTexture(name), texture) << "count 2 -> 1 keeps the node";
    EXPECT_EQ(Own(texture)->GetRefCount(), 1u);
    manager()->ReleaseTexture(texture);
    EXPECT_EQ(manager()->FindTexture(name), nullptr);

    // Null and textures the manager does not hold are ignored.
    gui::IGuiTexture* stranger = manager()->CreateEmpty();
    manager()->ReleaseTexture(nullptr);
    manager()->ReleaseTexture(stranger);
    EXPECT_EQ(Own(stranger)->GetRefCount(), 1u);
    stranger->Release();
}

TEST_F(GuiTextures, ClearAllEmptiesBothListsAndTakesOneReferenceFromEach)
{
    gui::IGuiTexture* named = LoadCorners();
    ASSERT_NE(named, nullptr);
    Own(named)->AddRef();
    gui::IGuiTexture* plain = manager()->AddColourTexture(4, 4, gui::GuiColor{});
    gui::IGuiTexture* empty = manager()->AddEmptyTexture();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(manager()->GetByteSize(), 2u * 2u * 4u + 4u * 4u * 4u);

    manager()->ClearAll();
    EXPECT_EQ(manager()->GetByteSize(), 0u);
    EXPECT_EQ(manager()->FindTexture(guidxtest::TempPath("corners.tga")), nullptr);
    EXPECT_EQ(Own(named)->GetRefCount(), 1u) << "the second holder keeps it";
    (void)empty;
    named->Release();
}

TEST_F(GuiTextures, OpacityIsReadFromTheAlphaOfLevelZero)
{
    gui::IGuiTexture* texture = LoadCorners();
    ASSERT_NE(texture, nullptr);
    struct Case
    {
        int32 x, y;
        bool opaque;
    };
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {0, 1, true}, {1, 1, false},
                          {2, 0, false}, {0, 2, false}, {-1, 0, false}, {0, -1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(texture->IsOpaqueAt(c.x, c.y), c.opaque) << c.x << ", " << c.y;
    EXPECT_TRUE(texture->HasOpaquePixel());
    EXPECT_FALSE(Own(texture)->IsOpaque()) << "some pixels let the picture below through";

    gui::IGuiTexture* clear = manager()->CreateFromFile(WriteTga("clear.tga", 2, 1, {0x00FFFFFFu, 0x00000000u}));
    ASSERT_NE(clear, nullptr);
    EXPECT_FALSE(clear->HasOpaquePixel());
    clear->Release();

    // Wholly opaque only when every pixel is: one pixel a step short of it is enough to blend.
    gui::IGuiTexture* solid = manager()->CreateFromFile(WriteTga("solid.tga", 2, 1, {0xFF102030u, 0xFFFFFFFFu}));
    gui::IGuiTexture* nearly = manager()->CreateFromFile(WriteTga("nearly.tga", 2, 1, {0xFF102030u, 0xFEFFFFFFu}));
    ASSERT_NE(solid, nullptr);
    ASSERT_NE(nearly, nullptr);
    EXPECT_TRUE(Own(solid)->IsOpaque());
    EXPECT_FALSE(Own(nearly)->IsOpaque());
    solid->Release();
    nearly->Release();
    gui::IGuiTexture* plain = manager()->CreateColourTexture(4, 4, gui::GuiColor{0.2f, 0.4f, 0.6f, 1.0f});
    gui::IGuiTexture* veiled = manager()->CreateColourTexture(4, 4, gui::GuiColor{0.2f, 0.4f, 0.6f, 0.5f});
    EXPECT_TRUE(Own(plain)->IsOpaque());
    EXPECT_FALSE(Own(veiled)->IsOpaque());
    plain->Release();
    veiled->Release();

    // Nothing to read: no texture, or a render target.
    gui::IGuiTexture* empty = manager()->CreateEmpty();
    EXPECT_FALSE(empty->IsOpaqueAt(0, 0));
    EXPECT_FALSE(empty->HasOpaquePixel());
    IDirect3DTexture9* target = nullptr;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target, nullptr),
              D3D_OK);
    Own(empty)->Attach(target);
    EXPECT_EQ(empty->GetWidth(), 4);
    EXPECT_FALSE(empty->IsOpaqueAt(0, 0));
    EXPECT_FALSE(Own(empty)->IsOpaque()) << "a target's pixels change after it is attached";
    empty->Release();
    target->Release(); // attached textures are not released by the GUI texture
}

TEST_F(GuiTextures, APlainTextureIsTheColourOnEveryPixelOfEveryLevel)
{
    gui::IGuiTexture* red = manager()->CreateColourTexture(8, 4, gui::GuiColor{1.0f, 0.0f, 0.0f, 1.0f});
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(Own(red)->GetOrigin(), GuiTexture::originColour);
    EXPECT_EQ(red->GetWidth(), 8);
    EXPECT_EQ(red->GetHeight(), 4);
    IDirect3DTexture9* d3d = Own(red)->GetD3DTexture();
    ASSERT_GT(d3d->GetLevelCount(), 1u);
    for (uint32 level = 0; level < d3d->GetLevelCount(); ++level)
    {
        D3DSURFACE_DESC desc;
        D3DLOCKED_RECT locked;
        ASSERT_EQ(d3d->GetLevelDesc(level, &desc), D3D_OK);
        ASSERT_EQ(d3d->LockRect(level, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        for (uint32 y = 0; y < desc.Height; ++y)
            for (uint32 x = 0; x < desc.Width; ++x)
            {
                uint32 pixel = 0;
                std::memcpy(&pixel, static_cast<const uint8*>(locked.pBits) + y * locked.Pitch + x * 4, 4);
                EXPECT_EQ(pixel, 0xFFFF0000u) << "level " << level << " at " << x << ", " << y;
            }
        d3d->UnlockRect(level);
    }
    // Components are truncated after scaling by 255.
    gui::IGuiTexture* grey = manager()->CreateColourTexture(1, 1, gui::GuiColor{0.5f, 0.999f, 0.0f, 0.25f});
    ASSERT_NE(grey, nullptr);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(Own(grey)->GetD3DTexture()->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    uint32 pixel = 0;
    std::memcpy(&pixel, locked.pBits, 4);
    Own(grey)->GetD3DTexture()->UnlockRect(0);
    EXPECT_EQ(pixel, 0x3F7FFE00u);
    red->Release();
    grey->Release();
}

TEST_F(GuiTextures, TransformsScaleToTheRectangleAndPlaceItOnWholePixels)
{
    gui::IGuiTexture* texture = manager()->CreateColourTexture(64, 32, gui::GuiColor{});
    ASSERT_NE(texture, nullptr);
    struct Case
    {
        const char* name;
        float x0, y0, x1, y1, sourceW, sourceH; // source 0: the texture's own size
        float scaleX, scaleY, moveX, moveY;
    };
    const Case cases[] = {
        {"stretch at its size", 10.4f, 20.6f, 74.4f, 52.6f, 0, 0, 1.0f, 1.0f, 10.0f, 21.0f},
        {"stretch to double", 0.0f, 0.0f, 128.0f, 64.0f, 0, 0, 2.0f, 2.0f, 0.0f, 0.0f},
        {"half-way rounds up", 2.5f, -0.5f, 34.5f, 15.5f, 0, 0, 0.5f, 0.5f, 3.0f, 0.0f},
        {"texture rectangle", 5.0f, 5.0f, 37.0f, 21.0f, 16.0f, 8.0f, 2.0f, 2.0f, 5.0f, 5.0f},
    };
    for (const Case& c : cases)
    {
        gui::GuiTransform record;
        if (c.sourceW == 0)
            texture->ComputeStretchTransform(record, c.x0, c.y0, c.x1, c.y1);
        else
            texture->ComputeSubRectTransform(record, c.x0, c.y0, c.x1, c.y1, c.sourceW, c.sourceH);
        EXPECT_FLOAT_EQ(record.m[0][0], c.scaleX) << c.name;
        EXPECT_FLOAT_EQ(record.m[1][1], c.scaleY) << c.name;
        EXPECT_FLOAT_EQ(record.m[3][0], c.moveX) << c.name;
        EXPECT_FLOAT_EQ(record.m[3][1], c.moveY) << c.name;
    }

    // Turned a quarter about its pivot: the pivot lands at (x, y), the texture's corner
    // (0, 0) turns with it. At size 32 x 16 the pivot (16, 8) is the middle.
    gui::GuiTransform turned;
    texture->ComputeRotatedTransform(turned, 50.2f, 40.7f, 32.0f, 16.0f, 16.0f, 8.0f, static_cast<float>(M_PI / 2));
    float x = 0, y = 0;
    Apply(turned, 32.0f, 16.0f, x, y); // the texture's middle
    EXPECT_NEAR(x, 50.0f, 1e-4f);
    EXPECT_NEAR(y, 41.0f, 1e-4f);
    Apply(turned, 0.0f, 0.0f, x, y);
    EXPECT_NEAR(x, 50.0f + 8.0f, 1e-4f);
    EXPECT_NEAR(y, 41.0f - 16.0f, 1e-4f);

    // A texture without size gives a flat quad, not a division by zero.
    gui::IGuiTexture* empty = manager()->CreateEmpty();
    gui::GuiTransform flat;
    empty->ComputeStretchTransform(flat, 0.0f, 0.0f, 10.0f, 10.0f);
    EXPECT_EQ(flat.m[0][0], 0.0f);
    empty->Release();
    texture->Release();
}

TEST_F(GuiTextures, FailedCreationsGiveNull)
{
    testsupport::WriteFile(testsupport::TempRoot() + "/folder.tga/inside", "x");
    const WString good = WriteTga("good.tga", 1, 1, {0xFFFFFFFFu});
    testsupport::WriteFile(testsupport::TempRoot() + "/truncated.tga", std::string(20, '\0'));
    struct Case
    {
        const char* name;
        WString file;
    };
    const Case cases[] = {
        {"missing file", guidxtest::TempPath("none.tga")},
        {"a folder", guidxtest::TempPath("folder.tga")},
        {"truncated", guidxtest::TempPath("truncated.tga")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager()->CreateFromFile(c.file), nullptr) << c.name;
    for (int32 size : {0, -4})
        EXPECT_EQ(manager()->AddColourTexture(size, 4, gui::GuiColor{}), nullptr) << size;
    EXPECT_EQ(manager()->GetByteSize(), 0u);

    // Without a device nothing is made.
    GUIDEVICE()->SetDevice(nullptr);
    EXPECT_EQ(manager()->CreateFromFile(good), nullptr);
    EXPECT_EQ(manager()->CreateColourTexture(4, 4, gui::GuiColor{}), nullptr);
}

TEST_F(GuiTextures, DamagedFilesGiveNullOrAWholeTexture)
{
    std::vector<uint32> pixels(16);
    for (uint32 i = 0; i < 16; ++i)
        pixels[i] = (i % 3 ? 0xFF000000u : 0u) | i * 0x0F0F0Fu;
    guidxtest::WriteTga("whole.tga", 4, 4, pixels);
    const std::string bytes = testsupport::ReadFile(testsupport::TempRoot() + "/whole.tga");
    const std::vector<uint8> file(bytes.begin(), bytes.end());
    const std::size_t cases = testsupport::RunDamageSweep(
        file, testsupport::DamagePlanOptions{},
        [&](const testsupport::DamageCase& damage, const std::vector<uint8>& damaged)
        {
            testsupport::WriteFile(testsupport::TempRoot() + "/damaged.tga", std::string(damaged.begin(), damaged.end()));
            gui::IGuiTexture* texture = manager()->CreateFromFile(guidxtest::TempPath("damaged.tga"));
            if (!texture)
                return;
            EXPECT_TRUE(texture->IsValid()) << damage.Describe();
            EXPECT_GT(texture->GetWidth(), 0) << damage.Describe();
            texture->HasOpaquePixel();
            texture->IsOpaqueAt(texture->GetWidth() - 1, texture->GetHeight() - 1);
            texture->Release();
        });
    EXPECT_GT(cases, file.size());
}

TEST_F(GuiTextures, FailuresOfTheDeviceGiveNullAndUnreadablePixelsAreNotOpaque)
{
    // The first creation and the first lock of a new device fail.
    D3DFaultPlan plan;
    std::string error;
    ASSERT_TRUE(D3DFaultPlan::Parse("create=1; lock=3", plan, error)) << error;
    adapter.reset(new RecordingDirect3D9(d3d9::ShaderModel3Profile(), plan));
    IDirect3DDevice9* made = nullptr;
    D3DPRESENT_PARAMETERS p = parameters;
    ASSERT_EQ(adapter->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &made),
              D3D_OK);
    device.reset(made);
    GUIDEVICE()->SetDevice(made);

    EXPECT_EQ(manager()->CreateColourTexture(2, 2, gui::GuiColor{}), nullptr) << "creation refused";
    gui::IGuiTexture* texture = manager()->CreateColourTexture(2, 2, gui::GuiColor{});
    ASSERT_NE(texture, nullptr) << "its fill took the first two locks, one per level";
    EXPECT_FALSE(texture->IsOpaqueAt(0, 0)) << "the third lock fails";
    EXPECT_TRUE(texture->IsOpaqueAt(0, 0));
    texture->Release();
}

TEST_F(GuiTextures, ManagedTexturesStayThroughADeviceResetAndAttachedOnesAreForgotten)
{
    gui::IGuiTexture* file = LoadCorners();
    gui::IGuiTexture* plain = manager()->AddColourTexture(4, 4, gui::GuiColor{});
    gui::IGuiTexture* attached = manager()->AddEmptyTexture();
    IDirect3DTexture9* target = nullptr;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target, nullptr),
              D3D_OK);
    Own(attached)->Attach(target);
    IDirect3DTexture9* fileD3D = Own(file)->GetD3DTexture();

    manager()->NotifyDevice(true);
    EXPECT_FALSE(attached->IsValid());
    D3DPRESENT_PARAMETERS p = parameters;
    target->Release();
    ASSERT_EQ(device->Reset(&p), D3D_OK);
    manager()->NotifyDevice(false);
    EXPECT_EQ(Own(file)->GetD3DTexture(), fileD3D);
    EXPECT_TRUE(plain->IsValid());
    EXPECT_FALSE(attached->IsValid()) << "nobody can make it again";
}

TEST(GuiTransformPoolTest, RecordsComeInBlocksOfAHundredAndStayPut)
{
    guidxtest::FakeApplication host;
    gui::GuiHost::Install(&host);
    GuiTransformPool* pool = GUITRANSFORMPOOL();
    EXPECT_EQ(gui::GuiHost::Get()->GetTransformPool(), pool);
    std::vector<gui::GuiTransform*> records;
    for (int i = 0; i < 101; ++i)
        records.push_back(pool->Next());
    EXPECT_EQ(pool->GetBlockCount(), 2u);
    for (int i = 1; i < 100; ++i)
        EXPECT_EQ(records[i], records[0] + i);
    records[0]->m[3][0] = 7.0f;
    for (int i = 0; i < 300; ++i)
        pool->Next();
    EXPECT_EQ(records[0]->m[3][0], 7.0f);
    guidxtest::DestroySingletons();
    EXPECT_EQ(gui::GuiHost::Get()->GetTransformPool(), nullptr);
    gui::GuiHost::Install(nullptr);
}
} // namespace
