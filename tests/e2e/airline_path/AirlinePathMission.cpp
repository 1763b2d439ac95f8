// The sample mission on the player's path: after the free game's start the user gets
// "mission\hangar", whose pre-commands make a pilot of the player's airline, raise the
// avatar's quest level, put two widebodies on the market and rent fra->lhr; the
// quest then waits for its day-change objective.
#include <gtest/gtest.h>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataNames.h"
#include "game/airline/RouteManager.h"
#include "game/economy/MarketplaceController.h"
#include "game/users/UserManager.h"
#include "tests/e2e/airline_path/AirlinePath.h"

namespace airlinepath
{
namespace
{
const WString kWidebody = MarketplaceController::TypeKey(u"airplane\\widebody", u"widebody");

int32 WidebodiesOnTheMarket()
{
    const auto found = MARKETPLACE()->GetTypes().find(kWidebody);
    return found == MARKETPLACE()->GetTypes().end() ? 0 : found->second.count;
}

void GiveTheHangarMission(Path& path)
{
    ASSERT_NE(MARKETPLACE(), nullptr);
    const uint32 level = path.avatar->GetVariable<uint32>(QUESTLEVEL);
    const int32 widebodies = WidebodiesOnTheMarket();
    ASSERT_FALSE(ROUTEMANAGER()->IsRouteRented(path.player, "fra", "lhr")) << "not a home route";

    ASSERT_TRUE(USERMANAGER()->CreateQuestForActiveUser(DataFolderName(u"mission"), DataEntryName(u"hangar")));
    QuestPtr quest;
    ASSERT_TRUE(USERMANAGER()->FindUserQuest(u"hangar", quest));

    GameObjectPtr pilot;
    ASSERT_TRUE(GameObjectManager::GetInstance()->FindObjectByMarker(&pilot, u"staff\\employees", u"missionpilot"));
    EXPECT_EQ(pilot->GetName(), u"pilot1");
    EXPECT_EQ(pilot->GetVariable<int32>(PLAYERNUMBER), 0);
    EXPECT_EQ(path.avatar->GetVariable<uint32>(QUESTLEVEL), level + 1);
    EXPECT_EQ(WidebodiesOnTheMarket(), widebodies + 2);
    EXPECT_TRUE(ROUTEMANAGER()->IsRouteRented(path.player, "fra", "lhr"));
}

// A plain day-change objective is fulfilled only when a save holds it so: past the next
// midnight the quest still runs and its post-commands have not.
void TheHangarMissionWaits(Path& path)
{
    RunWorkingDay(path);
    AnswerClosingTime(path);
    RunNight(path);
    QuestPtr quest;
    EXPECT_TRUE(USERMANAGER()->FindUserQuest(u"hangar", quest));
    EXPECT_FALSE(USERMANAGER()->FindUserQuest(u"month", quest));
}
} // namespace

TEST(AirlinePath, TheHangarMissionsPreCommandsEquipTheAirlineAndItsQuestWaits)
{
    Path path;
    const apptest::SampleDataFolder data("airline_mission");
    RunPath(data, path,
            {
                {"the main menu", ReachMainMenu},
                {"a free game at bkk", StartFreeGame},
                {"the hangar mission given", GiveTheHangarMission},
                {"past midnight it waits", TheHangarMissionWaits},
                {"no error record", CheckErrorLogEmpty},
            });
}
} // namespace airlinepath
