/*
 * Builds a tiny set of bitmaps and a video on disk and plays them through the application's
 * message loop, checking which items are shown, in what order and what state is left behind.
 * PlayVideos takes its list from a definition file held by the application and runs on the video
 * system's clock, which is replaced here by a scripted one. Each wait of that clock posts one
 * prepared message to the main window, so the window's handling of it moves the sequence on. What
 * was shown is read back from the captured log records. The clock needs the application and its
 * window before the first wait.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/application/TestApplication.h"
#include "base/utils/IniFile.h"
#include "base/utils/video/CVideoSystem.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

namespace applicationvideostest
{
using apptest::RecordCapture;
using apptest::TestApplication;
using namespace win32;

namespace
{
namespace fs = std::filesystem;

// Gives the four bytes of v lowest first, the order in which bitmap and RIFF headers store
// numbers: 58 becomes 3A 00 00 00.
std::string Le32(std::uint32_t v)
{
    // The braces build the string from a list of characters, so zero bytes are kept; a C string
    // would end at the first one. The shift binds tighter than the mask, so each term is a single
    // byte.
    return std::string{char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
}

// A one-pixel 24-bit bitmap file.
std::string Picture()
{
    // The size 58 is 14 bytes of file header, 40 of info header and 4 of pixel data; the pixels
    // therefore start at 54. The last two numbers are width and height.
    std::string out = "BM" + Le32(58) + Le32(0) + Le32(54) + Le32(40) + Le32(1) + Le32(1);
    out += std::string{1, 0, 24, 0} + Le32(0) + Le32(4) + Le32(0) + Le32(0) + Le32(0) + Le32(0);
    // Three colour bytes and one of padding, since bitmap rows are filled up to a multiple of four
    // bytes.
    return out + std::string{'\x10', '\x20', '\x30', '\0'};
}

// Each idle turn of the player's loop posts the next message to the main window, as a
// player's input or a timer would, and notes whether the application knew a video played.
struct ScriptedClock : VideoClock
{
    struct Step
    {
        UINT message;
        WPARAM wParam;
    };
    // Stays null until the application has created its window; the steps are posted to this
    // handle.
    HWND window = nullptr;
    std::vector<Step> steps;
    std::vector<bool> playingSeen;
    // Has to be set before the first Wait, which uses it unchecked.
    const Application* app = nullptr;

    // No real timer runs, so a WM_TIMER arrives just when a step posts one and the test does not
    // depend on time.
    void StartTimer(HWND, std::uintptr_t, uint32) override {}
    void StopTimer(HWND, std::uintptr_t) override {}
    void Wait() override
    {
        playingSeen.push_back(app->IsPlayingVideo());
        // A sequence still waiting after the last step would loop forever; shutting the video
        // system down turns that into a failed test instead of a hang.
        if (steps.empty())
        {
            ADD_FAILURE() << "the sequence did not end";
            CVIDEOSYSTEM()->Shutdown();
            return;
        }
        PostMessage(window, steps.front().message, steps.front().wParam, 0);
        steps.erase(steps.begin());
    }
};

// Picks out the records of shown items and keeps their order; other records do not disturb the
// comparison.
std::vector<std::string> Shown()
{
    std::vector<std::string> out;
    for (const std::string& text : RecordCapture::Texts())
        if (text.starts_with("Playing video ") || text.starts_with("Showing picture "))
            out.push_back(text);
    return out;
}
} // namespace

TEST(ApplicationVideos, TheWindowServesTheVideoSystemUntilTheListIsPlayed)
{
    setenv("SKYROUTE_HEADLESS", "1", 1);
    const fs::path folder = fs::current_path() / "introextro";
    fs::remove_all(folder);
    testsupport::WriteFile((folder / "logo.bmp").string(), Picture());
    testsupport::WriteFile((folder / "Intro.avi").string(), "RIFF" + Le32(4) + "AVI LIST");
    testsupport::WriteFile((folder / "end.bmp").string(), Picture());
    // The list writes "intro" in small letters while the file is Intro.avi, and "missing" has no
    // file at all. The expected records carry the spelling on disk and leave the missing item out.
    testsupport::WriteFile((fs::current_path() / "videos.def").string(),
                           "intro = logo, intro, missing, end\nextro = \n");

    {
        TestApplication app;
        app.m_iClientWidth = 320;
        app.m_iClientHeight = 240;
        ScriptedClock clock;
        clock.app = &app;
        // The video system now points at a local object, so it must be given nullptr before the
        // scope ends.
        CVIDEOSYSTEM()->SetClock(&clock);
        RecordCapture records;

        // No definition yet, then no window yet: nothing plays.
        app.PlayVideos(u"intro", 320, 240, true);
        app.m_pVersionDef = std::make_unique<IniFile>();
        ASSERT_TRUE(app.m_pVersionDef->Open(u"videos.def", false, false, false));
        app.PlayVideos(u"intro", 320, 240, true);
        EXPECT_TRUE(Shown().empty());

        app.Create();
        ASSERT_NE(app.m_hWnd, nullptr);
        clock.window = app.m_hWnd;
        // Another timer is not the picture's; the picture's ends it, a button release the last.
        clock.steps = {{WM_TIMER, 7}, {WM_TIMER, CVideoSystem::kTimerId}, {WM_LBUTTONUP, 0}};
        // Returns once the list is finished, so the checks below see the final state. The logo
        // takes the first two steps, as timer 7 does not end it, and the end picture takes the
        // button release; the video uses none.
        app.PlayVideos(u"intro", 320, 240, true);

        EXPECT_EQ(Shown(), (std::vector<std::string>{"Showing picture introextro\\logo.bmp",
                                                     "Playing video introextro\\Intro.avi",
                                                     "Showing picture introextro\\end.bmp"}));
        EXPECT_EQ(clock.playingSeen, (std::vector<bool>{true, true, true}));
        EXPECT_TRUE(clock.steps.empty());
        EXPECT_FALSE(app.IsPlayingVideo());
        EXPECT_EQ(CVIDEOSYSTEM()->m_hWindow, nullptr);
        EXPECT_TRUE(CVIDEOSYSTEM()->GetPlaylist().empty());

        // Windowed, pictures are left out; keys without a video play nothing.
        RecordCapture::Texts().clear();
        clock.playingSeen.clear();
        app.PlayVideos(u"intro", 320, 240, false);
        app.PlayVideos(u"extro", 1024, 768, true);
        app.PlayVideos(u"nokey", 1024, 768, true);
        EXPECT_EQ(Shown(), std::vector<std::string>{"Playing video introextro\\Intro.avi"});
        // The video alone never reached Wait, which would also have failed for want of steps.
        EXPECT_TRUE(clock.playingSeen.empty());
        CVIDEOSYSTEM()->SetClock(nullptr);
    }
    // Comes after the inner scope, when the application and its window are already gone.
    StopWindowLayer();
}
} // namespace applicationvideostest
