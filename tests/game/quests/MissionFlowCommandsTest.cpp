// The quest commands that start a game, end a mission and close the working day early; their
// boxes are answered through the scripted pump, the game's state changes recorded.
#include <algorithm>
#include <string>
#include <vector>

#include "base/QuestSystem/QuestSystem.h"
#include "base/ai/AITime.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Text.h"
#include "game/airline/AppAI.h"
#include "game/frontend/GuiDayChange.h"
#include "game/frontend/GuiFreeplaySelection.h"
#include "game/frontend/MissionAccess.h"
#include "game/quests/AppQuestSystem.h"
#include "game/quests/QuestsHost.h"
#include "game/quests/SystemEndMission.h"
#include "game/quests/SystemPlayerWinMission.h"
#include "game/quests/SystemQuittingTime.h"
#include "game/quests/SystemStartGame.h"
#include "game/users/UserManager.h"
#include "tests/base/gui/GuiDataFixture.h"
#include "support/QuestEventRecorder.h"
#include "tests/game/quests/QuestCommandTestSupport.h"

namespace
{
struct FlowHost : QuestsHost
{
    STDvector<String> calls;
    void StartNewGame(const String& port, bool airplane, bool routes) override
    {
        calls.push_back("newgame " + port + (airplane ? " airplane" : "") + (routes ? " routes" : ""));
    }
    void SetStateAndLocation(const String& state, const WString& location) override
    {
        calls.push_back("state " + state + (location.empty() ? "" : " " + ToNarrow(location)));
    }
    void SetNewGameAvatar(const WString& folder, const WString& name, const WString& mission) override
    {
        calls.push_back("avatar " + ToNarrow(folder) + "/" + ToNarrow(name) + " " + ToNarrow(mission));
    }
};

const char* const kStartTagList[] = {"<homeport.st>hub</homeport.st>",
                                     "<mission.b>1</mission.b>",
                                     "<initairplanesandstaff.b>1</initairplanesandstaff.b>",
                                     "<tutorial.b>1</tutorial.b>",
                                     "<nodaychange.b>1</nodaychange.b>",
                                     "<generaterandomquests.b>0</generaterandomquests.b>",
                                     "<quest.st>q</quest.st>",
                                     "<meeting.st>briefing1</meeting.st>"};

// The start's tags without the one of that name.
std::string StartTagsWithout(const std::string& name)
{
    std::string tags;
    for (const char* tag : kStartTagList)
        if (std::string(tag).rfind("<" + name + ".", 0) != 0)
            tags += tag;
    return tags;
}
const std::string kStartTags = StartTagsWithout("");

class MissionFlowCommandsTest : public guitest::GuiDataFixture
{
protected:
    void SetUp() override
    {
        GuiDataFixture::SetUp();
        Data({{"menucontrollers/messagebox.ini", "guitimemovingin = 100\nguitimemovingout = 100\n"}});
        Table("messagebox", std::string("Picture||messageboxback||0|0|400|200\n") + guitest::kMessageBoxRows);
        Language("messagebox\tcaptionmissionwon\tWon!\t\t\n"
                 "messagebox\tcaptionmissionlost\tLost!\t\t\n"
                 "messagebox\ttextmissionwon\tWell done.\t\t\n"
                 "messagebox\ttextmissionlost\tAgain.\t\t\n"
                 "messagebox\tcaptionquit\tClose the day?\t\t\n"
                 "messagebox\ttextquit\tGo home.\t\t\n");
        GameObjectManager* objects = GameObjectManager::GetInstance();
        for (HashKey key : {AVATAR, PORT})
            objects->AddIndexKey(key);
        QuestsHost::Install(&m_host);
        MissionAccess::ResetParameters();
        MissionAccess::ClearAll();
    }
    void TearDown() override
    {
        QuestsHost::Install(nullptr);
        MissionAccess::ResetParameters();
        MissionAccess::ClearAll();
        APPQUESTSYSTEM()->SetGenerateRandomQuests(true);
        AppAI::SetNightRunning(false);
        GUIDAYCHANGE()->Close();
        if (QuestSystem::Exists())
            QUESTSYSTEM()->Destroy();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        GuiDataFixture::TearDown();
    }
    // Registered with its flag, so the avatar and port indexes list it.
    static GameObjectPtr Add(GameObject* made)
    {
        GameObjectPtr object(made);
        object->SetId(GameObjectManager::GetInstance()->NextId());
        EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(object));
        return object;
    }
    static GameObjectPtr AddAvatar()
    {
        GameObject* avatar = GameObject::New(u"boss", u"user", false);
        avatar->AddVariable<bool>("avatar", true);
        avatar->AddVariable<int32>("playernumber", 0);
        avatar->AddVariable<WString>("objectname", u"Boss");
        return Add(avatar);
    }
    gui::MessageBoxW* Box() const
    {
        const auto& boxes = manager->GetMessageBoxes();
        return boxes.empty() ? nullptr : boxes.front();
    }
    // Clicks the box's button at x when it shows, noting its caption.
    void Answer(int32 x)
    {
        script.push_back([this, x] {
            m_caption = guitest::Narrow(Box()->GetCaptionText()->GetText());
            Click(x, 165);
        });
    }

