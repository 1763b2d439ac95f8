/*
 * Checks the pictures that nifshot draws, first by running the built program through the shell and
 * then by calling its code in this process. In the program tests a scene and its options go in, a
 * PNG comes back from a temporary folder, and its pixels are compared with expected colours, hues
 * or shares of the picture. The in-process tests open a shot, draw through its renderer and
 * capture the result, for textures, render targets and the ground sheet. The fixtures try for an
 * OpenGL context first and skip their tests where there is none. The helper predicates near the
 * top and before the sample table are shared, and they take the clear colour to be grey 0x80.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/wait.h>

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiRenderedTexture.h"
#include "engine/main/NiScreenTexture.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "platform/d3d9/DeviceChoice.h"
#include "support/TestSupport.h"
#include "tools/envgen/EnvBuilders.h"
#include "tools/nifshot/NifShot.h"

namespace nifshottest
{
namespace
{
// Ends in a slash because scene names are appended directly; the two paths below have none and
// callers add their own.
const std::string kSamples = std::string(SKYROUTE_BINARY_DIR) + "/data/cast/samples/";
const std::string kTool = std::string(SKYROUTE_BINARY_DIR) + "/tools/nifshot";
const std::string kShaders = std::string(SKYROUTE_SOURCE_DIR) + "/data/shader";

// Plain ints rather than bytes, so that differences can go negative and results of int arithmetic
// fit without a cast.
struct Rgb
{
    int r, g, b;
};

// Each channel within tolerance of the expected one.
testing::AssertionResult Near(const std::uint8_t* pixel, Rgb expected, int tolerance)
{
    // Widened to int for two reasons: a subtraction such as 10 - 230 keeps its sign for std::abs,
    // and the failure message prints numbers, where a std::uint8_t would be streamed as a
    // character.
    const int got[3] = {pixel[0], pixel[1], pixel[2]};
    const int want[3] = {expected.r, expected.g, expected.b};
    // The tolerance is inclusive: 230 with tolerance 8 accepts 222 to 238. The first channel
    // outside it ends the loop, and the message still gives the whole pixel.
    for (int c = 0; c < 3; ++c)
        if (std::abs(got[c] - want[c]) > tolerance)
            return testing::AssertionFailure() << "pixel (" << got[0] << ", " << got[1] << ", " << got[2]
                                               << "), expected (" << want[0] << ", " << want[1] << ", "
                                               << want[2] << ") +- " << tolerance;
    return testing::AssertionSuccess();
}

// A point of the cube's -y face in the tool's 256 x 256 picture (seen edge-on at its right).
constexpr std::uint32_t kAwayFace[2] = {196, 112};

// The sum of the channels, 0 to 765, not their average. Margins compared with it are therefore
// sums too: 60 means about 20 levels in each channel.
int Brightness(const std::uint8_t* pixel)
{
    return pixel[0] + pixel[1] + pixel[2];
}

// Reads through libpng's simplified interface, which goes in two steps: begin reads the header and
// fills in the size, finish decodes into a buffer the caller supplies. Returns false if either
// step fails; after a failed finish the picture already has its size and buffer, so the result has
// to be checked before the pixels are used.
bool ReadPng(const std::string& path, nifshot::Picture& picture)
{
    png_image image;
    // libpng requires the structure to be zeroed, its opaque pointer above all, and the version to
    // be set before the begin call, which refuses any other version.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // Chosen between the two steps: it makes libpng convert whatever the file holds to three bytes
    // a pixel. PNG_IMAGE_SIZE below depends on it, so it has to come first; a 96 x 64 picture then
    // needs 96 * 64 * 3 = 18432 bytes.
    image.format = PNG_FORMAT_RGB;
    picture.width = image.width;
    picture.height = image.height;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 stands for tightly packed rows, top row first, which matches the buffer
    // sized above. The call also releases libpng's own state.
    return png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
}

// What a run of the program left behind. The exit code stays -1 when the pipe could not be opened
// or the program did not exit by itself, so such a run never passes for a success.
struct ToolRun
{
    int exitCode = -1;
    std::string output;
};

// Runs the tool through the shell, so callers put single quotes round their paths. Standard error
// is merged into standard output, since popen hands back only the latter and the tests look for
// messages in either.
ToolRun RunTool(const std::string& arguments)
{
    ToolRun run;
    std::FILE* pipe = popen((kTool + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe)
        return run;
    // fgets takes at most 255 characters at a time; a longer line arrives in pieces that the
    // appending joins again.
    char buffer[256];
    while (std::fgets(buffer, sizeof(buffer), pipe))
        run.output += buffer;
    // Called only after the loop has read to the end of the output: closing earlier could stop the
    // tool in the middle of a write. It waits for the process and returns the raw wait status.
    const int status = pclose(pipe);
    // The wait status is not the exit code itself: an exit with 1 usually arrives as 256, and
    // WEXITSTATUS extracts the 1. After a death by signal there is no exit code to extract, hence
    // -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Finds out whether OpenGL can be used at all, then switches this process back to the recording
// device whatever the answer was. The reason goes into why, which the fixtures print when they
// skip.
bool HaveOpenGL(std::string& why)
{
    // The answer is kept in a variable because the device choice has to be put back before
    // returning; returning the call directly would leave OpenGL selected.
    const bool have = d3d9::UseOpenGL(nullptr, &why);
    d3d9::UseRecordingDevice();
    return have;
}

// The tool run as a program on the sample scenes.
class NifShotTool : public testing::Test
{
protected:
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so the folder is made
    // only for tests that will use it.
    void SetUp() override
    {
        std::string why;
        if (!HaveOpenGL(why))
            GTEST_SKIP() << "no OpenGL 2.1 context: " << why;
        folder = testsupport::MakeTempFolder("nifshot");
    }

    // Runs the tool on one sample and reads back the PNG it wrote. The failures here are EXPECTs
    // because an ASSERT cannot be used in a function that returns a value; after a failure the
    // caller still gets a picture, possibly an empty one, and has to check its size before
    // indexing where that matters.
    nifshot::Picture Shoot(const std::string& scene, const std::string& options = "")
    {
        nifshot::Picture picture;
        // Named after the scene alone, as in litscene.nif.png. A second shot of the same scene in
        // one test overwrites the first file, which does no harm as the pixels are already in
        // memory.
        const std::string png = folder + "/" + scene + ".png";
        // Options come before the scene and the output path. With no options the command merely
        // has an additional space, which the shell ignores.
        const ToolRun run = RunTool(options + " '" + kSamples + scene + "' '" + png + "'");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(ReadPng(png, picture)) << png;
        return picture;
    }

    // Made afresh in SetUp for each test, as gtest builds a new fixture object for each, so files
    // of one test do not reach another.
    std::string folder;
};

TEST_F(NifShotTool, TexturedCubeShowsTheBackgroundAndACheckerTexelOfItsFrontFace)
{
    // Neither square nor the tool's usual 256 x 256, so a swapped width and height or an ignored
    // option fails the size checks. Those are ASSERTs because the pixel positions below are only
    // valid in a picture of this size.
    const nifshot::Picture picture = Shoot("texturedcube.nif", "--light --size 96x64");
    ASSERT_EQ(picture.width, 96u);
    ASSERT_EQ(picture.height, 64u);
    // One pixel in from the top-left corner and, on the next line, one in from the bottom-right:
    // the cube must leave the background visible at both ends of the picture.
    EXPECT_TRUE(Near(picture.At(1, 1), {0x80, 0x80, 0x80}, 2));
    EXPECT_TRUE(Near(picture.At(94, 62), {0x80, 0x80, 0x80}, 2));
    // The cube's material needs a light. The centre ray meets the front face inside a light
    // square of the checker, which the light along the view shows at about its own colour.
    EXPECT_TRUE(Near(picture.At(48, 32), {230, 230, 230}, 8));
}

TEST_F(NifShotTool, LitFacesAreBrighterThanUnlitOnes)
{
    // The scene's own lights reach the front of the ground box, not its side.
    const nifshot::Picture own = Shoot("litscene.nif");
    // Points into the pixels of own, which is why the picture is kept in a named variable: the
    // pointer is used again below, after the second shot has been taken.
    const std::uint8_t* front = own.At(128, 128);
    // A margin on the sum of three channels, so the front has to be more than 20 levels brighter
    // on average, well beyond rounding differences between drivers.
    EXPECT_GT(Brightness(front), Brightness(own.At(198, 150)) + 60);
    // A light along the view brightens the front further.
    const nifshot::Picture lit = Shoot("litscene.nif", "--light");
    // The same pixel in both shots, so the two numbers differ by the light and not by the place on
    // the box.
    EXPECT_GT(Brightness(lit.At(128, 128)), Brightness(front) + 60);
}

TEST_F(NifShotTool, SampleShadersDrawTheirCubes)
{
    // Shared by the three shots below, which differ in their scenes alone.
    const std::string options = "--shaders '" + kShaders + "'";
    // The centre ray meets a light square of the checker on the front face.
    const nifshot::Picture unlit = Shoot("cube_unlit.nif", options);
    // The same colour and tolerance as the cube drawn without --shaders in the first test, so the
    // unlit program must pass the texture through unchanged.
    EXPECT_TRUE(Near(unlit.At(128, 128), {230, 230, 230}, 8));
    // Added to the clear colour behind it.
    const nifshot::Picture glow = Shoot("cube_glow.nif", options);
    // Blending that replaced the background would come out no brighter than the unlit cube; the
    // glow must exceed it at the same pixel.
    EXPECT_GT(Brightness(glow.At(128, 128)), Brightness(unlit.At(128, 128)) + 20);
    // The shader's light falls on the front face; the -y face turns away from it and has
    // only the ambient light, which still shows it.
    const nifshot::Picture lit = Shoot("cube_lit.nif", options);
    const std::uint8_t* away = lit.At(kAwayFace[0], kAwayFace[1]);
    // The large gap shows that the light has a direction. With ambient light alone both faces
    // would come out alike, and this would fail while the next check still passed.
    EXPECT_GT(Brightness(lit.At(128, 128)), Brightness(away) + 150);
    // More than 20 levels a channel on average, so the face turned away is dim but not black.
    EXPECT_GT(Brightness(away), 3 * 20);
}

TEST_F(NifShotTool, AProgramTheDeviceRefusesLeavesItsPassToRunWithoutIt)
{
    // A complete copy of the shader folder in which one program is then spoilt. The folder itself
    // stays valid, so the tool gets as far as compiling and the failure is confined to a single
    // program.
    const std::string broken = folder + "/broken";
    std::filesystem::create_directories(broken);
    // Goes through the top level of the folder only, and copy_file throws if its target exists;
    // the target here is a new directory inside this test's own folder.
    for (const auto& entry : std::filesystem::directory_iterator(kShaders))
        std::filesystem::copy_file(entry.path(), broken + "/" + entry.path().filename().string());
    // Replaces the copied program. The name missing is declared nowhere, so GLSL has to reject the
    // text, and the compiler's log can be recognised by that word.
    testsupport::WriteFile(broken + "/unlit.frag.glsl",
                           "#version 120\nvoid main() { gl_FragColor = missing; }\n");
    const std::string png = folder + "/broken.png";
    // Not through Shoot, because the tool's output is needed here as well as its picture.
    const ToolRun run = RunTool("--shaders '" + broken + "' '" + kSamples + "cube_unlit.nif' '" + png + "'");
    // A refused program is reported but is not an error of the whole run: the tool still has to
    // end with 0 and write its picture.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("pixel program does not compile"), std::string::npos) << run.output;
    // The first message is the tool's own; this word comes from the program's text, so finding it
    // shows that the compiler's log is passed on too.
    EXPECT_NE(run.output.find("missing"), std::string::npos) << run.output;
    nifshot::Picture picture;
    ASSERT_TRUE(ReadPng(png, picture));
    // Only that something covers the middle is required, not which colour, since the pass runs
    // without the program that would decide it.
    EXPECT_FALSE(Near(picture.At(128, 128), {0x80, 0x80, 0x80}, 2)) << "the cube was not drawn";
}

// --- every sample scene, with what it is for ------------------------------------------------

constexpr Rgb kBackground{0x80, 0x80, 0x80};

// True if at least one channel is 9 or more away from 0x80. A drawn surface whose channels lie
// between 120 and 136 therefore counts as background, which matters when choosing a sample's
// colours.
bool Differs(const std::uint8_t* pixel)
{
    return !Near(pixel, kBackground, 8);
}

// The share of the picture's pixels that pass the test.
double Share(const nifshot::Picture& picture, bool (*test)(const std::uint8_t*))
{
    // Counted in whole pixels and divided once at the end. In the tool's 256 x 256 picture a share
    // of 0.02 is about 1311 pixels and 0.001 about 66, which helps when setting a threshold.
    std::size_t passed = 0;
    for (std::uint32_t y = 0; y < picture.height; ++y)
        for (std::uint32_t x = 0; x < picture.width; ++x)
            passed += test(picture.At(x, y)) ? 1 : 0;
    // The multiplication is done in double, so large sizes cannot wrap in 32 bits. A picture
    // without pixels gives 0 / 0, a NaN, and any comparison of it with a threshold is false, so
    // the expectation fails instead of passing by accident.
    return static_cast<double>(passed) / (static_cast<double>(picture.width) * picture.height);
}

// The channels in the proportions of a material's colour (a light scales them alike).
testing::AssertionResult Hue(const std::uint8_t* pixel, Rgb colour, double tolerance)
{
    // At least 1, so that a black pixel does not divide by zero; the brightness check below then
    // rejects it.
    const double top = std::max({pixel[0], pixel[1], pixel[2], std::uint8_t{1}});
    // The expected colour needs at least one channel above 0, as there is no such guard here.
    const double want = std::max({colour.r, colour.g, colour.b});
    const double got[3] = {pixel[0] / top, pixel[1] / top, pixel[2] / top};
    // Both colours are scaled so that their largest channel is 1. The ribbon's (77, 153, 230)
    // becomes about (0.33, 0.67, 1); a pixel half as bright, (38, 76, 115), gives (0.33, 0.66, 1)
    // and matches, though plain differences would put it far away.
    const double expected[3] = {colour.r / want, colour.g / want, colour.b / want};
    // Pixels with a sum below 60 are refused whatever their proportions: in dark pixels one level
    // of rounding shifts a ratio too far to say anything about the hue.
    for (int c = 0; c < 3; ++c)
        if (std::abs(got[c] - expected[c]) > tolerance || Brightness(pixel) < 60)
            return testing::AssertionFailure() << "pixel (" << int(pixel[0]) << ", " << int(pixel[1]) << ", "
                                               << int(pixel[2]) << ") is not of the hue (" << colour.r << ", "
                                               << colour.g << ", " << colour.b << ")";
    return testing::AssertionSuccess();
}

bool Bright(const std::uint8_t* pixel)
{
    // The threshold is 534, where the background's sum is 384. It asks for brightness and not for
    // white: (255, 255, 30) adds up to 540 and passes as well.
    return Brightness(pixel) > 3 * 0x80 + 150;
}

// The strip sample's ribbon material under any light.
bool RibbonHue(const std::uint8_t* pixel)
{
    // Wraps Hue in a plain bool function so that Share can take it as a function pointer.
    return Hue(pixel, {77, 153, 230}, 0.1);
}

bool VolumeWire(const std::uint8_t* pixel)
{
    // The colour comes from the tool's own constant, scaled from 0..1 to 0..255 and cut to whole
    // numbers, so a change of the wire colour there needs no change here.
    return Near(pixel, {int(255 * nifshot::kVolumeColour[0]), int(255 * nifshot::kVolumeColour[1]),
                        int(255 * nifshot::kVolumeColour[2])},
                24);
}

bool NeutralShade(const std::uint8_t* pixel)
{
    // The spread is 0 for a pure grey and grows with the colour: (170, 172, 168) has 4 and passes,
    // (170, 160, 150) has 20 and fails. The background is a pure grey too, so Differs is needed to
    // keep it out.
    const int spread = std::max({pixel[0], pixel[1], pixel[2]}) - std::min({pixel[0], pixel[1], pixel[2]});
    return Differs(pixel) && spread < 8;
}

// The tool frames a scene's bound, so its centre lands in the middle of the picture.
const std::uint8_t* Middle(const nifshot::Picture& picture)
{
    // In a 256 x 256 picture this is (128, 128). The pointer is valid only as long as the picture
    // is.
    return picture.At(picture.width / 2, picture.height / 2);
}

TEST_F(NifShotTool, EverySampleShowsWhatItIsFor)
{
    // Only the cubes at the end of the table use this; it is the reason why options is a
    // std::string while the other texts are literals.
    const std::string shaders = "--light --shaders '" + kShaders + "'";
    // One row for each sample: what to run, what should be seen, and a check for it. A new sample
    // in the build needs a row here, or the loop at the end of the test fails.
    const struct
    {
        const char* scene;
        std::string options;
        const char* shows;
        // A plain function pointer, so the lambdas in the rows cannot capture anything and work
        // from the picture alone. Conditions that give a bool are wrapped in an AssertionResult by
        // hand, as that conversion is explicit.
        testing::AssertionResult (*probe)(const nifshot::Picture&);
    } samples[] = {
        {"texturedcube.nif", "--light", "a light square of the checker",
         [](const nifshot::Picture& p) { return Near(Middle(p), {230, 230, 230}, 8); }},
        // Both strips: the ribbon shows its hue over about 0.15 of the picture, one strip half that.
        {"strip.nif", "--light", "the ribbon's colour over both its strips",
         [](const nifshot::Picture& p) {
             // The share tells two strips from one: both cover about 0.15 of the picture and one
             // alone about 0.075, so 0.12 fails if either is missing, while the middle pixel alone
             // would not notice.
             return testing::AssertionResult(RibbonHue(Middle(p)) && Share(p, &RibbonHue) > 0.12);
         }},
        {"skinnedarm.nif", "--light", "the arm's material",
         [](const nifshot::Picture& p) { return Hue(Middle(p), {230, 179, 153}, 0.06); }},
        {"litscene.nif", "", "the ground under its own lights",
         [](const nifshot::Picture& p) { return Hue(Middle(p), {102, 153, 77}, 0.15); }},
        {"particles.nif", "--light", "bright particles",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Bright) > 0.01); }},
        {"lodnode.nif", "--light", "the near level's light box",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Bright(Middle(p))); }},
        {"pick_ground.nif", "--light", "the ground under the picking rays",
         [](const nifshot::Picture& p) { return testing::AssertionResult(NeutralShade(Middle(p))); }},
        {"volumes.nif", "--light --volumes", "the volumes' wireframes",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &VolumeWire) > 0.01); }},
        {"fx_smoke.nif", "--light --time 1.5", "smoke lighter than the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Bright) > 0.05); }},
        {"fx_sparks.nif", "--light --time 0.5", "sparks brighter than the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Bright) > 0.005); }},
        {"fx_debris.nif", "--light --time 1", "grey chunks",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &NeutralShade) > 0.02); }},
        // Plain orange: the tool's light saturates the red; green stays well below it, blue none.
        {"walker.nif", "--light --time 0.5", "the walker's body in plain orange",
         [](const nifshot::Picture& p) {
             // All three channels are needed: the red lead alone would also accept pure red, which
             // the lower limit on green rules out, and the limit on blue rules out pinks and
             // greys.
             const std::uint8_t* m = Middle(p);
             return testing::AssertionResult(m[0] > m[1] + 50 && m[1] > 60 && m[2] < 16);
         }},
        {"airport.nif", "--light", "the grey tarmac of the apron",
         [](const nifshot::Picture& p) { return testing::AssertionResult(NeutralShade(Middle(p))); }},
        {"airliner.nif", "--light", "the white fuselage",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Bright) > 0.02); }},
        // Worn out, the fuselage is still white; the tail fin is black.
        {"airliner_damaged.nif", "--light", "the white fuselage of the damaged airliner",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Bright) > 0.02); }},
        {"widebody.nif", "--light", "the white fuselage of the wide-body",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Bright) > 0.02); }},
        {"widebody_damaged.nif", "--light", "the white fuselage of the damaged wide-body",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Bright) > 0.02); }},
        {"airliner_parked.nif", "--light", "the white fuselage of the parked airliner",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Bright) > 0.02); }},
        // The standard engines are grey; the uprated ones blue, far more blue than red.
        {"engines_airliner.nif", "--light", "the grey nacelles",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &NeutralShade) > 0.01); }},
        {"engines_widebody.nif", "--light", "the grey nacelles of the wide-body",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &NeutralShade) > 0.01); }},
        {"engines_airliner_plus.nif", "--light", "the blue nacelles",
         [](const nifshot::Picture& p) {
             // Colour probes like this one compare channels with each other. The grey background
             // has no lead in any channel, so it never counts and Differs is not needed beside
             // them.
             return testing::AssertionResult(Share(p, [](const std::uint8_t* m) { return m[2] > m[0] + 60; }) > 0.01);
         }},
        {"engines_widebody_plus.nif", "--light", "the blue nacelles of the wide-body",
         [](const nifshot::Picture& p) {
             return testing::AssertionResult(Share(p, [](const std::uint8_t* m) { return m[2] > m[0] + 60; }) > 0.01);
         }},
        // The glass is far more blue and green than red.
        {"terminal.nif", "--light", "the terminal's glazing",
         [](const nifshot::Picture& p) {
             // Two leads over red, so a plain blue does not pass for glass: (150, 190, 200) leads
             // by 50 and 40 and counts, (60, 70, 200) has green only 10 ahead and does not.
             return testing::AssertionResult(
                 Share(p, [](const std::uint8_t* m) { return m[2] > m[0] + 30 && m[1] > m[0] + 20; }) > 0.01);
         }},
        // The hall's floor is a neutral grey; its seat rows, band and signs far more blue than red.
        {"hall_public.nif", "--light", "the hall's concrete floor and its blue seats and signs",
         [](const nifshot::Picture& p) {
             // Both parts must be there: the first share fails without the floor, the second
             // without the seats and signs. The second limit is small, about 131 pixels, because
             // those parts are small in the whole hall.
             return testing::AssertionResult(Share(p, &NeutralShade) > 0.05 &&
                                             Share(p, [](const std::uint8_t* m) { return m[2] > m[0] + 60; }) > 0.002);
         }},
        // The room's parquet and rug far more red than blue; the window's glass more blue than red.
        {"meetingroom.nif", "--light", "the meeting room's wooden floor and its window",
         [](const nifshot::Picture& p) {
             // Opposite leads, red over blue and blue over red, so no pixel can count for both the
             // floor and the window.
             return testing::AssertionResult(Share(p, [](const std::uint8_t* m) { return m[0] > m[2] + 40; }) > 0.05 &&
                                             Share(p, [](const std::uint8_t* m) { return m[2] > m[0] + 30; }) > 0.002);
         }},
        // The studio's backdrop and mark far more blue than red.
        {"studio.nif", "--light", "the studio's pale blue backdrop and its navy mark",
         [](const nifshot::Picture& p) {
             return testing::AssertionResult(Share(p, [](const std::uint8_t* m) { return m[2] > m[0] + 35; }) > 0.05);
         }},
        // The map small in the middle of its desk: its seas far more blue than red, its land
        // green over the red and blue of the walnut round it.
        {"worldmap_board.nif", "--light", "the map's seas and continents",
         [](const nifshot::Picture& p) {
             // The limits are low because the map fills little of the picture: about 524 pixels of
             // sea and 131 of land.
             return testing::AssertionResult(
                 Share(p, [](const std::uint8_t* m) { return m[2] > m[0] + 40; }) > 0.008 &&
                 Share(p, [](const std::uint8_t* m) { return m[1] > m[0] + 10 && m[1] > m[2] + 30; }) > 0.002);
         }},
        // The crown's leaves far more green than red and blue, the trunk's bark under it more red
        // than blue.
        {"tree.nif", "--light", "the tree's green crown over its bark trunk",
         [](const nifshot::Picture& p) {
             // Red must be at least as strong as green in the second share, while green leads red
             // by more than 30 in the first, so leaves cannot stand in for the trunk.
             return testing::AssertionResult(
                 Share(p, [](const std::uint8_t* m) { return m[1] > m[0] + 30 && m[1] > m[2] + 40; }) > 0.1 &&
                 Share(p, [](const std::uint8_t* m) { return m[0] > m[2] + 15 && m[0] >= m[1] && m[1] > m[2]; }) >
                     0.002);
         }},
        {"bush.nif", "--light", "the bush's green leaves",
         [](const nifshot::Picture& p) {
             return testing::AssertionResult(
                 Share(p, [](const std::uint8_t* m) { return m[1] > m[0] + 30 && m[1] > m[2] + 40; }) > 0.1);
         }},
        {"meeting_chair.nif", "--light", "the chair's navy cloth",
         [](const nifshot::Picture& p) {
             return testing::AssertionResult(Share(p, [](const std::uint8_t* m) { return m[2] > m[0] + 40; }) > 0.01);
         }},
        // Framed whole, the lounge is mostly its apron's neutral tarmac beside the cream walls
        // (far more red and green than blue).
        {"lounge.nif", "--light", "the lounge's apron and its walls",
         [](const nifshot::Picture& p) {
             return testing::AssertionResult(Share(p, &NeutralShade) > 0.05 &&
                                             Share(p, [](const std::uint8_t* m) {
                                                 // The limit on red leaves out dark browns, and the
                                                 // leads over blue leave out the neutral tarmac that
                                                 // the other share counts.
                                                 return m[0] > 120 && m[0] > m[2] + 15 && m[1] > m[2] + 10;
                                             }) > 0.005);
         }},
        // The office's oak floor far more red than blue; its glass and walls more blue than red.
        {"office.nif", "--light", "the office's wooden floor and its window",
         [](const nifshot::Picture& p) {
             // The lead for glass and walls is only 15, as they are paler than the floor; the
             // share asked of them is smaller too.
             return testing::AssertionResult(Share(p, [](const std::uint8_t* m) { return m[0] > m[2] + 40; }) > 0.05 &&
                                             Share(p, [](const std::uint8_t* m) { return m[2] > m[0] + 15; }) > 0.01);
         }},
        {"office_desk.nif", "--light", "the desk's wood",
         [](const nifshot::Picture& p) {
             // Wood by its order of channels: red over green over blue, each step with a margin. A
             // red without a green lead over blue, such as (200, 60, 60), is not counted.
             return testing::AssertionResult(
                 Share(p, [](const std::uint8_t* m) { return m[0] > m[1] + 20 && m[1] > m[2] + 15; }) > 0.05);
         }},
        // The tool's light saturates the lamp's red and green; its blue stays low.
        {"runwaylight.nif", "--light", "the amber lamp",
         [](const nifshot::Picture& p) {
             const std::uint8_t* m = Middle(p);
             // Red may equal green, because under the strong light both can reach 255; only blue
             // still separates amber from white.
             return testing::AssertionResult(m[0] >= m[1] && m[1] > m[2] + 100);
         }},
        {"marker.nif", "--light", "the red marker cube",
         [](const nifshot::Picture& p) {
             const std::uint8_t* m = Middle(p);
             return testing::AssertionResult(m[0] > m[1] + 60 && m[0] > m[2] + 60);
         }},
        {"guidemarker.nif", "--light", "the gold guide cube",
         [](const nifshot::Picture& p) {
             const std::uint8_t* m = Middle(p);
             // Red and green both lead blue, which makes yellow or gold; the red marker above
             // fails this on its green.
             return testing::AssertionResult(m[0] > m[2] + 60 && m[1] > m[2] + 60);
         }},
        {"crate.nif", "--light", "the blue crate",
         [](const nifshot::Picture& p) {
             const std::uint8_t* m = Middle(p);
             return testing::AssertionResult(m[2] > m[0] + 60 && m[2] > m[1] + 30);
         }},
        {"pad.nif", "--light", "the green pad",
         [](const nifshot::Picture& p) {
             return testing::AssertionResult(Share(p, [](const std::uint8_t* m) {
                                                 // Ratios instead of differences, so the test holds
                                                 // when light scales the channels alike. For (20,
                                                 // 120, 70): 120 > 80, 210 > 120 and 70 < 120, so it
                                                 // counts. The bytes are promoted to int before
                                                 // multiplying and cannot wrap.
                                                 return m[1] > 4 * m[0] && 3 * m[2] > m[1] && m[2] < m[1];
                                             }) > 0.02);
         }},
        // Half open, the panel stands across the view whichever way the tool looks.
        {"door.nif", "--light --time 0.5", "the red door panel",
         [](const nifshot::Picture& p) {
             return testing::AssertionResult(
                 Share(p, [](const std::uint8_t* m) { return m[0] > m[1] + 60 && m[0] > m[2] + 60; }) > 0.02);
         }},
        // Half shrunk, the balloon is still a white box in the middle.
        {"balloon.nif", "--light --time 0.5", "the white balloon",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Bright) > 0.02); }},
        {"clock.nif", "--light", "the clock's white dial",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Bright) > 0.02); }},
        {"windsock.nif", "--light --time 0.25", "the purple sock",
         [](const nifshot::Picture& p) {
             return testing::AssertionResult(Share(p, [](const std::uint8_t* m) {
                                                 // Purple is red and blue both ahead of green; asking
                                                 // for only one of them would also accept a red or a
                                                 // blue part.
                                                 return m[2] > m[1] + 60 && m[0] > m[1] + 40;
                                             }) > 0.02);
         }},
        {"trolley.nif", "--light --time 0.25", "the red spoke on the trolley's wheel",
         [](const nifshot::Picture& p) {
             // A limit of about 66 pixels, since one spoke is a small part of the trolley.
             return testing::AssertionResult(
                 Share(p, [](const std::uint8_t* m) { return m[0] > m[1] + 60 && m[0] > m[2] + 60; }) > 0.001);
         }},
        {"pathline.nif", "--light", "the white ribbon of a world-map line",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Bright) > 0.02); }},
        {"person_passenger.nif", "--light", "the passenger's yellow body",
         [](const nifshot::Picture& p) {
             return testing::AssertionResult(
                 Share(p, [](const std::uint8_t* m) { return m[0] > m[2] + 60 && m[1] > m[2] + 60; }) > 0.01);
         }},
        {"person_visitor.nif", "--light", "the visitor's magenta body",
         [](const nifshot::Picture& p) {
             return testing::AssertionResult(
                 Share(p, [](const std::uint8_t* m) { return m[0] > m[1] + 60 && m[2] > m[1] + 60; }) > 0.01);
         }},
        {"person_staff.nif", "--light", "the staff member's cyan body",
         [](const nifshot::Picture& p) {
             return testing::AssertionResult(
                 Share(p, [](const std::uint8_t* m) { return m[1] > m[0] + 60 && m[2] > m[0] + 60; }) > 0.01);
         }},
        {"person_avatar.nif", "--light", "the avatar's orange coat",
         [](const nifshot::Picture& p) {
             // The same orange test serves the rows of the named persons below: a clear red lead,
             // some green, hardly any blue. The lower limit on green separates the coat from a
             // pure red.
             return testing::AssertionResult(
                 Share(p, [](const std::uint8_t* m) { return m[0] > m[1] + 50 && m[1] > 40 && m[2] < 40; }) > 0.01);
         }},
        {"person_morostin.nif", "--light", "Morostin's orange coat",
         [](const nifshot::Picture& p) {
             return testing::AssertionResult(
                 Share(p, [](const std::uint8_t* m) { return m[0] > m[1] + 50 && m[1] > 40 && m[2] < 40; }) > 0.01);
         }},
        {"person_brenwick.nif", "--light", "Brenwick's orange coat",
         [](const nifshot::Picture& p) {
             return testing::AssertionResult(
                 Share(p, [](const std::uint8_t* m) { return m[0] > m[1] + 50 && m[1] > 40 && m[2] < 40; }) > 0.01);
         }},
        {"person_valdane.nif", "--light", "Valdane's orange coat",
         [](const nifshot::Picture& p) {
             return testing::AssertionResult(
                 Share(p, [](const std::uint8_t* m) { return m[0] > m[1] + 50 && m[1] > 40 && m[2] < 40; }) > 0.01);
         }},
        {"person_tarrabo.nif", "--light", "Tarrabo's orange coat",
         [](const nifshot::Picture& p) {
             return testing::AssertionResult(
                 Share(p, [](const std::uint8_t* m) { return m[0] > m[1] + 50 && m[1] > 40 && m[2] < 40; }) > 0.01);
         }},
        {"person_pilot.nif", "--light", "the pilot's navy uniform",
         [](const nifshot::Picture& p) {
             // Blue leads both other channels; the lead over green keeps a cyan, as on the staff
             // member, from passing.
             return testing::AssertionResult(
                 Share(p, [](const std::uint8_t* m) { return m[2] > m[0] + 40 && m[2] > m[1] + 30; }) > 0.01);
         }},
        {"person_steward.nif", "--light", "the steward's burgundy jacket",
         [](const nifshot::Picture& p) {
             return testing::AssertionResult(
                 Share(p, [](const std::uint8_t* m) { return m[0] > m[1] + 60 && m[0] > m[2] + 30; }) > 0.01);
         }},
        {"person_manager.nif", "--light", "the manager's dark suit against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"sheep.nif", "--light", "the sheep's brown body",
         [](const nifshot::Picture& p) {
             // Brown by order only, with no margin over green, so a dim body still counts as long
             // as red stays ahead.
             return testing::AssertionResult(
                 Share(p, [](const std::uint8_t* m) { return m[0] > m[2] + 30 && m[0] > m[1]; }) > 0.01);
         }},
        {"fence.nif", "--light", "the pen's fence against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"feeder.nif", "--light", "the hay rack against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"trough.nif", "--light", "the trough against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"shelter.nif", "--light", "the roofed shelter against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"cadaver.nif", "--light", "the cadaver against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"bench.nif", "--light", "the bench against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"snackbar.nif", "--light", "the snack bar against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"kiosk.nif", "--light", "the kiosk against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"checkin.nif", "--light", "the check-in desk against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"bin.nif", "--light", "the bin against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"sign.nif", "--light", "the sign against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"staffroom.nif", "--light", "the staff room against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"planter.nif", "--light", "the planter against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"decorationbench.nif", "--light", "the decoration bench against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"decorationbench_backrest.nif", "--light", "the bench with its backrest against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"fountain.nif", "--light", "the fountain against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"tribune.nif", "--light", "the tribune's two steps against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"cursorstart.nif", "--light", "the green start disc in the middle",
         [](const nifshot::Picture& p) {
             // The middle is enough here because the disc is expected exactly there; the same
             // holds for the end disc below with red in place of green.
             const std::uint8_t* m = Middle(p);
             return testing::AssertionResult(m[1] > m[0] + 40 && m[1] > m[2] + 40);
         }},
        {"cursorend.nif", "--light", "the red end disc in the middle",
         [](const nifshot::Picture& p) {
             const std::uint8_t* m = Middle(p);
             return testing::AssertionResult(m[0] > m[1] + 40 && m[0] > m[2] + 40);
         }},
        {"woodfencepost.nif", "--light", "the wood fence's post against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"woodfenceendpost.nif", "--light", "the wood fence's end post against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"woodfencepart.nif", "--light", "the wood fence's two rails against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"woodgate.nif", "--light", "the garden gate against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"stonewallpost.nif", "--light", "the stone wall's pillar against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"stonewall100.nif", "--light", "the short stone wall against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"stonewall200.nif", "--light", "the long stone wall against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"lowrail.nif", "--light", "the low rail against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"barrier.nif", "--light", "the barrier's arm against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"track.nif", "--light", "the track's two rails against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"sleeper.nif", "--light", "the sleeper against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"trackpillar.nif", "--light", "the track's pillar against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"footbridgepillar.nif", "--light", "the footbridge's pillar against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"footbridgedeck.nif", "--light", "the footbridge's deck against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"cabin.nif", "--light", "the cabin's floor and walls against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"seats_economy.nif", "--light", "the economy seat rows against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"seats_comfort.nif", "--light", "the comfort seat rows against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"galley_economy.nif", "--light", "the economy galley against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"galley_comfort.nif", "--light", "the comfort galley against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"seatscreens.nif", "--light", "the seat screens against the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Share(p, &Differs) > 0.02); }},
        {"cube_unlit.nif", shaders, "the checker through its shader",
         [](const nifshot::Picture& p) { return Near(Middle(p), {230, 230, 230}, 8); }},
        {"cube_lit.nif", shaders, "the lit front face",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Bright(Middle(p))); }},
        {"cube_glow.nif", shaders, "the glow added to the background",
         [](const nifshot::Picture& p) { return testing::AssertionResult(Bright(Middle(p))); }},
    };
    // The names taken from the table, compared with the folder's contents after the loop.
    std::vector<std::string> shot;
    for (const auto& sample : samples)
    {
        // Adds the scene's name to failures reported inside Shoot and below it, which otherwise
        // would not say which row they belong to.
        SCOPED_TRACE(sample.scene);
        shot.push_back(sample.scene);
        const nifshot::Picture picture = Shoot(sample.scene, sample.options);
        // An ASSERT, since the probes index pixels straight away: 256 * 256 * 3 = 196608 bytes
        // must be there. A failure here ends the whole test, not just this row.
        ASSERT_EQ(picture.rgb.size(), std::size_t{256} * 256 * 3);
        // Applies to every row besides its own probe, so a sample whose probe asks for a tiny
        // share, such as 0.001 for the spoke, must still cover 0.02 of the picture.
        EXPECT_GE(Share(picture, &Differs), 0.02) << "mostly background";
        // The message is the row's description of what should be visible, as most probes return a
        // bare true or false.
        EXPECT_TRUE(sample.probe(picture)) << sample.shows;
    }
    // No sample of the build is left out.
    for (const auto& entry : std::filesystem::directory_iterator(kSamples))
    {
        const std::string name = entry.path().filename().string();
        // Other kinds of file in the folder pass by the first condition. An EXPECT, so that all
        // names left out are listed in one run.
        EXPECT_TRUE(entry.path().extension() != ".nif" || std::find(shot.begin(), shot.end(), name) != shot.end())
            << name;
    }
}

TEST_F(NifShotTool, WithoutTimeOrVolumesTheirSamplesShowNothing)
{
    // At time 0 no spark is born yet, and the volumes' scene holds nothing else to draw.
    EXPECT_LT(Share(Shoot("fx_sparks.nif", "--light"), &Differs), 0.001);
    // The same scene must show its wireframes with --volumes in the table above; together the two
    // tests tie the picture to the option. The limit allows for fewer than 66 stray pixels.
    EXPECT_LT(Share(Shoot("volumes.nif", "--light"), &Differs), 0.001);
}

TEST_F(NifShotTool, MissingOrDamagedFilesEndWithAMessage)
{
    // A real scene is the starting point, so that its first half begins like a proper file and the
    // reader fails on the way instead of at the first byte.
    std::string bytes = testsupport::ReadFile(kSamples + "texturedcube.nif");
    // Guards the setup: an empty or tiny file cut in half would no longer be a test of a truncated
    // scene.
    ASSERT_GT(bytes.size(), 100u);
    testsupport::WriteFile(folder + "/cut.nif", bytes.substr(0, bytes.size() / 2));
    testsupport::WriteFile(folder + "/garbage.nif", "not a scene at all");
    // Each row pairs a command line with a piece of the message it must cause. The last two differ
    // in one point: a shader folder that does not exist, and one that exists but holds no shaders,
    // must be told apart.
    const struct
    {
        std::string arguments;
        const char* message;
    } cases[] = {
        {"'" + folder + "/none.nif' '" + folder + "/none.png'", "no such file"},
        {"'" + folder + "/cut.nif' '" + folder + "/cut.png'", "cannot read"},
        {"'" + folder + "/garbage.nif' '" + folder + "/garbage.png'", "cannot read"},
        {"'" + kSamples + "texturedcube.nif' '" + folder + "/no/such/folder.png'", "cannot write"},
        {"--size 0x10 '" + kSamples + "texturedcube.nif' '" + folder + "/zero.png'", "size"},
        {"only-one-file.nif", "usage"},
        {"--time -1 '" + kSamples + "fx_sparks.nif' '" + folder + "/early.png'", "bad time"},
        {"--time soon '" + kSamples + "fx_sparks.nif' '" + folder + "/soon.png'", "bad time"},
        {"--shaders '" + folder + "/none' '" + kSamples + "cube_unlit.nif' '" + folder + "/none.png'",
         "no such shader folder"},
        {"--shaders '" + folder + "' '" + kSamples + "cube_unlit.nif' '" + folder + "/empty.png'",
         "compiled and loaded"},
    };
    for (const auto& c : cases)
    {
        const ToolRun run = RunTool(c.arguments);
        EXPECT_NE(run.exitCode, 0) << c.arguments;
        // Needed beside the exit code: a tool killed by a signal gives -1, which is not 0 either,
        // and only the message shows that it ended in an orderly way.
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << ": " << run.output;
    }
}

// The tool's code in this process, for pictures no file holds.
class NifShotTargets : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        if (!HaveOpenGL(why))
            GTEST_SKIP() << "no OpenGL 2.1 context: " << why;
        std::string error;
        // A fatal failure in SetUp also keeps the test body from running, so the tests can use
        // renderer without checking it.
        ASSERT_TRUE(shot.Open(kSize, kSize, error)) << error;
        // Borrowed from shot, which has to stay open as long as the pointer is used.
        renderer = shot.GetRenderer();
    }
    // gtest calls this before it destroys the fixture, so the borrowed pointer is gone before shot
    // is.
    void TearDown() override { renderer = nullptr; }

    // A screen texture covering the whole current target with texture.
    NiRefPtr<NiScreenTexture> Covering(NiTexture* texture)
    {
        // Held by a NiRefPtr from the start, and returned as one, so the overlay lives on in the
        // caller's expression until the draw is done.
        NiRefPtr<NiScreenTexture> overlay = new NiScreenTexture;
        auto* texturing = new NiTexturingProperty;
        texturing->SetBaseMap(texture);
        overlay->SetTexturingProperty(texturing);
        NiScreenTexture::ScreenRect rect;
        // The targets in these tests are also kSize wide and high, so a rectangle of that many
        // pixels covers them fully.
        rect.m_usPixWidth = kSize;
        rect.m_usPixHeight = kSize;
        // White and opaque, so the texture's own colours are what the tests can expect to see.
        rect.m_kColor = NiColorA(1.0f, 1.0f, 1.0f, 1.0f);
        overlay->AddScreenRect(rect);
        return overlay;
    }
    // Clears a target and draws an overlay on it; a null target stands for the shot's own back
    // buffer, a null overlay for clearing alone. The tests finish with a null target before they
    // call Picture, so that the capture sees the final image. The ASSERTs leave only this
    // function, not the calling test.
    void DrawOnto(NiRenderedTexture* target, NiScreenTexture* overlay, const NiColor& clear)
    {
        // Before the clear, because clearing affects whichever target is current.
        ASSERT_TRUE(renderer->SetRenderTargetTexture(target));
        renderer->SetClearColor(clear);
        ASSERT_TRUE(renderer->ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER));
        renderer->BeginScene();
        if (overlay)
            renderer->DrawScreenTexture(overlay);
        renderer->EndScene();
    }
    // Captures the frame and passes it through a PNG file. The picture returned is the one read
    // back, so the pixel checks cover the writer as well.
    nifshot::Picture Picture()
    {
        nifshot::Picture picture;
        std::string error;
        EXPECT_TRUE(shot.Capture(picture, error)) << error;
        // Through the file, as the tool hands it on.
        const std::string png = testsupport::MakeTempFolder("nifshot") + "/frame.png";
        EXPECT_TRUE(nifshot::WritePng(png, picture, error)) << error;
        nifshot::Picture read;
        EXPECT_TRUE(ReadPng(png, read));
        // PNG is lossless, so the bytes must agree exactly and no tolerance is used.
        EXPECT_EQ(read.rgb, picture.rgb);
        return read;
    }

    // Size of the shot, the extra targets and the overlays alike; the sample positions in the
    // tests are chosen for 64 and have to be revised with it.
    static constexpr std::uint32_t kSize = 64;
    nifshot::NifShot shot;
    NiDX9Renderer* renderer = nullptr;
};

TEST_F(NifShotTargets, RenderedTextureShowsItsProbeColour)
{
    NiRefPtr<NiRenderedTexture> target = NiRenderedTexture::Create(kSize, kSize, renderer, NiTexture::FormatPrefs());
    ASSERT_NE(target, nullptr);
    // The colour is put there by the clear alone, with no overlay. Its channels, 32, 192 and 96,
    // are far apart, so two swapped channels cannot pass the tolerance of 8.
    DrawOnto(target, nullptr, NiColor(0x20 / 255.0f, 0xC0 / 255.0f, 0x60 / 255.0f));
    // The back buffer is cleared to grey first: if the texture were not drawn, the checks would
    // find grey and not the probe colour.
    DrawOnto(nullptr, Covering(target), NiColor(0.5f, 0.5f, 0.5f));
    const nifshot::Picture picture = Picture();
    // Near two opposite corners and in the middle, so an overlay that covers only part of the
    // frame is noticed.
    for (const auto& [x, y] : {std::pair{2u, 2u}, {32u, 32u}, {61u, 61u}})
        EXPECT_TRUE(Near(picture.At(x, y), {0x20, 0xC0, 0x60}, 8)) << x << ", " << y;
}

TEST_F(NifShotTargets, TopLeftTexelLandsTopLeftDirectlyAndThroughATarget)
{
    // Blue with a red block of 8 x 8 texels in the top-left corner.
    NiRefPtr<NiPixelData> pixels = new NiPixelData(kSize, kSize, NiPixelLayout::Rgb888, 1);
    // Walks through the one level row by row, top row first, three bytes a texel, so the pointer
    // needs no row arithmetic.
    std::uint8_t* texel = pixels->GetPixels(0);
    for (std::uint32_t y = 0; y < kSize; ++y)
        for (std::uint32_t x = 0; x < kSize; ++x, texel += 3)
        {
            // The block sits in one corner only, so a flip in any direction moves it: upside down
            // it would show at (3, 60), mirrored at (60, 3), and with both at (60, 60).
            const bool marker = x < 8 && y < 8;
            texel[0] = marker ? 255 : 0;
            texel[1] = 0;
            texel[2] = marker ? 0 : 255;
        }
    NiRefPtr<NiSourceTexture> marked = NiSourceTexture::Create(pixels, NiTexture::FormatPrefs());
    ASSERT_NE(marked, nullptr);
    NiRefPtr<NiRenderedTexture> target = NiRenderedTexture::Create(kSize, kSize, renderer, NiTexture::FormatPrefs());
    ASSERT_NE(target, nullptr);

    // Both ways are needed: a flip in each of the two draws through a target would cancel out, and
    // the direct way, with its single draw, would still show it.
    const struct
    {
        const char* path;
        bool throughTarget;
    } paths[] = {{"screen texture", false}, {"render target", true}};
    for (const auto& path : paths)
    {
        if (path.throughTarget)
        {
            // Black is neither of the texture's colours, so a draw into the target that failed
            // cannot look right after the second step.
            DrawOnto(target, Covering(marked), NiColor(0, 0, 0));
            DrawOnto(nullptr, Covering(target), NiColor(0.5f, 0.5f, 0.5f));
        }
        else
            DrawOnto(nullptr, Covering(marked), NiColor(0.5f, 0.5f, 0.5f));
        const nifshot::Picture picture = Picture();
        // Inside the 8 x 8 block and away from its edge, so filtering at the border does not
        // affect the pixel.
        EXPECT_TRUE(Near(picture.At(3, 3), {255, 0, 0}, 8)) << path.path;
        for (const auto& [x, y] : {std::pair{3u, 60u}, {60u, 3u}, {60u, 60u}})
            EXPECT_TRUE(Near(picture.At(x, y), {0, 0, 255}, 8)) << path.path << " " << x << ", " << y;
    }
}
} // namespace

// The ground surfaces' sheet: the centre of each quad shows its surface's colour.
class NifShotGroundSheet : public testing::Test
{
protected:
    // Checks for OpenGL only; the test opens its own shot, as its size and scene are used nowhere
    // else.
    void SetUp() override
    {
        std::string why;
        if (!HaveOpenGL(why))
            GTEST_SKIP() << "no OpenGL 2.1 context: " << why;
    }
};

TEST_F(NifShotGroundSheet, EachQuadShowsItsSurfaceHue)
{
    constexpr std::uint32_t kSize = 256;
    nifshot::NifShot shot;
    std::string error;
    ASSERT_TRUE(shot.Open(kSize, kSize, error)) << error;
    const std::string path = std::string(SKYROUTE_BINARY_DIR) + "/data/cast/ground/" + envgen::kSheetFileName;
    NiRefPtr<NiAVObject> sheet = shot.Load(path, error);
    ASSERT_NE(sheet, nullptr) << error;
    // Has to come before Capture, and before the camera below, which is framed on the world bound
    // of the sheet that was drawn.
    ASSERT_TRUE(shot.Draw(sheet, false, error)) << error;
    nifshot::Picture picture;
    ASSERT_TRUE(shot.Capture(picture, error)) << error;

    // The drawing camera, framed on the sheet's bound as Draw framed it.
    NiRefPtr<NiCamera> camera = nifshot::FramingCamera(sheet->GetWorldBound(), 1.0f, 0.0f);
    // The same index picks the image and its quad, so the two must be kept in the same order.
    for (std::size_t i = 0; i < envgen::kSurfaceCount; ++i)
    {
        const envgen::GroundImage& image = envgen::GetGroundImages()[i];
        float centre[3];
        envgen::GetSheetQuadCentre(i, centre);
        float x = 0.0f, y = 0.0f;
        // Gives the position as fractions of the screen. An ASSERT, since x and y mean nothing for
        // a point that cannot be projected.
        ASSERT_TRUE(camera->WorldPtToScreenPt(NiPoint3(centre[0], centre[1], centre[2]), x, y)) << image.m_pcName;
        // From fraction to pixel, cut to a whole number: x = 0.25 gives 64 in a picture 256 wide.
        const auto px = static_cast<std::uint32_t>(x * kSize);
        // Screen fractions count upwards from the bottom, picture rows downwards from the top,
        // hence 1 - y: a centre at y = 0.75 lies in row 64.
        const auto py = static_cast<std::uint32_t>((1.0f - y) * kSize);
        EXPECT_TRUE(Near(picture.At(px, py), {image.m_rgb[0], image.m_rgb[1], image.m_rgb[2]}, 8))
            << image.m_pcName << " at (" << px << ", " << py << ")";
    }
}
} // namespace nifshottest
