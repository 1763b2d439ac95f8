/*
 * Compares the scene and image files under the build folder's data/cast with what the envgen
 * builders produce, then checks that the content has the shapes and colours other code relies on.
 * The file tests share one pattern: ReadCast fetches the bytes, the builder makes the same asset
 * in memory, and the two must match before the engine's own readers parse the file. Pixel tests go
 * through TgaPixel, which decodes the raw TGA bytes itself and needs no reader. The fixture starts
 * the engine once for its whole suite; the terrain test works on plain numbers and runs without
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/animation/NiAnimation.h"
#include "engine/main/Engine.h"
#include "engine/main/NiMemoryStream.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTargaFileReader.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiParticle.h"
#include "engine/particles/NiParticleSystem.h"
#include "engine/main/NiTriShapeData.h"
#include "tools/envgen/EnvBuilders.h"

namespace
{
// A file that cannot be opened comes back as an empty vector, not as an error, so a missing asset
// shows up as a failed comparison or load in the caller.
std::vector<std::uint8_t> ReadCast(const std::string& folder, const std::string& name)
{
    // ReadCast("particle", "bolt.tga") reads data/cast/particle/bolt.tga below the build folder.
    std::ifstream file(std::string(SKYROUTE_BINARY_DIR) + "/data/cast/" + folder + "/" + name,
                       std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::uint8_t> ReadGround(const std::string& name)
{
    return ReadCast("ground", name);
}

// Red, green, blue, alpha of a pixel of a TGA file written rows from the top.
std::array<int, 4> TgaPixel(const std::vector<std::uint8_t>& tga, int x, int y)
{
    // The width is stored low byte first: 256 is the bytes 0 and 1, giving 0 | (1 << 8). The
    // header is read by index with no length check, so the caller must pass a complete image and
    // an x and y inside it.
    const int width = tga[12] | (tga[13] << 8);
    // 24 bits per pixel give 3 channels, 32 give 4.
    const int channels = tga[16] / 8;
    // Pixels start right after the 18-byte header, so this holds only for uncompressed images with
    // no ID field or palette. In a 24-bit image 128 wide, pixel (5, 2) is at 18 + (2 * 128 + 5) *
    // 3 = 801.
    const std::size_t at = 18 + static_cast<std::size_t>((y * width + x) * channels);
    // TGA stores blue first, so the first three bytes are swapped round. An image without an alpha
    // channel reads as opaque.
    return {tga[at + 2], tga[at + 1], tga[at], channels == 4 ? tga[at + 3] : 255};
}

// Startup and shutdown belong to the suite, not to each test, so the tests share one running
// engine and must not leave changes in it.
class EnvGenTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The weather effects load with the particle classes.
        NiAnimation::RegisterLibrary();
        NiParticle::RegisterLibrary();
        EngineStartup();
    }
    static void TearDownTestSuite() { EngineShutdown(); }
};
} // namespace

TEST_F(EnvGenTest, EveryImageIsWrittenAsBuiltAndReadsAs64By64)
{
    // The images are small enough to compare byte for byte, so a changed builder fails here until
    // the files are generated again.
    for (const envgen::GroundImage& image : envgen::GetGroundImages())
    {
        const std::vector<std::uint8_t> bytes = ReadGround(std::string(image.m_pcName) + ".tga");
        EXPECT_EQ(bytes, envgen::BuildImage(image)) << image.m_pcName;
        NiMemoryStream stream(bytes.data(), bytes.size());
        NiRefPtr<NiTargaFileReader> reader = new NiTargaFileReader;
        NiRefPtr<NiPixelData> pixels = reader->ReadFile(stream, nullptr);
        // An ASSERT leaves the test at once, which keeps the lines below from using a null
        // pointer.
        ASSERT_NE(pixels, nullptr) << image.m_pcName;
        EXPECT_EQ(pixels->GetWidth(), 64u);
        EXPECT_EQ(pixels->GetHeight(), 64u);
    }
}

TEST_F(EnvGenTest, SurfaceHuesAreFarApartAndNormalMapsPointOutward)
{
    const std::vector<envgen::GroundImage>& images = envgen::GetGroundImages();
    // The loops below index the first kSurfaceCount entries as the surfaces, so these must exist
    // and come before the normal maps in the list.
    ASSERT_GE(images.size(), envgen::kSurfaceCount);
    for (std::size_t a = 0; a < envgen::kSurfaceCount; ++a)
    {
        ASSERT_FALSE(images[a].m_bNormalMap) << images[a].m_pcName;
        for (std::size_t b = a + 1; b < envgen::kSurfaceCount; ++b)
        {
            // The widest difference over the three channels decides: (100, 50, 20) and (110, 80,
            // 25) differ by 10, 30 and 5, so 30 counts and the pair passes. One clearly different
            // channel is enough to tell two surfaces apart.
            int widest = 0;
            for (int c = 0; c < 3; ++c)
                widest = std::max(widest, std::abs(images[a].m_rgb[c] - images[b].m_rgb[c]));
            // Two probes of +-8 never meet.
            EXPECT_GT(widest, 16) << images[a].m_pcName << " and " << images[b].m_pcName;
        }
    }
    for (const envgen::GroundImage& image : images)
    {
        if (!image.m_bNormalMap)
            continue;
        // The loop below starts after the header and steps three bytes, landing on the blue byte
        // of each pixel. That relies on normal maps being 24-bit; a fourth channel would shift the
        // probe onto other colours.
        const std::vector<std::uint8_t> bytes = envgen::BuildImage(image);
        // Blue (the outward axis) leads in every pixel.
        for (std::size_t at = 18; at + 2 < bytes.size(); at += 3)
            ASSERT_GT(bytes[at], 200) << image.m_pcName << " byte " << at;
    }
}

TEST_F(EnvGenTest, TheSheetHoldsOneTexturedQuadPerSurfaceInListOrder)
{
    NiSceneStream stream;
    const std::vector<std::uint8_t> bytes = ReadGround(envgen::kSheetFileName);
    ASSERT_TRUE(stream.Load(bytes.data(), bytes.size())) << stream.GetErrorText();
    ASSERT_EQ(stream.GetTopLevelObjectCount(), 1u);
    auto* sheet = NiDynamicCast<NiNode>(stream.GetTopLevelObject(0));
    ASSERT_NE(sheet, nullptr);
    // Compares the loaded scene with a freshly built one, so what saving and loading must preserve
    // is covered as far as IsEqual looks; the loop below then checks the names one by one.
    EXPECT_TRUE(sheet->IsEqual(envgen::BuildSurfaceSheet().Get()));
    // Child i stands for ground image i, so the counts must agree before the loop indexes both.
    ASSERT_EQ(sheet->GetArrayCount(), envgen::kSurfaceCount);
    for (std::size_t i = 0; i < envgen::kSurfaceCount; ++i)
    {
        const char* name = envgen::GetGroundImages()[i].m_pcName;
        auto* quad = NiDynamicCast<NiTriShape>(sheet->GetAt(static_cast<std::uint32_t>(i)));
        ASSERT_NE(quad, nullptr);
        EXPECT_STREQ(quad->GetName(), name);
        auto* texturing = static_cast<NiTexturingProperty*>(quad->GetProperty(NiProperty::TEXTURING));
        ASSERT_NE(texturing, nullptr);
        auto* texture = static_cast<const NiSourceTexture*>(texturing->GetBaseMap()->GetTexture());
        // The texture is named without a folder, so whoever loads the sheet has to find the image
        // by its bare file name.
        EXPECT_EQ(std::string(texture->GetFileName()), std::string(name) + ".tga");
    }
}

TEST_F(EnvGenTest, WeatherEffectsAreWrittenAsBuiltWithTheirOwnEmitter)
{
    for (const envgen::WeatherEffect& effect : envgen::GetWeatherEffects())
    {
        const std::vector<std::uint8_t> bytes = ReadCast("particle", std::string(effect.m_pcName) + ".nif");
        NiSceneStream stream;
        ASSERT_TRUE(stream.Load(bytes.data(), bytes.size())) << effect.m_pcName << ": " << stream.GetErrorText();
        ASSERT_EQ(stream.GetTopLevelObjectCount(), 1u);
        auto* root = NiDynamicCast<NiNode>(stream.GetTopLevelObject(0));
        ASSERT_NE(root, nullptr) << effect.m_pcName;
        EXPECT_TRUE(root->IsEqual(envgen::BuildWeatherEffect(effect).Get())) << effect.m_pcName;
        // The particle system has to be the root's first child; another kind of object there makes
        // the cast return null and ends the test.
        auto* system = NiDynamicCast<NiParticleSystem>(root->GetAt(0));
        ASSERT_NE(system, nullptr) << effect.m_pcName;
        EXPECT_TRUE(system->GetWorldSpace());
        EXPECT_NE(system->GetModifierByName("Emitter"), nullptr);
        // The loaded particle data must have room for exactly the number of particles the effect
        // declares.
        EXPECT_EQ(system->GetPSysData()->GetVertexCount(), effect.m_usCapacity);
    }
}

TEST_F(EnvGenTest, CastImagesAreWrittenAsBuiltIntoTheirFolders)
{
    // One row per image, with its width as edge. Heights are not in the table, because only a few
    // images are not square; they are worked out in the loop.
    struct Expected
    {
        const char* folder;
        const char* name;
        std::uint32_t edge;
        std::uint32_t bits;
    };
    // Rows are matched with GetCastImages() by position, so an image added, removed or moved there
    // needs the same change here. The name lightray appears twice, once for each folder it is
    // written to.
    const Expected expected[] = {{"environment", "panorama", 256, 32},  {"environment", "cloud1", 128, 32},
                                 {"environment", "cloud2", 128, 32},    {"environment", "cloudmask", 64, 32},
                                 {"environment", "Flare0", 64, 24},     {"environment", "Flare1", 64, 24},
                                 {"environment", "Flare2", 64, 24},     {"environment", "skydome", 64, 24},
                                 {"environment", "caust00", 128, 24}, {"environment", "caust01", 128, 24},
                                 {"environment", "caust02", 128, 24}, {"environment", "caust03", 128, 24},
                                 {"special", "layer_mask", 64, 32},   {"system", "cursor", 256, 32},
                                 {"particle", "bolt", 32, 32},
                                 {"environment", "w_normal", 128, 24}, {"environment", "water_n1", 128, 24},
                                 {"environment", "water_n2", 128, 24}, {"environment", "decals", 512, 32},
                                 {"environment", "lightray", 16, 32}, {"indicationobject", "lightray", 16, 32}};
    const std::vector<envgen::CastImage>& images = envgen::GetCastImages();
    ASSERT_EQ(images.size(), std::size(expected));
    for (std::size_t i = 0; i < images.size(); ++i)
    {
        const Expected& e = expected[i];
        EXPECT_STREQ(images[i].m_pcFolder, e.folder);
        EXPECT_STREQ(images[i].m_pcName, e.name);
        const std::vector<std::uint8_t> bytes = ReadCast(e.folder, std::string(e.name) + ".tga");
        // Some images share a builder function and differ only by the argument, so both must be
        // taken from the same entry.
        EXPECT_EQ(bytes, images[i].m_pfnBuild(images[i].m_iArgument)) << e.name;
        NiMemoryStream stream(bytes.data(), bytes.size());
        NiRefPtr<NiTargaFileReader> reader = new NiTargaFileReader;
        NiRefPtr<NiPixelData> pixels = reader->ReadFile(stream, nullptr);
        ASSERT_NE(pixels, nullptr) << e.name;
        EXPECT_EQ(pixels->GetWidth(), e.edge) << e.name;
        const std::string name(e.name);
        // The exceptions to square: panorama is 256 by 64, decals 512 by 128 and both lightray
        // images 16 by 128.
        const std::uint32_t height = name == "panorama" ? 64u : name == "decals" || name == "lightray" ? 128u : e.edge;
        EXPECT_EQ(pixels->GetHeight(), height) << e.name;
        EXPECT_EQ(pixels->GetLayout().GetBitsPerPixel(), e.bits) << e.name;
    }
}

// The water's normal maps hold unit normals leaning off the vertical, tile across their
// edges, and differ from one another.
TEST_F(EnvGenTest, WaterNormalMapsTileWithUnitNormals)
{
    std::vector<std::vector<std::uint8_t>> maps;
    // rfind with position 0 can match only at the start, so this is a prefix test: it takes
    // water_n1 and water_n2 along with w_normal.
    for (const envgen::CastImage& image : envgen::GetCastImages())
        if (std::string(image.m_pcName) == "w_normal" || std::string(image.m_pcName).rfind("water_n", 0) == 0)
            maps.push_back(image.m_pfnBuild(image.m_iArgument));
    ASSERT_EQ(maps.size(), 3u);
    for (std::size_t m = 0; m < maps.size(); ++m)
    {
        // Holds the smallest z found. It starts at 1, a normal pointing straight out, so a flat
        // map leaves it near 1 and fails the 0.95 limit below.
        float steepest = 1.0f;
        for (int y = 0; y < 128; y += 5)
            for (int x = 0; x < 128; x += 5)
            {
                const std::array<int, 4> rgb = TgaPixel(maps[m], x, y);
                // Maps a byte from 0..255 to -1..1: 0 becomes -1, 255 becomes 1 and 128 about
                // 0.004. The pixel (128, 128, 255) is therefore very nearly (0, 0, 1).
                const float n[3] = {rgb[0] / 127.5f - 1.0f, rgb[1] / 127.5f - 1.0f, rgb[2] / 127.5f - 1.0f};
                // The tolerance leaves room for rounding each component to 8 bits.
                EXPECT_NEAR(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1.0f, 0.03f) << m;
                steepest = std::min(steepest, n[2]);
            }
        // Together the limits ask that the steepest sampled normal lean between about 18 and 73
        // degrees off the vertical: visible waves, but no walls.
        EXPECT_LT(steepest, 0.95f) << m;
        EXPECT_GT(steepest, 0.3f) << m;
        // Across the edge a row steps no further than anywhere inside it.
        for (int y = 0; y < 128; y += 7)
            for (int channel = 0; channel < 2; ++channel)
            {
                // The largest step between neighbours within the row sets the limit for the step
                // from column 127 back to column 0. If the row's largest step is 9, a seam of 10
                // passes and one of 11 fails. Red and green are checked, as they carry the lean.
                int inside = 0;
                for (int x = 0; x + 1 < 128; ++x)
                    inside = std::max(inside, std::abs(TgaPixel(maps[m], x + 1, y)[channel] -
                                                       TgaPixel(maps[m], x, y)[channel]));
                EXPECT_LE(std::abs(TgaPixel(maps[m], 0, y)[channel] - TgaPixel(maps[m], 127, y)[channel]), inside + 1)
                    << m;
            }
        // The index wraps, so three maps are compared as 0-1, 1-2 and 2-0, which covers every
        // pair.
        EXPECT_NE(maps[m], maps[(m + 1) % maps.size()]) << m;
    }
}

// Every caustics frame has light ridges and dark ground, and each differs from the next.
TEST_F(EnvGenTest, CausticFramesAreDistinctLightNetworks)
{
    std::vector<std::vector<std::uint8_t>> frames;
    for (const envgen::CastImage& image : envgen::GetCastImages())
        if (std::string(image.m_pcName).rfind("caust", 0) == 0)
            frames.push_back(image.m_pfnBuild(image.m_iArgument));
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(envgen::kCausticFrames));
    for (std::size_t f = 0; f < frames.size(); ++f)
    {
        // Both start at the opposite extreme, so the first sample replaces them; a frame of one
        // even colour cannot pass both limits below.
        int darkest = 255;
        int brightest = 0;
        for (int y = 0; y < 128; y += 3)
            for (int x = 0; x < 128; x += 3)
            {
                const int blue = TgaPixel(frames[f], x, y)[2];
                darkest = std::min(darkest, blue);
                brightest = std::max(brightest, blue);
            }
        EXPECT_LT(darkest, 90) << f;
        EXPECT_GT(brightest, 200) << f;
        // The last frame is compared with the first as well, so a cycle through the frames has no
        // repeated step where it starts over.
        EXPECT_NE(frames[f], frames[(f + 1) % frames.size()]) << f;
    }
}

// The mask is covered where the cell layer's marked vertices take their coordinates and
// clear where the unmarked ones do (a sample of each quadrant's corners and edges).
TEST_F(EnvGenTest, LayerMaskCoversWhereMarkedVerticesSample)
{
    struct Sample
    {
        float u, v;
        bool covered;
    };
    // u and v are fractions of the mask's width and height, with v growing downwards as the rows
    // do.
    const Sample samples[] = {
        {0.45f, 0.45f, true},  {0.95f, 0.45f, true},  {0.45f, 0.95f, true},  {0.95f, 0.55f, true},
        {0.55f, 0.95f, true},  {0.5f, 0.5f, true},    {0.55f, 0.45f, true},  {0.45f, 0.55f, true},
        {0.05f, 0.45f, false}, {0.45f, 0.05f, false}, {0.95f, 0.05f, false}, {0.55f, 0.05f, false},
        {0.05f, 0.95f, false}, {0.05f, 0.55f, false}, {0.95f, 0.95f, false}, {0.0f, 0.0f, false}};
    const std::vector<std::uint8_t> mask = ReadCast("special", "layer_mask.tga");
    // A missing file comes back empty, and TgaPixel would then index past its end.
    ASSERT_GT(mask.size(), 18u);
    for (const Sample& s : samples)
    {
        // The value is checked twice: here as the function computes it, then below as the alpha
        // stored in the file, so a correct function with an outdated file still fails.
        const std::uint8_t value = envgen::GetLayerMaskValue(s.u, s.v);
        if (s.covered)
            EXPECT_GT(value, 200) << s.u << ", " << s.v;
        else
            EXPECT_LT(value, 60) << s.u << ", " << s.v;
        // 0.95 * 64 is 60.8, so the sample reads pixel 60. The min keeps a coordinate of 1.0,
        // which would give 64, on the last pixel.
        const int x = std::min(63, static_cast<int>(s.u * 64));
        const int y = std::min(63, static_cast<int>(s.v * 64));
        // A stored pixel stands for a 64th of the mask, not for the exact point sampled, so near
        // the mask's soft edges the two may differ a little.
        EXPECT_NEAR(TgaPixel(mask, x, y)[3], value, 24) << s.u << ", " << s.v;
    }
}

// Image 13's cell holds the arrow with its tip on the hot spot; its neighbours are opaque
// cells of other colours.
TEST_F(EnvGenTest, CursorSheetCellShowsTheArrowAtItsHotSpot)
{
    const std::vector<std::uint8_t> sheet = ReadCast("system", "cursor.tga");
    // The exact size, 262162 bytes, ensures that the probes below stay inside the data.
    ASSERT_EQ(sheet.size(), 18u + 256u * 256u * 4u);
    const int cx = envgen::kCursorCellX;
    const int cy = envgen::kCursorCellY;
    // The sheet is a grid of 32-pixel cells, eight to a row: image 13 is in column 5 of row 1, so
    // its cell starts at (160, 32).
    EXPECT_EQ(cx, (envgen::kCursorImage % 8) * 32);
    EXPECT_EQ(cy, (envgen::kCursorImage / 8) * 32);
    const int hx = cx + envgen::kCursorHotSpotX;
    const int hy = cy + envgen::kCursorHotSpotY;
    EXPECT_EQ(TgaPixel(sheet, hx, hy)[3], 255) << "the tip";
    EXPECT_EQ(TgaPixel(sheet, hx, hy - 1)[3], 0) << "above the tip";
    EXPECT_EQ(TgaPixel(sheet, hx - 1, hy + 4)[3], 0) << "left of the arrow";
    // A point well inside the arrow, away from its border, so it has the plain fill colour.
    const std::array<int, 4> fill = TgaPixel(sheet, hx + 3, hy + 12);
    EXPECT_EQ(fill, (std::array<int, 4>{envgen::kCursorArrowRgb[0], envgen::kCursorArrowRgb[1],
                                        envgen::kCursorArrowRgb[2], 255}));
    EXPECT_EQ(TgaPixel(sheet, cx + 31, cy + 31)[3], 0) << "the cell's far corner";
    // The middles of the cells to the left, to the right and above. For a cell at (160, 32) these
    // are (144, 48), (208, 48) and (176, 16).
    for (const auto& [x, y] :
         {std::pair{cx - 16, cy + 16}, std::pair{cx + 48, cy + 16}, std::pair{cx + 16, cy - 16}})
    {
        const std::array<int, 4> other = TgaPixel(sheet, x, y);
        EXPECT_EQ(other[3], 255) << x << ", " << y;
        // Comparing red alone is stricter than comparing whole colours: a neighbour must differ in
        // that channel.
        EXPECT_NE(other[0], fill[0]) << x << ", " << y;
    }
}

// The picture tools' terrain: each surface where its probes look, and rock only where the
// ground is steep.
TEST(SampleTerrain, SurfacesLieWhereTheProbesLook)
{
    const envgen::SampleTerrain terrain = envgen::BuildSampleTerrain();
    // Heights form a square grid with one value per vertex.
    ASSERT_EQ(terrain.m_afHeights.size(), std::size_t(terrain.m_iVertices * terrain.m_iVertices));
    // Vertices are 50 units apart and the division is cut to a whole number, so (2500, 750) is
    // vertex (50, 15).
    const auto at = [&](float x, float y) { return std::pair<int, int>(int(x / 50.0f), int(y / 50.0f)); };
    const struct
    {
        float x, y;
        envgen::SampleTerrain::Surface surface;
    } cases[] = {{envgen::kHillCentre[0], envgen::kHillCentre[1], envgen::SampleTerrain::kSnow},
                 {envgen::kHillCentre[0] + 400.0f, envgen::kHillCentre[1], envgen::SampleTerrain::kRock},
                 {2500.0f, 750.0f, envgen::SampleTerrain::kRunway},
                 {3000.0f, 2500.0f, envgen::SampleTerrain::kLawn},
                 {100.0f, 100.0f, envgen::SampleTerrain::kLawn}};
    for (const auto& c : cases)
    {
        const auto [x, y] = at(c.x, c.y);
        EXPECT_EQ(terrain.SurfaceAt(x, y), c.surface) << c.x << ", " << c.y;
    }
    // The hill's full height must fall exactly on a vertex; if the centre lay between vertices,
    // the truncated index would read a lower point.
    EXPECT_FLOAT_EQ(terrain.Height(at(envgen::kHillCentre[0], envgen::kHillCentre[1]).first,
                                   at(envgen::kHillCentre[0], envgen::kHillCentre[1]).second),
                    envgen::kHillHeight);
    // The border vertices are left out because the slope needs a neighbour on both sides.
    for (int y = 1; y + 1 < terrain.m_iVertices; ++y)
        for (int x = 1; x + 1 < terrain.m_iVertices; ++x)
            if (terrain.SurfaceAt(x, y) == envgen::SampleTerrain::kRock)
            {
                // The two neighbours are 100 units apart, so a difference of 120 in height is a
                // slope of 1.2.
                const float dx = (terrain.Height(x + 1, y) - terrain.Height(x - 1, y)) / 100.0f;
                const float dy = (terrain.Height(x, y + 1) - terrain.Height(x, y - 1)) / 100.0f;
                // This checks one direction only: rock must be steep, but steep ground that is not
                // rock passes.
                EXPECT_GT(std::sqrt(dx * dx + dy * dy), 0.3f) << x << ", " << y;
            }
}

// The sky's scenes load as built, a dome over the origin and a low band around it; the cloud
// layers tile and differ, the mask fades from the middle, the first flare glows at its centre.
TEST_F(EnvGenTest, SkyScenesAndImagesHoldTheirShapes)
{
    for (const envgen::CastScene& scene : envgen::GetCastScenes())
    {
        const std::vector<std::uint8_t> bytes = ReadCast(scene.m_pcFolder, std::string(scene.m_pcName) + ".nif");
        NiSceneStream stream;
        ASSERT_TRUE(stream.Load(bytes.data(), bytes.size())) << scene.m_pcName;
        auto* root = NiDynamicCast<NiNode>(stream.GetTopLevelObject(0));
        ASSERT_NE(root, nullptr) << scene.m_pcName;
        EXPECT_TRUE(root->IsEqual(scene.m_pfnBuild().Get())) << scene.m_pcName;
        auto* shape = NiDynamicCast<NiTriShape>(root->GetAt(0));
        ASSERT_NE(shape, nullptr) << scene.m_pcName;
        // The starting values are opposite extremes for vertices expected within -1 to 1, so real
        // vertices replace them.
        float lowest = 1.0f, highest = -1.0f, widest = 0.0f;
        const NiPoint3* v = shape->GetModelData()->GetVertices();
        for (std::uint16_t i = 0; i < shape->GetModelData()->GetVertexCount(); ++i)
        {
            lowest = std::min(lowest, v[i].z);
            highest = std::max(highest, v[i].z);
            // The distance from the vertical axis through the origin. Both scenes have a radius of
            // 1, so their size in a world is left to whoever scales them.
            widest = std::max(widest, std::sqrt(v[i].x * v[i].x + v[i].y * v[i].y));
        }
        EXPECT_NEAR(widest, 1.0f, 1e-5f) << scene.m_pcName;
        const bool dome = std::string(scene.m_pcName) == "skydome";
        // The dome runs from the horizon at 0 up to 1; the panorama is a band between its foot and
        // top constants.
        EXPECT_NEAR(lowest, dome ? 0.0f : envgen::kPanoramaFoot, 1e-5f) << scene.m_pcName;
        EXPECT_NEAR(highest, dome ? 1.0f : envgen::kPanoramaTop, 1e-5f) << scene.m_pcName;
    }

    std::map<std::string, std::vector<std::uint8_t>> images;
    // The key is the name without its folder, so the two lightray images share one entry and the
    // later one stays. The images used below have names of their own.
    for (const envgen::CastImage& image : envgen::GetCastImages())
        images[image.m_pcName] = image.m_pfnBuild(image.m_iArgument);
    // The reference stays valid through the later lookups, since a std::map does not move its
    // elements.
    const auto& cloud1 = images["cloud1"];
    EXPECT_NE(cloud1, images["cloud2"]);
    int covered = 0;
    for (int i = 0; i < 128; ++i)
    {
        EXPECT_NEAR(TgaPixel(cloud1, 0, i)[3], TgaPixel(cloud1, 127, i)[3], 24) << "tiles across, row " << i;
        // Counts along the diagonal, so the limits below reject a layer that is almost empty or
        // almost solid.
        covered += TgaPixel(cloud1, i, i)[3] > 128 ? 1 : 0;
    }
    EXPECT_GT(covered, 8);
    EXPECT_LT(covered, 120);
    EXPECT_GT(TgaPixel(images["cloudmask"], 32, 32)[3], 240);
    EXPECT_EQ(TgaPixel(images["cloudmask"], 0, 0)[3], 0);
    EXPECT_GT(TgaPixel(images["Flare0"], 32, 32)[0], 240);
    EXPECT_EQ(TgaPixel(images["Flare0"], 0, 0)[0], 0);
    // The panorama's skyline: hills opaque at the foot, clear sky at the top.
    EXPECT_EQ(TgaPixel(images["panorama"], 100, 63)[3], 255);
    // Rows run from the top, so of the panorama's 64 rows 0 is the sky's edge and 63 the foot.
    EXPECT_EQ(TgaPixel(images["panorama"], 100, 0)[3], 0);
}

// The bolt's strip: clear at its left and right edges, brightest and most opaque in the
// middle, the same in every row.
TEST_F(EnvGenTest, TheBoltStripGlowsInTheMiddleAndFadesAtItsEdges)
{
    const std::vector<std::uint8_t> bolt = ReadCast("particle", "bolt.tga");
    // The first row, one inside and the last stand for all of them.
    for (int y : {0, 13, 31})
    {
        EXPECT_EQ(TgaPixel(bolt, 0, y)[3], 0) << y;
        EXPECT_EQ(TgaPixel(bolt, 31, y)[3], 0) << y;
        EXPECT_GT(TgaPixel(bolt, 15, y)[3], 230) << y;
        // The strip is 32 pixels wide, so its centre falls between columns 15 and 16; both must
        // match in colour and alpha.
        EXPECT_EQ(TgaPixel(bolt, 16, y), TgaPixel(bolt, 15, y)) << y;
        EXPECT_GT(TgaPixel(bolt, 15, y)[0], TgaPixel(bolt, 4, y)[0]) << y;
    }
}
