// The sprite repository (sets, records, the page layout, the cache file "sprites.def"), the
// graphics system's sprite set-up from it, and the object icons and far billboards a frame
// and a colour pick hand to the billboard batch.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/graphics/BillboardBatch.h"
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/DrawStepTrace.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/SpriteRepository.h"
#include "base/graphics/TextureUtil.h"
#include "base/utils/StringConversion.h"
#include "base/utils/UserFolders.h"
#include "base/utils/XMLFile.h"
#include "engine/dx9renderer/RendererTestSupport.h"
#include "engine/main/NiShader.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeDynamicData.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/DeviceChoice.h"
#include "platform/win32/Win32.h"
#include "tests/base/graphics/FrameTestSupport.h"
#include "tests/base/graphics/GraphicDataTestSupport.h"
#include "tests/base/graphics/ShaderLogCapture.h"
#include "tests/support/DamageSweep.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/TestSupport.h"

namespace
{
using graphicdatatest::CastTree;

// Widens byte by byte with no decoding, so the result is right for plain ASCII such as the
// "object0" names built below, and not for UTF-8 text.
WString WideOf(const std::string& text)
{
    return WString(text.begin(), text.end());
}

// The user folders below a temporary folder, so that "sprites.def" has a settings folder.
void MakeUserFolders()
{
    // The folders are made once per process and shared by the tests after that. The flag takes the
    // result of CreateUserFolders, so a failed attempt is tried again by the next caller.
    static bool made = false;
    if (made)
        return;
    // The first slot's name is ".", which depends on the current folder. The process therefore
    // moves into the temporary folder while the names are set and the folders made, and moves back
    // afterwards so that other relative paths keep their meaning.
    const std::u16string current = win32::GetCurrentFolder();
    const std::string start = testsupport::MakeTempFolder("spritefolders");
    win32::SetCurrentFolder(win32::FromFileSystemPath(start));
    // The position in this array is the slot number handed to SetUserFolderName, so the order
    // matters and there must be a name for each of the kUserFolderCount slots.
    const char16_t* names[] = {u".", u"Skyroute", u"Shared", u"Cache", u"Settings",
                               u"Log", u"Save", u"Screenshots", u"Photoalbum"};
    for (uint32 slot = 0; slot < kUserFolderCount; ++slot)
        SetUserFolderName(names[slot], slot);
    made = CreateUserFolders(false);
    win32::SetCurrentFolder(current);
}

// A 4 x 32 picture (a light ray's shape) whose row y is red 8·y and column x blue 64·x,
// opaque: 32-bit, stored top row first.
std::vector<uint8_t> TallTga()
{
    std::vector<uint8_t> file = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 32, 0, 32, 0x28};
    // The bytes of a pixel go out as blue, green, red, alpha. The largest values are 64·3 = 192
    // and 8·31 = 248, so no cast wraps and each row and column keeps a value of its own to be
    // recognised by.
    for (uint32 y = 0; y < 32; ++y)
        for (uint32 x = 0; x < 4; ++x)
            file.insert(file.end(), {static_cast<uint8_t>(64 * x), 0, static_cast<uint8_t>(8 * y), 255});
    return file;
}

// A renderer (the repository works only with one), the cast with two object icons, and the
// sprite shader in the catalogue.
class SpriteTest : public frametest::FrameTest
{
protected:
    // The order counts: the device profile is chosen before the renderer is created from it, and
    // the picture files are written before the graphic data is initialised from the cast folder
    // that holds them.
    void SetUp() override
    {
        FrameTest::SetUp();
        MakeUserFolders();
        rendertest::UseProfile(d3d9::ShaderModel3Profile());
        m_renderer = rendertest::Create({});
        ASSERT_TRUE(m_renderer);
        // Two pictures lie in "objecticons", and the crate and the tall ray lie in folders of
        // their own. Adding the icon folder to a set therefore gives exactly two records: danger
        // as number 0 and happy as number 1.
        m_tree.Write("A/objecticons/happy.png", graphicdatatest::SmallPng());
        m_tree.Write("A/objecticons/danger.png", graphicdatatest::SmallPng());
        m_tree.Write("A/props/crate.png", graphicdatatest::SmallPng());
        m_tree.Write("A/rays/tall.tga", TallTga());
        GRAPHICDATA()->m_CastFolders = {m_tree.Folder("A")};
        ASSERT_TRUE(GRAPHICDATA()->Initialize(false));
        // Set after Initialize, so that the stamp is a known number whatever the real file times
        // are. Tests then make the cache stale by a single step, 1000 against 1001.
        GRAPHICDATA()->m_NewestFileStamp = 1000;
        // The sets of these tests name their shader, and a cache that names an unknown one is
        // refused on loading. TearDown empties the slot again because the catalogue outlives the
        // test.
        SHADERSYSTEM()->m_Shaders[kShaderBillboardUnlit] = new NiShader("BillboardUnlit", 0);
        // The settings folder is shared by the tests of a process. A cache left by an earlier test
        // could still be valid at stamp 1000, and CreateSprites would then load it instead of
        // building from this test's pictures.
        win32::DeleteFile(GetUserFolder(kUserFolderSettings, true) + u"sprites.def");
    }
    // Taken down from user to used: the batch works on the repository and goes first, the
    // repository holds page textures and goes before the renderer, and the base fixture comes
    // last.
    void TearDown() override
    {
        SHADERSYSTEM()->m_Shaders[kShaderBillboardUnlit] = nullptr;
        m_system->m_pBillboardBatch.reset();
        m_system->m_pSpriteRepository.reset();
        GRAPHICDATA()->Clear();
        GRAPHICDATA()->m_CastFolders.clear();
        m_renderer = nullptr;
        FrameTest::TearDown();
    }
    static WString CachePath() { return GetUserFolder(kUserFolderSettings, true) + u"sprites.def"; }
    SpriteRepository& Repository() { return *m_system->m_pSpriteRepository; }
    BillboardBatch& Batch() { return *m_system->m_pBillboardBatch; }

    NiRefPtr<NiDX9Renderer> m_renderer;
    CastTree m_tree;
};

