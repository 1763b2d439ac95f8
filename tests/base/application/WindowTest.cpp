/*
 * Creates windows on the headless screen and checks the size, position, cursor clip, minimizing
 * and icon lookup of Window. Tests set the client size, position or full-screen flag before
 * Create, which uses them, and then compare the object's fields with what the window layer
 * reports. The clip belongs to no single Window, so the fixture releases it after each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "base/application/Window.h"
#include "support/TestSupport.h"

namespace windowtest
{
using namespace win32;

namespace
{
class WindowTest : public testing::Test
{
protected:
    void SetUp() override { setenv("SKYROUTE_HEADLESS", "1", 1); }
    void TearDown() override
    {
        ClipCursor(nullptr);
        StopWindowLayer();
    }
};

// A 1x1 icon file with one 32-bit image.
std::string TinyIcon()
{
    // The explicit lengths matter here and below: a string built from a plain literal would stop
    // at its first zero byte.
    std::string f("\0\0\1\0\1\0\1\1\0\0\1\0\x20\0\x30\0\0\0\x16\0\0\0", 22);
    std::string header("\x28\0\0\0\1\0\0\0\2\0\0\0\1\0\x20\0", 16);
    header.append(24, '\0');
    return f + header + std::string("\1\2\3\xFF", 4) + std::string(4, '\0');
}
} // namespace

TEST_F(WindowTest, WindowedIsCentredOrAtTheOriginWhenTooLarge)
{
    // The headless screen is 1024 x 768.
    const struct
    {
        // Centring halves the space left over and rounds down: (1024 - 800) / 2 = 112, and for 801
        // the 111.5 becomes 111. At 1280 the result would be negative, so the origin is used.
        int32 width, height, x, y;
    } cases[] = {{800, 600, 112, 84}, {1024, 768, 0, 0}, {1280, 1024, 0, 0}, {801, 601, 111, 83}};
    for (const auto& c : cases)
    {
        Window window(u"Windowed");
        window.m_iClientWidth = c.width;
        window.m_iClientHeight = c.height;
        window.Create();
        ASSERT_NE(window.m_hWnd, nullptr);
        RECT rect;
        ASSERT_TRUE(GetClientRect(window.m_hWnd, rect));
        EXPECT_EQ(rect.right, c.width);
        EXPECT_EQ(rect.bottom, c.height);
        ASSERT_TRUE(GetWindowRect(window.m_hWnd, rect));
        EXPECT_EQ(rect.left, c.x) << c.width;
        EXPECT_EQ(rect.top, c.y) << c.width;
        EXPECT_EQ(window.m_iOuterWidth, rect.right - rect.left);
        EXPECT_EQ(window.m_iOuterHeight, rect.bottom - rect.top);
        EXPECT_FALSE(GetClipCursor(rect));
        EXPECT_EQ(window.CopyTitle(), WString(u"Windowed"));
    }
}

TEST_F(WindowTest, FullScreenConfinesTheCursorAndFitsLater)
{
    // Held by pointer so that the test can destroy the window and then ask about its handle.
    auto window = std::make_unique<Window>(u"Full");
    window->m_bFullscreen = true;
    window->m_iClientWidth = 1280;
    window->m_iClientHeight = 1024;
    window->Create();
    ASSERT_NE(window->m_hWnd, nullptr);
    RECT rect, clip;
    ASSERT_TRUE(GetClientRect(window->m_hWnd, rect));
    EXPECT_EQ(rect.right, 1280); // larger than the screen, still the client size
    EXPECT_EQ(window->m_iOuterWidth, 1280);
    ASSERT_TRUE(GetClipCursor(clip));
    EXPECT_EQ(clip.right, 1280);
    EXPECT_EQ(clip.bottom, 1024);

    // Create kept the requested 1280 x 1024; only this call cuts the client size down to the
    // screen.
    window->FitToScreen();
    EXPECT_EQ(window->m_iClientWidth, 1024);
    EXPECT_EQ(window->m_iClientHeight, 768);
    ASSERT_TRUE(GetWindowRect(window->m_hWnd, rect));
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.right, 1024);
    EXPECT_EQ(rect.bottom, 768);

    window->Minimize();
    EXPECT_TRUE(IsIconic(window->m_hWnd));
    EXPECT_FALSE(GetClipCursor(clip));

    // Copied out because the object is gone when IsWindow is asked.
    const HWND hwnd = window->m_hWnd;
    window.reset();
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(WindowTest, WindowedMinimizeLeavesAClipAloneAndFitKeepsTheOrigin)
{
    Window window(u"Small");
    window.m_iPosX = 100;
    window.Create();
    RECT someClip{1, 2, 3, 4}, clip;
    // Set by hand, so it is not a clip of this window; Minimize must leave it in place.
    ClipCursor(&someClip);
    window.Minimize();
    EXPECT_TRUE(IsIconic(window.m_hWnd));
    EXPECT_TRUE(GetClipCursor(clip));

    window.FitToScreen();
    // The window keeps its left edge and reaches to the far side of the screen: 1024 - 100 = 924
    // wide.
    EXPECT_EQ(window.m_iClientWidth, 1024 - 100);
    EXPECT_EQ(window.m_iClientHeight, 768);
    RECT rect;
    ASSERT_TRUE(GetWindowRect(window.m_hWnd, rect));
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.right, 1024);
}

TEST_F(WindowTest, IconComesFromItsFileThenTheFallback)
{
    Window window(u"IconTest");
    window.Create();
    EXPECT_FALSE(window.SetIcon(u"IconTest"));
    testsupport::WriteFile("./ombrix2.ico", TinyIcon());
    EXPECT_TRUE(window.SetIcon(u"IconTest"));
    std::remove("ombrix2.ico");
    testsupport::WriteFile("./IconTest.ico", TinyIcon());
    EXPECT_TRUE(window.SetIcon(u"IconTest"));
    // The fallback file was removed above, so an unreadable icon of its own leaves nothing to
    // load.
    testsupport::WriteFile("./IconTest.ico", "not an icon");
    EXPECT_FALSE(window.SetIcon(u"IconTest"));
    // Both files sit in the working directory. One left behind would break the first expectation
    // of the next run, which needs neither to exist.
    std::remove("IconTest.ico");
}
} // namespace windowtest