    FlowHost m_host;
    std::string m_caption;
};

TEST_F(MissionFlowCommandsTest, RequiredKeysAreRecordedAndRefuseTheCommand)
{
    const struct
    {
        std::string tags;
        const char* record;
        bool (*load)(const std::string&);
    } cases[] = {
        {StartTagsWithout("homeport"), "SystemStartGame - Could not load homeport parameter",
         [](const std::string& t) { return questtest::LoadCommand<SystemStartGame>(t) != nullptr; }},
        {StartTagsWithout("mission"), "SystemStartGame - Could not load mission parameter",
         [](const std::string& t) { return questtest::LoadCommand<SystemStartGame>(t) != nullptr; }},
        {StartTagsWithout("quest"), "SystemStartGame - Could not load quest parameter",
         [](const std::string& t) { return questtest::LoadCommand<SystemStartGame>(t) != nullptr; }},
        {StartTagsWithout("meeting"), "SystemStartGame - Could not load meeting parameter",
         [](const std::string& t) { return questtest::LoadCommand<SystemStartGame>(t) != nullptr; }},
        {"<caption.st>c</caption.st>", "Could not load text parameter",
         [](const std::string& t) { return questtest::LoadCommand<SystemQuittingTime>(t) != nullptr; }},
        {"<text.st>t</text.st>", "Could not load caption parameter",
         [](const std::string& t) { return questtest::LoadCommand<SystemQuittingTime>(t) != nullptr; }},
    };
    for (const auto& c : cases)
    {
        objecttest::LogCapture log;
        EXPECT_FALSE(c.load(c.tags)) << c.record << ": " << c.tags;
        EXPECT_TRUE(questtest::HasRecord(objecttest::LogCapture::Console(), c.record)) << c.record;
    }
    EXPECT_NE(questtest::LoadCommand<SystemStartGame>(kStartTags), nullptr);
    EXPECT_NE(questtest::LoadCommand<SystemEndMission>("<onload.b>0</onload.b>"), nullptr) << "every key is optional";
    EXPECT_NE(questtest::LoadCommand<SystemPlayerWinMission>("<onload.b>0</onload.b>"), nullptr);
    EXPECT_EQ(questtest::SaveCommand(*questtest::LoadCommand<SystemStartGame>(kStartTags)).find("homeport"),
              std::string::npos)
        << "only onload is saved";
}

