#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/LateLibrary.h"

// A library or entry point that is not there is refused with its name, so that the device or
// writer that needed it can say why; one that is there is found and callable.
TEST(LateLibrary, RefusesWhatIsMissingByNameAndFindsWhatIsThere)
{
    std::string why;
    EXPECT_EQ(win32::OpenLateLibrary("libskyroute-absent.so.7", false, why), nullptr);
    EXPECT_NE(why.find("libskyroute-absent.so.7"), std::string::npos) << why;

    why.clear();
    void* libc = win32::OpenLateLibrary("libc.so.6", false, why);
    ASSERT_NE(libc, nullptr) << why;
    EXPECT_TRUE(why.empty());
    int (*absent)() = nullptr;
    EXPECT_FALSE(win32::FindLateEntryPoint(libc, "libc.so.6", absent, "skyroute_absent_entry", why));
    EXPECT_EQ(absent, nullptr);
    EXPECT_NE(why.find("skyroute_absent_entry"), std::string::npos) << why;

    std::size_t (*length)(const char*) = nullptr;
    ASSERT_TRUE(win32::FindLateEntryPoint(libc, "libc.so.6", length, "strlen", why));
    EXPECT_EQ(length("four"), 4u);
}

namespace
{
std::atomic<int> g_opens{0};

bool OpenSlowly(std::string&)
{
    ++g_opens;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return true;
}

bool OpenNothing(std::string& why)
{
    ++g_opens;
    why = "libskyroute-absent.so.7 cannot be opened";
    return false;
}
} // namespace

// A table is opened once, by whichever thread comes first, while the others wait for it; a
// table that cannot be opened says why every time it is asked, and one that the program
// cannot run without ends it with the reason, as the loader would have at start.
TEST(LateLibrary, ATableOpensOnceForEveryThreadAndAFailureSaysWhy)
{
    static constinit win32::LateTable slow{&OpenSlowly};
    g_opens = 0;
    std::vector<std::thread> threads;
    std::atomic<int> ready{0};
    for (int i = 0; i < 4; ++i)
        threads.emplace_back(
            [&]
            {
                std::string why;
                if (slow.Load(why) && slow.Ready())
                    ++ready;
            });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(g_opens.load(), 1);
    EXPECT_EQ(ready.load(), 4);

    static constinit win32::LateTable missing{&OpenNothing};
    g_opens = 0;
    for (int i = 0; i < 2; ++i)
    {
        std::string why;
        EXPECT_FALSE(missing.Load(why));
        EXPECT_EQ(why, "libskyroute-absent.so.7 cannot be opened");
    }
    EXPECT_EQ(g_opens.load(), 1);
    EXPECT_FALSE(missing.Ready());
    EXPECT_EXIT(missing.Ensure(), testing::ExitedWithCode(127), "libskyroute-absent.so.7 cannot be opened");
}
