/*
 * Calls each folder getter with its XDG variable set to an absolute path, then with a relative one
 * that must give way to HOME, and checks both the returned path and the folder on disk. The
 * environment belongs to the whole process, so the getters must read it anew at each call, and
 * HOME is put back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace
{
struct UserFolderCase
{
    const char* variable;
    const char* belowHome;
    std::u16string (*get)();
};

const UserFolderCase kUserFolders[] = {
    {"XDG_DOCUMENTS_DIR", "Documents", &win32::GetDocumentsFolder},
    {"XDG_CONFIG_HOME", ".config", &win32::GetRoamingFolder},
    {"XDG_DATA_HOME", ".local/share", &win32::GetCommonDataFolder},
};
} // namespace

TEST(UserFolders, HonourTheXdgVariablesAndAreCreated)
{
    const std::string root = testsupport::MakeTempFolder("xdg");
    for (const auto& c : kUserFolders)
    {
        const std::string wanted = root + "/" + c.variable + "/deep";
        // The trailing slash must not survive: root/XDG_CONFIG_HOME/deep/ comes back without it,
        // and both missing levels are created.
        setenv(c.variable, (wanted + "/").c_str(), 1);
        EXPECT_EQ(c.get(), win32::FromFileSystemPath(wanted)) << c.variable;
        EXPECT_TRUE(fs::is_directory(wanted)) << c.variable;
        unsetenv(c.variable);
    }
}

TEST(UserFolders, FallBackBelowHome)
{
    const std::string home = testsupport::MakeTempFolder("home2");
    const std::string savedHome = std::getenv("HOME");
    setenv("HOME", home.c_str(), 1);
    for (const auto& c : kUserFolders)
    {
        setenv(c.variable, "relative/ignored", 1); // only absolute values count
        const std::string wanted = home + "/" + c.belowHome;
        EXPECT_EQ(c.get(), win32::FromFileSystemPath(wanted)) << c.variable;
        EXPECT_TRUE(fs::is_directory(wanted)) << c.variable;
        unsetenv(c.variable);
    }
    // A relative value taken at its word would have created this folder below the working
    // directory.
    EXPECT_FALSE(fs::exists(fs::current_path() / "relative"));
    setenv("HOME", savedHome.c_str(), 1);
}

TEST(UserFolders, ModuleFileNameIsThisExecutable)
{
    const std::u16string path = win32::GetModuleFileName();
    EXPECT_EQ(path.substr(0, 3), u"C:\\");
    EXPECT_TRUE(win32::FileExists(path));
    EXPECT_EQ(fs::path(win32::ToFileSystemPath(path)), fs::canonical("/proc/self/exe"));
}
