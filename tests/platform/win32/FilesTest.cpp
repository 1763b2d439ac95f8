#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win32/FileSystemPaths.h"
#include "platform/win32/FindNames.h"
#include "platform/win32/ReplacementFile.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

namespace filestest
{
namespace fs = std::filesystem;
using testsupport::Exists;
using testsupport::MakeTempFolder;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace
{
std::u16string Sys(const std::string& fsPath)
{
    return win32::FromFileSystemPath(fsPath);
}

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::u16string> Found(std::u16string_view pattern)
{
    std::vector<win32::FindData> found;
    EXPECT_TRUE(win32::FindFiles(pattern, found));
    std::vector<std::u16string> names;
    for (const auto& f : found)
        names.push_back(f.name);
    return names;
}
} // namespace

TEST(Files, FindFilesMatchesWildcardsAndSortsByName)
{
    const std::string root = MakeTempFolder("find");
    for (const char* name : {"b.TXT", "A.txt", "c.dat", "noext", "a.b.txt"})
        WriteFile(root + "/List/" + name, "12345");
    fs::create_directories(root + "/List/Sub");
    const std::u16string list = Sys(root) + u"\\list\\";

    using Names16 = std::vector<std::u16string>;
    const struct
    {
        std::u16string pattern;
        Names16 expected;
    } cases[] = {
        {u"*.txt", {u"A.txt", u"a.b.txt", u"b.TXT"}},
        {u"*.*", {u"A.txt", u"Sub", u"a.b.txt", u"b.TXT", u"c.dat", u"noext"}},
        {u"*", {u"A.txt", u"Sub", u"a.b.txt", u"b.TXT", u"c.dat", u"noext"}},
        {u"?.TXT", {u"A.txt", u"b.TXT"}},
        {u"NOEXT", {u"noext"}},
        {u"*.png", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Found(list + c.pattern), c.expected) << win32::WideToUtf8(c.pattern);

    std::vector<win32::FindData> found;
    ASSERT_TRUE(win32::FindFiles(list + u"s*", found));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].isFolder);
    ASSERT_TRUE(win32::FindFiles(list + u"c.*", found));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0].isFolder);
    EXPECT_EQ(found[0].size, 5u);

    EXPECT_FALSE(win32::FindFiles(Sys(root) + u"\\missing\\*.*", found));
    EXPECT_TRUE(found.empty());
}

// The names-only listing takes the kind from the listing itself; links are what they
// point to (a dangling one a file), as in the full listing.
TEST(Files, FindNamesAgreesWithFindFilesOnNamesAndKinds)
{
    const std::string root = MakeTempFolder("names");
    WriteFile(root + "/Set/File.nsb", "12345");
    fs::create_directories(root + "/Set/Folder");
    fs::create_symlink(root + "/Set/Folder", root + "/Set/LinkToFolder");
    fs::create_symlink(root + "/Set/File.nsb", root + "/Set/LinkToFile");
    fs::create_symlink(root + "/Set/gone", root + "/Set/Dangling");
    const std::u16string pattern = Sys(root) + u"\\SET\\*.*";

    std::vector<win32::FindData> full, names;
    ASSERT_TRUE(win32::FindFiles(pattern, full));
    ASSERT_TRUE(win32::FindNames(pattern, names));
    ASSERT_EQ(full.size(), 5u);
    ASSERT_EQ(names.size(), 5u);
    const bool folders[] = {false, false, true, false, true}; // Dangling, File, Folder, LinkToFile, LinkToFolder
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        EXPECT_EQ(names[i].name, full[i].name);
        EXPECT_EQ(names[i].isFolder, folders[i]) << win32::WideToUtf8(names[i].name);
        EXPECT_EQ(full[i].isFolder, folders[i]) << win32::WideToUtf8(full[i].name);
        EXPECT_EQ(names[i].size, 0u);
        EXPECT_EQ(names[i].writeTime, 0u);
    }
    EXPECT_EQ(full[1].size, 5u);
    EXPECT_EQ(full[3].size, 5u);
    EXPECT_FALSE(win32::FindNames(Sys(root) + u"\\missing\\*", names));
    EXPECT_TRUE(names.empty());
}

