/*
 * Tests three services the program needs around its start: the single-instance mutex, the display
 * mode change and the fonts of the data folder. All three alter state outside the objects of a
 * test, such as a lock other processes see, the window layer or the registered fonts. Each test
 * therefore undoes its own work before it ends, and the order of its calls is part of what it
 * checks.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/application/SystemServices.h"
#include "platform/fonts/Gdi.h"
#include "platform/win32/Win32.h"
#include "platform/win32/Window32.h"
#include "support/TestFonts.h"
#include "support/TestSupport.h"
#include "tests/base/application/TestApplication.h"

namespace systemservicestest
{
using apptest::RecordCapture;

// EXPECT_EXIT runs its statement in a child process, which reports through its exit code: 3 when
// it was refused, 0 when it got the mutex.
TEST(SingleInstance, ASecondHolderIsRefusedUntilTheFirstCloses)
{
    ASSERT_TRUE(CreateSingleInstanceMutex());
    // Another process of the same program, and this one asking again.
    EXPECT_EXIT(testsupport::ExitChild(CreateSingleInstanceMutex() ? 0 : 3), testing::ExitedWithCode(3), "");
    EXPECT_FALSE(CreateSingleInstanceMutex());

    CloseSingleInstanceMutex();
    EXPECT_EXIT(testsupport::ExitChild(CreateSingleInstanceMutex() ? 0 : 3), testing::ExitedWithCode(0), "");
    // The child that got the mutex has exited, and its hold ended with it, so this process can
    // take it again.
    EXPECT_TRUE(CreateSingleInstanceMutex());
    CloseSingleInstanceMutex();
}

TEST(DisplayMode, ListedModesChangeAndOthersAreRefusedWithTheReason)
{
    // The headless display lists 1024 x 768 only.
    setenv("SKYROUTE_HEADLESS", "1", 1);
    const struct
    {
        int width, height;
        bool fullscreen;
        bool changed;
    } cases[] = {
        {1024, 768, true, true},
        {1024, 768, false, true},
        {1280, 1024, true, false},
        {1280, 0, true, true}, // height 0 changes nothing
    };
    for (const auto& c : cases)
    {
        // Created anew for each case, which empties the texts; a successful change must then leave
        // none at all, and a refused one exactly two.
        RecordCapture records;
        EXPECT_EQ(ChangeDisplayMode(c.width, c.height, c.fullscreen), c.changed)
            << c.width << "x" << c.height;
        const std::vector<std::string> refused = {"ChangeDisplaySetting failed:",
                                                  "The graphics mode is not supported."};
        EXPECT_EQ(RecordCapture::Texts(), c.changed ? std::vector<std::string>() : refused);
    }
    win32::StopWindowLayer();
}

namespace
{
// Tells whether the renamed test font is registered by measuring text, since creating a font
// succeeds with a substitute too. DT_CALCRECT only computes the rectangle, and as both start at
// zero, right is the text width.
bool RenamedFontIsFound()
{
    win32::HFONT font =
        win32::CreateFontW(20, 0, 0, 0, win32::FW_NORMAL, 0, 0, 0, win32::DEFAULT_CHARSET, 0, 0,
                           win32::NONANTIALIASED_QUALITY, 0, win32::Utf8ToWide(testsupport::kRenamedFamily));
    win32::HDC dc = win32::CreateCompatibleDC(nullptr);
    win32::SelectObject(dc, font);
    win32::RECT narrow{};
    win32::RECT wide{};
    win32::DrawTextW(dc, u"iiii", &narrow, win32::DT_CALCRECT);
    win32::DrawTextW(dc, u"MMMM", &wide, win32::DT_CALCRECT);
    // The DC goes first, because a GDI font should not be deleted while it is selected into one.
    win32::DeleteDC(dc);
    win32::DeleteObject(font);
    // Only the renamed font is monospaced; a fallback for an unknown family is not.
    return narrow.right == wide.right;
}
} // namespace

TEST(Fonts, TheDataFolderFontsAreAvailableUntilRemoved)
{
    const std::string folder = std::filesystem::current_path().string() + "/init/menucontrollers";
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(InitFonts()); // no folder at all
    RemoveFonts();

    testsupport::WriteFile(folder + "/Renamed.TTF", testsupport::RenamedMonoFont());
    testsupport::WriteFile(folder + "/readme.txt", "not a font, and not listed");
    // Shows that the font is not there beforehand, so finding it later is the work of InitFonts.
    EXPECT_FALSE(RenamedFontIsFound());
    // Succeeds with readme.txt in the folder, so that file is passed over; taken as a font, it
    // would fail the call as the broken one does below.
    EXPECT_TRUE(InitFonts());
    EXPECT_TRUE(RenamedFontIsFound());
    RemoveFonts();
    EXPECT_FALSE(RenamedFontIsFound());

    // A file the font system refuses fails the start, after the ones before it were added.
    testsupport::WriteFile(folder + "/zz-broken.ttf", "not a font");
    EXPECT_FALSE(InitFonts());
    EXPECT_TRUE(RenamedFontIsFound());
    // Still needed after a failed InitFonts, because the fonts added before the failure stay
    // registered.
    RemoveFonts();
    EXPECT_FALSE(RenamedFontIsFound());
    std::filesystem::remove_all(folder);
}
} // namespace systemservicestest
