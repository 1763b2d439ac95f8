/*
 * Plays whole lists through the video system on simulated time and compares which entries started,
 * and at which millisecond. The fixture opens a window whose procedure turns releases and the
 * picture timer into Skip, and lends the system a FakeClock that moves only when Wait is called. A
 * debug listener picks the start records out of the log and stores them in g_started with the
 * clock's time. SetUp must attach clock and listener before a list plays, and TearDown detaches
 * them before the clock dies. Further tests cover finding files by name and loading bitmaps.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/utils/ErrorImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/video/CVideoSystem.h"
#include "platform/video/Picture.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

using namespace win32;

namespace
{
namespace fs = std::filesystem;

// Takes ints because braces would refuse a constant such as 0xB2 as a narrowing conversion where
// char is signed; the cast in the loop turns it into that byte.
std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += char(v);
    return out;
}

// Low byte first, whatever the machine's own order: 0x123456 gives 56 34 12 00.
std::string Le32(std::uint32_t v)
{
    return Bytes({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24 & 0xFF)});
}

std::string Le16(std::uint32_t v)
{
    return Bytes({int(v & 0xFF), int(v >> 8 & 0xFF)});
}

// A bitmap file: 40-byte header, optional palette, pixel rows as given (padding included).
std::string BitmapFile(int width, int height, int bits, const std::string& palette, const std::string& rows)
{
    // The pixels begin after the 14-byte file header, the 40-byte header and the palette: at 54
    // without a palette, at 62 with two entries of four bytes.
    const std::uint32_t offset = 14 + 40 + std::uint32_t(palette.size());
    std::string out = "BM" + Le32(offset + std::uint32_t(rows.size())) + Le32(0) + Le32(offset);
    // A negative height goes through the unsigned cast as two's complement, so -1 is written as FF
    // FF FF FF and reads back as -1.
    out += Le32(40) + Le32(std::uint32_t(width)) + Le32(std::uint32_t(height)) + Le16(1) +
           Le16(std::uint32_t(bits));
    out += Le32(0) + Le32(std::uint32_t(rows.size())) + Le32(0) + Le32(0) +
           Le32(std::uint32_t(palette.size() / 4)) + Le32(0);
    return out + palette + rows;
}

// One blue pixel: enough for a picture entry.
std::string Picture()
{
    return BitmapFile(1, 1, 24, "", Bytes({255, 0, 0, 0}));
}

// Begins as an AVI file does but holds no frames. The tests rely on it taking no clock time: the
// entry after it starts at the same millisecond.
std::string Clip()
{
    return "RIFF" + Le32(4) + "AVI LIST" + std::string(8, '\0');
}

std::string Text(const WString& text)
{
    return std::string(ToNarrow(text).c_str());
}

// Runs the player's time: pictures' timers fire and the scheduled input arrives when the
// message loop has nothing else to do.
struct FakeClock : VideoClock
{
    struct Input
    {
        // Milliseconds on the clock, not since the previous input. Wait looks only at the front
        // entry, so inputs must be listed in rising order.
        uint32 at;
        UINT message;
    };

    uint32 now = 0;
    bool timerOn = false;
    uint32 due = 0;
    uint32 elapse = 0;
    HWND timerWindow = nullptr;
    std::uintptr_t timerId = 0;
    std::vector<Input> inputs;
    // Calls of Wait so far; 0 after a sequence means that no entry made the loop wait.
    int waits = 0;

    // There is room for one timer: a second start replaces the window, id and times of the first.
    void StartTimer(HWND window, std::uintptr_t id, uint32 milliseconds) override
    {
        timerOn = true;
        timerWindow = window;
        timerId = id;
        elapse = milliseconds;
        due = now + milliseconds;
    }
    void StopTimer(HWND window, std::uintptr_t id) override
    {
        if (window == timerWindow && id == timerId)
            timerOn = false;
    }
    void Wait() override
    {
        ++waits;
        // At equal times the input goes before the timer. With a picture due at 3000, a release at
        // 1000 comes first, while one at 3500 has to let the timer fire.
        const bool input = !inputs.empty() && (!timerOn || inputs.front().at <= due);
        if (input)
        {
            // Time must not run backwards: an input whose moment has already passed arrives at the
            // current time.
            now = std::max(now, inputs.front().at);
            PostMessage(GetMainWindow(), inputs.front().message, 0, 0);
            inputs.erase(inputs.begin());
        }
        else if (timerOn)
        {
            // The timer repeats until it is stopped: started at 0 with 3000 ms, its first firing
            // sets now to 3000 and due to 6000.
            now = due;
            due += elapse;
            PostMessage(timerWindow, WM_TIMER, timerId, 0);
        }
        else
        {
            // Neither an input nor a timer can end this wait, so the test fails and the system is
            // shut down rather than left waiting.
            ADD_FAILURE() << "the sequence waits for nothing";
            CVIDEOSYSTEM()->Shutdown();
        }
    }
};

// OnDebug is a plain function with no fixture to reach, so it finds the clock here. Null outside a
// test, when records get the time 0.
FakeClock* g_clock = nullptr;
std::vector<std::string> g_started; // "<ms> <record>"

void OnDebug(const WString& record)
{
    const std::string text = Text(record);
    for (const char* kind : {"Playing video ", "Showing picture "})
        if (const std::size_t at = text.find(kind); at != std::string::npos)
        {
            // Keeps the text from the kind up to the next quote. If none follows, the length is
            // far too large and substr stops at the end of the record.
            std::string what = text.substr(at, text.find('"', at) - at);
            // Only the file name: the folder is the test's (logged as it is on disk).
            what = what.substr(0, what.find(' ', what.find(' ') + 1) + 1) + what.substr(what.rfind('/') + 1);
            g_started.push_back(std::to_string(g_clock ? g_clock->now : 0) + " " + what);
        }
}

// The routing the application's window procedure does while the sequence plays.
LRESULT VideoTestProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_KEYUP:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        CVIDEOSYSTEM()->Skip();
        return 1;
    case WM_TIMER:
        // Timers with another id must not cut an entry short. The system's own timer ends a
        // picture by the same Skip as a key or button release.
        if (wParam != CVideoSystem::kTimerId)
            return 0;
        CVIDEOSYSTEM()->Skip();
        return 1;
    case CVideoSystem::kGraphNotifyMessage:
        CVIDEOSYSTEM()->OnGraphEvent();
        return 1;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

class VideoSystemTest : public testing::Test
{
protected:
    void SetUp() override
    {
        setenv("SKYROUTE_HEADLESS", "1", 1);
        m_folder = testsupport::MakeTempFolder("introextro");
        WindowClass windowClass;
        windowClass.windowProc = &VideoTestProc;
        windowClass.className = u"VideoTest";
        // A failed assertion here skips the test's body, but TearDown still runs.
        ASSERT_TRUE(RegisterClass(windowClass));
        m_window = CreateWindow(0, u"VideoTest", u"Video", WS_POPUP, 0, 0, 320, 240);
        ASSERT_NE(m_window, nullptr);
        g_clock = &m_clock;
        // The list is global and would still hold the records of the test before.
        g_started.clear();
        ERROR()->SetDebugLog(true);
        ERROR()->SetDebugListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&OnDebug));
        CVIDEOSYSTEM()->SetClock(&m_clock);
    }
    void TearDown() override
    {
        // Shutdown comes first, while window, clock and listener are still there for it to use.
        // The clock is then taken back because m_clock dies with the fixture.
        CVIDEOSYSTEM()->Shutdown();
        CVIDEOSYSTEM()->SetClock(nullptr);
        ERROR()->SetDebugListener(nullptr);
        ERROR()->SetDebugLog(false);
        g_clock = nullptr;
        StopWindowLayer();
    }

    void Add(const std::string& name, const std::string& bytes)
    {
        fs::create_directories(fs::path(m_folder / fs::path(name)).parent_path());
        testsupport::WriteFile((m_folder / name).string(), bytes);
    }

    WString Folder() const { return ToWString16(FromFileSystemPath(m_folder.string())); }

    // Plays names at 320 x 240.
    void Play(std::initializer_list<const char16_t*> names, bool fixedSize)
    {
        CVideoSystem* videos = CVIDEOSYSTEM();
        videos->SetWindow(m_window, 320, 240, fixedSize);
        // A failure leaves only this helper; the calling test goes on to its own checks.
        ASSERT_TRUE(videos->Init());
        WStringList list;
        for (const char16_t* name : names)
            list.push_back(name);
        videos->SetPlaylist(list, Folder());
        // The message loop runs inside this call, so it returns when the sequence is over and
        // neither state below may still be set.
        EXPECT_TRUE(videos->Play());
        EXPECT_FALSE(videos->IsPlaying());
        EXPECT_FALSE(videos->IsShowingPicture());
    }

    fs::path m_folder;
    HWND m_window = nullptr;
    FakeClock m_clock;
};
} // namespace

TEST_F(VideoSystemTest, PlaysTheListInOrderWithPicturesForThreeSeconds)
{
    Add("Intro.AVI", Clip());
    Add("logo.bmp", Picture());
    Add("studio.wmv", Bytes({0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11}) + std::string(16, '\0'));
    Add("credits.bmp", Picture());
    Add("notes.txt", "neither clip nor picture");

    // The names carry no extension and may differ in case. The missing file and the text file
    // leave no record and take no time, so studio starts when logo's three seconds are up.
    Play({u"intro", u"missing", u"LOGO", u"studio", u"notes", u"credits"}, true);

    EXPECT_EQ(g_started, (std::vector<std::string>{"0 Playing video Intro.AVI", "0 Showing picture logo.bmp",
                                                   "3000 Playing video studio.wmv",
                                                   "3000 Showing picture credits.bmp"}));
    EXPECT_EQ(m_clock.now, 6000u); // the last picture's three seconds end the sequence
    EXPECT_FALSE(m_clock.timerOn);
}

TEST_F(VideoSystemTest, ReleasesSkipToTheNextEntryAndEndTheSequenceAfterTheLast)
{
    Add("a.bmp", Picture());
    Add("b.avi", Clip());
    Add("c.bmp", Picture());
    // The release at 1000 ends picture a before its 3000. Clip b takes no time, so c starts at
    // 1000 with its timer due at 4000, and the release at 1500 ends the sequence there.
    m_clock.inputs = {{1000, WM_KEYUP}, {1500, WM_RBUTTONUP}};

    Play({u"a", u"b", u"c"}, true);

    EXPECT_EQ(g_started, (std::vector<std::string>{"0 Showing picture a.bmp", "1000 Playing video b.avi",
                                                   "1000 Showing picture c.bmp"}));
    EXPECT_EQ(m_clock.now, 1500u);
    EXPECT_FALSE(m_clock.timerOn);
}

TEST_F(VideoSystemTest, WithoutFixedSizePicturesAreLeftOut)
{
    Add("a.bmp", Picture());
    Add("b.avi", Clip());
    Add("c.bmp", Picture());

    Play({u"a", u"b", u"c"}, false);

    EXPECT_EQ(g_started, (std::vector<std::string>{"0 Playing video b.avi"}));
    // No picture means no timer, and the clip ends without the loop having to wait.
    EXPECT_EQ(m_clock.waits, 0);
}

TEST_F(VideoSystemTest, AListThatCannotPlayReturnsWithoutItsLoop)
{
    Add("broken.bmp", "BM" + std::string(40, '\x7f'));
    Add("notes.txt", "text");
    // A picture one byte short of its pixels.
    Add("short.bmp", BitmapFile(2, 2, 24, "", std::string(15, '\0')));

    // The short picture needs 16 bytes: two pixels of three bytes pad to 8 a row, for two rows.
    Play({u"broken", u"notes", u"short", u"missing"}, true);
    Play({}, true);

    EXPECT_TRUE(g_started.empty());
    EXPECT_EQ(m_clock.waits, 0);
}

TEST_F(VideoSystemTest, ShutdownForgetsTheWindowAndTheList)
{
    Add("a.avi", Clip());
    CVideoSystem* videos = CVIDEOSYSTEM();
    videos->m_hWindow = m_window;
    ASSERT_TRUE(videos->Init());
    videos->SetPlaylist({u"a"}, Folder());
    EXPECT_EQ(videos->GetPlaylist().size(), 1u);
    videos->Shutdown();
    EXPECT_EQ(videos->m_hWindow, nullptr);
    EXPECT_TRUE(videos->GetPlaylist().empty());
    // Without a window (or after a failed start) playing shows nothing and returns.
    videos->SetPlaylist({u"a"}, Folder());
    // True does not mean that something was shown; the empty g_started below tells that.
    EXPECT_TRUE(videos->Play());
    EXPECT_TRUE(g_started.empty());
}

TEST_F(VideoSystemTest, FindsAFileByNameInAnyCaseWithAnyExtension)
{
    // Empty files will do, since the search goes by name and not by content.
    Add("Intro.AVI", "");
    Add("logo.bmp", "");
    Add("logo.wmv", ""); // listed after logo.bmp
    Add("end.final.mpg", "");
    Add("Sub/Clip.avi", "");
    Add("folder.avi/inner.avi", ""); // a folder, not a file

    // Only the last extension is left out of the comparison, so "end.final" is found but "end" is
    // not, and "intro.avi" would need a further extension. The result has the file's case from the
    // disk, the folder part as asked for, and a backslash between them.
    const struct
    {
        const char16_t* name;
        const char* found; // null: no file
    } cases[] = {
        {u"intro", "Intro.AVI"},
        {u"INTRO", "Intro.AVI"},
        {u"logo", "logo.bmp"},
        {u"end.final", "end.final.mpg"},
        {u"end", nullptr},
        {u"intro.avi", nullptr},
        {u"sub\\clip", "sub\\Clip.avi"},
        {u"sub/CLIP", "sub\\Clip.avi"},
        {u"folder", nullptr},
        {u"", nullptr},
        {u"nothing", nullptr},
    };
    for (const auto& c : cases)
    {
        WString path;
        const bool found = CVideoSystem::FindVideoFile(c.name, Folder(), path);
        EXPECT_EQ(found, c.found != nullptr) << Text(c.name);
        if (found && c.found)
        {
            // Drops the folder and the separator after it. Both conditions are needed: a wrong hit
            // has no expected name to compare with.
            EXPECT_EQ(Text(path).substr(Text(Folder()).size() + 1), c.found) << Text(c.name);
        }
    }
}

TEST(VideoPicture, LoadsBitmapsOfEitherRowOrderScaledToTheSize)
{
    const std::string folder = testsupport::MakeTempFolder("pictures");
    const auto load = [&](const std::string& bytes, int width, int height, video::Bitmap& out)
    {
        testsupport::WriteFile(folder + "/p.bmp", bytes);
        return video::LoadBitmapFile(FromFileSystemPath(folder + "/p.bmp"), width, height, out);
    };
    // 2 x 2, bottom row first: blue, green / red, white; rows padded to four bytes.
    const std::string bottomUp = BitmapFile(
        2, 2, 24, "", Bytes({255, 0, 0, 0, 255, 0, 0, 0}) + Bytes({0, 0, 255, 255, 255, 255, 0, 0}));
    video::Bitmap bitmap;
    ASSERT_TRUE(load(bottomUp, 4, 2, bitmap));
    // Pixels come out as 0xRRGGBB, top row first, though the file stores blue, green, red from the
    // bottom up. Red and white therefore lead, and doubling the width from 2 to 4 repeats each
    // pixel.
    EXPECT_EQ(bitmap.pixels, (std::vector<std::uint32_t>{0xFF0000, 0xFF0000, 0xFFFFFF, 0xFFFFFF, 0x0000FF,
                                                         0x0000FF, 0x00FF00, 0x00FF00}));

    // 8 bits with a palette, top row first (negative height).
    std::string palette = Le32(0x000000) + Le32(0x123456);
    // Three one-byte indexes and a byte of padding: 1, 0, 1 select the second, first and second
    // palette entry.
    ASSERT_TRUE(load(BitmapFile(3, -1, 8, palette, Bytes({1, 0, 1, 0})), 3, 1, bitmap));
    EXPECT_EQ(bitmap.pixels, (std::vector<std::uint32_t>{0x123456, 0x000000, 0x123456}));

    // Damaged or unusable: no picture.
    EXPECT_FALSE(load(BitmapFile(2, 2, 24, "", std::string(15, '\0')), 2, 2, bitmap));
    // Cut at 20 bytes, the file ends inside its 40-byte header.
    EXPECT_FALSE(load(BitmapFile(1, 1, 8, palette, Bytes({9, 0, 0, 0})).substr(0, 20), 1, 1, bitmap));
    EXPECT_FALSE(load(bottomUp, 0, 2, bitmap));
    EXPECT_FALSE(load("GIF89a", 1, 1, bitmap));
}
