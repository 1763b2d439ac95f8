// The sample mission on the player's path: after the free game's start the user gets
// "mission\hangar", whose pre-commands make a pilot of the player's airline, raise the
// avatar's quest level, put two widebodies on the market, rent fra->lhr and open a dialog; the
// quest then waits for its day-change objective, and a save of it that a new process loads
// saves to the same bytes.
#include <gtest/gtest.h>

#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataNames.h"
#include "game/airline/RouteManager.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/economy/MarketplaceController.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/users/UserManager.h"
#include "tests/e2e/airline_path/AirlinePath.h"

namespace airlinepath
{
namespace
{
constexpr char kMissionHome[] = "SKYROUTE_AIRLINE_MISSION_HOME";
const WString kWidebody = MarketplaceController::TypeKey(u"airplane\\widebody", u"widebody");

int32 WidebodiesOnTheMarket()
{
    const auto found = MARKETPLACE()->GetTypes().find(kWidebody);
    return found == MARKETPLACE()->GetTypes().end() ? 0 : found->second.count;
}

bool HangarRuns()
{
    QuestPtr quest;
    return USERMANAGER()->FindUserQuest(u"hangar", quest);
}

GameObjectPtr MissionPilot()
{
    GameObjectPtr pilot;
    GameObjectManager::GetInstance()->FindObjectByMarker(&pilot, u"staff\\employees", u"missionpilot");
    return pilot;
}

void GiveTheHangarMission(Path& path)
{
    ASSERT_NE(MARKETPLACE(), nullptr);
    const uint32 level = path.avatar->GetVariable<uint32>(QUESTLEVEL);
    const int32 widebodies = WidebodiesOnTheMarket();
    ASSERT_FALSE(ROUTEMANAGER()->IsRouteRented(path.player, "fra", "lhr")) << "not a home route";

    ASSERT_TRUE(USERMANAGER()->CreateQuestForActiveUser(DataFolderName(u"mission"), DataEntryName(u"hangar")));
    ASSERT_TRUE(HangarRuns());
    const GameObjectPtr pilot = MissionPilot();
    ASSERT_TRUE(pilot);
    EXPECT_EQ(pilot->GetName(), u"pilot1");
    EXPECT_EQ(pilot->GetVariable<int32>(PLAYERNUMBER), 0);
    EXPECT_EQ(path.avatar->GetVariable<uint32>(QUESTLEVEL), level + 1);
    EXPECT_EQ(WidebodiesOnTheMarket(), widebodies + 2);
    EXPECT_TRUE(ROUTEMANAGER()->IsRouteRented(path.player, "fra", "lhr"));
    EXPECT_TRUE(GUIMULTIPLECHOICEDIALOG()->m_bVisible);
    EXPECT_EQ(GUIMULTIPLECHOICEDIALOG()->GetEntries().size(), 3u);
}

// A plain day-change objective is fulfilled only when a save holds it so: past the next
// midnight the quest still runs and its post-commands have not.
void TheHangarMissionWaits(Path& path)
{
    RunWorkingDay(path);
    AnswerClosingTime(path);
    RunNight(path);
    EXPECT_TRUE(HangarRuns());
    QuestPtr month;
    EXPECT_FALSE(USERMANAGER()->FindUserQuest(u"month", month));
}

void SaveMissionFirst(Path&)
{
    ASSERT_TRUE(USERMANAGER()->SaveGameAs(u"mission_first"));
}

void SaveMissionSecond(Path&)
{
    ASSERT_TRUE(USERMANAGER()->SaveGameAs(u"mission_second"));
}

// The quest comes back from its file without running its pre-commands again: one pilot.
void ContinueTheMission(Path& path)
{
    GUIMAINMENU()->OnContinue();
    ASSERT_TRUE(path.RunUntilState("airport"));
    FindPlayer(path);
    EXPECT_TRUE(HangarRuns());
    STDvector<uint32> pilots;
    GameObjectManager::GetInstance()->FindObjectsByMarker(u"staff\\employees", u"missionpilot", pilots);
    EXPECT_EQ(pilots.size(), 1u);
}
} // namespace

TEST(AirlinePath, TheHangarMissionEquipsTheAirlineWaitsAndSurvivesASave)
{
    Path path;
    const apptest::SampleDataFolder data("airline_mission");
    RunPath(data, path,
            {
                {"the main menu", ReachMainMenu},
                {"a free game at bkk", StartFreeGame},
                {"the hangar mission given", GiveTheHangarMission},
                {"past midnight it waits", TheHangarMissionWaits},
                {"paused", Pause},
                {"saved", SaveMissionFirst},
                {"no error record", CheckErrorLogEmpty},
            });
    if (HasFailure())
        return;
    ASSERT_EQ(RunInOwnProcess(kMissionHome, path, "AirlinePath.TheHangarMissionContinuesInAProcessOfItsOwn"), 0);
    const std::string first = ReadBytes(path.saves + "/mission_first.qv2");
    const std::string second = ReadBytes(path.saves + "/mission_second.qv2");
    ASSERT_FALSE(second.empty()) << "the continued game saved nothing";
    EXPECT_TRUE(first == second) << "mission_second.qv2 differs " << FirstDifference(first, second);
}

// Run by the test above in a process of its own.
TEST(AirlinePath, TheHangarMissionContinuesInAProcessOfItsOwn)
{
    RunContinued(kMissionHome, "airline_mission_second",
                 {
                     {"the main menu", ReachMainMenu},
                     {"paused", Pause},
                     {"the save continued with its mission", ContinueTheMission},
                     {"saved again", SaveMissionSecond},
                     {"no error record", CheckErrorLogEmpty},
                 });
}
} // namespace airlinepath