TEST(Files, SizesBeyond4GiBAndWriteTimes)
{
    const std::string root = MakeTempFolder("facts");
    const std::string big = root + "/Big.bin";
    const int fd = ::open(big.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    const std::uint64_t size = 5ULL << 30; // sparse
    ASSERT_EQ(ftruncate(fd, static_cast<off_t>(size)), 0);
    const timespec times[2] = {{1700000000, 123456789}, {1700000000, 123456789}};
    ASSERT_EQ(futimens(fd, times), 0);
    ::close(fd);

    win32::FindData info;
    ASSERT_TRUE(win32::GetFileInfo(Sys(root) + u"\\big.BIN", info));
    EXPECT_EQ(info.name, u"Big.bin");
    EXPECT_EQ(info.size, size);
    EXPECT_EQ(info.writeTime, (1700000000ULL + 11644473600ULL) * 10000000ULL + 1234567ULL);
    EXPECT_FALSE(info.isFolder);

    std::vector<win32::FindData> found;
    ASSERT_TRUE(win32::FindFiles(Sys(root) + u"\\*.bin", found));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].size, size);
    EXPECT_FALSE(win32::GetFileInfo(Sys(root) + u"\\none.bin", info));
}

TEST(Files, FileAndFolderExistence)
{
    const std::string root = MakeTempFolder("exists");
    WriteFile(root + "/Folder/File.txt", "");
    const std::u16string base = Sys(root);
    EXPECT_TRUE(win32::FileExists(base + u"\\folder\\file.txt"));
    EXPECT_FALSE(win32::FileExists(base + u"\\folder"));
    EXPECT_TRUE(win32::FolderExists(base + u"\\FOLDER"));
    EXPECT_FALSE(win32::FolderExists(base + u"\\folder\\file.txt"));
    EXPECT_FALSE(win32::FileExists(base + u"\\folder\\none.txt"));
    EXPECT_FALSE(win32::FileExists(u""));
    EXPECT_FALSE(win32::FolderExists(u""));
}

TEST(Files, WholeFileReadsTakeRegularFilesOnly)
{
    const std::string root = MakeTempFolder("regular");
    WriteFile(root + "/file.bin", "abc");
    fs::create_directories(root + "/folder");
    ASSERT_EQ(mkfifo((root + "/pipe").c_str(), 0600), 0);

    std::FILE* file = win32::OpenRegularFile(Sys(root + "/file.bin"));
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(win32::ReadFileBytes(Sys(root + "/file.bin"), bytes, 16));
    EXPECT_EQ(bytes.size(), 3u);

    // Opening the pipe for reading would wait for a writer: it is never opened.
    for (const std::string& other : {root + "/folder", root + "/pipe", std::string("/dev/null"), root + "/none"})
    {
        SCOPED_TRACE(other);
        EXPECT_EQ(win32::OpenRegularFile(Sys(other)), nullptr);
        EXPECT_FALSE(win32::ReadFileBytes(Sys(other), bytes, 16));
    }
}

namespace
{
std::string ReadText(std::u16string_view path)
{
    std::vector<std::uint8_t> bytes;
    if (!win32::ReadFileBytes(path, bytes, 1 << 20))
        return "<none>";
    return std::string(bytes.begin(), bytes.end());
}
} // namespace

