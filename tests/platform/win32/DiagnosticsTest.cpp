/*
 * Checks where message box text and debugger output end up: on standard error as UTF-8, or with an
 * installed handler. A handler stays in place between calls, so the tests that install one remove
 * it again by passing null. Standard error is captured around the calls to compare exact bytes.
 */
#include <gtest/gtest.h>

#include "platform/win32/Win32.h"

TEST(Diagnostics, MessageBoxWithoutDisplayAnswersWithTheDefaultButton)
{
    const struct
    {
        std::uint32_t flags;
        int expected;
    } cases[] = {
        {win32::MB_OK, win32::IDOK},
        {win32::MB_OK | win32::MB_ICONERROR, win32::IDOK},
        {win32::MB_OKCANCEL, win32::IDOK},
        {win32::MB_OKCANCEL | win32::MB_DEFBUTTON2, win32::IDCANCEL},
        {win32::MB_YESNO | win32::MB_ICONQUESTION, win32::IDYES},
        {win32::MB_YESNO | win32::MB_DEFBUTTON2, win32::IDNO},
    };
    for (const auto& c : cases)
    {
        testing::internal::CaptureStderr();
        EXPECT_EQ(win32::MessageBox(u"Disk full \u00e9", u"Error", c.flags), c.expected) << c.flags;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Disk full \xC3\xA9\n");
    }
}

TEST(Diagnostics, InstalledHandlerAnswersMessageBoxes)
{
    // The handler returns -1 unless all three arguments arrive unchanged. Its IDNO also differs
    // from IDYES, the answer without a handler, so the result shows who replied.
    win32::SetMessageBoxHandler(
        [](std::u16string_view text, std::u16string_view caption, std::uint32_t flags)
        { return text == u"t" && caption == u"c" && flags == win32::MB_YESNO ? int(win32::IDNO) : -1; });
    testing::internal::CaptureStderr();
    EXPECT_EQ(win32::MessageBox(u"t", u"c", win32::MB_YESNO), win32::IDNO);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    win32::SetMessageBoxHandler(nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(win32::MessageBox(u"t", u"c", win32::MB_YESNO), win32::IDYES);
    testing::internal::GetCapturedStderr();
}

TEST(Diagnostics, DebuggerOutputGoesToStandardErrorAsUtf8)
{
    testing::internal::CaptureStderr();
    // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1; the expected
    // E2 82 AC, U+20AC, tells the two apart.
    win32::OutputDebugStringA("caf\xE9 \x80\n");
    win32::OutputDebugString(u"\u4E2D\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "caf\xC3\xA9 \xE2\x82\xAC\n\xE4\xB8\xAD\n");
}

TEST(Diagnostics, AnInstalledHandlerTakesDebuggerOutputOrPassesItOn)
{
    // Static storage lets the lambda append to it without a capture.
    static std::u16string s_taken;
    win32::SetDebugOutputHandler([](std::u16string_view text) {
        if (text.starts_with(u"pass"))
            return false;
        s_taken += text;
        return true;
    });
    testing::internal::CaptureStderr();
    win32::OutputDebugStringA("kept\n");
    win32::OutputDebugString(u"pass on\n");
    win32::SetDebugOutputHandler(nullptr);
    win32::OutputDebugStringA("after\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "pass on\nafter\n");
    EXPECT_EQ(s_taken, u"kept\n");
}

TEST(Timing, PerformanceCounterCountsNanoseconds)
{
    EXPECT_EQ(win32::QueryPerformanceFrequency(), 1000000000);
    const std::int64_t a = win32::QueryPerformanceCounter();
    const std::int64_t b = win32::QueryPerformanceCounter();
    // Two reads may fall on the same tick, so equality is allowed; going backwards is not.
    EXPECT_LE(a, b);
}
