/*
 * Checks the default image handler, which reads pixel data stored in .nif files and converts only
 * by copying, together with the platform file name helper and the cache of placeholder images.
 * Files to read are first written to the temp directory through a scene stream, so reading is
 * checked against what was saved. The current handler, the platform subdirectory, the file stream
 * factory and the placeholder layout are shared by the whole process, so a test that changes one
 * puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ImageTestSupport.h"
#include "NifTestSupport.h"
#include "engine/main/NiBufferedFile.h"
#include "engine/main/NiImageHandler.h"
#include "engine/main/NiImageProcessor.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPlaceholderTextures.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiStringExtraData.h"
#include "engine/main/NiSystem.h"
#include "support/TestSupport.h"

namespace
{
int g_opened = 0;

// Still opens the real file after counting, so reads keep working while this factory is installed.
NiBinaryStream* CountingOpen(const char* path, int mode, std::uint32_t bufferSize)
{
    ++g_opened;
    return new NiBufferedFile(path, mode, bufferSize);
}

// Each root becomes a top-level object, and naming one twice gives two entries. The save is
// checked with EXPECT because ASSERT macros cannot be used in a function that returns a value.
std::string WriteNif(const std::string& name, std::initializer_list<NiObject*> roots)
{
    NiSceneStream stream;
    for (NiObject* root : roots)
        stream.AddTopLevelObject(root);
    const std::string path = testsupport::TempRoot() + "/" + name;
    EXPECT_TRUE(stream.Save(path.c_str()));
    return path;
}

// Bytes count up from the seed and wrap at 256, running on through all levels, which lie one after
// another from the start of level 0. A level count of 0 asks for a mipmap chain.
NiRefPtr<NiPixelData> Filled(std::uint32_t width, std::uint32_t height, const NiPixelLayout& layout,
                             std::uint32_t levels, std::uint8_t seed)
{
    NiRefPtr<NiPixelData> data = new NiPixelData(width, height, layout, levels);
    for (std::uint32_t i = 0; i < data->GetTotalSize(); ++i)
        data->GetPixels(0)[i] = static_cast<std::uint8_t>(seed + i);
    return data;
}
} // namespace

TEST(NiImageHandlerTest, StartUpInstallsTheDefaultHandlerAndLayout)
{
    NiImageHandler* handler = NiImageHandler::GetCurrent();
    ASSERT_NE(nullptr, handler);
    // The cast tells the plain handler from the derived processor, which has to be installed with
    // SetCurrent.
    EXPECT_EQ(nullptr, dynamic_cast<NiImageProcessor*>(handler));
    EXPECT_EQ(NiPixelLayout::Rgba8888, NiPlaceholderTextures::GetLayout());
    EXPECT_EQ(nullptr, NiImageHandler::GetPlatformSubdirectory());
}

TEST(NiImageHandlerTest, DefaultHandlerReadsPixelDataNifsOnly)
{
    NiImageHandler* handler = NiImageHandler::GetCurrent();
    NiRefPtr<NiPixelData> pixels = Filled(8, 4, NiPixelLayout::Rgb888, 0, 1);
    const std::string single = WriteNif("single.nif", {pixels});
    NiRefPtr<NiStringExtraData> text = new NiStringExtraData("x");
    const std::string pair = WriteNif("pair.nif", {pixels, pixels});
    const std::string other = WriteNif("other.nif", {text});

    NiSetFileStreamFactory(&CountingOpen);
    g_opened = 0;
    NiPixelLayout layout;
    bool mipmapped = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // Names with other extensions are turned down without opening anything, so the count stays at
    // 0.
    EXPECT_FALSE(handler->ReadImageFileInfo("picture.tga", layout, mipmapped, width, height));
    EXPECT_EQ(nullptr, handler->ReadImageFile("picture.png", nullptr));
    EXPECT_EQ(0, g_opened);
    ASSERT_TRUE(handler->ReadImageFileInfo(single.c_str(), layout, mipmapped, width, height));
    EXPECT_EQ(1, g_opened);
    // Back to the normal way of opening files before the remaining reads, which are not counted.
    NiSetFileStreamFactory(nullptr);
    EXPECT_EQ(8u, width);
    EXPECT_EQ(4u, height);
    EXPECT_EQ(NiPixelLayout::Rgb888, layout);
    EXPECT_TRUE(mipmapped);

    NiRefPtr<NiPixelData> read = handler->ReadImageFile(single.c_str(), nullptr);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsEqual(pixels));
    // A file qualifies only with a single top-level object that is pixel data; two objects,
    // another type or no file at all each give null.
    EXPECT_EQ(nullptr, handler->ReadImageFile(pair.c_str(), nullptr));
    EXPECT_EQ(nullptr, handler->ReadImageFile(other.c_str(), nullptr));
    EXPECT_EQ(nullptr, handler->ReadImageFile("missing.nif", nullptr));
}

TEST(NiImageHandlerTest, DefaultConversionOnlyCopies)
{
    NiImageHandler handler;
    NiRefPtr<NiPixelData> source = Filled(4, 4, NiPixelLayout::Pal8, 0, 3);
    source->SetPalette(new NiPalette(false, 2, nullptr));
    EXPECT_TRUE(handler.CanConvertPixelData(NiPixelLayout::Pal8, NiPixelLayout::Pal8));
    EXPECT_FALSE(handler.CanConvertPixelData(NiPixelLayout::Pal8, NiPixelLayout::Rgb888));
    EXPECT_EQ(nullptr, handler.ConvertPixelData(*source, NiPixelLayout::Rgb888, nullptr, false));
    // Source and destination are the same object here and the layout already fits, so that object
    // is returned.
    EXPECT_EQ(source, handler.ConvertPixelData(*source, NiPixelLayout::Pal8, source, false));

    // Another size: a new copy.
    NiRefPtr<NiPixelData> small = new NiPixelData(2, 2, NiPixelLayout::Pal8, 1);
    NiRefPtr<NiPixelData> copy = handler.ConvertPixelData(*source, NiPixelLayout::Pal8, small, false);
    ASSERT_TRUE(copy);
    EXPECT_NE(small, copy);
    EXPECT_TRUE(copy->IsEqual(source));

    // Same size, fewer levels: only those levels, and the palette.
    NiRefPtr<NiPixelData> one = new NiPixelData(4, 4, NiPixelLayout::Pal8, 1);
    // The destination has the right size and layout, so it is filled and returned itself; its
    // single level takes the first 16 bytes of the source.
    EXPECT_EQ(one, handler.ConvertPixelData(*source, NiPixelLayout::Pal8, one, false));
    EXPECT_EQ(0, std::memcmp(one->GetPixels(0), source->GetPixels(0), 16));
    ASSERT_TRUE(one->GetPalette());
    EXPECT_TRUE(one->GetPalette()->IsEqual(source->GetPalette()));
    // The palette is copied and not shared, so changing one later leaves the other alone.
    EXPECT_NE(source->GetPalette(), one->GetPalette());
}

TEST(NiImageHandlerTest, PlatformFileNames)
{
    struct Case
    {
        const char* subdirectory;
        const char* path;
        const char* expected;
    };
    // The subdirectory goes in after the last separator, whether slash or backslash, and is always
    // joined to the file name with a backslash. A path without a separator simply gets it in
    // front.
    const Case cases[] = {
        {nullptr, "data\\wood.dds", "data\\wood.dds"},
        {"pc", "data\\wood.dds", "data\\pc\\wood.dds"},
        {"pc", "data/wood.dds", "data/pc\\wood.dds"},
        {"pc", "wood.dds", "pc\\wood.dds"},
        {"pc", "C:\\a\\b\\wood.dds", "C:\\a\\b\\pc\\wood.dds"},
        {"", "data\\wood.dds", "data\\wood.dds"},
    };
    for (const Case& c : cases)
    {
        NiImageHandler::SetPlatformSubdirectory(c.subdirectory);
        char* name = NiImageHandler::MakePlatformFileName(c.path);
        EXPECT_STREQ(c.expected, name) << c.path;
        // The name is a new array owned by the caller, even when the path came back unchanged.
        delete[] name;
    }

    // Replacing the handler keeps the subdirectory.
    NiImageHandler::SetPlatformSubdirectory("pc");
    // Holding a reference keeps the original handler alive while another one is current, so it can
    // be put back.
    NiRefPtr<NiImageHandler> original = NiImageHandler::GetCurrent();
    NiImageHandler::SetCurrent(new NiImageProcessor);
    NiImageHandler::SetCurrent(original);
    EXPECT_STREQ("pc", NiImageHandler::GetPlatformSubdirectory());
    NiImageHandler::SetPlatformSubdirectory(nullptr);
}

TEST(NiImageHandlerTest, PlaceholderImages)
{
    EXPECT_EQ(nullptr, NiPlaceholderTextures::Get(nullptr, 0x80000007u));
    EXPECT_EQ(nullptr, NiPlaceholderTextures::Get(nullptr, 5));
    NiPixelData* same = NiPlaceholderTextures::Get(nullptr, 0x80000005u);
    // The second request returns the very same object, so images are built once and then kept.
    EXPECT_EQ(same, NiPlaceholderTextures::Get(nullptr, 0x80000005u));

    NiRefPtr<NiPixelData> checker = NiPlaceholderTextures::Get(nullptr, 0x80000001u);
    ASSERT_TRUE(checker);
    EXPECT_EQ(8u, checker->GetWidth(0));
    EXPECT_EQ(1u, checker->GetLevelCount());
    // The four probes sit in different quarters of the 8 x 8 image: (0, 0) and (7, 7) are blue,
    // (4, 3) and (3, 4) yellow, so the squares are four pixels wide.
    const std::uint8_t blue[] = {0, 0, 255, 255};
    const std::uint8_t yellow[] = {255, 255, 0, 255};
    EXPECT_EQ(0, std::memcmp(blue, checker->GetPixel(0, 0), 4));
    EXPECT_EQ(0, std::memcmp(blue, checker->GetPixel(7, 7), 4));
    EXPECT_EQ(0, std::memcmp(yellow, checker->GetPixel(4, 3), 4));
    EXPECT_EQ(0, std::memcmp(yellow, checker->GetPixel(3, 4), 4));

    // A new layout empties the cache; images already handed out live on.
    NiPlaceholderTextures::SetLayout(NiImageProcessor::Argb1555);
    NiRefPtr<NiPixelData> high = NiPlaceholderTextures::Get(nullptr, 0x80000001u);
    EXPECT_NE(checker, high);
    EXPECT_EQ(2u, high->GetBytesPerPixel());
    // Opaque blue in 1-5-5-5 is the alpha bit 0x8000 plus 31 for blue, 0x801F, stored low byte
    // first.
    EXPECT_EQ(0x801Fu, std::uint32_t(high->GetPixel(0, 0)[0] | high->GetPixel(0, 0)[1] << 8));
    EXPECT_EQ(4u, checker->GetBytesPerPixel());
    // Other tests expect the start-up layout, so it is restored here.
    NiPlaceholderTextures::SetLayout(NiPixelLayout::Rgba8888);
}