// The set asks for cells of 128, but the icons are 2 wide, so the cells shrink to 2. Danger then
// lies at offset 0 and happy at offset 2 of the same row.
TEST_F(SpriteTest, TextureSpritesKeepNoObjectSizeAndTheSetTakesTheTextureWidth)
{
    SpriteRepository repository;
    const uint16 set = repository.AddTextureSet(0, u"BillboardUnlit", 128, 1024, 1024);
    ASSERT_TRUE(repository.AddFolder(set, u"objecticons"));
    // A picture the cast does not have is refused at once and leaves nothing in the set, which is
    // why two records are expected below and not three.
    EXPECT_FALSE(repository.AddGraphicSprite(set, u"missing", u"objecticons"));
    repository.BuildSet(set);

    ASSERT_EQ(repository.GetInfos().size(), 2u);
    for (uint16 i = 0; i < 2; ++i)
    {
        const SpriteInfo& info = repository.GetInfos()[i];
        EXPECT_EQ(info.objsize, 0.0f);
        EXPECT_EQ(info.size, 2u);
        EXPECT_EQ(info.offx, 2 * i);
        EXPECT_EQ(info.objinfoidx, i);
        // Starts at a number no record has. With 0 as the start, the check for record 0 would pass
        // even if FindSprite never wrote its result.
        uint16 found = 99;
        ASSERT_TRUE(repository.FindSprite(info.name, info.folder, found));
        EXPECT_EQ(found, i);
    }
    uint16 found = 0;
    EXPECT_FALSE(repository.FindSprite(u"Happy", u"objecticons", found)) << "names compare exactly";
    EXPECT_EQ(repository.GetSet(set)->m_usObjectCount, 2u);
    // Building uses the sources up. The number of objects stays readable in m_usObjectCount after
    // the list itself has been emptied.
    EXPECT_TRUE(repository.GetSet(set)->m_Sources.empty());
}

