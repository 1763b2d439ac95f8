#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

namespace pathstest
{
namespace fs = std::filesystem;
using testsupport::MakeTempFolder;
using testsupport::WriteFile;

namespace
{
std::u16string Sys(const std::string& fsPath)
{
    return win32::FromFileSystemPath(fsPath);
}
} // namespace

TEST(Paths, ComponentsResolveWithoutRegardToCase)
{
    const std::string root = MakeTempFolder("resolve");
    WriteFile(root + "/Data/Init/Folder.INI", "x");
    WriteFile(root + "/Data/Übersicht/Plan.txt", "x");
    WriteFile(root + "/Data/Init/Deep/Er/File.txt", "x");
    const std::u16string base = Sys(root);
    const std::string disk = root + "/Data/Init/Folder.INI";

    const struct
    {
        std::u16string path;
        std::string expected;
    } cases[] = {
        {base + u"\\data\\init\\folder.ini", disk},
        {base + u"\\DATA\\INIT\\FOLDER.INI", disk},
        {base + u"/data/init/folder.ini", disk},
        {base + u"\\data\\.\\INIT\\..\\init\\\\folder.ini", disk},
        {base + u"\\data\\\u00fcbersicht\\plan.TXT",
         root + "/Data/Übersicht/Plan.txt"}, // Latin-1 letters fold too
        // Names that do not exist keep their spelling, below the resolved part.
        {base + u"\\data\\INIT\\New\\x.Txt", root + "/Data/Init/New/x.Txt"},
        {base + u"\\data\\init\\", root + "/Data/Init"},
        // Folders as written on disk, the last name as written, in another case, or new.
        {base + u"\\Data\\Init\\Folder.INI", disk},
        {base + u"\\Data\\Init\\folder.ini", disk},
        {base + u"\\Data\\Init\\new.txt", root + "/Data/Init/new.txt"},
        // Folders as written down to a point, then in another case or missing.
        {base + u"\\Data\\Init\\deep\\er\\file.TXT", root + "/Data/Init/Deep/Er/File.txt"},
        {base + u"\\Data\\Init\\Deep\\ER\\new.txt", root + "/Data/Init/Deep/Er/new.txt"},
        {base + u"\\Data\\Init\\Missing\\Sub\\x.txt", root + "/Data/Init/Missing/Sub/x.txt"},
        {base + u"\\data\\Init\\Deep\\Er\\File.txt", root + "/Data/Init/Deep/Er/File.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(win32::ToFileSystemPath(c.path), c.expected) << win32::WideToUtf8(c.path);
    EXPECT_TRUE(win32::FileExists(base + u"\\data\\init\\folder.ini"));
}

TEST(Paths, RootsAndRelativePaths)
{
    const std::string root = MakeTempFolder("relative");
    WriteFile(root + "/Maps/World.map", "x");
    // Any drive letter and a leading separator both stand for the root.
    EXPECT_EQ(win32::ToFileSystemPath(u"D:" + Sys(root).substr(2) + u"\\maps"), root + "/Maps");
    EXPECT_EQ(win32::ToFileSystemPath(Sys(root).substr(2) + u"\\maps"), root + "/Maps");
    EXPECT_EQ(win32::ToFileSystemPath(u"C:\\"), "/");

    const fs::path saved = fs::current_path();
    fs::current_path(root);
    EXPECT_EQ(win32::ToFileSystemPath(u"maps\\world.MAP"), "Maps/World.map");
    EXPECT_EQ(win32::ToFileSystemPath(u"maps\\.."), ".");
    EXPECT_EQ(win32::ToFileSystemPath(u"..\\relative\\MAPS"), "../relative/Maps");
    EXPECT_EQ(win32::ToFileSystemPath(u""), "");
    fs::current_path(saved);
}

TEST(Paths, FromFileSystemPath)
{
    EXPECT_EQ(win32::FromFileSystemPath("/a/b"), u"C:\\a\\b");
    EXPECT_EQ(win32::FromFileSystemPath("/"), u"C:\\");
    EXPECT_EQ(win32::FromFileSystemPath("a/b"), u"a\\b");
    EXPECT_EQ(win32::FromFileSystemPath("/d/\xC3\xA9t\xC3\xA9"), u"C:\\d\\\u00e9t\u00e9");
}

TEST(Paths, DisplayPathIsTheOneOnDiskForAbsolutePaths)
{
    const std::string root = MakeTempFolder("display");
    WriteFile(root + "/Settings/Config.ini", "x");
    EXPECT_EQ(win32::DisplayPath(Sys(root) + u"\\settings\\config.ini"),
              win32::Utf8ToWide(root + "/Settings/Config.ini"));
    EXPECT_EQ(win32::DisplayPath(u"init\\options.ini"), u"init\\options.ini");
    EXPECT_EQ(win32::DisplayPath(u""), u"");
}

// Changes made behind the layer's back must still be found: a miss re-reads the folder.
TEST(Paths, FolderCacheFollowsOutsideChanges)
{
    const std::string root = MakeTempFolder("outside");
    WriteFile(root + "/Old.txt", "x");
    // An old folder time makes the cached listing one that is trusted for misses.
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, root.c_str(), old, 0), 0);
    const std::u16string base = Sys(root);
    EXPECT_EQ(win32::ToFileSystemPath(base + u"\\old.TXT"), root + "/Old.txt");
    EXPECT_EQ(win32::ToFileSystemPath(base + u"\\new.txt"), root + "/new.txt");

    fs::rename(root + "/Old.txt", root + "/New.TXT");
    EXPECT_EQ(win32::ToFileSystemPath(base + u"\\new.txt"), root + "/New.TXT");
    EXPECT_FALSE(win32::FileExists(base + u"\\old.txt"));
}

// A listing is trusted for misses only once its folder's time is old enough that a later
// change must show in that time: a tenth of a second for a time with a fraction of a
// second, two seconds for one in whole seconds. A file slipped in behind an unchanged
// folder time shows which listings were trusted.
TEST(Paths, FolderTimeDecidesWhenAListingIsTrusted)
{
    struct Case
    {
        double age; // seconds before now
        bool wholeSeconds;
        bool seen;
    } cases[] = {{0.0, false, true}, {0.5, false, false}, {1.0, true, true}, {3.0, true, false}};
    for (const Case& c : cases)
    {
        const std::string root = MakeTempFolder("settle");
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const auto ns = static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec -
                        static_cast<std::int64_t>(c.age * 1e9);
        timespec when{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
        if (c.wholeSeconds)
            when = {now.tv_sec - static_cast<time_t>(c.age), 0}; // c.age to c.age + 1 seconds old
        else if (when.tv_nsec == 0)
            when.tv_nsec = 1;
        const timespec times[2] = {when, when};
        ASSERT_EQ(utimensat(AT_FDCWD, root.c_str(), times, 0), 0);
        const std::u16string base = Sys(root);
        EXPECT_FALSE(win32::FileExists(base + u"\\late.txt"));

        WriteFile(root + "/Late.TXT", "x");
        ASSERT_EQ(utimensat(AT_FDCWD, root.c_str(), times, 0), 0);
        EXPECT_EQ(win32::FileExists(base + u"\\late.txt"), c.seen) << c.age << (c.wholeSeconds ? " s" : " ns");
    }
}

namespace
{
// Writes a file behind the layer's back and sets the folder's time back to what it was:
// only a listing read again after this can know the file.
void SlipIn(const std::string& folder, const std::string& name)
{
    struct stat st;
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    WriteFile(folder + "/" + name, "x");
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
}

void WriteThroughLayer(const std::u16string& path)
{
    std::FILE* file = win32::OpenFile(path, "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
}
} // namespace

// Our own changes keep a folder's listing: a folder we made, and the files we write,
// replace and delete in it, are not read again at each miss; anything another program
// changes still shows in the folder's time and is found.
TEST(Paths, OwnChangesKeepTheFolderListing)
{
    const std::string root = MakeTempFolder("own");
    const std::u16string base = Sys(root);
    ASSERT_TRUE(win32::CreateFolder(base + u"\\Cache"));
    const std::string cache = root + "/Cache";
    const std::u16string folder = base + u"\\Cache\\";

    // The new folder is known empty, and our own files are known by their spelling.
    SlipIn(cache, "Hidden.txt");
    EXPECT_FALSE(win32::FileExists(folder + u"hidden.txt"));
    WriteThroughLayer(folder + u"Opened.NSB");
    ASSERT_TRUE(win32::WriteFileReplace(folder + u"Replaced.Dat", "abc", 3));
    ASSERT_TRUE(win32::CopyFileReplace(folder + u"Replaced.Dat", folder + u"Copied.Dat", false));
    EXPECT_EQ(win32::ToFileSystemPath(folder + u"opened.nsb"), cache + "/Opened.NSB");
    EXPECT_EQ(win32::ToFileSystemPath(folder + u"REPLACED.DAT"), cache + "/Replaced.Dat");
    EXPECT_EQ(win32::ToFileSystemPath(folder + u"copied.dat"), cache + "/Copied.Dat");
    EXPECT_FALSE(win32::FileExists(folder + u"hidden.txt"));

    // A deleted name is gone from the listing: a new file takes the spelling it is given.
    ASSERT_TRUE(win32::DeleteFile(folder + u"OPENED.nsb"));
    EXPECT_FALSE(win32::FileExists(folder + u"opened.nsb"));
    EXPECT_EQ(win32::ToFileSystemPath(folder + u"opened.NSB"), cache + "/opened.NSB");

    // A change by another program moves the folder's time: the listing is read again.
    WriteFile(cache + "/Outside.txt", "x");
    EXPECT_TRUE(win32::FileExists(folder + u"outside.TXT"));
    EXPECT_TRUE(win32::FileExists(folder + u"hidden.txt"));
}

// A listing whose folder another program changed since it was read is not carried over our
// own change. (Our own file is there as written, so writing it reads no listing itself.)
TEST(Paths, OwnChangesDropAListingThatWasNotCurrent)
{
    const std::string root = MakeTempFolder("owndrop");
    const std::u16string base = Sys(root);

    WriteFile(root + "/Old/Mine.txt", "x");
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (root + "/Old").c_str(), old, 0), 0);
    EXPECT_FALSE(win32::FileExists(base + u"\\Old\\late.txt"));
    WriteFile(root + "/Old/Late.txt", "x");
    WriteThroughLayer(base + u"\\Old\\Mine.txt");
    EXPECT_TRUE(win32::FileExists(base + u"\\Old\\late.txt"));
}

// Two names on disk that fold alike: deleting one of them through the layer leaves the
// other findable in any case.
TEST(Paths, OwnDeletionKeepsANameThatFoldsAlike)
{
    const std::string root = MakeTempFolder("ownfold");
    WriteFile(root + "/Twin/Log.txt", "upper");
    WriteFile(root + "/Twin/log.txt", "lower");
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (root + "/Twin").c_str(), old, 0), 0);
    const std::u16string twin = Sys(root) + u"\\Twin\\";
    EXPECT_EQ(win32::ToFileSystemPath(twin + u"LOG.TXT"), root + "/Twin/Log.txt");
    ASSERT_TRUE(win32::DeleteFile(twin + u"Log.txt"));
    EXPECT_EQ(win32::ToFileSystemPath(twin + u"LOG.TXT"), root + "/Twin/log.txt");
}

