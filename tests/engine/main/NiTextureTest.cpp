/*
 * Builds scene files block by block, loads them, and checks the textures, cube maps, blit sources
 * and texturing properties that come out, along with how textures are created, shared, prepared
 * and released. AddSourceTexture and AddCubeMap write raw blocks, Finish completes the file with
 * its top-level indices, and a scene stream reads the result from memory or from a temporary
 * folder. Source textures find the renderer without being handed one, so a test renderer matters
 * from its construction on. The file-exists function, platform subdirectory, precaching and
 * pixel-freeing switches are shared by the process, so tests that change them set them back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "NifTestSupport.h"
#include "RecordingRenderer.h"
#include "engine/main/NiBltSource.h"
#include "engine/main/NiCriticalSection.h"
#include "engine/main/NiImageHandler.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPixelLayout.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiRenderedTexture.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiScreenPolygon.h"
#include "engine/main/NiScreenTexture.h"
#include "engine/main/NiSourceCubeMap.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiSystem.h"
#include "engine/main/NiTexMapTransform.h"
#include "engine/main/NiTextureNameMap.h"
#include "engine/main/NiTexturingProperty.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

namespace nitexturetest
{
using niftest::NifBuilder;
using niftest::SceneFile;

namespace
{
// Every path ending in "wood.dds" exists, for the scope of the object.
class WoodExists
{
public:
    // The function is shared by the process, so two of these objects must not overlap: the first
    // to go would remove it for both. The comparison is case-sensitive, so Wood.dds does not
    // count.
    WoodExists()
    {
        NiSetFileExistsFunction([](const char* path, int)
                                { return std::string_view(path).ends_with("wood.dds"); });
    }
    ~WoodExists() { NiSetFileExistsFunction(nullptr); }
};

// Tests fill this with brace lists in member order, so a new member belongs at the end, or the
// values in those lists would shift.
struct TextureBlock
{
    std::string name = "tex";
    bool external = true;
    std::string fileName;
    // Index of the pixel data block within the file; -1 is the null link.
    std::int32_t pixels = -1;
    std::uint32_t layout = 6;
};

// A source texture block as a file of that version stores it.
void AddSourceTexture(SceneFile& file, const TextureBlock& block)
{
    file.Block("NiSourceTexture").Named(block.name);
    NifBuilder& raw = file.Raw();
    raw.U8(block.external ? 1 : 0);
    // From 0x0A000104 on, name and link are both stored whatever the external flag says. Older
    // files store one or the other: an external block has the name, an internal one a byte telling
    // whether a link follows. An internal block without pixels is then a single 0 here.
    if (file.Version() >= 0x0A000104)
        raw.Str(block.fileName).Link(block.pixels);
    else if (block.external)
        raw.Str(block.fileName);
    else if (block.pixels < 0)
        raw.U8(0);
    else
        raw.U8(1).Link(block.pixels);
    raw.U32(block.layout).U32(2).U32(3).U8(1);
    // Only versions from 0x0A010067 on have this byte. Writing it for an older one would make the
    // next block start one byte late.
    if (file.Version() >= 0x0A010067)
        raw.U8(0);
}

bool Load(NiSceneStream& stream, const NifBuilder& bytes)
{
    return stream.Load(bytes.Bytes().data(), bytes.Size());
}

NiRefPtr<NiPixelData> SmallPixels(std::uint32_t width = 4, std::uint32_t height = 2)
{
    NiRefPtr<NiPixelData> pixels = new NiPixelData(width, height, NiPixelLayout::Rgba8888, 1);
    // Four bytes a pixel make 32 bytes for the default 4 by 2 image, with values 0 to 217 that do
    // not repeat. Larger images wrap at 256.
    for (std::uint32_t i = 0; i < pixels->GetTotalSize(); ++i)
        pixels->GetPixels()[i] = static_cast<std::uint8_t>(i * 7);
    return pixels;
}

// Renderer data of a fixed size, counting its deletions.
struct FixedData : NiTexture::RendererData
{
    // Runs on through the whole process, so a test compares it with the value it read at its own
    // start.
    static inline int ms_iDeleted = 0;
    ~FixedData() override { ++ms_iDeleted; }
    // 64 by 32 is unlike any size given to SmallPixels, so a size check tells whether the renderer
    // data or the pixels answered.
    std::uint32_t GetWidth() const override { return 64; }
    std::uint32_t GetHeight() const override { return 32; }
};

// A renderer that gives source textures fixed data, or refuses them and rendered ones.
class PreparingRenderer : public RecordingRenderer
{
public:
    // Tests switch this during a run to make the renderer refuse from then on.
    bool m_bAccept = true;
    bool PrepareSourceTexture(NiSourceTexture* texture) override
    {
        RecordingRenderer::PrepareSourceTexture(texture);
        // The texture owns this data from here on and deletes it when the data is replaced by null
        // or the texture goes.
        if (m_bAccept)
            texture->SetRendererData(new FixedData);
        return m_bAccept;
    }
    bool PrepareRenderedTexture(NiRenderedTexture* texture) override
    {
        // The base call stands first so that it is made, and recorded, even when the answer is a
        // refusal.
        return RecordingRenderer::PrepareRenderedTexture(texture) && m_bAccept;
    }
};

std::uint32_t LiveTextureCount()
{
    // Held for the whole walk, since a texture created or destroyed on another thread changes the
    // links. The count covers textures of any kind and owner, so only differences between two
    // counts mean something.
    NiCriticalSection::Scoped lock(NiTexture::GetListLock());
    std::uint32_t count = 0;
    for (NiTexture* texture = NiTexture::GetListHead(); texture; texture = texture->GetListNext())
        ++count;
    return count;
}
} // namespace

TEST(NiTextureTest, BlocksNamingOneFoundFileShareOneTexture)
{
    // Has to be in place before the load, because whether a file is found decides whether its
    // texture is registered for sharing.
    WoodExists exists;
    SceneFile file(0x0A020000, {"NiSourceTexture", "NiSourceTexture", "NiSourceTexture"});
    AddSourceTexture(file, {"first", true, "wood.dds"});
    AddSourceTexture(file, {"second", true, "textures\\wood.dds"});
    AddSourceTexture(file, {"other", true, "stone.dds"});
    NiSceneStream stream;
    ASSERT_TRUE(Load(stream, file.Finish({0, 1, 2}))) << stream.GetErrorText();
    auto* first = static_cast<NiSourceTexture*>(stream.GetTopLevelObject(0));
    ASSERT_TRUE(NiIsExactly(NiSourceTexture::ms_kClassInfo, first));
    // The second block's search path offers the bare name, known from the first block:
    // every link to the second block leads to the first texture.
    EXPECT_EQ(first, stream.GetTopLevelObject(1));
    // The object that was read first survives with its own name; the name of the second block is
    // gone with it.
    EXPECT_STREQ("first", first->GetName());
    EXPECT_STREQ("wood.dds", first->GetPlatformFileName());
    // A missing file is no error: the texture keeps its name.
    auto* other = static_cast<NiSourceTexture*>(stream.GetTopLevelObject(2));
    EXPECT_STREQ("stone.dds", other->GetFileName());
    EXPECT_STREQ("stone.dds", other->GetPlatformFileName());
    EXPECT_EQ(nullptr, other->GetPixelData());

    // Without the file nothing is registered under the name, so nothing is shared.
    SceneFile missing(0x0A020000, {"NiSourceTexture", "NiSourceTexture"});
    // Both blocks name the same file, but the function installed above answers false for it.
    AddSourceTexture(missing, {"a", true, "stone.dds"});
    AddSourceTexture(missing, {"b", true, "stone.dds"});
    NiSceneStream second;
    ASSERT_TRUE(Load(second, missing.Finish({0, 1})));
    EXPECT_NE(second.GetTopLevelObject(0), second.GetTopLevelObject(1));
}

TEST(NiTextureTest, TexturesWithPixelsAndANameShareThem)
{
    const std::string folder =
        win32::WideToNarrow(win32::FromFileSystemPath(testsupport::MakeTempFolder("share")));
    const std::string path = folder + "\\wood.nif";
    NiSceneStream writer;
    // A scene file holding just pixel data serves as the image file: the image handler can read it
    // back as a texture's pixels.
    writer.AddTopLevelObject(SmallPixels());
    ASSERT_TRUE(writer.Save(path.c_str()));
    // Two textures saved with their pixels (internal, named) and one without (external).
    NiRefPtr<NiSourceTexture> a = NiSourceTexture::Create(path.c_str());
    NiRefPtr<NiSourceTexture> b = NiSourceTexture::Create(path.c_str());
    NiRefPtr<NiSourceTexture> c = NiSourceTexture::Create(path.c_str());
    // Having its pixels loaded is what makes a texture save as internal. The third one is left
    // unread and so saves as external.
    ASSERT_NE(nullptr, a->LoadPixelsFromFile());
    ASSERT_NE(nullptr, b->LoadPixelsFromFile());
    const std::vector<std::uint8_t> saved = niftest::SaveToBytes({a.Get(), b.Get(), c.Get()});
    NiSceneStream reader;
    ASSERT_TRUE(reader.Load(saved.data(), saved.size())) << reader.GetErrorText();
    NiObject* shared = reader.GetTopLevelObject(0);
    EXPECT_EQ(shared, reader.GetTopLevelObject(1));
    EXPECT_EQ(shared, reader.GetTopLevelObject(2));
    // The external block's null pixel link leaves the shared pixels alone.
    ASSERT_NE(nullptr, static_cast<NiSourceTexture*>(shared)->GetPixelData());
    // Compared by content, because the loaded texture holds its own copy of the pixels and not the
    // object that was saved.
    EXPECT_TRUE(a->GetPixelData()->IsEqual(static_cast<NiSourceTexture*>(shared)->GetPixelData()));
}

TEST(NiTextureTest, FormatPreferencesOfOlderFiles)
{
    struct Case
    {
        std::uint32_t version;
        std::uint32_t stored;
        std::uint32_t loaded;
    };
    // The meaning of a stored layout changes twice. At 0x0303000B a 4 loads as 6 and a 5 stays;
    // from 0x0303000C to 0x05000000 a 5 loads as 6 and a 4 stays; from 0x05000001 on the values
    // are kept. The versions sit right at each border, so a comparison off by one shows up.
    const Case cases[] = {
        {0x0303000B, 4, 6}, {0x0303000B, 5, 5}, {0x0303000C, 4, 4}, {0x0303000C, 5, 6},
        {0x05000000, 5, 6}, {0x05000001, 5, 5}, {0x0A020000, 4, 4},
    };
    for (const Case& c : cases)
    {
        SceneFile file(c.version, {"NiSourceTexture", "NiSourceTexture"});
        AddSourceTexture(file, {"a", true, "a.dds", -1, c.stored});
        // Internal and without pixels, this block takes the short form in older versions and an
        // empty name with a null link in newer ones. Both must load with no file name.
        AddSourceTexture(file, {"b", false, "", -1});
        NiSceneStream stream;
        ASSERT_TRUE(Load(stream, file.Finish({0, 1})))
            << std::hex << c.version << " " << stream.GetErrorText();
        auto* texture = static_cast<NiSourceTexture*>(stream.GetTopLevelObject(0));
        EXPECT_EQ(c.loaded, texture->GetFormatPrefs().m_ePixelLayout) << std::hex << c.version;
        EXPECT_EQ(2u, texture->GetFormatPrefs().m_eMipMapped);
        EXPECT_EQ(3u, texture->GetFormatPrefs().m_eAlphaFormat);
        // The second block starts where the first ends (10.1.0.0 has no direct-load byte).
        EXPECT_STREQ("b", static_cast<NiSourceTexture*>(stream.GetTopLevelObject(1))->GetName());
        EXPECT_EQ(nullptr, static_cast<NiSourceTexture*>(stream.GetTopLevelObject(1))->GetFileName());
    }
    // This version lies between the two limits in AddSourceTexture: it stores name and link but
    // not the last byte. Reading one byte too many in the first block would garble the second
    // one's name.
    SceneFile direct(0x0A010000, {"NiSourceTexture", "NiSourceTexture"});
    AddSourceTexture(direct, {"a", true, "a.dds"});
    AddSourceTexture(direct, {"b", true, "b.dds"});
    NiSceneStream stream;
    ASSERT_TRUE(Load(stream, direct.Finish({0, 1})));
    EXPECT_STREQ("b.dds", static_cast<NiSourceTexture*>(stream.GetTopLevelObject(1))->GetFileName());
}

TEST(NiTextureTest, PlatformFileNamesAndCreation)
{
    struct Case
    {
        const char* file;
        const char* platform;
    };
    // The subdirectory goes in front of the bare file name and is joined with a backslash even
    // where the path uses slashes, so data/wood.dds becomes data/pc\wood.dds. The file name itself
    // stays as given.
    NiImageHandler::SetPlatformSubdirectory("pc");
    for (const Case& c : {Case{"data\\wood.dds", "data\\pc\\wood.dds"},
                          Case{"data/wood.dds", "data/pc\\wood.dds"}, Case{"wood.dds", "pc\\wood.dds"}})
    {
        NiRefPtr<NiSourceTexture> texture = NiSourceTexture::Create(c.file, NiTexture::FormatPrefs(6, 1, 3));
        ASSERT_NE(nullptr, texture.Get());
        EXPECT_STREQ(c.file, texture->GetFileName());
        EXPECT_STREQ(c.platform, texture->GetPlatformFileName());
        EXPECT_EQ(NiTexture::FormatPrefs(6, 1, 3), texture->GetFormatPrefs());
    }
    // Cleared before the next texture is created, which expects its platform name to equal its
    // file name.
    NiImageHandler::SetPlatformSubdirectory(nullptr);
    NiRefPtr<NiSourceTexture> plain =
        NiSourceTexture::Create("data\\wood.dds", NiTexture::FormatPrefs(), true);
    EXPECT_STREQ("data\\wood.dds", plain->GetPlatformFileName());
    EXPECT_TRUE(plain->GetDirectLoad());
    // No file, no renderer data, no pixels: no size and nothing to read.
    EXPECT_EQ(0u, plain->GetWidth());
    EXPECT_EQ(nullptr, plain->LoadPixelsFromFile());

    // With no renderer data to ask, the size comes from the pixels.
    NiRefPtr<NiSourceTexture> fromPixels = NiSourceTexture::Create(SmallPixels(8, 4).Get());
    EXPECT_EQ(8u, fromPixels->GetWidth());
    EXPECT_EQ(4u, fromPixels->GetHeight());
    EXPECT_EQ(nullptr, fromPixels->GetFileName());
    // Reading needs a file name. Without one the answer is null, even though the texture already
    // holds pixels.
    EXPECT_EQ(nullptr, fromPixels->LoadPixelsFromFile());
    EXPECT_EQ(NiTexture::FormatPrefs(6, 2, 3), fromPixels->GetFormatPrefs());
}

TEST(NiTextureTest, PixelsReadFromTheFileThroughTheImageHandler)
{
    const std::string folder =
        win32::WideToNarrow(win32::FromFileSystemPath(testsupport::MakeTempFolder("tex")));
    const std::string path = folder + "\\Wood.nif";
    NiRefPtr<NiPixelData> pixels = SmallPixels();
    NiSceneStream writer;
    writer.AddTopLevelObject(pixels);
    ASSERT_TRUE(writer.Save(path.c_str()));

    // The file was saved as Wood.nif, so finding it under this name depends on letter case being
    // ignored.
    NiRefPtr<NiSourceTexture> texture = NiSourceTexture::Create((folder + "\\WOOD.NIF").c_str());
    NiPixelData* read = texture->LoadPixelsFromFile();
    ASSERT_NE(nullptr, read);
    EXPECT_TRUE(pixels->IsEqual(read));
    // A second request returns the pixels already held instead of reading the file into a new
    // object.
    EXPECT_EQ(read, texture->LoadPixelsFromFile());
    EXPECT_EQ(4u, texture->GetWidth());
    // The pointer taken above holds no reference of its own, so it must not be used after this
    // call.
    texture->FreePixelCopy();
    EXPECT_EQ(nullptr, texture->GetPixelData());
}

TEST(NiTextureTest, PreparingForTheRenderer)
{
    // Being constructed is enough: the creations below are prepared by this renderer without being
    // passed it.
    NiRefPtr<PreparingRenderer> renderer = new PreparingRenderer;
    const int deletedBefore = FixedData::ms_iDeleted;
    NiRefPtr<NiSourceTexture> texture = NiSourceTexture::Create(SmallPixels().Get());
    ASSERT_NE(nullptr, texture.Get());
    // The renderer's data answers the size; the pixel copy stays by default.
    EXPECT_EQ(64u, texture->GetWidth());
    EXPECT_EQ(32u, texture->GetHeight());
    EXPECT_NE(nullptr, texture->GetPixelData());

    // Must be set before the texture is created, since creation prepares it and the pixel copy is
    // dropped as part of that.
    NiSourceTexture::SetFreePixelsAfterPrepare(true);
    NiRefPtr<NiSourceTexture> freed = NiSourceTexture::Create(SmallPixels().Get());
    EXPECT_EQ(nullptr, freed->GetPixelData());
    freed->SetStatic(false);
    // Setting null deletes the data the renderer gave, which accounts for the first deletion
    // counted.
    freed->SetRendererData(nullptr);
    EXPECT_EQ(FixedData::ms_iDeleted, deletedBefore + 1);
    // Preparing again works without a pixel copy because this test renderer does not look at
    // pixels. The texture now holds a second data object, which lives to the end of the test.
    EXPECT_TRUE(freed->PrepareForRenderer());
    NiSourceTexture::SetFreePixelsAfterPrepare(false);

    renderer->m_bAccept = false;
    // A texture the renderer refuses comes back as null and must also leave the list, so the count
    // is the same after both attempts.
    const std::uint32_t live = LiveTextureCount();
    EXPECT_EQ(nullptr, NiSourceTexture::Create("wood.dds").Get());
    EXPECT_EQ(nullptr, NiSourceTexture::Create(SmallPixels().Get()).Get());
    EXPECT_EQ(live, LiveTextureCount());
    // Without precaching nothing is asked of the renderer at creation.
    NiSourceTexture::SetPrecache(false);
    // The renderer still refuses at this point, so getting a texture shows that it was not
    // consulted.
    EXPECT_NE(nullptr, NiSourceTexture::Create("wood.dds").Get());
    NiSourceTexture::SetPrecache(true);

    // Dropping the last reference deletes the texture together with its data. That is the second
    // deletion; the data of the other texture is still in use.
    texture = nullptr;
    EXPECT_EQ(FixedData::ms_iDeleted, deletedBefore + 2);
}

TEST(NiTextureTest, RenderedTextures)
{
    NiRefPtr<PreparingRenderer> renderer = new PreparingRenderer;
    const std::uint32_t live = LiveTextureCount();
    struct Case
    {
        std::uint32_t width;
        std::uint32_t height;
        NiRenderer* renderer;
    };
    // A zero width, a zero height, a width of 48, which is not a power of two, and a missing
    // renderer. Each is turned down before the renderer is called, as the empty call list shows.
    for (const Case& c :
         {Case{0, 128, renderer}, Case{256, 0, renderer}, Case{48, 64, renderer}, Case{256, 128, nullptr}})
        EXPECT_EQ(nullptr, NiRenderedTexture::Create(c.width, c.height, c.renderer).Get()) << c.width;
    EXPECT_TRUE(renderer->m_kCalls.empty());

    NiRefPtr<NiRenderedTexture> target =
        NiRenderedTexture::Create(256, 128, renderer, NiTexture::FormatPrefs(2, 0, 2));
    ASSERT_NE(nullptr, target.Get());
    EXPECT_EQ(256u, target->GetWidth());
    EXPECT_EQ(128u, target->GetHeight());
    EXPECT_EQ(NiTexture::FormatPrefs(2, 0, 2), target->GetFormatPrefs());
    EXPECT_EQ(std::vector<std::string>{"PrepareRenderedTexture"}, renderer->m_kCalls);
    // Textures are shared, never copied.
    EXPECT_EQ(target.Get(), target->Clone());
    // One more than at the start: the refused requests left nothing behind and the clone added
    // nothing, being the same object.
    EXPECT_EQ(live + 1, LiveTextureCount());

    renderer->m_bAccept = false;
    // This size is acceptable, so here the refusal comes from the renderer, after the texture was
    // made. It must be gone from the list again, leaving the one above.
    EXPECT_EQ(nullptr, NiRenderedTexture::Create(64, 64, renderer).Get());
    EXPECT_EQ(live + 1, LiveTextureCount());
}

TEST(NiTextureTest, TheNameMapSearchesLiveSourceTextures)
{
    NiRefPtr<NiSourceTexture> wood = NiSourceTexture::Create("Data\\Wood.dds");
    NiRefPtr<NiRenderedTexture> target = NiRenderedTexture::Create(64, 64, nullptr);
    NiRefPtr<NiTextureNameMap> map = new NiTextureNameMap;
    EXPECT_EQ(nullptr, map->Lookup("data\\wood.dds", nullptr));
    // Before this the map knows only inserted names. With it, a name that is not registered is
    // looked for among the live source textures, ignoring letter case.
    map->SetSearchAll(true);
    EXPECT_EQ(wood.Get(), map->Lookup("data\\wood.dds", nullptr));
    // The second argument is a texture to leave out of the result, so a texture looking for others
    // with its name does not find itself.
    EXPECT_EQ(nullptr, map->Lookup("data\\wood.dds", wood));
    EXPECT_EQ(nullptr, map->Lookup("data\\stone.dds", nullptr));
    // Registered names come first.
    NiRefPtr<NiSourceTexture> registered = NiSourceTexture::Create("other.dds");
    map->Insert("data\\wood.dds", registered);
    EXPECT_EQ(registered.Get(), map->Lookup("data\\wood.dds", nullptr));
    // Leaving out the registered texture does not end the lookup: it goes on to the live textures
    // and finds the other one.
    EXPECT_EQ(wood.Get(), map->Lookup("data\\wood.dds", registered));
}

namespace
{
// A cube map block of face names, all faces without pixel data.
void AddCubeMap(SceneFile& file, const char* const (&faces)[6], bool external = true)
{
    // The layout written here fits version 0x0A020000, which its callers use; unlike
    // AddSourceTexture it does not adapt to the file's version. Six names come first, then six
    // links, then the format preferences and one closing byte.
    file.Block("NiSourceCubeMap").Named("cube");
    NifBuilder& raw = file.Raw();
    raw.U8(external ? 1 : 0);
    for (const char* face : faces)
        raw.Str(face);
    for (int i = 0; i < 6; ++i)
        raw.Link(-1);
    raw.U32(6).U32(1).U32(3).U8(1);
}
} // namespace

TEST(NiTextureTest, CubeMaps)
{
    const std::string fsFolder = testsupport::MakeTempFolder("cube");
    const std::string folder = win32::WideToNarrow(win32::FromFileSystemPath(fsFolder));
    NiRefPtr<NiPixelData> facePixels = SmallPixels(8, 8);
    NiSceneStream writer;
    writer.AddTopLevelObject(facePixels);
    // Only this one of the six faces exists on disk, so the test can tell a face that was read
    // from those that were not.
    ASSERT_TRUE(writer.Save((folder + "\\face2.nif").c_str()));

    const char* const faces[6] = {"face0.nif", "face1.nif", "face2.nif",
                                  "face3.nif", "face4.nif", "face5.nif"};
    SceneFile file(0x0A020000, {"NiSourceCubeMap"});
    AddCubeMap(file, faces);
    const NifBuilder& bytes = file.Finish({0});
    // Stored next to face2.nif, because the faces are bare names and are looked for in the folder
    // of the loaded scene file.
    testsupport::WriteFile(fsFolder + "/sky.nif", std::string(bytes.Bytes().begin(), bytes.Bytes().end()));
    NiSceneStream stream;
    // Loaded by path and not from memory, since the path is what gives the stream a folder to
    // search.
    ASSERT_TRUE(stream.Load((folder + "\\sky.nif").c_str())) << stream.GetErrorText();
    auto* cube = static_cast<NiSourceCubeMap*>(stream.GetTopLevelObject(0));
    ASSERT_TRUE(NiIsExactly(NiSourceCubeMap::ms_kClassInfo, cube));
    EXPECT_STREQ("face0.nif", cube->GetFileName());
    // The face found along the search path was read; the null links then clear the
    // faces, and the last face read stays the pixel copy.
    EXPECT_EQ(folder + "\\face2.nif", cube->GetFacePlatformFileName(2));
    // A face that is not found keeps its stored name as the platform name, without the folder.
    EXPECT_STREQ("face3.nif", cube->GetFacePlatformFileName(3));
    EXPECT_EQ(2u, cube->GetCurrentFace());
    EXPECT_EQ(nullptr, cube->GetFacePixelData(2));
    ASSERT_NE(nullptr, cube->GetPixelData());
    EXPECT_TRUE(facePixels->IsEqual(cube->GetPixelData()));
    EXPECT_EQ(NiTexture::FormatPrefs(6, 1, 3), cube->GetFormatPrefs());

    // Equality looks at every face's name.
    const char* const other[6] = {"face0.nif", "face1.nif", "face2.nif",
                                  "FACE3.nif", "face4.nif", "face5.nif"};
    SceneFile same(0x0A020000, {"NiSourceCubeMap", "NiSourceCubeMap"});
    AddCubeMap(same, faces, false);
    AddCubeMap(same, other, false);
    NiSceneStream pair;
    ASSERT_TRUE(Load(pair, same.Finish({0, 1})));
    EXPECT_FALSE(pair.GetTopLevelObject(0)->IsEqual(pair.GetTopLevelObject(1)));
    // The copy is made by saving and loading, so its equality also shows that the names survive
    // both directions.
    NiRefPtr<NiObject> copy = pair.GetTopLevelObject(0)->CopyByStreaming();
    EXPECT_TRUE(pair.GetTopLevelObject(0)->IsEqual(copy));
}

TEST(NiTextureTest, ACubeMapNamingItsOwnFileEnds)
{
    // Each face read loads the file again through the image handler's reader, which
    // refuses to start a load inside its own.
    const std::string fsFolder = testsupport::MakeTempFolder("loop");
    const std::string path = win32::WideToNarrow(win32::FromFileSystemPath(fsFolder)) + "\\loop.nif";
    // Full paths let the first two faces find the file without a search; the other four are empty
    // and name nothing.
    const char* const faces[6] = {path.c_str(), path.c_str(), "", "", "", ""};
    SceneFile file(0x0A020000, {"NiSourceCubeMap"});
    AddCubeMap(file, faces);
    const NifBuilder& bytes = file.Finish({0});
    testsupport::WriteFile(fsFolder + "/loop.nif", std::string(bytes.Bytes().begin(), bytes.Bytes().end()));
    NiSceneStream stream;
    // The load as a whole still succeeds: a face that cannot be read does not count as an error of
    // the file.
    ASSERT_TRUE(stream.Load(path.c_str())) << stream.GetErrorText();
    // The file holds a cube map, not pixel data: no face has pixels.
    EXPECT_EQ(nullptr, static_cast<NiSourceCubeMap*>(stream.GetTopLevelObject(0))->GetPixelData());
}

TEST(NiTextureTest, BlitSources)
{
    NiRefPtr<RecordingRenderer> renderer = new RecordingRenderer;
    // The pixel data is block 2. It is not listed as a top-level object and is reached only
    // through the link of the second blit source.
    SceneFile file(0x0A020000, {"NiBltSource", "NiBltSource", "NiPixelData"});
    file.Block("NiBltSource").Raw().U8(1).Str("cursor.bmp");
    // Not external, then a byte saying that pixels follow as a link, then the link itself. The
    // external block above has its file name there instead.
    file.Block("NiBltSource").Raw().U8(0).U8(1).Link(2);
    // Taken from a real save and appended as it is, so the test does not have to repeat the layout
    // of pixel data.
    const std::vector<std::uint8_t> pixels = niftest::SavedBlock(SmallPixels(16, 8).Get());
    for (std::uint8_t byte : pixels)
        file.Raw().U8(byte);
    const NifBuilder& bytes = file.Finish({0, 1});
    NiSceneStream stream;
    ASSERT_TRUE(Load(stream, bytes)) << stream.GetErrorText();
    auto* external = static_cast<NiBltSource*>(stream.GetTopLevelObject(0));
    auto* internal = static_cast<NiBltSource*>(stream.GetTopLevelObject(1));
    EXPECT_STREQ("cursor.bmp", external->GetFileName());
    EXPECT_STREQ("cursor.bmp", external->GetPlatformFileName());
    EXPECT_EQ(0u, external->GetWidth());
    EXPECT_EQ(nullptr, internal->GetFileName());
    EXPECT_EQ(16u, internal->GetWidth());
    EXPECT_EQ(8u, internal->GetHeight());
    const std::vector<std::uint8_t> saved = niftest::SaveToBytes({external, internal});
    NiSceneStream reader;
    ASSERT_TRUE(reader.Load(saved.data(), saved.size()));
    // Saving what was loaded must give the same bytes, which covers stored fields that have no
    // check of their own here.
    EXPECT_EQ(saved, niftest::SaveToBytes({reader.GetTopLevelObject(0), reader.GetTopLevelObject(1)}));

    // Declared after the streams, so it is released before they are destroyed and their sources
    // leave the list.
    NiCriticalSection::Scoped lock(NiBltSource::GetListLock());
    int listed = 0;
    for (NiBltSource* source = NiBltSource::GetListHead(); source; source = source->GetListNext())
        listed += source == external || source == internal;
    EXPECT_EQ(2, listed);
}

TEST(NiTextureTest, ATextureFileRoundTripsAndSurvivesDamage)
{
    using Map = NiTexturingProperty::Map;
    NiRefPtr<NiTexturingProperty> property = new NiTexturingProperty;
    property->SetBaseMap(NiSourceTexture::Create(SmallPixels().Get(), NiTexture::FormatPrefs(2, 1, 2)));
    property->SetMap(NiTexturingProperty::DARK_INDEX, new Map(NiSourceTexture::Create("dark.dds"), 1, 0, 2));
    auto* bump = new NiTexturingProperty::BumpMap;
    bump->SetTexture(NiSourceTexture::Create("bumps.dds"));
    bump->SetTextureTransform(new NiTexMapTransform);
    property->SetMap(NiTexturingProperty::BUMP_INDEX, bump);
    // Uses the second decal slot and leaves the first empty, so the gap has to survive saving as
    // well.
    property->SetMap(NiTexturingProperty::DECAL_BASE + 1, new Map(NiSourceTexture::Create("decal.dds"), 2));
    auto* shaderMap = new NiTexturingProperty::ShaderMap;
    shaderMap->m_uiID = 3;
    // Index 1 is set while index 0 stays empty, the same kind of gap for the shader maps.
    property->SetShaderTexture(1, shaderMap);

    const char* const faces[6] = {"px.dds", "nx.dds", "py.dds", "ny.dds", "pz.dds", "nz.dds"};
    // The cube map is loaded from a small file of its own, as its six face names are set by
    // reading a block.
    SceneFile cubeFile(0x0A020000, {"NiSourceCubeMap"});
    AddCubeMap(cubeFile, faces, false);
    NiSceneStream cubeStream;
    ASSERT_TRUE(Load(cubeStream, cubeFile.Finish({0})));

    NiRefPtr<NiScreenTexture> text = new NiScreenTexture;
    text->SetTexturingProperty(property);
    text->AddScreenRect({});
    const NiPoint3 corners[3] = {NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0)};
    NiRefPtr<NiScreenPolygon> polygon = new NiScreenPolygon(3, corners, nullptr, nullptr);
    // The same property is used by the screen texture, by the polygon and as a top-level object,
    // so the file has one object with several links to it.
    polygon->GetPropertyState()->SetProperty(property);

    const std::vector<std::uint8_t> saved =
        niftest::SaveToBytes({property.Get(), cubeStream.GetTopLevelObject(0), text.Get(), polygon.Get()});
    NiSceneStream stream;
    ASSERT_TRUE(stream.Load(saved.data(), saved.size())) << stream.GetErrorText();
    ASSERT_EQ(4u, stream.GetTopLevelObjectCount());
    EXPECT_TRUE(property->IsEqual(stream.GetTopLevelObject(0)));
    EXPECT_TRUE(cubeStream.GetTopLevelObject(0)->IsEqual(stream.GetTopLevelObject(1)));
    EXPECT_TRUE(text->IsEqual(stream.GetTopLevelObject(2)));
    // Compares pointers, not contents: after loading, the polygon must hold the very object that
    // is top-level entry 0, not an equal copy.
    EXPECT_EQ(stream.GetTopLevelObject(0),
              static_cast<NiScreenPolygon*>(stream.GetTopLevelObject(3))->GetPropertyState()->GetTexturing());
    EXPECT_EQ(saved, niftest::SaveToBytes({stream.GetTopLevelObject(0), stream.GetTopLevelObject(1),
                                           stream.GetTopLevelObject(2), stream.GetTopLevelObject(3)}));

    // Whatever a damaged file loads into saves again.
    niftest::SweepDamage(saved,
                         [](NiSceneStream& damaged, std::size_t)
                         {
                             // The count is asked for each time, as a damaged file may yield fewer
                             // objects or none. The saved bytes are dropped; saving only has to
                             // run to its end.
                             for (std::uint32_t i = 0; i < damaged.GetTopLevelObjectCount(); ++i)
                                 niftest::SaveToBytes(damaged.GetTopLevelObject(i));
                         });
}
} // namespace nitexturetest