// The picture is 4 wide and 32 high, so the cell takes the longer side, 32, although the set
// allows 128. The width is stretched by 32 / 4 = 8 and the rows stay one to one. As the only cell,
// it fills the page, hence texture coordinates from 0 to 1.
TEST_F(SpriteTest, ATallPictureIsStretchedWholeIntoASquareCellOfItsLongerSide)
{
    SpriteRepository repository;
    const uint16 set = repository.AddTextureSet(0, u"BillboardUnlit", 128, 1024, 1024);
    repository.GetSet(set)->m_bSave = false;
    ASSERT_TRUE(repository.AddGraphicSprite(set, u"tall", u"rays"));
    repository.BuildSet(set);
    ASSERT_EQ(repository.GetInfos().size(), 1u);
    EXPECT_EQ(repository.GetInfos()[0].size, 32u);
    NiTexture* page = repository.GetAtlas(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetWidth(), 32u);
    EXPECT_EQ(page->GetHeight(), 32u);
    float u0, v0, u1, v1;
    ASSERT_TRUE(repository.GetSpriteUV(0, 0, u0, v0, u1, v1));
    EXPECT_EQ(std::vector<float>({u0, v0, u1, v1}), std::vector<float>({0.0f, 0.0f, 1.0f, 1.0f}));

    IDirect3DTexture9* d3d = TextureUtil::D3DTextureOf(page);
    ASSERT_NE(d3d, nullptr);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(d3d->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    // Rows are stepped by the pitch the lock returned and not by 4 times the width, since a locked
    // texture may have longer rows than its pixels need.
    const auto pixel = [&](uint32 x, uint32 y) {
        return *reinterpret_cast<const uint32*>(static_cast<const uint8*>(locked.pBits) + y * locked.Pitch + 4 * x);
    };
    // Every row of the picture, the bottom one too, across the whole cell: 8 cell columns a
    // picture column.
    const struct
    {
        // Worked example: cell pixel (15, 16) lies in picture column 15 / 8 = 1 and row 16, so
        // blue is 64 = 0x40, red is 8·16 = 0x80 and the word is 0xFF800040. Columns 15 and 16 sit
        // on either side of a picture column's edge, so blending between columns would show there.
        uint32 x, y, argb;
    } probes[] = {{0, 0, 0xFF000000u}, {31, 0, 0xFF0000C0u}, {8, 1, 0xFF080040u},
                  {15, 16, 0xFF800040u}, {16, 31, 0xFFF80080u}, {31, 31, 0xFFF800C0u}};
    for (const auto& p : probes)
        EXPECT_EQ(pixel(p.x, p.y), p.argb) << p.x << "," << p.y;
    d3d->UnlockRect(0);
}

// Each case breaks one number: 96 and 1000 are no powers of two, and 0 does not count as one
// either, for the cell or for the page.
TEST_F(SpriteTest, SizesThatAreNoPowersOfTwoAddNoSet)
{
    const struct
    {
        uint32 sprite;
        uint16 width, height;
    } cases[] = {{96, 1024, 1024}, {0, 1024, 1024}, {128, 1000, 1024}, {128, 1024, 0}};
    SpriteRepository repository;
    for (const auto& c : cases)
    {
        EXPECT_EQ(repository.AddTextureSet(0, u"BillboardUnlit", c.sprite, c.width, c.height), 0) << c.sprite;
        // The count is the real proof of refusal. The first set added to a repository has number 0
        // as well, so the returned 0 alone does not tell a refused set from a good one.
        EXPECT_EQ(repository.GetSetCount(), 0u);
    }
}

// Sources of a set as a billboard set would hold them, by object size.
void AddSources(SpriteTextureSet& set, const std::vector<float>& sizes)
{
    // The sources carry a name, a folder and a size but no images. That is enough for the layout,
    // which is what the packing test looks at. The set owns each source once it has been moved in.
    for (size_t i = 0; i < sizes.size(); ++i)
    {
        auto source = std::make_unique<SpriteSource>();
        source->m_sName = WideOf("object" + std::to_string(i));
        source->m_sFolder = u"deco";
        source->m_fObjectSize = sizes[i];
        set.m_Sources.push_back(std::move(source));
    }
    set.m_iType = 1;
}

// An object takes one cell per variation across and one per stage down: 8·128 = 1024 wide and
// 2·128 = 256 high. A page of 1024 x 1024 thus holds one column of four objects, and nine objects
// need three pages.
TEST_F(SpriteTest, BillboardsArePackedSmallestFirstIntoRowsAndPages)
{
    SpriteRepository repository;
    const uint16 set = repository.AddTextureSet(1, u"Billboard", 128, 1024, 1024);
    SpriteTextureSet& target = *repository.GetSet(set);
    target.m_ucVariations = 8;
    target.m_ucStages = 2;
    // One column and four rows a page: nine objects fill two pages and a quarter.
    AddSources(target, {9, 8, 7, 6, 5, 4, 3, 2, 1});
    repository.BuildSet(set);

    // A reference to the repository's own list, so it also shows the two records which the second
    // set appends further down as numbers 9 and 10.
    const auto& infos = repository.GetInfos();
    ASSERT_EQ(infos.size(), 9u);
    for (uint16 i = 0; i < 9; ++i)
    {
        SCOPED_TRACE(i);
        // The sources went in with sizes 9 down to 1, and the records come out as 1 up to 9.
        // Record 5, for example, has size 6 and lies on page 5 / 4 = 1 at height 256·(5 % 4) =
        // 256.
        EXPECT_EQ(infos[i].objsize, float(i + 1));
        EXPECT_EQ(infos[i].texidx, i / 4);
        EXPECT_EQ(infos[i].offy, 256 * (i % 4));
        EXPECT_EQ(infos[i].offx, 0);
        EXPECT_EQ(infos[i].setidx, set);
    }

    // Pages as wide as their first row and as tall as their rows.
    const auto& pages = repository.GetSet(set)->m_Textures;
    ASSERT_EQ(pages.size(), 3u);
    // The last page holds the ninth object alone, so it is cut down to that one row of 256 while
    // keeping the full width.
    const uint32 sizes[3][2] = {{1024, 1024}, {1024, 1024}, {1024, 256}};
    for (size_t p = 0; p < 3; ++p)
    {
        ASSERT_TRUE(pages[p]) << p;
        EXPECT_EQ(pages[p]->GetWidth(), sizes[p][0]);
        EXPECT_EQ(pages[p]->GetHeight(), sizes[p][1]);
    }
    // Finding the prefix exactly at the length of the settings folder's path shows that the page
    // file lies directly in that folder, with no further folder between.
    EXPECT_EQ(repository.GetSet(set)->m_TextureNames[2].find(u"BBTex_"), GetUserFolder(kUserFolderSettings, true).size());

    // A cell larger than the page still takes one place a page: the packing ends.
    const uint16 big = repository.AddTextureSet(1, u"Billboard", 2048, 1024, 1024);
    AddSources(*repository.GetSet(big), {1, 2});
    repository.BuildSet(big);
    ASSERT_EQ(infos.size(), 11u);
    // Page numbers count within their own set: the first page here is 0 again, although the set
    // before it already has three pages.
    EXPECT_EQ(infos[9].texidx, 0);
    EXPECT_EQ(infos[10].texidx, 1);
}

TEST_F(SpriteTest, RenderedCellsKeyOutExactMagentaAndTurnHalfATurnOverTheVariations)
{
    // Source B, G, R, A; a rendered row keys exact magenta to dark green, a texture row keeps alpha.
    const uint8 source[12] = {255, 0, 255, 255, 255, 1, 255, 255, 10, 20, 30, 40};
    // The three pixels are exact magenta, magenta with a green of 1, and an ordinary colour with
    // alpha 40. In a rendered row the first becomes transparent dark green, the second stays since
    // the key has no tolerance, and the third has its alpha raised to 255.
    uint8 rendered[12] = {};
    uint8 texture[12] = {};
    SpriteRepository::CopyCellRow(source, rendered, 3, true);
    SpriteRepository::CopyCellRow(source, texture, 3, false);
    const uint8 keyed[12] = {0, 64, 0, 0, 255, 1, 255, 255, 10, 20, 30, 255};
    EXPECT_TRUE(std::equal(rendered, rendered + 12, keyed));
    EXPECT_TRUE(std::equal(texture, texture + 12, source));

    const float pi = 3.14159265f;
    const struct
    {
        // The angle is pi·index / count, so the half turn itself is not reached: variation 3 of 4
        // stands at 3·pi/4. The stage is index / (count - 1) and does reach 1.0 at the last index.
        // A count of 1 gives stage 0 where that formula would divide by zero.
        uint32 index, count;
        float angle, stage;
    } cases[] = {{0, 4, 0.0f, 0.0f}, {1, 4, pi / 4, 1.0f / 3}, {3, 4, 3 * pi / 4, 1.0f},
                 {0, 1, 0.0f, 0.0f}, {1, 3, pi / 3, 0.5f},      {2, 3, 2 * pi / 3, 1.0f}};
    for (const auto& c : cases)
    {
        EXPECT_NEAR(SpriteRepository::VariationAngle(c.index, c.count), c.angle, 1e-5f) << c.index << "/" << c.count;
        EXPECT_NEAR(SpriteRepository::StageValue(c.index, c.count), c.stage, 1e-5f) << c.index << "/" << c.count;
    }
}

// A repository with two records and one set, written with the given stamp.
void WriteCache(SpriteRepository& repository, int64 stamp)
{
    // The build has to come before the save: it is the step that turns the set's pictures into
    // records and pages, which are what the cache describes.
    const uint16 set = repository.AddTextureSet(0, u"BillboardUnlit", 128, 1024, 1024);
    repository.AddFolder(set, u"objecticons");
    repository.BuildSet(set);
    repository.SaveCache(stamp);
}

TEST_F(SpriteTest, TheCacheHoldsEveryRecordFieldAndIsValidUpToItsStamp)
{
    SpriteRepository written;
    WriteCache(written, 500);
    const struct
    {
        // The argument is the time of the newest picture file. A cache stamped 500 serves files up
        // to and including 500, and a file at 501 makes it stale.
        int64 newest;
        bool valid;
    } cases[] = {{500, true}, {-1, true}, {501, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.newest);
        SpriteRepository read;
        EXPECT_EQ(read.LoadCache(c.newest), c.valid);
        if (!c.valid)
        {
            // A refused load must leave the repository as empty as a new one, so that a build can
            // follow without records from the file mixed in.
            EXPECT_TRUE(read.GetInfos().empty());
            EXPECT_EQ(read.GetSetCount(), 0u);
            continue;
        }
        ASSERT_EQ(read.GetInfos().size(), 2u);
        for (size_t i = 0; i < 2; ++i)
        {
            const SpriteInfo& a = written.GetInfos()[i];
            const SpriteInfo& b = read.GetInfos()[i];
            // Compares the records field by field and exactly, the float included. A field added
            // to SpriteInfo is checked here only once it is named in both ties.
            EXPECT_EQ(std::tie(a.name, a.folder, a.setidx, a.texidx, a.objinfoidx, a.offx, a.offy, a.size, a.objsize),
                      std::tie(b.name, b.folder, b.setidx, b.texidx, b.objinfoidx, b.offx, b.offy, b.size, b.objsize));
        }
        ASSERT_EQ(read.GetSetCount(), 1u);
        EXPECT_EQ(read.GetSetShaderName(0), u"BillboardUnlit");
        // The cache keeps the size the cells shrank to, 2, and not the 128 asked for when the set
        // was added. The loaded offsets and sizes would not fit the set otherwise.
        EXPECT_EQ(read.GetSet(0)->m_uSpriteSize, 2u);
    }
}

TEST_F(SpriteTest, TheCacheRoundTripsByteForByteAndNeedsEveryPageInTheSettingsFolder)
{
    SpriteRepository written;
    WriteCache(written, 500);
    const std::string fsPath = win32::ToFileSystemPath(written.m_sCachePath);
    const std::string first = testsupport::ReadFile(fsPath);
    SpriteRepository read;
    ASSERT_TRUE(read.LoadCache(500));
    read.SaveCache(500);
    EXPECT_EQ(testsupport::ReadFile(fsPath), first);
    // A finished save must not leave a file with this ending beside the cache.
    EXPECT_FALSE(win32::FileExists(written.m_sCachePath + u".new"));

    // A page named outside the settings folder, then a deleted page: the whole cache is refused.
    const WString page = written.GetSet(0)->m_TextureNames[0];
    const WString folder = GetUserFolder(kUserFolderSettings, true);
    // The first name begins with the settings folder and then climbs out of it with "..", so
    // comparing the beginning of the path would not be enough to refuse it. The second is an
    // absolute path somewhere else.
    for (const WString& outside : {folder + u"..\\" + page.substr(folder.size()), WString(u"C:\\elsewhere.dds")})
    {
        written.GetSet(0)->m_TextureNames[0] = outside;
        written.SaveCache(500);
        EXPECT_FALSE(SpriteRepository().LoadCache(500));
    }
    // The unchanged cache is put back before the page is deleted. The missing page is then the one
    // thing left that can make the load fail.
    testsupport::WriteFile(fsPath, first);
    ASSERT_TRUE(win32::DeleteFile(page));
    SpriteRepository afterDelete;
    EXPECT_FALSE(afterDelete.LoadCache(500));
    EXPECT_EQ(afterDelete.GetSetCount(), 0u);
}

// Writes a cache by hand: version, stamp, and one record with the fields given.
void WriteRecordCache(const WString& path, int32 version, const std::vector<std::string>& fields,
                      const char16_t* shader)
{
    // Tags are nested as the reader expects them: the two header values, then the record list with
    // its count, then the optional set list. The stamp is 10, so a load asking for 10 is never
    // refused for age and a refusal comes from what the case changed.
    XMLFile file;
    ASSERT_TRUE(file.Open(path, XMLFile::MODE_WRITE));
    XML::Write<int32>("version", file, version);
    XML::Write<int64>("newestfiletime", file, 10);
    file.EnterTag("spriteinfos");
    XML::Write<uint32>("numinfos", file, 1);
    file.EnterTag("0");
    // Each key is written with its own type. The fields not named here are 16-bit numbers and get
    // the value 1, so the record points to set 1 even when the file has one set or none. The load
    // is expected to accept that.
    for (const std::string& field : fields)
    {
        if (field == "name" || field == "folder")
            XML::Write<WString>(field.c_str(), file, u"happy");
        else if (field == "size")
            XML::Write<uint32>("size", file, 64);
        else if (field == "objsize")
            XML::Write<float>("objsize", file, 0.0f);
        else
            XML::Write<uint16>(field.c_str(), file, 1);
    }
    file.LeaveTag();
    file.LeaveTag();
    // Without a shader the whole set list is left out, which is still a valid cache: one record
    // and no sets.
    if (shader)
    {
        file.EnterTag("texsets");
        XML::Write<uint32>("numsets", file, 1);
        file.EnterTag("0");
        XML::Write<int32>("type", file, 0);
        XML::Write<WString>("shadername", file, shader);
        XML::Write<uint32>("spritesize", file, 64);
        XML::Write<uint8>("numstages", file, 1);
        XML::Write<uint8>("numvariations", file, 1);
        // With no pages listed, the set needs no page files on disk, and the shader name alone
        // decides whether it is accepted.
        XML::Write<uint32>("numtex", file, 0);
        file.LeaveTag();
        file.LeaveTag();
    }
    file.Close();
}

TEST_F(SpriteTest, ACacheMissingAKeyAnOldVersionOrAnUnknownShaderIsRefusedWhole)
{
    const std::vector<std::string> all = {"name", "folder", "setidx", "texidx", "objinfoidx",
                                          "offx", "offy",   "size",   "objsize"};
    const WString path = ToWString16(win32::FromFileSystemPath(testsupport::MakeTempFolder("spritecache"))) +
                         u"\\sprites.def";
    struct Case
    {
        const char* what;
        int32 version;
        std::vector<std::string> fields;
        const char16_t* shader;
        bool valid;
    };
    // The known shader is written in lower case while the catalogue has it as "BillboardUnlit".
    // Shader names are thus matched without regard to case, unlike sprite names.
    std::vector<Case> cases = {
        {"whole, without sets", 2, all, nullptr, true},
        {"whole, with a known shader", 2, all, u"billboardunlit", true},
        {"version 1", 1, all, nullptr, false},
        {"an unknown shader", 2, all, u"Nowhere", false},
    };
    // Adds one case for each of the nine keys, with just that key missing. The case keeps a
    // pointer into the strings of the constant list above, which outlives the cases.
    for (size_t drop = 0; drop < all.size(); ++drop)
    {
        std::vector<std::string> fields = all;
        fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(drop));
        cases.push_back({all[drop].c_str(), 2, fields, nullptr, false});
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteRecordCache(path, c.version, c.fields, c.shader);
        SpriteRepository repository;
        // The path is changed before the load, so the test reads the file in its own temporary
        // folder and leaves the cache in the settings folder alone.
        repository.m_sCachePath = path;
        EXPECT_EQ(repository.LoadCache(10), c.valid);
        EXPECT_EQ(repository.GetInfos().size(), c.valid ? 1u : 0u);
        EXPECT_EQ(repository.GetSetCount(), c.valid && c.shader ? 1u : 0u);
    }
}