TEST_F(MissionFlowCommandsTest, AStartSetsTheMissionParametersThenPreparesTheGame)
{
    auto start = questtest::LoadCommand<SystemStartGame>(kStartTags);
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(start->Execute()) << "no avatar";
    EXPECT_TRUE(m_host.calls.empty());
    EXPECT_TRUE(MissionAccess::s_bMissionStarted) << "nothing changed";
    EXPECT_TRUE(APPQUESTSYSTEM()->IsGeneratingRandomQuests());

    AddAvatar();
    objecttest::LogCapture log;
    EXPECT_TRUE(start->Execute());
    EXPECT_EQ(m_host.calls, STDvector<String>{"newgame hub airplane"});
    EXPECT_TRUE(questtest::HasRecord(objecttest::LogCapture::Console(), "Start game at hub"));
    EXPECT_FALSE(MissionAccess::s_bMissionStarted);
    EXPECT_EQ(MissionAccess::s_sCurrentBriefing, u"briefing1");
    EXPECT_TRUE(MissionAccess::s_bMissionIsTutorial);
    EXPECT_TRUE(MissionAccess::IsNoDayChange());
    EXPECT_FALSE(MissionAccess::s_bIsFreePlay);
    EXPECT_FALSE(APPQUESTSYSTEM()->IsGeneratingRandomQuests());
}

TEST_F(MissionFlowCommandsTest, FreePlayStartsAtTheSelectionsAirportWhateverTheHomePort)
{
    AddAvatar();
    GameObject* port = GameObject::New(u"fra", u"port", false);
    port->AddVariable<bool>("port", true);
    port->AddVariable<String>("continentname", "europe");
    Add(port);
    GUIFREEPLAYSELECTION()->Open();
    ASSERT_EQ(GUIFREEPLAYSELECTION()->GetSelectedPort(), u"fra");
    std::string tags = kStartTags;
    tags.replace(tags.find("<mission.b>1"), 12, "<mission.b>0");
    auto start = questtest::LoadCommand<SystemStartGame>(tags + "<initroutes.b>1</initroutes.b>");
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->Execute());
    GUIFREEPLAYSELECTION()->Close();
    EXPECT_EQ(m_host.calls, STDvector<String>{"newgame fra airplane routes"});
    EXPECT_TRUE(MissionAccess::s_bIsFreePlay);
}