// Paths in another case take the case-blind walk, whose folder listings are cached: what
// another program does between two reads must still be seen by the second.
TEST(Files, WholeFileReadsResolveAnyCaseAndSeeOutsideChanges)
{
    const std::string root = MakeTempFolder("wholecase");
    fs::create_directories(root + "/Sub");
    WriteFile(root + "/Sub/Data.bin", "one");
    // An old folder time makes the cached listing one that is trusted for misses.
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (root + "/Sub").c_str(), old, 0), 0);
    const std::u16string sub = Sys(root) + u"\\sub\\";

    EXPECT_EQ(ReadText(Sys(root + "/Sub/Data.bin")), "one");
    EXPECT_EQ(ReadText(sub + u"DATA.BIN"), "one");
    EXPECT_EQ(ReadText(sub + u"new.bin"), "<none>");

    WriteFile(root + "/Sub/New.bin", "two");
    EXPECT_EQ(ReadText(sub + u"new.bin"), "two");
    fs::rename(root + "/Sub/Data.bin", root + "/Sub/Moved.bin");
    EXPECT_EQ(ReadText(sub + u"data.bin"), "<none>");
    EXPECT_EQ(ReadText(sub + u"MOVED.bin"), "one");
    fs::remove(root + "/Sub/New.bin");
    EXPECT_EQ(ReadText(sub + u"NEW.BIN"), "<none>");

    // ".." is taken by name, as the rest of the layer takes it.
    EXPECT_EQ(ReadText(Sys(root) + u"\\none\\..\\SUB\\moved.bin"), "one");
}

namespace
{
std::string g_changedPath;
std::string g_changedTo;
} // namespace

// The file changes between being sized and being read: what is read is the file at the
// read, with no bytes past its end and none left over from the size taken before.
TEST(Files, WholeFileReadTakesAFileThatChangesSizeAsItIsAtTheRead)
{
    const std::string root = MakeTempFolder("wholechange");
    g_changedPath = root + "/file.bin";
    win32::detail::g_afterSizing = [](int) { WriteFile(g_changedPath, g_changedTo); };
    struct Case
    {
        std::size_t before;
        std::size_t after;
        std::size_t maxSize;
        bool read;
    };
    const Case cases[] = {
        {3, 10000, 1 << 20, true}, // grows past twice its size
        {0, 5, 16, true},          // sized empty, read with content
        {100, 10, 1 << 20, true},
        {100, 0, 1 << 20, true},
        {4, 16, 16, true},         // grows to the limit exactly
        {4, 17, 16, false},        // grows past the limit
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.after));
        std::string after(c.after, '\0');
        for (std::size_t i = 0; i < after.size(); ++i)
            after[i] = static_cast<char>('a' + i % 26);
        WriteFile(g_changedPath, std::string(c.before, 'x'));
        g_changedTo = after;
        std::vector<std::uint8_t> bytes;
        EXPECT_EQ(win32::ReadFileBytes(Sys(g_changedPath), bytes, c.maxSize), c.read);
        if (c.read)
        {
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), after);
        }
    }
    win32::detail::g_afterSizing = nullptr;
}

// A working copy does not wait for the disk: a failing flush stops a durable copy, which
// keeps the old file, and never reaches the other, which replaces it all the same.
TEST(Files, OnlyADurableCopyWaitsForTheDisk)
{
    const std::string root = MakeTempFolder("copyflush");
    WriteFile(root + "/src.txt", "new");
    WriteFile(root + "/dest.txt", "old");
    const std::u16string base = Sys(root);

    win32::SetFileFault(win32::FileFault::Sync);
    EXPECT_FALSE(win32::CopyFileReplace(base + u"\\src.txt", base + u"\\dest.txt"));
    EXPECT_EQ(ReadFile(root + "/dest.txt"), "old");
    win32::SetFileFault(win32::FileFault::Sync);
    EXPECT_TRUE(win32::CopyFileReplace(base + u"\\src.txt", base + u"\\DEST.txt", false));
    win32::SetFileFault(win32::FileFault::None);
    EXPECT_EQ(ReadFile(root + "/dest.txt"), "new");
    EXPECT_EQ(Names(root), (std::vector<std::string>{"dest.txt", "src.txt"}));
}