TEST_F(SpriteTest, NothingIsRebuiltWhileTheCacheIsNewerAndAStaleOrDamagedOneIsRebuilt)
{
    shadertest::LogCapture log;
    // SetUp deleted the cache, so this first call has to build the sprites. It also writes the
    // cache, with the stamp 1000, that the next step depends on.
    ASSERT_TRUE(m_system->CreateSprites());
    EXPECT_EQ(Repository().GetInfos().size(), 2u);
    ASSERT_TRUE(win32::FileExists(CachePath()));
    const WString page = Repository().GetSet(0)->m_TextureNames.at(0);
    // Dated back, so that a page written again would show.
    const std::filesystem::path pageFile = win32::ToFileSystemPath(page);
    const auto old = std::filesystem::last_write_time(pageFile) - std::chrono::hours(24);
    std::filesystem::last_write_time(pageFile, old);

    // A third icon the cache does not know: taken from the cache, it stays unknown, and the
    // pages are read, not written again.
    m_tree.Write("A/objecticons/dead.png", graphicdatatest::SmallPng());
    // Reading the cast again makes the new icon known to the graphic data. The stamp is then put
    // back to 1000, equal to the cache's own, so the cache still counts as new enough.
    GRAPHICDATA()->Initialize(false);
    GRAPHICDATA()->m_NewestFileStamp = 1000;
    // Emptied right before the call, so that a message found afterwards can come only from the
    // second CreateSprites.
    shadertest::LogCapture::Console().clear();
    ASSERT_TRUE(m_system->CreateSprites());
    EXPECT_EQ(Repository().GetInfos().size(), 2u);
    EXPECT_EQ(Repository().GetSet(0)->m_TextureNames.at(0), page);
    EXPECT_EQ(std::filesystem::last_write_time(pageFile), old);
    bool loaded = false;
    for (const std::string& record : shadertest::LogCapture::Console())
        loaded = loaded || record.find("sprites loaded from") != std::string::npos;
    EXPECT_TRUE(loaded);

    // Newer files than the cache: built again, and the new file written.
    GRAPHICDATA()->m_NewestFileStamp = 1001;
    ASSERT_TRUE(m_system->CreateSprites());
    EXPECT_EQ(Repository().GetInfos().size(), 3u);
    SpriteRepository reread;
    // Loading with 1001 succeeds only if the rebuilt cache was stamped with the new time. The old
    // file, stamped 1000, would be refused.
    EXPECT_TRUE(reread.LoadCache(1001));

    // A damaged file is built again as well.
    testsupport::WriteFile(win32::ToFileSystemPath(CachePath()), "\x01\x02garbage");
    ASSERT_TRUE(m_system->CreateSprites());
    EXPECT_EQ(Repository().GetInfos().size(), 3u);
    EXPECT_TRUE(reread.LoadCache(1001));
}

