#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/d3d9/DeviceChoice.h"
#include "tools/envgen/EnvBuilders.h"
#include "tools/envshot/EnvShot.h"
#include "tools/envshot/SampleGround.h"

namespace envshottest
{
namespace
{
const std::string kData = std::string(SKYROUTE_BINARY_DIR) + "/data";

class EnvShotProbes : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        const bool have = d3d9::UseOpenGL(nullptr, &why);
        d3d9::UseRecordingDevice();
        if (!have)
            GTEST_SKIP() << "no OpenGL 2.1 context: " << why;
    }
    nifshot::Picture Shoot(const envshot::Options& options)
    {
        nifshot::Picture picture;
        std::string error;
        EXPECT_TRUE(envshot::Shoot(options, picture, error)) << error;
        return picture;
    }
};

::testing::AssertionResult Near(const std::uint8_t* got, const std::uint8_t* want, int tolerance)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(got[c]) - int(want[c])) > tolerance)
            return ::testing::AssertionFailure() << "got (" << int(got[0]) << ", " << int(got[1]) << ", "
                                                 << int(got[2]) << ") want (" << int(want[0]) << ", "
                                                 << int(want[1]) << ", " << int(want[2]) << ")";
    return ::testing::AssertionSuccess();
}

// The render cursor shows its sheet cell: the arrow's opaque pixels in the sheet's colours
// with the hot spot under the pointer, the transparent ones showing the picture behind.
TEST_F(EnvShotProbes, CursorQuadShowsItsSheetCell)
{
    envshot::Options options;
    options.dataFolder = kData;
    options.cursor[0] = 100;
    options.cursor[1] = 80;
    const nifshot::Picture withCursor = Shoot(options);
    options.cursor[0] = -1;
    const nifshot::Picture without = Shoot(options);
    ASSERT_EQ(withCursor.width, options.width);
    // Probes at pixels whose sheet neighbours all agree, so that the screen camera's half-pixel
    // convention (one pixel either way on this device) cannot decide a probe.
    auto sheetAt = [](int dx, int dy, std::uint8_t out[4]) {
        envgen::GetCursorSheetPixel(envgen::kCursorCellX + envgen::kCursorHotSpotX + dx,
                                    envgen::kCursorCellY + envgen::kCursorHotSpotY + dy, out);
    };
    int opaque = 0, clear = 0;
    for (int dy = -5; dy < 25; ++dy)
        for (int dx = -9; dx < 21; ++dx)
        {
            std::uint8_t sheet[4];
            sheetAt(dx, dy, sheet);
            bool uniform = true;
            for (int ny = -1; ny <= 1; ++ny)
                for (int nx = -1; nx <= 1; ++nx)
                {
                    std::uint8_t near[4];
                    sheetAt(dx + nx, dy + ny, near);
                    uniform = uniform && near[0] == sheet[0] && near[1] == sheet[1] && near[2] == sheet[2] &&
                              near[3] == sheet[3];
                }
            if (!uniform)
                continue;
            const std::uint32_t x = std::uint32_t(100 + dx), y = std::uint32_t(80 + dy);
            if (sheet[3] == 255)
            {
                EXPECT_TRUE(Near(withCursor.At(x, y), sheet, 8)) << dx << "," << dy;
                ++opaque;
            }
            else if (sheet[3] == 0)
            {
                EXPECT_TRUE(Near(withCursor.At(x, y), without.At(x, y), 8)) << dx << "," << dy;
                ++clear;
            }
        }
    EXPECT_GT(opaque, 10);
    EXPECT_GT(clear, 200);
}