// A working copy to a name that is not there is written in place: no temporary file is left
// beside it, and one cut short by a failed write leaves nothing under the name.
TEST(Files, AWorkingCopyToANewNameLeavesNoTemporaryAndNothingWhenItFails)
{
    const std::string root = MakeTempFolder("copynew");
    WriteFile(root + "/src.txt", "bytes");
    const std::u16string base = Sys(root);

    EXPECT_TRUE(win32::CopyFileReplace(base + u"\\src.txt", base + u"\\Copy.txt", false));
    EXPECT_EQ(ReadFile(root + "/Copy.txt"), "bytes");
    EXPECT_EQ(Names(root), (std::vector<std::string>{"Copy.txt", "src.txt"}));

    win32::SetFileFault(win32::FileFault::Write);
    EXPECT_FALSE(win32::CopyFileReplace(base + u"\\src.txt", base + u"\\Cut.txt", false));
    win32::SetFileFault(win32::FileFault::None);
    EXPECT_FALSE(win32::FileExists(base + u"\\cut.txt"));
    EXPECT_EQ(Names(root), (std::vector<std::string>{"Copy.txt", "src.txt"}));
}

// A cache written while an UnflushedWrites lives does not wait for the disk, whichever
// writer replaces it; once the scope ends, writes wait again.
TEST(Files, ReplacementsInAnUnflushedScopeDoNotWaitForTheDisk)
{
    const std::string root = MakeTempFolder("unflushed");
    const std::u16string base = Sys(root);
    {
        win32::UnflushedWrites cache;
        win32::SetFileFault(win32::FileFault::Sync);
        EXPECT_TRUE(win32::WriteFileReplace(base + u"\\a.bin", "one", 3));
        win32::ReplacementFile file;
        ASSERT_TRUE(file.Open(base + u"\\b.bin"));
        EXPECT_TRUE(file.Write("two", 3));
        EXPECT_TRUE(file.Commit());
    }
    EXPECT_EQ(ReadFile(root + "/a.bin"), "one");
    EXPECT_EQ(ReadFile(root + "/b.bin"), "two");
    // The planned failure of a flush is still pending and strikes the next durable write.
    EXPECT_FALSE(win32::WriteFileReplace(base + u"\\a.bin", "three", 5));
    win32::SetFileFault(win32::FileFault::None);
    EXPECT_EQ(ReadFile(root + "/a.bin"), "one");
}

TEST(Files, CopyAndMoveReplaceTheTarget)
{
    const std::string root = MakeTempFolder("copymove");
    WriteFile(root + "/Src.txt", "new");
    WriteFile(root + "/Dest.txt", "old content");
    const std::u16string base = Sys(root);

    EXPECT_TRUE(win32::CopyFileReplace(base + u"\\src.txt", base + u"\\dest.TXT"));
    EXPECT_EQ(ReadFile(root + "/Dest.txt"), "new");
    EXPECT_EQ(ReadFile(root + "/Src.txt"), "new");
    EXPECT_EQ(Names(root), (std::vector<std::string>{"Dest.txt", "Src.txt"})); // no temporary left

    WriteFile(root + "/Dest.txt", "old content");
    EXPECT_TRUE(win32::MoveFileReplace(base + u"\\SRC.txt", base + u"\\dest.txt"));
    EXPECT_EQ(ReadFile(root + "/Dest.txt"), "new");
    EXPECT_FALSE(Exists(root + "/Src.txt"));

    // A missing source fails and leaves the target alone.
    EXPECT_FALSE(win32::CopyFileReplace(base + u"\\src.txt", base + u"\\dest.txt"));
    EXPECT_FALSE(win32::MoveFileReplace(base + u"\\src.txt", base + u"\\dest.txt"));
    EXPECT_EQ(ReadFile(root + "/Dest.txt"), "new");
    EXPECT_FALSE(win32::CopyFileReplace(base, base + u"\\dest.txt")); // a folder is no file to copy
    EXPECT_EQ(Names(root), (std::vector<std::string>{"Dest.txt"}));

    // A move to the same name in another case changes the case on disk.
    EXPECT_TRUE(win32::MoveFileReplace(base + u"\\dest.txt", base + u"\\DEST.TXT"));
    EXPECT_EQ(Names(root), (std::vector<std::string>{"DEST.TXT"}));
    EXPECT_EQ(ReadFile(root + "/DEST.TXT"), "new");
}