TEST_F(SpriteTest, DamagedCachesLoadWholeOrLeaveNothing)
{
    SpriteRepository written;
    WriteCache(written, 500);
    const std::string fsPath = win32::ToFileSystemPath(written.m_sCachePath);
    const std::string text = testsupport::ReadFile(fsPath);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    ASSERT_FALSE(bytes.empty());
    testsupport::DamagePlanOptions options;
    // The sweep is given three indices, and for each damaged form of the bytes that it makes it
    // calls the function below.
    options.indices = {0, 1, 2};
    const std::size_t cases = testsupport::RunDamageSweep(
        bytes, options, [&](const testsupport::DamageCase& damage, const std::vector<std::uint8_t>& damaged) {
            testsupport::WriteFile(fsPath, std::string(damaged.begin(), damaged.end()));
            SpriteRepository read;
            // Damage need not lead to a refusal, since a changed digit may still read as a good
            // value. What is ruled out is the state between: a failed load that leaves some
            // records or sets behind.
            if (!read.LoadCache(500))
            {
                EXPECT_TRUE(read.GetInfos().empty()) << damage.Describe();
                EXPECT_EQ(read.GetSetCount(), 0u) << damage.Describe();
                return;
            }
            // Whatever was read answers its questions without reading past its lists.
            for (uint16 i = 0; i < read.GetInfos().size(); ++i)
            {
                float u0, v0, u1, v1;
                // The results are ignored on purpose. A damaged record may name a set or page that
                // is not there, and the calls only have to cope with it without reading out of
                // range.
                read.GetSpriteUV(i, 0, u0, v0, u1, v1);
                read.GetAtlas(i);
            }
        });
    RecordProperty("cases", std::to_string(cases));
}

// Icons and far billboards of a frame, after the set-up from the cast's icons.
class FrameSprites : public SpriteTest
{
protected:
    // The icons' set-up runs first, since it provides the repository and the batch which the
    // following lines use. Noting the quads lets the tests read back through GetQuads what a frame
    // handed to the batch.
    void SetUp() override
    {
        SpriteTest::SetUp();
        ASSERT_TRUE(m_system->CreateSprites());
        Batch().NoteQuads(true);
        // A page of its own for the crate's billboard.
        const uint16 set = Repository().AddTextureSet(1, u"Billboard", 128, 1024, 1024);
        ASSERT_TRUE(Repository().AddGraphicSprite(set, u"crate", u"props"));
        Repository().BuildSet(set);
    }
    // An object at distance x with an icon.
    ModelGraphicObject* Iconed(uint32 id, float x, int32 icon, uint32 custom = 0)
    {
        // The first render word is the icon number and the second the batch handle for a custom
        // icon. The number is stored unsigned, so -1 becomes 0xFFFFFFFF and has to be refused like
        // any other unknown number.
        GameObjectPtr object = Make(id, x);
        object->m_uRenderData[0] = static_cast<uint32>(icon);
        object->m_uRenderData[1] = custom;
        return Enter(object);
    }
    // An object beyond its graphic's hide distance, with a billboard of its own.
    ModelGraphicObject* Far(uint32 id, float x, float decay)
    {
        // The hide distance is half of x, so for a positive x the object is always beyond it: at
        // 300 it hides from 150 on. The billboard is keyed by the object's id, which is how the
        // quad is matched to the object later.
        ModelGraphicObject* graphic = Enter(Make(id, x));
        graphic->m_uiFlags |= GraphicObject::kFlagHideByDistance;
        graphic->m_afDistances[GraphicObject::kDistanceHide] = x / 2.0f;
        graphic->m_fDecay = decay;
        EXPECT_TRUE(Batch().AddKeyedSprite(id, u"props", u"crate"));
        return graphic;
    }
    uint16 IconId(const char16_t* name)
    {
        // Gives the repository's index, the number a quad carries. The handle of the same sprite
        // in the batch is one higher.
        uint16 index = 0;
        EXPECT_TRUE(Repository().FindSprite(name, u"objecticons", index));
        return index;
    }
};

TEST_F(FrameSprites, IconsAreSizedByDistanceAndOnlyKnownNumbersShowOne)
{
    // The width is the distance over 22.5 but at least 25: 45 / 22.5 = 2 is raised to 25, and 900
    // / 22.5 = 40 stands. The minimum ends at a distance of 562.5.
    const struct
    {
        const char* what;
        float distance;
        int32 icon;
        bool shown;
        float size;
    } cases[] = {
        {"near: the minimum", 45.0f, 3, true, 25.0f},
        {"far: distance over 22.5", 900.0f, 1, true, 40.0f},
        {"no icon", 45.0f, 0, false, 0.0f},
        {"beyond the named icons", 45.0f, 10, false, 0.0f},
        {"negative", 45.0f, -1, false, 0.0f},
        {"far beyond", 45.0f, 1 << 20, false, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The cases reuse id 1, so the last object has to leave before the next one enters. Its
        // icon would otherwise be counted too.
        m_system->RemoveAllObjects();
        const ModelGraphicObject* graphic = Iconed(1, c.distance, c.icon);
        Frame();
        const auto& quads = Batch().GetQuads();
        ASSERT_EQ(quads.size(), c.shown ? 1u : 0u);
        GameObjectPtr object;
        m_manager->GetObject(1, &object);
        // The object's render word holds the first vertex of its quad, 0 for the first quad of the
        // frame, and 0xFFFF when it has none.
        EXPECT_EQ(object->m_usRenderData, c.shown ? 0 : 0xFFFF);
        if (!c.shown)
            continue;
        EXPECT_EQ(quads[0].m_fWidth, c.size);
        EXPECT_EQ(quads[0].m_usSprite, IconId(c.icon == 3 ? u"danger" : u"happy"));
        // Above the object by 2.25 of its half height.
        EXPECT_EQ(quads[0].m_kPosition,
                  graphic->m_kPosition + NiPoint3(0.0f, 0.0f, 2.25f * graphic->m_kDimension.z));
        EXPECT_EQ(quads[0].m_kPosition.x, c.distance);
    }
}

TEST_F(FrameSprites, IconsOffHiddenOrCustomDecideWhatIsShown)
{
    Iconed(1, 100.0f, 1);
    // The custom icon names a batch handle; danger is sprite 0, whose handle is 1.
    Iconed(2, 200.0f, 11, Batch().AddSprite(u"objecticons", u"danger"));
    Frame();
    // Farther first, both on the icons' page.
    const auto& quads = Batch().GetQuads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].m_usSprite, IconId(u"danger"));
    EXPECT_EQ(quads[1].m_usSprite, IconId(u"happy"));
    GameObjectPtr custom, named;
    m_manager->GetObject(2, &custom);
    m_manager->GetObject(1, &named);
    EXPECT_EQ(custom->m_usRenderData, 0);
    // Object 2 is farther away and takes the first quad with vertices 0 to 3, so object 1's quad
    // begins at vertex 4.
    EXPECT_EQ(named->m_usRenderData, 4);

    // A new location starts without the last one's sprites.
    m_system->ResetLocationGraphics();
    EXPECT_TRUE(Batch().GetQuads().empty());

    m_system->m_bIconsHidden = true;
    Frame();
    EXPECT_TRUE(Batch().GetQuads().empty());
    // Each switch is put back before the next one is tried, so that every empty list has one cause
    // alone.
    m_system->m_bIconsHidden = false;
    GetGraphicSettings().m_uEnabledFeatures &= ~kFeatureIcons;
    Frame();
    EXPECT_TRUE(Batch().GetQuads().empty());
    // Not in the other passes either.
    GetGraphicSettings().m_uEnabledFeatures |= kFeatureIcons;
    Frame(GraphicSystemImpl::kRenderShadowMap);
    EXPECT_TRUE(Batch().GetQuads().empty());
}

