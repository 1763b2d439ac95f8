#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/d3d9/DeviceChoice.h"
#include "tools/envgen/EnvBuilders.h"
#include "tools/envshot/EnvShot.h"

namespace
{
const std::string kCast = std::string(SKYROUTE_BINARY_DIR) + "/data/cast";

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
    options.castFolder = kCast;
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
                 {{"envshot", "--cast", "/nonexistent-cast", "--cursor", "4,3",
                   testing::TempDir() + "/envshot-none.png"},
                  1}};
    for (const auto& c : cases)
    {
        std::vector<char*> argv;
        for (const std::string& argument : c.arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        EXPECT_EQ(envshot::Run(int(argv.size()), argv.data()), c.code) << c.arguments.size();
    }
}
} // namespace
