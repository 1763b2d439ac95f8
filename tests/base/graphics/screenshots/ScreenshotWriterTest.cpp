/*
 * Drives the screenshot writer against a recording Direct3D 9 device and checks the files that
 * land on disk. A test paints the back buffer with clears, hands that surface to the writer either
 * directly or through its queue, then decodes the result into packed RGB and compares single
 * pixels. Queued writes run on a worker that stays at a gate until Resume, a device loss or the
 * writer's destruction, so those tests check idleness and file existence around each of these
 * events. Renderer, back buffer and writer depend on one another and are torn down in the reverse
 * order of their making. The parameter defaults are tested apart, on a data tree without this
 * device setup.
 */
#include <gtest/gtest.h>

#include <jpeglib.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/graphics/ScreenshotWriter.h"
#include "base/utils/StringConversion.h"
#include "engine/dx9renderer/RendererTestSupport.h"
#include "engine/main/NiBmpFileReader.h"
#include "engine/main/NiDdsFileReader.h"
#include "engine/main/NiMemoryStream.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPngFileReader.h"
#include "engine/main/NiTargaFileReader.h"
#include "platform/d3d9/D3D9.h"
#include "tests/base/graphics/ShaderLogCapture.h"
#include "tests/base/terrain/TerrainTestSupport.h"
#include "tests/support/TestSupport.h"

namespace screenshottest
{
namespace
{
// The top byte stays zero because RgbAt and ReadJpg build values without alpha, so a decoded pixel
// can be compared with these directly.
constexpr D3DCOLOR kRed = 0x00FF0000u, kGreen = 0x0000FF00u, kBlue = 0x000000FFu, kGrey = 0x00808080u;

// Each char becomes one wide character with no decoding, so this suits ASCII paths only.
WString Wide(const std::string& text)
{
    return WString(text.begin(), text.end());
}

// 0xRRGGBB of a pixel of what an engine reader made.
std::uint32_t RgbAt(const NiPixelData& pixels, std::uint32_t x, std::uint32_t y)
{
    const NiPixelLayout& layout = pixels.GetLayout();
    const std::uint32_t bytes = layout.GetBytesPerPixel();
    // The pixel's bytes are joined with the lowest address as the lowest byte, which is the order
    // the layout's masks refer to. Bytes 00 00 FF give 0xFF0000, and a red mask of 0xFF0000 then
    // picks out 0xFF.
    std::uint32_t value = 0;
    const std::uint8_t* at = pixels.GetPixels(0) + (std::size_t(y) * pixels.GetWidth(0) + x) * bytes;
    for (std::uint32_t i = 0; i < bytes; ++i)
        value |= std::uint32_t(at[i]) << (8 * i);
    std::uint32_t rgb = 0;
    for (unsigned channel = 0; channel < 3; ++channel)
    {
        // Mask and value are shifted down together until the mask's lowest bit is set. A zero mask
        // skips the loop and gives 0 for that channel. Nothing is scaled up to eight bits, so the
        // result is 0xRRGGBB only for channels eight bits wide.
        std::uint32_t mask = layout.GetMask(channel), part = value & mask;
        while (mask && !(mask & 1))
            mask >>= 1, part >>= 1;
        rgb = rgb << 8 | part;
    }
    return rgb;
}

// The file through the tree's reader of its kind; JPG through libjpeg into 24-bit rows.
struct Picture
{
    // A width of 0 means the file was absent or could not be decoded. At checks no bounds, so
    // tests assert the width before they read a pixel.
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint32_t> rgb;
    std::uint32_t At(std::uint32_t x, std::uint32_t y) const { return rgb[std::size_t(y) * width + x]; }
};

Picture ReadJpg(const std::string& bytes)
{
    Picture picture;
    jpeg_decompress_struct info{};
    jpeg_error_mgr error{};
    // The error manager has to be in place before jpeg_create_decompress, since libjpeg reports
    // through it from that call on.
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK)
    {
        // Reading the header picks a default output colour space, so the choice of RGB must come
        // after it and before decompression starts.
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        picture.width = info.output_width;
        picture.height = info.output_height;
        std::vector<std::uint8_t> row(std::size_t(picture.width) * 3);
        // libjpeg advances output_scanline as rows are delivered. The loop takes every row, which
        // jpeg_finish_decompress requires.
        while (info.output_scanline < info.output_height)
        {
            JSAMPROW rows[1] = {row.data()};
            jpeg_read_scanlines(&info, rows, 1);
            for (std::uint32_t x = 0; x < picture.width; ++x)
                picture.rgb.push_back(std::uint32_t(row[x * 3]) << 16 | row[x * 3 + 1] << 8 | row[x * 3 + 2]);
        }
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    return picture;
}

// The caller names the format; the extension is not looked at. That lets a test decode a .gif file
// as PNG. A missing or empty file and a failed decode both give an empty Picture.
Picture ReadPicture(const std::string& file, ScreenshotWriter::Format format)
{
    const std::string bytes = testsupport::ReadFile(file);
    if (bytes.empty())
        return {};
    if (format == ScreenshotWriter::FORMAT_JPG)
        return ReadJpg(bytes);
    NiRefPtr<NiImageFileReader> reader;
    switch (format)
    {
    case ScreenshotWriter::FORMAT_BMP:
        reader = new NiBmpFileReader;
        break;
    case ScreenshotWriter::FORMAT_TGA:
        reader = new NiTargaFileReader;
        break;
    case ScreenshotWriter::FORMAT_DDS:
        reader = new NiDdsFileReader;
        break;
    default:
        reader = new NiPngFileReader;
    }
    NiMemoryStream stream(bytes.data(), bytes.size());
    NiRefPtr<NiPixelData> pixels = reader->ReadFile(stream, nullptr);
    Picture picture;
    if (!pixels)
        return picture;
    picture.width = pixels->GetWidth(0);
    picture.height = pixels->GetHeight(0);
    // Rows are appended from the top down, left to right, which is the order Picture::At indexes.
    for (std::uint32_t y = 0; y < picture.height; ++y)
        for (std::uint32_t x = 0; x < picture.width; ++x)
            picture.rgb.push_back(RgbAt(*pixels, x, y));
    return picture;
}

// Channels are compared one by one, so a small difference in one cannot borrow from its neighbour.
// With a tolerance of 12, 0xFF against 0xF5 passes (10) and 0xFF against 0xF0 fails (15). A
// tolerance of 0 demands equal RGB.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8)
    {
        const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance)
            return false;
    }
    return true;
}