TEST_F(FrameSprites, FarBillboardsTakeTheirDecayStage)
{
    const struct
    {
        float decay;
        uint32 stage;
    } cases[] = {{1.0f, 3}, {0.1f, 0}, {0.5f, 2}, {0.0f, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.decay);
        // Leaving the scene, the object takes its billboard along.
        m_system->RemoveFromScene(7);
        EXPECT_FALSE(Batch().HasKeyedSprite(7));
        Far(7, 300.0f, c.decay);
        Frame();
        ASSERT_EQ(Batch().GetQuads().size(), 1u);
        const BillboardBatch::Quad& quad = Batch().GetQuads()[0];
        EXPECT_EQ(quad.m_uKey, 7u);
        EXPECT_EQ(quad.m_uVariation, c.stage);
        EXPECT_EQ(quad.m_kColour.a, 1.0f);
    }
    // Nearer than its hide distance none; over the last fifth of the fourth distance it fades.
    const struct
    {
        float distance, hide, fourth;
        bool shown;
        // The fade covers the last fifth of the fourth distance. For 1000 that is 800 to 1000, so
        // at 900 the alpha is (1000 - 900) / 200 = 0.5, and at 1000 there is nothing left to draw.
        // The first case sets 1e9 to keep the fade out of it.
        float alpha;
    } fades[] = {{100.0f, 400.0f, 1e9f, false, 0.0f}, {900.0f, 400.0f, 1000.0f, true, 0.5f},
                 {1000.0f, 400.0f, 1000.0f, false, 0.0f}};
    GraphicObject* object = m_system->GetGraphicObject(7);
    ASSERT_NE(object, nullptr);
    for (const auto& f : fades)
    {
        SCOPED_TRACE(f.distance);
        // DrawFarBillboard is called directly here with no frame around it, so the quads of the
        // case before have to be cleared by hand.
        Batch().Clear();
        object->m_fViewDistance = f.distance;
        object->m_afDistances[GraphicObject::kDistanceHide] = f.hide;
        object->m_afDistances[GraphicObject::kDistanceFourth] = f.fourth;
        m_system->DrawFarBillboard(object, NiPoint3(0.0f, 0.0f, 0.0f));
        ASSERT_EQ(Batch().GetQuads().size(), f.shown ? 1u : 0u);
        if (f.shown)
        {
            EXPECT_FLOAT_EQ(Batch().GetQuads()[0].m_kColour.a, f.alpha);
        }
    }
}

TEST_F(FrameSprites, AFarObjectLeftOutOfTheDrawListStillShowsItsBillboard)
{
    // The model is not listed: beyond its object's hide distance, or drawn by its shader batch.
    // Its billboard reaches the sprite step all the same, in the normal pass only; an object
    // outside the view gets none.
    const struct
    {
        const char* what;
        float x, objectHide;
        bool batched;
        uint32 mode;
        size_t quads;
    } cases[] = {
        {"beyond the object's hide distance", 300.0f, 200.0f, false, GraphicSystemImpl::kRenderNormal, 1},
        {"in a shader batch", 300.0f, 1000.0f, true, GraphicSystemImpl::kRenderNormal, 1},
        {"behind the camera", -300.0f, 200.0f, false, GraphicSystemImpl::kRenderNormal, 0},
        {"in the shadow pass", 300.0f, 200.0f, false, GraphicSystemImpl::kRenderShadowMap, 0},
    };
    // Batch rendering is a global setting. It is turned on for the case that has the model in a
    // shader batch, and turned off again at the end for the tests that follow.
    GetGraphicSettings().batchRendering = true;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_system->RemoveFromScene(7);
        ModelGraphicObject* graphic = Far(7, c.x, 0.0f);
        // Far sets half of x, which is -150 for the object behind the camera. A fixed 150 gives
        // the cases the same hide distance, so that case differs by its place alone.
        graphic->m_afDistances[GraphicObject::kDistanceHide] = 150.0f;
        graphic->m_bNotYetDrawn = false;
        graphic->SetBatched(c.batched);
        GameObjectPtr object;
        m_manager->GetObject(7, &object);
        // In the shader batch case this is 1000, well beyond the object at 300. Only the batch
        // flag can then keep the model out of the draw list.
        object->m_fHideDistance = c.objectHide;
        Frame(c.mode);
        EXPECT_FALSE(Listed(graphic));
        ASSERT_EQ(Batch().GetQuads().size(), c.quads);
        if (c.quads)
        {
            EXPECT_EQ(Batch().GetQuads()[0].m_uKey, 7u);
            // The billboard's size and fade depend on the view distance, so it has to be set even
            // for an object that never reaches the draw list.
            EXPECT_EQ(graphic->m_fViewDistance, c.x);
        }
    }
    GetGraphicSettings().batchRendering = false;
}

TEST_F(FrameSprites, APageTakes2048QuadsAFrameAndUnknownSpritesNone)
{
    BillboardBatch& batch = Batch();
    EXPECT_EQ(batch.AddSprite(u"objecticons", u"nothing"), 0);
    EXPECT_FALSE(batch.AddKeyedSprite(5, u"objecticons", u"nothing"));
    const uint16 happy = batch.AddSprite(u"objecticons", u"happy");
    batch.Clear();
    uint16 number = 0xFFFF;
    for (int i = 0; i < 2049; ++i)
    {
        // Set back to the mark each time, because a refused quad leaves the number untouched.
        // Without this the 2049th call would seem to return the vertex of the 2048th.
        number = 0xFFFF;
        batch.AddQuad(NiPoint3(0.0f, 0.0f, 0.0f), 1.0f, 1.0f, NiPoint3(0.0f, 0.0f, 0.0f),
                      NiColorA(1.0f, 1.0f, 1.0f, 1.0f), false, &number, happy);
        if (i == 2047)
        {
            // Four vertices a quad: the 2048th quad has index 2047 and begins at vertex 8188.
            EXPECT_EQ(number, 4 * 2047);
        }
    }
    EXPECT_EQ(number, 0xFFFF) << "the 2049th quad has no number";
    EXPECT_EQ(batch.GetQuads().size(), 2048u);
    // An alone draw needs a quad of this frame.
    batch.DrawSpriteAlone(happy, 4 * 2047, nullptr);
    // Vertex 4·2048 would belong to the refused quad, and key 5 on the next line was never given a
    // sprite. Neither is noted, which leaves the one good draw.
    batch.DrawSpriteAlone(happy, 4 * 2048, nullptr);
    batch.DrawKeyedAlone(5, nullptr);
    EXPECT_EQ(batch.GetAloneDraws().size(), 1u);
}

