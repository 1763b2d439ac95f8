/*
 * Checks how a registry of static functions resolves folder aliases and GUI names, first from its
 * built-in aliases alone and then with an ini file on top. No registry object is made per test, so
 * each test calls Initialize before its lookups.
 */
#include "base/utils/FolderRegistry.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace
{
// The registry reads init/folder.ini below the current folder.
class FolderRegistryTest : public testing::Test
{
protected:
    // Keeps the file one test wrote from reaching the next. The path is relative to the current
    // folder.
    void TearDown() override { std::filesystem::remove_all("init"); }
};
} // namespace

TEST_F(FolderRegistryTest, BuiltInAliasesWithoutFile)
{
    std::filesystem::remove_all("init");
    // False reports the absent file; the built-in aliases work all the same.
    EXPECT_FALSE(FolderRegistry::Initialize());
    EXPECT_EQ(FolderRegistry::GetFolder(u"deco"), u"decoration");
    EXPECT_EQ(FolderRegistry::GetFolder(u"Deco"), u"decoration");
    EXPECT_EQ(FolderRegistry::GetFolder(u"default"), u".");
    EXPECT_EQ(FolderRegistry::GetFolder(u"Rocks"), u"Rocks");
    EXPECT_EQ(FolderRegistry::GetFolderNarrow("Rocks"), u"Rocks");
    EXPECT_EQ(FolderRegistry::GetGuiRelation(u"MainMenu"), u"MainMenu");
}

TEST_F(FolderRegistryTest, FileOverridesAliasesAndGuiNames)
{
    // Lines before the first header are aliases, while those below [other] are ignored, so sound
    // stays sound. A list such as a,b gives its first item, and an empty value gives an empty
    // folder instead of the name asked for.
    testsupport::WriteFile("init/folder.ini", "Ground=Terrain2\r\n"
                                              "fence=a,b\r\n"
                                              "water=\r\n"
                                              "[other]\r\n"
                                              "sound=elsewhere\r\n"
                                              "[guirelation]\r\n"
                                              "MainMenu=FrontEnd\r\n");
    ASSERT_TRUE(FolderRegistry::Initialize());
    EXPECT_EQ(FolderRegistry::GetFolder(u"GROUND"), u"terrain2");
    EXPECT_EQ(FolderRegistry::GetFolderNarrow("fence"), u"a");
    EXPECT_EQ(FolderRegistry::GetFolder(u"water"), u"");
    EXPECT_EQ(FolderRegistry::GetFolder(u"sound"), u"sound");
    EXPECT_EQ(FolderRegistry::GetFolder(u"deco"), u"decoration");
    EXPECT_EQ(FolderRegistry::GetGuiRelation(u"mainmenu"), u"frontend");

    // Setting up again without the file forgets what the file said.
    std::filesystem::remove_all("init");
    EXPECT_FALSE(FolderRegistry::Initialize());
    EXPECT_EQ(FolderRegistry::GetFolder(u"ground"), u"ground");
    EXPECT_EQ(FolderRegistry::GetGuiRelation(u"mainmenu"), u"mainmenu");
}
