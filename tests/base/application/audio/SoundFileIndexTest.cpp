/*
 * Checks SoundFileIndex against small files on disk: a test creates them with Touch, scans folders
 * with Build and then asks Find, GetFolder or Add. The index is static state shared by all tests
 * of the process, so the fixture clears it before and after each one. File paths are relative, so
 * the tests need the temporary root as current folder, where SetUp also deletes the Data and Addon
 * trees left by an earlier test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/application/audio/AudioSound.h"
#include "base/application/audio/SoundFileIndex.h"
#include "support/TestSupport.h"

namespace
{
// Files below the current folder (the test's temporary root), named as the system writes them.
void Touch(const std::string& relative)
{
    testsupport::WriteFile(relative, "x");
}

class SoundFileIndexTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SoundFileIndex::Clear();
        std::filesystem::remove_all("Data");
        std::filesystem::remove_all("Addon");
    }
    void TearDown() override { SoundFileIndex::Clear(); }

    static void Build(std::set<WString> folders, std::initializer_list<int32> types)
    {
        // The order of types matters, since it decides which extension keeps a name; the order in
        // which folders are listed is lost in the set.
        SoundFileIndex::Build(folders, STDvector<int32>(types));
    }
};

TEST_F(SoundFileIndexTest, FindsFilesByLowerCaseFolderAndNameWithDotForTheTopFolder)
{
    Touch("Data/Sounds/Music/Theme.OGG");
    Touch("Data/Sounds/click.wav");
    Touch("Data/Sounds/Ambient/Birds/Lark.wav");
    Touch("Data/Sounds/readme.txt");
    Build({u"Data\\Sounds"}, {SoundTypeOgg, SoundTypeWav});

    SoundFileEntry entry;
    ASSERT_TRUE(SoundFileIndex::Find(u"MUSIC", u"Theme", entry));
    EXPECT_EQ(entry.extension, u"ogg");
    EXPECT_EQ(entry.path, u"data\\sounds\\music\\theme.ogg");
    ASSERT_TRUE(SoundFileIndex::Find(u".", u"click", entry));
    EXPECT_EQ(entry.extension, u"wav");
    EXPECT_EQ(entry.path, u"data\\sounds\\click.wav");
    ASSERT_TRUE(SoundFileIndex::Find(u"Ambient\\Birds", u"LARK", entry));
    EXPECT_EQ(entry.path, u"data\\sounds\\ambient\\birds\\lark.wav");
    // A look-up does not turn "/" into "\".
    EXPECT_FALSE(SoundFileIndex::Find(u"ambient/birds", u"lark", entry));
    // The file exists, but txt is not among the types given to Build, so it never enters the
    // index.
    EXPECT_FALSE(SoundFileIndex::Find(u".", u"readme", entry));

    SoundFileMap folder;
    ASSERT_TRUE(SoundFileIndex::GetFolder(u"Music", folder));
    ASSERT_EQ(folder.size(), 1u);
    EXPECT_EQ(folder.begin()->first, u"theme");
}

TEST_F(SoundFileIndexTest, TheFirstTypeOfTheListKeepsAName)
{
    Touch("Data/Sounds/step.ogg");
    Touch("Data/Sounds/step.wav");
    SoundFileEntry entry;

    Build({u"Data\\Sounds"}, {SoundTypeOgg, SoundTypeWav});
    ASSERT_TRUE(SoundFileIndex::Find(u".", u"step", entry));
    EXPECT_EQ(entry.extension, u"ogg");

    SoundFileIndex::Clear();
    // The 7 between the two sound types must not disturb the scan: wav, listed first, still wins.
    Build({u"Data\\Sounds"}, {SoundTypeWav, 7, SoundTypeOgg});
    ASSERT_TRUE(SoundFileIndex::Find(u".", u"step", entry));
    EXPECT_EQ(entry.extension, u"wav");
}

TEST_F(SoundFileIndexTest, FoldersOfTwoSoundFoldersMergeAndTheEarlierFolderWins)
{
    Touch("Addon/Sounds/x/shared.wav");
    Touch("Addon/Sounds/x/addon.wav");
    Touch("Data/Sounds/x/shared.wav");
    Touch("Data/Sounds/x/base.wav");
    // The set orders "Addon..." before "Data...".
    Build({u"Data\\Sounds", u"Addon\\Sounds", u""}, {SoundTypeWav});

    SoundFileMap folder;
    ASSERT_TRUE(SoundFileIndex::GetFolder(u"x", folder));
    // Four files give three entries, because both folders hold a "shared" and a name counts once.
    // The empty folder name adds nothing.
    EXPECT_EQ(folder.size(), 3u);
    EXPECT_EQ(folder[u"shared"].path, u"addon\\sounds\\x\\shared.wav");
    EXPECT_EQ(folder[u"base"].path, u"data\\sounds\\x\\base.wav");
}

TEST_F(SoundFileIndexTest, MissesLeaveTheOutputAlone)
{
    Touch("Data/Sounds/click.wav");
    // A folder that does not exist must not keep the others from being indexed.
    Build({u"Data\\Sounds", u"Data\\Missing"}, {SoundTypeWav});

    SoundFileEntry entry{u"keep", u"keep"};
    EXPECT_FALSE(SoundFileIndex::Find(u".", u"nothing", entry));
    EXPECT_FALSE(SoundFileIndex::Find(u"nofolder", u"click", entry));
    EXPECT_EQ(entry.extension, u"keep");
    EXPECT_EQ(entry.path, u"keep");
    SoundFileMap folder{{u"keep", {}}};
    EXPECT_FALSE(SoundFileIndex::GetFolder(u"nofolder", folder));
    EXPECT_EQ(folder.size(), 1u);

    // Add, unlike Find, turns "/" into "\" in the folder. The second call therefore meets the same
    // folder and name and is refused, even with another extension, and the wav entry stays.
    EXPECT_TRUE(SoundFileIndex::Add(u"wav", u"a\\b.wav", u"b", u"sub/dir"));
    EXPECT_FALSE(SoundFileIndex::Add(u"ogg", u"a\\b.ogg", u"b", u"sub\\dir"));
    ASSERT_TRUE(SoundFileIndex::Find(u"sub\\dir", u"b", entry));
    EXPECT_EQ(entry.extension, u"wav");
}
} // namespace