TEST_F(FrameSprites, TheFirstSpriteHasAHandleAndFacingQuadsTurnTowardsTheirTarget)
{
    // Sprite 0 (danger) is drawn like the rest: its handle is 1, and 0 is no sprite.
    const uint16 danger = Batch().AddSprite(u"objecticons", u"danger");
    EXPECT_EQ(danger, IconId(u"danger") + 1);
    Batch().Clear();
    uint16 number = 0xFFFF;
    Batch().AddQuad(NiPoint3(0, 0, 0), 1, 1, NiPoint3(0, 0, 0), NiColorA(1, 1, 1, 1), false, &number, danger);
    // Vertex 0 is a real answer here, which is why "no quad" is marked by 0xFFFF and not by 0. For
    // handles it is the other way round: 0 means no sprite.
    EXPECT_EQ(number, 0);
    number = 0xFFFF;
    Batch().AddQuad(NiPoint3(0, 0, 0), 1, 1, NiPoint3(0, 0, 0), NiColorA(1, 1, 1, 1), false, &number, 0);
    EXPECT_EQ(number, 0xFFFF);

    const float pi = 3.14159265f;
    const struct
    {
        // The angle is the negated arc tangent of dy over dx, taken over the full circle: (1, 1)
        // gives -pi/4 and (-1, 0) gives -pi. A target at the quad's own place has no direction and
        // gives 0.
        float dx, dy, angle;
    } cases[] = {{0, 5, -pi / 2}, {0, -5, pi / 2}, {0, 0, 0}, {1, 0, 0}, {-1, 0, -pi}, {1, 1, -pi / 4}};
    for (const auto& c : cases)
        EXPECT_NEAR(BillboardBatch::FacingAngle(c.dx, c.dy), c.angle, 1e-5f) << c.dx << "," << c.dy;
}

// The trace hooks are plain functions without a context argument, so the list they write to is
// global. They use it unchecked: it must be set before they are installed and cleared only after
// they are removed.
std::vector<std::string>* g_pickLines = nullptr;

// Reads the constant as floats and writes each one times 255, rounded, so that a colour appears as
// its byte values: 0.2 becomes 51. Rounding also keeps tiny float differences out of the golden
// file.
void NotePickConstant(const char* name, uint32 size, const void* data)
{
    std::ostringstream line;
    line << name;
    const float* values = static_cast<const float*>(data);
    for (uint32 i = 0; i < size / sizeof(float); ++i)
        line << ' ' << std::round(values[i] * 255.0f);
    g_pickLines->push_back(line.str());
}

void NotePickStep(const char* step)
{
    g_pickLines->push_back(step);
}

TEST_F(FrameSprites, APickDrawsTheIconsAndFarBillboardsAloneInTheirColours)
{
    ASSERT_TRUE(m_system->InitializePicker());
    Iconed(1, 100.0f, 1);
    Far(2, 300.0f, 0.0f);
    Iconed(3, 200.0f, 0);
    // The variable is set alike on the three objects, so what sets object 3 apart is its icon
    // number 0, for which no quad is made.
    for (uint32 id = 1; id <= 3; ++id)
    {
        GameObjectPtr object;
        m_manager->GetObject(id, &object);
        object->AddVariable<bool>("active", true);
    }
    Frame();
    ASSERT_EQ(Batch().GetQuads().size(), 2u);

    std::vector<std::string> lines;
    g_pickLines = &lines;
    GraphicSystemImpl::SetConstantTrace(&NotePickConstant);
    drawsteps::SetSink(&NotePickStep);
    m_system->PickAt(*m_spCamera, 400, 300);
    drawsteps::SetSink(nullptr);
    GraphicSystemImpl::SetConstantTrace(nullptr);
    g_pickLines = nullptr;
    // The icon's sprite and the far object's billboard, each once.
    ASSERT_EQ(Batch().GetAloneDraws().size(), 2u);
    // The draws are added after the steps of the pick, so the golden file lists first the order of
    // steps and constants, then which sprite or key was drawn from which vertex.
    for (const BillboardBatch::AloneDraw& draw : Batch().GetAloneDraws())
        lines.push_back(std::string(draw.m_bKeyed ? "key " : "sprite ") + std::to_string(draw.m_uKeyOrHandle) +
                        " vertex " + std::to_string(draw.m_usFirstVertex));
    EXPECT_TRUE(testsupport::MatchesGolden("base/graphics", "pick_icon_billboard.txt", lines));
}

// Whatever the size (negative, infinite, not a number), every vertex keeps the colour's word and
// its corner of the cell, and its position is the plain formula's to the bit.
TEST_F(SpriteTest, AQuadOfAnySizeKeepsItsColourWordCellAndCornerFormula)
{
    SpriteRepository repository;
    // Page and cell are both 2 x 2, so each icon gets a page to itself. Happy is the second
    // record, which is why its vertices are read from group 1 below.
    const uint16 set = repository.AddTextureSet(0, u"BillboardUnlit", 2, 2, 2);
    ASSERT_TRUE(repository.AddFolder(set, u"objecticons"));
    repository.BuildSet(set);
    BillboardBatch batch(&repository);
    ASSERT_TRUE(batch.Create(nullptr));
    const uint16 happy = batch.AddSprite(u"objecticons", u"happy");
    ASSERT_NE(happy, 0);
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    ASSERT_TRUE(repository.GetSpriteUV(static_cast<uint16>(happy - 1), 0, u0, v0, u1, v1));
    // The corners run lower left, lower right, upper right, upper left. The lower edge takes v1,
    // since v grows downwards in the picture.
    const float cell[4][2] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    ASSERT_EQ(CAMERASYSTEM()->GetMasterCamera(), nullptr);
    const NiColorA colour(0.2f, 0.4f, 0.6f, 0.8f);
    const uint32 word = NiTriShapeDynamicData::PackColour(colour);
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const struct
    {
        float width, height;
    } sizes[] = {{4, 3}, {-4, -3}, {kInf, 1}, {1, kInf}, {-kInf, -kInf}, {std::nanf(""), 2}};
    batch.Clear();
    const NiPoint3 at(5.0f, -1.0f, 2.5f);
    for (const auto& size : sizes)
    {
        uint16 first = 0;
        batch.AddQuad(at, size.width, size.height, NiPoint3(0, -50, 0), colour, false, &first, happy);
        // Without a master camera right is x and up is z.
        const float half = size.width / 2.0f;
        // The products with 0 must stay as they are. For an infinite width 0·inf is not a number,
        // and a negative one gives a negative zero, so leaving the terms out would change the bits
        // compared below. A width of -4 simply swaps sides: half is -2, and the left corner lies
        // at 5 + 2 = 7.
        const float sx = 1.0f * half, sy = 0.0f * half, sz = 0.0f * half;
        const float ux = 0.0f * size.height, uy = 0.0f * size.height, uz = 1.0f * size.height;
        const float c0[3] = {at.x - sx, at.y - sy, at.z - sz}, c1[3] = {at.x + sx, at.y + sy, at.z + sz};
        const float corners[4][3] = {{c0[0], c0[1], c0[2]},
                                     {c1[0], c1[1], c1[2]},
                                     {c1[0] + ux, c1[1] + uy, c1[2] + uz},
                                     {c0[0] + ux, c0[1] + uy, c0[2] + uz}};
        const auto* data = static_cast<NiTriShapeDynamicData*>(batch.GetGroupShape(1)->GetModelData());
        for (uint16 c = 0; c < 4; ++c)
        {
            const NiTriShapeDynamicData::PackedVertex& v = data->GetPackedVertices()[first + c];
            EXPECT_EQ(v.colour, word) << size.width << " x " << size.height << " corner " << c;
            EXPECT_EQ(v.u, cell[c][0]);
            EXPECT_EQ(v.v, cell[c][1]);
            // Compared as bytes because == would fail on a value that is not a number and would
            // take -0 for 0. This counts on x, y and z lying one after another in the vertex.
            EXPECT_EQ(std::memcmp(&v.x, corners[c], sizeof corners[c]), 0)
                << size.width << " x " << size.height << " corner " << c;
        }
    }
}

