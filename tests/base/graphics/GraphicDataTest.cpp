/*
 * Drives the graphic registry from scanning cast folders through counted loads to model placements
 * and texture memory. Most tests write files through a CastTree, point m_CastFolders at them, call
 * Initialize, and then look up or load by folder and name. The registry is one shared object whose
 * folders, quality, handlers and entries carry over from call to call, so the tests assign the
 * settings they rely on. Files written after Initialize become entries only after another scan,
 * though image reads by file name still find them on disk. The last test also needs a renderer,
 * because it measures textures that have renderer data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "GraphicDataTestSupport.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicDataImageConverter.h"
#include "base/utils/DataImpl.h"
#include "base/utils/FileFunctions.h"
#include "engine/dx9renderer/NiDX9TextureData.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/dx9renderer/RendererTestSupport.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiImageHandler.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/animation/NiCharacterAnimator.h"
#include "engine/animation/NiControllerSequence.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPlacement.h"
#include "platform/win32/Win32.h"
#include "tools/scenegen/SceneBuilders.h"

namespace graphicdatatest
{
using graphicdatatest::CastTree;

namespace
{
// Fetches the shared registry on each call, so a setting made through one call is seen by the
// next.
GraphicData& Data()
{
    return *GRAPHICDATA();
}

// Kind 5 handler calls, for the tests that count them.
int g_sceneHandlerCalls = 0;
void CountSceneHandler(GraphicDataEntry*)
{
    ++g_sceneHandlerCalls;
}

void InstallHandler(int32 kind, GraphicData::Handler* handler)
{
    Data().ReplaceHandler(kind, handler);
}

// Two cast folders: A wins over B, KFM over NIF, BMP over the other images.
void WriteScanTree(const CastTree& tree)
{
    // The mixed case in Tower.NIF and Objects checks that keys are folded to lower case. The
    // second tower.nif, in B, must lose to the one in A, and notes.txt has an extension the scan
    // ignores.
    for (const char* file : {"A/Objects/Tower.NIF", "A/top.kf", "A/objects/car.kfm", "A/objects/car.nif",
                             "A/objects/sign.png", "A/objects/sign.tga", "A/objects/sign.bmp",
                             "A/objects/high/tower.dds", "A/objects/notes.txt", "B/objects/tower.nif",
                             "B/objects/extra.tga"})
        tree.Write(file, "x");
    // The position in this list is the priority and becomes m_CastIndex: 0 for A, 1 for B.
    Data().m_CastFolders = {tree.Folder("A"), tree.Folder("B")};
}
} // namespace

TEST(GraphicData, ScanGivesKeysKindsAndCastOrder)
{
    CastTree tree;
    WriteScanTree(tree);
    // Passing false admits models without checking that they are declared; this tree declares
    // none.
    ASSERT_TRUE(Data().Initialize(false));

    struct Case
    {
        const char16_t* folder;
        const char16_t* name;
        int32 kind;
        int32 castIndex;
        const char* pathEnd;
    };
    // Files directly in a cast folder get the key ".", and nested folders are joined with a
    // backslash. The last row asks in another case and must reach the same entry as the car row.
    const Case cases[] = {
        {u"objects", u"tower", GraphicDataEntry::KIND_NIF, 0, "\\a\\objects\\tower.nif"},
        {u".", u"top", GraphicDataEntry::KIND_KF, 0, "\\a\\top.kf"},
        {u"objects", u"car", GraphicDataEntry::KIND_KFM, 0, "\\a\\objects\\car.kfm"},
        {u"objects", u"sign", GraphicDataEntry::KIND_BMP, 0, "\\a\\objects\\sign.bmp"},
        {u"objects\\high", u"tower", GraphicDataEntry::KIND_DDS, 0, "\\a\\objects\\high\\tower.dds"},
        {u"objects", u"extra", GraphicDataEntry::KIND_TGA, 1, "\\b\\objects\\extra.tga"},
        {u"OBJECTS", u"Car", GraphicDataEntry::KIND_KFM, 0, "\\a\\objects\\car.kfm"},
    };
    for (const Case& c : cases)
    {
        const GraphicDataEntry* entry = Data().FindEntry(c.folder, c.name);
        ASSERT_NE(entry, nullptr) << ToNarrow(c.name);
        EXPECT_EQ(entry->m_Kind, c.kind) << ToNarrow(c.name);
        EXPECT_EQ(entry->m_CastIndex, c.castIndex) << ToNarrow(c.name);
        const String path = ToNarrow(entry->m_Path);
        EXPECT_TRUE(path.ends_with(c.pathEnd)) << path;
        // The whole stored path is lower case, including the part above the cast folder.
        EXPECT_EQ(path, ToLowerAZ(path));
    }
    EXPECT_EQ(Data().FindEntry(u"objects", u"notes"), nullptr);
    EXPECT_EQ(Data().GetKind(u"objects", u"nothing"), 0);
    EXPECT_TRUE(tree.Logged("graphicdata: no entry available (objects/nothing)"));
    // The folders are ".", "objects" and "objects\high"; those that A and B share are merged.
    EXPECT_EQ(Data().GetFolderCount(), 3u);
    // Tower, car, sign and extra. Files that differ only in extension, such as the three sign
    // images, share one entry.
    EXPECT_EQ(Data().GetEntryCount(u"objects"), 4u);
}

TEST(GraphicData, TheQualityFolderServesTexturesBesideModels)
{
    CastTree tree;
    WriteScanTree(tree);
    Data().m_TextureQuality = u"high";
    Data().Initialize(false);
    // With a quality set, FindTexture looks in objects\high for a name whose plain entry is a
    // model, while FindEntry ignores the quality. The same name therefore gives the dds here and
    // the nif below.
    EXPECT_EQ(Data().FindTexture(u"objects", u"tower")->m_Kind, GraphicDataEntry::KIND_DDS);
    EXPECT_EQ(Data().FindEntry(u"objects", u"tower")->m_Kind, GraphicDataEntry::KIND_NIF);
    // A name only below the quality folder is found through it, whatever its kind.
    tree.Write("A/objects/high/crane.nif", "x");
    // The crane was written after the first scan, so it has no entry until this one.
    Data().Initialize(false);
    EXPECT_EQ(Data().FindTexture(u"objects", u"crane")->m_Kind, GraphicDataEntry::KIND_NIF);
    // A model first in place is passed over for the quality folder, which lacks it.
    EXPECT_EQ(Data().FindTexture(u"objects", u"car"), nullptr);
}

TEST(GraphicData, EnumerationBoundsAndMissingFoldersAreRefusedQuietly)
{
    CastTree tree;
    WriteScanTree(tree);
    // A cast folder that does not exist must not spoil what the folders before it gave.
    Data().m_CastFolders.push_back(tree.Folder("A") + u"\\missing");
    Data().Initialize(false);
    const uint32 folders = Data().GetFolderCount();
    // Valid indices run from 0 to count - 1. The last one gives a name; one past the end and far
    // past it both give an empty string.
    EXPECT_NE(Data().GetFolderName(folders - 1), u"");
    EXPECT_EQ(Data().GetFolderName(folders), u"");
    EXPECT_EQ(Data().GetFolderName(folders + 100), u"");
    // The entry count used as an index is one past the last entry.
    EXPECT_EQ(Data().GetEntryName(u"objects", Data().GetEntryCount(u"objects")), u"");
    EXPECT_EQ(Data().GetEntryName(u"nowhere", 0), u"");
    // Folder keys are looked up as given here.
    EXPECT_EQ(Data().GetEntryCount(u"OBJECTS"), 0u);
    EXPECT_EQ(Data().GetTexture(GraphicData::kDefaultTextureCount), nullptr);

    Data().RemoveFolder(u"objects");
    EXPECT_EQ(Data().FindEntry(u"objects", u"tower"), nullptr);
    // Only one folder goes: objects\high has its own key and stays when objects is removed.
    EXPECT_EQ(Data().GetFolderCount(), folders - 1);
    Data().RemoveFolder(u"unknown");
    // Removing a folder that is not registered changes nothing.
    EXPECT_EQ(Data().GetFolderCount(), folders - 1);
}

TEST(GraphicData, NoCastFoldersLeaveTheFiveBuiltInTextures)
{
    Data().m_CastFolders.clear();
    // An empty folder list is no failure: the scan succeeds and the built-in textures are still
    // made.
    ASSERT_TRUE(Data().Initialize(true));
    EXPECT_EQ(Data().GetFolderCount(), 0u);
    // Rows follow the texture index, with the four channel values of one pixel in each row.
    const uint8 expected[GraphicData::kDefaultTextureCount][4] = {
        {255, 255, 255, 0}, {0, 0, 0, 0}, {255, 255, 255, 255}, {0, 0, 0, 255}, {127, 127, 255, 255}};
    for (uint32 i = 0; i < GraphicData::kDefaultTextureCount; ++i)
    {
        NiRefPtr<NiSourceTexture> texture = Data().GetTexture(i);
        ASSERT_NE(texture, nullptr) << i;
        const NiPixelData* pixels = texture->GetPixelData();
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(pixels->GetWidth(), 2u);
        EXPECT_FALSE(texture->GetStatic());
        // Each texture is one flat colour, so its four pixels must all match the same row; channel
        // c of pixel p is at byte p * 4 + c.
        for (uint32 p = 0; p < 4; ++p)
            for (uint32 c = 0; c < 4; ++c)
                EXPECT_EQ(pixels->GetPixels()[p * 4 + c], expected[i][c]) << i << " " << p << " " << c;
    }
    Data().Clear();
    // Index 0 is within range, so null here means that Clear dropped the textures.
    EXPECT_EQ(Data().GetTexture(0), nullptr);
}

TEST(GraphicData, UndeclaredModelsAreSkippedWithTheWarning)
{
    CastTree tree;
    WriteScanTree(tree);
    // The declarations must exist before Initialize(true), which checks models against them during
    // the scan. The folder objects gets a table that lacks car, while the root folder gets no
    // table at all; both cases must lead to a refusal.
    tree.Declare({{"objects", "tower"}, {"objects", "Extra"}});
    Data().Initialize(true);
    EXPECT_EQ(Data().FindEntry(u"objects", u"tower")->m_Kind, GraphicDataEntry::KIND_NIF);
    // Neither the actor nor the model of the undeclared name, nor the animation of a
    // folder without table; textures are never checked.
    EXPECT_EQ(Data().FindEntry(u"objects", u"car"), nullptr);
    EXPECT_EQ(Data().FindEntry(u".", u"top"), nullptr);
    EXPECT_NE(Data().FindEntry(u"objects", u"sign"), nullptr);
    // The path as it is on disk.
    const std::string car = win32::WideToUtf8(win32::DisplayPath(tree.Folder("A") + u"\\objects\\car.kfm"));
    EXPECT_TRUE(tree.Logged("Warning: Security check failed for cast:\tobjects\tcar\t" + car));
    EXPECT_TRUE(tree.Logged("Warning: Security check failed for cast:\t.\ttop\t"));
}

TEST(GraphicData, TheNewestStampIsTheLatestFile)
{
    CastTree tree;
    WriteScanTree(tree);
    // Everything is aged by 240 hours and then one file by only 24, so the newest file does not
    // depend on the order of writing. It lies in the second cast folder, so a scan that took the
    // stamp from the first alone would fail.
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& file : std::filesystem::recursive_directory_iterator(tree.FsPath("")))
        if (file.is_regular_file())
            std::filesystem::last_write_time(file.path(), now - std::chrono::hours(240));
    std::filesystem::last_write_time(tree.FsPath("B/objects/extra.tga"), now - std::chrono::hours(24));
    Data().Initialize(false);
    const int64 newest = GetFileTimeStamp(tree.Folder("B") + u"\\objects\\extra.tga");
    // Ruling out -1 keeps the comparison below from passing merely because both sides hold that
    // value.
    EXPECT_NE(newest, -1);
    EXPECT_EQ(Data().m_NewestFileStamp, newest);
}

// --- counted loads -------------------------------------------------------------------------

namespace
{
// A model, a damaged model, a PNG image and the walking character in cast folder A.
void WriteLoadTree(const CastTree& tree)
{
    tree.Save("A/objects/cube.nif", scenegen::BuildTexturedCube());
    // The entry is found by its extension, and the text opens like a scene file, so the load fails
    // in reading and not in lookup.
    tree.Write("A/objects/broken.nif", "Damaged scene file, Version 20.0.0.5\nnot really");
    tree.Write("A/ui/button.png", graphicdatatest::SmallPng());
    tree.WriteWalker("A/actors");
    Data().m_CastFolders = {tree.Folder("A")};
    // A quality left over from another test would send texture lookups to a subfolder this tree
    // does not have.
    Data().m_TextureQuality.clear();
    // Files a test wrote before calling this function are scanned too; files written later are
    // not.
    Data().Initialize(false);
}
} // namespace

TEST(GraphicData, LoadsAreCountedTwoOneZeroThenRefused)
{
    CastTree tree;
    WriteLoadTree(tree);
    // The counter is global, so a test that checks it starts it at zero.
    g_sceneHandlerCalls = 0;
    InstallHandler(GraphicDataEntry::KIND_NIF,
                   NewCallback<FunctionCallback1Param<void, GraphicDataEntry*>>(&CountSceneHandler));
    // The entry outlives its loads, so this pointer stays good for watching the count through
    // loading and unloading.
    const GraphicDataEntry* cube = Data().FindEntry(u"objects", u"cube");
    ASSERT_NE(cube, nullptr);

    EXPECT_TRUE(Data().LoadResource(u"objects", u"cube", false));
    EXPECT_TRUE(Data().LoadResource(u"Objects", u"CUBE", false));
    EXPECT_EQ(cube->m_LoadCount, 2);
    // The second load only raised the count; the model was not read again and the handler not
    // called again.
    EXPECT_EQ(g_sceneHandlerCalls, 1);
    ASSERT_NE(cube->GetRoot(), nullptr);
    // The count goes from 2 to 1 and the model stays loaded; the next unload takes it to 0 and
    // drops the stream. A further one is refused and leaves the count at 0 instead of -1.
    EXPECT_TRUE(Data().UnloadResource(u"objects", u"cube", false));
    EXPECT_TRUE(Data().IsLoaded(u"objects", u"cube", false));
    EXPECT_TRUE(Data().UnloadResource(u"objects", u"cube", false));
    EXPECT_FALSE(Data().IsLoaded(u"objects", u"cube", false));
    EXPECT_EQ(cube->m_Stream, nullptr);
    EXPECT_FALSE(Data().UnloadResource(u"objects", u"cube", false));
    EXPECT_EQ(cube->m_LoadCount, 0);

    EXPECT_FALSE(Data().LoadResource(u"objects", u"nothing", false));
    EXPECT_TRUE(tree.Logged("graphicdata: graphic resource not available (objects/nothing)"));
    EXPECT_FALSE(Data().IsLoaded(u"objects", u"nothing", false));
}

TEST(GraphicData, AFailedFirstLoadIsNotCountedAndIsTriedAgain)
{
    CastTree tree;
    // The bad files come before WriteLoadTree so that its scan registers them.
    tree.Write("A/ui/bad.png", "not an image");
    tree.Write("A/actors/bad.kfm", "not a description");
    WriteLoadTree(tree);
    // Of the six pairs only objects/broken, ui/bad and actors/bad have entries: a model, an image
    // and an actor description. The other pairs are skipped.
    for (const char16_t* name : {u"broken", u"bad"})
        for (const char16_t* folder : {u"objects", u"ui", u"actors"})
        {
            const GraphicDataEntry* entry = Data().FindEntry(folder, name);
            if (!entry)
                continue;
            // The second attempt must fail like the first. If the first had been counted, the
            // second would find a loaded entry and succeed.
            for (int attempt = 0; attempt < 2; ++attempt)
            {
                EXPECT_FALSE(Data().LoadResource(folder, name, false)) << entry->m_Kind << " " << attempt;
                EXPECT_EQ(entry->m_LoadCount, 0);
                EXPECT_EQ(entry->m_Stream, nullptr);
                EXPECT_EQ(entry->m_Texture, nullptr);
                EXPECT_EQ(entry->m_ActorManager, nullptr);
                // A loading mark left set after a failure would make later loads be refused as
                // recursion.
                EXPECT_FALSE(Data().m_Loading);
            }
            EXPECT_FALSE(Data().UnloadResource(folder, name, false));
        }
    // The loop passes silently over missing entries, so these lines make sure that the image and
    // the actor really took part.
    EXPECT_EQ(Data().FindEntry(u"ui", u"bad")->m_Kind, GraphicDataEntry::KIND_PNG);
    EXPECT_EQ(Data().FindEntry(u"actors", u"bad")->m_Kind, GraphicDataEntry::KIND_KFM);
}

namespace
{
bool g_nestedLoad = false;
// The callback returns nothing, so the result of the inner load is kept in a global for the test
// to check.
void LoadButtonFromHandler(GraphicDataEntry*)
{
    g_nestedLoad = GRAPHICDATA()->LoadResource(u"ui", u"button", false);
}
} // namespace

TEST(GraphicData, HandlersMayLoadButNotWhileAModelIsRead)
{
    CastTree tree;
    WriteLoadTree(tree);
    InstallHandler(GraphicDataEntry::KIND_NIF,
                   NewCallback<FunctionCallback1Param<void, GraphicDataEntry*>>(&LoadButtonFromHandler));
    g_nestedLoad = false;
    EXPECT_TRUE(Data().LoadResource(u"objects", u"cube", false));
    // The handler runs when the model has been read and the loading mark is down again, so its own
    // load is accepted.
    EXPECT_TRUE(g_nestedLoad);
    EXPECT_TRUE(Data().IsLoaded(u"ui", u"button", false));

    // Setting the load folder by hand puts the registry in the state it has while a model is being
    // read, until ClearLoadFolder ends it.
    Data().SetLoadFolder(u"objects", 0);
    // Refused although the button is already loaded: the recursion check comes before any
    // counting, so the count below is still the 1 from the handler.
    EXPECT_FALSE(Data().LoadResource(u"ui", u"button", false));
    EXPECT_TRUE(tree.Logged("graphicdata: recursion in load resource (ui/button)"));
    Data().ClearLoadFolder();
    EXPECT_EQ(Data().FindEntry(u"ui", u"button")->m_LoadCount, 1);
}

TEST(GraphicData, APngIsReadThroughTheAddedReader)
{
    CastTree tree;
    WriteLoadTree(tree);
    // Acquiring a texture loads it and counts that load, so the caller owes one UnloadResource for
    // it.
    NiRefPtr<NiSourceTexture> texture = Data().AcquireTexture(u"ui", u"button");
    ASSERT_NE(texture, nullptr);
    // One load for one acquisition, released once.
    EXPECT_EQ(Data().FindEntry(u"ui", u"button")->m_LoadCount, 1);
    const NiPixelData* pixels = texture->GetPixelData();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->GetWidth(), 2u);
    // The first two pixels as red, green, blue and alpha; the 128 shows that partial alpha
    // survives the reading.
    const uint8 expected[8] = {10, 20, 30, 255, 40, 50, 60, 128};
    for (uint32 i = 0; i < 8; ++i)
        EXPECT_EQ(pixels->GetPixels()[i], expected[i]) << i;
    EXPECT_TRUE(Data().UnloadResource(u"ui", u"button", false));
    EXPECT_FALSE(Data().IsLoaded(u"ui", u"button", false));
    // A model gives no texture and keeps no load.
    EXPECT_EQ(Data().AcquireTexture(u"objects", u"cube"), nullptr);
    // The load made to look for a texture has been taken back, so the caller has nothing to
    // release after a null result.
    EXPECT_EQ(Data().FindEntry(u"objects", u"cube")->m_LoadCount, 0);
}

TEST(GraphicData, TexturesOfAModelAreReadBelowItsFolderAndQuality)
{
    CastTree tree;
    WriteLoadTree(tree);
    // The png is 2 pixels wide and the checker tga 64, so the width alone tells which file was
    // read. No new scan is needed, since these images are read by file name and not through
    // entries.
    tree.Write("A/objects/high/wall.png", graphicdatatest::SmallPng());
    tree.Write("A/objects/high/wall.tga", scenegen::MakeCheckerTga());
    tree.Write("A/objects/maps/rock.tga", scenegen::MakeCheckerTga());
    Data().m_TextureQuality = u"high";

    Data().SetLoadFolder(u"objects", 0);
    // The quality is passed on as the image handler's subdirectory, which is put in front of the
    // names of textures created from here on.
    EXPECT_STREQ(NiImageHandler::GetPlatformSubdirectory(), "high");
    // No wall.dds exists, so the read has to fall back to another extension of the same name.
    NiRefPtr<NiSourceTexture> wall = NiSourceTexture::Create("wall.dds");
    EXPECT_STREQ(wall->GetPlatformFileName(), "high\\wall.dds");
    ASSERT_NE(wall->LoadPixelsFromFile(), nullptr);
    // dds, then png: the png is read before the tga.
    EXPECT_EQ(wall->GetPixelData()->GetWidth(), 2u);
    Data().ClearLoadFolder();
    // The subdirectory must go with the load folder, or textures created later would still get the
    // prefix.
    EXPECT_EQ(NiImageHandler::GetPlatformSubdirectory(), nullptr);
    EXPECT_FALSE(Data().m_Loading);

    // Without a quality the name is read as given, with the same fallback.
    Data().m_TextureQuality.clear();
    // The load folder is set again because the quality takes effect in this call.
    Data().SetLoadFolder(u"objects", 0);
    NiRefPtr<NiSourceTexture> rock = NiSourceTexture::Create("maps\\rock.dds");
    EXPECT_STREQ(rock->GetPlatformFileName(), "maps\\rock.dds");
    ASSERT_NE(rock->LoadPixelsFromFile(), nullptr);
    // Only a tga exists here, so the fallback goes past the png, and the maps part of the name is
    // kept.
    EXPECT_EQ(rock->GetPixelData()->GetWidth(), 64u);
    Data().ClearLoadFolder();
    // The search folder stays for reads that follow.
    EXPECT_EQ(Data().m_ImageConverter->m_SearchFolder, ToNarrow(tree.Folder("A")) + "\\objects");
}

// --- statistics ----------------------------------------------------------------------------

TEST(GraphicData, CountsFollowTheLoads)
{
    CastTree tree;
    WriteLoadTree(tree);
    EXPECT_EQ(Data().CountLoaded(), 0u);
    EXPECT_EQ(Data().GetTextureMemory(nullptr), 0u);
    ASSERT_TRUE(Data().LoadResource(u"objects", u"cube", false));
    ASSERT_TRUE(Data().LoadResource(u"ui", u"button", false));
    ASSERT_TRUE(Data().LoadResource(u"ui", u"button", false));
    // Loaded entries are counted, not loads: the button was loaded twice but adds one, so the
    // total is 2 and not 3.
    EXPECT_EQ(Data().CountLoaded(), 2u);
    EXPECT_EQ(Data().CountLoadedInFolder(u"ui"), 1u);
    EXPECT_EQ(Data().CountLoadedInFolder(u"nowhere"), 0u);
    EXPECT_EQ(Data().CountLoadedOfKind(GraphicDataEntry::KIND_NIF), 1u);
    EXPECT_EQ(Data().CountLoadedOfKind(GraphicDataEntry::KIND_PNG), 1u);
    // The walker is registered but not loaded, so it does not count.
    EXPECT_EQ(Data().CountLoadedOfKind(GraphicDataEntry::KIND_KFM), 0u);
    EXPECT_EQ(Data().CountLoadedOfKindInFolder(u"objects", GraphicDataEntry::KIND_NIF), 1u);
}

TEST(GraphicData, TheEstimateHalvesEachEdgeDownToTwo)
{
    struct Case
    {
        uint32 width, height, bits, bytes;
    };
    // The bytes of all mip levels are summed, halving each edge until neither is above 2. 256 x 64
    // at 32 bits runs 128 x 32, 64 x 16, 32 x 8, 16 x 4, 8 x 2, 4 x 2, 2 x 2: the short edge waits
    // at 2 while the long one goes on. An edge of 1 stays 1, and a 4-bit pixel is charged as a
    // whole byte, so 4 x 4 costs 16 and not 8.
    const Case cases[] = {
        {256, 256, 32, 262144 + 65536 + 16384 + 4096 + 1024 + 256 + 64 + 16},
        {256, 64, 32, 65536 + 16384 + 4096 + 1024 + 256 + 64 + 32 + 16},
        {4, 4, 4, 16 + 4},
        {2, 2, 32, 16},
        {1, 8, 16, 16 + 8 + 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EstimateTextureBytes(c.width, c.height, c.bits), c.bytes) << c.width << "x" << c.height;
    EXPECT_EQ(cases[0].bytes, 349520u);
    EXPECT_EQ(cases[1].bytes, 87408u);
}

// --- model placements and root motion ------------------------------------------------------

TEST(GraphicData, ARootMotionPathIsBuiltOnce)
{
    CastTree tree;
    WriteLoadTree(tree);
    ASSERT_TRUE(Data().LoadResource(u"actors", u"walker", false));
    GraphicDataEntry* walker = Data().FindEntry(u"actors", u"walker");
    ASSERT_EQ(walker->m_Kind, GraphicDataEntry::KIND_KFM);
    ASSERT_NE(walker->m_ActorManager, nullptr);
    ASSERT_NE(walker->GetRoot(), nullptr);
    // A model without "position_node" rests at the identity.
    EXPECT_EQ(walker->GetPositionRotation(), NiRotMatrix::IDENTITY);
    EXPECT_EQ(walker->GetPositionTranslation(), NiPoint3(0.0f, 0.0f, 0.0f));

    // Names the node whose animation becomes the path; it has to be set before the path is built.
    walker->m_RootMotionNode = "Hip";
    NiControllerSequence* idle = walker->m_ActorManager->GetSequence(110);
    ASSERT_NE(idle, nullptr);
    // Counts records that still hold an interpolator, because a record may stay in the sequence
    // after its interpolator is taken out.
    const auto interpolators = [](const NiControllerSequence& sequence) {
        uint32 count = 0;
        for (uint32 i = 0; i < sequence.GetRecordCount(); ++i)
            count += sequence.GetInterpolatorAt(i) ? 1 : 0;
        return count;
    };
    const uint32 before = interpolators(*idle);
    EXPECT_TRUE(walker->BuildRootMotionPath(110));
    // The path for 110 exists already, so a second build does nothing and reports false.
    EXPECT_FALSE(walker->BuildRootMotionPath(110));
    // The path takes the Hip interpolator out of the sequence, leaving one fewer than before.
    EXPECT_EQ(interpolators(*idle), before - 1);
    EXPECT_NE(Data().GetRootMotionPath(u"actors", u"walker", 110), nullptr);
    // Paths are kept per sequence, and none has been built for 114.
    EXPECT_EQ(Data().GetRootMotionPath(u"actors", u"walker", 114), nullptr);
    // A sequence the description does not know, and a node no sequence animates.
    EXPECT_FALSE(walker->BuildRootMotionPath(77));
    walker->m_RootMotionNode = "Root";
    EXPECT_FALSE(walker->BuildRootMotionPath(114));

    ASSERT_TRUE(Data().UnloadResource(u"actors", u"walker", false));
    EXPECT_EQ(Data().GetRootMotionPath(u"actors", u"walker", 0), nullptr);
    // Unloading drops the paths but keeps the node name, which is a setting of the entry and not
    // part of the loaded model.
    EXPECT_EQ(walker->m_RootMotionNode, "Root");
}

// The model is read once for each node asked of it while it is not loaded: an owner out of
// the scene is asked again for every part it takes.
TEST(GraphicData, ANodePlacementIsReadWithoutKeepingTheModel)
{
    CastTree tree;
    WriteLoadTree(tree);
    g_sceneHandlerCalls = 0;
    InstallHandler(GraphicDataEntry::KIND_KFM,
                   NewCallback<FunctionCallback1Param<void, GraphicDataEntry*>>(&CountSceneHandler));
    for (int ask = 0; ask < 3; ++ask)
    {
        NiPlacement placement;
        ASSERT_TRUE(Data().GetNodeWorldTransform(u"actors", u"walker", "Hip", placement));
        EXPECT_EQ(placement.m_kTranslate, NiPoint3(0.0f, 0.0f, 1.0f));
        // Whatever was loaded to answer the question has been released again.
        EXPECT_EQ(Data().FindEntry(u"actors", u"walker")->m_LoadCount, 0);
        EXPECT_FALSE(Data().GetNodeWorldTransform(u"actors", u"walker", "Nothing", placement));
        EXPECT_FALSE(Data().GetNodeWorldTransform(u"actors", u"nobody", "Hip", placement));
    }
    // Three rounds ask for Hip and Nothing, six questions in all, yet the model is read twice. The
    // answer is remembered for each node, including the failure for Nothing; nobody has no entry
    // and so nothing to read.
    EXPECT_EQ(g_sceneHandlerCalls, 2) << "one read for each node";
    // A loaded model answers from what is loaded.
    ASSERT_TRUE(Data().LoadResource(u"actors", u"walker", false));
    NiPlacement placement;
    EXPECT_TRUE(Data().GetNodeWorldTransform(u"actors", u"walker", "Hip", placement));
    EXPECT_EQ(placement.m_kTranslate, NiPoint3(0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(Data().UnloadResource(u"actors", u"walker", false));
}

TEST(GraphicData, ThePositionNodePairGivesTheRestPlacement)
{
    CastTree tree;
    NiRefPtr<NiNode> root = new NiNode;
    // A raw pointer is enough here because attaching gives the parent a reference; root alone has
    // to be held by the test.
    NiNode* position = new NiNode;
    position->SetName("position_node");
    NiRotMatrix turn;
    turn.SetRotationZ(1.5707963f);
    position->SetRotate(turn);
    position->SetTranslate(NiPoint3(1.0f, 2.0f, 3.0f));
    position->SetScale(2.0f);
    NiNode* nonAccum = new NiNode;
    // The second node of the pair is found by this exact name, and its offset is added to the rest
    // placement.
    nonAccum->SetName("position_node NonAccum");
    nonAccum->SetTranslate(NiPoint3(1.0f, 0.0f, 0.0f));
    position->AttachChild(nonAccum);
    root->AttachChild(position);
    tree.Save("A/objects/rider.nif", root);
    Data().m_CastFolders = {tree.Folder("A")};
    Data().Initialize(false);
    ASSERT_TRUE(Data().LoadResource(u"objects", u"rider", false));
    const GraphicDataEntry* rider = Data().FindEntry(u"objects", u"rider");
    const NiPoint3 translation = rider->GetPositionTranslation();
    // (1, 2, 3) + 2 x (the x axis turned a quarter about z).
    const NiPoint3 expected = NiPoint3(1.0f, 2.0f, 3.0f) + (turn * NiPoint3(1.0f, 0.0f, 0.0f)) * 2.0f;
    // Guards the expected value itself: the turned axis lies along y with length 2 after scaling.
    // The absolute values make this hold whichever way the engine turns for a positive angle.
    EXPECT_NEAR(std::fabs(expected.x - 1.0f) + std::fabs(expected.y - 2.0f), 2.0f, 1e-5f);
    EXPECT_NEAR(translation.x, expected.x, 1e-5f);
    EXPECT_NEAR(translation.y, expected.y, 1e-5f);
    EXPECT_NEAR(translation.z, expected.z, 1e-5f);
    // The child has no rotation of its own, so the pair gives the turn of position_node unchanged.
    EXPECT_EQ(rider->GetPositionRotation(), turn);
}

// --- texture memory on a renderer ----------------------------------------------------------

TEST(GraphicData, TexturesAreChargedByTheirCopyOrTheEstimate)
{
    rendertest::UseProfile(d3d9::ShaderModel3Profile());
    // Held for the whole test: the textures created below need a renderer for the renderer data
    // read near the end.
    NiRefPtr<NiDX9Renderer> renderer = rendertest::Create(rendertest::Arguments());
    ASSERT_NE(renderer, nullptr);
    CastTree tree;
    tree.Write("A/objects/checker.tga", scenegen::MakeCheckerTga());
    Data().m_CastFolders = {tree.Folder("A")};
    Data().Initialize(false);
    const WString folder = u"cast\\objects";
    TextureUseMap breakdown;

    // Made from pixels, without a file: its copy, recorded nowhere.
    NiRefPtr<NiSourceTexture> made = NiSourceTexture::Create(new NiPixelData(8, 8, NiPixelLayout::Rgba8888, 1));
    ASSERT_NE(made, nullptr);
    // The size of the pixel copy, 256 bytes. Without a file name there is no key to record it
    // under, so the breakdown stays empty.
    EXPECT_EQ(GetTextureMemoryOf(made, &breakdown, &folder), 8u * 8u * 4u);
    EXPECT_TRUE(breakdown.empty());
    EXPECT_EQ(GetTextureMemoryOf(nullptr, &breakdown, &folder), 0u);

    // A file texture shared by two shapes: charged twice, recorded once, used twice.
    const String path = ToNarrow(tree.Folder("A")) + "\\objects\\checker.tga";
    NiRefPtr<NiSourceTexture> shared = NiSourceTexture::Create(path.c_str());
    ASSERT_NE(shared, nullptr);
    ASSERT_NE(shared->GetPixelData(), nullptr);
    // Taken from the pixel data, so the expectations below do not depend on the format the image
    // was read into.
    const uint32 copy = shared->GetPixelData()->GetTotalSize();
    NiRefPtr<NiNode> model = new NiNode;
    NiNode* inner = new NiNode;
    model->AttachChild(inner);
    // One shape hangs on the model and one a level deeper, so the walk has to descend to find
    // both.
    for (NiNode* parent : {model.Get(), inner})
    {
        auto* shape = new NiTriShape(new NiTriShapeData);
        auto* texturing = new NiTexturingProperty;
        texturing->SetBaseMap(shared);
        shape->AddProperty(texturing);
        parent->AttachChild(shape);
    }
    uint32 count = 0;
    // The total charges the texture for each use, while the record below holds its bytes once with
    // a use count of 2.
    EXPECT_EQ(GetSceneTextureMemory(model, &count, &folder, &breakdown), 2 * copy);
    EXPECT_EQ(count, 2u);
    ASSERT_EQ(breakdown.size(), 1u);
    const auto& [key, record] = *breakdown.begin();
    EXPECT_EQ(ToLowerAZ(ToNarrow(key)), ToLowerAZ(path)) << "a whole file name is the file";
    EXPECT_EQ(record.m_UseCount, 2u);
    EXPECT_EQ(record.m_Bytes, copy);
    EXPECT_EQ(record.m_LoadedCount, 0u);
    // At least three references exist: the one held here and one in each texturing property.
    EXPECT_GE(record.m_MaxRefCount, 3u);

    // Without its copy: its file's size; without its file too: the estimate from the
    // renderer's size and format.
    shared->FreePixelCopy();
    EXPECT_EQ(GetTextureMemoryOf(shared, nullptr, &folder), scenegen::MakeCheckerTga().size());
    std::filesystem::remove(win32::WideToUtf8(win32::DisplayPath(tree.Folder("A") + u"\\objects\\checker.tga")));
    // The cast relies on the DX9 renderer created above having made this data.
    const auto* data = static_cast<const NiDX9TextureData*>(shared->GetRendererData());
    // Neither copy nor file is left, so the 64 x 64 size is charged with the bits per pixel of the
    // format the renderer chose.
    EXPECT_EQ(GetTextureMemoryOf(shared, nullptr, &folder),
              EstimateTextureBytes(64, 64, data->GetFormatEntry().m_kLayout.GetBitsPerPixel()));

    // The registry charges what its loaded entries hold.
    tree.Write("A/objects/checker.tga", scenegen::MakeCheckerTga());
    // The texture held by the test is still alive, but the registry has loaded nothing, so it
    // charges nothing.
    EXPECT_EQ(Data().GetTextureMemory(nullptr), 0u);
    ASSERT_TRUE(Data().LoadResource(u"objects", u"checker", false));
    // The map still holds the record from the scene walk, which would mix with the registry's own.
    breakdown.clear();
    EXPECT_EQ(Data().GetTextureMemory(&breakdown), copy);
    // A texture loaded by its own whole file name is keyed by that file.
    ASSERT_EQ(breakdown.size(), 1u);
    EXPECT_EQ(ToLowerAZ(ToNarrow(breakdown.begin()->first)), ToLowerAZ(path));
}
} // namespace graphicdatatest