TEST_F(MissionFlowCommandsTest, AnEndedMissionLeadsToTheNextTheSameOrTheMainMenu)
{
    Write("init/menu/Mission.ini", "m1\nm2\n");
    Write("init/menu/MissionAccess.ini", "m1=1\nm2=0\n");
    IndexMenus();
    const struct
    {
        const char* what;
        std::string tags;
        const char16_t* mission;
        bool freePlay;
        bool avatar;
        const char* caption; // null: no box
        STDvector<String> calls;
    } cases[] = {
        {"won with a box", "<messagebox.b>1</messagebox.b>", u"M1", false, true, "Won!",
         {"avatar user/boss m2", "state newgame"}},
        {"lost with a box", "<playerwon.b>0</playerwon.b><messagebox.b>1</messagebox.b>", u"m1", false, true,
         "Lost!", {"avatar user/boss m1", "state newgame"}},
        {"won the last", "<onload.b>0</onload.b>", u"m2", false, true, nullptr, {"avatar user/boss m2", "state newgame"}},
        {"won in free play", "<onload.b>0</onload.b>", u"m1", true, true, nullptr, {"state mainmenu"}},
        {"lost in free play", "<playerwon.b>0</playerwon.b>", u"m1", true, true, nullptr, {"state mainmenu"}},
        {"no avatar", "<onload.b>0</onload.b>", u"m1", false, false, nullptr, {"state mainmenu"}},
    };
    for (const auto& c : cases)
    {
        m_host.calls.clear();
        m_caption.clear();
        GameObjectPtr avatar = c.avatar ? AddAvatar() : GameObjectPtr();
        MissionAccess::s_sCurrentMission = c.mission;
        MissionAccess::s_bIsFreePlay = c.freePlay;
        MissionAccess::s_bMissionIsTutorial = true;
        auto end = questtest::LoadCommand<SystemEndMission>(c.tags);
        ASSERT_NE(end, nullptr) << c.what;
        if (c.caption)
            Answer(200);
        EXPECT_FALSE(end->Execute()) << c.what;
        EXPECT_EQ(m_caption, c.caption ? c.caption : "") << c.what;
        EXPECT_EQ(m_host.calls, c.calls) << c.what;
        EXPECT_FALSE(MissionAccess::s_bMissionIsTutorial) << c.what;
        EXPECT_TRUE(MissionAccess::GetMissionOrder().empty() && MissionAccess::GetAccess().empty()) << c.what;
        GameObjectPtr left;
        USERMANAGER()->GetCurrentUserAvatar(left);
        EXPECT_EQ(left != nullptr, c.avatar && c.freePlay) << c.what << ": released on the way to a new game";
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
}

TEST_F(MissionFlowCommandsTest, QuittingTimeClosesTheDayOnlyOnOk)
{
    auto quit = questtest::LoadCommand<SystemQuittingTime>("<text.st>textquit</text.st><caption.st>captionquit</caption.st>");
    ASSERT_NE(quit, nullptr);
    MissionAccess::SetNoDayChange(true);
    EXPECT_FALSE(quit->Execute()) << "no box while days do not change";
    MissionAccess::SetNoDayChange(false);

    Answer(340); // Cancel
    EXPECT_TRUE(quit->Execute());
    EXPECT_EQ(m_caption, "Close the day?");
    EXPECT_FALSE(AppAI::IsNightRunning());
    EXPECT_FALSE(GUIDAYCHANGE()->IsShown());

    AITIME()->SetCount(12345);
    Answer(60); // Ok
    EXPECT_TRUE(quit->Execute());
    EXPECT_TRUE(AppAI::IsNightRunning());
    GuiDayChange* window = GUIDAYCHANGE();
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->m_iNightStart, 12345);
    EXPECT_EQ(window->m_iNightEnd, AppAI::GetNightEnd());
    EXPECT_EQ(window->GetProgress(), 0.0f);

    window->m_iNightStart = 1;
    Answer(60);
    EXPECT_TRUE(quit->Execute());
    EXPECT_EQ(window->m_iNightStart, 1) << "a shown window keeps its night";
}

const Objective* g_pHeardWinCheck = nullptr;
void NoteWinCheck(const Objective& event)
{
    g_pHeardWinCheck = &event;
}

// The user's mission quest of the player hands its first objective to the quest system;
// without one, or for another player, nothing is sent.
TEST_F(MissionFlowCommandsTest, AWinCheckSendsThePlayersMissionObjective)
{
    auto win = questtest::LoadCommand<SystemPlayerWinMission>("<playernumber.l>2</playernumber.l>");
    ASSERT_NE(win, nullptr);
    GameObjectPtr avatar = AddAvatar();
    avatar->AddVariable<STDvector<uint32>>("questidlist", {});
    testsupport::QuestEventRecorder recorder({kObjDayChange}, &NoteWinCheck);
    const QuestPtr quest = QUESTSYSTEM()->GetQuest(recorder.GetQuestId());
    ASSERT_TRUE(quest && !quest->m_Objectives.empty());
    g_pHeardWinCheck = nullptr;
    EXPECT_TRUE(win->Execute());
    EXPECT_EQ(g_pHeardWinCheck, nullptr) << "the user holds no mission quest";

    avatar->GetVariable<STDvector<uint32>>(QUESTIDLIST).push_back(quest->m_uId);
    quest->m_iType = Quest::kMission;
    quest->m_iPlayerNumber = 1;
    EXPECT_TRUE(win->Execute());
    EXPECT_EQ(g_pHeardWinCheck, nullptr) << "another player's mission";

    quest->m_iPlayerNumber = 2;
    EXPECT_TRUE(win->Execute());
    EXPECT_EQ(g_pHeardWinCheck, quest->m_Objectives.front().get());
}
} // namespace