TEST_F(EnvShotProbes, BadArgumentsAndMissingSheetExitNonZero)
{
    const struct
    {
        std::vector<std::string> arguments;
        int code;
    } cases[] = {{{"envshot"}, 2},
                 {{"envshot", "--size", "10"}, 2},
                 {{"envshot", "--camera", "1,2", "out.png"}, 2},
                 {{"envshot", "--sun", "0,0,0", "out.png"}, 2},
                 {{"envshot", "--cursor", "-4,3", "out.png"}, 2},
                 {{"envshot", "--data", kData, "--shadows", "yes", "out.png"}, 2},
                 {{"envshot", "--data", kData, "--bloom", "bright", "out.png"}, 2},
                 {{"envshot", "out.png"}, 2},
                 {{"envshot", "--data", "/nonexistent-data", testing::TempDir() + "/envshot-none.png"}, 1}};
    for (const auto& c : cases)
    {
        std::vector<char*> argv;
        for (const std::string& argument : c.arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        EXPECT_EQ(envshot::Run(int(argv.size()), argv.data()), c.code) << c.arguments.size();
    }
}

// The ground through the viewer's tile shaders: each surface's texel colour under the sun at
// points of the sample terrain whose surface and slope are known, and the hill's shadow.
TEST_F(EnvShotProbes, GroundShowsItsSurfacesLitAndShadowed)
{
    envshot::Options options;
    options.dataFolder = kData;
    // From high above the hill's south side: its shadow falls north-east, towards the back.
    options.camera[0] = 1600.0f, options.camera[1] = 100.0f, options.camera[2] = 4600.0f;
    options.target[0] = 1500.0f, options.target[1] = 2100.0f, options.target[2] = 0.0f;
    const nifshot::Picture sunOnly = Shoot(options);
    options.shadows = true;
    const nifshot::Picture shadowed = Shoot(options);
    ASSERT_EQ(shadowed.width, options.width);

    // Flat ground: lit by the ambient light and the sun's full share along the normal.
    const float* sun = options.sun;
    const float lambert = -sun[2] / std::sqrt(sun[0] * sun[0] + sun[1] * sun[1] + sun[2] * sun[2]);
    const auto litTexel = [&](envgen::SampleTerrain::Surface surface, std::uint8_t out[3]) {
        const envgen::GroundImage& image = envgen::GetGroundImages()[envshot::kGroundSurfaces[surface]];
        for (int c = 0; c < 3; ++c)
            out[c] = std::uint8_t(std::min(255.0f, image.m_rgb[c] * (envshot::kAmbient[c] + lambert)));
    };
    const auto at = [&](const nifshot::Picture& picture, float x, float y, float z) {
        const float world[3] = {x, y, z};
        std::uint32_t px = 0, py = 0;
        EXPECT_TRUE(envshot::Project(options, world, px, py)) << x << "," << y;
        return picture.At(px, py);
    };

    const std::uint8_t* lawn = at(shadowed, 2300.0f, 1300.0f, 0.0f);
    const std::uint8_t* runway = at(shadowed, 2300.0f, 750.0f, 0.0f);
    std::uint8_t want[3];
    litTexel(envgen::SampleTerrain::kLawn, want);
    EXPECT_TRUE(Near(lawn, want, 8)) << "lawn";
    litTexel(envgen::SampleTerrain::kRunway, want);
    EXPECT_TRUE(Near(runway, want, 8)) << "runway";

    // The steep south face (slope about 1.2 at half the radius) shows rock's hue, whatever
    // its light; the top is snow, white in the sun.
    const float r = 0.5f * 800.0f;
    const std::uint8_t* face = at(shadowed, envgen::kHillCentre[0], envgen::kHillCentre[1] - r,
                                  envgen::kHillHeight * (1.0f - 0.25f * 2.0f));
    const std::uint8_t* rock = envgen::GetGroundImages()[envshot::kGroundSurfaces[envgen::SampleTerrain::kRock]].m_rgb;
    const float faceSum = float(face[0] + face[1] + face[2]), rockSum = float(rock[0] + rock[1] + rock[2]);
    ASSERT_GT(faceSum, 30.0f);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(face[c] / faceSum, rock[c] / rockSum, 0.02) << "rock channel " << c;
    const std::uint8_t* top = at(shadowed, envgen::kHillCentre[0], envgen::kHillCentre[1], envgen::kHillHeight);
    for (int c = 0; c < 3; ++c)
        EXPECT_GE(top[c], 235) << "snow channel " << c;

    // Flat lawn behind the hill along the sunlight: in its shadow with shadows on only.
    const float s = 830.0f / std::sqrt(sun[0] * sun[0] + sun[1] * sun[1]);
    const float hidden[3] = {envgen::kHillCentre[0] + sun[0] * s, envgen::kHillCentre[1] + sun[1] * s, 0.0f};
    const auto luminance = [](const std::uint8_t* p) { return (int(p[0]) + int(p[1]) + int(p[2])) / 3; };
    EXPECT_GE(luminance(lawn) - luminance(at(shadowed, hidden[0], hidden[1], 0.0f)), 20);
    EXPECT_TRUE(Near(at(sunOnly, hidden[0], hidden[1], 0.0f), at(sunOnly, 2300.0f, 1300.0f, 0.0f), 8))
        << "without shadows";
}
// The game's screenshot writer, now and on its worker, writes the frame the probes see: the
// lawn's lit texel, and every pixel as the frame buffer holds it.
TEST_F(EnvShotProbes, ScreenshotsThroughTheWriterShowTheFrame)
{
    envshot::Options options;
    options.dataFolder = kData;
    options.camera[0] = 1600.0f, options.camera[1] = 100.0f, options.camera[2] = 4600.0f;
    options.target[0] = 1500.0f, options.target[1] = 2100.0f, options.target[2] = 0.0f;
    const nifshot::Picture direct = Shoot(options);
    const float* sun = options.sun;
    const float lambert = -sun[2] / std::sqrt(sun[0] * sun[0] + sun[1] * sun[1] + sun[2] * sun[2]);
    const envgen::GroundImage& lawnImage = envgen::GetGroundImages()[envshot::kGroundSurfaces[envgen::SampleTerrain::kLawn]];
    std::uint8_t lawn[3];
    for (int c = 0; c < 3; ++c)
        lawn[c] = std::uint8_t(std::min(255.0f, lawnImage.m_rgb[c] * (envshot::kAmbient[c] + lambert)));
    const float lawnPoint[3] = {2300.0f, 1300.0f, 0.0f};
    std::uint32_t lx = 0, ly = 0;
    ASSERT_TRUE(envshot::Project(options, lawnPoint, lx, ly));

    for (const auto writer : {envshot::Options::Writer::SaveSurface, envshot::Options::Writer::QueueSave})
    {
        SCOPED_TRACE(int(writer));
        options.writer = writer;
        const nifshot::Picture written = Shoot(options);
        ASSERT_EQ(written.width, direct.width);
        ASSERT_EQ(written.height, direct.height);
        EXPECT_TRUE(Near(written.At(lx, ly), lawn, 8)) << "lawn";
        int differing = 0;
        for (std::uint32_t y = 0; y < direct.height; ++y)
            for (std::uint32_t x = 0; x < direct.width; ++x)
                differing += Near(written.At(x, y), direct.At(x, y), 1) ? 0 : 1;
        EXPECT_EQ(differing, 0);
    }
}

// Grass on the lawn: near the camera it changes the lawn's pixels; beyond the grass's hide
// distance ("hidedistance" 2500 from the camera) not one pixel changes.
TEST_F(EnvShotProbes, NearGrassCoversTheLawnAndFarLawnStaysBare)
{
    envshot::Options options;
    options.dataFolder = kData;
    // Low over the lawn east of the hill, looking north along it.
    options.camera[0] = 2800.0f, options.camera[1] = 0.0f, options.camera[2] = 300.0f;
    options.target[0] = 2800.0f, options.target[1] = 3200.0f, options.target[2] = 0.0f;
    const nifshot::Picture bare = Shoot(options);
    options.grass = true;
    const nifshot::Picture grassy = Shoot(options);
    ASSERT_EQ(grassy.width, options.width);
    // The share of pixels around a ground point (a square of 2 r + 1) that differ by more than 8.
    const auto changed = [&](float y, std::uint32_t r) {
        const float world[3] = {2800.0f, y, 0.0f};
        std::uint32_t px = 0, py = 0;
        EXPECT_TRUE(envshot::Project(options, world, px, py)) << y;
        int count = 0, total = 0;
        for (std::uint32_t j = py > r ? py - r : 0; j <= std::min(py + r, options.height - 1); ++j)
            for (std::uint32_t i = px > r ? px - r : 0; i <= std::min(px + r, options.width - 1); ++i, ++total)
                count += Near(grassy.At(i, j), bare.At(i, j), 8) ? 0 : 1;
        return float(count) / float(total);
    };
    // 1300 ahead, before the fade starts (1500); 3150 ahead, beyond every node that is shown.
    EXPECT_GT(changed(1300.0f, 7), 0.2f) << "near lawn";
    EXPECT_EQ(changed(3150.0f, 2), 0.0f) << "far lawn";
}

// A light ray standing on the lawn, slanted along the light: half way up its middle shows
// the picture's yellow core (its alpha 13/15) over the lawn, and the lawn beside it is bare.
TEST_F(EnvShotProbes, ALightRayOverTheLawnShowsItsYellowCoreAndTheLawnBeside)
{
    envshot::Options options;
    options.dataFolder = kData;
    options.camera[0] = 2800.0f, options.camera[1] = 0.0f, options.camera[2] = 300.0f;
    options.target[0] = 2800.0f, options.target[1] = 1200.0f, options.target[2] = 0.0f;
    const nifshot::Picture bare = Shoot(options);
    options.lightRay = true;
    const nifshot::Picture lit = Shoot(options);
    ASSERT_EQ(lit.width, options.width);
    // Up along the light: (-Lx/4, -Ly/4, 1) made unit.
    const float sun = std::sqrt(options.sun[0] * options.sun[0] + options.sun[1] * options.sun[1] +
                                options.sun[2] * options.sun[2]);
    float up[3] = {-0.25f * options.sun[0] / sun, -0.25f * options.sun[1] / sun, 1.0f};
    const float length = std::sqrt(up[0] * up[0] + up[1] * up[1] + up[2] * up[2]);
    const float half = envshot::kLightRayHeight / 2.0f / length;
    const float middle[3] = {options.target[0] + up[0] * half, options.target[1] + up[1] * half,
                             options.target[2] + up[2] * half};
    const float beside[3] = {middle[0] + 3.0f * envshot::kLightRayWidth, middle[1], middle[2]};
    std::uint32_t mx = 0, my = 0, bx = 0, by = 0;
    ASSERT_TRUE(envshot::Project(options, middle, mx, my));
    ASSERT_TRUE(envshot::Project(options, beside, bx, by));
    const float a = 13.0f / 15.0f;
    const int core[3] = {255, 230, 60};
    for (int c = 0; c < 3; ++c)
    {
        const int lawn = bare.At(mx, my)[c];
        EXPECT_NEAR(lit.At(mx, my)[c], a * float(core[c]) + (1.0f - a) * float(lawn), 8.0f) << "channel " << c;
    }
    EXPECT_TRUE(Near(lit.At(bx, by), bare.At(bx, by), 8)) << "the lawn beside the ray";
}

// The sky around the sample terrain: the dome's zenith under the weather, its horizon, the
// ring continuing the terrain's edge, clouds that move with game time and the sun's flare.
TEST_F(EnvShotProbes, SkyShowsItsColoursRingCloudsAndFlare)
{
    envshot::Options options;
    options.dataFolder = kData;
    options.sky = true;
    options.clouds = false;
    options.panorama = false;
    const auto at = [&](const nifshot::Picture& picture, float x, float y, float z) {
        const float world[3] = {x, y, z};
        std::uint32_t px = 0, py = 0;
        EXPECT_TRUE(envshot::Project(options, world, px, py)) << x << "," << y << "," << z;
        return picture.At(px, py);
    };

    // Straight up: the default zenith, halved by the worst weather.
    options.camera[0] = 1600.0f, options.camera[1] = 1600.0f, options.camera[2] = 200.0f;
    options.target[0] = 1600.0f, options.target[1] = 1610.0f, options.target[2] = 20000.0f;
    const std::uint8_t zenith[2][3] = {{0, 87, 181}, {0, 43, 90}};
    for (int weather = 0; weather <= 1; ++weather)
    {
        options.weather = float(weather);
        const nifshot::Picture up = Shoot(options);
        ASSERT_EQ(up.width, options.width);
        EXPECT_TRUE(Near(up.At(options.width / 2, options.height / 2), zenith[weather], 8)) << weather;
    }

    // Towards the horizon: just above it the horizon's colour; the ring beyond the terrain's
    // left edge shows the lawn the edge shows.
    options.weather = 0.0f;
    options.camera[0] = 1600.0f, options.camera[1] = -900.0f, options.camera[2] = 300.0f;
    options.target[0] = 1600.0f, options.target[1] = 1400.0f, options.target[2] = 600.0f;
    const nifshot::Picture level = Shoot(options);
    const float sky = 3.5f * 3200.0f * 1.1f;
    const float e = 3.0f * 3.14159265f / 180.0f;
    const std::uint8_t horizon[3] = {178, 102, 51};
    EXPECT_TRUE(Near(at(level, 1600.0f, 1600.0f + sky * std::cos(e), sky * std::sin(e)), horizon, 16));
    options.camera[0] = 1600.0f, options.camera[1] = -900.0f, options.camera[2] = 1800.0f;
    options.target[0] = 1600.0f, options.target[1] = 1400.0f, options.target[2] = 0.0f;
    const nifshot::Picture down = Shoot(options);
    EXPECT_TRUE(Near(at(down, 2400.0f, 3350.0f, 0.0f), at(down, 2400.0f, 3050.0f, 0.0f), 10)) << "ring and edge";

    // Clouds overhead move between frames one second of game time apart.
    options.clouds = true;
    options.weather = 0.9f;
    options.camera[0] = 1600.0f, options.camera[1] = 1600.0f, options.camera[2] = 200.0f;
    options.target[0] = 1600.0f, options.target[1] = 1610.0f, options.target[2] = 20000.0f;
    const nifshot::Picture before = Shoot(options);
    options.seconds = 1.0f;
    const nifshot::Picture after = Shoot(options);
    int moved = 0;
    for (std::uint32_t y = 0; y < options.height; y += 2)
        for (std::uint32_t x = 0; x < options.width; x += 2)
            moved += Near(before.At(x, y), after.At(x, y), 8) ? 0 : 1;
    EXPECT_GT(moved, int(options.width * options.height / 4 / 20)) << "cloud texels moved";

    // The sun at the picture's centre: its flare brightens it.
    options.clouds = false;
    options.seconds = 0.0f;
    options.weather = 0.0f;
    const float* sun = options.sun;
    for (int c = 0; c < 3; ++c)
        options.target[c] = options.camera[c] - 1000.0f * sun[c];
    const nifshot::Picture plain = Shoot(options);
    options.flare = true;
    const nifshot::Picture flared = Shoot(options);
    const auto luminance = [](const std::uint8_t* p) { return (int(p[0]) + int(p[1]) + int(p[2])) / 3; };
    EXPECT_GE(luminance(flared.At(options.width / 2, options.height / 2)) -
                  luminance(plain.At(options.width / 2, options.height / 2)),
              30);
}

// Bloom spreads a white square's light onto its neighbours; pixels far from it, which the
// bright pass does not let through, stay as they were.
TEST_F(EnvShotProbes, BloomBrightensTheNeighboursOfABrightSquare)
{
    envshot::Options options;
    options.dataFolder = kData;
    options.bloom = 0;
    const nifshot::Picture plain = Shoot(options);
    options.bloom = 1;
    const nifshot::Picture bloomed = Shoot(options);
    ASSERT_EQ(bloomed.width, options.width);
    std::uint32_t square[4];
    envshot::BloomSquare(options, square);
    const std::uint8_t white[3] = {255, 255, 255};
    const std::uint32_t cx = (square[0] + square[2]) / 2, cy = (square[1] + square[3]) / 2;
    EXPECT_TRUE(Near(plain.At(cx, cy), white, 2));
    // Three pixels outside each side of the square.
    const std::uint32_t around[4][2] = {
        {square[0] - 3, cy}, {square[2] + 2, cy}, {cx, square[1] - 3}, {cx, square[3] + 2}};
    int gain[4];
    for (int i = 0; i < 4; ++i)
    {
        const std::uint32_t x = around[i][0], y = around[i][1];
        for (int c = 0; c < 3; ++c)
            EXPECT_GE(int(bloomed.At(x, y)[c]) - int(plain.At(x, y)[c]), 12) << x << "," << y << " channel " << c;
        gain[i] = int(bloomed.At(x, y)[1]) - int(plain.At(x, y)[1]);
    }
    // The glow sits on the square: opposite sides gain alike (green, which does not clip).
    EXPECT_LE(std::abs(gain[0] - gain[1]), 16) << gain[0] << " left, right " << gain[1];
    EXPECT_LE(std::abs(gain[2] - gain[3]), 16) << gain[2] << " above, below " << gain[3];
    // Far away, on the ground below.
    const std::uint32_t far[2][2] = {{options.width / 8, options.height - 10}, {options.width * 7 / 8, options.height - 10}};
    for (const auto& p : far)
        EXPECT_TRUE(Near(bloomed.At(p[0], p[1]), plain.At(p[0], p[1]), 6)) << p[0] << "," << p[1];
}

// Rain at weather 0.9, one second of game time after it starts, brightens pixels of the
// clear frame: the same view with and without it.
TEST_F(EnvShotProbes, RainBrightensTheClearFrame)
{
    envshot::Options options;
    options.dataFolder = kData;
    options.weather = 0.9f;
    options.seconds = 1.0f;
    const nifshot::Picture clear = Shoot(options);
    options.rain = true;
    const nifshot::Picture rainy = Shoot(options);
    ASSERT_EQ(rainy.width, clear.width);
    const auto luminance = [](const std::uint8_t* p) { return (int(p[0]) + int(p[1]) + int(p[2])) / 3; };
    int brighter = 0;
    for (std::uint32_t y = 0; y < options.height; ++y)
        for (std::uint32_t x = 0; x < options.width; ++x)
            brighter += luminance(rainy.At(x, y)) - luminance(clear.At(x, y)) > 8 ? 1 : 0;
    EXPECT_GT(brighter, int(options.width * options.height / 200)) << "of " << options.width * options.height;
}

// The selection outline rings the focused cube: pixels just outside its silhouette turn
// towards the selection colour (green in the sample), the cube's middle stays as it was
// (the edge bands reach a few pixels in).
TEST_F(EnvShotProbes, OutlineRingsTheFocusedCube)
{
    envshot::Options options;
    options.dataFolder = kData;
    const nifshot::Picture bare = Shoot(options);
    options.outline = 0;
    const nifshot::Picture cube = Shoot(options);
    options.outline = 1;
    const nifshot::Picture outlined = Shoot(options);
    ASSERT_EQ(outlined.width, options.width);
    const auto differs = [](const std::uint8_t* a, const std::uint8_t* b) {
        return !Near(a, b, 8);
    };
    const int w = int(options.width), h = int(options.height);
    std::vector<std::uint8_t> inside(std::size_t(w * h), 0);
    int top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (differs(cube.At(x, y), bare.At(x, y)))
            {
                inside[std::size_t(y * w + x)] = 1;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_LT(top, bottom) << "the cube is in view";
    const auto in = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && inside[std::size_t(y * w + x)] != 0;
    };
    // Green over red and blue gains: the sample's lawn is green already.
    const auto greenness = [](const std::uint8_t* c) {
        return int(c[1]) - (int(c[0]) + int(c[2])) / 2;
    };
    const auto greener = [&](int x, int y) {
        return greenness(outlined.At(x, y)) - greenness(cube.At(x, y)) >= 16;
    };
    // The ring: outside pixels within two of the silhouette.
    int ring = 0, ringGreen = 0, left = w, right = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            int nearest = 99;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (in(x + dx, y + dy) != in(x, y))
                        nearest = std::min(nearest, std::max(std::abs(dx), std::abs(dy)));
            if (!in(x, y) && nearest <= 2)
            {
                ++ring;
                ringGreen += greener(x, y) ? 1 : 0;
            }
            if (in(x, y))
            {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    EXPECT_GT(ringGreen * 2, ring) << ringGreen << " of " << ring << " ring pixels";
    const int middleX = (left + right) / 2, middleY = (top + bottom) / 2;
    EXPECT_TRUE(Near(outlined.At(middleX, middleY), cube.At(middleX, middleY), 8));
    // Just above the top and just below the bottom, in the middle of each row.
    for (const auto& [row, step] : {std::pair{top, -1}, std::pair{bottom, 1}})
    {
        int left = w, right = -1;
        for (int x = 0; x < w; ++x)
            if (in(x, row))
            {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        EXPECT_TRUE(greener((left + right) / 2, row + step)) << "beyond row " << row;
    }
    // Just left of the leftmost and just right of the rightmost column, in the middle of
    // each: both signs of the edge filter along x count.
    for (const auto& [column, step] : {std::pair{left, -1}, std::pair{right, 1}})
    {
        int top = h, bottom = -1;
        for (int y = 0; y < h; ++y)
            if (in(column, y))
            {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        EXPECT_TRUE(greener(column + step, (top + bottom) / 2)) << "beyond column " << column;
    }
}
} // namespace
} // namespace envshottest
