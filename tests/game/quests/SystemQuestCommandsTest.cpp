// The quest commands on the current user's quests: deleting the last of a name, and the
// location a given quest is assigned to.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "QuestCommandTestSupport.h"
#include "base/QuestSystem/QuestSystem.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/quests/SystemDeleteQuest.h"
#include "game/quests/SystemGiveQuest.h"
#include "game/users/UserManager.h"
#include "game/users/UsersHost.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

namespace
{
// Tells the user code where the player is. An empty name stands for being in no location: the call
// then returns false and leaves the output empty.
struct LocationHost : UsersHost
{
    WString location;
    bool GetCurrentLocationName(WString& out) override
    {
        out = location;
        return !location.empty();
    }
};

// Sets up one user with an empty quest list and a quest system that reads from a temporary folder.
class SystemQuestCommandsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        UsersHost::Install(&m_host);
        GameObjectManager* objects = GameObjectManager::GetInstance();
        m_avatar = GameObjectPtr(GameObject::New(u"anne", u"user", false));
        m_avatar->AddVariable<bool>("avatar", true);
        // The list has to exist before any quest is given, as QuestIds hands out a reference to
        // it.
        m_avatar->AddVariable<STDvector<uint32>>("questidlist", STDvector<uint32>{});
        // The id is set before AddObject, so that the object is registered under it.
        m_avatar->SetId(objects->NextId());
        objects->AddObject(m_avatar);
        m_init = testsupport::MakeTempFolder("quest_commands");
        std::filesystem::create_directories(m_init + "/quest");
        // Comes after the quest folder has been made. The path is converted from its file system
        // form first.
        QUESTSYSTEM()->Initialize(ToWString16(win32::FromFileSystemPath(m_init)));
    }
    // The host is a member of the fixture and must not stay installed once the fixture is gone.
    void TearDown() override { UsersHost::Install(nullptr); }

    // A running quest of the user, from a quest file without objectives; each is given by
    // an owner of its own, so that two of one name both run.
    uint32 Give(const char16_t* name)
    {
        // Each character is narrowed on its own to form the file name, so only plain ASCII names
        // may be passed.
        const std::u16string wide = name;
        testsupport::WriteFile(m_init + "/quest/" + std::string(wide.begin(), wide.end()) + ".qst",
                               "<quest>\n<objectivelist>\n<count.ul>0</count.ul>\n</objectivelist>\n</quest>\n");
        // The counter is raised first, so the owners are "giver1", "giver2" and so on.
        const uint32 id = QUESTSYSTEM()->CreateQuest(WString(), name, ToWide("giver" + std::to_string(++m_given)), false);
        EXPECT_NE(id, 0u);
        // Entered here by hand, so the list holds exactly the ids in the order of the Give calls,
        // which the tests compare against.
        QuestIds().push_back(id);
        return id;
    }
    // Returns a reference into the user object: a push_back through it changes the user's own
    // list.
    STDvector<uint32>& QuestIds() { return m_avatar->GetVariable<STDvector<uint32>>(QUESTIDLIST); }

    LocationHost m_host;
    GameObjectPtr m_avatar;
    std::string m_init;
    int m_given = 0;
};

// The list is first, other, later with the names tour, cargo, tour. The last tour is the one to
// go, which leaves first and other.
TEST_F(SystemQuestCommandsTest, DeletingAQuestNameTakesTheLaterOfTwoFromUserAndQuestSystem)
{
    const uint32 first = Give(u"tour");
    const uint32 other = Give(u"cargo");
    const uint32 later = Give(u"tour");
    auto command = questtest::LoadCommand<SystemDeleteQuest>("<questname.st>tour</questname.st>");
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->Execute());
    EXPECT_EQ(QuestIds(), (STDvector<uint32>{first, other}));
    // The quest must be gone from the quest system as well, not only from the user's list.
    EXPECT_EQ(QUESTSYSTEM()->GetQuest(later), nullptr);
    EXPECT_NE(QUESTSYSTEM()->GetQuest(first), nullptr);

    // A name the user has no quest of is no error: Execute returns true and both remaining ids
    // stay.
    auto unknown = questtest::LoadCommand<SystemDeleteQuest>("<questname.st>none</questname.st>");
    ASSERT_NE(unknown, nullptr);
    EXPECT_TRUE(unknown->Execute());
    EXPECT_EQ(QuestIds(), (STDvector<uint32>{first, other}));
}

