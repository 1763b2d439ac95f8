// The quests on the player's path: after the free game's start the user gets two quests of
// files written into the game's data copy. The first sets the deposit when it is given, has
// no objectives, and on the next quest update raises the avatar's QUESTLEVEL and imports the
// default weather; the second waits for an objective of the test's own and survives a save
// that a new process loads and saves to the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/QuestSystem/Objective.h"
#include "base/QuestSystem/QuestFactory.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataNames.h"
#include "base/utils/StringConversion.h"
#include "game/airline/OrderManager.h"
#include "game/economy/Balance.h"
#include "game/economy/MarketplaceController.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/users/UserManager.h"
#include "tests/e2e/airline_path/AirlinePath.h"

namespace airlinepath
{
namespace
{
constexpr char kQuestsHome[] = "SKYROUTE_AIRLINE_QUESTS_HOME";
constexpr int64 kQuestDeposit = 123456789;

// Waits for an event that never comes, so its quest keeps running.
class WaitingObjective : public Objective
{
public:
    static constexpr int32 kCode = 443; // "test"
    WaitingObjective() : Objective(kCode) {}
    bool Check(const Objective&) override { return false; }
};

void KnowTheWaitingObjective()
{
    QuestFactory::RegisterObjective(WaitingObjective::kCode, &QuestFactory::MakeObjective<WaitingObjective>);
}

std::string CommandList(const std::string& tag, const std::string& entry, const std::vector<std::string>& commands)
{
    std::string text = "<" + tag + ">\n<count.ul>" + std::to_string(commands.size()) + "</count.ul>\n";
    for (std::size_t i = 0; i < commands.size(); ++i)
        text += "<" + entry + std::to_string(i) + ">\n" + commands[i] + "</" + entry + std::to_string(i) + ">\n";
    return text + "</" + tag + ">\n";
}

constexpr char kQuestFolder[] = "init/quest/e2e/";

// The waiting quest below the data copy's init\quest\e2e; each process's copy needs it, as a
// loaded quest is made again from its file.
void WriteWaitingQuest()
{
    std::filesystem::create_directories(kQuestFolder);
    std::ofstream(std::string(kQuestFolder) + "waiting.qst")
        << "<quest>\n<objectivelist>\n<count.ul>1</count.ul>\n<obj0>\n"
           "<type.st>test</type.st>\n</obj0>\n</objectivelist>\n</quest>\n";
}

// The payday quest, which sets the deposit of the path's player and raises its avatar's level.
void WritePaydayQuest(const Path& path)
{
    std::filesystem::create_directories(kQuestFolder);
    const String avatar = ToNarrow(path.avatar->GetName());
    const std::string payday =
        "<quest>\n" +
        CommandList("precommandlist", "pre",
                    {"<type.st>systemsetplayerdeposit</type.st>\n<value.ll>" + std::to_string(kQuestDeposit) +
                     "</value.ll>\n<index.l>" + std::to_string(path.player) + "</index.l>\n"}) +
        "<objectivelist>\n<count.ul>0</count.ul>\n</objectivelist>\n" +
        CommandList("postcommandlist", "post",
                    {"<type.st>objectsetparameter</type.st>\n<objectname.st>" + std::string(avatar.begin(), avatar.end()) +
                         "</objectname.st>\n<objectfolder.st>user</objectfolder.st>\n<hashkey.st>QUESTLEVEL</hashkey.st>\n"
                         "<datatype.st>ulong</datatype.st>\n<value.st>3</value.st>\n",
                     "<type.st>systemweathersim</type.st>\n<file.st>weather\\default</file.st>\n"}) +
        "</quest>\n";
    std::ofstream(std::string(kQuestFolder) + "payday.qst") << payday;
}

uint32 QuestIdOf(const char16_t* name)
{
    QuestPtr quest;
    return USERMANAGER()->FindUserQuest(name, quest) ? quest->m_uId : 0;
}

// The leanings freeplay.qst gives each preset when it plays a rival.
struct RivalLeanings
{
    const char16_t* name;
    float aggression, investment, quality, redemption;
};
constexpr RivalLeanings kRivalLeanings[] = {{u"morostin", 0.7f, 0.4f, 0.3f, 0.2f},
                                            {u"brenwick", 0.3f, 0.6f, 0.5f, 0.4f},
                                            {u"valdane", 0.5f, 0.3f, 0.8f, 0.1f},
                                            {u"tarrabo", 0.2f, 0.8f, 0.4f, 0.6f}};

void GiveFixtureQuests(Path& path)
{
    WritePaydayQuest(path);
    WriteWaitingQuest();
    KnowTheWaitingObjective();
    ASSERT_TRUE(USERMANAGER()->CreateQuestForActiveUser(DataFolderName(u"e2e"), DataEntryName(u"payday")));
    // The pre-command runs as the quest is given.
    EXPECT_EQ(BALANCE()->GetDeposit(path.player), kQuestDeposit);
    ASSERT_TRUE(USERMANAGER()->CreateQuestForActiveUser(DataFolderName(u"e2e"), DataEntryName(u"waiting")));
    EXPECT_NE(QuestIdOf(u"payday"), 0u);
    EXPECT_NE(QuestIdOf(u"waiting"), 0u);
}

// At the next quest update the quest without objectives is fulfilled and its post-commands run.
void RunPayday(Path& path)
{
    ASSERT_TRUE(path.RunUntil([] { return QuestIdOf(u"payday") == 0; }, 50));
    EXPECT_EQ(path.avatar->GetVariable<uint32>(QUESTLEVEL), 3u);
    const std::string console = ReadBytes(path.logs + "/console.log");
    EXPECT_NE(console.find("AIWeatherSystem: Import new weatherfile: weather\\default"), std::string::npos);
    EXPECT_NE(QuestIdOf(u"waiting"), 0u) << "the waiting quest runs on";
}

void SaveQuestsFirst(Path&)
{
    ASSERT_TRUE(USERMANAGER()->SaveGameAs(u"quests_first"));
}

void SaveQuestsSecond(Path&)
{
    ASSERT_TRUE(USERMANAGER()->SaveGameAs(u"quests_second"));
}

void ContinueWithTheWaitingQuest(Path& path)
{
    WriteWaitingQuest();
    KnowTheWaitingObjective();
    GUIMAINMENU()->OnContinue();
    ASSERT_TRUE(path.RunUntilState("airport"));
    FindPlayer(path);
    EXPECT_NE(QuestIdOf(u"waiting"), 0u);
}
} // namespace

void CheckFreePlayQuest(Path& path)
{
    EXPECT_FALSE(path.avatar->GetVariable<bool>(NPC)) << "the user's own airline";
    int32 rivals = 0;
    for (int32 player = 1; player < 4; ++player)
    {
        const GameObjectPtr rival = AvatarOf(player);
        ASSERT_TRUE(rival) << "player " << player;
        EXPECT_TRUE(rival->GetVariable<bool>(NPC)) << player;
        const RivalLeanings* leanings = std::find_if(std::begin(kRivalLeanings), std::end(kRivalLeanings),
                                                     [&](const RivalLeanings& l) { return rival->GetName() == l.name; });
        ASSERT_NE(leanings, std::end(kRivalLeanings)) << ToNarrow(rival->GetName());
        EXPECT_FLOAT_EQ(rival->GetVariable<float>(ADDICTIONAGGRESSION), leanings->aggression);
        EXPECT_FLOAT_EQ(rival->GetVariable<float>(ADDICTIONINVESTMENT), leanings->investment);
        EXPECT_FLOAT_EQ(rival->GetVariable<float>(ADDICTIONQUALITY), leanings->quality);
        EXPECT_FLOAT_EQ(rival->GetVariable<float>(ADDICTIONREDEMPTION), leanings->redemption);
        ++rivals;
    }
    EXPECT_EQ(rivals, 3);
    // Both markets had their first day as the game started.
    EXPECT_FALSE(ORDERMANAGER()->GetUnsignedOrders().empty());
    ASSERT_NE(MARKETPLACE(), nullptr);
    int32 stock = 0;
    for (const auto& [key, type] : MARKETPLACE()->GetTypes())
        stock += type.count;
    EXPECT_GT(stock, 0);
    // The quest has no objectives: its first update fulfils it and takes it from the user.
    EXPECT_TRUE(path.RunUntil([] { return QuestIdOf(u"freeplay") == 0; }, 5));
}

TEST(AirlinePath, AFreeGamesQuestsRunTheirCommandsAndAWaitingQuestSurvivesASave)
{
    Path path;
    {
        const apptest::SampleDataFolder data("airline_quests_first", std::string(), apptest::SampleDataFolder::Home::kOwn, apptest::SampleDataFolder::Windows::kGame);
        RunPath(data, path,
                {
                    {"the main menu", ReachMainMenu},
                    {"a free game at bkk", StartFreeGame},
                    {"two quests given", GiveFixtureQuests},
                    {"the payday quest fulfilled", RunPayday},
                    {"paused", Pause},
                    {"saved", SaveQuestsFirst},
                    {"no error record", CheckErrorLogEmpty},
                });
    }
    if (HasFailure())
        return;
    ASSERT_EQ(RunInOwnProcess(kQuestsHome, path, "AirlinePath.AQuestsGameContinuesInAProcessOfItsOwn"), 0);
    const std::string first = ReadBytes(path.saves + "/quests_first.qv2");
    const std::string second = ReadBytes(path.saves + "/quests_second.qv2");
    ASSERT_FALSE(second.empty()) << "the continued game saved nothing";
    EXPECT_TRUE(first == second) << "quests_second.qv2 differs " << FirstDifference(first, second);
}

// Run by the test above in a process of its own.
TEST(AirlinePath, AQuestsGameContinuesInAProcessOfItsOwn)
{
    RunContinued(kQuestsHome, "airline_quests_second",
                 {
                     {"the main menu", ReachMainMenu},
                     {"paused", Pause},
                     {"the save continued with its waiting quest", ContinueWithTheWaitingQuest},
                     {"saved again", SaveQuestsSecond},
                     {"no error record", CheckErrorLogEmpty},
                 });
}
} // namespace airlinepath