// Probes below a folder the data lacks are answered by the listing of the folder above it;
// the folder made later by any means, or renamed into place, is found at the next probe.
TEST(Paths, MissingFolderAnswersProbesBelowItUntilItAppears)
{
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    struct Case
    {
        const char* name;
        void (*make)(const std::string& root);
    } cases[] = {
        {"outside", [](const std::string& root) { fs::create_directories(root + "/menu/800x600/main"); }},
        {"layer", [](const std::string& root)
         {
             ASSERT_TRUE(win32::CreateFolder(Sys(root + "/menu/800x600")));
             ASSERT_TRUE(win32::CreateFolder(Sys(root + "/menu/800x600/main")));
         }},
        {"renamed", [](const std::string& root)
         {
             fs::create_directories(root + "/spare/main");
             fs::rename(root + "/spare", root + "/menu/800X600");
         }},
    };
    for (const Case& c : cases)
    {
        const std::string root = MakeTempFolder("missing");
        fs::create_directories(root + "/menu/main");
        ASSERT_EQ(utimensat(AT_FDCWD, (root + "/menu").c_str(), old, 0), 0);
        const std::u16string frame = Sys(root) + u"\\menu\\800x600\\main\\frame_0001.tga";
        for (int probe = 0; probe < 3; ++probe)
        {
            EXPECT_FALSE(win32::FileExists(frame)) << c.name;
            EXPECT_EQ(win32::ToFileSystemPath(frame), root + "/menu/800x600/main/frame_0001.tga") << c.name;
        }
        c.make(root);
        const std::string folder = fs::exists(root + "/menu/800X600") ? "800X600" : "800x600";
        WriteFile(root + "/menu/" + folder + "/main/Frame_0001.tga", "x");
        EXPECT_TRUE(win32::FileExists(frame)) << c.name;
        EXPECT_EQ(win32::ToFileSystemPath(frame), root + "/menu/" + folder + "/main/Frame_0001.tga") << c.name;
    }
}

TEST(Paths, ConcurrentLookupsAgree)
{
    const std::string root = MakeTempFolder("threads");
    for (int i = 0; i < 20; ++i)
        WriteFile(root + "/Dir" + std::to_string(i) + "/File.Dat", "x");
    const std::u16string base = Sys(root);
    std::vector<std::thread> threads;
    std::vector<int> wrong(8, 0);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back(
            [&, t]
            {
                for (int n = 0; n < 200; ++n)
                {
                    const int i = (n + t) % 20;
                    if (t == 0 && n % 10 == 0)
                        win32::ClearPathCache();
                    const std::string got = win32::ToFileSystemPath(
                        base + u"\\DIR" + win32::Utf8ToWide(std::to_string(i)) + u"\\file.dat");
                    if (got != root + "/Dir" + std::to_string(i) + "/File.Dat")
                        ++wrong[t];
                }
            });
    for (auto& thread : threads)
        thread.join();
    for (int count : wrong)
        EXPECT_EQ(count, 0);
}
} // namespace pathstest