TEST_F(SpriteTest, ABillboardFrameDrawsEachPageOnceWithTheLightColour)
{
    // Pages of one 2 x 2 cell each: the two icons lie on two pages of one set.
    SpriteRepository repository;
    const uint16 set = repository.AddTextureSet(0, u"BillboardUnlit", 2, 2, 2);
    ASSERT_TRUE(repository.AddFolder(set, u"objecticons"));
    repository.BuildSet(set);
    ASSERT_EQ(repository.GetSet(set)->m_Textures.size(), 2u);
    BillboardBatch batch(&repository);
    ASSERT_TRUE(batch.Create(nullptr));
    const uint16 danger = batch.AddSprite(u"objecticons", u"danger");
    const uint16 happy = batch.AddSprite(u"objecticons", u"happy");
    batch.Clear();
    for (int i = 0; i < 3; ++i)
        batch.AddQuad(NiPoint3(10.0f * i, 0, 0), 4, 4, NiPoint3(0, -50, 0), NiColorA(1, 1, 1, 1), false, nullptr,
                      i == 1 ? happy : danger);
    // Groups follow the pages: quads 0 and 2 show danger on the first page, quad 1 shows happy on
    // the second.
    EXPECT_EQ(batch.GetGroupQuads(0), 2u);
    EXPECT_EQ(batch.GetGroupQuads(1), 1u);
    // Corners of the first quad: c0 and c1 along the camera's right, c2 and c3 raised along its
    // up (without a master camera, x and z).
    const auto Corner = [&batch](uint32 group, uint16 vertex)
    {
        const auto* data = static_cast<NiTriShapeDynamicData*>(batch.GetGroupShape(group)->GetModelData());
        const NiTriShapeDynamicData::PackedVertex& v = data->GetPackedVertices()[vertex];
        return NiPoint3(v.x, v.y, v.z);
    };
    ASSERT_EQ(CAMERASYSTEM()->GetMasterCamera(), nullptr);
    // The quad's position is the middle of its lower edge, not its centre. A width and height of 4
    // at the origin reach from -2 to 2 in x and from 0 to 4 in z.
    const NiPoint3 expected[4] = {{-2, 0, 0}, {2, 0, 0}, {2, 0, 4}, {-2, 0, 4}};
    for (uint16 c = 0; c < 4; ++c)
        EXPECT_LT((Corner(0, c) - expected[c]).Length(), 1e-4f) << c;
    // Light rays stand along the light; seen along their own axis they are a line.
    LIGHTSYSTEM()->m_kMasterDirection = NiPoint3(0, 0, -1);
    // The first camera looks across the light's axis, so the ray has its full width in x. The
    // second looks along it; view and light are then parallel, no sideways direction is left, and
    // both lower corners fall on x = 0.
    const struct
    {
        NiPoint3 camera;
        float c0x, c1x;
    } rays[] = {{NiPoint3(0, -50, 0), -2.0f, 2.0f}, {NiPoint3(0, 0, -50), 0.0f, 0.0f}};
    for (const auto& ray : rays)
    {
        uint16 first = 0;
        batch.AddQuad(NiPoint3(0, 0, 0), 4, 4, ray.camera, NiColorA(1, 1, 1, 1), true, &first, happy);
        // The side comes from the table normalise: up to 1/256 long per unit.
        EXPECT_NEAR(Corner(1, first).x, ray.c0x, 2.0f / 256.0f);
        // The tolerance follows from the half width: 2 units times an error of up to 1/256 in the
        // length of the side.
        EXPECT_NEAR(Corner(1, uint16(first + 1)).x, ray.c1x, 2.0f / 256.0f);
        EXPECT_NEAR(Corner(1, uint16(first + 2)).z, 4.0f, 1e-4f);
    }

    std::vector<std::string> lines;
    g_pickLines = &lines;
    GraphicSystemImpl::SetConstantTrace(&NotePickConstant);
    drawsteps::SetSink(&NotePickStep);
    RecordingDevice& device = rendertest::DeviceOf(*m_renderer);
    device.Transcript().SetMode(D3DTranscript::Mode::Text);
    // Cleared just before the frame, so that creating the textures and buffers does not appear
    // among the recorded calls.
    device.Transcript().Clear();
    batch.Prepare(m_spCamera);
    batch.SetLightColor();
    m_renderer->BeginScene();
    batch.DrawSet(set, m_spCamera);
    // The repository has a single set, so this number names none. Anything the call drew would
    // appear as extra lines in the golden comparison.
    batch.DrawSet(set + 1, m_spCamera);
    m_renderer->EndScene();
    drawsteps::SetSink(nullptr);
    GraphicSystemImpl::SetConstantTrace(nullptr);
    g_pickLines = nullptr;
    // Keeps the draw calls and the texture changes. The space after "SetTexture" leaves out longer
    // call names with the same beginning, such as SetTextureStageState.
    for (const std::string& line : rendertest::RenumberedObjects(device.GetTranscript()))
        if (line.find("DrawIndexedPrimitive") != std::string::npos || line.rfind("SetTexture ", 0) == 0)
            lines.push_back(line);
    EXPECT_TRUE(testsupport::MatchesGolden("base/graphics", "billboard_frame.txt", lines));
}
} // namespace