TEST(Files, WriteFileReplaceWritesThroughTheExistingFolder)
{
    const std::string root = MakeTempFolder("write");
    fs::create_directories(root + "/Saves");
    WriteFile(root + "/Saves/Slot.sav", "old");
    ASSERT_EQ(::chmod((root + "/Saves/Slot.sav").c_str(), 0600), 0);
    const std::u16string base = Sys(root);

    EXPECT_TRUE(win32::WriteFileReplace(base + u"\\saves\\slot.SAV", "new", 3));
    EXPECT_EQ(ReadFile(root + "/Saves/Slot.sav"), "new");
    struct stat st;
    ASSERT_EQ(::stat((root + "/Saves/Slot.sav").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u); // a private file stays private

    // A new file in a folder spelled in another case lands in that folder.
    EXPECT_TRUE(win32::WriteFileReplace(base + u"\\SAVES\\Second.sav", "", 0));
    EXPECT_EQ(Names(root), (std::vector<std::string>{"Saves"}));
    EXPECT_EQ(Names(root + "/Saves"), (std::vector<std::string>{"Second.sav", "Slot.sav"}));
}

TEST(Files, WriteFileReplaceInPiecesReplacesOnlyWhenTheFillSucceeds)
{
    const std::string root = MakeTempFolder("pieces");
    WriteFile(root + "/Data.bin", "old");
    const std::u16string path = Sys(root) + u"\\data.bin";

    int calls = 0;
    auto giveUp = [&calls](win32::FileWriter& file)
    {
        ++calls;
        return file.Write("half", 4) && false;
    };
    EXPECT_FALSE(win32::WriteFileReplaceWith(path, giveUp));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ReadFile(root + "/Data.bin"), "old");
    EXPECT_EQ(Names(root), (std::vector<std::string>{"Data.bin"}));

    auto pieces = [](win32::FileWriter& file)
    { return file.Write("ne", 2) && file.Write("", 0) && file.Write("w", 1); };
    EXPECT_TRUE(win32::WriteFileReplaceWith(path, pieces));
    EXPECT_EQ(ReadFile(root + "/Data.bin"), "new");
    EXPECT_EQ(Names(root), (std::vector<std::string>{"Data.bin"}));
}

TEST(Files, FailedWriteFileReplaceKeepsTheOldFile)
{
    const std::string root = MakeTempFolder("writefail");
    WriteFile(root + "/Keep/Data.bin", "old");
    fs::create_directories(root + "/Keep/Folder.bin");
    const std::u16string base = Sys(root);

    EXPECT_FALSE(win32::WriteFileReplace(base + u"\\missing\\data.bin", "new", 3));
    EXPECT_FALSE(Exists(root + "/missing"));
    EXPECT_FALSE(win32::WriteFileReplace(base + u"\\keep\\folder.bin", "new", 3)); // a folder is in the way
    EXPECT_TRUE(fs::is_directory(root + "/Keep/Folder.bin"));
    EXPECT_EQ(Names(root + "/Keep"), (std::vector<std::string>{"Data.bin", "Folder.bin"}));

    if (geteuid() == 0)
        GTEST_SKIP() << "access bits do not stop the super-user";
    ASSERT_EQ(::chmod((root + "/Keep").c_str(), 0555), 0);
    EXPECT_FALSE(win32::WriteFileReplace(base + u"\\keep\\data.bin", "new", 3));
    ::chmod((root + "/Keep").c_str(), 0755);
    EXPECT_EQ(ReadFile(root + "/Keep/Data.bin"), "old");
    EXPECT_EQ(Names(root + "/Keep"), (std::vector<std::string>{"Data.bin", "Folder.bin"}));
}

