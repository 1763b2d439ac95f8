// The sample mission on the player's path: after the free game's start the user gets
// "mission\hangar", whose pre-commands make a pilot of the player's airline, offer the avatar
// two hats, raise its quest level, put two widebodies on the market, rent fra->lhr and open a
// dialog. A game day later its post-commands wear the airline's airplanes down to 0.5, add a
// million to the deposit and give "mission\month", which ends the mission on 1 February. A
// save of day 10 that a new process loads saves to the same bytes.
#include <gtest/gtest.h>

#include <string>

#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataNames.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/RouteManager.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/economy/Balance.h"
#include "game/economy/MarketplaceController.h"
#include "game/economy/Statistic.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/objects/IndexedObjects.h"
#include "game/objects/Inventory.h"
#include "game/users/UserManager.h"
#include "tests/e2e/airline_path/AirlinePath.h"

namespace airlinepath
{
// Helpers of common names: the file's own namespace in the unity build.
namespace missionpath
{
namespace
{
constexpr char kMissionHome[] = "SKYROUTE_AIRLINE_MISSION_HOME";
constexpr int64 kBonus = 1000000;
constexpr uint32 kDaysBeforeTheSave = 9;
const WString kWidebody = MarketplaceController::TypeKey(u"airplane\\widebody", u"widebody");

// What the mission's steps learn on the way, for the checks after them.
struct MissionRun
{
    int32 widebodies = 0;
    int32 pilotSalary = 0;
    uint32 firstDay = 0;
} g_mission;

int32 WidebodiesOnTheMarket()
{
    const auto found = MARKETPLACE()->GetTypes().find(kWidebody);
    return found == MARKETPLACE()->GetTypes().end() ? 0 : found->second.count;
}

bool QuestRuns(const char16_t* name)
{
    QuestPtr quest;
    return USERMANAGER()->FindUserQuest(name, quest);
}

GameObjectPtr MissionPilot()
{
    GameObjectPtr pilot;
    GameObjectManager::GetInstance()->FindObjectByMarker(&pilot, u"staff\\employees", u"missionpilot");
    return pilot;
}

uint32 DaysPlayed()
{
    return CALENDARLOGIC()->m_uElapsedDays - g_mission.firstDay;
}

const STDvector<int64>& HistoryOf(const Path& path, HashKey key)
{
    return path.avatar->GetVariable<STDvector<int64>>(key);
}

int64 Booked(const Path& path, uint32 day, const char* type)
{
    const size_t types = BALANCE()->GetAccountTypes().size();
    return HistoryOf(path, ACCOUNT).at(day * types + size_t(BALANCE()->GetAccountIndex(type)));
}

int64 BlockSum(const Path& path, uint32 day)
{
    const size_t types = BALANCE()->GetAccountTypes().size();
    int64 sum = 0;
    for (size_t j = 0; j < types; ++j)
        sum += HistoryOf(path, ACCOUNT).at(day * types + j);
    return sum;
}

STDvector<GameObjectPtr> PlayersAirplanes(const Path& path)
{
    STDvector<GameObjectPtr> airplanes;
    for (const GameObjectPtr& airplane : GetIndexedObjects(AIRPLANE))
        if (int32 owner = -1; AirplaneController::GetOwnerPlayerNumber(airplane, owner) && owner == path.player)
            airplanes.push_back(airplane);
    return airplanes;
}

void GiveTheHangarMission(Path& path)
{
    ASSERT_NE(MARKETPLACE(), nullptr);
    g_mission = MissionRun();
    g_mission.firstDay = CALENDARLOGIC()->m_uElapsedDays;
    g_mission.widebodies = WidebodiesOnTheMarket();
    const uint32 level = path.avatar->GetVariable<uint32>(QUESTLEVEL);
    ASSERT_FALSE(ROUTEMANAGER()->IsRouteRented(path.player, "fra", "lhr")) << "not a home route";

    ASSERT_TRUE(USERMANAGER()->CreateQuestForActiveUser(DataFolderName(u"mission"), DataEntryName(u"hangar")));
    ASSERT_TRUE(QuestRuns(u"hangar"));
    const GameObjectPtr pilot = MissionPilot();
    ASSERT_TRUE(pilot);
    EXPECT_EQ(pilot->GetName(), u"pilot1");
    EXPECT_EQ(pilot->GetVariable<int32>(PLAYERNUMBER), path.player);
    EXPECT_TRUE(USERMANAGER()->IsUserActor(path.avatar->GetId(), pilot->GetId())) << "adduser";
    g_mission.pilotSalary = pilot->GetVariable<int32>(SALARY);
    EXPECT_GT(g_mission.pilotSalary, 0);
    // The hats are clothes of the folder "hat", the avatar one of "user": both refused, and
    // the objects made for them gone again.
    for (const char16_t* hat : {u"human_cap", u"human_strawhat"})
    {
        EXPECT_EQ(Inventory::FindInventoryItem(path.avatar->GetId(), hat, u"hat"), 0u) << "hat\\" << ToNarrow(hat);
        GameObjectPtr made;
        EXPECT_FALSE(GameObjectManager::GetInstance()->FindObject(&made, u"hat", hat)) << "hat\\" << ToNarrow(hat);
    }
    EXPECT_EQ(path.avatar->GetVariable<uint32>(QUESTLEVEL), level + 1);
    EXPECT_EQ(WidebodiesOnTheMarket(), g_mission.widebodies + 2);
    EXPECT_TRUE(ROUTEMANAGER()->IsRouteRented(path.player, "fra", "lhr"));
    // The in-process game loads no menu layouts: the window keeps the entries it was given
    // without showing them.
    ASSERT_EQ(GUIMULTIPLECHOICEDIALOG()->GetEntries().size(), 3u);
    // The dialog's texts and the quests' are in the language tables.
    LanguageImpl* language = LANGUAGE();
    const WString folder = language->GetFolderName();
    ASSERT_TRUE(language->SetFolder(GUIMULTIPLECHOICEDIALOG()->m_sTextFolder));
    for (const auto& entry : GUIMULTIPLECHOICEDIALOG()->GetEntries())
        EXPECT_TRUE(language->HasEntry(entry->GetText())) << ToNarrow(entry->GetText());
    ASSERT_TRUE(language->SetFolder(u"quest"));
    for (const char16_t* text : {u"hangar", u"hangarday", u"month", u"monthend"})
        EXPECT_TRUE(language->HasEntry(text)) << ToNarrow(text);
    language->SetFolder(folder);
}

// The first midnight pays the unassigned pilot with the crews and the new route with the
// home routes; the hangar's day is not over yet.
void TheFirstMidnightPaysPilotAndRoute(Path& path)
{
    RunWorkingDay(path);
    AnswerClosingTime(path);
    int64 salaries = 0;
    GameObjectManager::GetInstance()->VisitFlaggedObjects(STAFF, [&path, &salaries](GameObject& staff) {
        if (staff.HasVariable<int32>(PLAYERNUMBER) && staff.GetVariable<int32>(PLAYERNUMBER) == path.player)
            salaries += staff.GetVariable<int32>(SALARY);
    });
    int64 rents = 0;
    bool newRoute = false;
    for (const RouteManager::Route_t& route : ROUTEMANAGER()->GetPlayerRoutes(path.avatar))
        if (route.isrented)
        {
            rents += route.rent;
            newRoute = newRoute || (route.startport == "fra" && route.targetport == "lhr" && route.rent > 0);
        }
    EXPECT_TRUE(newRoute) << "fra->lhr rented at a rent";
    ASSERT_TRUE(path.RunUntil([] { return DaysPlayed() == 1; }, 1000));
    EXPECT_EQ(Booked(path, 0, "salary"), -salaries);
    EXPECT_LE(Booked(path, 0, "salary"), -int64(g_mission.pilotSalary));
    EXPECT_EQ(Booked(path, 0, "routerent"), -rents);
    EXPECT_TRUE(QuestRuns(u"hangar")) << "a day from its start, not from midnight";
    ASSERT_TRUE(path.RunUntilState("meeting", 1000));
    BackToTheAirport(path);
}

// On the morning of day 2 the countdown is over: the airline's airplanes at 0.5 with their
// dirt layer and without the damaged model, a million more that no account books, and the
// month's quest.
void TheHangarsDayEnds(Path& path)
{
    ASSERT_TRUE(path.RunUntil([] { return !QuestRuns(u"hangar"); }, 400));
    EXPECT_EQ(DaysPlayed(), 1u);
    EXPECT_TRUE(QuestRuns(u"month"));
    EXPECT_EQ(BALANCE()->GetDeposit(path.player) - HistoryOf(path, DEPOSIT).at(0), BlockSum(path, 1) + kBonus);
    const STDvector<GameObjectPtr> airplanes = PlayersAirplanes(path);
    ASSERT_FALSE(airplanes.empty());
    for (const GameObjectPtr& airplane : airplanes)
    {
        SCOPED_TRACE(ToNarrow(airplane->GetName()));
        EXPECT_EQ(airplane->GetVariable<float>(MAINTENANCECONDITION), 0.5f);
        EXPECT_TRUE(AirplaneCtrl::HasChildNamed(airplane, u"dirt_airliner"));
        EXPECT_NE(airplane->GetVariable<String>(MORPHSTATE), "damaged");
    }
}

// Day 2's deposit step is its block plus the million.
void TheSecondDayHoldsTheBonus(Path& path)
{
    ASSERT_TRUE(RunDaysUntil(path, [] { return DaysPlayed() == 2; }, 2));
    const STDvector<int64>& deposits = HistoryOf(path, DEPOSIT);
    ASSERT_GE(deposits.size(), 3u);
    EXPECT_EQ(deposits[1] - deposits[0], BlockSum(path, 1) + kBonus);
}

// Day 10 at the airport: paused and saved while the month's
// quest waits for its date.
void SaveMidMission(Path& path)
{
    ASSERT_TRUE(RunDaysUntil(
        path,
        [&path] { return DaysPlayed() == kDaysBeforeTheSave && path.game->GetCurrentState() == "airport"; },
        kDaysBeforeTheSave));
    EXPECT_TRUE(QuestRuns(u"month"));
    Pause(path);
    ASSERT_TRUE(USERMANAGER()->SaveGameAs(u"mission_first"));
    const std::string saved = ReadBytes(path.saves + "/mission_first.qv2");
    for (const char* held : {"missionpilot", "<type.st>datereached</type.st>", "fra"})
        EXPECT_NE(saved.find(held), std::string::npos) << held;
    path.game->SetTimeScale(1.0f);
}

// At 1 February the month's quest is fulfilled: its post-commands take the pilot and every
// widebody of the market away (the two the hangar put there and any the market drew itself),
// raise the park level and end the mission in the menu.
void TheMonthEndsTheMission(Path& path)
{
    ASSERT_TRUE(RunDaysUntil(path, [] { return !QuestRuns(u"month"); }, 24));
    const CalendarLogic* calendar = CALENDARLOGIC();
    EXPECT_EQ(calendar->m_Date.m_uMonth, 2u);
    EXPECT_EQ(calendar->m_Date.m_uDay, 1u);
    EXPECT_FALSE(MissionPilot());
    EXPECT_EQ(WidebodiesOnTheMarket(), 0);
    EXPECT_EQ(STATISTIC()->m_iParkLevel, 2);
    // The park level's notice is not looked for: this headless run loads no layouts, and the
    // notice window without its layout drops its notices (its own tests show the notice).
    EXPECT_TRUE(path.RunUntilState("mainmenu"));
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
    EXPECT_TRUE(QuestRuns(u"month"));
    STDvector<uint32> pilots;
    GameObjectManager::GetInstance()->FindObjectsByMarker(u"staff\\employees", u"missionpilot", pilots);
    EXPECT_EQ(pilots.size(), 1u);
}
} // namespace
} // namespace missionpath

using namespace missionpath;

TEST(AirlinePath, TheHangarMissionRunsToTheMonthsEndAndItsSaveLoadsAsSaved)
{
    if (kUnderSanitizers)
        GTEST_SKIP() << kPlayedByTheMainBuild;
    Path path;
    const apptest::SampleDataFolder data("airline_mission", std::string(), apptest::SampleDataFolder::Home::kOwn, apptest::SampleDataFolder::Windows::kGame);
    FewerWalkers(data);
    RunPath(data, path,
            {
                {"the main menu", ReachMainMenu},
                {"a free game at bkk", StartFreeGame},
                {"the hangar mission given", GiveTheHangarMission},
                {"the first midnight", TheFirstMidnightPaysPilotAndRoute},
                {"the hangar's day over", TheHangarsDayEnds},
                {"the second midnight", TheSecondDayHoldsTheBonus},
                {"saved mid-mission", SaveMidMission},
                {"1 February", TheMonthEndsTheMission},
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
