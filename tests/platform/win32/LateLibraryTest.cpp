#include <gtest/gtest.h>

#include <cstddef>
#include <string>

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
