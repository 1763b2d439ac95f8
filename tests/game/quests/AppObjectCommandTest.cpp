// The addressing keys of the object commands: which objects a marker, a name, a folder and a
// number select, and how the keys load and save around a class's own parameter.
#include <gtest/gtest.h>

#include "QuestCommandTestSupport.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/quests/AppObjectCommand.h"

namespace
{
// An object command with one required parameter, "level", acting on the ids it selects.
class LevelCommand : public AppObjectCommand
{
public:
    LevelCommand() : AppObjectCommand(9999) {}
    bool Execute() override
    {
        const STDvector<uint32> ids = FindAddressedIds();
        selected.assign(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(TargetLimit(ids.size())));
        return true;
    }
    bool LoadParameters(XMLFile& reader) override { return reader.Read("level", &level); }
    bool SaveParameters(XMLFile& writer) const override { return XML::Write<int32>("level", writer, level); }

    int32 level = 0;
    STDvector<uint32> selected;
};

class AppObjectCommandTest : public testing::Test
{
protected:
    uint32 Add(const char16_t* name, const char16_t* folder, const char16_t* marker = nullptr)
    {
        GameObjectPtr object = questtest::AddObject(name, folder);
        if (marker)
            object->AddVariable<WString>("objectmarker", WString(marker));
        return object->GetId();
    }
};

TEST_F(AppObjectCommandTest, TheKeysSelectObjectsByMarkerOverNameWithinFolderUpToTheNumber)
{
    const uint32 a1 = Add(u"gate", u"building", u"m1");
    const uint32 a2 = Add(u"gate", u"building", u"m1");
    const uint32 a3 = Add(u"gate", u"building");
    const uint32 b1 = Add(u"tower", u"decoration", u"m1");
    const uint32 b2 = Add(u"gate", u"decoration");
    Add(u"gate", u"");

    struct Case
    {
        const char* tags;
        STDvector<uint32> expected;
    };
    const Case cases[] = {
        // A marker wins over a name; without a folder it finds every folder's objects.
        {"<objectmarker.st>m1</objectmarker.st><objectname.st>tower</objectname.st>", {a1, a2, b1}},
        {"<objectmarker.st>m1</objectmarker.st><objectfolder.st>building</objectfolder.st>", {a1, a2}},
        {"<objectname.st>gate</objectname.st><objectfolder.st>building</objectfolder.st>", {a1, a2, a3}},
        {"<objectname.st>gate</objectname.st><objectfolder.st>decoration</objectfolder.st>", {b2}},
        // A name without a folder finds only objects that have no folder.
        {"<objectname.st>tower</objectname.st>", {}},
        {"<objectmarker.st>none</objectmarker.st>", {}},
        // The number: 2 of five, all three of three when it is 10, all when 0.
        {"<objectname.st>gate</objectname.st><objectfolder.st>building</objectfolder.st>"
         "<objectnumber.ul>2</objectnumber.ul>",
         {a1, a2}},
        {"<objectmarker.st>m1</objectmarker.st><objectnumber.ul>10</objectnumber.ul>", {a1, a2, b1}},
        {"<objectmarker.st>m1</objectmarker.st><objectnumber.ul>0</objectnumber.ul>", {a1, a2, b1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tags);
        auto command = questtest::LoadCommand<LevelCommand>(std::string("<level.l>1</level.l>") + c.tags);
        ASSERT_NE(command, nullptr);
        command->Execute();
        EXPECT_EQ(command->selected, c.expected);
        // A second run looks again and finds the same.
        command->Execute();
        EXPECT_EQ(command->selected, c.expected);
    }
}

TEST_F(AppObjectCommandTest, ATagWithMarkerAndNameLoadsTheMarkerAndSavesNoName)
{
    auto command = questtest::LoadCommand<LevelCommand>(
        "<onload.b>1</onload.b><level.l>7</level.l><objectmarker.st>m1</objectmarker.st>"
        "<objectname.st>gate</objectname.st><objectfolder.st>building</objectfolder.st>"
        "<objectnumber.ul>3</objectnumber.ul>");
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->m_bExecuteOnLoad);
    EXPECT_EQ(command->level, 7);
    EXPECT_EQ(command->m_sObjectMarker, u"m1");
    EXPECT_TRUE(command->m_sObjectName.empty());
    EXPECT_EQ(command->m_sObjectFolder, u"building");
    EXPECT_EQ(command->m_ulObjectNumber, 3u);

    const std::string saved = questtest::SaveCommand(*command);
    EXPECT_NE(saved.find("<objectmarker.st>m1</objectmarker.st>"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("objectname"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<objectnumber.ul>3</objectnumber.ul>"), std::string::npos) << saved;

    // What was saved loads to the same command.
    auto again = questtest::LoadCommand<LevelCommand>(saved.substr(saved.find("<command>") + 9));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(questtest::SaveCommand(*again), saved);
}

TEST_F(AppObjectCommandTest, WithoutAddressingKeysOnlyOnloadTheParameterAndAnEmptyFolderAreSaved)
{
    auto command = questtest::LoadCommand<LevelCommand>("<level.l>4</level.l>");
    ASSERT_NE(command, nullptr);
    EXPECT_FALSE(command->m_bExecuteOnLoad);
    const std::string saved = questtest::SaveCommand(*command);
    EXPECT_NE(saved.find("<onload.b>0</onload.b>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<level.l>4</level.l>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("objectfolder.st"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("objectmarker"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("objectnumber"), std::string::npos) << saved;
}

TEST_F(AppObjectCommandTest, AClassWhoseParametersFailFailsTheLoadWithARecord)
{
    objecttest::LogCapture log;
    EXPECT_EQ(questtest::LoadCommand<LevelCommand>("<objectname.st>gate</objectname.st>"), nullptr);
    EXPECT_TRUE(questtest::HasRecord(log.Console(), "Could not load basic Command data"));
}
} // namespace