TEST(Files, CreateFolderAndDeleteFile)
{
    const std::string root = MakeTempFolder("create");
    fs::create_directories(root + "/Users");
    const std::u16string base = Sys(root);

    EXPECT_TRUE(win32::CreateFolder(base + u"\\users\\Pilot"));
    EXPECT_TRUE(fs::is_directory(root + "/Users/Pilot"));
    EXPECT_FALSE(win32::CreateFolder(base + u"\\USERS\\pilot"));        // exists
    EXPECT_FALSE(win32::CreateFolder(base + u"\\users\\none\\deeper")); // parent missing
    EXPECT_FALSE(Exists(root + "/Users/none"));

    WriteFile(root + "/Users/Pilot/Log.TXT", "x");
    EXPECT_TRUE(win32::FileExists(base + u"\\users\\pilot\\log.txt"));
    EXPECT_TRUE(win32::DeleteFile(base + u"\\users\\pilot\\log.txt"));
    EXPECT_FALSE(Exists(root + "/Users/Pilot/Log.TXT"));
    EXPECT_FALSE(win32::DeleteFile(base + u"\\users\\pilot\\log.txt"));
    EXPECT_FALSE(win32::DeleteFile(base + u"\\users\\pilot")); // not a file

    // The deleted name is not remembered: a new file takes the spelling it is given.
    std::FILE* file = win32::OpenFile(base + u"\\users\\pilot\\log.txt", "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("abc", file);
    std::fclose(file);
    EXPECT_EQ(ReadFile(root + "/Users/Pilot/log.txt"), "abc");
    file = win32::OpenFile(base + u"\\USERS\\PILOT\\LOG.TXT", "rb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
}

TEST(Files, RemoveFolderTakesOnlyAnEmptyFolder)
{
    const std::string root = MakeTempFolder("rmdir");
    fs::create_directories(root + "/Saves/Anne");
    fs::create_directories(root + "/Saves/Bob");
    WriteFile(root + "/Saves/Bob/game.qv2", "x");
    fs::create_directory_symlink(root + "/Saves/Anne", root + "/Saves/Link");
    const std::u16string base = Sys(root);

    EXPECT_FALSE(win32::RemoveFolder(base + u"\\saves\\bob"));          // has an entry
    EXPECT_FALSE(win32::RemoveFolder(base + u"\\saves\\bob\\game.qv2")); // a file
    EXPECT_FALSE(win32::RemoveFolder(base + u"\\saves\\link"));         // a link, not its target
    EXPECT_FALSE(win32::RemoveFolder(base + u"\\saves\\none"));
    EXPECT_TRUE(Exists(root + "/Saves/Bob/game.qv2"));
    EXPECT_TRUE(fs::is_directory(root + "/Saves/Anne"));

    EXPECT_TRUE(win32::RemoveFolder(base + u"\\SAVES\\anne"));
    EXPECT_FALSE(Exists(root + "/Saves/Anne"));
    EXPECT_FALSE(win32::FolderExists(base + u"\\saves\\anne")) << "the listing cache forgets it";
}

TEST(Files, CurrentFolder)
{
    const std::string root = MakeTempFolder("current");
    fs::create_directories(root + "/Work/Here");
    const fs::path saved = fs::current_path();
    ASSERT_TRUE(win32::SetCurrentFolder(Sys(root) + u"\\work\\HERE"));
    EXPECT_EQ(win32::GetCurrentFolder(), Sys(root) + u"\\Work\\Here");
    EXPECT_EQ(win32::GetCurrentFolder().substr(0, 3), u"C:\\");
    EXPECT_FALSE(win32::SetCurrentFolder(Sys(root) + u"\\none"));
    EXPECT_EQ(fs::current_path(), fs::path(root + "/Work/Here"));
    // A relative path up through ".." is opened by the walk, as written or in another case.
    WriteFile(root + "/Work/Note.txt", "up");
    for (const char16_t* path : {u"..\\Note.txt", u"..\\NOTE.txt"})
    {
        std::FILE* file = win32::OpenFile(path, "rb");
        EXPECT_NE(file, nullptr) << win32::WideToUtf8(path);
        if (file)
            std::fclose(file);
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(win32::ReadFileBytes(path, bytes, 16)) << win32::WideToUtf8(path);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "up");
    }
    fs::current_path(saved);
}
} // namespace filestest
