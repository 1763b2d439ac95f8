/*
 * Checks the path, folder and whole-file helpers, first on plain strings and then on real files,
 * and at the end the network mode query. Test files are made under file-system paths, and
 * SystemPath turns those into the backslash form the helpers are given. Some tests touch state of
 * the whole process: the working and application folders are changed only in child processes,
 * while the sizing hook and the base application are reset by the test that sets them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/utils/BaseApplication.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/StringConversion.h"
#include "platform/win32/FileSystemPaths.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace
{
WString SystemPath(const std::string& fsPath)
{
    return ToWString16(win32::FromFileSystemPath(fsPath));
}

// One path and what each helper should make of it. The names keep the case of the path; extension
// and folder are expected in lower case, and the extension includes its dot.
struct PathCase
{
    const char16_t* path;
    const char16_t* name;
    const char16_t* nameWithExtension;
    const char16_t* extension;
    const char16_t* folder;
};

TEST(FileFunctionsTest, PathPartsFollowTheSeparatorsAndLowerCaseRules)
{
    // Only the last dot of the last part starts an extension: "archive.tar.GZ" gives ".gz", and
    // the dot in the folder "Sky.Route" gives "Makefile" none. A path that ends in a separator has
    // a folder but an empty name.
    const PathCase cases[] = {
        {u"Data\\Textures\\Grass.DDS", u"Grass", u"Grass.DDS", u".dds", u"data\\textures"},
        {u"readme", u"readme", u"readme", u"", u""},
        {u"Folder\\", u"", u"", u"", u"folder"},
        {u"C:\\Games\\Sky.Route\\Run.EXE", u"Run", u"Run.EXE", u".exe", u"c:\\games\\sky.route"},
        {u"Games\\Sky.Route\\Makefile", u"Makefile", u"Makefile", u"", u"games\\sky.route"},
        // the slash splits folders, but not for the name-with-extension helper
        {u"data/menu/Main.TXT", u"Main", u"data/menu/Main.TXT", u".txt", u"data/menu"},
        {u"archive.tar.GZ", u"archive.tar", u"archive.tar.GZ", u".gz", u""},
        // only A to Z are lower-cased
        {u"\u00C4RGER\\\u00C9T\u00C9.INI", u"\u00C9T\u00C9", u"\u00C9T\u00C9.INI", u".ini", u"\u00C4rger"},
    };
    for (const PathCase& c : cases)
    {
        SCOPED_TRACE(ToNarrow(c.path));
        const WString path = c.path;
        EXPECT_EQ(GetFileName(path, false), c.name);
        EXPECT_EQ(GetFileName(path, true), ToLowerAZ(std::u16string_view(c.name)));
        EXPECT_EQ(GetFileNameWithExtension(path), c.nameWithExtension);
        EXPECT_EQ(GetExtension(path), c.extension);
        EXPECT_EQ(GetFolder(path), c.folder);

        // Filled beforehand so that a part SplitPath leaves unset shows: "readme" must turn the
        // folder into an empty text. Unlike GetFileName with false, SplitPath gives the name in
        // lower case.
        WString name = u"stale", folder = u"stale";
        SplitPath(path, name, folder);
        EXPECT_EQ(name, ToLowerAZ(std::u16string_view(c.name)));
        EXPECT_EQ(folder, c.folder);
    }
    // A folder written with its separator and a file inside it give the same text, "folder", so
    // the two can be compared directly.
    EXPECT_EQ(GetFolder(u"Folder\\"), GetFolder(u"FOLDER\\file.txt"));
}

TEST(FileFunctionsTest, SplitPathNarrowGoesThroughTheCodePage)
{
    WString name, folder;
    // The byte FC is ü in the code page and must arrive as U+00FC. Name and folder are lower-cased
    // as in the wide version.
    SplitPathNarrow("Daten\\Men\xFC\\Start.LAY", name, folder);
    EXPECT_EQ(name, u"start");
    EXPECT_EQ(folder, u"daten\\men\u00FC");
}

TEST(FileFunctionsTest, ModuleNameDropsTheDevelopSuffix)
{
    // The suffix is found in either case, and what follows it goes too: "skyroute-develop-x64"
    // becomes "skyroute", even without an extension.
    EXPECT_EQ(GetModuleNameOf(u"C:\\Bin\\Skyroute.exe"), u"skyroute");
    EXPECT_EQ(GetModuleNameOf(u"C:\\Bin\\Skyroute-Develop.exe"), u"skyroute");
    EXPECT_EQ(GetModuleNameOf(u"C:\\Bin\\skyroute-develop-x64"), u"skyroute");
    // This is the name of the test executable itself. If that is renamed, this line and the .def
    // file name in the application folder test must change with it.
    EXPECT_EQ(GetModuleName(), u"test_base_utils");

    const WString module = ToWString16(win32::GetModuleFileName());
    const WString folder = GetApplicationPath();
    ASSERT_FALSE(folder.empty());
    // The folder comes without a closing separator, so callers add their own; folder, separator
    // and file name together give back the module path exactly.
    EXPECT_NE(folder.back(), u'\\');
    EXPECT_EQ(folder + u"\\" + GetFileNameWithExtension(module), module);
}

// The choice sticks for the process, so each case runs in a child of its own.
TEST(FileFunctionsTest, TheApplicationFolderIsWhereTheDefinitionLies)
{
    const std::string root = testsupport::MakeTempFolder("application_folder");
    fs::create_directories(root + "/with/deeper");
    fs::create_directories(root + "/without");
    testsupport::WriteFile(root + "/with/test_base_utils.def", "startstate = mainmenu\n");
    // Taken before the children start, so the second one can tell that a failed entry left the
    // application folder as it was.
    const WString executableFolder = GetApplicationPath();

    // Started in the data folder (the build's run): the working folder is chosen.
    EXPECT_EXIT(
        {
            fs::current_path(root + "/with");
            const bool entered = EnterApplicationFolder();
            std::exit(entered && GetApplicationPath() == SystemPath(root + "/with") &&
                              fs::current_path() == fs::path(root + "/with")
                          ? 0
                          : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // No definition in reach: nothing changes, the start then fails on reading it.
    EXPECT_EXIT(
        {
            fs::current_path(root + "/without");
            const bool entered = EnterApplicationFolder();
            std::exit(!entered && GetApplicationPath() == executableFolder &&
                              fs::current_path() == fs::path(root + "/without")
                          ? 0
                          : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(FileFunctionsTest, RelativeFolderCutsTheBaseOrGivesDot)
{
    // The base is cut from the lower-cased folder of the path, not from the path itself. For
    // "data\textures" the base "data\" leaves "textures", while "data" leaves the separator in
    // front, "\textures". When nothing is left, or the base is longer than the folder, the answer
    // is "." and the call still succeeds.
    struct
    {
        const char16_t* base;
        const char16_t* path;
        const char16_t* expected;
    } const cases[] = {
        {u"data\\", u"Data\\Textures\\a.dds", u"textures"},
        {u"data", u"data\\textures\\a.dds", u"\\textures"},
        {u"data\\textures", u"data\\textures\\a.dds", u"."},
        {u"data\\textures\\long", u"data\\textures\\a.dds", u"."},
        {u"", u"a.dds", u"."},
    };
    for (const auto& c : cases)
    {
        WString relative = u"stale";
        EXPECT_TRUE(GetRelativeFolder(c.base, c.path, relative));
        EXPECT_EQ(relative, c.expected) << ToNarrow(c.base) << " / " << ToNarrow(c.path);
    }
}

TEST(FileFunctionsTest, ToBackslashesReplacesEverySlash)
{
    // Each slash is replaced singly: the double slash becomes two backslashes and is not folded
    // into one.
    WString path = u"/a/b\\c//d";
    ToBackslashes(path);
    EXPECT_EQ(path, u"\\a\\b\\c\\\\d");
}

// Gives each test a temporary folder in both spellings: m_root for making and checking files
// directly, m_sRoot for the helpers under test.
class FileFunctionsDiskTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_root = testsupport::MakeTempFolder("filefunctions");
        m_sRoot = SystemPath(m_root);
    }

    std::string m_root;
    WString m_sRoot;
};

TEST_F(FileFunctionsDiskTest, FindFilesMatchesExtensionsWithoutCaseAndLowersDeeperLevels)
{
    for (const char* file : {"fonts/Arial.TTF", "fonts/verdana.ttf", "fonts/readme.txt", "fonts/Sub/Deep.TTF",
                             "fonts/Sub/More/Inner.ttf", "fonts/Sub/skip.fon"})
        testsupport::WriteFile(m_root + "/" + file, "x");
    const WString fonts = m_sRoot + u"\\fonts";

    // Results are added behind what the list already holds, and the return value counts only the
    // new ones: 2 here, with 3 entries in the list.
    WStringList flat = {u"kept"};
    EXPECT_EQ(FindFiles(fonts, u".TTF", false, flat, false), 2u);
    EXPECT_EQ(flat, (WStringList{u"kept", fonts + u"\\Arial.TTF", fonts + u"\\verdana.ttf"}));

    WStringList deep;
    EXPECT_EQ(FindFiles(fonts + u"\\", u".ttf", true, deep, false), 4u);
    // Files directly in the folder keep their spelling; those from deeper levels are lower-cased
    // as whole paths, including the part given by the caller. The files of "Sub" stand where that
    // folder sorts, between Arial and verdana.
    EXPECT_EQ(deep, (WStringList{fonts + u"\\Arial.TTF", ToLowerAZ(fonts + u"\\Sub\\Deep.TTF"),
                                 ToLowerAZ(fonts + u"\\Sub\\More\\Inner.ttf"), fonts + u"\\verdana.ttf"}));
    // The lower-cased paths no longer match the spelling on disk, but must still open.
    for (const WString& found : deep)
        EXPECT_TRUE(FileExists(found)) << ToNarrow(found);

    WStringList lowered;
    EXPECT_EQ(FindFiles(fonts, u".ttf", false, lowered, true), 2u);
    EXPECT_EQ(lowered[0], ToLowerAZ(fonts + u"\\Arial.TTF"));

    // An empty folder, an empty extension and a missing folder each find nothing; the empty
    // extension does not mean every file.
    WStringList none;
    EXPECT_EQ(FindFiles(u"", u".ttf", true, none, false), 0u);
    EXPECT_EQ(FindFiles(fonts, u"", true, none, false), 0u);
    EXPECT_EQ(FindFiles(m_sRoot + u"\\missing", u".ttf", true, none, false), 0u);
    EXPECT_TRUE(none.empty());
}

TEST_F(FileFunctionsDiskTest, FileExistsOnlyForReadableFiles)
{
    testsupport::WriteFile(m_root + "/Present.bin", "abc");
    EXPECT_TRUE(FileExists(m_sRoot + u"\\present.BIN"));
    EXPECT_FALSE(FileExists(m_sRoot + u"\\absent.bin"));
    EXPECT_FALSE(FileExists(m_sRoot)); // a folder is not a file
    EXPECT_FALSE(FileExists(u""));
    // In a folder: with or without its separator the same path; an empty folder takes the
    // name as it is given, never a path from the root.
    const struct
    {
        WString folder, file;
        bool exists;
    } cases[] = {
        {m_sRoot, u"present.bin", true},
        {m_sRoot + u"\\", u"present.bin", true},
        {m_sRoot, u"absent.bin", false},
        {u"", m_sRoot + u"\\present.bin", true},
        {u"", u"present.bin", false},
        {m_sRoot, u"", false}, // the folder itself
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileExists(c.folder, c.file), c.exists) << ToNarrow(c.folder) << " | " << ToNarrow(c.file);
}

TEST_F(FileFunctionsDiskTest, EnsureFolderMakesOneLevelAndKeepsTheCurrentFolder)
{
    const std::u16string current = win32::GetCurrentFolder();
    EXPECT_FALSE(EnsureFolder(u""));
    EXPECT_TRUE(EnsureFolder(m_sRoot));
    EXPECT_TRUE(EnsureFolder(m_sRoot + u"\\New"));
    EXPECT_TRUE(fs::is_directory(m_root + "/New"));
    // The parent "Two" is missing, so the call fails and must not leave it behind half made.
    EXPECT_FALSE(EnsureFolder(m_sRoot + u"\\Two\\Levels"));
    EXPECT_FALSE(fs::exists(m_root + "/Two"));
    testsupport::WriteFile(m_root + "/plain", "x");
    // The name is taken by a file, so this is a failure, unlike the folder above that already
    // existed.
    EXPECT_FALSE(EnsureFolder(m_sRoot + u"\\plain"));
    EXPECT_EQ(win32::GetCurrentFolder(), current);
}

TEST_F(FileFunctionsDiskTest, FileSizeReportsMissingEmptyAndLargeFiles)
{
    // A marker value: a failed call must leave the size untouched.
    uint64 size = 123;
    EXPECT_FALSE(GetFileSize(m_sRoot + u"\\missing.bin", size));
    EXPECT_EQ(size, 123u);
    EXPECT_FALSE(GetFileSize(u"", size));

    testsupport::WriteFile(m_root + "/empty.bin", "");
    EXPECT_TRUE(GetFileSize(m_sRoot + u"\\EMPTY.bin", size));
    EXPECT_EQ(size, 0u);

    testsupport::WriteFile(m_root + "/three.bin", "abc");
    EXPECT_TRUE(GetFileSize(m_sRoot + u"\\three.bin", size));
    EXPECT_EQ(size, 3u);

    // Past 4 GiB the size must neither wrap nor be refused (a sparse file costs no space).
    const uint64 big = (uint64(5) << 30) + 7;
    // The size is 5 GiB + 7 = 5368709127 bytes. Cut to 32 bits it would read as 1 GiB + 7 =
    // 1073741831, which the comparison below would catch.
    const std::string bigPath = m_root + "/big.bin";
    testsupport::WriteFile(bigPath, "");
    std::error_code ec;
    fs::resize_file(bigPath, big, ec);
    if (ec)
        GTEST_SKIP() << "no sparse file here: " << ec.message();
    EXPECT_TRUE(GetFileSize(m_sRoot + u"\\big.bin", size));
    EXPECT_EQ(size, big);
    fs::remove(bigPath);
}

namespace
{
// The hook below is a lambda without captures, so it takes the path of the file to grow from here.
std::string g_grownPath;
} // namespace

// A whole file is read in another letter case, as it is at the read when it grows after
// being sized, and not at all when it is missing or a folder.
TEST_F(FileFunctionsDiskTest, WholeFileReadsFollowTheCaseRuleAndTheFileAtTheRead)
{
    testsupport::WriteFile(m_root + "/Whole.TXT", "abc");
    STDvector<uint8> bytes;
    EXPECT_TRUE(ReadWholeFile(m_sRoot + u"\\whole.txt", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abc");

    g_grownPath = m_root + "/Whole.TXT";
    // Runs between sizing and reading: the file is sized at 3 bytes and then rewritten with 5000.
    // A read that kept to the first size would return only "ggg".
    win32::detail::g_afterSizing = [](int) { testsupport::WriteFile(g_grownPath, std::string(5000, 'g')); };
    const bool grown = ReadWholeFile(m_sRoot + u"\\Whole.TXT", bytes);
    // Cleared before anything is checked, so that later reads do not rewrite the file again.
    win32::detail::g_afterSizing = nullptr;
    EXPECT_TRUE(grown);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string(5000, 'g'));

    // The vector still holds the 5000 bytes from before. Failed reads empty it, whereas
    // GetFileSize keeps its output on failure.
    EXPECT_FALSE(ReadWholeFile(m_sRoot + u"\\missing.txt", bytes));
    EXPECT_FALSE(ReadWholeFile(m_sRoot, bytes));
    EXPECT_TRUE(bytes.empty());
}

// The least that can be instantiated as an application; the test uses only its network mode.
class TestApplication : public BaseApplication
{
public:
    bool Initialize() override { return true; }
    void Shutdown() override {}
    void Tick() override {}
};

TEST(FileFunctionsTest, HasNetworkModeReadsTheApplicationsBits)
{
    BaseApplication* const previous = GetBaseApplication();
    // Without an application the answer is false, even for a mask with every bit set.
    SetBaseApplication(nullptr);
    EXPECT_FALSE(HasNetworkMode(0xFFFFFFFFu));

    TestApplication application;
    SetBaseApplication(&application);
    // With two bits in the mask, either one is enough. The mode without network does not match
    // this mask, but does match when asked for itself.
    const uint32 clientOrService = BaseApplication::kClient | BaseApplication::kLocationService;
    struct
    {
        uint32 mode;
        uint32 mask;
        bool expected;
    } const cases[] = {
        {BaseApplication::kNoNetwork, clientOrService, false},
        {BaseApplication::kClient, clientOrService, true},
        {BaseApplication::kLocationService, clientOrService, true},
        {BaseApplication::kClient, BaseApplication::kLocationService, false},
        {BaseApplication::kNoNetwork, BaseApplication::kNoNetwork, true},
    };
    for (const auto& c : cases)
    {
        application.m_uNetworkMode = c.mode;
        EXPECT_EQ(HasNetworkMode(c.mask), c.expected) << c.mode << " & " << c.mask;
    }
    // The application above is a local object, so the global pointer must be put back before it
    // goes out of scope. The checks before this are EXPECTs, which do not leave the test early.
    SetBaseApplication(previous);
}
} // namespace
