/*
 * Checks an index that maps file names to the entries of an ordered folder list, ignoring case.
 * The fixture writes three folders of files and builds the index, and lookups then answer from the
 * last build, not from the disk. A test that changes the folder list or the files calls Build
 * again before it expects new answers. The answers are the folder entries as they were given, not
 * full paths.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "base/utils/FileFunctions.h"
#include "base/utils/FileIndex.h"
#include "base/utils/StringConversion.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace
{
class FileIndexTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_root = testsupport::MakeTempFolder("fileindex");
        // shared.nif lies in two folders, spelled in different case, which makes the folder order
        // visible in the results.
        for (const char* file : {"first/Grass.dds", "first/shared.NIF", "second/other.kf",
                                 "second/\xC3\x84rger.dds", // "Ärger.dds" on disk
                                 "third/shared.nif", "third/ROCK.DDS", "third/sub/deep.dds"})
            testsupport::WriteFile(m_root + "/" + file, "x");
        m_index = std::make_unique<FileIndex>(ToWString16(win32::FromFileSystemPath(m_root)));
        m_index->SetFolders({u"first", u"second", u"third"});
        m_index->Build();
    }

    std::string m_root;
    std::unique_ptr<FileIndex> m_index;
};

TEST_F(FileIndexTest, FindsTheFirstFolderIgnoringCaseAndFallsBackToTheLast)
{
    struct
    {
        const char16_t* name;
        const char16_t* folder;
        WStringList all;
    } const cases[] = {
        {u"shared.nif", u"first", {u"first", u"third"}},
        {u"SHARED.Nif", u"first", {u"first", u"third"}},
        {u"grass.dds", u"first", {u"first"}},
        {u"rock.dds", u"third", {u"third"}},
        {u"\u00E4RGER.DDS", u"second", {u"second"}},
        {u"missing.dds", u"third", {}},
        // neither files of sub-folders nor folder names are indexed
        {u"deep.dds", u"third", {}},
        {u"sub", u"third", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToNarrow(c.name));
        // A miss gives the last folder, the same answer as a hit there: rock.dds and missing.dds
        // both give "third". Only the empty list from FindAllFolders tells them apart.
        EXPECT_EQ(m_index->FindFolder(c.name), c.folder);
        EXPECT_EQ(m_index->FindAllFolders(c.name), c.all);
    }
}

TEST_F(FileIndexTest, SeesDiskChangesOnlyAfterTheNextBuild)
{
    fs::remove(m_root + "/first/Grass.dds");
    testsupport::WriteFile(m_root + "/second/New.dds", "x");
    EXPECT_EQ(m_index->FindAllFolders(u"grass.dds"), WStringList{u"first"});
    EXPECT_TRUE(m_index->FindAllFolders(u"new.dds").empty());

    m_index->Build();
    EXPECT_TRUE(m_index->FindAllFolders(u"grass.dds").empty());
    EXPECT_EQ(m_index->FindFolder(u"new.dds"), u"second");
}

TEST_F(FileIndexTest, AbsoluteAndMissingFoldersAndAnEmptyList)
{
    const std::string outside = testsupport::MakeTempFolder("fileindex-outside");
    testsupport::WriteFile(outside + "/Far.dds", "x");
    const WString absolute = ToWString16(win32::FromFileSystemPath(outside));
    ASSERT_NE(absolute.find(u':'), WString::npos);

    // The folder "nowhere" does not exist; finding grass.dds shows that the build still reaches
    // the entry after it.
    m_index->SetFolders({absolute, u"nowhere", u"first"});
    m_index->Build();
    EXPECT_EQ(m_index->FindFolder(u"far.dds"), absolute);
    EXPECT_EQ(m_index->FindFolder(u"grass.dds"), u"first");
    // other.kf lies only in "second", which this list no longer holds, so the last entry answers.
    EXPECT_EQ(m_index->FindFolder(u"other.kf"), u"first");

    FileIndex empty(u"C:\\nowhere");
    empty.Build();
    // Without folders there is no last entry to fall back to, so the result is empty.
    EXPECT_EQ(empty.FindFolder(u"far.dds"), u"");
    EXPECT_TRUE(empty.FindAllFolders(u"far.dds").empty());
}

TEST(FileIndexDefaultTest, RelativeFoldersLieBelowTheExecutablesFolder)
{
    FileIndex index;
    index.AddFolder(u".");
    index.Build();
    // The running program's own file is sure to lie in the executable's folder, so this test
    // writes none.
    const WString program = GetFileNameWithExtension(ToWString16(win32::GetModuleFileName()));
    EXPECT_EQ(index.FindAllFolders(program), WStringList{u"."});
}
} // namespace