class Screenshots : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The profile is chosen before any renderer exists, so each device that Start makes uses
        // it.
        rendertest::UseProfile(d3d9::ShaderModel3Profile());
        m_folder = testsupport::MakeTempFolder("screenshots");
    }
    void TearDown() override
    {
        // The writer goes before the renderer: its destructor lets a waiting worker finish, and
        // that should happen while the device still exists.
        m_writer.reset();
        m_renderer = nullptr;
    }
    // A renderer of that back buffer and the writer on it.
    void Start(std::uint32_t width, std::uint32_t height)
    {
        // A test may call Start more than once. The old objects are released from the dependent
        // ones down: writer, surface, then renderer.
        m_writer.reset();
        m_back.reset();
        m_renderer = nullptr;
        rendertest::Arguments arguments;
        arguments.width = width;
        arguments.height = height;
        m_renderer = rendertest::Create(arguments);
        // A failed ASSERT leaves only this helper, so callers wrap Start in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(m_renderer);
        IDirect3DSurface9* back = nullptr;
        ASSERT_EQ(Device().GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
        // GetBackBuffer hands over a counted reference, which m_back now owns.
        m_back.reset(back);
        m_writer = std::make_unique<ScreenshotWriter>();
    }
    RecordingDevice& Device() { return rendertest::DeviceOf(*m_renderer); }
    // Right and bottom are exclusive, so rectangles sharing an edge coordinate tile without
    // overlap.
    void Paint(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, D3DCOLOR colour)
    {
        const D3DRECT rect{left, top, right, bottom};
        Device().Clear(1, &rect, D3DCLEAR_TARGET, colour, 1.0f, 0);
    }
    // Polls up to 1000 times with 5 ms between, about five seconds, so a stuck worker fails the
    // test instead of hanging it.
    bool WaitIdle()
    {
        for (int i = 0; i < 1000; ++i)
        {
            if (m_writer->IsIdle())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // Paths for the writer go without an extension, which it appends itself; paths for reading
    // back include it.
    std::string File(const char* name) const { return m_folder + "/" + name; }

    // Members are destroyed from last to first, so this order also keeps the renderer alive longer
    // than the surface and the writer.
    std::string m_folder;
    NiRefPtr<NiDX9Renderer> m_renderer;
    d3d9::UniquePtr<IDirect3DSurface9> m_back;
    std::unique_ptr<ScreenshotWriter> m_writer;
};

TEST_F(Screenshots, FormatWordsChooseTheFormatAndTheExtension)
{
    ASSERT_NO_FATAL_FAILURE(Start(64, 48));
    const struct
    {
        const char* word;
        ScreenshotWriter::Format format;
        const char16_t* extension;
        std::size_t warnings;
    } cases[] = {
        {"png", ScreenshotWriter::FORMAT_PNG, u".png", 0}, {"JPG", ScreenshotWriter::FORMAT_JPG, u".jpg", 0},
        {"Bmp", ScreenshotWriter::FORMAT_BMP, u".bmp", 0}, {"tga", ScreenshotWriter::FORMAT_TGA, u".tga", 0},
        {"dds", ScreenshotWriter::FORMAT_DDS, u".dds", 0},
        // Another word keeps PNG data under its own extension, and says so once.
        {"gif", ScreenshotWriter::FORMAT_PNG, u".gif", 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.word);
        // A new capture for each word makes the record count below belong to that word alone.
        shadertest::LogCapture log;
        m_writer->SetFormatWord(c.word);
        EXPECT_EQ(m_writer->GetFormat(), c.format);
        EXPECT_TRUE(m_writer->GetExtension() == c.extension);
        // Fatal on purpose, because the check below indexes the first record.
        ASSERT_EQ(log.Console().size(), c.warnings);
        if (c.warnings)
        {
            EXPECT_NE(log.Console()[0].find("gif"), std::string::npos);
        }
    }
    // The gif file holds PNG data.
    Paint(0, 0, 64, 48, kGrey);
    // The writer still holds the last word of the loop, gif, so the name becomes shot.gif.
    ASSERT_TRUE(m_writer->SaveSurface(m_back.get(), Wide(File("shot")), false));
    const Picture png = ReadPicture(File("shot.gif"), ScreenshotWriter::FORMAT_PNG);
    ASSERT_EQ(png.width, 64u);
    EXPECT_EQ(png.At(10, 10), kGrey);
}

// Four quadrants of a 64 × 48 frame come back where they were, within JPG's loss.
TEST_F(Screenshots, EachFormatIsWrittenAndReadBack)
{
    ASSERT_NO_FATAL_FAILURE(Start(64, 48));
    // The frame is painted once and saved five times, so a save that disturbed the back buffer
    // would show in the later formats.
    Paint(0, 0, 32, 24, kRed);
    Paint(32, 0, 64, 24, kGreen);
    Paint(0, 24, 32, 48, kBlue);
    Paint(32, 24, 64, 48, kGrey);
    const struct
    {
        const char* word;
        ScreenshotWriter::Format format;
        int tolerance;
    } cases[] = {{"bmp", ScreenshotWriter::FORMAT_BMP, 0}, {"jpg", ScreenshotWriter::FORMAT_JPG, 12},
                 {"tga", ScreenshotWriter::FORMAT_TGA, 0}, {"png", ScreenshotWriter::FORMAT_PNG, 0},
                 {"dds", ScreenshotWriter::FORMAT_DDS, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.word);
        m_writer->SetFormatWord(c.word);
        // The word serves as file name too, giving bmp.bmp, jpg.jpg and so on, so no case can read
        // another's file.
        ASSERT_TRUE(m_writer->SaveSurface(m_back.get(), Wide(File(c.word)), false));
        const Picture picture = ReadPicture(File(c.word) + "." + c.word, c.format);
        ASSERT_EQ(picture.width, 64u);
        ASSERT_EQ(picture.height, 48u);
        // The sampled points lie at least 16 pixels from the borders between quadrants, away from
        // the colour bleeding JPG causes there.
        EXPECT_TRUE(Near(picture.At(8, 8), kRed, c.tolerance)) << std::hex << picture.At(8, 8);
        EXPECT_TRUE(Near(picture.At(56, 8), kGreen, c.tolerance)) << std::hex << picture.At(56, 8);
        EXPECT_TRUE(Near(picture.At(8, 40), kBlue, c.tolerance)) << std::hex << picture.At(8, 40);
        EXPECT_TRUE(Near(picture.At(56, 40), kGrey, c.tolerance)) << std::hex << picture.At(56, 40);
    }
}

// The thumbnail is the centred square of side min(width, height): nothing of the strips
// outside it shows, and its left half stays left. A frame taller than wide is cut in height.
TEST_F(Screenshots, AThumbnailIsTheFramesCentre)
{
    const struct
    {
        std::uint32_t width, height;
        // For 1280 x 1024 the surplus width is 256, so 128 goes from each side and x runs from 128
        // to 1152. For 600 x 800 the surplus height is 200, so y runs from 100 to 700.
        D3DRECT inside;
    } cases[] = {{1280, 1024, {128, 0, 1152, 1024}}, {600, 800, {0, 100, 600, 700}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        ASSERT_NO_FATAL_FAILURE(Start(c.width, c.height));
        // Red fills the whole frame first and survives only outside the centred square, where it
        // marks pixels that must not appear.
        Paint(0, 0, std::int32_t(c.width), std::int32_t(c.height), kRed);
        const std::int32_t middle = (c.inside.x1 + c.inside.x2) / 2;
        Paint(c.inside.x1, c.inside.y1, middle, c.inside.y2, kBlue);
        Paint(middle, c.inside.y1, c.inside.x2, c.inside.y2, kGreen);
        ASSERT_TRUE(m_writer->SaveSurface(m_back.get(), Wide(File("thumb")), true));
        const Picture thumb = ReadPicture(File("thumb.png"), ScreenshotWriter::FORMAT_PNG);
        // 256 is the writer's default thumbnail size; Start made a new writer, so no earlier
        // setting applies.
        ASSERT_EQ(thumb.width, 256u);
        ASSERT_EQ(thumb.height, 256u);
        for (std::uint32_t i = 0; i < 256; ++i)
        {
            EXPECT_EQ(thumb.At(0, i), kBlue) << "left edge, row " << i;
            EXPECT_EQ(thumb.At(255, i), kGreen) << "right edge, row " << i;
            // The top and bottom rows run across the seam between blue and green, so they are only
            // required not to be red, while the side columns must match exactly.
            EXPECT_NE(thumb.At(i, 0), kRed) << "top edge, column " << i;
            EXPECT_NE(thumb.At(i, 255), kRed) << "bottom edge, column " << i;
        }
    }
}

TEST_F(Screenshots, BadInputGivesFalseOrARecordNeverAFile)
{
    ASSERT_NO_FATAL_FAILURE(Start(64, 48));
    shadertest::LogCapture log;
    EXPECT_FALSE(m_writer->SaveSurface(nullptr, Wide(File("none")), false));
    EXPECT_FALSE(testsupport::Exists(File("none.png")));
    m_writer->QueueSave(Wide(File("none")), nullptr);
    EXPECT_TRUE(m_writer->IsIdle()) << "no worker without source";

    // An unwritable folder: false at once, a record from the worker's join.
    EXPECT_FALSE(m_writer->SaveSurface(m_back.get(), Wide(File("missing/shot")), false));
    // The queued path cannot return the failure to its caller, so the log record is what shows it.
    m_writer->QueueSave(Wide(File("missing/later")), m_back.get());
    // Without opening the gate the worker would keep waiting and WaitIdle would run out.
    m_writer->Resume();
    EXPECT_TRUE(WaitIdle());
    // The null inputs and the direct save above account for one record together; the second is the
    // worker's and names the full path with its extension.
    ASSERT_EQ(log.Console().size(), 2u);
    EXPECT_NE(log.Console()[1].find("missing/later.png"), std::string::npos);

    // Thumbnails of no size or beyond the device's textures are refused without a file.
    for (std::uint32_t size : {0u, 8192u})
    {
        m_writer->SetThumbnailSize(size);
        EXPECT_FALSE(m_writer->SaveSurface(m_back.get(), Wide(File("thumb")), true)) << size;
        EXPECT_FALSE(testsupport::Exists(File("thumb.png"))) << size;
    }
}

// The worker waits at its gate until the screenshot handler opens it; no second one starts
// meanwhile.
TEST_F(Screenshots, AQueuedWriteWaitsForTheGate)
{
    ASSERT_NO_FATAL_FAILURE(Start(64, 48));
    Paint(0, 0, 64, 48, kGreen);
    m_writer->SetFormatWord("tga");
    // The frame's content is captured during this call, before the gate opens, which the green
    // pixel at the end proves.
    m_writer->QueueSave(Wide(File("later")), m_back.get());
    // What the frame shows next is not what is written.
    Paint(0, 0, 64, 48, kRed);
    // This request is dropped rather than held for later: second.tga does not exist even after the
    // first write is done.
    m_writer->QueueSave(Wide(File("second")), m_back.get());
    // Gives a worker that ignored the gate time to write its file, so the absence checked below
    // means something.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(m_writer->IsIdle());
    EXPECT_FALSE(testsupport::Exists(File("later.tga")));

    m_writer->Resume();
    ASSERT_TRUE(WaitIdle());
    const Picture picture = ReadPicture(File("later.tga"), ScreenshotWriter::FORMAT_TGA);
    ASSERT_EQ(picture.width, 64u);
    EXPECT_EQ(picture.At(32, 24), kGreen);
    EXPECT_FALSE(testsupport::Exists(File("second.tga")));
}

// A device loss, or the writer's end, lets a waiting worker through and joins it: nothing
// hangs, and the capture texture comes back after the reset.
TEST_F(Screenshots, ALossOrTheEndReleasesAWaitingWorker)
{
    ASSERT_NO_FATAL_FAILURE(Start(64, 48));
    ASSERT_TRUE(m_writer->GetCaptureTexture());
    m_writer->QueueSave(Wide(File("lost")), m_back.get());
    // True announces the loss. The pending write is completed, not discarded, although Resume was
    // never called, and the capture texture is released.
    EXPECT_TRUE(m_writer->OnDeviceReset(true));
    EXPECT_TRUE(m_writer->IsIdle());
    EXPECT_TRUE(testsupport::Exists(File("lost.png")));
    EXPECT_FALSE(m_writer->GetCaptureTexture());
    m_writer->QueueSave(Wide(File("without")), m_back.get());
    EXPECT_TRUE(m_writer->IsIdle()) << "no capture texture, no worker";
    // False reports the end of the reset, after which the capture texture exists again and
    // queueing works.
    EXPECT_TRUE(m_writer->OnDeviceReset(false));
    EXPECT_TRUE(m_writer->GetCaptureTexture());

    m_writer->QueueSave(Wide(File("end")), m_back.get());
    EXPECT_FALSE(m_writer->IsIdle());
    // The destructor opens the gate and joins the worker, so the file is complete as soon as reset
    // returns.
    m_writer.reset();
    EXPECT_TRUE(testsupport::Exists(File("end.png")));
}

class ScreenshotSettings : public objecttest::DataTreeTest
{
};

TEST_F(ScreenshotSettings, TheParameterSetOrTheDefaults)
{
    // No parameter files have been written yet, so the first writer shows the built-in defaults.
    StartData();
    {
        ScreenshotWriter writer;
        EXPECT_EQ(writer.GetFormat(), ScreenshotWriter::FORMAT_PNG);
        EXPECT_TRUE(writer.GetExtension() == u".png");
        EXPECT_EQ(writer.GetThumbnailSize(), 256u);
    }
    // datatypes.ini declares the type of each key that screenshot.ini then sets.
    WriteData("datatypes.ini", "texturesize = ulong\ntextureformat = string\n");
    WriteData("screenshot.ini", "texturesize = 128\ntextureformat = JPG\n");
    // The data is started again so that the new files count, and a second writer is made to take
    // its settings from them. The word JPG gives a lower-case extension.
    StartData();
    ScreenshotWriter writer;
    EXPECT_EQ(writer.GetFormat(), ScreenshotWriter::FORMAT_JPG);
    EXPECT_TRUE(writer.GetExtension() == u".jpg");
    EXPECT_EQ(writer.GetThumbnailSize(), 128u);
}
} // namespace
} // namespace screenshottest
