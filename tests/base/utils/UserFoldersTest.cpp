/*
 * Checks the table of nine user folders: slots are named first, CreateUserFolders then builds the
 * paths and the directories, and GetUserFolder reads the paths back. The table, the current folder
 * and the environment belong to the process, so the first test needs an untouched table and later
 * tests undo their changes to the other two. With true the folders go below the documents and
 * shared data folders, with false below the current folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/utils/StringConversion.h"
#include "base/utils/UserFolders.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace
{
// Slots 2 and 3 are not named here: they are the shared counterparts of 1 and 4 and take their
// names from the application and settings names.
void NameFolders(const WString& company, const WString& application, const WString& settings)
{
    SetUserFolderName(company, 0);
    SetUserFolderName(application, 1);
    SetUserFolderName(settings, 4);
    SetUserFolderName(u"Log", 5);
    SetUserFolderName(u"Save", 6);
    SetUserFolderName(u"Screenshots", 7);
    SetUserFolderName(u"Photoalbum", 8);
}

// Runs first in its process: the table is empty until the start-up creates the folders.
TEST(UserFoldersTest, EmptyUntilCreatedThenMadeBelowDocumentsAndSharedData)
{
    // The closing backslash is added even to an empty path, and a slot outside the table gives an
    // empty text rather than failing.
    EXPECT_EQ(GetUserFolder(5, true), u"\\");
    EXPECT_EQ(GetUserFolder(5, false), u"");
    EXPECT_EQ(GetUserFolder(42, false), u"");

    // Creating the folders must not leave the process in another current folder.
    const std::u16string current = win32::GetCurrentFolder();
    NameFolders(u"Skyroute Co", u"Skyroute", u"Settings");
    ASSERT_TRUE(CreateUserFolders(true));
    EXPECT_EQ(win32::GetCurrentFolder(), current);

    const WString documents = ToWString16(win32::GetDocumentsFolder());
    const WString shared = ToWString16(win32::GetCommonDataFolder());
    const WString application = documents + u"\\Skyroute Co\\Skyroute";
    EXPECT_EQ(GetUserFolder(0, false), documents + u"\\Skyroute Co");
    EXPECT_EQ(GetUserFolder(1, false), application);
    EXPECT_EQ(GetUserFolder(2, false), shared + u"\\Skyroute");
    EXPECT_EQ(GetUserFolder(3, false), shared + u"\\Skyroute\\Settings");
    EXPECT_EQ(GetUserFolder(4, false), application + u"\\Settings");
    EXPECT_EQ(GetUserFolder(5, true), application + u"\\Log\\");
    EXPECT_EQ(GetUserFolderPath(8), application + u"\\Photoalbum\\");
    for (uint32 slot = 0; slot < 9; ++slot)
        EXPECT_TRUE(win32::FolderExists(GetUserFolder(slot, false))) << slot;

    // The folders really are in the user's home, spelled as named.
    const std::string home = std::getenv("HOME");
    EXPECT_TRUE(fs::is_directory(home + "/Documents/Skyroute Co/Skyroute/Save"));
    EXPECT_TRUE(fs::is_directory(home + "/Documents/Skyroute Co/Skyroute/Screenshots"));
}

TEST(UserFoldersTest, StartFolderModeBuildsBelowTheCurrentFolder)
{
    const std::u16string current = win32::GetCurrentFolder();
    const std::string start = testsupport::MakeTempFolder("startfolder");
    const WString startFolder = ToWString16(win32::FromFileSystemPath(start));
    ASSERT_TRUE(win32::SetCurrentFolder(startFolder));

    NameFolders(u".", u"App", u"Settings");
    // Renames slot 5 after NameFolders has set it; the last name given before creation counts.
    SetUserFolderName(u"Logging", 5);
    EXPECT_TRUE(CreateUserFolders(false));
    EXPECT_EQ(ToWString16(win32::GetCurrentFolder()), startFolder);
    // The shared folders skip the company level, while slot 5 keeps its "." in the path; on disk
    // both lie under the same App folder.
    EXPECT_EQ(GetUserFolder(2, false), startFolder + u"\\App");
    EXPECT_EQ(GetUserFolder(3, false), startFolder + u"\\App\\Settings");
    EXPECT_EQ(GetUserFolder(5, false), startFolder + u"\\.\\App\\Logging");
    EXPECT_TRUE(fs::is_directory(start + "/App/Logging"));
    EXPECT_TRUE(fs::is_directory(start + "/App/Photoalbum"));

    win32::SetCurrentFolder(current);
}

TEST(UserFoldersTest, FailedCreationsReportFalseButTheRestAreStillMade)
{
    const std::u16string current = win32::GetCurrentFolder();

    // Folders are made one level at a time, so a nested name cannot be created.
    // Each failure names the first folder that could not be made.
    const WString documents = ToWString16(win32::GetDocumentsFolder());
    NameFolders(u"Broken\\Company", u"App", u"Settings");
    EXPECT_FALSE(CreateUserFolders(true));
    EXPECT_EQ(win32::GetCurrentFolder(), current);
    EXPECT_EQ(GetUnmadeUserFolder(), documents + u"\\Broken\\Company");

    // Only the settings name is nested now, so slots 3 and 4 fail and the other seven are made.
    NameFolders(u"Partial Co", u"App", u"Nested\\Settings");
    EXPECT_FALSE(CreateUserFolders(true));
    EXPECT_EQ(win32::GetCurrentFolder(), current);
    for (uint32 slot : {0u, 1u, 2u, 5u, 6u, 7u, 8u})
        EXPECT_TRUE(win32::FolderExists(GetUserFolder(slot, false))) << slot;
    EXPECT_FALSE(win32::FolderExists(GetUserFolder(4, false)));
    EXPECT_FALSE(win32::FolderExists(GetUserFolder(3, false)));
    // Both failed, and the one below documents is the one reported, so it was tried before the
    // shared one.
    EXPECT_EQ(GetUnmadeUserFolder(), documents + u"\\Partial Co\\App\\Nested\\Settings");

    // A documents folder that cannot be made (a file stands in its way) is named too.
    const std::string blocked = testsupport::MakeTempFolder("blocked") + "/file";
    testsupport::WriteFile(blocked, "");
    // The documents folder now lies below a plain file, where no directory can be made.
    setenv("XDG_DOCUMENTS_DIR", (blocked + "/Documents").c_str(), 1);
    NameFolders(u"Co", u"App", u"Settings");
    EXPECT_FALSE(CreateUserFolders(true));
    EXPECT_EQ(GetUnmadeUserFolder(), ToWString16(win32::FromFileSystemPath(blocked + "/Documents")));
    unsetenv("XDG_DOCUMENTS_DIR");

    NameFolders(u"Co", u"App", u"Settings");
    // A full success also clears the name left by the failure before.
    EXPECT_TRUE(CreateUserFolders(true));
    EXPECT_EQ(GetUnmadeUserFolder(), u"");
}

TEST(UserFoldersTest, FolderAccessLeavesDefaultPermissions)
{
    const std::string folder = testsupport::MakeTempFolder("access");
    const fs::perms before = fs::status(folder).permissions();
    EXPECT_TRUE(SetFolderAccess(ToWString16(win32::FromFileSystemPath(folder))));
    EXPECT_EQ(fs::status(folder).permissions(), before);
}
} // namespace