TEST_F(SystemQuestCommandsTest, AnAssignedLocationIsTheCurrentLocationAndNoneOutsideOne)
{
    const uint32 id = Give(u"tour");
    // A value of its own beforehand shows that the command overwrites the location and does not
    // merely fill an empty one.
    QUESTSYSTEM()->GetQuest(id)->m_sLocation = "old";
    auto command = questtest::LoadCommand<SystemGiveQuest>(
        "<questname.st>tour</questname.st><folder.st>location</folder.st><assignlocation.b>1</assignlocation.b>");
    ASSERT_NE(command, nullptr);
    // No quest file here: nothing new is made, but the user's quest of that name is assigned.
    m_host.location = u"airport_public";
    EXPECT_TRUE(command->Execute());
    EXPECT_EQ(QUESTSYSTEM()->GetQuest(id)->m_sLocation, "airport_public");
    // The id list is unchanged, so assigning did not enter the quest a second time.
    EXPECT_EQ(QuestIds(), (STDvector<uint32>{id}));
    // In the world map, no location state: the location becomes empty.
    m_host.location.clear();
    // The same command object runs again with another result, so the location is asked for at each
    // Execute and not kept from the load.
    EXPECT_TRUE(command->Execute());
    EXPECT_TRUE(QUESTSYSTEM()->GetQuest(id)->m_sLocation.empty());
}

TEST_F(SystemQuestCommandsTest, AGivenQuestComesFromItsFileAndBecomesTheUsers)
{
    // The command's folder is a subfolder of "quest", and the quest name is the file name without
    // ".qst".
    testsupport::WriteFile(m_init + "/quest/test/flight.qst",
                           "<quest>\n<objectivelist>\n<count.ul>0</count.ul>\n</objectivelist>\n</quest>\n");
    auto command = questtest::LoadCommand<SystemGiveQuest>(
        "<questname.st>flight</questname.st><folder.st>test</folder.st><assignlocation.b>1</assignlocation.b>");
    ASSERT_NE(command, nullptr);
    m_host.location = u"airport_public";
    EXPECT_TRUE(command->Execute());
    // Must stop the test on failure, as the next line reads the first element.
    ASSERT_EQ(QuestIds().size(), 1u);
    const QuestPtr quest = QUESTSYSTEM()->GetQuest(QuestIds()[0]);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->m_sName, u"flight");
    // The new quest gets its location in the same Execute that makes it.
    EXPECT_EQ(quest->m_sLocation, "airport_public");
    // Given again: the same quest, nothing new.
    EXPECT_TRUE(command->Execute());
    // The command may run repeatedly: the user already has the quest, so no second id is added.
    EXPECT_EQ(QuestIds().size(), 1u);
}

TEST_F(SystemQuestCommandsTest, TheQuestNameIsRequiredAndAMissingFolderOnlyRecorded)
{
    // One capture serves all the loads below, which works because each check looks for a different
    // text.
    objecttest::LogCapture log;
    EXPECT_EQ(questtest::LoadCommand<SystemDeleteQuest>("<other.l>0</other.l>"), nullptr);
    EXPECT_TRUE(questtest::HasRecord(log.Console(), "Could not load quest name"));
    EXPECT_EQ(questtest::LoadCommand<SystemGiveQuest>("<folder.st>x</folder.st>"), nullptr);

    // Only the name is required. Without a folder the command is made all the same, with an empty
    // folder and no location to assign.
    auto command = questtest::LoadCommand<SystemGiveQuest>("<questname.st>tour</questname.st>");
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(questtest::HasRecord(log.Console(), "folder"));
    EXPECT_TRUE(command->m_sFolder.empty());
    EXPECT_FALSE(command->m_bAssignLocation);
    const std::string saved = questtest::SaveCommand(*command);
    EXPECT_NE(saved.find("<questname.st>tour</questname.st>"), std::string::npos);
    // An empty folder is left out when saving, so the word appears nowhere in the text.
    EXPECT_EQ(saved.find("folder"), std::string::npos);
}
} // namespace
